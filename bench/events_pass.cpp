// The season pass's detail answer (50 levels with 2 free and 2 paid rewards each, 40 task
// groups with 2 conditions in 2 languages each) as the service sends it, handled whole by
// PassLogicCtrl::HandlePassInfo (reading, the received snapshot, validity in days, the header
// and box rows, the paid rewards of the reached levels, the task order and list), beside the
// JSON library alone parsing the same text. Target: below 2 ms, and at most 3x the parse.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "events/pass/pass_data_mgr.h"
#include "events/pass/pass_logic_ctrl.h"
#include "support/log_capture.h"

namespace {

nlohmann::json Reward(int id, int count, int minutes) {
  return {{"id", id}, {"count", count}, {"expireTime", minutes}};
}

nlohmann::json Group(int groupId, int state) {
  nlohmann::json conditions = nlohmann::json::array();
  for (int c = 0; c < 2; ++c)
    conditions.push_back({{"completeCount", c * 3},
                          {"receiveTimes", c},
                          {"count", 10 + c},
                          {"content",
                           {{{"content", "Win 10 Domino games"}, {"languageId", 1}},
                            {{"content", "Menangkan 10 permainan Domino"}, {"languageId", 2}}}}});
  return {{"expireTime", 1768000000000LL}, {"groupId", groupId}, {"state", state}, {"date", 20261231},
          {"taskConditionId", 1002},      {"tasks", conditions}, {"rewards", {Reward(90001, 50 + groupId % 7, -1)}}};
}

std::string DetailText() {
  nlohmann::json levels = nlohmann::json::array();
  for (int l = 1; l <= 50; ++l)
    levels.push_back({{"level", l},
                      {"freeRewards", {Reward(1, 100 * l, -1), Reward(2001 + l, 1, 4320)}},
                      {"payRewards", {Reward(1001 + l, 1, 10080), Reward(2, 5 * l, -1)}}});
  nlohmann::json weekly = nlohmann::json::array(), cycle = nlohmann::json::array();
  for (int g = 1; g <= 20; ++g) weekly.push_back(Group(g, g % 3 - 1));
  for (int g = 21; g <= 40; ++g) cycle.push_back(Group(g, g % 3 - 1));
  nlohmann::json data{{"activityId", 77},
                      {"beginTime", 1767000000000LL},
                      {"endTime", 1768000000000LL},
                      {"closeTime", 1768600000000LL},
                      {"exp", 250},
                      {"expLimit", 1000},
                      {"hasBuy", true},
                      {"level", 25},
                      {"boxGold", 3000},
                      {"todayExp", 20},
                      {"dailyExpLimit", 500},
                      {"cycleTaskRewardReceive", true},
                      {"levelRewardReceive", true},
                      {"weekTaskRewardReceive", false},
                      {"cycleTask", cycle},
                      {"levelRewards", levels},
                      {"receiveRewardFreeLevels", {1, 2, 3, 4, 5, 6, 7, 8}},
                      {"receiveRewardPayLevels", {1, 2, 3}},
                      {"weeklyTasks", weekly}};
  return nlohmann::json{{"resultCode", 200}, {"currentTimestamp", 1767500000000LL}, {"data", data}}.dump();
}

const std::string& Text() {
  static const std::string text = DetailText();
  return text;
}

void BM_JsonParseOfPassDetail(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Text()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_JsonParseOfPassDetail)->Unit(benchmark::kMicrosecond);

void BM_PassHandlePassInfoOfDetail(benchmark::State& state) {
  testsupport::LogCapture quiet;
  Game::Hall::PassDataMgr data;
  Game::Hall::PassLogicCtrl logic;
  logic.dataMgr = &data;
  logic.HandlePassInfo(Text());  // a previous detail, so the received snapshot is taken each time
  for (auto _ : state) {
    logic.HandlePassInfo(Text());
    benchmark::DoNotOptimize(data.Info->levelRewards.data());
  }
  if (!data.Info || data.Info->levelRewards.size() != 52 || data.TaskInfo.size() != 42)
    state.SkipWithError("the detail was not handled");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_PassHandlePassInfoOfDetail)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
