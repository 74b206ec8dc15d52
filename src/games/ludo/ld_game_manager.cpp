/*
 * Keeps the client's state of a Ludo table and turns server messages into calls on the table
 * window, dice, pieces and heads. The login data gives the user's id, the room state gives the
 * local colour and the known players, and a colour selection then seats a player and sets the
 * pieces on the board. Status messages drive the turn, while grid events handle links, captures
 * and dice buffs and let the message queue go on. Colours become view seats relative to
 * `m_meArea`, so that value must be set before players are seated.
 */
#include "games/ludo/ld_game_manager.h"

#include <algorithm>

#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "chat/quick/emoji_define.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/world_manager.h"
#include "device/os_utils.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "games/ludo/dice_manager.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/ludo_net.h"
#include "games/ludo/ludo_world.h"
#include "games/ludo/magic_effect_manager.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/ui_ludo.h"
#include "hall/game_data.h"
#include "hall/hall_world.h"
#include "net/protocol/ludo.pb.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "social/friends/spectator_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"

namespace Game::Ludo {

namespace L = KorvelDomino::Ludo;
using Trelm::UIFramwork::UIManager;

namespace {

bool Contains(const std::vector<int32_t>& v, int32_t id) { return std::find(v.begin(), v.end(), id) != v.end(); }

int64_t UserDiamonds() { return Game::Hall::HallWorld::UserData ? Game::Hall::HallWorld::UserData->diamond() : 0; }
int32_t UserLevel() { return Game::Hall::HallWorld::UserData ? Game::Hall::HallWorld::UserData->level() : 0; }

// Gives null without a table window or for a seat outside 0..3, so callers can pass the -1 of an
// unseated player and need just the null check.
LudoHead* Head(int32_t seat) {
  if (!UILudo::Inst || seat < 0 || seat > 3) return nullptr;
  return UILudo::Inst->GetHead(seat);
}

// Does nothing until the UI framework has its sound hook set; `name` is a path below
// Assets/GameData/.
void PlaySound(const std::string& name) {
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound("Assets/GameData/" + name, 5, 1.0f);
}

}  // namespace

LDPlayerInfo::LDPlayerInfo(std::shared_ptr<L::PlayerShowInfo> info) : showInfo(std::move(info)) {}

// 0 stands for a record without show info.
int32_t LDPlayerInfo::Id() const { return showInfo ? showInfo->fplayerinfo().idx() : 0; }

LDMvpInfo::LDMvpInfo(std::shared_ptr<L::PlayerShowInfo> info, int32_t seat, bool friendRoom, int32_t ownerIdx)
    : sitId(seat), showInfo(std::move(info)) {
  // Reads the member, not the parameter: `info` was moved into `showInfo` by the initialiser list
  // and is empty here.
  if (showInfo) {
    playerId = showInfo->fplayerinfo().idx();
    fightCnt = showInfo->fightcnt();
    beFightCnt = showInfo->befightcnt();
    sixCnt = showInfo->sixcnt();
  }
  // In a friend room the owner counts as ready from the start, so IsReady waits for the other
  // players. Elsewhere both flags keep their defaults.
  if (friendRoom) {
    isOwner = playerId == ownerIdx;
    isReady = isOwner;
  }
}

// Clears the shared show info along with the record's own counters, because the constructor copies
// its counts from there: a record rebuilt from the same object would otherwise bring the old
// numbers back. The owner stays ready, others have to confirm again.
void LDMvpInfo::ResetCounts() {
  fightCnt = beFightCnt = sixCnt = 0;
  if (showInfo) {
    showInfo->set_sixcnt(0);
    showInfo->set_fightcnt(0);
    showInfo->set_befightcnt(0);
    showInfo->set_isleft(0);
    showInfo->set_isquit(0);
  }
  if (!isOwner) isReady = false;
}

LDGameManager::LDGameManager() = default;
LDGameManager::~LDGameManager() {
  // Clears `Inst` just when it still points here, so a late destruction does not drop a newer
  // manager that has already taken the place in Awake.
  if (Inst == this) Inst = nullptr;
}

void LDGameManager::Awake() {
  m_localGold = UserDiamonds();
  localRecordPath = engine::Application::persistentDataPath + "/GameRecords/";
  // From here on code that goes through `Inst` finds this manager; the diamonds and the record
  // path are already set by then.
  Inst = this;
}

// Must stay the mirror image of OnDisable: a listener added here and not removed there would still
// be called on a disabled or destroyed manager.
void LDGameManager::OnEnable() {
  auto& ev = EventManager::Instance();
  ev.LudoPlayerInfoEvent.AddListener(this, &LDGameManager::OnPlayerInfoEvent);
  ev.GameStatusEvent.AddListener(this, &LDGameManager::OnGameStatusEvent);
  ev.QuitRoomEvent.AddListener(this, &LDGameManager::OnQuitRoom);
  ev.RethrowEvent.AddListener(this, &LDGameManager::PlayerRethrow);
  ev.LudoBackEvent.AddListener(this, &LDGameManager::LudoBack);
  ev.MoneyChangeEvent.AddListener(this, &LDGameManager::AddMoney);
  UIEventControl::AddListener(UIEventEnum::FriendRoomEnter, this, &LDGameManager::OnFriendRoomWindowEvent);
  UIEventControl::AddListener(UIEventEnum::UpdateFriendRoomRule, this, &LDGameManager::OnFriendRoomWindowEvent);
  ListenLocal(true);
}

void LDGameManager::OnDisable() {
  auto& ev = EventManager::Instance();
  ev.LudoPlayerInfoEvent.RemoveListener(this, &LDGameManager::OnPlayerInfoEvent);
  ev.GameStatusEvent.RemoveListener(this, &LDGameManager::OnGameStatusEvent);
  ev.QuitRoomEvent.RemoveListener(this, &LDGameManager::OnQuitRoom);
  ev.RethrowEvent.RemoveListener(this, &LDGameManager::PlayerRethrow);
  ev.LudoBackEvent.RemoveListener(this, &LDGameManager::LudoBack);
  ev.MoneyChangeEvent.RemoveListener(this, &LDGameManager::AddMoney);
  UIEventControl::RemoveListener(UIEventEnum::FriendRoomEnter, this, &LDGameManager::OnFriendRoomWindowEvent);
  UIEventControl::RemoveListener(UIEventEnum::UpdateFriendRoomRule, this, &LDGameManager::OnFriendRoomWindowEvent);
  ListenLocal(false);
}

void LDGameManager::OnDestroy() {
  if (Inst == this) Inst = nullptr;
}

// ---------------------------------------------------------------- login, entry, seats

void LDGameManager::OnPlayerInfoChanged(const L::PlayerInfo* info) {
  if (!info) return;
  // Keeps a copy, so the stored login data does not depend on how long the caller's message lives.
  m_playerInfo = std::make_shared<L::PlayerInfo>(*info);
  // This id decides who "the user" is in the seat, turn and chat code, so it has to be known
  // before SetGameInfo looks for the user among the players.
  m_mePlayerId = info->playershowinfo().fplayerinfo().idx();
  Trelm::Chat::EmojiDefine::SetUsingEmojiIds(std::vector<int32_t>(info->emoji().begin(), info->emoji().end()));
  LudoDefine::SetExpSurplus(info->expdailysurplus());
}

// Turns a colour into a seat seen from the local player: the colour difference, wrapped into 0..3.
// With a local colour of 2, colour 3 gives seat 1, and colour 1 gives -1, which wraps to seat 3. A
// local colour of red or orange means no turn, and a value that is no board colour gives -1, which
// callers must check.
int32_t LDGameManager::ViewSeat(int32_t color) const {
  if (color < kRed || color > kBlue) return -1;
  if (m_meArea == kRed || m_meArea == kOrange) return color;
  int32_t d = color - m_meArea;
  if (d < 0) d += 4;
  return std::max(d, 0);
}

const LDPlayerInfo* LDGameManager::FindPlayer(int32_t playerId) const {
  auto it = m_playerSitted.find(playerId);
  return it == m_playerSitted.end() ? nullptr : &it->second;
}

// The user is at seat 0 even before a record exists. For others the stored seat comes back
// unchecked; use ActingSeat where the result picks a head or a die.
int32_t LDGameManager::GetPlayerSitId(int32_t playerId) const {
  if (playerId == m_mePlayerId) return 0;
  const LDPlayerInfo* p = FindPlayer(playerId);
  return p ? p->sitId : -1;
}

// Like GetPlayerSitId, but a stored seat outside 0..3 also becomes -1, so the result is either a
// real seat or a clear "none".
int32_t LDGameManager::ActingSeat(int32_t playerId) const {
  if (playerId == m_mePlayerId) return 0;
  const LDPlayerInfo* p = FindPlayer(playerId);
  if (!p) return -1;
  return p->sitId >= 0 && p->sitId <= 3 ? p->sitId : -1;
}

bool LDGameManager::IsLeft(int32_t playerId) const { return Contains(netleftPlayers, playerId); }

// The same player can have a record in both maps, and they must agree on colour and seat. An id
// found in neither is ignored.
void LDGameManager::SetColorAndSit(int32_t playerId, int32_t color, int32_t seat) {
  if (auto it = m_playerSitted.find(playerId); it != m_playerSitted.end()) it->second.SetColorAndSit(color, seat);
  if (auto it = m_headInfos.find(playerId); it != m_headInfos.end()) it->second.SetColorAndSit(color, seat);
}

void LDGameManager::SetGameInfo(const L::QuickEnterRoomResponse& room) {
  Debuger::Log("SetGameInfo  >>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
  LDRoomInfo& record = GameData::Instance().m_ldRoomInfo;
  record.SetByEnterRoom(room);
  if (LudoNet* net = LudoNet::Existing()) net->SendGetAgoraToken();
  m_roomId = room.roomid();

  // The local colour has to be settled before the loop below, since AddHeadInfo works out seats
  // with it through ViewSeat. If the user is not in the list, or comes with a colour out of range,
  // the previous value stays.
  const auto& players = room.player().player();
  for (const auto& p : players) {
    if (p.fplayerinfo().idx() != m_mePlayerId) continue;
    if (static_cast<int32_t>(p.area()) >= kRed && static_cast<int32_t>(p.area()) <= kOrange) {
      m_meArea = p.area();
    } else {
      Debuger::Error("ludo entry gives the user the colour {0}; kept {1}", static_cast<int32_t>(p.area()), m_meArea);
    }
    break;
  }

  int32_t seatedCount = 0;
  std::vector<int32_t> seated;
  for (const auto& p : players) {
    const int32_t id = p.fplayerinfo().idx();
    // A seat number of -1 marks someone without a seat: still given a record below, but left out
    // of the player count and of the `seated` list.
    if (p.sitnum() != -1) {
      ++seatedCount;
      seated.push_back(id);
    }
    AddHeadInfo(p, true);
    const bool muted = GameData::Instance().IsMuted(id);
    if (auto it = m_playerSitted.find(id); it != m_playerSitted.end()) it->second.isMute = muted;
    if (auto it = m_headInfos.find(id); it != m_headInfos.end()) it->second.isMute = muted;
  }

  // Players known from earlier who are not seated in this room state are noted in `leftSit` with
  // their old seat. AddHeadInfo takes a seat out again when a player is placed on it.
  if (IsFriendRoom()) {
    for (const auto& [id, info] : m_playerSitted) {
      if (Contains(seated, id) || info.sitId < 0 || info.sitId > 3) continue;
      leftSit.emplace(info.sitId, id);
    }
  }

  record.playerNum = seatedCount;

  // Colour choices that arrived before their player are replayed now that the records exist. The
  // list is moved out first because UserSelectColor can itself append to `m_pendingColours`, which
  // would disturb a loop running over it. Choices whose player is still unknown go back to wait
  // for the next room state.
  auto pending = std::move(m_pendingColours);
  m_pendingColours.clear();
  for (const auto& c : pending) {
    if (FindPlayer(c->idx()))
      UserSelectColor(*c);
    else
      m_pendingColours.push_back(c);
  }

  if (m_isWatching) {
    // The stake is widened to 64 bits before the multiplication, so a high cost cannot overflow: 4
    // seats at a cost of 500 ask for rank information on 2000.
    GameData::Instance().GetRankInfo(kLudoGameId, seatedCount, static_cast<int64_t>(seatedCount) * room.cost());
    EventManager::Instance().SpectatorCountEvent.Invoke();
  }
}

// Stores or refreshes a player's show info and returns whether the player was already known, which
// OnPlayerEnter uses to tell a newcomer. With `seated`, a valid colour also creates the MVP
// record; in a friend room the head, the die and the start button are updated right away, while
// other rooms wait for UserSelectColor.
bool LDGameManager::AddHeadInfo(const L::PlayerShowInfo& info, bool seated) {
  const int32_t id = info.fplayerinfo().idx();
  // One copy is shared by both maps and the MVP record, so a change made through one of them, as
  // in LDMvpInfo::ResetCounts, is seen by all three.
  auto shared = std::make_shared<L::PlayerShowInfo>(info);
  bool known = false;
  if (auto it = m_playerSitted.find(id); it != m_playerSitted.end()) {
    it->second.showInfo = shared;
    known = true;
  } else {
    m_playerSitted.emplace(id, LDPlayerInfo(shared));
  }
  if (auto it = m_headInfos.find(id); it != m_headInfos.end()) {
    it->second.showInfo = shared;
  } else {
    m_headInfos.emplace(id, LDPlayerInfo(shared));
  }
  if (!seated) return known;

  const int32_t color = info.area();
  const int32_t seat = ViewSeat(color);
  if (seat < 0) {
    // No seat on a four-colour board: no head, no die, no record. A spectator has no colour.
    if (info.sitnum() >= 0) Debuger::Error("ludo player {0} has the colour {1}: no seat", id, color);
    return known;
  }
  SetLDMvp(color, shared, seat);
  if (!IsFriendRoom()) return known;

  leftSit.erase(seat);
  if (DiceManager* dice = DiceManager::Inst) dice->ResetDice(seat);
  if (UILudo* ui = UILudo::Inst) ui->ShowPlayerHead(seat, info, color, true);
  if (id == m_mePlayerId)
    if (UILudo* ui = UILudo::Inst) ui->TurnBoard(color);
  // Until this call the records lack the seat, and lookups by player id would not find this
  // player's head.
  SetColorAndSit(id, color, seat);
  // Seating a player may complete or break the "all ready" condition, so the start button is
  // worked out again.
  if (auto* logic = Game::Hall::FindFriendRoomLogic()) logic->FriendroomStartBtn(IsReady());
  return known;
}

void LDGameManager::OnPlayerEnter(const L::PlayerShowInfo& info) {
  const bool known = AddHeadInfo(info, true);
  // A newcomer without a seat number is a spectator and is announced once; a repeated message for
  // a known player stops here.
  if (known || info.sitnum() >= 0) return;
  const int32_t id = info.fplayerinfo().idx();
  auto& ev = EventManager::Instance();
  ev.SpectatorChangeEvent.Invoke(true, id, &info);
  ev.SpectatorCountEvent.Invoke();
  if (auto* w = UIManager::Instance().GetWindw<Game::Hall::SpectatorWindow>()) w->AddSpectator(true, id, &info);
}

// Gives a player a colour, and with it the seat, head, die and pieces. The user, or the watched
// player when spectating, is placed at seat 0, and the board is turned to that colour; the others
// sit at the seat ViewSeat gives. A colour without a seat still opens the board, but records seat
// -1 and places nothing.
void LDGameManager::UserSelectColor(const L::PlayerColorSelect& pcolor) {
  const int32_t color = pcolor.color();
  const int32_t id = pcolor.idx();
  if (!FindPlayer(id)) {
    // Seated now, the player would get no seat, head or die: wait for the room state.
    Debuger::Log("colour {0} of player {1} waits for the room state", color, id);
    m_pendingColours.push_back(std::make_shared<L::PlayerColorSelect>(pcolor));
    return;
  }
  const int32_t seat = ViewSeat(color);
  CheckAndShowBoard();
  if (seat < 0) {
    Debuger::Error("ludo colour {0} of player {1} has no seat: no head, no die, no pieces", color, id);
    SetColorAndSit(id, color, -1);
    return;
  }
  // Fetched after CheckAndShowBoard, which has just closed windows, so these are the objects
  // present now.
  UILudo* ui = UILudo::Inst;
  DiceManager* dice = DiceManager::Inst;
  const LDPlayerInfo* known = FindPlayer(id);
  const L::PlayerShowInfo* info = known && known->showInfo ? known->showInfo.get() : nullptr;
  const bool own = id == m_mePlayerId || (m_isWatching && id == m_watchplayerId);

  // The piece skin handed to InsPieces when the player has no show info.
  int32_t skin = 11000;
  if (own) {
    if (info) skin = info->chessskinid();
    if (dice && info) dice->SetDiceSkin(0, info->diceskinid());
    if (LudoHead* head = Head(0)) head->ShowLocalFrame(color);
    if (ui) ui->TurnBoard(color);
    // The last argument is true just for the user: a watched player also sits at seat 0, but with
    // false.
    if (dice) dice->SetDiceInfo(0, color, id, id == m_mePlayerId);
    SetColorAndSit(id, color, 0);
    // Restores the auto-play mark for a user who comes back to a game while the system is playing
    // for them. A spectator does not get it.
    if (ui && info && info->isinsystrust() == 1 && !m_isWatching) ui->SetAutoMark(0, true);
    m_localGold = UserDiamonds();
    if (UILudo* table = UILudo::Inst; table && info) table->ShowPlayerHead(seat, *info, color, false);
    if (LudoHead* head = Head(0))
      if (info) head->SetBubbleSkin(info->talkskinid());
  } else if (info) {
    skin = info->chessskinid();
    SetColorAndSit(id, color, seat);
    if (UILudo* table = UILudo::Inst) table->ShowPlayerHead(seat, *info, color, false);
    if (LudoHead* head = Head(seat)) head->SetBubbleSkin(info->talkskinid());
    if (dice) {
      dice->SetDiceSkin(seat, info->diceskinid());
      dice->SetDiceInfo(seat, color, id, false);
    }
  }

  const bool muted = GameData::Instance().IsMuted(id);
  // Takes the saved mute choice over for this table; the user's own id is left out.
  if (id != m_mePlayerId) {
    if (LudoHead* head = Head(seat)) head->SetVoice(!muted);
    SetMuteStatus(id, muted);
  }
  if (info && info->dicenum_size() > 0 && dice)
    dice->ShowDiceNums(std::vector<int32_t>(info->dicenum().begin(), info->dicenum().end()), seat);
  // In game types other than 0 the no-entry mark stands while the player has captured nothing.
  // With a capture count of 0 it is shown, with 1 it is not; during play the Fight event in
  // OnGridEvent takes it away.
  if (ui && GameData::Instance().m_ldRoomInfo.gameType != 0) ui->SetNoEntry(seat, !info || info->fightcnt() == 0);

  Debuger::Log("pcolor.Color%%%%%%%%%%%%%%%%%%:{0}", color);
  if (PieceManager* pieces = PieceManager::Inst) pieces->InsPieces(pcolor, seat, skin);
  isStart = true;
}

// Clears the screen for the board on the first colour selection and does nothing on later ones.
// OnQuitRoom resets the flag, ResetData does not, so another game in the same room skips this
// work. A friend room also keeps its chat window and the asset cache.
void LDGameManager::CheckAndShowBoard() {
  if (m_chessBoardReady) return;
  m_chessBoardReady = true;
  UIManager& ui = UIManager::Instance();
  if (IsFriendRoom()) {
    const std::vector<std::string> keep{"UILudo", "WorldChatWindow"};
    ui.DestroyAllWindow(false, &keep);
  } else {
    if (ui.GetWindw("MatchingWindow")) ui.HideWindow("MatchingWindow");
    const std::vector<std::string> keep{"UILudo"};
    ui.DestroyAllWindow(false, &keep);
    if (ui.GetWindw("LoadingWindow")) ui.HideWindow("LoadingWindow");
    AssetsManager::Instance().ClearAssetsCache();
  }
  if (!m_isWatching) TimerManager::DelayCall(this, 1.0f, [this] { GetMicroPermision(); });
}

void LDGameManager::GetMicroPermision() {
  // A stored 1 stops the authority check, so it is not repeated for that user.
  if (engine::PlayerPrefs::GetInt("FirstMicroDeny", 0) == 1) return;
  OSUtils::GetMicroAuthorityStatus(false);
}

void LDGameManager::OpenTable() { UIManager::Instance().VisibleWindow("UILudo"); }

// Prepares the table before play. In a friend room the control buttons appear just when coming
// from the entry, the playing layout is off and the method ends there; other rooms open the table
// if needed and go straight to the playing layout.
void LDGameManager::GameSign(bool fromEntry) {
  if (IsFriendRoom()) {
    if (auto* logic = Game::Hall::FindFriendRoomLogic(); fromEntry && logic) logic->FriendRoomControlBtnsShow(true);
    isFriendRoomGaming = false;
    if (UILudo* ui = UILudo::Inst) ui->SetPlayingLayout(false);
    return;
  }
  if (!UILudo::Inst) OpenTable();
  if (UILudo* ui = UILudo::Inst) ui->SetPlayingLayout(true);
}

void LDGameManager::GameStart() {
  if (IsFriendRoom()) {
    if (auto* logic = Game::Hall::FindFriendRoomLogic()) logic->FriendRoomControlBtnsShow(false);
    isFriendRoomGaming = true;
  } else if (!UILudo::Inst) {
    OpenTable();
  }
  // Read again here, because OpenTable may have created the window just above.
  if (UILudo* ui = UILudo::Inst) ui->SetPlayingLayout(true);
}

// Takes the player off the left list, so IsLeft no longer holds back their turn messages, and
// closes the info window if it shows this player. The -1 is refused first because `ShowPlayerId`
// uses it for "nobody shown".
void LDGameManager::HeadLeaveShow(int32_t playerId) {
  if (playerId == -1) return;
  netleftPlayers.erase(std::remove(netleftPlayers.begin(), netleftPlayers.end(), playerId), netleftPlayers.end());
  if (playerId == ShowPlayerId) {
    UIManager& ui = UIManager::Instance();
    if (ui.GetWindw("GamePlayerInfoWindow")) ui.HideWindow("GamePlayerInfoWindow");
    ShowPlayerId = -1;
  }
}

// ---------------------------------------------------------------- money, mute, chat

void LDGameManager::SetMuteStatus(int32_t playerId, bool mute) {
  // Both branches look at the search result, so an id is added at most once and unmuting someone
  // who is not muted changes nothing. This touches just the list in memory; MutePlayer also saves
  // the choice.
  auto it = std::find(m_mutePlayers.begin(), m_mutePlayers.end(), playerId);
  if (mute && it == m_mutePlayers.end()) m_mutePlayers.push_back(playerId);
  if (!mute && it != m_mutePlayers.end()) m_mutePlayers.erase(it);
}

void LDGameManager::MutePlayer(int32_t playerId, bool mute) {
  SetMuteStatus(playerId, mute);
  GameData::Instance().ChangeAndSaveMutes(mute, playerId);
}

std::map<std::string, std::string> LDGameManager::GetBaseReportDic(bool withGame) const {
  std::map<std::string, std::string> dic;
  if (withGame) dic["gid"] = "LUDO";
  dic["jid"] = std::to_string(m_roomId);
  return dic;
}

void LDGameManager::SetMoney(int64_t value) { m_localGold = value; }

void LDGameManager::AddMoney(int64_t, int64_t add) {
  // Money can change outside a Ludo game too; the table's own balance follows it just while the
  // Ludo world is active.
  if (!WorldManager::IsLudoWorld()) return;
  m_localGold += add;
  if (UILudo* ui = UILudo::Inst) ui->RefreshLackDiamond();
}

void LDGameManager::OnChatOff(int32_t playerId, int32_t operate) {
  const int32_t seat = ActingSeat(playerId);
  if (seat < 0) return;
  if (LudoHead* head = Head(seat)) head->ShowChatOff(operate == L::ChatOff);
}

void LDGameManager::OnPlayerChatAll(const L::GameRoomPlayerChatToAllRequestAndResponse& msg, bool) {
  const int32_t sender = msg.idx();
  // With chat switched off, messages of others are dropped before they reach the list, the event
  // or the unread count. The user's own still pass. The setting is stored per user id.
  if (engine::PlayerPrefs::GetInt("gameChatOff" + std::to_string(m_mePlayerId), 0) == 1 && sender != m_mePlayerId)
    return;
  const LDPlayerInfo* known = FindPlayer(sender);
  std::string name;
  if (sender == m_mePlayerId && m_playerInfo) {
    name = m_playerInfo->playershowinfo().fplayerinfo().nikename();
  } else if (known && known->showInfo) {
    name = known->showInfo->fplayerinfo().nikename();
  } else {
    name = "player" + std::to_string(sender);
  }
  // Trims to the newest `kMaxOlderChats` entries before appending, so the list holds at most one
  // more than that.
  if (m_userChats.size() > kMaxOlderChats)
    m_userChats.erase(m_userChats.begin(), m_userChats.end() - static_cast<std::ptrdiff_t>(kMaxOlderChats));
  m_userChats.emplace_back(msg, name);
  // Listeners get a pointer to the stored entry. They must not keep it, since a later trim or a
  // quit removes the entry.
  EventManager::Instance().RoomChatEvent.Invoke(&m_userChats.back());

  const std::string& text = m_userChats.back().text;
  if (sender != m_mePlayerId) {
    // The stored seat is tested first because a spectator can chat without having a head; the
    // message still counts as unread.
    if (known && known->sitId >= 0 && known->sitId <= 3)
      if (LudoHead* head = Head(known->sitId)) head->ShowBubble(text);
    ++msgCount;
  } else if (!m_isWatching) {
    if (LudoHead* head = Head(0)) head->ShowBubble(text);
  }
  if (UILudo* ui = UILudo::Inst) ui->RefreshMsgCount(msgCount);
}

// Compares with the original prices, not the adjusted ones: for a level-1 player SetRethrowInfo
// sets the first adjusted price to 0, while the server reports the listed one. With originals 5
// and 10, a price of 5 gives index 0, 10 gives 1 and 7 gives -1. Of equal prices the first index
// is returned.
int32_t LDGameManager::GetCostIndex(int32_t price) const {
  const size_t n = m_rethrowInfo.reThrowCosts.size();
  for (size_t i = 0; i < n && i < m_rethrowInfo.originCosts.size(); ++i)
    if (m_rethrowInfo.originCosts[i] == price) return static_cast<int32_t>(i);
  return -1;
}

void LDGameManager::SetLDReady(int32_t playerId, bool ready) {
  for (auto& [color, info] : m_mvpInfos)
    if (info.playerId == playerId) {
      info.SetReady(ready);
      return;
    }
}

bool LDGameManager::IsReady() const {
  // The size check is needed for more than the player minimum: `all_of` is true for an empty map,
  // which would make an empty room ready.
  if (m_mvpInfos.size() < 2) return false;
  return std::all_of(m_mvpInfos.begin(), m_mvpInfos.end(), [](const auto& kv) { return kv.second.isReady; });
}

void LDGameManager::RemoveLDMvp(int32_t seat) {
  for (auto it = m_mvpInfos.begin(); it != m_mvpInfos.end(); ++it)
    if (it->second.sitId == seat) {
      m_mvpInfos.erase(it);
      // Returning at once matters, as the erased iterator must not be advanced by the loop.
      return;
    }
}

void LDGameManager::OnGameStatusChanged(int32_t status) { m_gameStatus = status; }

// Clears what belongs to a single game: turn, combo, finish order and waiting colours. Players,
// seats, mutes, chat history and the local colour stay; OnQuitRoom calls this first and then drops
// those as well.
void LDGameManager::ResetData() {
  m_pendingColours.clear();
  netleftPlayers.clear();
  m_showedleft.clear();
  m_leavePlayers.clear();
  m_netComplete.clear();
  m_curTurn = -1;
  m_playerWinArray.clear();
  msgCount = 0;
  m_comboCount = 0;
  m_fightChessId = -1;
  m_startRethrowDia = -1;
  m_curColorType = kOrange;
  m_isFirstTurn = true;
  m_isAuto = false;
  m_remain = kRemainAtStart;
  m_turnRemain = 0;
}

void LDGameManager::OnQuitRoom() {
  ResetData();
  m_sceneId = 0;
  m_roomId = 0;
  m_playerInfo.reset();
  m_playerSitted.clear();
  m_userChats.clear();
  m_headInfos.clear();
  roomVoiceOffDict.clear();
  m_mvpInfos.clear();
  // Orange means an unturned view, so ViewSeat returns colours unchanged until the next room state
  // sets the user's colour.
  m_meArea = kOrange;
  m_gameStatus = L::GameEnd;
  // With the id and the login data gone, OnPlayerInfoChanged has to run again before the user can
  // be recognised at a table.
  m_mePlayerId = 0;
  m_isGameOver = m_chessBoardReady = isStart = m_isMeWin = m_isShowEnd = m_isWatching = false;
  m_watchplayerId = -1;
  m_localPlayerSitArray.clear();
  m_mutePlayers.clear();
  m_rethrowInfo = RethrowInfo{};
}

// ---------------------------------------------------------------- re-throws and turns

void LDGameManager::SetRethrowInfo(int32_t max, int32_t maxPerTurn, const std::vector<int32_t>& costs, int32_t used,
                                   int32_t usedInTurn) {
  // The server sends limits and amounts used, the table counts what is left: a limit of 10 with 3
  // used leaves 7. PlayerRethrow then counts both values down.
  m_remain = max - used;
  m_turnRemain = maxPerTurn - usedInTurn;
  if (Game::Hall::HallWorld::UserData) m_localGold = UserDiamonds();
  RethrowInfo info;
  info.maxReThrowNum = max;
  info.maxTurnReThrowNum = maxPerTurn;
  info.currentReThrowNum = used;
  info.currentTurnReThrowNum = usedInTurn;
  info.originCosts = costs;
  info.reThrowCosts = costs;
  // A level-1 player's first re-throw of a game is free.
  if (UserLevel() <= 1 && !info.reThrowCosts.empty()) info.reThrowCosts[0] = 0;
  m_rethrowInfo = std::move(info);

  const auto& prices = m_rethrowInfo.reThrowCosts;
  // The number already used is the index of the next price. With costs 5, 10 and 20 and one used,
  // the next costs 10; past the end of the list the price is 0.
  const int32_t price = used >= 0 && static_cast<size_t>(used) < prices.size() ? prices[used] : 0;
  if (UILudo::Inst) {
    if (LudoHead* head = Head(0)) head->SetRethrowPrice(price);
  } else {
    // Without a table window there is no head to show the price, so it is kept here for later.
    m_startRethrowDia = price;
  }
}

void LDGameManager::PlayerRethrow(int32_t playerId) {
  if (playerId != m_mePlayerId) return;
  --m_remain;
  --m_turnRemain;
  // Either limit ends the offer: with 5 left in the game but 1 left in the turn, this throw brings
  // the turn to 0 and greys the button although 4 remain.
  if (m_remain <= 0 || m_turnRemain <= 0)
    if (LudoHead* head = Head(0)) head->SetRethowGray();
}

void LDGameManager::PlayerStatusChanged(const L::GamePlayerStatusResponse& msg) {
  // Follows a turn through throwing, re-throwing, choosing and moving. Cases that end in `break`
  // make the player's seat the active one at the bottom; those that `return` leave the active seat
  // as it was, which is how messages of players who have left are kept from taking over the turn.
  const int32_t id = msg.idx();
  const int32_t status = msg.status();
  const int32_t seat = ActingSeat(id);
  if (seat < 0) {
    // Nothing about a player without a seat on this board changes the turn.
    Debuger::Error("ludo status {0} for player {1}, who has no seat here", status, id);
    return;
  }
  m_meTurnStatus = status;
  // A re-throw offer belongs to a throw, so it is ignored while no seat is active.
  if (m_activeSitId == -1 && status == L::RethrowStart) return;

  if (msg.costdiamond() > 0) {
    int32_t price = msg.costdiamond();
    // Applies the free first throw again, since the server's cost is the listed price.
    if (GetCostIndex(price) == 0 && UserLevel() <= 1) price = 0;
    if (LudoHead* head = Head(0)) head->SetRethrowPrice(price);
  }

  UILudo* ui = UILudo::Inst;
  DiceManager* dice = DiceManager::Inst;
  LudoNet* net = LudoNet::Existing();
  switch (status) {
    case L::ThrowStart: {
      if (IsLeft(id)) return;
      // A different seat means a new turn. When the same seat throws again, the combo and the
      // turn's re-throw count carry on and no turn sound is played.
      if (seat != m_activeSitId) {
        const bool back = net && net->isBack;
        // After coming back the shown table may be out of date, so the game information is
        // requested anew. The opponent's turn sound is skipped in that case, and the flag is
        // cleared below once both uses are done.
        if (back) net->SendFlushGameInfo();
        m_comboCount = 0;
        m_turnRemain = m_rethrowInfo.maxTurnReThrowNum;
        EventManager::Instance().TurnStartEvent.Invoke(id);
        if (id == m_mePlayerId) {
          PlaySound("Sounds/my_turn");
        } else {
          if (!back) PlaySound("Sounds/opp_turn");
          if (m_isFirstTurn) {
            m_isFirstTurn = false;
          } else if (PieceManager* pieces = PieceManager::Inst) {
            pieces->OnPlayerSelected(m_meArea, -1);
          }
        }
        if (net) net->isBack = false;
      }
      if (ui) ui->StartCount(seat);
      if (dice) dice->SetDiceActive(seat, true);
      break;
    }
    case L::ThrowEnd:
      if (LudoHead* head = Head(seat)) head->CancelCount();
      if (dice) dice->SetDiceActive(seat, false);
      break;
    case L::RethrowStart:
      if (IsLeft(id)) return;
      if (id == m_mePlayerId) {
        if (m_skipRethrowOffer) {
          // LudoBack sets this flag to swallow one offer; it is cleared here so that the next one
          // starts the countdown again.
          m_skipRethrowOffer = false;
          return;
        }
        if (LudoHead* head = Head(0)) head->StartRethrowCount();
      }
      break;
    case L::RethrowEnd:
      if (id == m_mePlayerId)
        if (LudoHead* head = Head(0)) head->StopRethrowCount();
      break;
    case L::ChoosechessStart:
      if (IsLeft(id)) return;
      // The movable pieces were stored by the net side before this status. They are handed over
      // once and then dropped, so a later choice cannot use an old list.
      if (id == m_mePlayerId && net && net->m_gameChessMoveData) {
        if (PieceManager* pieces = PieceManager::Inst) pieces->ChessCanMoveList(*net->m_gameChessMoveData);
        net->m_gameChessMoveData.reset();
      }
      if (ui) ui->StartCount(seat);
      break;
    case L::ChoosechessEnd:
      if (LudoHead* head = Head(seat)) head->CancelCount();
      break;
    case L::ChessmoveStart:
      if (IsLeft(id)) return;
      break;
    default:
      break;
  }
  // The next ThrowStart compares with this seat to tell a new turn from another throw.
  m_activeSitId = seat;
}

void LDGameManager::LudoBack() {
  m_comboCount = 0;
  m_skipRethrowOffer = true;
}

void LDGameManager::OnSystemTrust(int32_t playerId, int32_t operate, bool show) {
  Debuger::Log("OnSystemTrust {0} {1} {2}", playerId, operate, show);
  // Concerns just the user's own auto-play, and not while spectating, where the user has no pieces
  // to hand over.
  if (playerId != m_mePlayerId || m_isWatching) return;
  if (!FindPlayer(playerId)) {
    Debuger::Error("system trust for {0}, the user {1}, who is not known here", playerId, m_mePlayerId);
    Debuger::Error("known players: {0}", m_playerSitted.size());
    return;
  }
  // The state is updated even when `show` is false; OnPlayerWin uses that to switch auto-play on
  // without showing the mark.
  m_isAuto = operate == L::SystemTrust;
  if (show)
    if (UILudo* ui = UILudo::Inst) ui->SetAutoMark(0, m_isAuto);
}

// ---------------------------------------------------------------- grid events

bool LDGameManager::ShowsExp() const {
  const LDRoomInfo& r = GameData::Instance().m_ldRoomInfo;
  return r.isPublic == 0 || r.isTeam;
}

bool LDGameManager::TeammateMoves(int32_t color) const {
  // Tells whether a colour has brought enough pieces home for its moves to count as help for the
  // teammate: one piece in game type 2, four in the others. Without a piece manager the count is 0
  // and the answer is false.
  const int32_t finished = PieceManager::Inst ? PieceManager::Inst->FinishedCount(color) : 0;
  return GameData::Instance().m_ldRoomInfo.gameType == 2 ? finished >= 1 : finished >= 4;
}

void LDGameManager::ReleaseQueue() {
  if (LudoNet* net = LudoNet::Existing()) net->NextMsg();
}

// Handles one grid event and must release the message queue exactly once on each way out, or the
// following messages would wait. That is why bad data leaves the switch with `break` instead of
// `return`. The UseBuff case releases the queue itself and therefore returns.
void LDGameManager::OnGridEvent(const L::GridEventResponse& ev) {
  const int32_t id = ev.idx();
  const int32_t area = ev.area();
  // Without a piece manager the piece counts as known, so the event is still processed and just
  // the calls on the board are skipped.
  const bool pieceKnown = !PieceManager::Inst || PieceManager::Inst->HasPiece(ev.chessid());
  switch (ev.event()) {
    case L::GetLink:
    case L::ReleaseLink: {
      Debuger::Log("grid link {0}: piece {1} with {2} at {3}/{4}", static_cast<int32_t>(ev.event()), ev.chessid(),
                   ev.chesslinkid(), area, ev.gridposition());
      if (!pieceKnown || area < kRed || area > kBlue) {
        Debuger::Error("grid link names piece {0} in area {1}, which the board does not have", ev.chessid(), area);
        break;
      }
      if (PieceManager* pieces = PieceManager::Inst) {
        if (ev.event() == L::GetLink)
          pieces->GetLink(ev.chessid(), ev.chesslinkid(), area, ev.gridposition());
        else
          pieces->ReleaseLink(ev.chessid(), area, ev.gridposition());
      }
      break;
    }
    case L::Fight: {
      Debuger::Log("grid fight by {0}, user {1}", id, m_mePlayerId);
      const LDPlayerInfo* capturer = FindPlayer(id);
      // The user may be missing from the records, as ActingSeat answers 0 for them anyway; anyone
      // else has to be known.
      if (!capturer && id != m_mePlayerId) {
        Debuger::Error("grid fight by {0}, who is not known here", id);
        break;
      }
      if (!pieceKnown || area < kRed || area > kBlue) {
        Debuger::Error("grid fight names piece {0} in area {1}, which the board does not have", ev.chessid(), area);
        break;
      }
      const int32_t seat = ActingSeat(id);
      if (UILudo* ui = UILudo::Inst; ui && seat >= 0) ui->SetNoEntry(seat, false);
      m_fightChessId = ev.chessid();
      const int32_t captured = PieceManager::Inst ? PieceManager::Inst->CheckPieceCountInMap(area, ev.gridposition()) : 0;
      // Captures add up over a turn: one piece and then another give 1 and 2, and the combo
      // appears from 2 on. A turn of another seat or LudoBack starts the count again.
      m_comboCount += captured;
      if (m_comboCount > 1)
        if (UILudo* ui = UILudo::Inst) ui->ShowCombo(m_comboCount);
      if (PieceManager* pieces = PieceManager::Inst) pieces->ShowPieceEmoji(ev.chessid(), false);
      AddLDMvp(id, MvpType::Fight);
      PlaySound("Sounds/token_kill");

      const LDRoomInfo& r = GameData::Instance().m_ldRoomInfo;
      // The reward grows with the pieces taken: 2 pieces at 15 each show 30.
      const int32_t value = captured * r.expFight;
      const int32_t mate = GameData::Instance().GetTeammateIdx(m_mePlayerId);
      bool show = false;
      bool teammateFlag = false;
      // Decides whose captures show experience to the user. In a team game the user's own do,
      // flagged once the user's pieces are home; outside team games they do in room type 0. A
      // teammate's captures show just after the teammate's own pieces have finished.
      if (id == m_mePlayerId && r.isTeam) {
        show = true;
        teammateFlag = TeammateMoves(m_meArea);
      } else if (id == m_mePlayerId && roomType == 0) {
        show = true;
      } else if (r.isTeam && mate != 0 && id == mate) {
        show = TeammateMoves(capturer ? capturer->color : kOrange);
      }
      if (show && ShowsExp())
        if (UILudo* ui = UILudo::Inst) ui->ShowFightExp(value, ev.chessid(), teammateFlag);
      break;
    }
    case L::GetBuff: {
      if (ev.buff() != L::LuckDice) break;
      const int32_t seat = ActingSeat(id);
      if (seat < 0) {
        Debuger::Error("grid buff for {0}, who has no seat here", id);
        break;
      }
      // The golden die is added at once, but shown when the flying effect ends. The callback
      // copies the seat and looks the dice manager up again, since it may be gone by then.
      if (DiceManager* dice = DiceManager::Inst) dice->AddGoldDice(seat);
      if (MagicEffectManager* fx = MagicEffectManager::Inst)
        fx->FlyMagicDice(ev.chessid(), seat, [seat] {
          if (DiceManager* dice = DiceManager::Inst) dice->ShowGoldDice(seat);
        });
      break;
    }
    case L::UseBuff: {
      const int32_t seat = ActingSeat(id);
      if (seat < 0) {
        Debuger::Error("grid buff use by {0}, who has no seat here", id);
        break;
      }
      // Released before the die is used, so the next message does not wait for UseGold.
      ReleaseQueue();
      if (DiceManager* dice = DiceManager::Inst) dice->UseGold(seat);
      return;
    }
    default:
      break;
  }
  ReleaseQueue();
}

void LDGameManager::PlayFinal(int32_t position, bool showExp, int32_t exp, bool releaseQueue) {
  if (UILudo* ui = UILudo::Inst) ui->ShowFinalEffect(position);
  if (showExp && ShowsExp())
    TimerManager::DelayCall(this, 0.9f, [exp] {
      if (UILudo* ui = UILudo::Inst) ui->ShowFinishExp(exp);
    });
  if (releaseQueue) ReleaseQueue();
}

void LDGameManager::OnPlayerWin(const L::GamePlayerCompleteResponse& msg) {
  const int32_t id = msg.idx();
  const int32_t place = msg.index();
  const int32_t seat = ActingSeat(id);
  // Places run from 0 to 3, one per seat of the board; anything else is refused before it is used
  // as a key or sent to the table.
  if (seat < 0 || place < 0 || place > 3) {
    Debuger::Error("ludo finish of player {0} at place {1} does not fit this table", id, place);
    return;
  }
  if (id == m_mePlayerId) {
    m_isMeWin = true;
    // A finished user has no more choices to make, so auto-play is switched on silently, and an
    // open quick-buy window is closed as it has lost its use.
    OnSystemTrust(id, L::SystemTrust, false);
    UIManager& ui = UIManager::Instance();
    if (ui.GetWindw("UIQuickBuy")) ui.HideWindow("UIQuickBuy");
  }
  m_netComplete[place] = id;
  if (UILudo* ui = UILudo::Inst) ui->OnSetWinStatus(seat, place);
}

// ---------------------------------------------------------------- MVP records

void LDGameManager::SetLDMvp(int32_t color, const std::shared_ptr<L::PlayerShowInfo>& info, int32_t seat) {
  if (!info || color < kRed || color > kBlue) return;
  // Spectators get no record, except in a friend room, where people can be placed before they have
  // a seat number.
  if (info->sitnum() < 0 && !IsFriendRoom()) return;
  const int32_t owner = IsFriendRoom() ? Game::Hall::FriendRoomOwnerIdx() : 0;
  // Replaces an existing record of the colour: the counters are read again from the show info, and
  // the ready flag starts over, true just for the owner.
  m_mvpInfos.insert_or_assign(color, LDMvpInfo(info, seat, IsFriendRoom(), owner));
}

void LDGameManager::AddLDMvp(int32_t playerId, MvpType type) {
  for (auto& [color, info] : m_mvpInfos) {
    if (info.playerId != playerId) continue;
    switch (type) {
      case MvpType::Fight: ++info.fightCnt; break;
      case MvpType::BeFight: ++info.beFightCnt; break;
      case MvpType::SixThrow: ++info.sixCnt; break;
    }
    // Fired after the counter has changed, so listeners read the new value; a player without a
    // record causes no event.
    EventManager::Instance().MvpChangeEvent.Invoke();
    return;
  }
}

void LDGameManager::OnFriendRoomInfoChanged() {
  // Both the data manager and its room info can be missing, in which case the last known room
  // rules stay in force.
  const Game::Hall::FriendRoomDataMgr* data = Game::Hall::FindFriendRoomData();
  if (data && data->roomInfo) GameData::Instance().m_ldRoomInfo.SetByFriendRoom(*data->roomInfo);
}

}  // namespace Game::Ludo
