#pragma once
// The Ludo room of LudoTest with the real board: the board's template from its packed bundle
// (with the piece template and the piece sprites' atlas) under a canvas, its piece manager as
// the manager of the room, the pieces made from the colours the server sends. Sounds, the
// pieces' move ends and the queue's releases are recorded with the fake clock's time.
#include <string>
#include <utility>
#include <vector>

#include "games/ludo/ld_config.h"
#include "games/ludo/ludo_fixture.h"
#include "games/ludo/piece.h"
#include "games/ludo/piece_manager.h"

namespace engine {
class EventSystem;
}

namespace ludoboardtest {

namespace L = KorvelDomino::Ludo;

// One piece as the server describes it.
L::ChessData Chess(int32_t id, L::ChessMapArea colour, int32_t grid, int32_t linkId = -1, int32_t master = 0);
// The same record on another colour's quarter of the track.
L::ChessData InArea(L::ChessData chess, L::ChessMapArea area);
// A grid event of the server (command 43) by player `idx` for the piece on (area, grid).
L::GridEventResponse Grid(int32_t idx, L::ChessEvent event, int32_t chessId, L::ChessMapArea area, int32_t grid,
                          int32_t linkId = -1);

class LudoBoardTest : public ludonettest::LudoTest {
 public:
  static constexpr const char* kBoard = "Assets/GameData/Ludo/Prefabs/DynamicItem/ChessBoard";

 protected:
  void SetUp() override;
  void TearDown() override;

  // Login, the room state and the colours: the user Red at the bottom, 2002 Yellow at the top,
  // each with its four pieces as given (all at home when empty). `userColour` turns the board.
  void StartWith(std::vector<L::ChessData> user, std::vector<L::ChessData> other,
                 L::ChessMapArea userColour = L::Red, L::ChessMapArea otherColour = L::Yellow);
  // Login, the room state and the colours of any seats (the first is the user, server seats in
  // order), with these pieces.
  void StartSeats(const std::vector<std::pair<int32_t, L::ChessMapArea>>& seats, const std::vector<L::ChessData>& chess);
  // The room state again (a re-entry into the running game) with these pieces.
  void ReEnter(const std::vector<L::ChessData>& user, const std::vector<L::ChessData>& other,
               L::ChessMapArea userColour = L::Red, L::ChessMapArea otherColour = L::Yellow);
  // Four pieces of a colour at home, ids colour * 10 + k.
  static std::vector<L::ChessData> AtHome(L::ChessMapArea colour);

  // A move message of the server (command 46) with one bean per (chess id, area, grid).
  struct Bean {
    int32_t chessId;
    L::ChessMapArea area;
    int32_t grid;
    L::ChessMoveType type = L::MoveNormal;
  };
  void PushMove(const std::vector<Bean>& beans, int32_t timeMs = 0);
  // Frames of `dt` until the condition holds, at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, float seconds, float dt = 0.002f);

  // A tap on the piece's image, through the event system.
  void Tap(Piece* p);
  // Where the piece's image is on the screen.
  engine::Vector2 ScreenOf(Piece* p) const;

  Game::Ludo::PieceManager* board() const { return manager_.Get(); }
  Piece* piece(int32_t chessId) const { return board() ? board()->GetPieceByChessid(chessId) : nullptr; }
  int64_t Released() const { return ludoNet() ? ludoNet()->m_msgDoneCount : 0; }
  // The step sounds and arrival sounds since the last ClearRecords.
  std::vector<std::string> SoundsSince(float time) const;
  void ClearRecords();

  struct Timed {
    float time;
    std::string what;
  };
  std::vector<Timed> sounds;
  // (colour, used points) of every move end, with its time.
  struct MoveEnd {
    float time;
    int32_t colour, points;
  };
  std::vector<MoveEnd> moveEnds;
  // The time each piece's owner last acted (a server move started).
  std::vector<std::pair<float, int32_t>> acts;
  engine::GameObject* canvas = nullptr;
  engine::EventSystem* es = nullptr;

 private:
  engine::Weak<Game::Ludo::PieceManager> manager_;
  std::function<void(const std::string&, int32_t, float)> savedSound_;
  void OnMoveEnd(int32_t colour, int32_t points);
  void OnAct(int32_t playerId);
};

}  // namespace ludoboardtest
