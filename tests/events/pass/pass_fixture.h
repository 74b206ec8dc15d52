#pragma once
// The signed-in hall with the events layer installed as the client installs it, the season
// pass's managers in the hall world, and the pass paths scripted on the loopback HTTPS service
// (each request opened as the service opens it). Answers carry the service's time; the fake
// clock moves the client's timers.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/time_helper.h"
#include "device/device_context.h"
#include "events/install_events.h"
#include "events/pass/pass_data_mgr.h"
#include "events/pass/pass_logic_ctrl.h"
#include "events/pass/pass_msg_mgr.h"
#include "hall/hall_fixture.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "loopback/game_servers_pass.h"
#include "ui/framework/toast.h"

namespace passtest {

using nlohmann::json;
using Game::Hall::PassDataMgr;
using Game::Hall::PassLogicCtrl;
using Game::Hall::PassMsgMgr;

// A season: begins at kBegin, ends at kEnd, closes at kClose (server ms).
inline constexpr std::int64_t kBegin = 1767000000000;
inline constexpr std::int64_t kEnd = 1768000000000;
inline constexpr std::int64_t kClose = 1768600000000;
inline constexpr std::int64_t kDuring = 1767500000000;
inline constexpr std::int32_t kActivity = 77;

inline json Item(std::int32_t id, std::int64_t count, std::int32_t expireMinutes = -1) {
  return json{{"id", id}, {"count", count}, {"expireTime", expireMinutes}};
}

inline json RedPointData(bool show = true, std::int32_t themeId = 20000) {
  return json{{"count", 4},          {"itemType", 0},      {"hasPoint", true},   {"show", show},
              {"level", 10},         {"beginTime", kBegin}, {"endTime", kEnd},    {"closeTime", kClose},
              {"cycleTaskRewardReceive", false}, {"levelRewardReceive", true}, {"weekTaskRewardReceive", false},
              {"hasBuy", false},     {"themeId", themeId}};
}

inline json Condition(std::int32_t done, std::int32_t target, std::int32_t times = 0) {
  return json{{"completeCount", done},
              {"receiveTimes", times},
              {"count", target},
              {"content", json::array({json{{"content", "Win games"}, {"languageId", 1}},
                                       json{{"content", "Menang"}, {"languageId", 2}}})}};
}

inline json Task(std::int32_t groupId, std::int32_t state, std::int64_t firstCount, std::int64_t expire = kEnd) {
  return json{{"expireTime", expire},  {"groupId", groupId}, {"state", state}, {"date", 20261231},
              {"taskConditionId", 300 + groupId}, {"tasks", json::array({Condition(2, 10)})},
              {"rewards", json::array({Item(90001, firstCount)})}};
}

// Levels from..to, each with a free gold reward and a paid reward of 4320 minutes.
inline json DetailData(std::int32_t from, std::int32_t to, std::int32_t level = 10) {
  json rows = json::array();
  for (std::int32_t l = from; l <= to; ++l)
    rows.push_back(json{{"level", l},
                        {"freeRewards", json::array({Item(1, 100 * l)})},
                        {"payRewards", json::array({Item(1001, 1, 4320)})}});
  return json{{"activityId", kActivity},
              {"beginTime", kBegin},
              {"endTime", kEnd},
              {"closeTime", kClose},
              {"exp", 250},
              {"expLimit", 1000},
              {"hasBuy", false},
              {"level", level},
              {"boxGold", 0},
              {"todayExp", 20},
              {"dailyExpLimit", 500},
              {"cycleTaskRewardReceive", false},
              {"levelRewardReceive", true},
              {"weekTaskRewardReceive", false},
              {"cycleTask", json::array({Task(21, 0, 10), Task(22, 1, 10)})},
              {"levelRewards", rows},
              {"receiveRewardFreeLevels", json::array()},
              {"receiveRewardPayLevels", json::array()},
              {"weeklyTasks", json::array({Task(11, 0, 30), Task(12, 1, 200), Task(13, 1, 50)})}};
}

inline json ChangeValue(std::int64_t boxGold = 500) {
  return json{{"boxGold", boxGold},
              {"count", 1},
              {"exp", 300},
              {"hasBuy", true},
              {"hasPoint", false},
              {"level", 12},
              {"levelRewardReceive", false},
              {"weekTaskRewardReceive", true},
              {"cycleTaskRewardReceive", true},
              {"receiveRewardFreeLevels", json::array({1, 2})},
              {"receiveRewardPayLevels", json::array({1})}};
}

class PassTest : public halltest::HallTest {
 protected:
  void SetUp() override {
    TimeHelper::ClearCooldowns();  // as a fresh process has them
    CopyContent("Assets/GameData/GameHall/Data/TxtData/GoToTask.txt");
    HallTest::SetUp();
    if (HasFatalFailure()) return;
    // The fixture put the hall's hooks back to their stand-ins; the client installs them once at
    // start, before the hall world is made.
    Game::Hall::InstallEvents();
    server = std::make_unique<loopback::PassServer>(peer->service);
    server->SetStanding(PassMsgMgr::kRedPointPath, loopback::PassServer::AnswerText(200, kDuring, RedPointData()));
    CreateHall();
    ASSERT_TRUE(ConnectAndLogin());
    ASSERT_NE(passLogic(), nullptr);
    // The hall asks for the red point through its hook, as its preload and its window do.
    Game::Hall::HallHooks::sendPassRedpoint();
    ASSERT_TRUE(Answered(PassMsgMgr::kRedPointPath));
    ASSERT_TRUE(passData()->RedPoint.has_value());
    for (UIEventEnum id : {UIEventEnum::PassRedpoint, UIEventEnum::PassDataInfo, UIEventEnum::PassPayInfo,
                           UIEventEnum::PassGetRewards, UIEventEnum::PassGetServerTime, UIEventEnum::PassHandleTimeOut,
                           UIEventEnum::PassResetBtnState})
      Listen(id);
    calls.clear();
    heardOrder.clear();
  }
  void TearDown() override {
    if (server)
      for (const auto& p : server->Problems()) ADD_FAILURE() << "pass service: " << p;
    HallTest::TearDown();
    server.reset();
  }

  PassDataMgr* passData() const { return World::GetExitsDataCtrl<PassDataMgr>(); }
  PassMsgMgr* passMsg() const { return World::GetExitsMsg<PassMsgMgr>(); }
  PassLogicCtrl* passLogic() const { return World::GetExitsLogicCtrl<PassLogicCtrl>(); }

  // Queues the answer, sends through `send` and waits for it to be handled.
  template <class Send>
  bool Exchange(const std::string& path, const std::string& answer, Send&& send) {
    const size_t before = server->RequestsOf(path).size();
    server->Queue(path, answer);
    send(*passMsg());
    return Answered(path, before + 1);
  }
  bool LoadDetail(const json& data, std::int64_t now = kDuring) {
    return Exchange(PassMsgMgr::kDetailPath, loopback::PassServer::AnswerText(200, now, data),
                    [](PassMsgMgr& m) { m.SendPassInfoRequest(); });
  }

  std::vector<std::int32_t> HeardInts(UIEventEnum id) const {
    std::vector<std::int32_t> out;
    for (const std::any& a : Heard(id))
      if (const auto* v = std::any_cast<std::int32_t>(&a)) out.push_back(*v);
    return out;
  }
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }

  std::unique_ptr<loopback::PassServer> server;
};

}  // namespace passtest
