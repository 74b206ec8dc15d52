/*
 * Creates the pieces from one hidden template object and keeps them under several indexes: by
 * chess id, by colour, by being on the way, and by shared cell. Move records come in through
 * ChessMove or LocalChessMove, pass through PlayBean and become walks or flights home run by the
 * piece itself. A server message keeps the Ludo message queue waiting until its walks have
 * reported back through EndWalk, and then ReleaseQueue asks for the next message. CheckPieces,
 * ReposOverlap and LayoutCell decide who is struck on a cell and how the pieces left there stand.
 * The indexes hold plain pointers to pieces, so Release and OnDestroy must empty them together.
 */
#include "games/ludo/piece_manager.h"

#include <algorithm>

#include "assets/assets_manager.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "games/ludo/ld_config.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_net.h"
#include "games/ludo/piece.h"
#include "games/ludo/ui_ludo.h"
#include "hall/game_data.h"
#include "net/protocol/ludo.pb.h"
#include "ui/framework/ui_hooks.h"

namespace Game::Ludo {

namespace L = KorvelDomino::Ludo;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kKillSound = "Sounds/token_kill";

// Guards the four-entry arrays indexed by colour, so callers test it before casting a colour to
// size_t.
bool ValidColour(int32_t colour) { return colour >= 0 && colour <= 3; }

// Null while there is no GameData. The helpers below then answer "not local" and game type 0,
// which is the same value as kGameNormal.
const LDRoomInfo* RoomInfo() {
  GameData* data = GameData::Inst();
  return data ? &data->m_ldRoomInfo : nullptr;
}

bool IsLocalGame() {
  const LDRoomInfo* r = RoomInfo();
  return r && r->isLocal;
}

int32_t GameType() {
  const LDRoomInfo* r = RoomInfo();
  return r ? r->gameType : 0;
}

constexpr int32_t kGameNormal = 0;
constexpr int32_t kGameQuick = 2;

// Looks the piece's player id up in the manager's list of players who left a network game; without
// a game manager nobody counts as having left.
bool OwnerLeft(const Piece& piece) {
  const LDGameManager* gm = LDGameManager::Inst;
  if (!gm) return false;
  return std::find(gm->netleftPlayers.begin(), gm->netleftPlayers.end(), piece.m_playerId) != gm->netleftPlayers.end();
}

// A carried piece of a stack is hidden, so this test keeps it from being counted on a cell beside
// its carrier.
bool Shown(const Piece& piece) { return piece.gameObject() && piece.gameObject()->activeSelf(); }

void Scale(Piece& piece, float s) { piece.SetDisplayScale({s, s, 0.0f}); }

// The text serves the log only; an unlisted type still plays as an ordinary move in PlayBean.
const char* MoveTypeName(int32_t type) {
  switch (type) {
    case L::MoveNormal: return "MoveNormal";
    case L::MoveBeHit: return "MoveBeHit";
    case L::MoveWind: return "MoveWind";
    case L::MoveRainbow: return "MoveRainbow";
    case L::MoveRocket: return "MoveRocket";
    default: return "Unknown";
  }
}

const char* AreaName(int32_t area) {
  switch (area) {
    case L::Red: return "Red";
    case L::Green: return "Green";
    case L::Yellow: return "Yellow";
    case L::Blue: return "Blue";
    case L::Orange: return "Orange";
    default: return "Unknown";
  }
}

}  // namespace

PieceManager::PieceManager() = default;

// Inst is cleared only while it still points here, so the late end of an old board does not wipe
// the manager of a newer one.
PieceManager::~PieceManager() {
  if (Inst == this) Inst = nullptr;
}

void PieceManager::DeclareReferences(engine::References& refs) {
  MonoBehaviour::DeclareReferences(refs);
  refs(m_pieceRoot, m_pieceTemplate);
}

// Publishes the instance, then finds the parent for the pieces and the template. A missing part is
// logged and not fatal here; InsPieces checks the template again before it copies it.
void PieceManager::Awake() {
  Inst = this;
  if (engine::Transform* root = transform()->Find("Pieces")) m_pieceRoot = root;
  else Debuger::Error("PieceManager: the board has no \"Pieces\"");
  if (engine::Transform* item = transform()->Find("pieceItem")) {
    m_pieceTemplate = item->gameObject();
    // The template stays hidden so that it does not show as an extra piece; InsPieces switches its
    // copies on one by one.
    item->gameObject()->SetActive(false);
  } else {
    Debuger::Error("PieceManager: the board has no \"pieceItem\"");
  }
  AssetsManager& assets = AssetsManager::Instance();
  // The sprite number is the colour itself, so colour 2 takes "chess_2" and "link_2".
  for (int32_t c = 0; c < 4; ++c) {
    m_pieceSprites[static_cast<size_t>(c)] = assets.LoadAtlasSprite(kAtlas, "chess_" + std::to_string(c));
    m_linkSprites[static_cast<size_t>(c)] = assets.LoadAtlasSprite(kAtlas, "link_" + std::to_string(c));
  }
}

// Listens only while enabled. A listener added here needs its matching removal in OnDisable, or it
// would be added a second time at the next enable.
void PieceManager::OnEnable() {
  EventManager& ev = EventManager::Instance();
  ev.LudoAreaPlayerLeft.AddListener(this, &PieceManager::OnLocalPlayerLeft);
  ev.LudoPieceMoveFinished.AddListener(this, &PieceManager::OnPieceMoveFinished);
  ev.PieceArriveEvent.AddListener(this, &PieceManager::OnPieceArrive);
}

void PieceManager::OnDisable() {
  EventManager& ev = EventManager::Instance();
  ev.LudoAreaPlayerLeft.RemoveListener(this, &PieceManager::OnLocalPlayerLeft);
  ev.LudoPieceMoveFinished.RemoveListener(this, &PieceManager::OnPieceMoveFinished);
  ev.PieceArriveEvent.RemoveListener(this, &PieceManager::OnPieceArrive);
}

void PieceManager::OnDestroy() {
  // The piece objects go with the board; only the references are dropped.
  m_pieces.clear();
  m_cellPieces.clear();
  m_activePieces.clear();
  for (auto& list : m_colourPieces) list.clear();
  for (auto& list : m_activeColourPieces) list.clear();
  walking_.clear();
  m_lastLinkPiece = nullptr;
  if (Inst == this) Inst = nullptr;
}

// ---------------------------------------------------------------- pieces

void PieceManager::InsPieces(const L::PlayerColorSelect& player, int32_t seat, int32_t skin) {
  (void)skin;
  // The record's idx is handed on as the player id and the seat goes last, an order that is easy
  // to swap because both are plain integers.
  std::vector<L::ChessData> datas(player.chess().begin(), player.chess().end());
  InsPieces(player.color(), player.idx(), datas, seat);
}

// Makes or reuses up to four pieces of one colour and places each from its record. A chess id
// already on the board keeps its object, so a repeated call moves the existing pieces instead of
// doubling them.
void PieceManager::InsPieces(int32_t colour, int32_t playerId, const std::vector<L::ChessData>& chessDatas,
                             int32_t sitId) {
  if (!ValidColour(colour) || sitId < 0 || sitId > 3) {
    Debuger::Error("PieceManager: pieces of colour {0} at seat {1} do not fit the board", colour, sitId);
    return;
  }
  engine::GameObject* tmpl = m_pieceTemplate.Get();
  if (!tmpl) {
    Debuger::Error("PieceManager: no piece template; the pieces of colour {0} are not made", colour);
    return;
  }
  const auto c = static_cast<size_t>(colour);
  // The colour's sprites are put on the template before it is copied, so the copies made below
  // start with them. A piece that already exists is not touched by this.
  if (engine::Transform* img = tmpl->transform()->Find("piece/Pos/piece"))
    if (auto* image = img->GetComponent<engine::Image>()) image->SetSprite(m_pieceSprites[c]);
  if (engine::Transform* link = tmpl->transform()->Find("piece/Pos/piece/Link"))
    if (auto* image = link->GetComponent<engine::Image>()) image->SetSprite(m_linkSprites[c]);
  // Fewer than four records are accepted and only logged; the loop below also stops at four if
  // there are more.
  if (chessDatas.size() < 4) Debuger::Log("PieceManager: colour {0} comes with {1} pieces", colour, chessDatas.size());
  for (size_t i = 0; i < chessDatas.size() && i < 4; ++i) {
    const L::ChessData& data = chessDatas[i];
    Piece* piece = nullptr;
    if (auto it = m_pieces.find(data.chessid()); it != m_pieces.end()) {
      piece = it->second;
      // Both tests must fail for a skip: the piece shows another colour and is also not in this
      // colour's list. This keeps one chess id from being placed for two colours.
      if (piece->m_type != colour && std::find(m_colourPieces[c].begin(), m_colourPieces[c].end(), piece) ==
                                         m_colourPieces[c].end()) {
        Debuger::Error("PieceManager: chess id {0} belongs to colour {1}, not {2}; skipped", data.chessid(),
                       piece->m_type, colour);
        continue;
      }
    } else {
      engine::GameObject* obj = engine::Object::Instantiate(tmpl, m_pieceRoot.Get(), false);
      if (!obj) continue;
      obj->SetName(std::to_string(i));
      obj->SetActive(true);
      piece = obj->GetComponent<Piece>();
      if (!piece) piece = obj->AddComponent<Piece>();
      piece->EnsureInit();
      // Entered under its id and colour before SetPos runs, so a lookup made while the piece is
      // being placed already finds it.
      m_pieces[data.chessid()] = piece;
      m_colourPieces[c].push_back(piece);
    }
    SetPos(data, piece, colour, static_cast<int32_t>(i), sitId, playerId);
  }
}

// Turns a record's grid position into one of three places: 101 and above is the home slot, above
// -6 is a cell on the way, and the rest is the finish slot. For example, a network record at 101
// stands at home with scale 1, and one at -6 goes to its finish slot with kAsideScale. Local
// records use their grid directly as the cell index; network records need the area to find it.
void PieceManager::SetPos(const L::ChessData& data, Piece* piece, int32_t colour, int32_t pieceIndex, int32_t sitId,
                          int32_t playerId) {
  if (!piece) return;
  // Takes back an offset left from a shared cell before the new place is set.
  piece->AdjustToPos(Vector3::zero());
  int32_t grid = data.gridposition();
  const bool local = IsLocalGame();
  // In a quick network game a record with iswin 1 keeps its own position only for piece index 3;
  // indexes 0 to 2 are set at home whatever the grid says.
  if (!local && GameType() == kGameQuick && data.iswin() == 1 && pieceIndex != 3) grid = 101;
  if (!local && !LDConfig::IsKnownGridPosition(grid)) {
    Debuger::Error("PieceManager: chess id {0} at grid position {1}, which the board does not have; set at home",
                   data.chessid(), grid);
    grid = 101;
  }
  // Clamped because both values index fixed four-entry tables, and a re-entry passes whatever the
  // piece holds.
  const auto seat = static_cast<size_t>(std::clamp(sitId, 0, 3));
  const auto slot = static_cast<size_t>(std::clamp(pieceIndex, 0, 3));
  PieceStatus status;
  float scale;
  if (grid >= 101) {
    piece->SetPos(LDConfig::HomeSlots[seat][slot]);
    status = PieceStatus::HOME;
    scale = 1.0f;
  } else if (grid > -6 && !(local && (grid < 0 || data.iswin() >= LDConfig::kEndOfPath))) {
    // (A local record names a finished piece by its path index 57; its cell is below 0.)
    const int32_t cell = local ? grid : LDConfig::GetCellIndex(grid, data.area());
    piece->SetPos(LDConfig::CellPosition(cell));
    // The resting scale first: registering in a shared cell sets the side scale.
    if (!piece->GetPieceAniStatus()) Scale(*piece, kRestScale);
    // This branch returns early so that the Scale call at the end does not overwrite the side
    // scale that the status change may have set.
    piece->SetPieceStatus(PieceStatus::ONTHEWAY, sitId, playerId, colour, pieceIndex, data, false, false);
    return;
  } else {
    // A local record names its finish area itself, while a network record's finish slot is chosen
    // by colour.
    const int32_t area = local ? data.area() : colour;
    piece->SetPos(LDConfig::GetFinishSlot(area, pieceIndex));
    status = PieceStatus::FINISH;
    scale = kAsideScale;
  }
  piece->SetPieceStatus(status, sitId, playerId, colour, pieceIndex, data, false, false);
  Scale(*piece, scale);
}

// Places the existing pieces again from a full room state. The cell and active lists are emptied
// first so that no piece stays registered at its old cell, while the id and colour lists stay
// because no piece is created or destroyed. A record with an unknown id or colour is skipped and
// its piece stays where it was.
void PieceManager::NetRevert(const L::GameRoomData& data) {
  m_cellPieces.clear();
  m_activePieces.clear();
  for (auto& list : m_activeColourPieces) list.clear();
  for (const L::ChessData& d : data.chess()) {
    Piece* piece = GetPieceByChessid(d.chessid());
    if (!piece) {
      Debuger::Log("PieceManager: re-entry names chess id {0}, which the board does not have; skipped", d.chessid());
      continue;
    }
    if (!ValidColour(d.color())) {
      Debuger::Log("PieceManager: re-entry gives chess id {0} the colour {1}; skipped", d.chessid(),
                   static_cast<int32_t>(d.color()));
      continue;
    }
    piece->SetLinkNum(0);
    // Piece index, seat and player id are taken from the piece, as they were set when it was
    // created; only the position data comes from the record.
    SetPos(d, piece, d.color(), piece->m_pieceIndex, piece->m_playerSitId, piece->m_playerId);
  }
}

// Puts the colour's pieces back in the yard of the given seat without a flight. The slot is the
// piece's order in the colour's list. Hidden pieces are shown again and their stack is undone, so
// a carried piece reappears too.
void PieceManager::SetPieceHomeLeft(int32_t colour, int32_t sitId) {
  if (!ValidColour(colour) || sitId < 0 || sitId > 3) return;
  const auto& list = m_colourPieces[static_cast<size_t>(colour)];
  for (size_t i = 0; i < list.size() && i < 4; ++i) {
    Piece* piece = list[i];
    piece->SetPos(LDConfig::HomeSlots[static_cast<size_t>(sitId)][i]);
    Scale(*piece, 1.0f);
    if (piece->gameObject()) piece->gameObject()->SetActive(true);
    piece->RevertLink();
  }
}

// ---------------------------------------------------------------- moves

void PieceManager::ChessMove(const L::ChessMoveResponse& move, bool fromServer) {
  if (!fromServer) {
    if (UILudo* ui = UILudo::Inst) ui->CancelTurnCount();
    if (move.chessmovebean().empty()) m_predictedMove.reset();
    else m_predictedMove = move.chessmovebean(0).chessid();
  } else if (m_predictedMove) {
    const int32_t predicted = *m_predictedMove;
    m_predictedMove.reset();
    const bool found = std::any_of(move.chessmovebean().begin(), move.chessmovebean().end(),
                                   [predicted](const L::ChessMoveBean& b) { return b.chessid() == predicted; });
    if (!found) {
      Debuger::Log("PieceManager: the server moved other pieces than chess id {0}; the game state is asked again",
                   predicted);
      // The hold is given up without calling NextMsg, since the message list is reset just below;
      // a walk that ends later then finds nothing to release.
      holdsMessage_ = false;
      walking_.clear();
      if (LudoNet* net = LudoNet::Existing()) {
        net->ResetMsgList();
        net->SendFlushGameInfo();
      }
      return;
    }
  }

  if (fromServer) {
    if (holdsMessage_ && !walking_.empty())
      Debuger::Log("PieceManager: a move message came while {0} walks of the last still ran", walking_.size());
    // Walks left over from the last message no longer count, so their ends cannot release the
    // queue in place of this message's walks.
    walking_.clear();
    holdsMessage_ = true;
  }
  // A piece may end its walk at once inside PlayBean. Without this counter the first such end
  // would empty walking_ and release the queue while later beans of the same message were still
  // unplayed.
  ++openWalks_;
  if (move.chessmovebean().empty()) Debuger::Log("PieceManager: a move message without pieces");
  for (const L::ChessMoveBean& bean : move.chessmovebean()) PlayBean(bean, move.time(), fromServer, true);
  --openWalks_;
  // Covers messages whose walks all ended inside the loop, or that started none, such as an empty
  // message or one with only flights home. Otherwise the last EndWalk does the release.
  if (fromServer && walking_.empty()) ReleaseQueue();
}

// Plays the beans without a queue hold, a prediction or the log lines; flights home started this
// way add nothing to the MVP count.
void PieceManager::LocalChessMove(const L::ChessMoveResponse& move) {
  for (const L::ChessMoveBean& bean : move.chessmovebean()) PlayBean(bean, move.time(), false, false);
}

// Sends one bean either to a flight home or to a walk. The flag fromServer decides whether the
// walk holds the queue; logged decides about the log and also about the MVP entry for a piece sent
// home.
void PieceManager::PlayBean(const L::ChessMoveBean& bean, int32_t timeMs, bool fromServer, bool logged) {
  const int32_t id = bean.chessid();
  const int32_t grid = bean.gridposition();
  Piece* piece = GetPieceByChessid(id);
  if (!piece) {
    Debuger::Log("PieceManager: move of chess id {0}, which the board does not have; skipped", id);
    return;
  }
  if (logged) {
    Debuger::Log("收到棋子移动信息，要去的坐标是:{0}", grid);
    Debuger::Log("移动类型是:{0}", MoveTypeName(bean.type()));
    Debuger::Log("移动的时间是：{0}", timeMs);
    Debuger::Log("棋子要去的地方{0}", AreaName(bean.area()));
    Debuger::Log("棋子id{0}", id);
  }
  // The piece itself refuses places the board does not have, moves of a finished piece and
  // moves of a player who left; each ends its walk at once.
  if (grid > LDConfig::HomeGridAbove) {
    // Sent home: the flight runs on its own and holds no message.
    if (UILudo* ui = UILudo::Inst)
      if (auto* rect = piece->m_rect.Get()) ui->ShowHomeFly(rect->localPosition().x, rect->localPosition().y);
    // The owner is copied now and the piece is looked up by id later, so the callback does not
    // depend on the piece pointer after the flight.
    const int32_t owner = piece->m_playerId;
    const bool mvp = logged;
    PieceGoHone(id, [this, id, owner, mvp] {
      ShowPieceEmoji(id, true);
      if (mvp)
        if (LDGameManager* gm = LDGameManager::Inst) gm->AddLDMvp(owner, MvpType::BeFight);
    });
    if (logged) Debuger::Log("HomeFly======================");
    return;
  }
  m_isPieceAction = true;
  // Must come before the move starts. A move the piece refuses ends its walk at once, and if the
  // entry were added afterwards nobody would remove it and the queue would stay held.
  if (fromServer) HoldWalk(piece);
  if (bean.type() == L::MoveRocket) piece->OnRocketMove(grid, static_cast<float>(timeMs), bean.area(), bean.type());
  else piece->OnNetMove(grid, static_cast<float>(timeMs), bean.area(), bean.type());
}

// Gathers the offers by piece before handing them out, so a piece gets its whole choice in one
// call. Items (chess 5, 3), (chess 5, 6) and (chess 5, 3) become one group for chess 5 with the
// values 3 and 6. Nothing is offered while the game manager plays automatically.
void PieceManager::ChessCanMoveList(const L::GameChessCanMoveListResponse& list) {
  if (LDGameManager* gm = LDGameManager::Inst; gm && gm->m_isAuto) return;
  Debuger::Log("Get Chess Move List");
  std::vector<ChessMoveItemPlus> groups;
  for (const L::ChessMoveItem& item : list.item()) {
    if (!HasPiece(item.chessid())) {
      Debuger::Log("PieceManager: move offer for chess id {0}, which the board does not have; skipped", item.chessid());
      continue;
    }
    auto g = std::find_if(groups.begin(), groups.end(),
                          [&](const ChessMoveItemPlus& p) { return p.chessId == item.chessid(); });
    if (g == groups.end()) {
      groups.emplace_back(item.chessid());
      // Taken anew from the end because emplace_back may move the vector's storage and leave the
      // old iterator invalid.
      g = groups.end() - 1;
    }
    if (std::find(g->dices.begin(), g->dices.end(), item.num()) != g->dices.end()) continue;
    g->AddChessMoveItem(item);
    g->dices.push_back(item.num());
  }
  for (const ChessMoveItemPlus& g : groups)
    if (Piece* piece = GetPieceByChessid(g.chessId)) piece->SetPieceTouchableNet(g);
}

// Passes the chosen id to every piece of the colour, so each can withdraw its own offer.
void PieceManager::OnPlayerSelected(int32_t colour, int32_t chessId) {
  if (!ValidColour(colour)) return;
  for (Piece* piece : m_colourPieces[static_cast<size_t>(colour)]) piece->SetDiceUntouchable(chessId);
}

void PieceManager::PieceGoHone(int32_t chessId, std::function<void()> onHome) {
  if (Piece* piece = GetPieceByChessid(chessId)) piece->GoHome(std::move(onHome));
}

// Only pieces already at home are left out, so finished pieces of the colour are sent back as
// well.
void PieceManager::OtherChessGoHome(int32_t colour, Piece* piece) {
  if (!ValidColour(colour)) return;
  for (Piece* other : m_colourPieces[static_cast<size_t>(colour)])
    if (other != piece && other->m_status != PieceStatus::HOME) other->GoHome(nullptr);
}

void PieceManager::OnPlayerLeft(int32_t colour, bool local) {
  (void)local;
  if (!ValidColour(colour)) return;
  for (Piece* piece : m_colourPieces[static_cast<size_t>(colour)])
    if (piece->m_status != PieceStatus::HOME) piece->GoHome(nullptr);
}

// Turns a seat counted from the local player into a colour: with own area 3, seat 2 gives (2 + 3)
// % 4 = 1. Without a valid own area the seat number is the colour.
void PieceManager::OnLocalPlayerLeft(int32_t seat, bool wasCurrent) {
  (void)wasCurrent;
  if (seat < 0 || seat > 3) return;
  const LDGameManager* gm = LDGameManager::Inst;
  const int32_t me = gm && ValidColour(gm->m_meArea) ? gm->m_meArea : 0;
  OnPlayerLeft((seat + me) % 4, true);
}

void PieceManager::ByLinkGoHome(int32_t chessId) {
  Piece* piece = GetPieceByChessid(chessId);
  if (!piece) return;
  // The crying face is left out when the owner has quit, since the piece then goes home without
  // having been struck.
  if (!OwnerLeft(*piece)) piece->ShowPieceEmoji(true);
  piece->ByLinkGoHome();
}

// Despite its name it checks nothing and sends no piece home; it only clears the flag that
// PlayBean sets when a walk starts.
void PieceManager::CheckGoHome(int32_t colour, int32_t points) {
  (void)colour, (void)points;
  m_isPieceAction = false;
}

void PieceManager::ShowPieceEmoji(int32_t chessId, bool cry) {
  if (Piece* piece = GetPieceByChessid(chessId)) piece->ShowPieceEmoji(cry);
}

Vector3 PieceManager::GetPiecePos(int32_t chessId) const {
  const Piece* piece = GetPieceByChessid(chessId);
  return piece ? piece->GetPiecePos() : Vector3::zero();
}

// Null for an unknown id, so callers must test it. The pointer is good only until Release or the
// end of the board.
Piece* PieceManager::GetPieceByChessid(int32_t chessId) const {
  auto it = m_pieces.find(chessId);
  return it == m_pieces.end() ? nullptr : it->second;
}

std::vector<Piece*> PieceManager::GetPieceListByPlayerid(int32_t playerId) const {
  std::vector<Piece*> out;
  for (const auto& list : m_colourPieces)
    for (Piece* piece : list)
      if (piece->m_playerId == playerId) out.push_back(piece);
  return out;
}

std::vector<Piece*> PieceManager::GetMyPieces() const {
  const LDGameManager* gm = LDGameManager::Inst;
  return gm ? GetPieceListByPlayerid(gm->m_mePlayerId) : std::vector<Piece*>{};
}

// Returns the piece that has been on the colour's active list longest, or null when none is on the
// way.
Piece* PieceManager::GetActivePiece(int32_t colour) const {
  if (!ValidColour(colour)) return nullptr;
  const auto& list = m_activeColourPieces[static_cast<size_t>(colour)];
  return list.empty() ? nullptr : list.front();
}

std::vector<L::ChessData> PieceManager::GetAreaPieceStatus(int32_t colour) const {
  std::vector<L::ChessData> out;
  if (!ValidColour(colour)) return out;
  for (const Piece* piece : m_colourPieces[static_cast<size_t>(colour)]) out.push_back(piece->GetLocalChessData());
  return out;
}

std::vector<Piece*> PieceManager::GetAllMoveFinishPiece_SignList() const {
  std::vector<Piece*> out;
  for (const auto& list : m_colourPieces)
    for (Piece* piece : list)
      if (piece->m_status == PieceStatus::FINISH && std::find(out.begin(), out.end(), piece) == out.end())
        out.push_back(piece);
  return out;
}

bool PieceManager::VerifyHasPieceIsMoveFinish(int32_t playerId) const {
  for (const Piece* piece : GetPieceListByPlayerid(playerId))
    if (piece->m_status == PieceStatus::FINISH) return true;
  return false;
}

// The empty case is answered first because all_of is true for an empty list, which would make a
// player without pieces a winner.
bool PieceManager::VerifyAllPieceIsMoveFinish(int32_t playerId) const {
  const auto pieces = GetPieceListByPlayerid(playerId);
  if (pieces.empty()) return false;
  return std::all_of(pieces.begin(), pieces.end(), [](const Piece* p) { return p->m_status == PieceStatus::FINISH; });
}

// Applies to any player count other than 2. In a quick game one finished piece of the own player
// is enough, in a normal game all must be finished, and other game types give false.
bool PieceManager::IsWin4P() const {
  const LDRoomInfo* r = RoomInfo();
  const LDGameManager* gm = LDGameManager::Inst;
  if (!r || !gm || r->playerNum == 2) return false;
  if (r->gameType == kGameQuick) return VerifyHasPieceIsMoveFinish(gm->m_mePlayerId);
  if (r->gameType == kGameNormal) return VerifyAllPieceIsMoveFinish(gm->m_mePlayerId);
  return false;
}

// Adding a piece twice changes nothing. The colour list is filled only together with the main
// list, so the two stay in step.
void PieceManager::AddActivePieces(Piece* piece) {
  if (!piece || std::find(m_activePieces.begin(), m_activePieces.end(), piece) != m_activePieces.end()) return;
  m_activePieces.push_back(piece);
  if (ValidColour(piece->m_type)) m_activeColourPieces[static_cast<size_t>(piece->m_type)].push_back(piece);
}

// The piece is taken from all colour lists, not just that of its present colour. Its cell is read
// from m_curPosIndex, so call this while that index still names the cell being left.
void PieceManager::RemoveActivePiece(Piece* piece) {
  if (!piece) return;
  m_activePieces.erase(std::remove(m_activePieces.begin(), m_activePieces.end(), piece), m_activePieces.end());
  for (auto& list : m_activeColourPieces) list.erase(std::remove(list.begin(), list.end(), piece), list.end());
  ReposOverlap(piece->m_curPosIndex, piece);
}

bool PieceManager::HasPiece(int32_t chessId) const { return m_pieces.count(chessId) != 0; }

bool PieceManager::IsPieceMoving(int32_t chessId) const {
  const Piece* piece = GetPieceByChessid(chessId);
  return piece && piece->m_isMoving;
}

// The event is stored on the piece to wait for the end of its move; it is not carried out here.
void PieceManager::AddPieceGridEvent(int32_t chessId, const L::GridEventResponse& ev) {
  if (Piece* piece = GetPieceByChessid(chessId)) piece->m_grids.push_back(ev);
  else Debuger::Log("PieceManager: grid event for chess id {0}, which the board does not have; skipped", chessId);
}

int32_t PieceManager::FinishedCount(int32_t colour) const {
  if (!ValidColour(colour)) return 0;
  const auto& list = m_colourPieces[static_cast<size_t>(colour)];
  return static_cast<int32_t>(
      std::count_if(list.begin(), list.end(), [](const Piece* p) { return p->m_status == PieceStatus::FINISH; }));
}

// Destroys the piece objects and forgets all that refers to them. The hold is dropped without
// asking for the next message, so clearing the board does not drive the queue on. Sprites and
// template stay, so pieces can be made again.
void PieceManager::Release() {
  walking_.clear();
  holdsMessage_ = false;
  for (auto& [id, piece] : m_pieces)
    if (piece && piece->gameObject()) engine::Object::Destroy(piece->gameObject());
  m_pieces.clear();
  m_cellPieces.clear();
  m_activePieces.clear();
  m_curStep.clear();
  m_localLinkIndex.clear();
  for (auto& list : m_colourPieces) list.clear();
  for (auto& list : m_activeColourPieces) list.clear();
  m_lastLinkPiece = nullptr;
  m_lastLinkId = -1;
  m_predictedMove.reset();
}

// Also gives up the sprites. They are loaded in Awake, so use Release instead when the same board
// is to get new pieces.
void PieceManager::ClearAll() {
  Release();
  for (auto& s : m_pieceSprites) s.reset();
  for (auto& s : m_linkSprites) s.reset();
}

// A visual check of the cell table: one template copy stands on each cell at resting scale. The
// copies enter none of the lists, so Release does not remove them.
void PieceManager::GenAllDices() {
  engine::GameObject* tmpl = m_pieceTemplate.Get();
  if (!tmpl) return;
  for (const Vector3& p : LDConfig::CellPositions) {
    engine::GameObject* obj = engine::Object::Instantiate(tmpl, m_pieceRoot.Get(), false);
    obj->SetActive(true);
    obj->transform()->SetLocalPosition(p);
    obj->transform()->SetLocalScale({kRestScale, kRestScale, 0.0f});
  }
}

// Does the same for the cells of the coloured areas and for the finish slots, each at the scale
// SetPos uses there.
void PieceManager::GenAllDices1() {
  engine::GameObject* tmpl = m_pieceTemplate.Get();
  if (!tmpl) return;
  auto place = [&](const Vector3& p, float s) {
    engine::GameObject* obj = engine::Object::Instantiate(tmpl, m_pieceRoot.Get(), false);
    obj->SetActive(true);
    obj->transform()->SetLocalPosition(p);
    obj->transform()->SetLocalScale({s, s, 0.0f});
  };
  for (const auto& area : LDConfig::AreaCellPositions)
    for (const Vector3& p : area) place(p, kRestScale);
  for (const auto& seat : LDConfig::FinishSlots)
    for (const Vector3& p : seat) place(p, kAsideScale);
}

void PieceManager::DebugActivePieces() const {
  Debuger::Log("Count is : {0}", m_activePieces.size());
  std::string line = "Piece is :";
  for (const Piece* piece : m_activePieces) line += std::to_string(piece->m_pieceIndex) + "   ";
  Debuger::Log("{0}", line);
}

// ---------------------------------------------------------------- the queue

void PieceManager::HoldWalk(Piece* piece) { walking_.push_back(piece); }

// Takes off one entry and releases the queue when the last is gone. With pieces A and B walking,
// A's end leaves B holding the message and B's end asks for the next. A piece without an entry, as
// after a local walk, changes nothing.
void PieceManager::EndWalk(Piece* piece) {
  auto it = std::find(walking_.begin(), walking_.end(), piece);
  if (it == walking_.end()) return;
  walking_.erase(it);
  if (walking_.empty() && openWalks_ == 0) ReleaseQueue();
}

void PieceManager::ReleaseQueue() {
  if (!holdsMessage_) return;
  // Cleared before NextMsg, because the next message may be played inside that call and set its
  // own hold, which a later clear would wipe out.
  holdsMessage_ = false;
  if (LudoNet* net = LudoNet::Existing()) net->NextMsg();
}

// ---------------------------------------------------------------- cells, kills and stacks

void PieceManager::CheckPieces(int32_t cell, Piece* piece) {
  if (!piece || m_activePieces.size() <= 1 || piece->m_status != PieceStatus::ONTHEWAY) return;
  auto found = m_cellPieces.find(cell);
  if (found != m_cellPieces.end()) {
    auto& list = found->second.Get(piece->m_type);
    if (std::find(list.begin(), list.end(), piece) == list.end()) list.push_back(piece);
  } else {
    CellColours map;
    // Cells with a single piece have no entry, so the piece that was waiting here is found by its
    // position index. Hidden, carried pieces are left out.
    for (Piece* p : m_activePieces)
      if (p->m_curPosIndex == cell && Shown(*p)) map.Get(p->m_type).push_back(p);
    found = m_cellPieces.emplace(cell, std::move(map)).first;
  }
  CellColours& map = found->second;
  if (!LDConfig::IsSafeCell(cell)) {
    std::vector<int32_t> victims;
    for (const auto& [colour, list] : map.colours)
      if (colour != piece->m_type && list.size() <= 1) victims.push_back(colour);
    if (!victims.empty()) {
      LocalPieceFight(piece);
      // The struck pieces are collected first, because Erase drops the lists that name them.
      std::vector<Piece*> sent;
      for (int32_t colour : victims)
        if (const auto* list = map.Find(colour)) sent.insert(sent.end(), list->begin(), list->end());
      for (int32_t colour : victims) map.Erase(colour);
      // Only a local game sends them home from here. In a network game the server's own move beans
      // do that, and this method just takes them off the cell.
      if (IsLocalGame()) {
        if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(kKillSound, 5, 1.0f);
        piece->ShowPieceEmoji(false);
        for (Piece* victim : sent) {
          victim->GoHome(nullptr);
          victim->ShowPieceEmoji(true);
        }
      }
    }
  }
  LayoutCell(cell);
}

// Arranges the pieces of a cell by the number of colours on it. Two or more colours get one side
// offset each, shared by all pieces of that colour; a single colour stands in the centre. The
// stack number shown is the colour's piece count. An entry survives only while it has several
// colours or several pieces.
void PieceManager::LayoutCell(int32_t cell) {
  auto found = m_cellPieces.find(cell);
  if (found == m_cellPieces.end()) return;
  CellColours& map = found->second;
  const auto n = static_cast<int32_t>(map.ColourCount());
  if (n >= 2) {
    const auto offsets = GetSideOffsets(Vector2{0.0f, 0.0f}, n);
    for (size_t k = 0; k < map.colours.size(); ++k) {
      const auto& list = map.colours[k].second;
      const Vector2 at = k < offsets.size() ? offsets[k] : Vector2{0.0f, 0.0f};
      for (Piece* p : list) {
        p->GoToSide(at);
        p->SetLinkNum(static_cast<int32_t>(list.size()));
      }
    }
    return;
  }
  if (n == 1) {
    // A copy, so the loop does not depend on the entry while the pieces are adjusted.
    const auto list = map.colours.front().second;
    for (Piece* p : list) {
      p->AdjustToPos(Vector3::zero());
      p->SetLinkNum(static_cast<int32_t>(list.size()));
    }
    if (list.size() > 1) return;
  }
  // Reached with one lone piece or none. The entry is not needed then, as CheckPieces rebuilds it
  // at the next arrival.
  m_cellPieces.erase(cell);
}

// Takes a leaving piece off its cell and lays out those who stay. If red leaves a cell shared with
// one green, green returns to the centre and the entry goes. With a null piece the cell is only
// laid out again; on a cell without an entry only the piece's own number is reset.
void PieceManager::ReposOverlap(int32_t cell, Piece* piece) {
  auto found = m_cellPieces.find(cell);
  if (found == m_cellPieces.end()) {
    if (piece) piece->SetLinkNum(0);
    return;
  }
  if (piece) {
    for (auto& [colour, list] : found->second.colours) {
      auto it = std::find(list.begin(), list.end(), piece);
      if (it == list.end()) continue;
      list.erase(it);
      piece->SetLinkNum(0);
      if (list.empty()) found->second.Erase(colour);
      // The loop must stop here, since Erase has just changed the container it walks over.
      break;
    }
  }
  LayoutCell(cell);
}

// Forgets the cell's entry but moves no piece; their offsets and numbers stay until something else
// sets them.
void PieceManager::RemoveOverlap(int32_t cell) { m_cellPieces.erase(cell); }

// Joins an existing entry only and does not lay the cell out; the caller has to see to the
// placing.
void PieceManager::InsertMapPiece(int32_t cell, Piece* piece) {
  auto found = m_cellPieces.find(cell);
  if (found == m_cellPieces.end() || !piece || piece->m_status != PieceStatus::ONTHEWAY) return;
  auto& list = found->second.Get(piece->m_type);
  if (std::find(list.begin(), list.end(), piece) == list.end()) list.push_back(piece);
}

// Changes nothing in spite of its name: it returns the scale for the piece, kAsideScale when it
// stands on a cell shared by several colours and 1 otherwise.
float PieceManager::SetSelect(const Piece* piece) const {
  if (!piece) return 1.0f;
  auto found = m_cellPieces.find(piece->m_curPosIndex);
  if (found == m_cellPieces.end() || found->second.ColourCount() <= 1) return 1.0f;
  const auto* list = found->second.Find(piece->m_chessData.color());
  return list && std::find(list->begin(), list->end(), piece) != list->end() ? kAsideScale : 1.0f;
}

// Counts the other colours that have exactly one visible piece on the cell. With one green and two
// blue there, a red piece gets 1. Whether the cell is safe is not tested here.
int32_t PieceManager::CheckPieceCountInMap(int32_t cell, const Piece* piece) const {
  if (!piece || m_activePieces.size() < 2) return 0;
  std::map<int32_t, int32_t> perColour;
  for (const Piece* p : m_activePieces)
    if (p->m_curPosIndex == cell && Shown(*p) && p->m_type != piece->m_type) ++perColour[p->m_type];
  return static_cast<int32_t>(
      std::count_if(perColour.begin(), perColour.end(), [](const auto& e) { return e.second == 1; }));
}

// Takes the piece named by m_fightChessId as the striker and turns the area and grid position into
// a cell; the count is 0 if either cannot be found.
int32_t PieceManager::CheckPieceCountInMap(int32_t area, int32_t gridPosition) const {
  const LDGameManager* gm = LDGameManager::Inst;
  const Piece* killer = gm ? GetPieceByChessid(gm->m_fightChessId) : nullptr;
  const int32_t cell = LDConfig::GetCellIndex(gridPosition, area);
  if (!killer || cell == LDConfig::kNoCell) return 0;
  return CheckPieceCountInMap(cell, killer);
}

// Makes one piece the carrier of another. The entry of the target cell is dropped for all colours,
// and the carrier returns to the centre before it takes the stack mark. The carrier is remembered
// for TestLink.
void PieceManager::GetLink(int32_t chessId, int32_t linkId, int32_t area, int32_t gridPosition) {
  Piece* carrier = GetPieceByChessid(chessId);
  if (!carrier || !HasPiece(linkId)) {
    Debuger::Log("PieceManager: stack of chess ids {0} and {1}, which the board does not both have; skipped", chessId,
                 linkId);
    return;
  }
  const int32_t cell = LDConfig::GetCellIndex(gridPosition, area);
  if (cell != LDConfig::kNoCell) RemoveOverlap(cell);
  carrier->AdjustToPos(Vector3::zero());
  carrier->Link(linkId);
  m_lastLinkId = chessId;
  m_lastLinkPiece = carrier;
}

// Splits a stack at the carrier's present cell. The given area and grid position are passed on to
// both pieces, but the place and the cell come from the carrier.
void PieceManager::ReleaseLink(int32_t chessId, int32_t area, int32_t gridPosition) {
  Piece* carrier = GetPieceByChessid(chessId);
  if (!carrier) {
    Debuger::Log("PieceManager: stack release of chess id {0}, which the board does not have; skipped", chessId);
    return;
  }
  const int32_t cell = carrier->m_curPosIndex;
  const Vector3 position = LDConfig::CellPosition(cell);
  // Looked up before the carrier is released, so a change of its link id in that call cannot lose
  // the partner.
  Piece* partner = GetPieceByChessid(carrier->m_linkChessId);
  carrier->ReleaseLink(position, cell, area, gridPosition);
  if (partner) {
    partner->ReleaseLink(position, cell, area, gridPosition);
    InsertMapPiece(cell, partner);
  }
  // Comes last, when both pieces are released and the partner is back in the cell's entry, if
  // there is one.
  carrier->ReCheckReleaseLinkPos();
}

void PieceManager::ByLink(int32_t carriedId, int32_t carrierId) {
  if (Piece* piece = GetPieceByChessid(carriedId)) piece->ByLink(carrierId);
}

// Undoes the most recent GetLink, using the target of the carrier's last move; without a
// remembered carrier it does nothing.
void PieceManager::TestLink() {
  if (!m_lastLinkPiece) return;
  ReleaseLink(m_lastLinkId, m_lastLinkPiece->m_moveInfo.area, m_lastLinkPiece->m_moveInfo.gridPos);
}

std::vector<Vector2> PieceManager::GetSideOffsets(Vector2 centre, int32_t n) const {
  // The full name is needed because this member hides the free function of the same name;
  // m_pieceDiff supplies the spacing.
  return Game::Ludo::GetSideOffsets(centre, n, m_pieceDiff);
}

}  // namespace Game::Ludo
