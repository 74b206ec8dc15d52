// The Ludo settings panel from its packed template, opened by the window manager in the room
// entered through the hall's matching: the leave questions and what their confirm sends (the
// quit request read back from the loopback server, the reports from the hall's report path),
// the rules entry, the sound switch; and the step selector from its packed template.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/world_manager.h"
#include "device/music_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "assets/assets_manager.h"
#include "games/ludo/ludo_fixture.h"
#include "games/ludo/window_click.h"
#include "games/ludo/step_select_ctrl.h"
#include "games/ludo/ui_ld_setting.h"
#include "hall/friend_room_hooks.h"
#include "hall/game_data.h"
#include "hall/hall_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/rule_windows.h"
#include "assets/config/config_conter.h"
#include "ui/widgets/tab_menu.h"
#include "engine/render/camera.h"
#include "ui/framework/ui_manager.h"

namespace ldsettingtest {

using namespace ludonettest;
using namespace Game::Ludo;

// Starts a Ludo room that also holds the settings, step selector and rules templates, and gives
// its tests three places to read an outcome from. A test sets the room state, opens the panel and
// clicks a control; then it reads the dialog's text, the quit frames counted at the loopback
// server, or the report bodies posted to the hall. The counts run on through a test, so each check
// compares with a number taken before the click. The hall hooks are static and are swapped for the
// test, then put back in TearDown.
class UILDSettingTest : public LudoStartedTest {
 protected:
  void SetUp() override {
    CopyContent("Assets/GameData/Ludo/Prefabs/Window/UILDSetting.prefab");
    CopyContent("Assets/GameData/Ludo/Prefabs/DynamicItem/StepSelect.prefab");
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/GameRuleWindow.prefab");
    // Each key has a wording of its own, so the text of the dialog alone tells which question the
    // panel chose.
    moreTexts = R"({"Key": "IntentDisbandRoom", "value": "Disband the running room?"},
      {"Key": "ConfirmDisbandRoom", "value": "Disband the room?"},
      {"Key": "LudoFriendRoomLeave", "value": "Leave the running game?"},
      {"Key": "ConfirmLeaveRoom", "value": "Leave the room?"},
      {"Key": "LDQuiteReward", "value": "Leave with your reward?"},
      {"Key": "LDQuiteGiveUp", "value": "Give up and leave?"})";
    LudoStartedTest::SetUp();
    if (HasFatalFailure()) return;
    // The hooks outlive the fixture, and the lambda below captures this, so the old values are
    // kept for TearDown to put back.
    savedOwner_ = Game::Hall::FriendRoomHooks::roomOwnerIdx;
    savedDominoQuit_ = Game::Hall::HallHooks::dominoQuitRoom;
    Game::Hall::HallHooks::dominoQuitRoom = [this] { ++dominoQuits; };
    // ClickWindowControl needs a current event system to inject into; one is made only when there
    // is none yet.
    if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    // A test may have left a hook here that refers to its own local variable, which is gone by
    // now, so it is replaced before the base takes the room down.
    Game::Hall::FriendRoomHooks::roomOwnerIdx = savedOwner_;
    Game::Hall::HallHooks::dominoQuitRoom = savedDominoQuit_;
    LudoStartedTest::TearDown();
  }
  // Lets 0.6 s pass before handing the panel back. Tests set the room type, the running flag or
  // the watch mode before this call, so that the panel is shown with them.
  UILDSetting* Open() {
    UILDSetting* w = ui().PopUpWindow<UILDSetting>();
    Run(0.6f);
    return w;
  }
  // The click goes to the control's place on the screen, not to its handler, and one frame follows
  // it. A null control fails inside ClickWindowControl, but that only leaves the helper: the test
  // body carries on.
  void Click(engine::Button* b) {
    ludotestsupport::ClickWindowControl(b);
    Frame();
  }

  size_t Quits() const { return FramesOf(kLudoMsg, L::LudoQuitRoom); }
  size_t ReportCount() const { return Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath).size(); }
  // The report ids after `from`, sorted (parallel requests may arrive in any order), once
  // `count` have arrived and a moment more has passed for any extra one.
  std::vector<int> ReportsSince(size_t from, size_t count) {
    // An ASSERT cannot stand in a function that returns a value, so a timeout is noted here and
    // the shorter list then fails the caller's comparison as well.
    EXPECT_TRUE(Until([&] { return ReportCount() >= from + count; }));
    Run(0.5f);
    std::vector<int> ids;
    const auto bodies = Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath);
    // A body without an eventId enters the list as 0, so it still upsets the comparison instead of
    // going unseen.
    for (size_t i = from; i < bodies.size(); ++i) ids.push_back(bodies[i].value("eventId", 0));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  int dominoQuits = 0;

 private:
  std::function<int32_t()> savedOwner_;
  std::function<void()> savedDominoQuit_;
};

// The friend room asks by ownership and by whether its game runs; confirm sends the quit only.
TEST_F(UILDSettingTest, TheFriendRoomExitAsksByOwnershipAndGameAndConfirmSendsTheQuit) {
  struct Case {
    bool owner, running;
    const char* question;
  };
  gm()->roomType = 1;
  int32_t owner = 0;
  // The hook reads the local by reference, so each case changes the answer by assigning owner
  // alone.
  Game::Hall::FriendRoomHooks::roomOwnerIdx = [&] { return owner; };
  for (const Case c : {Case{true, true, "Disband the running room?"}, Case{true, false, "Disband the room?"},
                       Case{false, true, "Leave the running game?"}, Case{false, false, "Leave the room?"}}) {
    // Any id other than kUserId makes the user a guest. Case{false, true} thus has 2002 as the
    // owner and a running game, and expects "Leave the running game?".
    owner = c.owner ? kUserId : 2002;
    gm()->isFriendRoomGaming = c.running;
    UILDSetting* w = Open();
    ASSERT_NE(w, nullptr);
    const size_t before = Quits();
    Click(w->exitButton.Get());
    EXPECT_FALSE(w->Visible);
    EXPECT_EQ(DialogText(), c.question);
    // Asking must send nothing; the count may rise by one only after the confirm below.
    EXPECT_EQ(Quits(), before);
    ConfirmDialog();
    EXPECT_TRUE(Until([&] { return Quits() == before + 1; })) << c.question;
  }
}

// A watcher leaves at once with report 10106; a player is asked "LDQuiteGiveUp" (not finished).
TEST_F(UILDSettingTest, AWatcherLeavesAtOnceAndAPlayerIsAskedFirst) {
  // Set before Open, and with no confirm further down: for a watcher the click alone has to send
  // the quit.
  LudoDefine::IsWatchMode = true;
  UILDSetting* w = Open();
  const size_t reports = ReportCount();
  const size_t before = Quits();
  Click(w->exitButton.Get());
  EXPECT_TRUE(DialogText().empty());
  EXPECT_TRUE(Until([&] { return Quits() == before + 1; }));
  EXPECT_EQ(ReportsSince(reports, 1), std::vector<int>{10106});

  // The flag outlives the panel, so this line both begins the player's half and clears the watch
  // mode. Only EXPECTs stand above it; an ASSERT there could leave the body early with the flag
  // still set.
  LudoDefine::IsWatchMode = false;
  w = Open();
  const size_t reports2 = ReportCount();
  Click(w->exitButton.Get());
  EXPECT_EQ(DialogText(), "Give up and leave?");
  // The count in before predates the watcher's exit, which already added one. So before + 1 means
  // the player's click has sent nothing yet, and before + 2 that the confirm has.
  EXPECT_EQ(Quits(), before + 1);
  ConfirmDialog();
  EXPECT_TRUE(Until([&] { return Quits() == before + 2; }));
  EXPECT_EQ(ReportsSince(reports2, 1), std::vector<int>{10106});
}

// Outside the Ludo world the leave entry sends the Domino quit through its hook.
TEST_F(UILDSettingTest, OutsideTheLudoWorldTheExitSendsTheDominoQuit) {
  UILDSetting* w = Open();
  const WorldEnum saved = WorldManager::curWorldEnum;
  // Switched once the panel is open and put back after the confirm, so that both the exit click
  // and the confirm run in the Domino world.
  WorldManager::curWorldEnum = WorldEnum::DominoWorld;
  const size_t before = Quits();
  Click(w->exitButton.Get());
  EXPECT_EQ(DialogText(), "Give up and leave?");
  ConfirmDialog();
  WorldManager::curWorldEnum = saved;
  EXPECT_EQ(dominoQuits, 1);
  EXPECT_EQ(Quits(), before);
}

// "Rules" shows only in room type 0; the sound switch flips, is stored and reported.
TEST_F(UILDSettingTest, RulesShowOnlyInAPublicRoomAndTheSoundSwitchFlipsAndReports) {
  // The sound state lives in a singleton and may come from earlier use; the taps below count on
  // starting from on.
  MusicManager::Instance()->OnSoundChanged(true);
  for (const int32_t type : {0, 1}) {
    gm()->roomType = type;
    UILDSetting* w = Open();
    EXPECT_EQ(w->rulesObj->activeSelf(), type == 0) << "room type " << type;
    w->Hide();
    Frame();
  }
  gm()->roomType = 0;
  UILDSetting* w = Open();
  ASSERT_TRUE(w->soundOnButton->gameObject()->activeSelf()) << "the panel shows the stored sound state";
  const size_t reports = ReportCount();
  // The on button is the one showing while sound is on, so tapping it turns the sound off and
  // brings up the off button in its place.
  Click(w->soundOnButton.Get());
  EXPECT_FALSE(w->soundOnButton->gameObject()->activeSelf());
  EXPECT_TRUE(w->soundOffButton->gameObject()->activeSelf());
  EXPECT_FALSE(MusicManager::Instance()->Soundstate());
  EXPECT_TRUE(w->Visible) << "the sound switch keeps the panel open";
  Click(w->soundOffButton.Get());
  EXPECT_TRUE(MusicManager::Instance()->Soundstate());
  // Both directions report the same id, so going off and on again gives 10110 twice, and a third
  // report would fail the comparison.
  EXPECT_EQ(ReportsSince(reports, 2), (std::vector<int>{10110, 10110}));
}

// The rules entry opens the Ludo rules on the topic of the room's game: the props game first,
// then the quick game, else the classic one; the panel closes and the tap is reported.
TEST_F(UILDSettingTest, RulesOpenTheLudoRulesOnTheTopicOfTheRoomsGame) {
  struct Case {
    int32_t gameGroup, gameType, topic;
  };
  ConfigConter::ReloadRuleConfig();
  gm()->roomType = 0;
  LDRoomInfo& room = GameData::Instance().m_ldRoomInfo;
  // A whole copy, because room refers to the shared GameData and the loop writes its group and
  // type.
  const LDRoomInfo saved = room;
  // Case{1, 2, 2} meets both the props and the quick condition and must land on topic 2, which
  // fixes their order. Case{0, 3, 0} has a type that is neither, and falls back to the classic
  // topic.
  for (const Case c : {Case{1, 2, 2}, Case{1, 0, 2}, Case{0, 2, 1}, Case{0, 0, 0}, Case{0, 3, 0}}) {
    SCOPED_TRACE("group " + std::to_string(c.gameGroup) + ", type " + std::to_string(c.gameType));
    room.gameGroup = c.gameGroup;
    room.gameType = c.gameType;
    UILDSetting* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->rulesObj->activeSelf());
    const size_t reports = ReportCount();
    Click(w->rulesButton.Get());
    EXPECT_FALSE(w->Visible) << "the panel closes";
    auto* rules = ui().GetWindw<Game::Hall::GameRuleWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->Visible);
    ASSERT_NE(rules->dataComponent(), nullptr);
    EXPECT_EQ(rules->dataComponent()->MainTabMenu->TabIndex(), 2) << "the Ludo rules";
    EXPECT_EQ(rules->dataComponent()->SubTabMenu->TabIndex(), c.topic);
    EXPECT_EQ(ReportsSince(reports, 1), std::vector<int>{10109});
    // Hidden in each pass, so that the next pass cannot find the window still visible from this
    // one.
    ui().HideWindow(rules);
    Frame();
  }
  room = saved;
}

// ---- the step selector ----

class StepSelectTest : public UILDSettingTest {
 protected:
  void SetUp() override {
    UILDSettingTest::SetUp();
    if (HasFatalFailure()) return;
    // The selector gets a canvas with its own raycaster, without which the injected clicks would
    // not find its options.
    canvas = engine::GameObject::CreateUI("Table");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* go = AssetsManager::Instance().InstansObj("Assets/GameData/Ludo/Prefabs/DynamicItem/StepSelect",
                                                                 canvas->transform(), true, true, false);
    ASSERT_NE(go, nullptr);
    sel = go->GetComponent<StepSelectCtrl>();
    ASSERT_NE(sel, nullptr);
  }
  void TearDown() override {
    // The selector is a child of the canvas and goes with it. The check covers a SetUp that
    // returned before the canvas was made.
    if (canvas) engine::Object::DestroyImmediate(canvas);
    UILDSettingTest::TearDown();
  }
  // Every value called back is added to chosen, which is not cleared between fills, so a test sees
  // all calls in order.
  void Fill(std::vector<int32_t> steps, engine::Vector2 at = {0, 0}, engine::Vector2 offset = {0, 0}) {
    sel->SetBasicInfo(1, std::move(steps), at, offset, [this](int32_t v) { chosen.push_back(v); });
  }
  bool Showing() const { return sel->gameObject()->activeSelf(); }
  engine::GameObject* canvas = nullptr;
  StepSelectCtrl* sel = nullptr;
  std::vector<int32_t> chosen;
};

TEST_F(StepSelectTest, RepeatedStepsShowOnceOnTheNarrowPanelAndAnOptionTapCallsBack) {
  EXPECT_FALSE(Showing());
  // Three steps with two distinct values: 6 and 3 take the first two options in the order given,
  // and the third stays hidden.
  Fill({6, 6, 3});
  ASSERT_TRUE(Showing());
  EXPECT_TRUE(sel->options[0]->gameObject()->activeSelf());
  EXPECT_TRUE(sel->options[1]->gameObject()->activeSelf());
  EXPECT_FALSE(sel->options[2]->gameObject()->activeSelf());
  EXPECT_EQ(sel->optionTexts[0]->text(), "6");
  EXPECT_EQ(sel->optionTexts[1]->text(), "3");
  EXPECT_FLOAT_EQ(sel->panel->sizeDelta.x, StepSelectCtrl::kNarrowWidth);
  Fill({1, 2, 3});
  EXPECT_FLOAT_EQ(sel->panel->sizeDelta.x, StepSelectCtrl::kWideWidth);
  // Filled again with two distinct steps, because the fill before it left the wide panel with 1, 2
  // and 3 as its options.
  Fill({6, 6, 3});
  engine::Canvas::ForceUpdateCanvases();
  engine::Vector3 corners[4];
  sel->options[1]->gameObject()->rectTransform()->GetWorldCorners(corners);
  // This canvas is given no camera, so its corners are converted with a null one;
  // ClickWindowControl would use the UI camera instead.
  const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
  const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
  engine::EventSystem::current()->InjectClick({(a.x + b.x) / 2, (a.y + b.y) / 2});
  Frame();
  EXPECT_EQ(chosen, std::vector<int32_t>{3});
  EXPECT_FALSE(Showing());
}

TEST_F(StepSelectTest, OneDistinctStepCallsBackAtOnceWithoutShowing) {
  // The callback comes within SetBasicInfo itself: no frame runs between the fill and the checks.
  Fill({4, 4});
  EXPECT_FALSE(Showing());
  EXPECT_EQ(chosen, std::vector<int32_t>{4});
}

TEST_F(StepSelectTest, APieceBeyondTheLeftLimitPutsThePanelAtTheLimitAndThePointerAtThePieceWithoutTheOffset) {
  struct Case {
    float x, panelX, pointerX;
  };
  // The offset is 25. A piece at -400 is left of -378, so the panel stops at -378 and the pointer
  // stays at -400, not -375. At 400 the panel stops at 369 in the same way. At 100 no limit is
  // met: the panel takes 100 and the pointer 100 + 25 = 125.
  for (const Case c : {Case{-400, -378, -400}, Case{400, 369, 400}, Case{100, 100, 125}}) {
    Fill({2, 5}, {c.x, 50}, {25, 0});
    EXPECT_FLOAT_EQ(sel->panel->localPosition().x, c.panelX) << c.x;
    EXPECT_FLOAT_EQ(sel->pointer->localPosition().x, c.pointerX) << c.x;
    // The sideways limits leave the height alone: a piece at y 50 gives 160 in all three cases.
    EXPECT_FLOAT_EQ(sel->panel->localPosition().y, 160) << c.x;
  }
}

TEST_F(StepSelectTest, AfterADismissalTheNextFillStaysHiddenAndTheOneAfterShows) {
  Fill({2, 5});
  ASSERT_TRUE(Showing());
  // The dismissal holds back just one fill. The same steps are given each time, so it is the order
  // of calls, not the values, that decides whether the selector shows.
  sel->OnCloseDown();
  Fill({2, 5});
  EXPECT_FALSE(Showing());
  Fill({2, 5});
  EXPECT_TRUE(Showing());
}

}  // namespace ldsettingtest
