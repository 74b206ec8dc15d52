/*
 * Runs one Ludo piece: its look, the values a tap offers, its walks, its stack with a partner and
 * its way home. OnNetMove and OnRocketMove play what the server decided, while Move walks a local
 * game along SeatPaths. They set status and cell when the move starts and end in OnMoveFinish,
 * which settles stacks and shared cells, raises the events and releases the queue in PieceManager.
 * A net move that comes during a rocket flight, or a rocket that comes while the piece moves, is
 * kept and played afterwards. Tween callbacks hold the piece weakly, since the board may go away
 * first.
 */
#include "games/ludo/piece.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base_t.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "device/effects/timed_effects.h"
#include "engine/anim/legacy_animation.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/ludo/follow_path.h"
#include "games/ludo/ld_config.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/ludo_net.h"
#include "games/ludo/magic_effect_manager.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/ui_ludo.h"
#include "hall/game_data.h"
#include "ui/framework/ui_hooks.h"

namespace L = KorvelDomino::Ludo;
using Game::Ludo::LDConfig;
using Game::Ludo::LDGameManager;
using Game::Ludo::LDTools;
using Game::Ludo::MoveInfo;
using Game::Ludo::PieceManager;
using Game::Ludo::UILudo;

namespace {

L::ChessMapArea Area(int32_t a) { return static_cast<L::ChessMapArea>(a); }

// Values of gameType in the room info.
constexpr int32_t kQuick = 2;
constexpr int32_t kMaster = 1;
constexpr int32_t kNormal = 0;

// Leaves z out: SetPieceTouchableNet writes a z of 0, so scales that look the same can differ
// there.
bool SameScale(const engine::Vector3& a, const engine::Vector3& b) {
  return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}

// Null while GameData does not exist. Move then plays by the rules of a Normal game, and the room
// flags stay as they are.
const LDRoomInfo* Room() { return GameData::Inst() ? &GameData::Inst()->m_ldRoomInfo : nullptr; }

template <class C, class V>
bool Contains(const C& c, const V& v) {
  return std::find(c.begin(), c.end(), v) != c.end();
}

}  // namespace

const char* PieceStatusName(PieceStatus status) {
  switch (status) {
    case PieceStatus::HOME:
      return "HOME";
    case PieceStatus::ONTHEWAY:
      return "ONTHEWAY";
    case PieceStatus::FINISH:
      return "FINISH";
  }
  return "?";
}

Piece::Piece() = default;

void Piece::Awake() { EnsureInit(); }

// Runs once, from whichever comes first: Awake, OnEnable, SetPieceStatus or ShowPieceEmoji. A part
// the template lacks is logged and its handle stays empty, which is why the methods below test a
// handle before using it.
void Piece::EnsureInit() {
  if (inited_) return;
  inited_ = true;
  engine::Transform* root = transform();
  if (!root) return;
  // Three nested transforms share the work: m_rect holds the place on the board, m_pos the shift
  // inside a shared cell and m_pieceRect the display scale. A walk moves m_rect alone, so shift
  // and scale have to be reset separately.
  m_rect = gameObject()->rectTransform();
  auto find = [&](const char* path) -> engine::Transform* {
    engine::Transform* t = root->Find(path);
    if (!t) Debuger::Error("Piece {0}: the template has no '{1}'", gameObject()->name(), path);
    return t;
  };
  if (auto* t = find("piece")) m_pieceRect = t->gameObject()->rectTransform();
  m_pos = find("piece/Pos");
  if (auto* t = find("piece/Pos/piece")) {
    m_pieceImg_RT = t->gameObject()->rectTransform();
    m_pieceImage = t->gameObject()->GetComponent<engine::Image>();
    m_btnPiece = t->gameObject()->GetComponent<engine::Button>();
  }
  if (auto* t = find("piece/Pos/piece/Link")) {
    m_linkMark = t->gameObject();
    m_linkImage = t->gameObject()->GetComponent<engine::Image>();
  }
  if (auto* t = find("piece/Pos/piece/LinkNum")) m_linkNumText = t->gameObject()->GetComponent<engine::Text>();
  if (auto* t = find("piece/Pos/circle")) {
    m_ring = t;
    m_ringAnim = t->gameObject()->GetComponent<engine::Animation>();
  }
  if (auto* t = find("PieceTip")) {
    m_tip = t->gameObject()->rectTransform();
    m_tipHider = t->gameObject()->GetComponent<AutoDestory>();
    // The laid-out position and scale are kept because ShowPieceEmoji mirrors the tip from them;
    // working from the current values would turn a mirrored tip back on the next call.
    if (auto* r = m_tip.Get()) {
      m_tipPos = r->anchoredPosition;
      m_tipScale = r->localScale();
    }
    t->gameObject()->SetActive(false);
  }
  m_cryFace = find("PieceTip/cry");
  if (auto* t = find("PieceTip/smile")) {
    m_smileFace = t;
    m_smileScale = t->localScale();
  }
  ReadRoomFlags();
}

void Piece::ReadRoomFlags() {
  if (const LDRoomInfo* r = Room()) {
    m_isLocal = r->isLocal;
    m_isLocalMaster = r->isLocal && r->gameType == kMaster;
    m_isLocalQuick = r->isLocal && r->gameType == kQuick;
  }
}

void Piece::OnEnable() {
  EnsureInit();
  if (auto* b = m_btnPiece.Get()) b->onClick.AddListener({this, &Piece::OnPieceDown});
  EventManager::Instance().LudoBackEvent.AddListener(this, &Piece::OnBackEvent);
}

// Undoes OnEnable listener by listener, so a disabled piece gets neither taps nor LudoBackEvent.
void Piece::OnDisable() {
  if (auto* b = m_btnPiece.Get()) b->onClick.RemoveListener({this, &Piece::OnPieceDown});
  EventManager::Instance().LudoBackEvent.RemoveListener(this, &Piece::OnBackEvent);
}

// --- small parts -------------------------------------------------------------------------

void Piece::SetSideOffset(const engine::Vector3& offset) {
  if (auto* p = m_pos.Get()) p->SetLocalPosition(offset);
}

void Piece::BringToTop() {
  if (auto* r = m_rect.Get()) r->SetAsLastSibling();
}

void Piece::StopRing() {
  if (auto* a = m_ringAnim.Get()) a->Stop();
}

void Piece::PlayRing() {
  // The ring's clip grows it from the 0.1 it is left at; the ring is shown at its full size.
  if (auto* r = m_ring.Get()) r->SetLocalScale(engine::Vector3::one());
  if (auto* a = m_ringAnim.Get()) a->Play(kRingClip);
}

void Piece::SetInteractable(bool on) {
  if (auto* b = m_btnPiece.Get()) b->SetInteractable(on);
}

bool Piece::Interactable() const {
  auto* b = m_btnPiece.Get();
  return b && b->interactable();
}

engine::Vector3 Piece::DisplayScale() const {
  auto* r = m_pieceRect.Get();
  return r ? r->localScale() : engine::Vector3::one();
}

void Piece::SetDisplayScale(const engine::Vector3& scale) {
  if (auto* r = m_pieceRect.Get()) r->SetLocalScale(scale);
}

void Piece::PlaySound(const std::string& name) const {
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound("Assets/GameData/" + name, 5, 1.0f);
}

// Tells PieceManager that this piece's move is over. Refused and skipped moves have to come here
// too, or the queue would go on waiting for a walk that does not take place. A move that is only
// put off does not call it.
void Piece::ReleaseQueue() {
  if (PieceManager::Inst) PieceManager::Inst->EndWalk(this);
}

engine::Vector3 Piece::HomeSlot() const {
  // The clamp keeps both indexes within 0..3: a seat of -1 reads row 0 instead of running off the
  // table.
  return LDConfig::HomeSlots[std::clamp(m_playerSitId, 0, 3)][std::clamp(m_pieceIndex, 0, 3)];
}

engine::Vector3 Piece::FinishSlot() const {
  return LDConfig::FinishSlots[std::clamp(m_playerSitId, 0, 3)][std::clamp(m_pieceIndex, 0, 3)];
}

void Piece::SetPos(const engine::Vector3& position) {
  if (auto* r = m_rect.Get()) r->SetLocalPosition(position);
}

// A world position, unlike the board-local one that SetPos takes. The magic dice needs the world
// point to fly to a head outside the board's own space.
engine::Vector3 Piece::GetPiecePos() const {
  auto* r = m_rect.Get();
  return r ? r->position() : engine::Vector3::zero();
}

// --- set-up -------------------------------------------------------------------------------

void Piece::SetPieceStatus(PieceStatus status, int32_t sitId, int32_t playerId, int32_t colour, int32_t pieceIndex,
                           const L::ChessData& data, bool inSafe, bool interactable) {
  // This may be called again on a piece that already played, so ring, overlap and stack are reset
  // along with the new values.
  EnsureInit();
  // A board's pieces may serve a later game of another kind.
  ReadRoomFlags();
  StopRing();
  gameObject()->SetName(std::to_string(data.chessid()));
  m_status = status;
  m_type = colour;
  m_isInSafeArea = inSafe;
  SetInteractable(interactable);
  m_playerSitId = sitId;
  m_pieceIndex = pieceIndex;
  m_chessData = data;
  m_playerId = playerId;
  m_pieceId = data.chessid();
  IsOverlap = false;

  PieceManager* pm = PieceManager::Inst;
  // A chesslinkid of -1 means no partner. m_isLink still holds the state from before this call, so
  // just what that state had changed is undone: the mark of a carrier or the hiding of a carried
  // piece.
  if (data.chesslinkid() == -1) {
    if (m_isLink == LinkStatus::LINK) {
      if (auto* m = m_linkMark.Get()) m->SetActive(false);
    } else if (m_isLink == LinkStatus::BYLINK) {
      gameObject()->SetActive(true);
    }
    m_isLink = LinkStatus::NOLINK;
    m_linkChessId = -1;
  } else if (data.chesslinkid() == data.chessid()) {
    // Taken as a link, this could hide the piece with no other piece to bring it back, so the
    // stack state stays as it was.
    Debuger::Error("Piece {0}: a stack with itself is ignored", m_pieceId);
  } else if (data.ismaster() == 1) {
    // The side with ismaster 1 carries the stack and stays visible; the other side hides itself in
    // ByLink.
    Link(data.chesslinkid());
  } else {
    ByLink(data.chesslinkid());
  }

  if (m_status == PieceStatus::FINISH) {
    StopRing();
    if (auto* m = m_linkMark.Get()) m->SetActive(false);
    if (pm) pm->CheckPieces(m_curPosIndex, this);
  }
  if (m_status == PieceStatus::ONTHEWAY) {
    StopRing();
    if (pm) pm->AddActivePieces(this);
    // A local piece's data is in the form GetLocalChessData writes: gridposition is already the
    // cell and iswin the index on the seat's path. Server data gives a grid on an area, which has
    // to be turned into a cell first.
    if (m_isLocal) {
      m_curPosIndex = data.gridposition();
      m_mapIndex = data.iswin();
    } else {
      m_curPosIndex = LDConfig::GetCellIndex(data.gridposition(), data.area());
    }
    if (pm) pm->CheckPieces(m_curPosIndex, this);
    // The next server walk counts its steps and builds its path from this record, so it must match
    // the cell just set.
    m_moveInfo = MoveInfo(data.gridposition(), data.area(), m_curPosIndex);
  }
  if (m_isLocal) {
    if (m_status == PieceStatus::HOME) m_curPosIndex = LDConfig::LocalHomeCell;
    if (m_status == PieceStatus::FINISH) {
      m_curPosIndex = -1;
      m_mapIndex = LDConfig::kEndOfPath;
    }
    // A stack of a saved game: its carrier is known to the stack rules again.
    if (m_status == PieceStatus::ONTHEWAY && m_isLink == LinkStatus::LINK && pm) pm->AddMaster(this, m_curPosIndex);
  }
}

// Uses two fields in its own way: gridposition carries the cell and iswin the path index.
// SetPieceStatus reads them back like that in a local game, so a change here needs the same change
// there.
L::ChessData Piece::GetLocalChessData() const {
  L::ChessData d;
  d.set_chessid(m_pieceId);
  d.set_color(static_cast<L::ChessMapArea>(m_type));
  d.set_area(static_cast<L::ChessMapArea>(m_type));
  d.set_gridposition(m_curPosIndex);
  d.set_chesslinkid(m_linkChessId);
  d.set_ismaster(m_isLink == LinkStatus::LINK ? 1 : 0);
  d.set_iswin(m_mapIndex);
  return d;
}

// --- offers -------------------------------------------------------------------------------

void Piece::SetPieceTouchableNet(const Game::Ludo::ChessMoveItemPlus& choices) {
  Debuger::Log("单纯的设置棋子可以动作,受网络消息控制");
  // A piece that shares its cell keeps its place in the drawing order.
  if (!IsOverlap) BringToTop();
  SetInteractable(true);
  if (m_status == PieceStatus::ONTHEWAY) {
    const float scale = PieceManager::Inst ? PieceManager::Inst->SetSelect(this) : 1.0f;
    SetDisplayScale(engine::Vector3(scale, scale, 0));
  } else if (m_status == PieceStatus::HOME) {
    Debuger::Log("棋子激活" + std::to_string(m_pieceId));
  }
  PlayRing();
  // A tap looks up its answer in these choices; the first of the dices is the value it plays.
  m_moveChoices = choices;
  m_showSteps = choices.dices;
}

void Piece::SetPieceTouchable(const std::vector<int32_t>& dice) {
  Debuger::Log(std::string("单纯的设置棋子可以动作m_status :") + PieceStatusName(m_status));
  if (m_status == PieceStatus::HOME) {
    // A 6 opens the yard, and it is the one value offered even if others were thrown: dice {6, 3}
    // offer {6}.
    if (Contains(dice, 6)) {
      m_showSteps = {6};
      SetInteractable(true);
      PlayRing();
    }
    return;
  }
  if (m_status == PieceStatus::ONTHEWAY) {
    if (!CalcShowStep(dice).empty()) {
      SetInteractable(true);
      SetDisplayScale(LDConfig::SelectableScale);
      PlayRing();
    }
  }
}

// Keeps the values for OnPieceDown as well as returning them. UsableSteps makes the same test
// without changing the piece.
std::vector<int32_t> Piece::CalcShowStep(const std::vector<int32_t>& dice) {
  m_showSteps = UsableSteps(dice);
  return m_showSteps;
}

std::vector<int32_t> Piece::UsableSteps(const std::vector<int32_t>& dice) const {
  std::vector<int32_t> out;
  PieceManager* pm = PieceManager::Inst;
  // Without a manager the length of the walk is the only test: it may end on kEndOfPath but not
  // beyond. Captures and other pieces' stacks are not looked at.
  if (!pm) {
    for (int32_t d : dice)
      if (m_mapIndex + (m_isLocalMaster ? d / 2 : d) <= LDConfig::kEndOfPath) out.push_back(d);
    return out;
  }
  // The walk the piece would make (circling until its seat has captured, exactly to the end)
  // and, in a Master game, no stack reached or passed.
  if (m_isLocalMaster) {
    const std::vector<int32_t> allowed = pm->GetNearMasterPiece(this, dice);
    // Going through dice instead of allowed keeps the thrown order and repeated values: dice {4,
    // 4} with 4 allowed give {4, 4}.
    for (int32_t d : dice)
      if (Contains(allowed, d)) out.push_back(d);
    return out;
  }
  for (int32_t d : dice) pm->AddActiveNum(out, d, this);
  return out;
}

// Ends an offer. chessId names the piece that was chosen: it keeps its size, since its walk sets
// its own, while another piece on the way shrinks back. ResumeGame passes -1 for no chosen piece.
void Piece::SetDiceUntouchable(int32_t chessId) {
  if (GetPieceAniStatus()) {
    StopRing();
    if (auto* r = m_ring.Get()) r->SetLocalScale(engine::Vector3(0.1f, 0.1f, 0.1f));
  }
  SetInteractable(false);
  if (m_status == PieceStatus::ONTHEWAY && m_pieceId != chessId) {
    if (m_isLocal && PieceManager::Inst) PieceManager::Inst->ReposOverlap(m_curPosIndex, nullptr);
    SetDisplayScale(IsOverlap ? LDConfig::SideRestScale : LDConfig::RestScale);
  }
}

void Piece::OnPieceDown() {
  if (m_showSteps.empty()) {
    Debuger::Warn("Piece {0}: tapped with no value offered", m_pieceId);
    return;
  }
  const int32_t value = m_showSteps.front();
  // In a server game a tap only sends the choice; the piece starts to walk when the server's move
  // reaches OnNetMove.
  if (!m_isLocal) {
    // Emptied on the first tap, so a second tap before the server's answer ends at the check above
    // and sends nothing.
    m_showSteps.clear();
    auto it = m_moveChoices.itemList.find(value);
    if (it == m_moveChoices.itemList.end()) {
      Debuger::Error("Piece {0}: no server choice for {1}", m_pieceId, value);
      return;
    }
    const L::ChessMoveItem item = it->second;
    Game::Ludo::LudoNet::Inst()->SendChooseChess(m_pieceId, item, value, m_status == PieceStatus::HOME);
    m_usedPoints = value;
    if (PieceManager::Inst) PieceManager::Inst->OnPlayerSelected(m_type, m_pieceId);
    return;
  }
  if (m_showSteps.size() < 2) {
    if (PieceManager::Inst) PieceManager::Inst->OnPlayerSelected(m_type, m_pieceId);
    m_usedPoints = value;
    Move(value);
    return;
  }
  // Several values for one local piece: the table window offers them beside the piece.
  UILudo* ui = Game::Ludo::UILudo::Inst;
  if (!ui) {
    Debuger::Warn("Piece {0}: {1} values offered and no table window to choose among them", m_pieceId, m_showSteps.size());
    return;
  }
  engine::Vector2 at, offset;
  if (auto* r = m_rect.Get()) at = engine::Vector2(r->localPosition().x, r->localPosition().y);
  if (auto* p = m_pos.Get()) offset = engine::Vector2(p->localPosition().x, p->localPosition().y);
  // The window keeps the callback until a value is picked, and the piece may be gone by then.
  engine::Weak<Piece> self(this);
  ui->ShowStepSelect(m_type, m_showSteps, at, offset, [self](int32_t value) {
    Piece* p = self.Get();
    if (!p) return;
    p->m_usedPoints = value;
    p->Move(value);
    if (PieceManager::Inst) PieceManager::Inst->OnPlayerSelected(p->m_playerSitId, p->m_pieceId);
  });
}

void Piece::SelectStep(int32_t points) {
  m_usedPoints = points;
  Move(points);
}

bool Piece::GetPieceAniStatus() const {
  auto* a = m_ringAnim.Get();
  return a && a->isPlaying();
}

// --- stacks -------------------------------------------------------------------------------

void Piece::Link(int32_t chessId) {
  m_isLink = LinkStatus::LINK;
  if (auto* m = m_linkMark.Get()) m->SetActive(true);
  m_linkChessId = chessId;
  SetSideOffset(engine::Vector3::zero());
  if (PieceManager::Inst) PieceManager::Inst->ByLink(chessId, m_pieceId);
}

void Piece::ByLink(int32_t chessId) {
  // A repeated call changes nothing. This matters because a carrier asks PieceManager for the link
  // again after a move.
  if (m_isLink == LinkStatus::BYLINK) return;
  m_isLink = LinkStatus::BYLINK;
  gameObject()->SetActive(false);
  SetSideOffset(engine::Vector3::zero());
  m_linkChessId = chessId;
}

// Leaves m_linkChessId as it is, where ReleaseLink sets it to -1.
void Piece::RevertLink() {
  if (auto* m = m_linkMark.Get()) m->SetActive(false);
  gameObject()->SetActive(true);
  m_isLink = LinkStatus::NOLINK;
}

// Splits a stack for either side in a server game. The carried piece did not move while hidden, so
// it takes over place, cell and m_moveInfo from the arguments; the carrier already stands there
// and just loses its mark.
void Piece::ReleaseLink(const engine::Vector3& position, int32_t cell, int32_t area, int32_t gridPosition) {
  engine::Vector3 at = position;
  // FinishSlotMark replaces a real cell: the given position is ignored and the piece goes to its
  // own finish slot.
  if (cell == LDConfig::FinishSlotMark) {
    at = LDConfig::GetFinishSlot(area, m_pieceIndex);
    SetDisplayScale(LDConfig::SideSelectableScale);
  }
  if (m_isLink == LinkStatus::BYLINK) {
    m_curPosIndex = cell;
    SetPos(at);
    gameObject()->SetActive(true);
    m_moveInfo = MoveInfo(gridPosition, Area(area), cell);
  } else if (m_isLink == LinkStatus::LINK) {
    if (auto* m = m_linkMark.Get()) m->SetActive(false);
  }
  m_isLink = LinkStatus::NOLINK;
  m_linkChessId = -1;
}

// The form for local games, where the path index takes the place of the grid position. A carried
// piece released at the finish did not walk there itself, so the arrival steps that Move does for
// a walker are done here: the status, leaving the active pieces and PieceArriveEvent.
void Piece::ReleaseLink(const engine::Vector3& position, int32_t cell, bool toFinish, int32_t mapIndex) {
  engine::Vector3 at = position;
  if (toFinish) {
    at = LDConfig::GetFinishSlot(m_type, m_pieceIndex);
    SetDisplayScale(LDConfig::SideSelectableScale);
  }
  if (m_isLink == LinkStatus::BYLINK) {
    m_curPosIndex = cell;
    SetPos(at);
    m_mapIndex = mapIndex;
    gameObject()->SetActive(true);
    if (toFinish) {
      m_status = PieceStatus::FINISH;
      if (PieceManager::Inst) PieceManager::Inst->RemoveActivePiece(this);
      m_curPosIndex = LDConfig::FinishPos;
      Debuger::Error("进入终点 释放被叠棋子");
      EventManager::Instance().PieceArriveEvent.Invoke(this);
    }
  } else if (m_isLink == LinkStatus::LINK) {
    if (auto* m = m_linkMark.Get()) m->SetActive(false);
  }
  m_isLink = LinkStatus::NOLINK;
  m_linkChessId = -1;
}

void Piece::SetLinkNum(int32_t n) {
  // A single piece shows no number: 2 writes "2", while 1 or 0 empties the text.
  if (auto* t = m_linkNumText.Get()) t->SetText(n <= 1 ? std::string() : std::to_string(n));
}

void Piece::ReCheckReleaseLinkPos() {
  if (PieceManager::Inst) PieceManager::Inst->CheckPieces(m_curPosIndex, this);
}

// --- look and place -----------------------------------------------------------------------

void Piece::GoToSide(float x) { GoToSide(engine::Vector2(x, 0)); }

void Piece::GoToSide(const engine::Vector2& offset) {
  // The shift sits in m_pos and would go along with the whole walk, so a moving piece is left
  // alone.
  if (m_isMoving) return;
  SetSideOffset(engine::Vector3(offset.x, offset.y, 0));
  SetDisplayScale(Interactable() ? LDConfig::SideSelectableScale : LDConfig::SideRestScale);
  BringToTop();
  IsOverlap = true;
}

// The position is a shift inside the cell and goes into m_pos; the place on the board stays.
// Together with GoToSide this switches a piece between sharing a cell and having it alone.
void Piece::AdjustToPos(const engine::Vector3& position) {
  SetSideOffset(position);
  SetDisplayScale(LDConfig::RestScale);
  IsOverlap = false;
}

void Piece::RestPieceSize() {
  if (!SameScale(DisplayScale(), LDConfig::SideSelectableScale)) SetDisplayScale(LDConfig::SideSelectableScale);
}

void Piece::ShowPieceEmoji(bool cry) {
  EnsureInit();
  if (auto* c = m_cryFace.Get()) c->gameObject()->SetActive(cry);
  if (auto* s = m_smileFace.Get()) s->gameObject()->SetActive(!cry);
  auto* tip = m_tip.Get();
  if (tip) tip->gameObject()->SetActive(true);
  if (auto* h = m_tipHider.Get()) h->ShowAni("qipao", "qipao_out");
  // Only the smile is mirrored. The tip goes to the other side of the piece with its y turned
  // round, 40 to -40, and its y scale negated. The smile's own y scale is negated as well, so the
  // two cancel out and the face stays upright. Without mirroring the saved values are written
  // back, which clears an earlier flip.
  const bool mirror = !cry && LDConfig::IsFlipTipCell(m_curPosIndex);
  if (tip) {
    tip->SetLocalScale(mirror ? engine::Vector3(m_tipScale.x, -m_tipScale.y, m_tipScale.z) : m_tipScale);
    tip->anchoredPosition = mirror ? engine::Vector2(m_tipPos.x, -m_tipPos.y) : m_tipPos;
  }
  if (auto* s = m_smileFace.Get())
    s->SetLocalScale(mirror ? engine::Vector3(m_smileScale.x, -m_smileScale.y, m_smileScale.z) : m_smileScale);
  if (auto* h = m_tipHider.Get()) h->SetHideTimer(kTipHideTime);
  BringToTop();
}

void Piece::ResumeGame() {
  // A net move still waiting for a rocket to land is forgotten, so the landing does not play it
  // into the resumed game.
  m_hasPendingNetMove = false;
  SetDiceUntouchable(-1);
}

// --- moves --------------------------------------------------------------------------------

void Piece::PlaceAtOnce(const engine::Vector3& target, const std::string& why) {
  Debuger::Error("Piece {0}: {1}; placed at its target at once", m_pieceId, why);
  SetPos(target);
  m_isMoving = false;
  OnMoveFinish(0);
}

void Piece::OnNetMove(int32_t gridPosition, float timeMs, int32_t area, int32_t moveType) {
  if (UILudo* ui = Game::Ludo::UILudo::Inst)
    if (auto* head = ui->GetHead(LDConfig::MySitId)) head->StopRethrowCount();
  // Values the board does not know would walk over nothing: the move is refused.
  const int32_t cell = gridPosition >= -5 ? LDConfig::GetCellIndex(gridPosition, area) : LDConfig::kNoCell;
  // Grids run from FinishPos, -6, to 12. The finish has no cell, so the cell test starts at -5:
  // grid 13 is refused outright, while -3 passes if the area is in view and has that cell.
  if (gridPosition < LDConfig::FinishPos || gridPosition > 12 || LDConfig::ViewArea(area) < 0 ||
      (gridPosition >= -5 && cell == LDConfig::kNoCell)) {
    Debuger::Error("Piece {0}: a move to grid {1} of area {2} is refused", m_pieceId, gridPosition, area);
    if (PieceManager::Inst) PieceManager::Inst->m_isPieceAction = false;
    ReleaseQueue();
    return;
  }
  // The piece already stands on the target, as after a repeated message, so there is nothing to
  // walk and the queue goes on.
  if (gridPosition >= -5 && cell == m_curPosIndex) {
    if (PieceManager::Inst) PieceManager::Inst->m_isPieceAction = false;
    Debuger::Log("OnNetMovePassed===========================");
    ReleaseQueue();
    return;
  }
  if (m_inRocket && m_isMoving) {
    // The rocket still carries the piece: the move is played when it lands.
    m_pendingNetMove = Game::Ludo::NetMoveInfo(gridPosition, timeMs, Area(area), static_cast<L::ChessMoveType>(moveType));
    // The queue is not released, since the move is still to come: the landing in OnRocketMove
    // passes it to OnNetMove again.
    m_hasPendingNetMove = true;
    return;
  }
  // A repeated finish message for a piece already there is skipped quietly; a finished piece sent
  // anywhere else is logged as an error below.
  if (gridPosition == LDConfig::FinishPos && m_status == PieceStatus::FINISH) {
    Debuger::Log("OnNetMovePassedComplete===========================");
    ReleaseQueue();
    return;
  }
  if (m_status == PieceStatus::FINISH) {
    Debuger::Error("Piece {0}: a move of a finished piece to grid {1} is ignored", m_pieceId, gridPosition);
    if (PieceManager::Inst) PieceManager::Inst->m_isPieceAction = false;
    ReleaseQueue();
    return;
  }
  SetSideOffset(engine::Vector3::zero());
  EventManager::Instance().PlayerActEvent.Invoke(m_playerId);
  if (LDGameManager* gm = LDGameManager::Inst; gm && Contains(gm->netleftPlayers, m_playerId)) {
    // The owner left: nothing moves, but the message is done.
    Debuger::Log("Piece {0}: its owner {1} has left, the move is not played", m_pieceId, m_playerId);
    if (PieceManager::Inst) PieceManager::Inst->m_isPieceAction = false;
    ReleaseQueue();
    return;
  }
  IsOverlap = false;
  if (m_status == PieceStatus::ONTHEWAY && !SameScale(DisplayScale(), LDConfig::SelectableScale))
    SetDisplayScale(LDConfig::SelectableScale);
  PieceManager* pm = PieceManager::Inst;
  // This needs the cell the piece is leaving, so it has to come before m_curPosIndex takes the
  // target: the pieces left behind are arranged again.
  if (pm) pm->ReposOverlap(m_curPosIndex, this);
  BringToTop();
  if (pm) pm->OnPlayerSelected(m_type, m_pieceId);
  if (gridPosition >= -5) m_curPosIndex = cell;

  if (m_status == PieceStatus::ONTHEWAY) {
    const int32_t steps = LDTools::StepCount(m_moveInfo.gridPos, gridPosition);
    m_usedPoints = steps;
    // Until the walk's end this keeps GoToSide from shifting the piece and makes OnRocketMove put
    // a rocket off.
    m_isMoving = true;
    const MoveInfo target(gridPosition, Area(area), m_curPosIndex);
    std::vector<engine::Vector3> points = LDConfig::GetMovePath(m_moveInfo, target, m_pieceIndex, steps);
    const MoveInfo from = m_moveInfo;
    // The status changes at the start of the walk and not on arrival: from here on the piece is
    // out of the active ones, and OnMoveFinish takes the finish branch.
    if (gridPosition == LDConfig::FinishPos) {
      m_status = PieceStatus::FINISH;
      if (pm) pm->RemoveActivePiece(this);
    }
    m_moveInfo = target;
    // A stack walks half of the thrown value, so 3 steps have used up a throw of 6.
    if (m_isLink != LinkStatus::NOLINK) m_usedPoints *= 2;
    // No points or no steps would leave a tween with nothing to do, so the piece is set down
    // directly.
    if (points.empty() || steps <= 0) {
      const engine::Vector3 at = gridPosition == LDConfig::FinishPos ? LDConfig::GetFinishSlot(area, m_pieceIndex)
                                                                     : LDConfig::CellPosition(m_curPosIndex);
      if (gridPosition == LDConfig::FinishPos) DelayPlayFirework();
      PlaceAtOnce(at, "no walk from grid " + std::to_string(from.gridPos) + " of area " + std::to_string(from.area) +
                          " to grid " + std::to_string(gridPosition) + " of area " + std::to_string(area));
      return;
    }
    const float duration = LDConfig::StepTime * static_cast<float>(steps);
    engine::Weak<Piece> self(this);
    m_netTween = engine::TweenLocalPath(m_rect.Get(), std::move(points), duration, engine::PathType::Linear,
                                        engine::PathMode::Ignore, 20);
    m_netTween.SetEase(engine::Ease::Linear)
        .OnWaypointChange([self](int w) {
          Piece* p = self.Get();
          // Waypoint 0 is the start and makes no sound. At the later ones the walk stands still
          // for kWaypointPause before it goes on, which gives the step-by-step look.
          if (!p || w <= 0 || w > p->m_usedPoints) return;
          p->PlaySound(kStepSound);
          p->m_netTween.Pause();
          BaseT::DelayCall(p, kWaypointPause, [self] {
            if (Piece* q = self.Get()) q->m_netTween.Play();
          });
        })
        .OnComplete([self, moveType] {
          if (Piece* p = self.Get()) {
            // Cleared before OnMoveFinish, which may start a waiting rocket: with the flag still
            // set, OnRocketMove would put that rocket off again.
            p->m_isMoving = false;
            p->OnMoveFinish(moveType);
          }
        });
    if (gridPosition == LDConfig::FinishPos)
      BaseT::DelayCall(this, duration, [self] {
        if (Piece* p = self.Get()) p->DelayPlayFirework();
      });
    return;
  }

  if (m_status == PieceStatus::HOME) {
    if (gridPosition == LDConfig::FinishPos) {
      // Straight from the yard to the finish is no walk the board has.
      m_status = PieceStatus::FINISH;
      m_moveInfo = MoveInfo(gridPosition, Area(area), m_curPosIndex);
      PlaceAtOnce(LDConfig::GetFinishSlot(area, m_pieceIndex), "a move from the yard to the finish");
      return;
    }
    // Leaving the yard covers one square but costs a 6, and that is the value PieceMoveFinishEvent
    // reports.
    m_usedPoints = 6;
    m_moveInfo = MoveInfo(gridPosition, Area(area), m_curPosIndex);
    if (pm) pm->AddActivePieces(this);
    m_status = PieceStatus::ONTHEWAY;
    engine::Weak<Piece> self(this);
    // One straight move in the server's time, where 300 ms become 0.3 s. The walk along the track
    // goes by StepTime instead and does not use timeMs.
    m_netTween = engine::TweenLocalMove(m_rect.Get(), LDConfig::CellPosition(m_curPosIndex), timeMs / 1000.0f);
    m_netTween.OnComplete([self, moveType] {
      if (Piece* p = self.Get()) p->OnMoveFinish(moveType);
    });
    PlaySound(kStepSound);
  }
}

void Piece::OnRocketMove(int32_t gridPosition, float timeMs, int32_t area, int32_t moveType) {
  // Covers a running walk as well as another rocket. OnMoveFinish starts the kept rocket once the
  // present move is over.
  if (m_isMoving) {
    m_pendingRocketMove = Game::Ludo::RocketMoveBasicInfo(gridPosition, timeMs, Area(area),
                                                         static_cast<L::ChessMoveType>(moveType));
    m_hasPendingRocketMove = true;
    return;
  }
  // Places the board does not have would fly to nowhere: the move is refused.
  const int32_t cell = gridPosition >= -5 ? LDConfig::GetCellIndex(gridPosition, area) : LDConfig::kNoCell;
  if (gridPosition < LDConfig::FinishPos || gridPosition > 12 || LDConfig::ViewArea(area) < 0 ||
      (gridPosition >= -5 && cell == LDConfig::kNoCell)) {
    Debuger::Error("Piece {0}: a rocket to grid {1} of area {2} is refused", m_pieceId, gridPosition, area);
    if (PieceManager::Inst) PieceManager::Inst->m_isPieceAction = false;
    ReleaseQueue();
    return;
  }
  // A rocket uses up no thrown value, so the finish event reports 0 points.
  m_usedPoints = 0;
  m_isMoving = true;
  m_inRocket = true;
  EventManager::Instance().PlayerActEvent.Invoke(m_playerId);
  BringToTop();
  IsOverlap = false;
  // Set whatever the status was, as a rocket can also take a piece out of its yard; a flight to
  // the finish overrides it just below.
  m_status = PieceStatus::ONTHEWAY;
  if (gridPosition >= -5) m_curPosIndex = cell;
  if (gridPosition == LDConfig::FinishPos) {
    m_status = PieceStatus::FINISH;
    if (PieceManager::Inst) PieceManager::Inst->RemoveActivePiece(this);
  }
  const MoveInfo newInfo(gridPosition, Area(area), m_curPosIndex);
  engine::Weak<Piece> self(this);
  // m_moveInfo changes at take-off and not earlier, because MoveRocket gets it by reference as the
  // place the flight starts from.
  auto onStart = [self, newInfo] {
    if (Piece* p = self.Get()) p->m_moveInfo = newInfo;
  };
  auto onLanded = [self, gridPosition, moveType] {
    Piece* p = self.Get();
    if (!p) return;
    p->m_isMoving = false;
    p->m_inRocket = false;
    if (gridPosition == LDConfig::FinishPos) p->DelayPlayFirework();
    p->OnMoveFinish(moveType);
    if (p->m_hasPendingNetMove) {
      const Game::Ludo::NetMoveInfo m = p->m_pendingNetMove;
      // Cleared before the call, since OnNetMove may set it again: if OnMoveFinish has just
      // started another rocket, the move is kept once more for that landing.
      p->m_hasPendingNetMove = false;
      p->OnNetMove(m.gridPos, m.time, m.area, m.moveType);
    }
  };
  if (auto* fx = Game::Ludo::MagicEffectManager::Inst) {
    fx->MoveRocket(timeMs, m_moveInfo, newInfo, this, onLanded, onStart);
  } else {
    // Without an effect layer the same two actions run around a direct placement, so the piece
    // ends in the same state as after a flight.
    onStart();
    SetPos(gridPosition == LDConfig::FinishPos ? LDConfig::GetFinishSlot(area, m_pieceIndex)
                                               : LDConfig::CellPosition(m_curPosIndex));
    onLanded();
  }
}

void Piece::StartLocalWalk(std::vector<engine::Vector3> path, float time, std::function<void()> onEnd) {
  engine::Weak<Piece> self(this);
  m_localTween = engine::TweenLocalPath(m_rect.Get(), std::move(path), time, engine::PathType::Linear,
                                        engine::PathMode::TopDown2D, 5);
  m_localTween.SetEase(engine::Ease::Linear)
      .OnWaypointChange([self](int w) {
        if (Piece* p = self.Get(); p && w > 0) p->PlaySound(kStepSound);
      })
      .OnComplete(std::move(onEnd));
}

void Piece::Move(int32_t points) {
  // The carrier of a stack moves half the value: 6 points are 3 squares.
  const int32_t count = m_isLink == LinkStatus::NOLINK ? points : points / 2;
  const LDRoomInfo* room = Room();
  const bool normalGame = !room || room->gameType == kNormal;
  const int32_t seat = std::clamp(m_playerSitId, 0, 3);
  // One next-index rule for walks and offers: the track is a cycle of 52 squares (51 -> 0)
  // until the seat may turn into its home column (in every game but Normal, once it has
  // captured); -1 past the end.
  auto next = [&](int32_t index) {
    // The manager knows whether the seat may turn into its home column. The lines below stand in
    // without it and know of no capture, so outside a Normal game index 51 leads back to 0.
    if (PieceManager* pm = PieceManager::Inst) return pm->NextPathIndex(seat, index);
    if (index == 51 && !normalGame) return 0;
    return index < LDConfig::kEndOfPath ? index + 1 : -1;
  };
  int32_t target = m_mapIndex;
  // A trial walk that finds the target before the piece is changed, and stops at -1. From index
  // 50, three steps of a seat that is still circling give 51, 0 and 1.
  for (int32_t i = 0; i < count && target >= 0; ++i) target = next(target);
  const bool toEnd = target == LDConfig::kEndOfPath;
  const bool walk = target >= 0 && !toEnd;
  // A walk past the end does nothing at all.
  if (m_status == PieceStatus::ONTHEWAY && !walk && !toEnd) return;

  PieceManager* pm = PieceManager::Inst;
  IsOverlap = false;
  // Uses the cell being left, so it has to run before m_curPosIndex is set to the target.
  if (pm) pm->ReposOverlap(m_curPosIndex, this);
  BringToTop();
  // Lets GoHome and GoHomeByStep know that m_localTween has to be paused; OnMoveFinish clears it.
  m_isLocalMoving = true;
  SetSideOffset(engine::Vector3::zero());
  engine::Weak<Piece> self(this);

  if (m_status == PieceStatus::ONTHEWAY) {
    SetDisplayScale(LDConfig::SelectableScale);
    std::vector<engine::Vector3> path;
    float time = 0;
    if (walk) {
      // Repeats the trial walk on m_mapIndex itself and collects one point for each square.
      for (int32_t i = 0; i < count; ++i) {
        m_mapIndex = next(m_mapIndex);
        path.push_back(LDConfig::CellPosition(LDConfig::SeatPaths[seat][m_mapIndex]));
        time += LDConfig::StepTime;
      }
      // From the start of the walk the cell already names the target, so other pieces' checks find
      // this one where it is going.
      m_curPosIndex = LDConfig::SeatPaths[seat][m_mapIndex];
      if (pm && m_isLink != LinkStatus::NOLINK) pm->UpdateLocalMasterPiece(m_curPosIndex, this);
      StartLocalWalk(std::move(path), time, [self] {
        if (Piece* p = self.Get()) p->OnMoveFinish(0);
      });
      return;
    }
    m_status = PieceStatus::FINISH;
    // The last square is replaced by the finish slot. From two squares before the end with a count
    // of 2, the loop adds the square before the end, m_mapIndex reaches kEndOfPath and the slot
    // becomes the last point.
    m_mapIndex += 1;
    for (int32_t i = 0; i < count - 1; ++i) {
      path.push_back(LDConfig::CellPosition(LDConfig::SeatPaths[seat][m_mapIndex]));
      m_mapIndex += 1;
      time += LDConfig::StepTime;
    }
    path.push_back(FinishSlot());
    if (pm) pm->RemoveActivePiece(this);
    m_curPosIndex = LDConfig::SeatPaths[seat][std::min(m_mapIndex, LDConfig::kEndOfPath)];
    if (pm && m_isLink != LinkStatus::NOLINK) pm->UpdateLocalMasterPiece(m_curPosIndex, this);
    StartLocalWalk(std::move(path), time, [self] {
      if (Piece* p = self.Get()) p->OnLocalPieceFinal();
    });
    // The arrival has two stages: OnLocalPieceFinal when the walk ends, then after
    // kLocalArrivalDelay the sound, PieceArriveEvent and OnMoveFinish.
    BaseT::DelayCall(this, time + kLocalArrivalDelay, [self] {
      Piece* p = self.Get();
      if (!p) return;
      p->DelayPlayFirework();
      EventManager::Instance().PieceArriveEvent.Invoke(p);
      p->OnMoveFinish(0);
    });
    return;
  }

  if (m_status == PieceStatus::HOME) {
    // Index 1 is the square where the seat enters the track. The ways home leave the same index
    // behind, so a returned piece starts out like a new one.
    m_mapIndex = 1;
    m_curPosIndex = LDConfig::SeatPaths[seat][1];
    if (pm) pm->AddActivePieces(this);
    m_status = PieceStatus::ONTHEWAY;
    m_localTween = engine::TweenLocalMove(m_rect.Get(), LDConfig::CellPosition(m_curPosIndex), kLocalLeaveHomeTime);
    m_localTween.OnComplete([self] {
      if (Piece* p = self.Get()) p->OnMoveFinish(0);
    });
    PlaySound(kStepSound);
  }
}

void Piece::OnLocalPieceFinal() {
  if (UILudo* ui = Game::Ludo::UILudo::Inst) ui->ShowFinalEffect(LDConfig::FinishPos);
  SetDisplayScale(LDConfig::SideSelectableScale);
  const LDRoomInfo* room = Room();
  if (!m_isLocal && room && room->gameType == kQuick && PieceManager::Inst)
    PieceManager::Inst->OtherChessGoHome(m_type, this);
}

void Piece::DelayPlayFirework() {
  // Plays the arrival sound when called, with no delay of its own. kArriveSound is passed on as it
  // is, without the folder that PlaySound puts in front.
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(kArriveSound, 5, 1.0f);
}

// The common end of walks, flights and direct placements. The order matters: kept events and
// rockets come first, then the arrival, the stacks and the shared cell, then the finish events.
// The queue is released at the very end, when this move's fields are settled and the next move may
// build on them.
void Piece::OnMoveFinish(int32_t /*moveType*/) {
  LDGameManager* gm = LDGameManager::Inst;
  PieceManager* pm = PieceManager::Inst;
  const LDRoomInfo* room = Room();
  const bool quick = room && room->gameType == kQuick;
  const bool team = room && room->isTeam;

  // In a server game the user's own piece is drawn above the others and another player's piece
  // below them. A local game has no such side, so its other pieces keep their order.
  if (gm && m_playerId == gm->m_mePlayerId) {
    BringToTop();
  } else if (!m_isLocal) {
    if (auto* r = m_rect.Get()) r->SetAsFirstSibling();
  }
  // One kept grid event is played for each finished move, taken off the list before the call so
  // that the handler does not find it there again.
  if (!m_grids.empty()) {
    const L::GridEventResponse ev = m_grids.front();
    m_grids.pop_front();
    if (gm) gm->OnGridEvent(ev);
  }
  if (m_hasPendingRocketMove) {
    // Copied and marked as done before the call, so that the rocket's own landing does not start
    // it a second time.
    const auto r = m_pendingRocketMove;
    m_hasPendingRocketMove = false;
    OnRocketMove(r.gridPos, r.time, r.area, r.moveType);
    if (pm) pm->m_isPieceAction = true;
  }
  m_isLocalMoving = false;

  if (m_status == PieceStatus::FINISH) {
    if (pm) pm->m_isPieceAction = false;
    int32_t exp = room ? room->expEnd : 0;
    // A stack brings two pieces in, so the arrival share counts twice and the win share once:
    // expEnd 10 and expWin 50 give 10 * 2 + 50 = 70. A Quick game adds the win share with the
    // first finished piece, other games when the player's last one is in.
    if (m_isLink == LinkStatus::LINK) exp *= 2;
    if (room && (quick || (pm && pm->VerifyAllPieceIsMoveFinish(m_playerId)))) exp += room->expWin;
    const bool show = gm && m_playerId == gm->m_mePlayerId && gm->roomType == 0 && room &&
                      (room->isPublic == 0 || room->isTeam);
    // The walk's end below releases the queue, not the arrival.
    if (gm) gm->PlayFinal(LDConfig::FinishPos, show, exp, false);
    SetDisplayScale(LDConfig::SideSelectableScale);
    if (!m_isLocal && quick && pm) pm->OtherChessGoHome(m_type, this);
  } else if (m_status == PieceStatus::ONTHEWAY) {
    SetDisplayScale(Interactable() ? LDConfig::SelectableScale : LDConfig::RestScale);
  }

  if (m_isLocalMaster && pm) pm->LocalMasterCheck(this, m_curPosIndex);
  if (m_isLink == LinkStatus::LINK && pm) pm->ByLink(m_linkChessId, m_pieceId);

  if (m_status == PieceStatus::FINISH) {
    SetSideOffset(engine::Vector3::zero());
    m_curPosIndex += m_pieceIndex;
    if (m_isLink == LinkStatus::LINK || m_isLink == LinkStatus::BYLINK) {
      Debuger::Error("处于叠字状态，取消叠字重置位置。");
      // The carried piece did not walk itself, so it gets its finished status here, before its
      // position is checked.
      if (Piece* partner = pm ? pm->GetPieceByChessid(m_linkChessId) : nullptr) {
        partner->m_status = PieceStatus::FINISH;
        partner->ReCheckReleaseLinkPos();
      }
      ReCheckReleaseLinkPos();
    }
    if (quick) {
      Debuger::Error("所有棋子移动完成！！！Quick");
      if (UILudo* ui = Game::Ludo::UILudo::Inst) ui->ShowPieceIamge(m_playerId);
    } else if (team && pm && pm->VerifyAllPieceIsMoveFinish(m_playerId)) {
      Debuger::Error("所有棋子移动完成！！！！！！！！！！！！！！！！！！！！！！！！！！！");
      if (UILudo* ui = Game::Ludo::UILudo::Inst) ui->ShowPieceIamge(m_playerId);
    }
    SetPos(FinishSlot());
    if (UILudo* ui = Game::Ludo::UILudo::Inst) ui->CheckAllPieceFinish();
  }

  if (pm) pm->CheckPieces(m_curPosIndex, this);
  m_isInSafeArea = LDConfig::IsSafeCell(m_curPosIndex);

  if (m_status == PieceStatus::FINISH && m_isLocal) {
    // A finished local piece reports its move only if play goes on for the seat: not in a Quick
    // game, and not when the seat is already among the winners. In the other cases the event is
    // raised unless the seat has left.
    if (!quick && !(gm && Contains(gm->m_playerWinArray, gm->LocalPlayerIndex(m_playerSitId)))) {
      if (pm) pm->m_isPieceAction = false;
      EventManager::Instance().PieceMoveFinishEvent.Invoke(m_type, m_usedPoints);
    }
  } else if (!(gm && gm->leftSit.count(m_playerSitId))) {
    if (pm) pm->m_isPieceAction = false;
    EventManager::Instance().PieceMoveFinishEvent.Invoke(m_type, m_usedPoints);
    if (team && GameData::Inst()) {
      const int32_t mate = GameData::Inst()->GetTeammateIdx(m_playerId);
      Debuger::Log("队友棋子走完，通知队友棋子点数消失！");
      // The teammate's points are cleared once the teammate is done, which takes one finished
      // piece in a Quick game and all of them otherwise.
      const bool mateDone = pm && (quick ? pm->VerifyHasPieceIsMoveFinish(mate) : pm->VerifyAllPieceIsMoveFinish(mate));
      if (mateDone) EventManager::Instance().TeammatePointsEvent.Invoke(mate, m_usedPoints);
    }
  }

  if (pm)
    for (Piece* p : pm->GetPieceListByPlayerid(m_playerId))
      if (p && p->m_status == PieceStatus::FINISH) p->RestPieceSize();

  if (m_status == PieceStatus::ONTHEWAY) {
    if (pm) pm->m_isPieceAction = false;
    Debuger::Log("moveFinish=========================");
    ReleaseQueue();
  } else if (m_status == PieceStatus::FINISH) {
    ReleaseQueue();
  }
}

// --- return home --------------------------------------------------------------------------

void Piece::GoHome(std::function<void()> onHome) {
  // A local walk still running would pull the piece on along the track while the tween below takes
  // it home.
  if (m_isLocalMoving) m_localTween.Pause();
  if (PieceManager::Inst) PieceManager::Inst->ReposOverlap(m_curPosIndex, this);
  m_mapIndex = 1;
  // The piece counts as home from the start of the way back; cell, size and stack follow in
  // OnBackHome on arrival.
  m_status = PieceStatus::HOME;
  engine::Weak<Piece> self(this);
  m_netTween = engine::TweenLocalMove(m_rect.Get(), HomeSlot(), kReturnHomeTime);
  m_netTween.SetEase(engine::Ease::Linear).OnComplete([self, onHome = std::move(onHome)] {
    // Runs before OnBackHome, so the action still finds the old cell and link, and it runs even if
    // the piece itself is gone.
    if (onHome) onHome();
    if (Piece* p = self.Get()) p->OnBackHome();
  });
}

void Piece::GoHomeByStep(std::function<void()> onHome) {
  // Worked out first, as it is given the piece itself, while status and path index still describe
  // where the piece stands.
  std::vector<engine::Vector3> back = LDConfig::GetBackHomePath(m_moveInfo, *this);
  if (m_isLocalMoving) m_localTween.Pause();
  if (PieceManager::Inst) PieceManager::Inst->ReposOverlap(m_curPosIndex, this);
  m_mapIndex = 1;
  m_status = PieceStatus::HOME;
  const engine::Vector3 slot = HomeSlot();
  engine::Weak<Piece> self(this);
  // The move from the track into the yard slot. It runs directly when there is no track to walk
  // back, and otherwise as the end of that walk. The action is held by value so that it lasts
  // through both tweens.
  auto lastLeg = [self, slot, onHome = std::move(onHome)] {
    Piece* p = self.Get();
    if (!p) return;
    p->m_netTween = engine::TweenLocalMove(p->m_rect.Get(), slot, kLastLegHomeTime);
    p->m_netTween.OnComplete([self, onHome] {
      if (onHome) onHome();
      if (Piece* q = self.Get()) q->OnBackHome();
    });
  };
  if (back.empty()) {
    lastLeg();
    return;
  }
  const float time = LDConfig::StepTime * static_cast<float>(back.size());
  m_netTween = engine::TweenLocalPath(m_rect.Get(), std::move(back), time, engine::PathType::Linear,
                                      engine::PathMode::Ignore, 20);
  m_netTween.SetEase(engine::Ease::Linear).OnComplete(std::move(lastLeg));
}

// A carried piece is hidden and has no walk to show, so it appears in its slot at once. With
// NOLINK set before OnBackHome, the partner step there is passed over.
void Piece::ByLinkGoHome() {
  gameObject()->SetActive(true);
  m_mapIndex = 1;
  SetPos(HomeSlot());
  m_status = PieceStatus::HOME;
  m_isLink = LinkStatus::NOLINK;
  OnBackHome();
}

void Piece::OnBackHome() {
  SetSideOffset(engine::Vector3::zero());
  SetDisplayScale(LDConfig::SelectableScale);
  SetInteractable(false);
  m_isInSafeArea = false;
  IsOverlap = false;
  m_showSteps.clear();
  // Local and server games mark the yard with different cell values, so a test for a piece at home
  // should go by the status.
  m_curPosIndex = m_isLocal ? LDConfig::LocalHomeCell : kNetHomeCell;
  m_usedPoints = 0;
  if (PieceManager::Inst) PieceManager::Inst->RemoveActivePiece(this);
  if (m_isLink == LinkStatus::LINK) {
    // The partner's id is copied and the link cleared before the partner is sent home, so a call
    // that comes back to this piece finds no stack any more.
    const int32_t partner = m_linkChessId;
    if (auto* m = m_linkMark.Get()) m->SetActive(false);
    m_isLink = LinkStatus::NOLINK;
    m_linkChessId = -1;
    if (PieceManager::Inst) PieceManager::Inst->ByLinkGoHome(partner);
  }
}
