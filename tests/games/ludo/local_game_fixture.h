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
  bool DieActive(int32_t seat) const;
  // Taps the seat's die with the face it is to show, and waits for the die to settle.
  void ThrowFace(int32_t seat, int32_t face);
  // Frames until no piece walks and someone may act (a die, an offered piece) or the game is over.
  bool UntilQuiet(float seconds = 20.0f);
  // The moves the client offers the seat now: (piece index of the seat, value).
  std::set<ludomodel::ModelMove> Offered(int32_t seat) const;
  Piece* SeatPiece(int32_t seat, int32_t k) const;
  // Positions, stacks, captures and turn order equal the model's.
  void ExpectLikeModel(const ludomodel::LocalGameModel& m) const;
  // Plays the model's game to its end with seeded throws and choices; false when it did not end.
  void PlayToEnd(ludomodel::LocalGameModel& m, uint32_t seed, int maxThrows = 3000);

  std::string RecordRoot() const { return root_.string() + "/GameRecords/"; }
  std::filesystem::path UserFolder() const;

  Game::Ludo::DiceManager diceManager;
  LocalTable localTable{parts};
  std::vector<std::vector<int32_t>> thrown;  // values of each finished throw
  int nexts = 0;                             // turns passed

 private:
  std::filesystem::path root_;
  void OnThrown(EventManager::ChessMapArea, const std::vector<int32_t>& v) { thrown.push_back(v); }
  void OnNext() { ++nexts; }
};

}  // namespace ludolocaltest
