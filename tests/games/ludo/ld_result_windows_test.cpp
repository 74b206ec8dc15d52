// The win, loss and MVP windows of a Ludo game from their packed templates, opened by the
// window manager in the room entered through the hall's matching: rows from a result with real
// players, the automatic back after 10 s on the fake clock, play-again clicks (injected) with
// the hall's balance request and its real answer from the loopback server.
#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "core/world_manager.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "games/ludo/ld_result_windows.h"
#include "games/ludo/ludo_fixture.h"
#include "games/ludo/window_click.h"
#include "hall/game_data.h"
#include "net/protocol/hall.pb.h"
#include "ui/framework/ui_manager.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "engine/resources/texture2d.h"

namespace ldresulttest {

using namespace ludonettest;
using namespace Game::Ludo;
namespace H = KorvelDomino::Hall;

class LDResultWindowsTest : public LudoStartedTest {
 protected:
  void SetUp() override {
    for (const char* w : {"LDWinWindow", "LDLossWindow", "LDMVPWindow"})
      CopyContent(std::string("Assets/GameData/Ludo/Prefabs/Window/") + w + ".prefab");
    LudoStartedTest::SetUp();
    if (HasFatalFailure()) return;
    EventManager::Instance().QuitRoomEvent.AddListener(this, &LDResultWindowsTest::OnQuit);
    if (!engine::EventSystem::current())
      engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    EventManager::Instance().QuitRoomEvent.RemoveListener(this, &LDResultWindowsTest::OnQuit);
    LudoStartedTest::TearDown();
  }
  void OnQuit() { ++quits; }

  static L::GameResultResponse Result(const std::vector<int32_t>& ids, int32_t money1, int32_t money2) {
    L::GameResultResponse r;
    r.set_command(L::LudoGameresult);
    r.set_winmoney1(money1);
    r.set_winmoney2(money2);
    for (size_t i = 0; i < ids.size(); ++i) *r.add_player() = Player(ids[i], static_cast<int32_t>(i), L::Red);
    return r;
  }
  std::string RowName(LDResultWindow* w, int row) { return w->m_rows[row].m_nameText->text(); }
  bool Shown(const engine::Weak<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
  void Click(engine::Button* b) {
    ludotestsupport::ClickWindowControl(b);
    Frame();
  }

  int quits = 0;
};

// Four players, the user last: a losing user's row is the third (index 2).
TEST_F(LDResultWindowsTest, ALosingUserListedLastOfFourIsOnTheThirdRow) {
  ShowLudoGameResult(false, Result({2002, 2003, 2004, kUserId}, 900, 300));
  auto* w = ui().GetWindw<LDLossWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(RowName(w, 0), "P2002");
  EXPECT_EQ(RowName(w, 1), "P2003");
  EXPECT_EQ(RowName(w, 2), "P" + std::to_string(kUserId));
  EXPECT_EQ(RowName(w, 3), "P2004");
  EXPECT_TRUE(Shown(w->m_rows[2].m_isMe));
  EXPECT_FALSE(Shown(w->m_rows[3].m_isMe));
}

// P1-P4 with 900 and 300: the winnings show in rows 0 and 1 only.
TEST_F(LDResultWindowsTest, WinningsShowInTheFirstTwoRowsOfFour) {
  ShowLudoGameResult(true, Result({kUserId, 2002, 2003, 2004}, 900, 300));
  auto* w = ui().GetWindw<LDWinWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->m_rows[0].m_winMoneyText->text(), "+900");
  EXPECT_TRUE(Shown(w->m_rows[0].m_winMoney));
  EXPECT_EQ(w->m_rows[1].m_winMoneyText->text(), "+300");
  EXPECT_TRUE(Shown(w->m_rows[1].m_winMoney));
  EXPECT_FALSE(Shown(w->m_rows[2].m_winMoney));
  EXPECT_FALSE(Shown(w->m_rows[3].m_winMoney));
  EXPECT_TRUE(Shown(w->m_rows[0].m_isMe));
  Run(0.6f);  // the show tween
  auto shot = testsupport::Screenshot("ludo_win_window");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(testsupport::DrawsText(w->m_rows[0].m_winMoneyText.Get(), "+900", testsupport::Ink::LighterThan(150)));
  EXPECT_TRUE(testsupport::DrawsText(w->m_rows[1].m_winMoneyText.Get(), "+300", testsupport::Ink::LighterThan(150)));
  EXPECT_TRUE(testsupport::DrawsText(w->m_rows[2].m_nameText.Get(), "P2003", testsupport::Ink::LighterThan(200)));
  // With two players row 1 gets no amount and rows 2 and 3 hide.
  ShowLudoGameResult(true, Result({kUserId, 2002}, 900, 300));
  EXPECT_FALSE(Shown(w->m_rows[1].m_winMoney));
  EXPECT_FALSE(w->m_rows[2].m_row->activeSelf());
  EXPECT_FALSE(w->m_rows[3].m_row->activeSelf());
}

// No choice: 10 s after the result the window goes back to the hall; a local ranking stays.
TEST_F(LDResultWindowsTest, WithoutAChoiceTheWindowGoesBackAfterTenSecondsButNotAfterALocalResult) {
  ShowLudoGameResult(true, Result({kUserId, 2002}, 900, 0));
  auto* w = ui().GetWindw<LDWinWindow>();
  ASSERT_NE(w, nullptr);
  w->ShowLocalResult({"Ann", "Bob", "Cid"});
  EXPECT_EQ(RowName(w, 2), "Cid");
  EXPECT_FALSE(w->m_rows[3].m_row->activeSelf());
  Run(11.0f);
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(WorldManager::IsLudoWorld());
  EXPECT_TRUE(w->Visible);

  ShowLudoGameResult(false, Result({2002, kUserId}, 900, 0));
  Run(9.5f);
  EXPECT_EQ(quits, 0);
  Run(1.0f);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(WorldManager::IsLudoWorld());
}

// Play again pressed twice sends one balance request; its answer starts over with play again
// (win), or for a loser without enough gold shows "NoGold", whose confirm leaves for the hall.
class LDPlayAgainTest : public LDResultWindowsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LDPlayAgainTest, PlayAgainTwiceSendsOneBalanceRequestAndItsAnswerDecides) {
  const bool won = GetParam();
  ShowLudoGameResult(won, Result(won ? std::vector<int32_t>{kUserId, 2002} : std::vector<int32_t>{2002, kUserId}, 900, 0));
  LDResultWindow* w = won ? static_cast<LDResultWindow*>(ui().GetWindw<LDWinWindow>())
                          : static_cast<LDResultWindow*>(ui().GetWindw<LDLossWindow>());
  ASSERT_NE(w, nullptr);
  Run(0.6f);  // the show tween
  const size_t before = FramesOf(halltest::kHallMsg, KorvelDomino::Dictionary::FlushCurrency);
  Click(w->dataComponent()->PlayAgainButton.Get());
  Click(w->dataComponent()->PlayAgainButton.Get());
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, KorvelDomino::Dictionary::FlushCurrency) > before; }));
  Run(0.5f);
  EXPECT_EQ(FramesOf(halltest::kHallMsg, KorvelDomino::Dictionary::FlushCurrency), before + 1);
  // The 10 s back does not run after the choice.
  EXPECT_EQ(quits, 0);
  H::FlushCurrencyResponse rsp;
  rsp.set_command(KorvelDomino::Dictionary::FlushCurrency);
  rsp.set_gold(0);
  Push(halltest::kHallMsg, KorvelDomino::Dictionary::FlushCurrency, rsp);
  if (!won) {
    ASSERT_TRUE(Until([&] { return !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), "Not enough coins");
    EXPECT_TRUE(WorldManager::IsLudoWorld());
    ConfirmDialog();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(WorldManager::IsLudoWorld());
  } else {
    ASSERT_TRUE(Until([&] { return quits > 0; }));
    EXPECT_FALSE(WorldManager::IsLudoWorld());
    EXPECT_TRUE(DialogText().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, LDPlayAgainTest, ::testing::Bool());

// The title and the background play "start", then "loop" once the title's start has ended.
TEST_F(LDResultWindowsTest, TheTitleAndBackgroundPlayStartThenLoop) {
  ShowLudoGameResult(true, Result({kUserId, 2002}, 900, 0));
  auto* w = ui().GetWindw<LDWinWindow>();
  ASSERT_NE(w, nullptr);
  auto current = [&](engine::SkeletonGraphic* g) {
    auto e = g && g->animationState() ? g->animationState()->GetCurrent(0) : nullptr;
    return e ? std::string(e->animation ? e->animation->name : "") : std::string();
  };
  auto* title = w->dataComponent()->TitleSkeletonGraphic.Get();
  auto* bg = w->dataComponent()->BgSkeletonGraphic.Get();
  ASSERT_NE(title, nullptr);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(current(title), "start");
  EXPECT_EQ(current(bg), "start");
  Run(0.8f);
  EXPECT_EQ(current(title), "loop");
  EXPECT_EQ(current(bg), "loop");
}

// The MVP window of a two-player room hides the second prize and shows each colour's counts.
TEST_F(LDResultWindowsTest, TheMvpWindowOfTwoPlayersHidesTheSecondPrizeAndShowsEachColoursCounts) {
  GameData::Instance().m_ldRoomInfo.playerNum = 2;
  GameData::Instance().m_ldRoomInfo.cost = 1000;
  gm()->AddLDMvp(kUserId, MvpType::Fight);
  gm()->AddLDMvp(kUserId, MvpType::SixThrow);
  gm()->AddLDMvp(2002, MvpType::BeFight);
  auto* w = ui().PopUpWindow<LDMVPWindow>();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_FALSE(d->win2Trans->gameObject()->activeSelf());
  EXPECT_FALSE(d->win1Text->text().empty());
  // The user Red (0) and 2002 Yellow (2).
  EXPECT_TRUE(w->m_cells[0].m_cell->activeSelf());
  EXPECT_FALSE(w->m_cells[1].m_cell->activeSelf());
  EXPECT_TRUE(w->m_cells[2].m_cell->activeSelf());
  EXPECT_EQ(w->m_cells[0].m_killText->text(), "1");
  EXPECT_EQ(w->m_cells[0].m_sixText->text(), "1");
  EXPECT_EQ(w->m_cells[2].m_beKillText->text(), "1");
  EXPECT_EQ(w->m_cells[2].m_nameText->text(), "P2002");
  // A new record while the window shows refreshes the cells.
  gm()->AddLDMvp(2002, MvpType::SixThrow);
  EXPECT_EQ(w->m_cells[2].m_sixText->text(), "1");
}

}  // namespace ldresulttest
