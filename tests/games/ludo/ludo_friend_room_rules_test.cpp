// The friend-room rule update of a Ludo room in the prop group: the "Magic" toggle starts on,
// switching it off makes the rules differ, on again makes them the room's; confirming keeps the
// four entries of Ludo's selection under the create page's keys.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/player_prefs.h"
#include "engine/ui/selectable.h"
#include "games/ludo/ludo_handle.h"
#include "hall/create_room_window.h"
#include "hall/hall_fixture.h"
#include "hall/handle_manager.h"
#include "social/friendroom/friend_room_records.h"
#include "social/friendroom/friend_room_windows.h"
#include "social/install_social.h"
#include "ui/framework/ui_manager.h"

namespace ludonettest {
namespace {

using Game::Hall::CreateRoomWindow;
using Game::Hall::HandleManager;
using Game::Hall::UpdateRuleWindow;

// Runs the rule window on a hall without a table. The handle registry is reached through static
// calls and outlives a test, so it is reset both before this fixture registers Ludo's handle and
// again on the way out.
class LudoRuleUpdateTest : public halltest::HallTest {
 protected:
  void SetUp() override {
    CopyWindows({"UpdateRuleWindow"});
    Game::Hall::InstallSocial();
    halltest::HallTest::SetUp();
    CreateHall();
    HandleManager::ResetState();
    Game::Ludo::RegisterLudoHandle();
    HandleManager::RegisterHandles();
  }
  void TearDown() override {
    HandleManager::ResetState();
    halltest::HallTest::TearDown();
  }
};

TEST_F(LudoRuleUpdateTest, APropRoomStartsWithMagicOnAndConfirmFollowsIt) {
  // The two grades differ only in their id and last argument, 0 and 1. This answer has to come
  // first, because the lookup below takes front() of the lists it fills.
  ASSERT_NO_FATAL_FAILURE(friendroomtest::AnswerConfig(
      {friendroomtest::GradeOf(40, 10019, 200, 0), friendroomtest::GradeOf(41, 10019, 200, 1)}, {}));
  // The id is looked up from the first choice of the game's first config entry, so the room's
  // details name a config that the answer really holds.
  const int32_t configId = Game::Hall::FindFriendRoomConfigData()->GetGameConfigID(
      10019, "", Game::Hall::FindFriendRoomConfigData()->GetGameConfigInfo(10019).front().Choice.front());
  KorvelDomino::FriendRoom::FriendRoomInfo details;
  details.mutable_friendroomconfig()->set_friendroomconfigid(configId);
  details.set_ludogroup(KorvelDomino::Dictionary::PropMode);
  details.set_epochthreshold(1);
  ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(kUserId, 880001, "415263", &details));
  auto* window = ui().PopUpWindow<UpdateRuleWindow>();
  ASSERT_NE(window, nullptr);
  window->InitRule(GameID::LUDO);
  ASSERT_TRUE(window->built());
  const auto singles = window->Shown(UpdateRuleWindow::Element::SingleToggle);
  ASSERT_EQ(singles.size(), 1u);
  auto* magic = singles[0]->GetComponent<engine::Toggle>();
  ASSERT_NE(magic, nullptr);
  auto* d = window->dataComponent();
  // True only when the grey button is active and the normal one is not, which is how the window
  // shows that the rules still equal the room's.
  auto grey = [&] { return d->GreyCreateButton->gameObject()->activeSelf() && !d->CreateRoomButton->gameObject()->activeSelf(); };
  EXPECT_TRUE(magic->isOn());
  EXPECT_TRUE(grey());
  magic->SetIsOn(false);
  EXPECT_FALSE(grey());
  magic->SetIsOn(true);
  EXPECT_TRUE(grey());
  // Left off for the confirm, so the rules differ from the room's and the value saved for this row
  // is 0.
  magic->SetIsOn(false);
  // Removing the four keys first means that finding them afterwards proves this confirm wrote
  // them, not an earlier run.
  for (size_t i = 0; i < 4; ++i) engine::PlayerPrefs::DeleteKey(CreateRoomWindow::ChoiceKey(GameID::LUDO, i));
  window->OnCreateRoomClick();
  EXPECT_FALSE(window->Visible);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(CreateRoomWindow::ChoiceKey(GameID::LUDO, i))) << i;
  // Entry 1 is the toggle's row. The default of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(CreateRoomWindow::ChoiceKey(GameID::LUDO, 1), -1), 0);
  EXPECT_EQ(CreateRoomWindow::ChoiceKey(GameID::LUDO, 3), "LUDO_3");
}

// The Ludo handle, keeping every option toggle it hears as (row, on).
class RecordingLudoHandle : public Game::Ludo::LudoHandle {
 public:
  void OnRuleChoiceChanged(bool isOn, int32_t row, int32_t choice, int32_t choiceCount,
                           Game::Hall::CreateRoomBase* panel) override {
    // Records the toggle before passing it on, so the real handler still runs and the window's
    // selection changes as usual.
    heard.emplace_back(row, isOn);
    LudoHandle::OnRuleChoiceChanged(isOn, row, choice, choiceCount, panel);
  }
  // Static because the factory creates the handle and the test holds no pointer to it. The list is
  // therefore shared by all instances and must be cleared before each measurement.
  static inline std::vector<std::pair<int32_t, bool>> heard;
};

// The single "Magic" toggle is switched to the opposite of the room's stored value and then to
// it, so the handler hears both and the selection follows the room: a prop room (stored 1)
// off then on, a sports room (stored 0) on then off.
TEST_F(LudoRuleUpdateTest, TheSingleToggleRunsItsHandlerAgainstTheStoredValueThenToIt) {
  // The fixture has already registered the plain handle, so the registry is emptied and filled
  // again, with the recording factory given for LUDO before the handles are made.
  HandleManager::ResetState();
  Game::Ludo::RegisterLudoHandle();
  HandleManager::RegisterFactory(GameID::LUDO, [] { return std::make_unique<RecordingLudoHandle>(); });
  HandleManager::RegisterHandles();
  ASSERT_NO_FATAL_FAILURE(friendroomtest::AnswerConfig(
      {friendroomtest::GradeOf(40, 10019, 200, 0), friendroomtest::GradeOf(41, 10019, 200, 1)}, {}));
  const int32_t configId = Game::Hall::FindFriendRoomConfigData()->GetGameConfigID(
      10019, "", Game::Hall::FindFriendRoomConfigData()->GetGameConfigInfo(10019).front().Choice.front());
  struct Case {
    KorvelDomino::Dictionary::GameGroup group;
    std::vector<std::pair<int32_t, bool>> heard;
    int32_t stored;
  };
  const std::vector<Case> cases{{KorvelDomino::Dictionary::PropMode, {{1, false}, {1, true}}, 1},
                                {KorvelDomino::Dictionary::SportsMode, {{1, true}, {1, false}}, 0}};
  for (const Case& c : cases) {
    // Both cases run the same assertions, so the stored value is added to a failure message to
    // tell them apart.
    SCOPED_TRACE(c.stored);
    KorvelDomino::FriendRoom::FriendRoomInfo details;
    details.mutable_friendroomconfig()->set_friendroomconfigid(configId);
    details.set_ludogroup(c.group);
    details.set_epochthreshold(1);
    ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(kUserId, 880001, "415263", &details));
    auto* window = ui().PopUpWindow<UpdateRuleWindow>();
    ASSERT_NE(window, nullptr);
    // Cleared right before the rules are built, so the list holds just the toggles that InitRule
    // causes in this case.
    RecordingLudoHandle::heard.clear();
    window->InitRule(GameID::LUDO);
    ASSERT_TRUE(window->built());
    std::vector<std::pair<int32_t, bool>> single;
    // Other rows may report toggles too; only row 1 is compared, with its order kept.
    for (const auto& h : RecordingLudoHandle::heard)
      if (h.first == 1) single.push_back(h);
    EXPECT_EQ(single, c.heard);
    // Checked before indexing, since reading entry 1 of a shorter selection would be undefined.
    ASSERT_GE(window->selection.size(), 2u);
    EXPECT_EQ(window->selection[1], c.stored);
    window->Hide();
    Frame();
  }
}

}  // namespace
}  // namespace ludonettest
