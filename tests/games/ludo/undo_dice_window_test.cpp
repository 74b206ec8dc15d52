// The undo-dice window from its packed template in a started Ludo room: the counts it reads
// from the game manager, its switch tapped with injected clicks, and its screenshot.
#include <gtest/gtest.h>

#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_fixture.h"
#include "games/ludo/ui_undo_dice.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/framework/ui_manager.h"

namespace ludonettest {
namespace {

using Game::Ludo::UIUndoDice;
using Trelm::UIFramwork::UIManager;

// The table records what the window tells it.
class SwitchTable : public RecordingTable {
 public:
  using RecordingTable::RecordingTable;
  // Keeps every value in order, so a test can tell a missing call, a repeated one and a wrong one
  // apart.
  void SetRethrowEnabled(bool on) override { switches.push_back(on); }
  std::vector<bool> switches;
};

// Starts the room with a table that records the switch. A test writes the counts into the game
// manager, opens the window and taps its controls through the event system; it then reads the
// window's texts or the recorded switches.
class UndoDiceWindowTest : public LudoStartedTest {
 protected:
  void SetUp() override {
    CopyWindows({"UIUndoDice"});
    moreTexts = R"({"Key": "UndoON", "value": "Offer on"}, {"Key": "UndoOFF", "value": "Offer off"})";
    LudoStartedTest::SetUp();
    if (HasFatalFailure()) return;
    // Set after the base SetUp, so that this table is the one in place when the window opens.
    Game::Ludo::UILudo::Inst = &switchTable;
    es = engine::EventSystem::current();
    if (!es) es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  // The counts are written first because the window reads them as it is shown.
  UIUndoDice* Open(int32_t remain, int32_t turn) {
    gm()->m_remain = remain;
    gm()->m_turnRemain = turn;
    auto* w = UIManager::Instance().PopUpWindow<UIUndoDice>();
    Frame();
    return w;
  }
  void Tap(const engine::Component* c) {
    // The layout is brought up to date first, as the click is aimed at the middle of the rectangle
    // the control has on the screen.
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    Frame();
  }
  // A missing label yields a text that no test expects, so the comparison fails readably instead
  // of following a null pointer.
  std::string Label(UIUndoDice* w) const { return w->m_toggleLabel.Get() ? w->m_toggleLabel->text() : "<none>"; }

  SwitchTable switchTable{parts};
  engine::EventSystem* es = nullptr;
};

TEST_F(UndoDiceWindowTest, TheCountsAreTheGamesAndTheTurnsSmallerOneReadAtEveryShow) {
  struct Case {
    int32_t remain, turn;
    const char* total;
    const char* left;
  };
  // The total is shown as it is and the other number is the smaller of the two: 3 and 1 give 1,
  // while 2 and 5 give 2, since a turn cannot offer more than the game has left.
  for (const Case c : {Case{3, 1, "3", "1"}, Case{2, 5, "2", "2"}, Case{0, 0, "0", "0"}}) {
    SCOPED_TRACE(c.total + std::string("/") + c.left);
    UIUndoDice* w = Open(c.remain, c.turn);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->m_totalText.Get(), nullptr);
    ASSERT_NE(w->m_remainText.Get(), nullptr);
    EXPECT_EQ(w->m_totalText->text(), c.total);
    EXPECT_EQ(w->m_remainText->text(), c.left);
    // The close button hides it; the next show reads the counts again.
    Tap(w->m_closeButton.Get());
    EXPECT_FALSE(w->Visible);
  }
}

TEST_F(UndoDiceWindowTest, TheSwitchTellsTheTableAndNamesItsStateAndKeepsItsPosition) {
  UIUndoDice* w = Open(3, 1);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->m_toggle.Get(), nullptr);
  ASSERT_TRUE(w->m_toggle->isOn());
  EXPECT_EQ(Label(w), "Offer on");
  EXPECT_TRUE(switchTable.switches.empty()) << "opening tells the table nothing";
  Tap(w->m_toggle.Get());
  EXPECT_FALSE(w->m_toggle->isOn());
  EXPECT_EQ(switchTable.switches, std::vector<bool>{false});
  EXPECT_EQ(Label(w), "Offer off");
  // Left off, it opens off again.
  Tap(w->m_closeButton.Get());
  // The list checked further down holds only false and true, so this second opening must not tell
  // the table anything either.
  w = Open(3, 1);
  EXPECT_FALSE(w->m_toggle->isOn());
  EXPECT_EQ(Label(w), "Offer off");
  Tap(w->m_toggle.Get());
  EXPECT_EQ(switchTable.switches, (std::vector<bool>{false, true}));
  EXPECT_EQ(Label(w), "Offer on");
}

TEST_F(UndoDiceWindowTest, TheScreenshotShowsBothNumbers) {
  // The two numbers differ, so texts that were swapped would fail the checks below.
  UIUndoDice* w = Open(3, 1);
  ASSERT_NE(w, nullptr);
  Frame(0);
  auto shot = testsupport::Screenshot("ludo_undo_dice");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(testsupport::DrawsText(w->m_totalText.Get(), "3", testsupport::Ink::LighterThan(200)));
  EXPECT_TRUE(testsupport::DrawsText(w->m_remainText.Get(), "1", testsupport::Ink::LighterThan(200)));
  // The label is looked for in dark ink and the numbers in light ink, so a change of the
  // template's text colours can fail this test while the words stay right.
  EXPECT_TRUE(testsupport::DrawsText(w->m_toggleLabel.Get(), "Offer on", testsupport::Ink::DarkerThan(120)));
}

}  // namespace
}  // namespace ludonettest
