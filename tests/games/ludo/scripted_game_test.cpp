// Whole online games over the loopback service: the real board, the seats' real dice and the
// effect layer, every frame of a seeded random legal game sent by the server, the user's throws
// and moves tapped.
#include <gtest/gtest.h>

#include "assets/assets_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "games/ludo/board_fixture.h"
#include "games/ludo/dice.h"
#include "games/ludo/dice_manager.h"
#include "games/ludo/dice_table.h"
#include "games/ludo/magic_effect_manager.h"
#include "games/ludo/scripted_game.h"
#include "support/drawn_text.h"

namespace ludoboardtest {
namespace {

// Plays whole seeded games from the first throw to the result and checks that the board follows
// them. The fixture puts real dice and the effect layer on the board, Start sends the opening
// messages and waits for the pieces, and TheTable wraps the fixture's pushes, waits, taps and
// counters as callbacks. ludoscript::Play then drives the script through those callbacks alone, so
// it needs no knowledge of the fixture. Each test keeps that order: build the script, check it,
// Start, then Play.
constexpr const char* kLayer = "Assets/GameData/Ludo/Prefabs/DynamicItem/MagicEffect";

class ScriptedGameTest : public LudoBoardTest {
 protected:
  void SetUp() override {
    CopyContent(std::string(kLayer) + ".prefab");
    LudoBoardTest::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so without this check
    // the lines below would use a canvas that may not exist.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ludonettest::BuildDiceHeads(canvas->transform()));
    realDice.InitDiceCtrls(canvas->transform());
    // Inst points at a member of this fixture, so it must not be used once the test object is
    // gone.
    Game::Ludo::DiceManager::Inst = &realDice;
    ASSERT_NE(AssetsManager::Instance().InstansObj(kLayer, board()->transform(), true, true, false), nullptr);
    ASSERT_NE(Game::Ludo::MagicEffectManager::Inst, nullptr);
  }

  // Login, the room state and the colours of the script's seats, every piece at home.
  void Start(const ludoscript::Script& s) {
    L::LoginResponse login;
    login.set_command(L::LudoLogin);
    login.set_result(KorvelDomino::Dictionary::Success);
    login.mutable_palyerinfo()->set_diamond(300);
    *login.mutable_palyerinfo()->mutable_playershowinfo() = Player(kUserId, 0, L::Red);
    PushLudo(L::LudoLogin, login);
    std::vector<L::PlayerShowInfo> players;
    for (size_t i = 0; i < s.seats.size(); ++i)
      players.push_back(Player(s.seats[i].id, static_cast<int32_t>(i), s.seats[i].colour));
    L::QuickEnterRoomResponse room = RoomState(players, false);
    L::GamePlayerColorSelectResponse colours;
    colours.set_command(L::LudoGamePlayerColorSelect);
    for (const auto& seat : s.seats) {
      auto* p = colours.add_pcolor();
      p->set_idx(seat.id);
      p->set_color(seat.colour);
      for (const auto& m : s.start)
        if (m.colour == seat.colour) {
          // The script counts places from 0 and the messages from 101, so index 1 is sent as grid
          // 102. The same piece goes into both messages so that they agree.
          const L::ChessData c = Chess(m.chessId, m.colour, 101 + m.index);
          *p->add_chess() = c;
          *room.mutable_gamedata()->add_chess() = c;
        }
    }
    PushLudo(L::LudoQuickstart, room);
    PushLudo(L::LudoGamePlayerColorSelect, colours);
    // The records are cleared only once every piece exists, which keeps traces of the set-up out
    // of the game's own.
    ASSERT_TRUE(Until([&] { return board()->m_pieces.size() == s.start.size(); }));
    ClearRecords();
  }

  // The callbacks capture this, so the table must not outlive the fixture.
  ludoscript::Table TheTable() {
    ludoscript::Table t;
    t.push = [this](int32_t command, const std::string& body) { PushLudo(command, body); };
    t.runUntil = [this](const std::function<bool()>& done) { return Until(done); };
    // The condition is never true, so the run lasts the full time asked for.
    t.run = [this](float seconds) { RunUntil([] { return false; }, seconds, 1.0f / 64.0f); };
    t.tapPiece = [this](Piece* p) { Tap(p); };
    t.tapDie = [this] {
      // The layout is brought up to date first, otherwise the click could aim at an old rectangle.
      engine::Canvas::ForceUpdateCanvases();
      const engine::RectInt r = testsupport::ScreenRectOf(realDice.GetDice(0)->button());
      es->InjectClick({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
      Frame();
    };
    t.released = [this] { return Released(); };
    t.operates = [this] { return Operates(); };
    t.sounds = [this] {
      std::vector<std::string> out;
      for (const auto& s : sounds) out.push_back(s.what);
      return out;
    };
    return t;
  }

  Game::Ludo::DiceManager realDice;
};

// Whether the script holds a message whose description contains `what`.
bool Has(const ludoscript::Script& s, const std::string& what) {
  return std::any_of(s.messages.begin(), s.messages.end(),
                     [&](const ludoscript::Message& m) { return m.what.find(what) != std::string::npos; });
}

// The seeds are chosen so that each game holds every kind of message the road has.
void ExpectEveryKind(const ludoscript::Script& s) {
  // EXPECT rather than ASSERT, so one run names every kind that is absent.
  for (const char* what : {"re-throw", "capturing", "sent home", "rocket", "luck dice", "the user taps:",
                           "has finished", "the result"})
    EXPECT_TRUE(Has(s, what)) << what;
}

TEST_F(ScriptedGameTest, AWholeGameOfTwoPlaysAsTheServerScriptsIt) {
  const ludoscript::Script s = ludoscript::MakeScript(7, 2);
  ASSERT_TRUE(s.complete);
  ExpectEveryKind(s);
  Start(s);
  // An ASSERT that fails inside Start ends Start but not the test, so it is checked again before
  // playing.
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(ludoscript::Play(s, TheTable()));
}

TEST_F(ScriptedGameTest, AWholeGameOfFourPlaysAsTheServerScriptsIt) {
  // A change to the script generator can alter what this seed yields; ExpectEveryKind then fails
  // and another seed is needed.
  const ludoscript::Script s = ludoscript::MakeScript(11, 4);
  ASSERT_TRUE(s.complete);
  ExpectEveryKind(s);
  Start(s);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(ludoscript::Play(s, TheTable()));
}

}  // namespace
}  // namespace ludoboardtest
