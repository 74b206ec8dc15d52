// The piece manager's rules of a local game: which pieces may use the thrown values, the lone
// piece that moves by itself, the turn that passes when nothing can move, extra throws,
// stacks of a Master game and their blocking, and a seat's victory.
#include <algorithm>

#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "games/ludo/dice_manager.h"
#include "games/ludo/ld_config.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/piece.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/ui_ludo.h"
#include "hall/game_data.h"

namespace Game::Ludo {

namespace {

constexpr int32_t kNormal = 0;
constexpr int32_t kMaster = 1;
constexpr int32_t kQuick = 2;
// The shared track has path indices 0 to 51; 52 is the first square of the home column.
constexpr int32_t kLastTrackIndex = 51;

// Points into the GameData singleton, or is null when there is none. Local then answers false and
// Type falls back to Normal.
const LDRoomInfo* Room() {
  GameData* data = GameData::Inst();
  return data ? &data->m_ldRoomInfo : nullptr;
}

bool Local() {
  const LDRoomInfo* r = Room();
  return r && r->isLocal;
}

int32_t Type() {
  const LDRoomInfo* r = Room();
  return r ? r->gameType : kNormal;
}

// True for both halves of a stack, the carrier and the hidden BYLINK partner.
bool Stacked(const Piece& p) { return p.m_isLink != LinkStatus::NOLINK; }

bool ValidSeat(int32_t seat) { return seat >= 0 && seat <= 3; }

}  // namespace

// Outside a Normal game a seat has to take a piece before its home column opens; LocalPieceFight
// records that in m_isFight. A seat outside 0 to 3 counts as not having done so.
bool PieceManager::KeepsCircling(int32_t seat) const {
  if (!Local() || Type() == kNormal) return false;
  return !(ValidSeat(seat) && m_isFight[static_cast<size_t>(seat)]);
}

// One step along a seat's path. From 51 a circling seat goes to 0 and any other to 52; from the
// end there is no next square and the result is -1, which callers treat as a value that
// overshoots.
int32_t PieceManager::NextPathIndex(int32_t seat, int32_t index) const {
  if (index < kLastTrackIndex) return index + 1;
  if (index == kLastTrackIndex) return KeepsCircling(seat) ? 0 : index + 1;
  if (index < LDConfig::kEndOfPath) return index + 1;
  return -1;
}

// A piece still at home needs a 6 among the values to come out.
bool PieceManager::CheckHomeMove(int32_t colour, const std::vector<int32_t>& dice) const {
  if (colour < 0 || colour > 3 || std::find(dice.begin(), dice.end(), 6) == dice.end()) return false;
  for (const Piece* p : m_colourPieces[static_cast<size_t>(colour)])
    if (p->m_status == PieceStatus::HOME) return true;
  return false;
}

bool PieceManager::AnyAvaliablePiece(int32_t colour, const std::vector<int32_t>& dice) const {
  if (colour < 0 || colour > 3) return false;
  // A piece is movable only when some value fits it (its walk, the end, the stacks ahead):
  // counting every piece on the way would offer nothing and never pass the turn.
  for (const Piece* p : m_colourPieces[static_cast<size_t>(colour)])
    if (p->m_status == PieceStatus::ONTHEWAY && p->m_isLink != LinkStatus::BYLINK && !p->UsableSteps(dice).empty())
      return true;
  return false;
}

// Adds the value only if the piece can walk it in full. A stack moves half the value, so 6 means
// three squares and odd values are refused. Two squares before the end, a single piece can use 2,
// while 3 runs into -1 and is left out.
void PieceManager::AddActiveNum(std::vector<int32_t>& values, int32_t value, const Piece* piece) const {
  if (!piece) return;
  if (Stacked(*piece) && value % 2 != 0) return;
  const int32_t count = Stacked(*piece) ? value / 2 : value;
  int32_t index = piece->m_mapIndex;
  for (int32_t k = 0; k < count && index >= 0; ++k) index = NextPathIndex(piece->m_playerSitId, index);
  if (index >= 0) values.push_back(value);
}

// Returns the usable values in ascending order. With a stack three squares ahead, block is 3: a
// single piece may use 1 or 2, and another stack may use 4, which is two squares, but not 6. The
// stack can be neither passed nor landed on, whatever its colour.
std::vector<int32_t> PieceManager::GetNearMasterPiece(const Piece* piece, const std::vector<int32_t>& dice) const {
  std::vector<int32_t> out;
  if (!piece || dice.empty()) return out;
  std::vector<int32_t> sorted = dice;
  std::sort(sorted.begin(), sorted.end());
  const int32_t max = sorted.back();
  // One more than the largest value, so nothing is blocked unless the walk below meets a stack.
  int32_t block = max + 1;
  const int32_t seat = std::clamp(piece->m_playerSitId, 0, 3);
  if (!m_localLinkIndex.empty()) {
    // The same walk as the piece's own: one cycle of 52 track squares, then the home column.
    int32_t index = piece->m_mapIndex;
    for (int32_t k = 1; k <= max; ++k) {
      index = NextPathIndex(seat, index);
      if (index < 0) break;
      // Compared by map cell and not by path index, because the same square has a different index
      // on each seat's path.
      const int32_t cell = LDConfig::SeatPaths[static_cast<size_t>(seat)][static_cast<size_t>(index)];
      const bool carrier = std::any_of(m_localLinkIndex.begin(), m_localLinkIndex.end(),
                                       [&](const auto& e) { return e.first != piece && e.second == cell; });
      if (carrier) {
        block = k;
        break;
      }
    }
  }
  for (int32_t value : sorted) {
    if (Stacked(*piece) && value % 2 != 0) continue;
    const int32_t distance = Stacked(*piece) ? value / 2 : value;
    if (distance >= block) continue;
    AddActiveNum(out, value, piece);
  }
  return out;
}

void PieceManager::OnPlayerMove(int32_t colour, const std::vector<int32_t>& dice, bool colourChanged) {
  (void)colourChanged;
  // Stored before any move starts, since OnPieceMoveFinish strikes the used values from m_curStep.
  m_curStep = dice;
  m_curColour = colour;
  if (colour < 0 || colour > 3) return;
  if (!AnyAvaliablePiece(colour, dice) && !CheckHomeMove(colour, dice)) {
    Debuger::Log("PieceManager: colour {0} cannot use its values; the turn passes", colour);
    EventManager::Instance().NextPlayerEvent.Invoke();
    return;
  }
  const auto& active = m_activeColourPieces[static_cast<size_t>(colour)];
  // A single value other than 6 with one active piece leaves nothing to choose, so the piece moves
  // by itself. A 6 is left to the player, as it could also bring a piece out of home.
  if (dice.size() == 1 && dice.front() != 6 && active.size() == 1) {
    Piece* lone = active.front();
    if (!lone->UsableSteps(dice).empty()) lone->SelectStep(dice.front());
    else EventManager::Instance().NextPlayerEvent.Invoke();
    return;
  }
  for (Piece* p : m_colourPieces[static_cast<size_t>(colour)])
    if (p->m_isLink != LinkStatus::BYLINK) p->SetPieceTouchable(dice);
}

// Strikes out one use of the value: after moving 6 from {6, 6, 2}, {6, 2} is left and offered
// again through OnPlayerMove. The turn passes only when the list is empty and no extra throw is
// due.
void PieceManager::OnPieceMoveFinish(int32_t colour, int32_t points) {
  if (!Local() || colour < 0 || colour > 3) return;
  if (auto it = std::find(m_curStep.begin(), m_curStep.end(), points); it != m_curStep.end()) m_curStep.erase(it);
  if (m_isAddChance[static_cast<size_t>(colour)]) {
    // Cleared before the dice is handed back, so one capture or finished piece gives a single
    // extra throw. NextPlayerEvent is not raised and the turn stays with this colour.
    m_isAddChance[static_cast<size_t>(colour)] = false;
    m_curStep.clear();
    if (DiceManager* dice = DiceManager::Inst) dice->SetDiceStatus(colour);
    return;
  }
  if (m_curStep.empty()) {
    EventManager::Instance().NextPlayerEvent.Invoke();
    EventManager::Instance().AreaMoveFinishEvent.Invoke(static_cast<EventManager::ChessMapArea>(m_curColour));
    return;
  }
  // A copy, because OnPlayerMove takes a reference and both assigns m_curStep and can start a move
  // that changes it.
  const std::vector<int32_t> rest = m_curStep;
  OnPlayerMove(colour, rest, false);
}

void PieceManager::VictoryJudgment(Piece* piece) {
  if (!piece || !Local()) return;
  const int32_t colour = piece->m_type;
  const int32_t seat = piece->m_playerSitId;
  if (colour < 0 || colour > 3 || !ValidSeat(seat)) return;
  LDGameManager* gm = LDGameManager::Inst;
  // A Quick game is won at once, without counting the other pieces; those still on the way are
  // sent home.
  if (Type() == kQuick) {
    VictoryGoHome(colour);
    if (gm) gm->OnLocalPlayerWin(seat);
    return;
  }
  // Normal, Master and Fire: a seat wins when all its pieces are home (a Fire game would
  // otherwise never end).
  const auto& pieces = m_colourPieces[static_cast<size_t>(colour)];
  const bool all = std::all_of(pieces.begin(), pieces.end(), [](const Piece* p) { return p->m_status == PieceStatus::FINISH; });
  if (!all) {
    // Reaching the end without winning earns another throw. OnPieceMoveFinish consumes the flag,
    // so this has to run before it for the same move.
    m_isAddChance[static_cast<size_t>(seat)] = true;
    return;
  }
  if (gm) gm->OnLocalPlayerWin(seat);
}

void PieceManager::VictoryGoHome(int32_t colour) {
  if (colour < 0 || colour > 3) return;
  for (Piece* p : m_colourPieces[static_cast<size_t>(colour)])
    if (p->m_status == PieceStatus::ONTHEWAY) p->GoHome(nullptr);
}

void PieceManager::LocalPieceFight(Piece* piece) {
  if (!piece || !ValidSeat(piece->m_playerSitId)) return;
  const auto seat = static_cast<size_t>(piece->m_playerSitId);
  // From here on KeepsCircling is false for the seat and its pieces can turn into the home column.
  m_isFight[seat] = true;
  m_isAddChance[seat] = true;
  if (UILudo* ui = UILudo::Inst) ui->SetNoEntry(piece->m_playerSitId, false);
}

// Settles stacking for a piece at a cell. A stack that finishes or stands on a safe cell is split;
// a single piece on an ordinary cell joins the first single piece of its colour there. Already
// stacked pieces are passed over, so a stack has at most two.
void PieceManager::LocalMasterCheck(Piece* piece, int32_t cell) {
  if (!piece) return;
  const bool safe = LDConfig::IsSafeCell(cell);
  if (piece->m_status == PieceStatus::FINISH || (safe && Stacked(*piece))) {
    if (Stacked(*piece)) ReleaseLocalLink(piece, cell, piece->m_status == PieceStatus::FINISH);
    m_localLinkIndex.erase(piece);
    return;
  }
  if (safe || Stacked(*piece)) return;
  std::vector<Piece*> others;
  for (const auto& [id, p] : m_pieces) others.push_back(p);  // chess-id order
  for (Piece* other : others) {
    if (other == piece || other->m_type != piece->m_type || other->m_curPosIndex != cell) continue;
    if (other->m_status != PieceStatus::ONTHEWAY || !other->gameObject() || !other->gameObject()->activeSelf()) continue;
    if (Stacked(*other)) continue;
    GetLocalLink(piece->m_pieceId, other->m_pieceId, cell);
    return;
  }
}

// The piece passed first carries the stack and the partner is hidden under it. Only the carrier
// gets an entry in m_localLinkIndex, so a stack blocks its cell once.
void PieceManager::GetLocalLink(int32_t chessId, int32_t partnerId, int32_t cell) {
  Piece* carrier = GetPieceByChessid(chessId);
  Piece* partner = GetPieceByChessid(partnerId);
  if (!carrier || !partner) return;
  carrier->SetDisplayScale(LDConfig::RestScale);
  carrier->Link(partnerId);
  // The hidden partner leaves the cell's list: a lone hidden piece there would read as a
  // single piece that a passer-by could take.
  ReposOverlap(cell, partner);
  AddMaster(carrier, cell);
}

void PieceManager::ReleaseLocalLink(Piece* piece, int32_t cell, bool toFinish) {
  if (!piece) return;
  Piece* carrier = piece;
  // Either half may be passed in; the work is always done from the carrier.
  if (piece->m_isLink == LinkStatus::BYLINK)
    if (Piece* c = GetPieceByChessid(piece->m_linkChessId)) carrier = c;
  Piece* partner = GetPieceByChessid(carrier->m_linkChessId);
  m_localLinkIndex.erase(carrier);
  const engine::Vector3 at = cell == -1 ? engine::Vector3::zero() : LDConfig::CellPosition(cell);
  // Read before the carrier is released, because the partner is given this path index below.
  const int32_t mapIndex = carrier->m_mapIndex;
  carrier->ReleaseLink(at, cell, toFinish, 0);
  if (partner && partner != carrier) {
    partner->ReleaseLink(at, cell, toFinish, mapIndex);
    if (!toFinish) CheckPieces(cell, partner);
  }
}

void PieceManager::AddMaster(Piece* piece, int32_t cell) {
  if (piece) m_localLinkIndex[piece] = cell;
}

// Moves the entry of a known carrier and never creates one. GetNearMasterPiece blocks by these
// cells, so a stale cell would block the wrong square.
void PieceManager::UpdateLocalMasterPiece(int32_t cell, Piece* piece) {
  if (auto it = m_localLinkIndex.find(piece); it != m_localLinkIndex.end()) it->second = cell;
}

}  // namespace Game::Ludo
