#pragma once
// The signed-in hall with the competition layer installed as the client installs it, its rank
// managers in the hall world, and the scripted rank paths on the loopback HTTPS port. The
// player is level 10 (above the Global rank's unlock level) unless a test says otherwise.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "competition/install_competition.h"
#include "competition/ranks/rank_data_mgr.h"
#include "competition/ranks/rank_logic_ctrl.h"
#include "competition/ranks/rank_msg_mgr.h"
#include "core/util/time_helper.h"
#include "hall/hall_fixture.h"
#include "loopback/game_servers_ranks.h"
#include "ui/framework/toast.h"

namespace ranktest {

using Game::Hall::RankData;
using Game::Hall::RankDataHttpModel;
using Game::Hall::RankType;
using Game::Hall::RankSeasonType;
using loopback::RankServer;
using nlohmann::json;

// A day of server time, and the server clock the tests start at.
inline constexpr std::int64_t kDayMs = 86'400'000;
inline constexpr std::int64_t kNowMs = 1'767'225'600'000;

class RankTest : public halltest::HallTest {
 protected:
  void SetUp() override {
    moreToasts = R"({"key": "SegmentFresh", "value": "A new season has begun", "toastEnum": 0, "showErrorCode": false})" +
                 (moreToasts.empty() ? std::string() : ", " + moreToasts);
    moreSocketErrors = R"({"Key": 7001, "value": "Rank closed", "toastEnum": 0, "showErrorCode": true})" +
                       (moreSocketErrors.empty() ? std::string() : ", " + moreSocketErrors);
    HallTest::SetUp();
    // After the hall's reset, as the entry object calls it after the hall's own wiring.
    Game::Hall::InstallCompetition();
    ranks = std::make_unique<RankServer>(peer->service);
    CreateHall();
    ASSERT_TRUE(ConnectAndLogin());
    ASSERT_NE(rankLogic(), nullptr);
    user()->SetLevel(10);
    TimeHelper::SetServerTime(kNowMs);
    calls.clear();
    RecordRankEvents();
  }
  void TearDown() override {
    for (auto& [id, h] : rankHandlers_) UIEventControl::RemoveListener(id, h);
    rankHandlers_.clear();
    if (ranks)
      for (const auto& p : ranks->Problems()) ADD_FAILURE() << "rank service: " << p;
    HallTest::TearDown();
    ranks.reset();
  }

  Game::Hall::RankDataMgr* rankData() const { return World::GetExitsDataCtrl<Game::Hall::RankDataMgr>(); }
  Game::Hall::RankMsgMgr* rankMsg() const { return World::GetExitsMsg<Game::Hall::RankMsgMgr>(); }
  Game::Hall::RankLogicCtrl* rankLogic() const { return World::GetExitsLogicCtrl<Game::Hall::RankLogicCtrl>(); }

  // A row as the service sends it.
  static json Row(int ranking, int accountId, const std::string& name, long long amount = 1000, int rankNo = 2,
                  int stars = 3) {
    return json{{"accountId", accountId}, {"seasonId", 7},      {"numberType", 1},
                {"rankNo", rankNo},       {"headImg", ""},      {"faceDynamicID", 0},
                {"ornamentID", 0},        {"name", name},       {"starSize", stars},
                {"amount", amount},       {"ranking", ranking}, {"rewards", json::array()}};
  }
  // `count` rows ranked from `first`; the player (kUserId) at `ownAt` (1-based, 0: absent).
  static json Rows(int first, int count, int ownAt = 0) {
    json rows = json::array();
    for (int i = 0; i < count; ++i) {
      const bool own = ownAt == i + 1;
      rows.push_back(Row(first + i, own ? kUserId : 9000 + first + i, own ? "Tester" : "P" + std::to_string(first + i),
                         100000 - i * 10));
    }
    return rows;
  }
  // A list answer's data: the type, the rows, the own row and the extra members.
  static json ListData(int type, json rows, json self = nullptr, json extra = json::object()) {
    json d{{"type", type}, {"rankList", std::move(rows)}, {"hasNext", false}, {"preSeason", true},
           {"sysTime", kNowMs}, {"rankMemberSize", 1000}};
    if (!self.is_null()) d["userRank"] = std::move(self);
    for (auto& [k, v] : extra.items()) d[k] = v;
    return d;
  }
  void QueueList(const char* path, const json& data) { ranks->Queue(path, RankServer::Envelope(data)); }

  // The hall's summary, as the service sends it, taken in through the hall's own answer path.
  void TakeSummary(json extra = json::object()) {
    json d{{"sysTime", kNowMs}, {"firstGlobalBeginTime", kNowMs - kDayMs}, {"globalLevelLimit", 4},
           {"globalId", 23},    {"newStarId", 3},                          {"exp", true},
           {"level", 10},       {"rankNo", 1},                             {"globalTopThree", json::array()}};
    for (auto& [k, v] : extra.items()) d[k] = v;
    logic()->HandleSegmentRank(json{{"resultCode", 200}, {"data", d}}.dump());
  }

  // The rank events from here on: RefershRankList's types in `announced`, every event's id in
  // `events` (Forget() starts both afresh).
  void RecordRankEvents() {
    for (UIEventEnum id : {UIEventEnum::RefershRankList, UIEventEnum::RefershRankTime, UIEventEnum::RankGlobalRewardList,
                           UIEventEnum::RankExpRewardList}) {
      UIEventControl::EventHandler h([this, id](const std::any& a) {
        events.push_back(id);
        if (id == UIEventEnum::RefershRankList) announced.push_back(std::any_cast<RankType>(a));
      });
      UIEventControl::AddListener(id, h);
      rankHandlers_.emplace_back(id, h);
    }
  }
  void Forget() {
    events.clear();
    announced.clear();
  }
  std::vector<UIEventEnum> events;
  std::vector<RankType> announced;
  size_t Requests(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : peer->service.HttpRequests()) n += r.path == path ? 1 : 0;
    return n;
  }

  std::unique_ptr<RankServer> ranks;

 private:
  std::vector<std::pair<UIEventEnum, UIEventControl::EventHandler>> rankHandlers_;
};

}  // namespace ranktest
