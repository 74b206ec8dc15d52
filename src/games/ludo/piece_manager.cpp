#include "games/ludo/piece_manager.h"

#include <algorithm>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "core/log/debuger.h"
#include "games/ludo/ludo_net.h"
#include "net/protocol/ludo.pb.h"

namespace Game::Ludo {

namespace L = KorvelDomino::Ludo;

PieceManager::PieceManager() = default;

PieceManager::~PieceManager() {
  if (Inst == this) Inst = nullptr;
}

void PieceManager::DeclareReferences(engine::References& refs) {
  MonoBehaviour::DeclareReferences(refs);
  refs(m_pieceRoot, m_pieceTemplate);
}

void PieceManager::Awake() { Inst = this; }
void PieceManager::OnEnable() {}
void PieceManager::OnDisable() {}
void PieceManager::OnDestroy() {
  if (Inst == this) Inst = nullptr;
}

void PieceManager::ChessMove(const L::ChessMoveResponse& move, bool fromServer) { (void)move, (void)fromServer; }
void PieceManager::ChessCanMoveList(const L::GameChessCanMoveListResponse& list) { (void)list; }
void PieceManager::NetRevert(const L::GameRoomData& data) { (void)data; }
void PieceManager::InsPieces(const L::PlayerColorSelect& player, int32_t seat, int32_t skin) {
  (void)player, (void)seat, (void)skin;
}
void PieceManager::SetPieceHomeLeft(int32_t colour, int32_t seat) { (void)colour, (void)seat; }
void PieceManager::OnPlayerLeft(int32_t colour, bool local) { (void)colour, (void)local; }
void PieceManager::OnPlayerSelected(int32_t colour, int32_t chessId) { (void)colour, (void)chessId; }
void PieceManager::Release() {}
bool PieceManager::HasPiece(int32_t chessId) const { return m_pieces.count(chessId) != 0; }
bool PieceManager::IsPieceMoving(int32_t chessId) const { (void)chessId; return false; }
void PieceManager::AddPieceGridEvent(int32_t chessId, const L::GridEventResponse& ev) { (void)chessId, (void)ev; }
void PieceManager::GetLink(int32_t chessId, int32_t linkId, int32_t area, int32_t gridPosition) {
  (void)chessId, (void)linkId, (void)area, (void)gridPosition;
}
void PieceManager::ReleaseLink(int32_t chessId, int32_t area, int32_t gridPosition) {
  (void)chessId, (void)area, (void)gridPosition;
}
int32_t PieceManager::CheckPieceCountInMap(int32_t area, int32_t gridPosition) const {
  (void)area, (void)gridPosition;
  return 0;
}
void PieceManager::ShowPieceEmoji(int32_t chessId, bool cry) { (void)chessId, (void)cry; }
int32_t PieceManager::FinishedCount(int32_t colour) const { (void)colour; return 0; }

// ---------------------------------------------------------------- the queue

void PieceManager::HoldWalk(Piece* piece) { walking_.push_back(piece); }

void PieceManager::EndWalk(Piece* piece) {
  auto it = std::find(walking_.begin(), walking_.end(), piece);
  if (it == walking_.end()) return;
  walking_.erase(it);
  if (walking_.empty() && openWalks_ == 0) ReleaseQueue();
}

bool PieceManager::WalkHeld(const Piece* piece) const {
  return std::find(walking_.begin(), walking_.end(), piece) != walking_.end();
}

void PieceManager::ReleaseQueue() {
  if (!holdsMessage_) return;
  holdsMessage_ = false;
  if (LudoNet* net = LudoNet::Existing()) net->NextMsg();
}

std::vector<engine::Vector2> PieceManager::GetSideOffsets(engine::Vector2 centre, int32_t n) const {
  return Game::Ludo::GetSideOffsets(centre, n, m_pieceDiff);
}

}  // namespace Game::Ludo
