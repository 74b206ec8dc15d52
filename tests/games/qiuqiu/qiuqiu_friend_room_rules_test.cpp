// The friend-room rule update of a QiuQiu room: QiuQiu's handle describes no room by option
// indexes, so the window starts from one zero per option row and the rows still answer taps.
#include <gtest/gtest.h>

#include "assets/config/config_conter.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "games/qiuqiu/qiuqiu_handle.h"
#include "hall/hall_fixture.h"
#include "hall/handle_manager.h"
#include "social/friendroom/friend_room_records.h"
#include "social/friendroom/friend_room_windows.h"
#include "social/install_social.h"
#include "ui/framework/ui_manager.h"

namespace qiuqiutest {
namespace {

using Game::Hall::HandleManager;
using Game::Hall::UpdateRuleWindow;

class QiuQiuRuleUpdateTest : public halltest::HallTest {
 protected:
  void SetUp() override {
    content.Write(ConfigConter::kGameConfigPath, R"({"QiuQiu": [
      {"showType": 0, "name": "Games", "Choice": ["5", "10", "100"]},
      {"showType": 0, "name": "Bets", "Choice": ["1K", "5K", "10K"]},
      {"showType": 1, "name": "Min", "Choice": ["2K", "10K", "20K"]},
      {"showType": 1, "name": "Max", "Choice": ["20K", "100K", "200K"]}], "DOMINO": [], "LUDO": []})");
    CopyWindows({"UpdateRuleWindow"});
    Game::Hall::InstallSocial();
    halltest::HallTest::SetUp();
    CreateHall();
    HandleManager::ResetState();
    Game::QiuQiu::RegisterQiuQiuHandle();
    HandleManager::RegisterHandles();
  }
  void TearDown() override {
    ConfigConter::ResetState();
    HandleManager::ResetState();
    halltest::HallTest::TearDown();
  }
};

TEST_F(QiuQiuRuleUpdateTest, AQiuQiuRoomOpensWithOneSelectionPerRowAndItsBetTogglesMoveTheValues) {
  ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(kUserId));
  auto* window = ui().PopUpWindow<UpdateRuleWindow>();
  ASSERT_NE(window, nullptr);
  window->InitRule(GameID::QiuQiu);
  ASSERT_TRUE(window->built());
  EXPECT_EQ(window->selection, (std::vector<int32_t>{0, 0, 0, 0}));
  // Two rows of three toggles, two value labels.
  ASSERT_EQ(window->toggles().size(), 6u);
  ASSERT_EQ(window->valueLabels.size(), 2u);
  EXPECT_FALSE(log.Contains("has no option row"));

  // The third bet: its values come with it, and the creation request reads the rows.
  engine::Toggle* bet = window->toggles()[5].Get();
  ASSERT_NE(bet, nullptr);
  bet->SetIsOn(true);
  EXPECT_EQ(window->selection[1], 2);
  EXPECT_EQ(window->ValueLabel(0), "20K");
  EXPECT_EQ(window->ValueLabel(1), "200K");
  window->toggles()[1].Get()->SetIsOn(true);
  EXPECT_EQ(HandleManager::GetHandle(GameID::QiuQiu)->GetCreateParams(window->selection).rounds, 10);
}

}  // namespace
}  // namespace qiuqiutest
