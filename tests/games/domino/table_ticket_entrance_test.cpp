// The operations ticket entrance on the real Domino table: the first-time bubble and a real
// ticket push (21400 on the hall connection) naming the game in its toast.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/util/time_helper.h"
#include "engine/player_prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/install_events.h"
#include "events/operations/game_operation_handle.h"
#include "events/operations/operations_answer_fixture.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "games/domino/table_window_fixture.h"
#include "hall/hall_hooks.h"
#include "net/protocol/activity.pb.h"
#include "support/solid_picture.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/toast.h"

namespace dominotest {
namespace {

using Game::Hall::GameOperationHandle;
using operationsanswer::Json;
using operationsanswer::Texts;

class DominoTicketTest : public TableWindowTest {
 protected:
  void SetUp() override {
    moreTexts += std::string(moreTexts.empty() ? "" : ", ") + R"({"Key": "10021", "value": "Domino"})";
    moreToasts += std::string(moreToasts.empty() ? "" : ", ") +
                  R"({"key": "DoorTicketInGameGetUpperLimit", "value": "Full for {0}", "toastEnum": 0, "showErrorCode": false})";
    TableWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // As the client installs the layers before the table template loads.
    Game::Hall::InstallEvents();
    Game::Hall::HallHooks::chatIsFriendMode = [] { return false; };
    operationsanswer::ServePicture(peer->service, "/ops/domino-entrance.png", 36, 20, engine::Color32{240, 200, 40, 255});
    Until([] { return Game::Hall::FindEventRootData()->operationsAllInfo.has_value(); });
    Ask(Json::array({Entry(3)}));
    engine::PlayerPrefs::DeleteKey("OperationGameOpen" + std::to_string(kUserId));
  }
  // Activity 58 of the Domino table, its entrance picture for the entrance type given.
  Json Entry(int32_t entranceType) const {
    return {{"id", 58},
            {"activityType", 0},
            {"endTime", TimeHelper::GetServerTimeMs() + 3'600'000},
            {"activityGameIds", Json::array({10021})},
            {"entranceConfigs", Json::array({Json{{"entranceType", entranceType},
                                                  {"icon", Texts(peer->service.HttpsUrl("/ops/domino-entrance.png"))}}})},
            {"entranceBubbleJsonConfig", Texts("Play to earn tickets")},
            {"propCount", 2}};
  }
  void Ask(const Json& entries) {
    ASSERT_TRUE(operationsanswer::Ask(peer->service, entries, [this](const std::function<bool()>& c) { return Until(c); }));
  }
  GameOperationHandle* Handle() const {
    engine::GameObject* entrance = Node("EventOperations");
    return entrance ? entrance->GetComponent<GameOperationHandle>() : nullptr;
  }
};

TEST_F(DominoTicketTest, TheDominoEntranceShowsItsBubbleAndTheTicketPush) {
  EnterTable();
  GameOperationHandle* handle = Handle();
  ASSERT_NE(handle, nullptr);
  Frames(2);
  EXPECT_EQ(handle->game, 10021);
  EXPECT_TRUE(handle->gameObject()->activeSelf());
  EXPECT_TRUE(handle->tipsButton->gameObject()->activeSelf());
  EXPECT_EQ(handle->tipsText->text(), "Play to earn tickets");
  EXPECT_EQ(GameOperationHandle::remainTickets, 2);
  KorvelDomino::Activity::TicketRewardPub pub;
  pub.set_gameid(10021);
  pub.set_currentcount(3);
  pub.set_remaindercount(7);
  pub.set_reachlimit(2);
  auto* all = pub.add_receivecount();
  all->set_gameid(0);
  all->set_count(3);
  Push(kHallMsg, 21400, pub.SerializeAsString());
  Frame();
  EXPECT_TRUE(handle->gainText->gameObject()->activeSelf());
  EXPECT_EQ(handle->gainText->text(), "+3");
  EXPECT_EQ(GameOperationHandle::remainTickets, 7);
  auto* toast = Trelm::UIFramwork::ToastManager::Current();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->CurrentText(), "Full for Domino");
}

// The table's show and hide subscribe and drop its own buttons; the entrance's tap is its
// handle's and stays through a hide and a show.
TEST_F(DominoTicketTest, TheEntranceKeepsItsTapAfterTheTableIsHiddenAndShownAgain) {
  EnterTable();
  GameOperationHandle* handle = Handle();
  ASSERT_NE(handle, nullptr);
  ASSERT_TRUE(Until([&] { return handle->gameObject()->activeInHierarchy(); }));
  Run(2.1f);
  ASSERT_FALSE(handle->tipsButton->gameObject()->activeSelf());
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  ui.HideWindow("UIDomino");
  Frame();
  ASSERT_NE(ui.VisibleWindow("UIDomino"), nullptr);
  ASSERT_TRUE(Until([&] { return handle->gameObject()->activeInHierarchy(); }));
  Run(0.5f);
  Tap(handle->entranceButton.Get());
  EXPECT_TRUE(handle->tipsButton->gameObject()->activeSelf());
}

// The table binds its entrance when it shows: an activity without a picture for the tables'
// entrance leaves it hidden.
TEST_F(DominoTicketTest, AnActivityWithoutATableEntrancePictureHidesTheEntrance) {
  Ask(Json::array({Entry(4)}));
  EnterTable();
  GameOperationHandle* handle = Handle();
  ASSERT_NE(handle, nullptr);
  Frames(2);
  Run(0.5f);
  EXPECT_FALSE(handle->gameObject()->activeSelf());
  // With the picture the entrance comes once it has arrived.
  Ask(Json::array({Entry(3)}));
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  ui.HideWindow("UIDomino");
  Frame();
  ASSERT_NE(ui.VisibleWindow("UIDomino"), nullptr);
  EXPECT_TRUE(Until([&] { return handle->gameObject()->activeSelf(); }));
}

// The operations answer may come after the table opened: the entrance is bound again then.
TEST_F(DominoTicketTest, AnOperationsAnswerAfterTheTableOpenedShowsTheEntrance) {
  Ask(Json::array());
  EnterTable();
  GameOperationHandle* handle = Handle();
  ASSERT_NE(handle, nullptr);
  Frames(2);
  Run(0.5f);
  EXPECT_FALSE(handle->gameObject()->activeSelf());
  Ask(Json::array({Entry(3)}));
  ASSERT_TRUE(Until([&] { return handle->gameObject()->activeSelf(); }));
  EXPECT_TRUE(handle->isActivityGame);
  EXPECT_EQ(handle->tipsText->text(), "Play to earn tickets");
}

}  // namespace
}  // namespace dominotest
