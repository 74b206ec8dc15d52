// One rank list answer of 1,000 rows taken from its text to the raised events: the outside-text
// parse, the mapping onto the list record, the change check against an equal cached list, the
// cache copy and the events, through the rank managers as the HTTP client hands them the text;
// beside the JSON library alone parsing the same text. Target: the first at most 2x the second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "competition/ranks/rank_data_mgr.h"
#include "competition/ranks/rank_logic_ctrl.h"
#include "competition/ranks/rank_msg_mgr.h"
#include "core/type_manager.h"
#include "core/type_name.h"
#include "core/world.h"
#include "support/bench_helpers.h"
#include "ui/framework/ui_event_control.h"

namespace {

using Game::Hall::RankDataMgr;
using Game::Hall::RankLogicCtrl;
using Game::Hall::RankMsgMgr;

std::string AnswerText(int rows) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < rows; ++i)
    list.push_back({{"accountId", 100000 + i}, {"seasonId", 23},       {"numberType", 1},
                    {"rankNo", 1 + i % 6},     {"headImg", "https://cdn.korvel-test.example/face/" + std::to_string(i) + ".png"},
                    {"faceDynamicID", i % 9},  {"ornamentID", 2100 + i % 4}, {"name", "Player " + std::to_string(i)},
                    {"starSize", i % 5},       {"amount", 90000000LL - i * 731LL}, {"ranking", i + 1},
                    {"rewards", nlohmann::json::array()}, {"top", ""}});
  nlohmann::json data{{"type", 1},
                      {"rankList", list},
                      {"userRank", list[17]},
                      {"hasNext", true},
                      {"preSeason", true},
                      {"sysTime", 1767225600000LL},
                      {"rankMemberSize", 1000},
                      {"nextSegmentBeginTime", 1767830400000LL},
                      {"settlementTime", 1767744000000LL},
                      {"stageRedPoint", 0},
                      {"endTime", 0},
                      {"seasonDate", ""}};
  return nlohmann::json{{"resultCode", 200}, {"currentTimestamp", 1767225600000LL}, {"data", data}}.dump();
}

const std::string& Text() {
  static const std::string text = AnswerText(1000);
  return text;
}

void BM_JsonParseOf1000RowRankAnswer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Text()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_JsonParseOf1000RowRankAnswer)->Unit(benchmark::kMicrosecond);

// The three rank managers registered as the hall world registers them.
struct RankManagers {
  RankManagers() {
    World::AddDataMgr(ClassRegistry::Describe<RankDataMgr>(), std::make_unique<RankDataMgr>());
    World::AddMsgMgr(ClassRegistry::Describe<RankMsgMgr>(), std::make_unique<RankMsgMgr>());
    World::AddLogicCtrl(ClassRegistry::Describe<RankLogicCtrl>(), std::make_unique<RankLogicCtrl>());
    World::InitAllLogicMgr(core::NamespaceOf<RankLogicCtrl>());
  }
};

void BM_RankListAnswerOf1000RowsToItsEvents(benchmark::State& state) {
  testsupport::QuietClientLog();
  static RankManagers managers;
  RankMsgMgr* msg = World::GetExitsMsg<RankMsgMgr>();
  // The cache holds an equal answer, so each one runs the whole row-by-row comparison.
  msg->OnRankListAnswer(Text(), false);
  int64_t times = 0, lists = 0;
  UIEventControl::EventHandler onTime([&](const std::any&) { ++times; });
  UIEventControl::EventHandler onList([&](const std::any&) { ++lists; });
  UIEventControl::AddListener(UIEventEnum::RefershRankTime, onTime);
  UIEventControl::AddListener(UIEventEnum::RefershRankList, onList);
  for (auto _ : state) msg->OnRankListAnswer(Text(), false);
  UIEventControl::RemoveListener(UIEventEnum::RefershRankTime, onTime);
  UIEventControl::RemoveListener(UIEventEnum::RefershRankList, onList);
  if (lists != 0 || times != state.iterations()) state.SkipWithError(("the answers did not raise the events expected: lists " + std::to_string(lists) + ", times " + std::to_string(times)).c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_RankListAnswerOf1000RowsToItsEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
