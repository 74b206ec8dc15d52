#pragma once
// A local Ludo game on the real board and the seats' real dice: the set-up's names go to the
// room record, the game manager starts the game, the dice are thrown with injected taps (the
// face each throw shows is given through the dice's test value), pieces are tapped with
// injected pointer events, and several values for one piece are chosen through the table's
// step offer. Saved records go to a folder of the test's own.
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board_model.h"
#include "core/event_manager.h"
#include "games/ludo/board_fixture.h"
#include "games/ludo/dice.h"
#include "games/ludo/dice_manager.h"
#include "games/ludo/ld_local_record.h"
#include "loopback/temp_dir.h"

namespace ludolocaltest {

using ludoboardtest::LudoBoardTest;
namespace L = KorvelDomino::Ludo;

// The recording table with the step offer of a local piece kept for the test to answer.
class LocalTable : public ludonettest::RecordingTable {
 public:
  using RecordingTable::RecordingTable;
  struct Offer {
    int32_t colour = -1;
    std::vector<int32_t> steps;
    std::function<void(int32_t)> choose;
  };
  void ShowStepSelect(int32_t colour, const std::vector<int32_t>& steps, engine::Vector2, engine::Vector2,
                      std::function<void(int32_t)> choose) override {
    offers.push_back({colour, steps, std::move(choose)});
  }
  std::vector<Offer> offers;
};


// Plays a local game on whatever table shows it: the dice of DiceManager::Inst, the pieces of
// PieceManager::Inst, the game manager's turn. The table is reached through `click` (an injected
// click and a frame), `runUntil` (frames until a condition or a game-time ceiling) and
// `chooseStep` (answers a shown step offer with the value; false when none shows).
class LocalGameDriver {
 public:
  std::function<void(engine::Vector2)> click;
  std::function<bool(const std::function<bool()>&, float)> runUntil;
  std::function<bool(int32_t)> chooseStep;
  // Gives the next throw its face; unset: the dice's test value.
  std::function<void(int32_t)> setFace;
  // Where a world point is on the screen; unset: an overlay canvas.
  std::function<engine::Vector2(const engine::Vector3&)> worldToScreen;
  const std::vector<std::vector<int32_t>>* thrown = nullptr;
  const int* nexts = nullptr;

  Game::Ludo::Dice* Die(int32_t seat) const;
  bool DieActive(int32_t seat) const;
  // Taps the seat's die for the face (0: whatever the die throws) and waits for it to settle.
  void ThrowFace(int32_t seat, int32_t face);
  bool UntilQuiet(float seconds = 20.0f) const;
  std::set<ludomodel::ModelMove> Offered(int32_t seat) const;
  Piece* SeatPiece(int32_t seat, int32_t k) const;
  engine::Vector2 ScreenOf(Piece* p) const;
  void TapPiece(Piece* p);
  void ExpectLikeModel(const ludomodel::LocalGameModel& m) const;
  // Plays the model's game to its end with seeded throws and choices.
  void PlayToEnd(ludomodel::LocalGameModel& m, uint32_t seed, int maxThrows = 3000);
  // Stops after this many throws (the game still running).
  int stopAfter = -1;
};

class LudoLocalGameTest : public LudoBoardTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new game of the kind with these names (one per player).
  bool StartNew(ludomodel::GameKind kind, const std::vector<std::string>& names);

  // A record of a game of the kind with every piece at home (names "P1".."Pn").
  static Game::Ludo::LDLocalInfo Record(ludomodel::GameKind kind, int32_t players);
  // Puts piece k of the seat at a path index (-1 home, 57 finished).
  static void At(Game::Ludo::LDLocalInfo& r, int32_t seat, int32_t k, int32_t index);
  // Makes piece `carrier` of the seat carry piece `partner` (both at the carrier's place).
  static void Stack(Game::Ludo::LDLocalInfo& r, int32_t seat, int32_t carrier, int32_t partner);
  // Writes the record to the user's folder under its name and continues it.
  bool Continue(const Game::Ludo::LDLocalInfo& r);
  void WriteRecord(const std::string& name, const std::string& text) const;

  Game::Ludo::Dice* Die(int32_t seat) const { return diceManager.GetDice(seat); }
  bool DieActive(int32_t seat) const { return driver.DieActive(seat); }
  // Taps the seat's die with the face it is to show, and waits for the die to settle.
  void ThrowFace(int32_t seat, int32_t face) { driver.ThrowFace(seat, face); }
  // Frames until no piece walks and someone may act (a die, an offered piece) or the game is over.
  bool UntilQuiet(float seconds = 20.0f) { return driver.UntilQuiet(seconds); }
  // The moves the client offers the seat now: (piece index of the seat, value).
  std::set<ludomodel::ModelMove> Offered(int32_t seat) const { return driver.Offered(seat); }
  Piece* SeatPiece(int32_t seat, int32_t k) const { return driver.SeatPiece(seat, k); }
  void PlayToEnd(ludomodel::LocalGameModel& m, uint32_t seed) { driver.PlayToEnd(m, seed); }

  LocalGameDriver driver;

  std::string RecordRoot() const { return root_.string() + "/GameRecords/"; }
  std::filesystem::path UserFolder() const;

  Game::Ludo::DiceManager diceManager;
  LocalTable localTable{parts};
  std::vector<std::vector<int32_t>> thrown;  // values of each finished throw
  int nexts = 0;                             // turns passed

 private:
  // A folder of this process: a run of the same test in another process keeps its own records.
  testsupport::TempDir folder_;
  std::filesystem::path root_;
  void OnThrown(EventManager::ChessMapArea, const std::vector<int32_t>& v) { thrown.push_back(v); }
  void OnNext() { ++nexts; }
};

}  // namespace ludolocaltest
