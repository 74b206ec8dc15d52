#pragma once
// The board's pieces: the component on the Ludo board that makes every piece from the piece
// template, finds pieces by chess id, colour or owner, plays the server's move messages and the
// user's own predicted move, offers the pieces the server lets the user move, keeps who shares
// a cell (laying shared cells out, deciding kills and making the server's stacks) and sends
// pieces home. One instance while the board exists (Inst). The room tests stand recording
// doubles in for it through the virtual members. Main thread only.
//
// Every queued move message releases the Ludo message queue exactly once: when its last walk
// ends (a bean that is skipped or sent home counts as ended at once). The user's own
// predicted move is no queued message and releases nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "games/ludo/cell_occupancy.h"
#include "games/ludo/move_records.h"

namespace KorvelDomino::Ludo {
class ChessData;
class ChessMoveBean;
class ChessMoveResponse;
class GameChessCanMoveListResponse;
class GameRoomData;
class GridEventResponse;
class PlayerColorSelect;
}  // namespace KorvelDomino::Ludo

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

class Piece;

namespace Game::Ludo {

class PieceManager : public engine::MonoBehaviour {
 public:
  static inline PieceManager* Inst = nullptr;
  static constexpr const char* kAtlas = "Assets/GameData/Ludo/Texture/LudoLoad/_LudoLoad";
  static constexpr float kRestScale = 0.76f;
  static constexpr float kAsideScale = 0.52f;
  // Grid positions the server may send: the track, home column and end, or a home value.
  static constexpr int32_t kMinGrid = -6;
  static constexpr int32_t kMaxGrid = 12;
  static constexpr int32_t kHomeGrid = 100;

  PieceManager();
  ~PieceManager() override;

  // Set while any piece runs a move; a weather change then waits for the move's end.
  bool m_isPieceAction = false;
  // Milliseconds of a predicted move of 1..6 squares (index = dice value - 1).
  std::vector<int32_t> moveTimeAry{270, 440, 610, 780, 950, 1120};

  std::map<int32_t, Piece*> m_pieces;
  std::array<std::vector<Piece*>, 4> m_colourPieces;
  std::vector<Piece*> m_activePieces;
  std::array<std::vector<Piece*>, 4> m_activeColourPieces;
  CellMap m_cellPieces;
  engine::Weak<engine::Transform> m_pieceRoot;
  engine::Weak<engine::GameObject> m_pieceTemplate;
  std::array<std::shared_ptr<engine::Sprite>, 4> m_pieceSprites;
  std::array<std::shared_ptr<engine::Sprite>, 4> m_linkSprites;
  std::optional<int32_t> m_predictedMove;  // chess id of the first bean of the user's tap
  // Local games: the values of the turn not used yet, and the colour whose turn it is.
  std::vector<int32_t> m_curStep;
  int32_t m_curColour = 4;
  std::array<bool, 4> m_isFight{false, false, false, false};
  std::array<bool, 4> m_isAddChance{false, false, false, false};
  // Local stack carriers and their cells.
  std::map<Piece*, int32_t> m_localLinkIndex;
  float m_pieceDiff = kPieceDiff;
  int32_t m_lastLinkId = -1;
  Piece* m_lastLinkPiece = nullptr;

  // ---- what the room drives (the room tests' doubles override these) ----
  // A move; fromServer false for the user's own move shown before the server confirms it.
  virtual void ChessMove(const KorvelDomino::Ludo::ChessMoveResponse& move, bool fromServer);
  virtual void ChessCanMoveList(const KorvelDomino::Ludo::GameChessCanMoveListResponse& list);
  virtual void NetRevert(const KorvelDomino::Ludo::GameRoomData& data);
  virtual void InsPieces(const KorvelDomino::Ludo::PlayerColorSelect& player, int32_t seat, int32_t skin);
  virtual void SetPieceHomeLeft(int32_t colour, int32_t seat);
  virtual void OnPlayerLeft(int32_t colour, bool local);
  virtual void OnPlayerSelected(int32_t colour, int32_t chessId);
  virtual void Release();
  virtual bool HasPiece(int32_t chessId) const;
  virtual bool IsPieceMoving(int32_t chessId) const;
  // Keeps a square event for the moving piece; it plays when the piece arrives.
  virtual void AddPieceGridEvent(int32_t chessId, const KorvelDomino::Ludo::GridEventResponse& ev);
  virtual void GetLink(int32_t chessId, int32_t linkId, int32_t area, int32_t gridPosition);
  virtual void ReleaseLink(int32_t chessId, int32_t area, int32_t gridPosition);
  // How many other colours have exactly one shown piece on the cell of (area, gridPosition).
  virtual int32_t CheckPieceCountInMap(int32_t area, int32_t gridPosition) const;
  virtual void ShowPieceEmoji(int32_t chessId, bool cry);
  // How many pieces of the colour have finished.
  virtual int32_t FinishedCount(int32_t colour) const;

  // ---- pieces ----
  // Makes or updates the four pieces of a colour and places them.
  void InsPieces(int32_t colour, int32_t playerId, const std::vector<KorvelDomino::Ludo::ChessData>& chessDatas,
                 int32_t sitId);
  void SetPos(const KorvelDomino::Ludo::ChessData& data, Piece* piece, int32_t colour, int32_t pieceIndex,
              int32_t sitId, int32_t playerId);
  // Plays the beans without the prediction check and the log lines.
  void LocalChessMove(const KorvelDomino::Ludo::ChessMoveResponse& move);
  void PieceGoHone(int32_t chessId, std::function<void()> onHome);
  void OtherChessGoHome(int32_t colour, Piece* piece);
  void ByLinkGoHome(int32_t chessId);
  void CheckGoHome(int32_t colour, int32_t points);
  engine::Vector3 GetPiecePos(int32_t chessId) const;
  Piece* GetPieceByChessid(int32_t chessId) const;
  std::vector<Piece*> GetPieceListByPlayerid(int32_t playerId) const;
  std::vector<Piece*> GetMyPieces() const;
  Piece* GetActivePiece(int32_t colour) const;
  std::vector<KorvelDomino::Ludo::ChessData> GetAreaPieceStatus(int32_t colour) const;
  std::vector<Piece*> GetAllMoveFinishPiece_SignList() const;
  bool VerifyHasPieceIsMoveFinish(int32_t playerId) const;
  bool VerifyAllPieceIsMoveFinish(int32_t playerId) const;
  bool IsWin4P() const;
  void AddActivePieces(Piece* piece);
  void RemoveActivePiece(Piece* piece);
  void ClearAll();
  // Layout checks: a copy of the template on every cell, and on every area cell and finish slot.
  void GenAllDices();
  void GenAllDices1();
  void DebugActivePieces() const;

  // ---- the queue ----
  // A queued move message releases the queue once, when the last of its walks ends. The
  // manager holds the message for each piece it hands a server bean to (OnNetMove or
  // OnRocketMove); the piece calls EndWalk(this) where its move ends or is skipped, in place of
  // LudoNet::NextMsg or PlayFinal's release (PlayFinal(..., false)). EndWalk of a piece that
  // holds nothing (a predicted or local move, a second call) releases nothing.
  void HoldWalk(Piece* piece);
  void EndWalk(Piece* piece);

  // ---- cell occupancy, kills and stacks ----
  void CheckPieces(int32_t cell, Piece* piece);
  void ReposOverlap(int32_t cell, Piece* piece);
  void RemoveOverlap(int32_t cell);
  void InsertMapPiece(int32_t cell, Piece* piece);
  float SetSelect(const Piece* piece) const;
  int32_t CheckPieceCountInMap(int32_t cell, const Piece* piece) const;
  void ByLink(int32_t carriedId, int32_t carrierId);
  void TestLink();
  void LayoutCell(int32_t cell);
  std::vector<engine::Vector2> GetSideOffsets(engine::Vector2 centre, int32_t n) const;

  // ---- local games (the device applies the rules) ----
  void OnPlayerMove(int32_t colour, const std::vector<int32_t>& dice, bool colourChanged);
  void OnPieceMoveFinish(int32_t colour, int32_t points);
  // Whether some piece of the colour on the way can use a value.
  bool AnyAvaliablePiece(int32_t colour, const std::vector<int32_t>& dice) const;
  bool CheckHomeMove(int32_t colour, const std::vector<int32_t>& dice) const;
  // The values the piece may use without reaching or passing a stack.
  std::vector<int32_t> GetNearMasterPiece(const Piece* piece, const std::vector<int32_t>& dice) const;
  void AddActiveNum(std::vector<int32_t>& values, int32_t value, const Piece* piece) const;
  void VictoryJudgment(Piece* piece);
  void VictoryGoHome(int32_t colour);
  void LocalPieceFight(Piece* piece);
  void LocalMasterCheck(Piece* piece, int32_t cell);
  void GetLocalLink(int32_t chessId, int32_t partnerId, int32_t cell);
  void ReleaseLocalLink(Piece* piece, int32_t cell, bool toFinish);
  void AddMaster(Piece* piece, int32_t cell);
  void UpdateLocalMasterPiece(int32_t cell, Piece* piece);
  // The path index after `index` on a seat's path: the track is one cycle of 52 squares (51
  // wraps to 0) until the seat may enter its home column; -1 past the end.
  int32_t NextPathIndex(int32_t seat, int32_t index) const;
  // Whether the seat's pieces keep circling the track (a game other than Normal, no capture yet).
  bool KeepsCircling(int32_t seat) const;

  void DeclareReferences(engine::References& refs) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Plays one bean; a server bean that starts a walk holds the message until the walk ends.
  void PlayBean(const KorvelDomino::Ludo::ChessMoveBean& bean, int32_t timeMs, bool fromServer, bool logged);
  void OnLocalPlayerLeft(int32_t seat, bool wasCurrent);
  void OnPieceMoveFinished(int32_t colour, int32_t points) { CheckGoHome(colour, points); }
  void OnPieceArrive(Piece* piece) { VictoryJudgment(piece); }
  // The queue's release for the message now being played (queued messages only).
  void ReleaseQueue();

  // Pieces whose server walk holds the current message (once per walk), whether a queued
  // message waits for its release, and whether its beans are still being handed out.
  std::vector<Piece*> walking_;
  bool holdsMessage_ = false;
  int32_t openWalks_ = 0;
};

}  // namespace Game::Ludo
