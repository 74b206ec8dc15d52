// A whole scripted online game of four with the real table window behind it: the heads at
// entry, a turn's countdown ring, a capture's hit mark and experience pop-up, the win window's
// rows at the end; every message checked by the script's driver.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/ludo/dice.h"
#include "games/ludo/ld_result_windows.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/piece.h"
#include "games/ludo/scripted_game.h"
#include "games/ludo/table_window_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"

namespace ludotabletest {
namespace {

// Joins the script's driver to the real window: Start brings the room to the opening position,
// TheTable hands the driver its callbacks, and Observe, called from those callbacks, records
// sights that may be gone again by the time the game ends.
class TableScriptedGameTest : public LudoTableTest {
 protected:
  // The login, the room as the match opens it, the colours with every piece at home, the game.
  void Start(const ludoscript::Script& s) {
    L::LoginResponse login;
    login.set_command(L::LudoLogin);
    login.set_result(Dic::Success);
    login.mutable_palyerinfo()->set_diamond(300);
    login.mutable_palyerinfo()->set_expdailysurplus(500);
    *login.mutable_palyerinfo()->mutable_playershowinfo() = Player(kUserId, 0, L::Red);
    PushLudo(L::LudoLogin, login);
    std::vector<L::PlayerShowInfo> players;
    for (size_t i = 0; i < s.seats.size(); ++i)
      players.push_back(Player(s.seats[i].id, static_cast<int32_t>(i), s.seats[i].colour));
    // The same command is pushed twice: first in the sign-up stage without pieces, then, after the
    // colours, as the room whose game data holds them.
    auto signup = RoomState(players, false, L::GameSignupIng);
    signup.set_configexpfight(20);
    PushLudo(L::LudoQuickstart, signup);
    L::QuickEnterRoomResponse room = RoomState(players, false);
    room.set_configexpfight(20);
    L::GamePlayerColorSelectResponse colours;
    colours.set_command(L::LudoGamePlayerColorSelect);
    for (const auto& seat : s.seats) {
      auto* p = colours.add_pcolor();
      p->set_idx(seat.id);
      p->set_color(seat.colour);
      // Each starting piece is matched to its seat by colour and written to both the colour
      // message and the room's game data, so the two agree on the opening position.
      for (const auto& m : s.start)
        if (m.colour == seat.colour) {
          L::ChessData c;
          c.set_chessid(m.chessId);
          c.set_color(m.colour);
          c.set_area(m.colour);
          // Home squares are numbered from 101: the piece with index 0 stands on 101 and the one
          // with index 2 on 103. The area is the piece's own colour.
          c.set_gridposition(101 + m.index);
          c.set_chesslinkid(-1);
          *p->add_chess() = c;
          *room.mutable_gamedata()->add_chess() = c;
        }
    }
    PushLudo(L::LudoGamePlayerColorSelect, colours);
    PushLudo(L::LudoQuickstart, room);
    // The checks run left to right, so the piece manager is touched only once it exists. Waiting
    // for the full piece count keeps the driver from tapping a piece that has not been created
    // yet.
    ASSERT_TRUE(Until([&] {
      return table() && table()->Visible && Game::Ludo::PieceManager::Inst &&
             Game::Ludo::PieceManager::Inst->m_pieces.size() == s.start.size();
    }));
    Wait(0.6f);
  }

  // The callbacks capture this fixture, so the returned table must not be used after the test that
  // made it.
  ludoscript::Table TheTable() {
    ludoscript::Table t;
    t.push = [this](int32_t command, const std::string& body) {
      PushLudo(command, body);
      Observe();
    };
    t.runUntil = [this](const std::function<bool()>& done) {
      // Observing comes before the condition is asked, so the frame that ends the wait is looked
      // at as well.
      const bool ok = Until([&] {
        Observe();
        return done();
      });
      return ok;
    };
    t.run = [this](float seconds) {
      // Time advances in small steps with a look after each, so a brief mark is not jumped over. A
      // step of 1/64 is exact in binary: 0.5 s makes 32 frames, 0.01 s is rounded up to one, and
      // zero makes none.
      for (float x = 0; x < seconds; x += 1.0f / 64.0f) {
        Frame(1.0f / 64.0f);
        Observe();
      }
    };
    t.tapPiece = [this](Piece* p) {
      ASSERT_NE(p, nullptr);
      engine::Canvas::ForceUpdateCanvases();
      const engine::RectInt r = testsupport::ScreenRectOf(p->m_btnPiece.Get());
      TapAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    };
    t.tapDie = [this] {
      engine::Canvas::ForceUpdateCanvases();
      const engine::RectInt r = testsupport::ScreenRectOf(Game::Ludo::DiceManager::Inst->GetDice(0)->button());
      TapAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    };
    // Without a connection the count reads 0 rather than failing.
    t.released = [this] { return ludoNet() ? ludoNet()->m_msgDoneCount : 0; };
    t.operates = [this] { return Operates(); };
    t.sounds = [this] {
      std::vector<std::string> out;
      for (const auto& s : sounds) out.push_back(s.second);
      return out;
    };
    return t;
  }

  // What the table showed while the game ran, kept at its first sight with a screenshot.
  void Observe() {
    if (!table()) return;
    // Whichever seat shows its ring first settles the flag, and the loop ends there. Each flag
    // stays set, so its screenshot is taken once however often the sight returns.
    for (int seat = 0; seat < 4 && !countdownSeen; ++seat)
      if (Shown("Game/Heads/" + std::to_string(seat) + "/Root/Head/HeadMask/Frame/Count")) {
        countdownSeen = true;
        auto shot = testsupport::Screenshot("ludo_table_game_turn");
        EXPECT_NE(shot, nullptr);
      }
    if (!hitSeen && Shown("Game/hit")) {
      hitSeen = true;
      auto shot = testsupport::Screenshot("ludo_table_game_capture");
      EXPECT_NE(shot, nullptr);
    }
    // Only view seats 0 and 2 are looked at; experience shown at seat 1 or 3 would not count.
    if (!expSeen && (Shown("Game/Heads/0/Exp/Exp") || Shown("Game/Heads/2/Exp/Exp"))) {
      expSeen = true;
      auto shot = testsupport::Screenshot("ludo_table_game_experience");
      EXPECT_NE(shot, nullptr);
    }
  }
  // GoogleTest builds a new fixture object for each test, so these start out false every time.
  bool countdownSeen = false, hitSeen = false, expSeen = false;
};

}  // namespace

TEST_F(TableScriptedGameTest, AWholeGameOfFourPlaysWithTheTableWindow) {
  const ludoscript::Script s = ludoscript::MakeScript(11, 4);
  // An unfinished script could never reach the result window, so it is refused before the room is
  // entered.
  ASSERT_TRUE(s.complete);
  EnterByMatch();
  ASSERT_FALSE(HasFatalFailure());
  Start(s);
  ASSERT_FALSE(HasFatalFailure());

  // At entry: four heads with the players' names and colour frames, the board for Red.
  auto entry = testsupport::Screenshot("ludo_table_game_entry");
  ASSERT_NE(entry, nullptr);
  EXPECT_NEAR(Node("Game/ChessBoard")->transform()->localEulerAngles().z, 0.0f, 0.01f);
  for (size_t i = 0; i < s.seats.size(); ++i) {
    // Heads are found through the colour's view seat, not the script's order, because the table
    // places players relative to the user.
    const int32_t seat = gm()->ViewSeat(s.seats[i].colour);
    Game::Ludo::LudoHead* head = table()->GetHead(seat);
    ASSERT_NE(head, nullptr) << seat;
    EXPECT_TRUE(Shown("Game/Heads/" + std::to_string(seat))) << seat;
    EXPECT_EQ(head->m_playerId, s.seats[i].id);
    EXPECT_EQ(head->colour, s.seats[i].colour);
    ASSERT_TRUE(head->nameText);
    EXPECT_TRUE(testsupport::DrawsText(head->nameText.Get(), "P" + std::to_string(s.seats[i].id),
                                       testsupport::Ink::LighterThan(150)))
        << "seat " << seat;
  }

  // A failed play does not stop the test here, so the three sights below are still reported and
  // help tell how far the game got.
  EXPECT_TRUE(ludoscript::Play(s, TheTable()));
  EXPECT_TRUE(countdownSeen) << "a turn shows its countdown ring";
  EXPECT_TRUE(hitSeen) << "a capture shows the hit mark";
  EXPECT_TRUE(expSeen) << "a capture by the user shows the experience";

  // The end: the result window with a row per player.
  ASSERT_TRUE(Until([&] {
    // Either window may end the game, depending on how the user placed. Both are handled through
    // their common base below, so the row checks serve a win and a loss alike.
    return (ui().GetWindw("LDWinWindow") && ui().GetWindw("LDWinWindow")->Visible) ||
           (ui().GetWindw("LDLossWindow") && ui().GetWindw("LDLossWindow")->Visible);
  }));
  Wait(0.5f);
  auto* w = dynamic_cast<Game::Ludo::LDResultWindow*>(ui().GetWindw("LDWinWindow") ? ui().GetWindw("LDWinWindow")
                                                                                    : ui().GetWindw("LDLossWindow"));
  ASSERT_NE(w, nullptr);
  auto shot = testsupport::Screenshot("ludo_table_game_end");
  ASSERT_NE(shot, nullptr);
  int shownRows = 0;
  // A row counts only if it is active along with its parents, so one inside a hidden container is
  // left out.
  for (auto& row : w->m_rows)
    if (row.m_row && row.m_row->activeInHierarchy()) ++shownRows;
  EXPECT_EQ(shownRows, 4);
  // Each row carries its player's amount.
  for (auto& row : w->m_rows) {
    ASSERT_TRUE(row.m_winMoneyText);
    // Searching backwards from position 0 can match only at the start: "+120" gives 0, while "120"
    // gives npos and fails.
    EXPECT_EQ(row.m_winMoneyText->text().rfind("+", 0), 0u) << row.m_winMoneyText->text();
  }
}

}  // namespace ludotabletest
