// The Domino side windows from their templates, signed in against the loopback service: the
// match selection (its request as bytes, the swap to the matching window), the extra-time
// switch, the built-in end panels and the result window's room requests. Buttons are pressed
// with injected pointer events on the drawn windows.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "assets/assets_manager.h"
#include "games/domino/domino_fixture.h"
#include "games/domino/domino_result_window.h"
#include "games/domino/domino_select_window.h"
#include "games/domino/insed_ui.h"
#include "games/domino/ui_add_time.h"
#include "hall/choose_bet.h"
#include "hall/hall_hooks.h"
#include "hall/matching_window.h"
#include "net/protocol/hall.pb.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "support/screenshot.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_config.h"
#include "ui/input/d_button.h"
#include "ui/text/text_pro.h"

namespace dominotest {
namespace {

namespace H = KorvelDomino::Hall;
using namespace Game::Domino;
using Trelm::UIFramwork::UIManager;

// Every test here begins signed in, with an event system ready for presses. Checks are made in two
// ways: on the window's objects, and on what reached the server or the screenshot, so a window
// that only looks right in memory still fails.
class SideWindowsTest : public DominoTest {
 protected:
  void SetUp() override {
    // The Domino templates sit with the hall's windows so the test layout packs them.
    for (const char* name : {"DominoSelectWindow", "UIAddTime", "DominoResultWindow", "InsedUI"}) {
      // The bytes are copied unchanged and only the folder differs. The copies are written before
      // the base SetUp so that they are there when it prepares the content.
      const auto bytes = testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) /
                                                    ("Assets/GameData/Domino/Prefabs/Window/" + std::string(name) + ".prefab"));
      content.Write("Assets/GameData/GameHall/Prefabs/Window/" + std::string(name) + ".prefab",
                    std::string(bytes.begin(), bytes.end()));
    }
    DominoTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it is checked here
    // before anything is built on a half-made world.
    if (HasFatalFailure()) return;
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }

  // Clicks the centre of the component's screen rectangle. Canvases are updated first because the
  // rectangle would otherwise be that of the last layout. The assertion on null leaves this helper
  // only, so the calling test goes on and fails at its next check.
  void Press(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
  }
  // Compares red, green and blue one by one and ignores alpha. The slack is inclusive: with 14, a
  // red of 51 matches 65 but not 66.
  static bool Near(engine::Color32 a, engine::Color32 b, int slack = 14) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= slack && d(a.g, b.g) <= slack && d(a.b, b.b) <= slack;
  }
  // Reads one pixel, so the component must have a plain colour at its centre and must not have
  // moved since the shot was taken.
  static engine::Color32 Centre(const engine::Texture2D& shot, const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return shot.GetPixel32(r.x + r.width / 2, r.y + r.height / 2);
  }

  engine::EventSystem* es = nullptr;
};

TEST_F(SideWindowsTest, StartSendsTheDominoMatchRequestAndASuccessSwapsInTheMatchingWindow) {
  // The matching window's way back (a cancelled Domino match) opens the selection.
  Game::Hall::HallHooks::openDominoSelectWindow();
  Frame();
  auto* w = UIManager::Instance().GetWindw<DominoSelectWindow>();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->dataComponent(), nullptr);
  EXPECT_TRUE(w->mDisableAnim);
  Game::Hall::ChooseBet* bet = w->dataComponent()->BetsRootChooseBet.Get();
  ASSERT_NE(bet, nullptr);
  auto shot = testsupport::Screenshot("domino_select_window");
  ASSERT_NE(shot, nullptr);
  // The wanted text comes from the same formatter the game uses, so this checks the starting stake
  // of 300000 and not how money is written.
  EXPECT_TRUE(testsupport::DrawsText(bet->m_gold.Get(), VantHelper::OptimizeMoney(300000),
                                     testsupport::Ink::LighterThan(200)));
  EXPECT_TRUE(Near(Centre(*shot, w->dataComponent()->StartButton->gameObject()->GetComponent<engine::Image>()),
                   engine::Color32(51, 166, 77, 255)));

  // Too little gold for the stake: nothing goes out.
  const int64_t gold = user()->gold();
  // 1000 is below the 300000 stake. The real amount is put back afterwards, since the later press
  // has to get past the same gold check.
  user()->SetGold(1000);
  Press(w->dataComponent()->StartButton.Get());
  Run(0.2f);
  EXPECT_EQ(FramesOf(kHallMsg, Dic::MatchGame), 0u);
  user()->SetGold(gold);

  // One press raises the stake from 300000 to 1000000, which then shows up as field 4 of the
  // request.
  Press(bet->m_add.Get());
  ASSERT_EQ(bet->GetCurrentSetting(), 1000000);
  Press(w->dataComponent()->StartButton.Get());
  const auto bodies = Requests(kHallMsg, Dic::MatchGame, 1);
  ASSERT_EQ(bodies.size(), 1u);
  // Normal and SportsMode are the zero values, so the bytes leave them out.
  EXPECT_EQ(Raw(bodies[0]), "1: " + std::to_string(Dic::MatchGame) + "\n2: " + std::to_string(kUserId) +
                                "\n3: 10021\n4: 1000000\n5: 4\n11: 1\n");
  // Reading the message back gives the omitted fields their zero defaults, which confirms the mode
  // and group that the byte comparison cannot show.
  const auto sent = Sent<H::MatchGameRequest>(kHallMsg, Dic::MatchGame);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].gametype(), Dic::Normal);
  EXPECT_EQ(sent[0].gamegroup(), Dic::SportsMode);

  // The server's success answer: the matching window opens and the selection goes.
  ASSERT_TRUE(Until([] { return UIManager::Instance().GetWindw<Game::Hall::MatchingWindow>() != nullptr; }));
  // The success answer opens one window and closes another, so a frame is run before looking for
  // the closed one.
  Frame();
  EXPECT_EQ(UIManager::Instance().GetWindw<DominoSelectWindow>(), nullptr);
  EXPECT_TRUE(UIManager::Instance().GetWindw<Game::Hall::MatchingWindow>()->Visible);
}

// One frame after the press is enough for the window to be gone, and closing must not send a match
// request.
TEST_F(SideWindowsTest, TheCloseButtonClosesTheSelectionAtOnce) {
  auto* w = UIManager::Instance().PopUpWindow<DominoSelectWindow>();
  Frame();
  ASSERT_NE(w, nullptr);
  Press(w->dataComponent()->CloseButton.Get());
  Frame();
  EXPECT_EQ(UIManager::Instance().GetWindw<DominoSelectWindow>(), nullptr);
  EXPECT_EQ(FramesOf(kHallMsg, Dic::MatchGame), 0u);
}

TEST_F(SideWindowsTest, TheExtendSwitchIsKeptPerUserAndAnnounced) {
  std::vector<bool> heard;
  // The handler writes to a local vector by reference, so it has to be removed before the test
  // returns.
  EventManager::Event01<bool>::Handler h([&](bool on) { heard.push_back(on); });
  EventManager::Instance().AutoExtendEvent.AddListener(h);
  const std::string key = std::to_string(kUserId) + "extend";
  // Without a stored value the switch has to open as off, whatever an earlier run left behind.
  engine::PlayerPrefs::DeleteKey(key);

  auto* w = UIManager::Instance().PopUpWindow<UIAddTime>();
  Run(0.5f);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(UIAddTime::Instance, w);
  ASSERT_NE(w->extendToggle(), nullptr);
  ASSERT_NE(w->remainingNum(), nullptr);
  EXPECT_EQ(UIAddTime::ExtendKey(), key);
  EXPECT_FALSE(w->extendToggle()->isOn());
  auto* check = w->extendToggle()->transform()->Find("Checkmark")->gameObject()->GetComponent<engine::Image>();
  const engine::Color32 green(51, 179, 102, 255);

  struct Step {
    bool on;
  };
  // The switch starts off and each press flips it, so three presses give on, off, on. Ending on
  // matters: the reopened window is then told apart from one that merely shows the default.
  for (const Step s : {Step{true}, Step{false}, Step{true}}) {
    SCOPED_TRACE(s.on);
    Press(w->extendToggle());
    EXPECT_EQ(w->extendToggle()->isOn(), s.on);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), s.on ? 1 : 0);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), s.on);
    auto shot = testsupport::Screenshot(s.on ? "domino_add_time_on" : "domino_add_time_off");
    ASSERT_NE(shot, nullptr);
    // Both sides are booleans, so the checkmark must be green when on and must not be green when
    // off.
    EXPECT_EQ(Near(Centre(*shot, check), green), s.on);
  }
  // Comparing the whole list also catches a press that is announced twice, which looking at the
  // last value would miss.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));

  // Shown again, the switch opens as it was left.
  Press(w->closeButton());
  Run(0.5f);
  EXPECT_EQ(UIManager::Instance().GetWindw<UIAddTime>(), nullptr);
  w = UIManager::Instance().PopUpWindow<UIAddTime>();
  Run(0.5f);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->extendToggle()->isOn());
  // Hidden, it hears neither control.
  UIManager::Instance().HideWindow(w->Name);
  Frame();
  // The window object is still read after hiding, so hiding has to drop the listeners without
  // destroying it.
  EXPECT_EQ(w->extendToggle()->onValueChanged.GetListenerCount(), 0u);
  EXPECT_EQ(w->closeButton()->onClick.GetListenerCount(), 0u);
  // Changing the switch while hidden must neither announce nor store anything: three events stay
  // three, and the stored value stays 1 although the switch now says off.
  w->extendToggle()->SetIsOn(false);
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), 1);
  EventManager::Instance().AutoExtendEvent.RemoveListener(h);
}

TEST_F(SideWindowsTest, TheEndPanelHolderAnswersByName) {
  engine::GameObject* go =
      AssetsManager::Instance().InstansObj("Assets/GameData/GameHall/Prefabs/Window/InsedUI");
  ASSERT_NE(go, nullptr);
  auto* holder = go->GetComponent<InsedUI>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(InsedUI::m_ins, holder);
  ASSERT_NE(holder->m_win.Get(), nullptr);
  ASSERT_NE(holder->m_loss.Get(), nullptr);
  using Trelm::UIFramwork::WindowData;
  // The panel is chosen by the second field of WindowData. Asking for the loss panel returns it
  // still inactive, while asking for the win panel further down also activates it.
  EXPECT_EQ(holder->GetInsedUI(WindowData{"", "UIDominoEndLoss"}), holder->m_loss.Get());
  EXPECT_FALSE(holder->m_loss->activeSelf());
  // An unknown name gives null, and so does the right name in lower case, so the match is exact.
  EXPECT_EQ(holder->GetInsedUI(WindowData{"", "UIDomino"}), nullptr);
  EXPECT_EQ(holder->GetInsedUI(WindowData{"", "uidominoendwin"}), nullptr);
  EXPECT_FALSE(holder->m_win->activeSelf());
  EXPECT_EQ(holder->GetInsedUI(WindowData{"", "UIDominoEndWin"}), holder->m_win.Get());
  EXPECT_TRUE(holder->m_win->activeSelf());
  EXPECT_FALSE(holder->m_loss->activeSelf());
  // Immediate destruction lets the next line check that the static instance is cleared, so that no
  // later test meets a dangling holder.
  engine::Object::DestroyImmediate(go);
  EXPECT_EQ(InsedUI::m_ins, nullptr);
}

TEST_F(SideWindowsTest, TheResultWindowsButtonsLeaveOrChangeTheRoom) {
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, D::Gaming));
  auto* w = UIManager::Instance().PopUpWindow<DominoResultWindow>();
  Run(0.5f);
  ASSERT_NE(w, nullptr);
  DominoResultWindowDataComponent* d = w->dataComponent();
  ASSERT_NE(d, nullptr);
  // The parts have different types, so they are compared as plain pointers. A failure does not
  // stop the loop, and the remaining parts are still checked.
  for (const auto* part : {static_cast<const void*>(d->titleWinObj.Get()), static_cast<const void*>(d->HeaderMirrorImage.Get()),
                           static_cast<const void*>(d->h5TextPro.Get()), static_cast<const void*>(d->ListViewLoopListView2.Get()),
                           static_cast<const void*>(d->ScrollViewBgLoseObj.Get()), static_cast<const void*>(d->NextTextPro.Get())})
    EXPECT_NE(part, nullptr);
  EXPECT_EQ(w->winColour(), engine::Color32(168, 154, 82, 255));
  EXPECT_EQ(w->loseColour(), engine::Color32(105, 156, 176, 255));
  auto shot = testsupport::Screenshot("domino_result_window");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(testsupport::DrawsText(d->ChangeRoomTextPro.Get(), "Change room", testsupport::Ink::LighterThan(200)));
  // The win title (its background at a corner, clear of the words) and its words.
  const engine::RectInt title = testsupport::ScreenRectOf(d->titleWinObj->GetComponent<engine::Image>());
  // Three pixels in from the corner is background only. The tolerance in Near covers small drawing
  // differences.
  EXPECT_TRUE(Near(shot->GetPixel32(title.x + 3, title.y + 3), engine::Color32(168, 153, 82, 255)));
  EXPECT_TRUE(testsupport::DrawsText(d->titleWinObj->transform()->Find("WinText")->gameObject()->GetComponent<engine::Text>(),
                                     "You win", testsupport::Ink::LighterThan(200)));

  // Next does nothing.
  Press(d->NextButton.Get());
  // Frames are run before counting, so a request sent late by the Next button would still be seen.
  Run(0.2f);
  EXPECT_EQ(FramesOf(kDominoMsg, D::QuitRoom), 0u);
  EXPECT_EQ(FramesOf(kDominoMsg, D::ChangeRoom), 0u);

  Press(d->ChangeRoomButton.Get());
  // The request carries nothing but its command number, so its bytes decode to a single field.
  auto change = Requests(kDominoMsg, D::ChangeRoom, 1);
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(Raw(change[0]), "1: 16\n");
  ASSERT_NE(Trelm::UIFramwork::ToastManager::Current(), nullptr);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Changing room");

  // The window is still usable after the room change was asked for, so the same instance can also
  // test leaving.
  Press(d->CloseButton.Get());
  auto quit = Requests(kDominoMsg, D::QuitRoom, 1);
  ASSERT_EQ(quit.size(), 1u);
  EXPECT_EQ(Raw(quit[0]), "1: 15\n");
  EXPECT_TRUE(dmsg()->quitRequested);
}

}  // namespace
}  // namespace dominotest
