// The table's operations entrance, bound by the activity root's logic of the hall world: shown
// at the picture's size once the entrance picture arrives, hidden without a running activity
// and at a friend-room table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/util/time_helper.h"
#include "engine/ui/image.h"
#include "events/install_events.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "games/qiuqiu/table_window_fixture.h"
#include "hall/hall_hooks.h"
#include "support/solid_picture.h"

namespace qiuqiutest {
namespace {

class TableOperationsTest : public TableWindowTest {
 protected:
  // An operations activity running for an hour with a game entrance whose icon the loopback
  // service serves (37 x 21).
  void RunningActivity() {
    peer->service.OnHttp("/ops/entrance.png", [](const loopback::HttpRequestRecord&) {
      loopback::HttpReply r;
      r.contentType = "image/png";
      r.body = testsupport::SolidPng(37, 21, engine::Color32{30, 200, 90, 255});
      return r;
    });
    Game::Hall::OperationsAllInfo info;
    info.id = 77;
    info.activityType = 0;
    info.endTime = TimeHelper::GetServerTimeMs() + 3'600'000;
    Game::Hall::OperationsConfig game;
    game.entranceType = static_cast<int32_t>(Game::Hall::EntranceType::GameEnter);
    game.icon = {{peer->service.HttpsUrl("/ops/entrance.png"), 1}, {peer->service.HttpsUrl("/ops/entrance.png"), 2}};
    info.entranceConfigs = {game};
    Game::Hall::FindEventRootData()->operationsAllInfo = std::vector<Game::Hall::OperationsAllInfo>{info};
    // The hall's own refresh asks for the operations too: the service answers the same activity,
    // so an answer landing after the table opened keeps it.
    const nlohmann::json icon = nlohmann::json::array(
        {{{"content", game.icon[0].content}, {"languageId", 1}}, {{"content", game.icon[1].content}, {"languageId", 2}}});
    const std::string answer =
        nlohmann::json{{"resultCode", 200},
                       {"currentTimestamp", TimeHelper::GetServerTimeMs()},
                       {"data", nlohmann::json::array({{{"id", info.id},
                                                        {"activityType", info.activityType},
                                                        {"endTime", info.endTime},
                                                        {"entranceConfigs", nlohmann::json::array({{{"entranceType", game.entranceType},
                                                                                                    {"icon", icon}}})}}})}}
            .dump();
    peer->service.OnHttp("/activity/operatingActivity", [answer](const loopback::HttpRequestRecord&) {
      return loopback::HttpReply::Json(answer);
    });
  }
  // Enters the table with or without the activity, at a friend room or not; whether the
  // entrance shows then (waiting for the picture when it should).
  bool EnterWith(bool activity, bool friendRoom) {
    Game::Hall::InstallEvents();
    if (!Game::Hall::FindEventRootLogic()) return false;
    // The hall's refresh at sign-in asks for the operations too; its answer is awaited first, so
    // it cannot replace what the table then reads.
    Until([] { return Game::Hall::FindEventRootData()->operationsAllInfo.has_value(); });
    Game::Hall::FindEventRootData()->operationsAllInfo.reset();
    if (activity) RunningActivity();
    Game::Hall::HallHooks::chatIsFriendMode = [friendRoom] { return friendRoom; };
    Enter();
    if (!table() || !ui()->m_EventOperations.Get()) return false;
    engine::GameObject* entrance = ui()->m_EventOperations->gameObject();
    if (activity && !friendRoom) Until([&] { return entrance->activeSelf(); });
    Frames(5);
    return entrance->activeSelf();
  }
};

TEST_F(TableOperationsTest, ARunningActivityShowsTheEntranceOnceItsPictureArrives) {
  EXPECT_EQ(EnterWith(true, false), true);
}

TEST_F(TableOperationsTest, WithoutARunningActivityTheEntranceHides) { EXPECT_EQ(EnterWith(false, false), false); }

TEST_F(TableOperationsTest, AtAFriendRoomTableTheEntranceHides) { EXPECT_EQ(EnterWith(true, true), false); }

}  // namespace
}  // namespace qiuqiutest
