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
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "games/domino/table_window_fixture.h"
#include "hall/hall_hooks.h"
#include "net/protocol/activity.pb.h"
#include "ui/framework/toast.h"

namespace dominotest {
namespace {

using Game::Hall::GameOperationHandle;
using Json = nlohmann::json;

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
    Until([] { return Game::Hall::FindEventRootData()->operationsAllInfo.has_value(); });
    const Json texts = Json::array({Json{{"content", "Play to earn tickets"}, {"languageId", 1}},
                                    Json{{"content", "Play to earn tickets"}, {"languageId", 2}}});
    const Json entry = {{"id", 58},
                        {"activityType", 0},
                        {"endTime", TimeHelper::GetServerTimeMs() + 3'600'000},
                        {"activityGameIds", Json::array({10021})},
                        {"entranceBubbleJsonConfig", texts},
                        {"propCount", 2}};
    const std::string answer =
        Json{{"resultCode", 200}, {"currentTimestamp", TimeHelper::GetServerTimeMs()}, {"data", Json::array({entry})}}
            .dump();
    peer->service.OnHttp("/activity/operatingActivity",
                         [answer](const loopback::HttpRequestRecord&) { return loopback::HttpReply::Json(answer); });
    auto* data = Game::Hall::FindEventRootData();
    data->operationsAllInfo.reset();
    Game::Hall::FindEventRootLogic()->OperationsRequest();
    ASSERT_TRUE(Until([&] { return data->operationsAllInfo.has_value(); }));
    engine::PlayerPrefs::DeleteKey("OperationGameOpen" + std::to_string(kUserId));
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

}  // namespace
}  // namespace dominotest
