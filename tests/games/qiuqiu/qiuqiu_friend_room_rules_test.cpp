// The friend-room rule update of a QiuQiu room: QiuQiu's handle describes no room by option
// indexes, so the window starts from one zero per option row and the rows still answer taps.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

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
    content.Write(ConfigConter::kGameConfigPath, R"({"QiuQiu": )" + rows + R"(, "DOMINO": [], "LUDO": []})");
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
  // The QiuQiu option rows of the content's game configuration.
  std::string rows = R"([
      {"showType": 0, "name": "Games", "Choice": ["5", "10", "100"]},
      {"showType": 0, "name": "Bets", "Choice": ["1K", "5K", "10K"]},
      {"showType": 1, "name": "Min", "Choice": ["2K", "10K", "20K"]},
      {"showType": 1, "name": "Max", "Choice": ["20K", "100K", "200K"]}])";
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

// The window's height in lines of rows, through the real window template: a titled toggle row
// takes a line per four options, an untitled one carries on the previous row's last line, and
// value and cost rows take a line each.
struct LineCase {
  const char* name;
  const char* rows;
  int lines;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class QiuQiuRuleLinesTest : public QiuQiuRuleUpdateTest, public ::testing::WithParamInterface<LineCase> {
 protected:
  void SetUp() override {
    rows = GetParam().rows;
    QiuQiuRuleUpdateTest::SetUp();
  }
};

TEST_P(QiuQiuRuleLinesTest, TheRowsTakeTheirLines) {
  ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(kUserId));
  auto* window = ui().PopUpWindow<UpdateRuleWindow>();
  ASSERT_NE(window, nullptr);
  window->InitRule(GameID::QiuQiu);
  ASSERT_TRUE(window->built());
  engine::Transform* center = window->dataComponent()->CenterTrans.Get();
  ASSERT_NE(center, nullptr);
  EXPECT_TRUE(center->gameObject()->activeSelf());
  const float rowHeight = HandleManager::GetHandle(GameID::QiuQiu)->ruleRowHeight;
  EXPECT_EQ(rowHeight, 100.0f);
  EXPECT_FLOAT_EQ(center->gameObject()->rectTransform()->sizeDelta.y, rowHeight * static_cast<float>(GetParam().lines));
}

#define OPTIONS_1 R"(["a"])"
#define OPTIONS_2 R"(["a", "b"])"
#define OPTIONS_3 R"(["a", "b", "c"])"
#define OPTIONS_4 R"(["a", "b", "c", "d"])"
#define OPTIONS_5 R"(["a", "b", "c", "d", "e"])"
#define OPTIONS_9 R"(["a", "b", "c", "d", "e", "f", "g", "h", "i"])"
#define TOGGLES(title, options) R"({"showType": 0, "name": ")" title R"(", "Choice": )" options "}"
#define VALUE R"({"showType": 1, "name": "Min", "Choice": ["2K"]})"
#define COST R"({"showType": 2, "name": "Cost", "Choice": ["Free"]})"

INSTANTIATE_TEST_SUITE_P(
    Rows, QiuQiuRuleLinesTest,
    ::testing::Values(LineCase{"FourOptionsOneLine", "[" TOGGLES("Games", OPTIONS_4) "]", 1},
                      LineCase{"FiveOptionsTwoLines", "[" TOGGLES("Games", OPTIONS_5) "]", 2},
                      LineCase{"NineOptionsThreeLines", "[" TOGGLES("Games", OPTIONS_9) "]", 3},
                      LineCase{"UntitledFillsTheLine", "[" TOGGLES("Games", OPTIONS_3) ", " TOGGLES("", OPTIONS_1) "]", 1},
                      LineCase{"UntitledWrapsOnce", "[" TOGGLES("Games", OPTIONS_3) ", " TOGGLES("", OPTIONS_2) "]", 2},
                      LineCase{"UntitledAfterAFullLine", "[" TOGGLES("Games", OPTIONS_4) ", " TOGGLES("", OPTIONS_4) "]", 2},
                      LineCase{"TwoTitledRows", "[" TOGGLES("Games", OPTIONS_2) ", " TOGGLES("Bets", OPTIONS_5) "]", 3},
                      LineCase{"ValueAndCostRows", "[" TOGGLES("Games", OPTIONS_2) ", " VALUE ", " COST "]", 3},
                      LineCase{"UntitledAfterAValueRowStartsAfresh", "[" VALUE ", " TOGGLES("", OPTIONS_5) "]", 2}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qiuqiutest
