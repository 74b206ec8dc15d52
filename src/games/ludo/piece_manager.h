#pragma once
// The board's pieces as the Ludo room's message component and game manager drive them. The
// board itself comes later: until then there is no instance (Inst stays null) and every call
// site checks it. Main thread only.
#include <cstdint>
#include <vector>

namespace KorvelDomino::Ludo {
class ChessMoveResponse;
class GameChessCanMoveListResponse;
class GameRoomData;
class GridEventResponse;
class PlayerColorSelect;
}  // namespace KorvelDomino::Ludo

namespace Game::Ludo {

class PieceManager {
 public:
  static inline PieceManager* Inst = nullptr;
  virtual ~PieceManager() = default;

  // Set while any piece runs a move; a weather change then waits for the move's end.
  bool m_isPieceAction = false;
  // Milliseconds of a move of 1..6 squares (index = dice value - 1), as a move message's Time.
  std::vector<int32_t> moveTimeAry{400, 600, 800, 1000, 1200, 1400};

  // A move; fromServer false for the user's own move shown before the server confirms it.
  // The moving piece calls LudoNet::NextMsg when a server move ends.
  virtual void ChessMove(const KorvelDomino::Ludo::ChessMoveResponse& move, bool fromServer) = 0;
  virtual void ChessCanMoveList(const KorvelDomino::Ludo::GameChessCanMoveListResponse& list) = 0;
  virtual void NetRevert(const KorvelDomino::Ludo::GameRoomData& data) = 0;
  virtual void InsPieces(const KorvelDomino::Ludo::PlayerColorSelect& player, int32_t seat, int32_t skin) = 0;
  virtual void SetPieceHomeLeft(int32_t colour, int32_t seat) = 0;
  virtual void OnPlayerLeft(int32_t colour, bool local) = 0;
  virtual void OnPlayerSelected(int32_t colour, int32_t chessId) = 0;
  virtual void Release() = 0;

  // The piece of that id, whether one exists and whether it is on its way.
  virtual bool HasPiece(int32_t chessId) const = 0;
  virtual bool IsPieceMoving(int32_t chessId) const = 0;
  // Keeps a square event for the moving piece; it plays when the piece arrives.
  virtual void AddPieceGridEvent(int32_t chessId, const KorvelDomino::Ludo::GridEventResponse& ev) = 0;

  // What the game manager drives; empty until the board gives them bodies.
  virtual void GetLink(int32_t chessId, int32_t linkId, int32_t area, int32_t gridPosition) {
    (void)chessId, (void)linkId, (void)area, (void)gridPosition;
  }
  virtual void ReleaseLink(int32_t chessId, int32_t area, int32_t gridPosition) {
    (void)chessId, (void)area, (void)gridPosition;
  }
  // How many pieces the capturing piece takes on that cell.
  virtual int32_t CheckPieceCountInMap(int32_t area, int32_t gridPosition) const {
    (void)area, (void)gridPosition;
    return 0;
  }
  virtual void ShowPieceEmoji(int32_t chessId, bool captured) { (void)chessId, (void)captured; }
  // How many pieces of the colour are home.
  virtual int32_t FinishedCount(int32_t colour) const {
    (void)colour;
    return 0;
  }
};

}  // namespace Game::Ludo
