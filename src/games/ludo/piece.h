#pragma once
// One Ludo piece of the board: its state (at home, on the way, finished), its place on the board
// and on its seat's path, its stack relation to another piece of its owner, its look (scale,
// highlight ring, stack mark and count, the bubble after a kill), the offer to the player and
// its moves. The component on each copy of the board's piece template ("pieceItem"); the piece
// manager creates, finds and lays out the pieces, and a piece never destroys itself.
//
// Moves are path tweens of the piece's rect over board points, one step sound per cell. A
// server move releases the Ludo message queue once when its walk ends or is skipped; a move
// the tables cannot draw places the piece at its target at once (logged) and releases it too.
// Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "games/ludo/move_records.h"
#include "net/protocol/ludo.pb.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class AutoDestory;

namespace Game::Ludo {
class FollowPath;
}

enum class PieceStatus : int32_t { HOME = 0, ONTHEWAY = 1, FINISH = 2 };
// LINK: carries a stack (visible, with the stack mark); BYLINK: carried (hidden).
enum class LinkStatus : int32_t { LINK = 0, BYLINK = 1, NOLINK = 2 };

const char* PieceStatusName(PieceStatus status);

class Piece : public engine::MonoBehaviour {
 public:
  // Sounds of the moves.
  static constexpr const char* kStepSound = "Sounds/token_move";
  static constexpr const char* kArriveSound = "Assets/GameData/Ludo/Sounds/token_arrive";
  static constexpr float kWaypointPause = 0.01f;
  // The highlight ring's looping clip in the piece template.
  static constexpr const char* kRingClip = "circle";
  static constexpr float kLocalLeaveHomeTime = 0.15f;
  static constexpr float kReturnHomeTime = 0.4f;
  static constexpr float kLastLegHomeTime = 0.2f;
  static constexpr float kLocalArrivalDelay = 0.3f;
  static constexpr float kTipHideTime = 2.2f;
  // Cell index of a piece at home in a network game.
  static constexpr int32_t kNetHomeCell = 0;

  Piece();

  // --- state ---
  PieceStatus m_status = PieceStatus::HOME;
  int32_t m_type = 0;  // colour (ChessMapArea 0..3)
  bool m_isInSafeArea = false;
  int32_t m_mapIndex = 0;
  int32_t m_playerSitId = 0;
  int32_t m_pieceIndex = 0;
  int32_t m_curPosIndex = 0;
  int32_t m_playerId = 0;
  int32_t m_pieceId = 0;
  KorvelDomino::Ludo::ChessData m_chessData;
  Game::Ludo::MoveInfo m_moveInfo;
  std::vector<int32_t> m_showSteps;
  int32_t m_usedPoints = 0;
  Game::Ludo::ChessMoveItemPlus m_moveChoices;
  LinkStatus m_isLink = LinkStatus::NOLINK;
  int32_t m_linkChessId = -1;
  // Drawn aside because other colours share the cell.
  bool IsOverlap = false;
  // A server path move or a rocket move is under way.
  bool m_isMoving = false;
  bool m_isLocal = false, m_isLocalMaster = false, m_isLocalQuick = false;
  // Grid events waiting for the end of this piece's move.
  std::deque<KorvelDomino::Ludo::GridEventResponse> m_grids;
  Game::Ludo::RocketMoveBasicInfo m_pendingRocketMove;
  bool m_hasPendingRocketMove = false;
  // A server move that came while this piece's rocket flew; played when it lands.
  Game::Ludo::NetMoveInfo m_pendingNetMove;
  bool m_hasPendingNetMove = false;
  // This piece rides a rocket (from the rocket move until its landing).
  bool m_inRocket = false;
  engine::Tween m_netTween, m_localTween;
  bool m_isLocalMoving = false;

  // --- scene parts, found once at creation ---
  engine::Weak<engine::Button> m_btnPiece;
  engine::Weak<engine::RectTransform> m_rect, m_pieceRect, m_pieceImg_RT, m_tip;
  engine::Weak<engine::Transform> m_pos, m_ring, m_cryFace, m_smileFace;
  engine::Weak<engine::Animation> m_ringAnim;
  engine::Weak<engine::GameObject> m_linkMark;
  engine::Weak<engine::Image> m_linkImage, m_pieceImage;
  engine::Weak<engine::Text> m_linkNumText;
  engine::Weak<AutoDestory> m_tipHider;
  engine::Weak<Game::Ludo::FollowPath> m_followPath;
  engine::Vector2 m_tipPos;
  engine::Vector3 m_tipScale = engine::Vector3::one(), m_smileScale = engine::Vector3::one();

  // --- set-up and state ---
  // (Re)initialises from a server or saved record.
  void SetPieceStatus(PieceStatus status, int32_t sitId, int32_t playerId, int32_t colour, int32_t pieceIndex,
                      const KorvelDomino::Ludo::ChessData& data, bool inSafe, bool interactable);
  void SetPieceStatus(PieceStatus status) { m_status = status; }
  void SetPieceStatus(bool inSafe) { m_isInSafeArea = inSafe; }
  KorvelDomino::Ludo::ChessData GetLocalChessData() const;

  // --- offers ---
  void SetPieceTouchableNet(const Game::Ludo::ChessMoveItemPlus& choices);
  void SetPieceTouchable(const std::vector<int32_t>& dice);
  std::vector<int32_t> CalcShowStep(const std::vector<int32_t>& dice);
  // The values this piece on the way could use now (what CalcShowStep offers).
  std::vector<int32_t> UsableSteps(const std::vector<int32_t>& dice) const;
  void SetDiceUntouchable(int32_t chessId);
  void OnPieceDown();
  void SelectStep(int32_t points);
  bool GetPieceAniStatus() const;

  // --- stacks ---
  void Link(int32_t chessId);
  void ByLink(int32_t chessId);
  void RevertLink();
  // Network release; cell FinishSlotMark sends the piece to its finish slot.
  void ReleaseLink(const engine::Vector3& position, int32_t cell, int32_t area, int32_t gridPosition);
  // Local release.
  void ReleaseLink(const engine::Vector3& position, int32_t cell, bool toFinish, int32_t mapIndex);
  void SetLinkNum(int32_t n);
  void ReCheckReleaseLinkPos();

  // --- look and place ---
  void GoToSide(float x);
  void GoToSide(const engine::Vector2& offset);
  void AdjustToPos(const engine::Vector3& position);
  void RestPieceSize();
  void ShowPieceEmoji(bool cry);
  void SetPos(const engine::Vector3& position);
  engine::Vector3 GetPiecePos() const;
  engine::Vector3 DisplayScale() const;
  void SetDisplayScale(const engine::Vector3& scale);
  void ResumeGame();

  // --- moves ---
  void OnNetMove(int32_t gridPosition, float timeMs, int32_t area, int32_t moveType);
  void OnRocketMove(int32_t gridPosition, float timeMs, int32_t area, int32_t moveType);
  void Move(int32_t points);
  void OnMoveFinish(int32_t moveType);
  void GoHome(std::function<void()> onHome);
  void GoHomeByStep(std::function<void()> onHome);
  void ByLinkGoHome();
  void OnBackHome();
  void OnLocalPieceFinal();
  void DelayPlayFirework();

  // Finds the template's parts (once).
  void EnsureInit();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool inited_ = false;
  void ReadRoomFlags();
  void SetSideOffset(const engine::Vector3& offset);
  // The seat's yard and finish places of this piece.
  engine::Vector3 HomeSlot() const;
  engine::Vector3 FinishSlot() const;
  void BringToTop();
  void StopRing();
  void PlayRing();
  void SetInteractable(bool on);
  bool Interactable() const;
  // A server move the tables cannot draw: the piece stands at its target at once and the
  // move ends as a walk would.
  void PlaceAtOnce(const engine::Vector3& target, const std::string& why);
  void ReleaseQueue();
  // A local walk over the points in `time` seconds, a step sound at each waypoint after the start.
  void StartLocalWalk(std::vector<engine::Vector3> path, float time, std::function<void()> onEnd);
  void PlaySound(const std::string& name) const;
  void OnBackEvent() { ResumeGame(); }
};
