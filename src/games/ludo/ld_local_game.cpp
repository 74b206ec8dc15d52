// The game manager's side of a local Ludo game: set-up and restore from a saved record, the
// turn order, finishing and leaving, the end ranking, and saving to the user's record files.
// In a local game the user's colour is Red, so every seat is its colour value.
#include <algorithm>
#include <filesystem>

#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/util/utils.h"
#include "games/ludo/dice.h"
#include "games/ludo/dice_manager.h"
#include "games/ludo/ld_config.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ld_result_windows.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/piece.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/ui_ludo.h"
#include "hall/game_data.h"
#include "hall/hall_world.h"
#include "net/protocol/ludo.pb.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"

namespace Game::Ludo {

namespace L = KorvelDomino::Ludo;

namespace {

// The grid position written to a new game's pieces, except the first piece of each player in a
// quick game.
constexpr int32_t kHomeCell = 102;
constexpr int32_t kLocalSkin = 11000;
constexpr int32_t kNormal = 0;
constexpr int32_t kQuick = 2;

template <class T>
bool Has(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// 0 stands for no user data. It then goes into the record paths and the saved player id like any
// other id.
int64_t UserId() { return Game::Hall::HallWorld::UserData ? Game::Hall::HallWorld::UserData->id() : 0; }

LDRoomInfo& Room() { return GameData::Instance().m_ldRoomInfo; }

// False while there is no GameData, so the event handlers that begin with this test drop what
// arrives then.
bool Local() {
  GameData* data = GameData::Inst();
  return data && data->m_ldRoomInfo.isLocal;
}

// Whole seconds become ticks at 10,000,000 a second. The LL constant keeps the product in 64 bits:
// 1,700,000,000 s is already 17,000,000,000,000,000 ticks.
core::DateTime UtcNow() {
  return core::DateTime(core::Ticks(TimeHelper::GetUtcSeconds() * 10'000'000LL));
}

void PlayTurnSound(const char* name) {
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(std::string("Assets/GameData/") + name, 5, 1.0f);
}

}  // namespace

// Every listener added in the first branch must be removed in the second with the same object and
// method, so a new event needs a line in both. The dice flag is only cleared here; LocalGameInit
// sets it.
void LDGameManager::ListenLocal(bool on) {
  EventManager& ev = EventManager::Instance();
  if (on) {
    ev.PlayerMoveEvent.AddListener(this, &LDGameManager::OnPlayerMoveEvent);
    ev.NextPlayerEvent.AddListener(this, &LDGameManager::NextPlayer);
    ev.PieceMoveFinishEvent.AddListener(this, &LDGameManager::OnPieceMoveFinished);
    ev.LocalPlayerLeftEvent.AddListener(this, &LDGameManager::OnLocalPlayerLeft);
  } else {
    ev.PlayerMoveEvent.RemoveListener(this, &LDGameManager::OnPlayerMoveEvent);
    ev.NextPlayerEvent.RemoveListener(this, &LDGameManager::NextPlayer);
    ev.PieceMoveFinishEvent.RemoveListener(this, &LDGameManager::OnPieceMoveFinished);
    ev.LocalPlayerLeftEvent.RemoveListener(this, &LDGameManager::OnLocalPlayerLeft);
    // The dice throw their own values only while a local game runs.
    Dice::localGame = false;
  }
}

// Names, winners and leavers go by player index, while the turn order, dice and heads go by seat.
// The two numbers can differ: a two-player game uses seats 0 and 2.
int32_t LDGameManager::LocalPlayerIndex(int32_t seat) const {
  return LocalRecord::IndexOf(GameData::Inst() ? GameData::Inst()->m_ldRoomInfo.playerNum : 0, seat);
}

// m_curTurn is a position in the turn order, not a seat: with the order {0, 2}, turn 1 is seat 2.
// The range test also covers an empty order and the -1 held before a game.
int32_t LDGameManager::LocalTurnSeat() const {
  if (m_curTurn < 0 || m_curTurn >= static_cast<int32_t>(m_localPlayerSitArray.size())) return -1;
  return m_localPlayerSitArray[static_cast<size_t>(m_curTurn)];
}

// Builds or reads a record without touching the game in play, so a caller can still give up when
// it returns nothing.
std::optional<LDLocalInfo> LDGameManager::LoadGame(const std::string& name) {
  const LDRoomInfo& room = Room();
  if (name.empty()) {
    LDLocalInfo r;
    // The room's choice is forced into range: a player count of 0 gives a two-player game.
    // LocalGameInit later writes the clamped values back to the room.
    r.playerNum = std::clamp(room.playerNum, 2, 4);
    r.type = std::clamp(room.gameType, 0, 3);
    r.playerId = static_cast<int32_t>(UserId());
    r.curTurn = 0;
    for (int32_t i = 0; i < r.playerNum; ++i) {
      // Players without a name in the room are numbered from 1, so index 2 becomes "Player3".
      r.names.push_back(static_cast<size_t>(i) < room.playerNames.size() ? room.playerNames[static_cast<size_t>(i)]
                                                                        : "Player" + std::to_string(i + 1));
      const int32_t c = LocalRecord::SeatOf(r.playerNum, i);
      L::PlayerColorSelect sel;
      sel.set_idx(c);
      sel.set_color(static_cast<L::ChessMapArea>(c));
      for (int32_t k = 0; k < 4; ++k) {
        L::ChessData* d = sel.add_chess();
        // Piece ids must be unique across the table, because they number all players' pieces in
        // one run: player 0 has 0 to 3, player 1 has 4 to 7.
        d->set_chessid(4 * i + k);
        d->set_color(static_cast<L::ChessMapArea>(c));
        d->set_area(static_cast<L::ChessMapArea>(c));
        d->set_gridposition(kHomeCell);
        d->set_iswin(0);
        d->set_chesslinkid(-1);
        d->set_ismaster(0);
        if (r.type == kQuick && k == 0) {
          // In a quick game the first of the four pieces starts on the second entry of its seat's
          // path; the other three keep the home position.
          d->set_gridposition(LDConfig::SeatPaths[static_cast<size_t>(c)][1]);
          d->set_iswin(1);
        }
      }
      r.colors.push_back(std::move(sel));
    }
    // This id does not become the file name of a new game. LocalGameInit keeps the empty name, and
    // SaveGame picks a free one at the first save.
    r.roomId = std::to_string(TimeHelper::GetUtcSeconds());
    r.title = core::FormatDateTime(TimeHelper::LocalNow(), "G");
    r.saveTime = UtcNow();
    return r;
  }
  const auto file = LocalRecord::RecordFile(localRecordPath, UserId(), name);
  if (!file) return std::nullopt;
  std::optional<std::string> text;
  // A read can fail in two ways, by an exception or by an empty result; both are logged and end in
  // no record.
  try {
    text = Utils::ReadTextFile(*file);
  } catch (const std::exception& e) {
    Debuger::Error("Ludo record {0} cannot be read: {1}", name, e.what());
    return std::nullopt;
  }
  if (!text) {
    Debuger::Error("Ludo record {0} does not exist", name);
    return std::nullopt;
  }
  auto record = LDTools::FromJson(*text);
  if (!record) {
    Debuger::Error("Ludo record {0} is unreadable; no game is started", name);
    return std::nullopt;
  }
  // A record with player id 0 names no owner and opens for whichever user is current; another id
  // must match.
  if (record->playerId != 0 && record->playerId != UserId()) {
    Debuger::Error("Ludo record {0} belongs to user {1}; no game is started", name, record->playerId);
    return std::nullopt;
  }
  return record;
}

// The order matters: the record is loaded before the running state is cleared, then come the room,
// the table, the pieces and players, the turn order, the old winners and finally the turn. Each
// step reads what the earlier ones set.
bool LDGameManager::LocalGameInit() {
  m_meArea = kRed;
  const std::string name = m_selectedRecord ? m_selectedRecord->roomId : std::string();
  auto record = LoadGame(name);
  if (!record) {
    Debuger::Error("local Ludo game {0} is not started", name);
    return false;
  }
  m_isGameOver = false;
  m_chessBoardReady = true;
  // Empty for a new game, so LocalGameOver has no file to delete unless the game was saved
  // meanwhile.
  m_localRecordName = name;
  m_playerWinArray.clear();
  m_showedleft.clear();
  m_localRanking.clear();
  m_localRankingNames.clear();
  m_playerSitted.clear();
  m_curColorType = kOrange;
  Dice::localGame = true;

  // The room must be filled before the players are placed: LocalPlayerIndex needs playerNum, and
  // LocalUserSelectColor needs gameType.
  LDRoomInfo& room = Room();
  room.isLocal = true;
  room.playerNames = record->names;
  room.gameType = record->type;
  room.playerNum = record->playerNum;
  // The table (with its board, heads and dice) shows the game, alone.
  if (!UILudo::Inst) OpenTable();
  {
    Trelm::UIFramwork::UIManager& windows = Trelm::UIFramwork::UIManager::Instance();
    for (const char* name : {"MatchingWindow", "LoadingWindow"})
      if (windows.GetWindw(name)) windows.HideWindow(name);
    const std::vector<std::string> keep{"UILudo"};
    windows.DestroyAllWindow(false, &keep);
  }
  if (UILudo* ui = UILudo::Inst) ui->SetPlayingLayout(true);

  PieceManager* pm = PieceManager::Inst;
  if (pm) {
    // The pieces of the former game go before LocalUserSelectColor inserts those of the record.
    pm->Release();
    pm->m_isFight = {false, false, false, false};
    pm->m_isAddChance = {false, false, false, false};
    pm->m_curColour = kOrange;
    for (int32_t i = 0; i < record->playerNum; ++i) {
      const auto seat = static_cast<size_t>(LocalRecord::SeatOf(record->playerNum, i));
      // The fight flags are stored by seat, whereas colors and names are stored by player index,
      // hence the conversion.
      pm->m_isFight[seat] = record->fight[seat];
    }
  }
  m_mePlayerId = 0;
  // Set before the players are placed: LocalUserSelectColor marks the heads of leavers from this
  // list, and InitLocalPlayerSitArray keeps them out of the turn order.
  m_leavePlayers = record->leftIds;
  for (int32_t i = 0; i < record->playerNum; ++i) {
    const auto seat = static_cast<size_t>(LocalRecord::SeatOf(record->playerNum, i));
    LocalUserSelectColor(record->colors[static_cast<size_t>(i)], record->names[static_cast<size_t>(i)], record->fight[seat]);
  }
  // A stack of the record: the hidden partner is no piece of its cell's list.
  if (pm)
    for (const auto& [id, p] : pm->m_pieces)
      if (p->m_isLink == LinkStatus::BYLINK) pm->ReposOverlap(p->m_curPosIndex, p);

  // SaveGame refuses to run until this is set.
  m_localInfo = record;
  InitLocalPlayerSitArray(record->playerNum);
  // While this is set, OnLocalPlayerWin restores places and shortens the turn order but neither
  // passes the dice on nor ends the game.
  replayingLocal_ = true;
  for (int32_t i : record->winArray) OnLocalPlayerWin(LocalRecord::SeatOf(record->playerNum, i));
  replayingLocal_ = false;
  // Only the display is restored here. Going through OnLocalPlayerLeft would change the turn order
  // again and could end the game.
  for (int32_t i : record->showLeft) {
    if (!Has(m_showedleft, i)) m_showedleft.push_back(i);
    const int32_t seat = LocalRecord::SeatOf(record->playerNum, i);
    if (UILudo* ui = UILudo::Inst) ui->SetPlayerLeft(seat, i, Has(m_playerWinArray, i));
  }
  // The turn of the record, after the replayed winners have left the turn order.
  m_curTurn = record->curTurn;
  // A turn of 3 in an order of two seats, for example, falls back to position 0.
  if (m_curTurn < 0 || m_curTurn >= static_cast<int32_t>(m_localPlayerSitArray.size())) {
    Debuger::Warn("local Ludo record turn {0} is outside the turn order; the first seat plays", m_curTurn);
    m_curTurn = 0;
  }
  if (DiceManager* dice = DiceManager::Inst)
    if (const int32_t seat = LocalTurnSeat(); seat >= 0) dice->SetDiceStatus(seat);
  return true;
}

// Seats one player of the record: player entry, dice, head, then pieces. The colour doubles as the
// seat, so a value outside Red to Blue is refused before anything is changed.
void LDGameManager::LocalUserSelectColor(const L::PlayerColorSelect& colour, const std::string& name, bool fought) {
  const int32_t seat = colour.color();
  const int32_t id = colour.idx();
  if (seat < kRed || seat > kBlue) {
    Debuger::Error("local Ludo colour {0} is no seat", seat);
    return;
  }
  UILudo* ui = UILudo::Inst;
  DiceManager* dice = DiceManager::Inst;
  auto info = std::make_shared<L::PlayerShowInfo>();
  info->mutable_fplayerinfo()->set_idx(id);
  info->mutable_fplayerinfo()->set_nikename(name);
  info->set_sitnum(seat);
  LDPlayerInfo player(info);
  player.SetColorAndSit(seat, seat);
  m_playerSitted[id] = player;
  const int32_t index = LocalPlayerIndex(seat);
  // Only the first player turns the board and gets the dice marked as the user's own, although all
  // players share the device.
  if (id == m_mePlayerId && index == 0) {
    if (ui) ui->TurnBoard(seat);
    if (dice) dice->SetDiceInfo(seat, seat, id, true);
  } else if (dice) {
    dice->SetDiceInfo(seat, seat, id, false);
  }
  if (ui) ui->ShowLocalPlayerHead(seat, id, name);
  if (ui && Has(m_leavePlayers, index)) ui->SetPlayerLeft(seat, id, false);
  // Outside normal games, a seat that has not yet fought is shown as having no entry.
  if (ui && Room().gameType != kNormal && !fought) ui->SetNoEntry(seat, true);
  if (PieceManager* pm = PieceManager::Inst) pm->InsPieces(colour, seat, kLocalSkin);
}

// Two players need no filter for leavers: a departure leaves a single seat, which ends the game,
// and a finished game cannot be saved. With four players and the one at seat 1 gone, the order is
// {0, 2, 3}.
void LDGameManager::InitLocalPlayerSitArray(int32_t playerNum) {
  m_localPlayerSitArray.clear();
  if (playerNum == 2) {
    m_localPlayerSitArray = {0, 2};
    return;
  }
  for (int32_t seat = 0; seat < playerNum && seat < 4; ++seat)
    if (!Has(m_leavePlayers, LocalPlayerIndex(seat))) m_localPlayerSitArray.push_back(seat);
}

void LDGameManager::NextPlayer() {
  if (!Local() || m_isGameOver || m_localPlayerSitArray.empty()) return;
  // Steps to the next position and wraps: in an order of three, turn 2 goes to 0. A negative turn
  // also starts at 0.
  m_curTurn = m_curTurn + 1 >= static_cast<int32_t>(m_localPlayerSitArray.size()) || m_curTurn < 0 ? 0 : m_curTurn + 1;
  const int32_t seat = LocalTurnSeat();
  PlayTurnSound(seat == 0 ? "Sounds/my_turn" : "Sounds/opp_turn");
  // The former player's steps must be gone before the dice pass to the next seat.
  if (PieceManager* pm = PieceManager::Inst) pm->m_curStep.clear();
  if (DiceManager* dice = DiceManager::Inst) dice->SetDiceStatus(seat);
}

// Takes a seat out and keeps m_curTurn meaningful. With order {0, 1, 2, 3} and turn 2, removing
// seat 0 gives {1, 2, 3} and turn 1, still seat 2. Removing seat 2 itself leaves turn 2, which now
// names seat 3.
void LDGameManager::RemovePlayerArray(int32_t seat, bool current) {
  auto it = std::find(m_localPlayerSitArray.begin(), m_localPlayerSitArray.end(), seat);
  if (it == m_localPlayerSitArray.end()) return;
  const auto index = static_cast<int32_t>(it - m_localPlayerSitArray.begin());
  // Must be read before the erase, which shifts the positions behind the removed seat.
  const int32_t named = LocalTurnSeat();
  m_localPlayerSitArray.erase(it);
  if (current || named == seat || named < 0) {
    m_curTurn = index;
  } else {
    // This search finds its seat, since the named seat came from this list and is not the one
    // erased.
    auto n = std::find(m_localPlayerSitArray.begin(), m_localPlayerSitArray.end(), named);
    m_curTurn = static_cast<int32_t>(n - m_localPlayerSitArray.begin());
  }
  // Removing the last seat of the order wraps to the first; an emptied order also ends at 0.
  if (m_curTurn >= static_cast<int32_t>(m_localPlayerSitArray.size())) m_curTurn = 0;
}

// Records a finishing place and decides whether play goes on. It also serves the replay of a saved
// record's winners.
void LDGameManager::OnLocalPlayerWin(int32_t seat) {
  const int32_t i = LocalPlayerIndex(seat);
  // A second report for the same player is ignored, so nobody takes two places.
  if (i < 0 || Has(m_playerWinArray, i)) return;
  // Works on a copy: a winner who is also a leaver must not be counted as missing below, yet stays
  // in the real list.
  std::vector<int32_t> left = m_leavePlayers;
  bool stays = false;
  if (auto it = std::find(left.begin(), left.end(), i); it != left.end()) {
    left.erase(it);
    stays = true;
  }
  m_playerWinArray.push_back(i);
  const auto finished = static_cast<int32_t>(m_playerWinArray.size());
  const int32_t playerNum = Room().playerNum;
  // Play goes on while at least two unfinished players remain. Of four players with no leavers the
  // limit is 3, so the third finish ends the game; with one leaver the second does.
  if (finished < playerNum - 1 - static_cast<int32_t>(left.size())) {
    if (UILudo* ui = UILudo::Inst) ui->OnSetWinStatus(seat, finished);
    // The winner's turn passes (a record's winners are replayed without turns).
    if (!replayingLocal_)
      if (DiceManager* dice = DiceManager::Inst) dice->OnLocalPlayerWin(seat);
  } else if (!replayingLocal_) {
    LocalGameOver();
  }
  // Comes last, so the dice manager's call above still finds the winner in the turn order. A
  // leaver is skipped here.
  if (!stays) RemovePlayerArray(seat, true);
}

void LDGameManager::OnLocalPlayerLeft(int32_t seat, bool current) {
  if (!Local() || m_isGameOver) return;
  RemovePlayerArray(seat, current);
  const int32_t i = LocalPlayerIndex(seat);
  if (i < 0) return;
  // A player who already finished keeps the place won and is not listed as a leaver, only shown as
  // gone.
  if (!Has(m_playerWinArray, i) && !Has(m_leavePlayers, i)) m_leavePlayers.push_back(i);
  if (!Has(m_showedleft, i)) m_showedleft.push_back(i);
  if (UILudo* ui = UILudo::Inst) ui->SetPlayerLeft(seat, i, Has(m_playerWinArray, i));
  // One remaining seat has nobody to play against, so the game ends.
  if (m_localPlayerSitArray.size() <= 1) LocalGameOver();
}

// Ranks the winners in finishing order, then those still playing by index, then the leavers in the
// order they left. With winner 2 and leavers 0 and 3 of four players, the ranking is 2, 1, 0, 3.
void LDGameManager::LocalGameOver() {
  if (m_isGameOver) return;
  // Set before any other work, so a repeated call returns at once and the move and turn handlers
  // stop.
  m_isGameOver = true;
  const int32_t playerNum = Room().playerNum;
  m_localRanking = m_playerWinArray;
  for (int32_t i = 0; i < playerNum; ++i)
    if (!Has(m_localRanking, i) && !Has(m_leavePlayers, i)) m_localRanking.push_back(i);
  for (int32_t i : m_leavePlayers)
    if (!Has(m_localRanking, i)) m_localRanking.push_back(i);
  m_localRankingNames.clear();
  const auto& names = Room().playerNames;
  for (int32_t i : m_localRanking)
    m_localRankingNames.push_back(static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : std::string());
  Trelm::UIFramwork::UIManager& windows = Trelm::UIFramwork::UIManager::Instance();
  windows.ShowEnd(true, true);
  if (auto* win = windows.GetWindw<LDWinWindow>()) win->ShowLocalResult(m_localRankingNames);
  if (DiceManager* dice = DiceManager::Inst)
    for (int32_t seat = 0; seat < 4; ++seat) dice->DisactiveDice(seat);
  // The record of this game (continued or saved) ends with it.
  if (!m_localRecordName.empty()) DeleteGame(m_localRecordName);
  // Both the name and the selection are dropped, so the next LocalGameInit starts a new game
  // instead of looking for the deleted record.
  m_localRecordName.clear();
  m_selectedRecord.reset();
}

void LDGameManager::OnPlayerMove(int32_t colour, const std::vector<int32_t>& steps) {
  if (!Local() || m_isGameOver) return;
  PieceManager* pm = PieceManager::Inst;
  if (!pm) return;
  // The last argument tells whether the colour differs from that of the previous move, so
  // m_curColorType may only be updated afterwards.
  pm->OnPlayerMove(colour, steps, colour != m_curColorType);
  m_curColorType = colour;
}

void LDGameManager::OnPieceMoveFinished(int32_t colour, int32_t points) {
  if (!Local() || m_isGameOver) return;
  if (PieceManager* pm = PieceManager::Inst) pm->OnPieceMoveFinish(colour, points);
}

std::string LDGameManager::GetGameTitle() const {
  if (m_selectedRecord) return m_selectedRecord->title;
  return core::FormatDateTime(TimeHelper::LocalNow(), "HH:mm:ss MMM dd yyyy");
}

// The name is that of an earlier save, else the selected record's, else a fresh one. Repeated
// saves of one game thus replace the same file.
bool LDGameManager::SaveGame(const std::string& title) {
  if (!Local() || !m_localInfo || m_isGameOver) {
    Debuger::Error("no local Ludo game to save");
    return false;
  }
  const std::string folder = LocalRecord::UserFolder(localRecordPath, UserId());
  std::string name = m_localRecordName;
  if (name.empty() && m_selectedRecord) name = m_selectedRecord->roomId;
  if (name.empty()) {
    // A new game's first save: a name no other record of the user has.
    int64_t seconds = TimeHelper::GetUtcSeconds();
    // If 1700000000 is taken, 1700000001 is tried, so two games first saved within the same second
    // keep separate files.
    while (true) {
      const auto file = LocalRecord::RecordFile(localRecordPath, UserId(), std::to_string(seconds));
      if (file && !std::filesystem::exists(*file)) break;
      ++seconds;
    }
    name = std::to_string(seconds);
  }
  if (!LocalRecord::RecordFile(localRecordPath, UserId(), name)) return false;
  const LDRoomInfo& room = Room();
  LDLocalInfo r;
  r.playerId = static_cast<int32_t>(UserId());
  r.title = title.empty() ? GetGameTitle() : title;
  r.names = room.playerNames;
  r.playerNum = room.playerNum;
  r.type = room.gameType;
  // A position in the order without winners and leavers; LocalGameInit rebuilds that order before
  // using it.
  r.curTurn = m_curTurn;
  r.roomId = name;
  if (PieceManager* pm = PieceManager::Inst) r.fight = pm->m_isFight;
  r.leftIds = m_leavePlayers;
  // The order of this list is the order of the finishing places, which the replay depends on.
  r.winArray = m_playerWinArray;
  r.showLeft = m_showedleft;
  r.saveTime = UtcNow();
  // Players are written by index, the order in which LocalGameInit reads colors and names back.
  for (int32_t i = 0; i < r.playerNum; ++i) {
    const int32_t c = LocalRecord::SeatOf(r.playerNum, i);
    L::PlayerColorSelect sel;
    sel.set_idx(i);
    sel.set_color(static_cast<L::ChessMapArea>(c));
    if (PieceManager* pm = PieceManager::Inst)
      for (const L::ChessData& d : pm->GetAreaPieceStatus(c)) *sel.add_chess() = d;
    r.colors.push_back(std::move(sel));
  }
  try {
    Utils::WriteTextFile(folder, name + ".txt", LDTools::ToJson(r));
  } catch (const std::exception& e) {
    Debuger::Error("local Ludo game {0} cannot be saved: {1}", name, e.what());
    return false;
  }
  // Reached only after a successful write, so a failed save leaves the former name and record in
  // force.
  m_localRecordName = name;
  m_localInfo = r;
  return true;
}

void LDGameManager::DeleteGame(const std::string& name) {
  const auto file = LocalRecord::RecordFile(localRecordPath, UserId(), name);
  if (!file) return;
  std::error_code ec;
  // With the error code, a failure is logged instead of thrown; a file that does not exist counts
  // as no error.
  std::filesystem::remove(*file, ec);
  if (ec) Debuger::Error("Ludo record {0} cannot be deleted: {1}", name, ec.message());
}

std::vector<LDSimpleLocalInfo> LDGameManager::ListGames() const {
  std::vector<LDSimpleLocalInfo> out;
  std::optional<std::vector<std::string>> files;
  try {
    files = Utils::ListTextFiles(LocalRecord::UserFolder(localRecordPath, UserId()));
  } catch (const std::exception& e) {
    Debuger::Error("Ludo records cannot be listed: {0}", e.what());
    return out;
  }
  if (!files) return out;
  for (const std::string& f : *files) {
    std::optional<std::string> text;
    try {
      text = Utils::ReadTextFile(f);
    } catch (const std::exception&) {
      // One unreadable file is left out, and the others are still listed.
      continue;
    }
    if (!text) continue;
    // The id must be a valid record name, because LocalGameInit passes it to LoadGame to find the
    // file.
    if (auto s = LDTools::SummaryFromJson(*text); s && LocalRecord::IsRecordName(s->roomId)) out.push_back(*s);
  }
  return out;
}

}  // namespace Game::Ludo
