/*
 * Holds the client's state of one Domino table and turns server messages into changes of that
 * state and calls on the table's UI. SetRoomInfo rebuilds seats, players and mutes from a room
 * record; PlayerEnter edits the held room and applies it again, while PlayerLeave patches it in
 * place. Game events come in through SavaDominoGameData, which sets the game status and then picks
 * a handler. The handlers find local seats through SeatOf, so they depend on a room having been
 * applied. A round's result is stored in pendingResultEvent, and PlayGameResult shows it at once
 * or after a running shell flight.
 */
#include "games/domino/domino_manager.h"

#include <algorithm>

#include "core/event_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "device/device_context.h"
#include "device/music_manager.h"
#include "device/os_utils.h"
#include "device/voice/voice_manager.h"
#include "engine/player_prefs.h"
#include "chat/emoji_define.h"
#include "chat/gm_msg_ctrl.h"
#include "hall/game_data.h"
#include "games/domino/domino_msg_mgr.h"
#include "games/domino/domino_net.h"
#include "games/domino/domino_world.h"
#include "games/domino/ui_domino.h"
#include "competition/jackpot/jackpot_mgrs.h"
#include "social/chat/room/ui_ld_msg.h"
#include "social/friendroom/friend_room_logic.h"
#include "games/domino/game_base.h"
#include "hall/matching_window.h"
#include "net/net_context.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Domino {

namespace D = KorvelDomino::Domino;
namespace Dic = KorvelDomino::Dictionary;

namespace {

UIDomino* Table() { return UIDomino::Inst; }
DominoMsgMgr* Msg() { return World::GetExitsMsg<DominoMsgMgr>(); }
// A task-reward shell flight is under way; the result waits for its end.
bool ShellFlightRuns() {
  auto* jackpot = World::GetExitsDataCtrl<Game::Hall::JackpotDataMgr>();
  return jackpot && jackpot->IsShellMovePlayed;
}

bool IsChampionshipGame() { return ChampionshipGameExtensions::IsChampionshipGame(); }

void PlaySound(const std::string& path) {
  if (MusicManager* music = MusicManager::Instance()) music->PlaySoundByPath(path, 5, 1.0f);
}


}  // namespace

DominoManager::DominoManager() = default;
DominoManager::~DominoManager() = default;

void DominoManager::Awake() {
  Inst = this;
  // The voice adapters re-apply the table's mutes after a pause and resume.
  device::DeviceContext::tableVoiceOff = [this, life = LifeToken()] {
    // The callback can outlive this manager; once the token has expired it answers with an empty
    // map instead of reading a dead object.
    return life.expired() ? std::map<int32_t, bool>() : roomVoiceOffDict;
  };
  EventManager::Instance().DominoSelfPlayerEvent.AddListener(this, &DominoManager::OnSelfPlayer);
}

void DominoManager::OnEnable() { EventManager::Instance().RoomQuitEvent.AddListener(this, &DominoManager::OnQuitRoom); }

void DominoManager::OnDisable() {
  EventManager::Instance().RoomQuitEvent.RemoveListener(this, &DominoManager::OnQuitRoom);
  EventManager::Instance().DominoSelfPlayerEvent.RemoveListener(this, &DominoManager::OnSelfPlayer);
}

void DominoManager::OnDestroy() {
  m_allPlayers.clear();
  // A newer manager may already have put itself in Inst and set its own callback in Awake; then
  // both are left to it.
  if (Inst == this) {
    Inst = nullptr;
    device::DeviceContext::tableVoiceOff = device::MissingValue("tableVoiceOff", std::map<int32_t, bool>());
  }
}

// Keeps a copy because SetRoomInfo passes a pointer into the room it holds, which the next
// application replaces.
void DominoManager::OnSelfPlayer(const D::PlayerInfo* self) {
  if (!self) return;
  m_myPlayerInfo = std::make_shared<D::PlayerInfo>(*self);
  m_mePlayerId = self->playershowinfo().fplayerinfo().idx();
}

// Gives -1 for a player who is not seated; callers must test for this before they use the result
// as a seat.
int32_t DominoManager::SeatOf(int32_t idx) const {
  auto it = m_playerInfo.find(idx);
  return it == m_playerInfo.end() ? -1 : it->second.localSeat;
}

int32_t DominoManager::SelfStatus() const {
  return gameRoomInfo ? gameRoomInfo->selfplayer().playershowinfo().subsiststatus() : D::PlayerStandUp;
}

void DominoManager::ChangeGameStatus(int32_t status) {
  m_gameStatus = status;
  if (status != D::Prepare && FriendRoomGameExtensions::IsFriendRoomGame())
    if (auto* logic = Game::Hall::FindFriendRoomLogic()) logic->FriendRoomControlBtnsShow(false);
}

void DominoManager::ChangeSelfPlayerStatus(int32_t status) {
  if (!gameRoomInfo) return;
  auto* show = gameRoomInfo->mutable_selfplayer()->mutable_playershowinfo();
  show->set_subsiststatus(isMe_Stand ? D::PlayerStandUp : static_cast<D::PlayerSubsistStatus>(status));
}

// The seated players and the room's list are separate copies. Both change, or the next SetRoomInfo
// on the held room would bring the old statuses back.
void DominoManager::SetAllPlayerPrepare() {
  for (auto& [id, p] : m_playerInfo)
    if (p.showInfo) p.showInfo->set_subsiststatus(D::PlayerPrepare);
  if (gameRoomInfo)
    for (auto& p : *gameRoomInfo->mutable_player()->mutable_player()) p.set_subsiststatus(D::PlayerPrepare);
}

// Fewer than two seated players do not count as ready; with two, both must have PlayerPrepare.
bool DominoManager::IsAllPlayerPrepare() const {
  if (m_playerInfo.size() <= 1) return false;
  for (const auto& [id, p] : m_playerInfo)
    if (!p.showInfo || p.showInfo->subsiststatus() != D::PlayerPrepare) return false;
  return true;
}

void DominoManager::SetMuteStatus(int32_t idx, bool mute) {
  auto it = std::find(m_mutePlayers.begin(), m_mutePlayers.end(), idx);
  if (mute && it == m_mutePlayers.end()) m_mutePlayers.push_back(idx);
  if (!mute && it != m_mutePlayers.end()) m_mutePlayers.erase(it);
}

void DominoManager::SetIntendType(int32_t type) {
  if (auto* data = World::GetExitsDataCtrl<DominoDataMgr>()) data->intendType = type;
  UIEventControl::Dispatch(UIEventEnum::DominoAutoDone);
}

void DominoManager::InitView() {
  if (m_InDominoSecens) return;
  Trelm::UIFramwork::UIManager& ui = Trelm::UIFramwork::UIManager::Instance();
  if (ui.GetWindw("MatchingWindow")) ui.HideWindow("MatchingWindow");
  m_InDominoSecens = true;
  TimerManager::DelayCall(this, 1.0f, [this] { GetMicroPermision(); });
}

void DominoManager::GetMicroPermision() {
  if (IsChampionshipGame()) return;
  if (engine::PlayerPrefs::GetInt("FirstMicroDeny", 0) == 1) return;
  OSUtils::GetMicroAuthorityStatus(false);
}

void DominoManager::TellFriendRoomStart() {
  if (auto* logic = Game::Hall::FindFriendRoomLogic()) logic->FriendroomStartBtn(IsAllPlayerPrepare());
}

// Replaces the table's state from one room record: status, seats, players, both seat maps and
// mutes. isEntry adds the steps that belong to coming in, such as the voice token and clearing the
// old table; a room applied again after a join leaves them out.
void DominoManager::SetRoomInfo(const D::RoomInfo& room, bool isEntry) {
  // A copy first: the room may be the one this manager holds (a join applies it again).
  auto applied = std::make_shared<D::RoomInfo>(room);
  if (GameData* data = GameData::Inst()) data->m_doRoomInfo.Apply(*applied);
  gameRoomInfo = applied;
  roomType = applied->roomtype();
  if (DominoMsgMgr* msg = Msg()) msg->playAgainOnExit = roomType == Dic::RoomGold;

  // Seat id -1 marks a user without a seat, and decides below whether the table is turned.
  isMe_Stand = applied->selfplayer().playershowinfo().seatid() == -1;
  m_roomId = applied->roomid();
  ChangeGameStatus(applied->status());

  UIDomino* ui = Table();
  if (isEntry) {
    if (DominoMsgMgr* msg = Msg()) msg->ClearTableState();
    if (ui) ui->ClearAllPointDice();
    if (!IsChampionshipGame()) DominoNet::Instance()->SendGetAgoraToken(m_roomId);
    InitView();
  }

  // m_allPlayers is not cleared here, so chat can still name players who have left.
  m_playerInfo.clear();
  seatInfos.clear();
  for (const auto& s : applied->seats()) seatInfos.push_back(std::make_shared<D::SeatInfo>(s));
  TellFriendRoomStart();

  EventManager::Instance().DominoSelfPlayerEvent.Invoke(&applied->selfplayer());

  std::optional<int32_t> mySort;
  if (!isMe_Stand) {
    const int32_t mySeat = applied->selfplayer().playershowinfo().seatid();
    for (const auto& s : seatInfos) {
      if (s->seatid() == mySeat) {
        mySort = s->defaultdesksort();
        break;
      }
    }
  }
  // a is the local place of the user's own seat before turning; it stays 0 for a viewer.
  int32_t a = 0;
  bool asViewer = isMe_Stand;
  if (!isMe_Stand) {
    auto it = mySort ? seatMap.find(*mySort) : seatMap.end();
    if (it == seatMap.end()) {
      // Nothing to turn the table by: it is shown as a standing viewer sees it.
      Debuger::Error("自己的座位找不到: seatId {0}", applied->selfplayer().playershowinfo().seatid());
      asViewer = true;
    } else {
      a = it->second;
    }
  }

  Server_LocalMap.clear();
  Local_ServerMap.clear();
  m_mutePlayers.clear();
  const GameData* data = GameData::Inst();
  for (const auto& s : seatInfos) {
    auto bIt = seatMap.find(s->defaultdesksort());
    if (bIt == seatMap.end()) {
      Debuger::Error("座位 {0} 的 defaultDeskSort {1} 不在 1-4; 跳过", s->seatid(), s->defaultdesksort());
      continue;
    }
    const int32_t b = bIt->second;
    int32_t local = b;
    // Turns the table so that the user's seat becomes 0. With a = 3, a seat at b = 1 gives -2,
    // then 2 after adding 4, and the user's own seat gives 0. A viewer, or a user already at 0,
    // keeps b.
    if (!asViewer && a != 0) {
      local = b - a;
      if (local < 0) local += 4;
    }
    Server_LocalMap[s->seatid()] = local;
    Local_ServerMap[local] = s->seatid();
    if (!s->hasplayer()) {
      if (ui) ui->SetSeatPlayer(local, nullptr);
      continue;
    }
    const D::PlayerShowInfo* found = nullptr;
    for (const auto& p : applied->player().player()) {
      if (p.seatid() == s->seatid()) {
        found = &p;
        break;
      }
    }
    if (!found) {
      Debuger::Log("座位找不到对应玩家");
      continue;
    }
    DominoPlayerInfo info;
    info.showInfo = std::make_shared<D::PlayerShowInfo>(*found);
    info.localSeat = local;
    info.isMuted = data && data->IsMuted(info.Idx());
    m_playerInfo[info.Idx()] = info;
    m_allPlayers[info.Idx()] = info;
    if (ui) {
      // The head gets the map's entry, not the local info, which ends with this pass of the loop.
      ui->SetSeatPlayer(local, &m_playerInfo[info.Idx()]);
      if (m_gameStatus == D::SettlementResult) ui->StartSeatCountdown(local, applied->gameepochendtime());
    }
    SetMuteStatus(info.Idx(), info.isMuted);
    // Local seat 0 is the user's own unless they stand, when another player can sit there.
    if (ui && (local != 0 || isMe_Stand)) ui->SetOtherVoice(local, !info.isMuted);
  }
  UIEventControl::Dispatch(UIEventEnum::DominoEnterRoom);
  if (isEntry) SetIntendType(applied->intendmanipulationtype());
}

// Writes the newcomer into the held room and applies that room again, so seat turning and heads
// come from one place. A player already seated, a seat id of -1 or no room changes nothing.
void DominoManager::PlayerEnter(const D::PlayerInfo& p) {
  const D::PlayerShowInfo& show = p.playershowinfo();
  const int32_t id = show.fplayerinfo().idx();
  if (m_playerInfo.count(id)) {
    Debuger::Log("PlayerEnter return");
    return;
  }
  if (show.seatid() == -1 || !gameRoomInfo) return;
  TellFriendRoomStart();
  if (id == net::NetContext::userId()) {
    *gameRoomInfo->mutable_selfplayer() = p;
    isMe_Stand = false;
    if (UIDomino* ui = Table()) ui->RefreshMicState(false);
  }
  // The seat must be marked taken before the application, which clears the heads of seats without
  // a player and searches the list only for taken ones.
  for (auto& s : *gameRoomInfo->mutable_seats()) {
    if (s.seatid() == show.seatid()) {
      s.set_hasplayer(true);
      s.set_playeridx(id);
    }
  }
  *gameRoomInfo->mutable_player()->add_player() = show;
  // Game events change m_gameStatus but not the held room's status; without this the application
  // would go back to the status of the last room record.
  gameRoomInfo->set_status(static_cast<D::GameStatus>(m_gameStatus));
  // The application counts the list again, one more than before.
  SetRoomInfo(*gameRoomInfo, false);
}

// Patches the records in place instead of applying the room again, so the remaining players keep
// their local seats.
void DominoManager::PlayerLeave(const D::PlayerInfo& p) {
  const int32_t id = p.playershowinfo().fplayerinfo().idx();
  auto it = m_playerInfo.find(id);
  if (it == m_playerInfo.end() || !gameRoomInfo) return;
  // Both seat numbers are read before the erase, which makes the iterator invalid.
  const int32_t formerSeat = it->second.localSeat;
  const int32_t serverSeat = it->second.showInfo ? it->second.showInfo->seatid() : -1;
  m_playerInfo.erase(it);
  if (GameData* data = GameData::Inst()) data->m_doRoomInfo.playerCount -= 1;
  // The held room must forget the player too, or the next PlayerEnter, which applies it, would
  // seat them again.
  for (auto& s : *gameRoomInfo->mutable_seats()) {
    if (s.seatid() == serverSeat) {
      s.set_hasplayer(false);
      s.set_playeridx(-1);
    }
  }
  auto* players = gameRoomInfo->mutable_player()->mutable_player();
  for (int i = 0; i < players->size(); ++i) {
    if (players->Get(i).fplayerinfo().idx() == id) {
      players->DeleteSubrange(i, 1);
      break;
    }
  }
  for (auto& s : seatInfos)
    if (s->seatid() == serverSeat) {
      s->set_hasplayer(false);
      s->set_playeridx(-1);
    }
  TellFriendRoomStart();
  if (id == net::NetContext::userId()) {
    // -1 is the mark SetRoomInfo reads, so a later application also sees the user as standing.
    gameRoomInfo->mutable_selfplayer()->mutable_playershowinfo()->set_seatid(-1);
    isMe_Stand = true;
    VoiceManager::Instance().EnableLocalAudio(false, true);
  } else {
    PlaySound(kExitSound);
  }
  if (UIDomino* ui = Table()) ui->SetSeatPlayer(formerSeat, nullptr);
  UIEventControl::Dispatch(UIEventEnum::DominoChangeSeatIcon);
}

void DominoManager::SavaDominoGameData(const D::GameEventPub& ev) {
  // An event of another room (a late one after a change of room) must not reach this table.
  if (ev.roomid() != 0 && ev.roomid() != m_roomId) {
    Debuger::Log("GameEventPub of room {0} dropped; the table is room {1}", ev.roomid(), m_roomId);
    return;
  }
  // Set before the switch, since several cases read m_gameStatus to decide whether the event
  // counts.
  ChangeGameStatus(ev.status());
  UIDomino* ui = Table();
  switch (ev.event()) {
    case D::DominoInfo: OnDominoInfo(ev); break;
    case D::GamePlayerStatusChange: OnPlayerStatusChange(ev); break;
    case D::DominoAutoPlay:
      if (m_gameStatus != D::Gaming) break;
      if (NetWorkManager* net = NetWorkManager::Existing()) {
        net->m_gamePause = false;
        net->m_reconnect = false;
      }
      if (DoCardManager::Inst) DoCardManager::Inst->AutoPlay(ev);
      if (ui) {
        ui->UpdateAllHeadCards(false);
        ui->CancelAllCountdowns();
      }
      break;
    case D::SystemTrust:
    case D::EventSystemTrustCancel: {
      const bool on = ev.event() == D::SystemTrust;
      if (ev.idx() == m_mePlayerId) {
        if (ui) ui->SetSelfTrust(on);
        break;
      }
      const int32_t seat = SeatOf(ev.idx());
      if (seat < 0) {
        Debuger::Log("trust for player {0}, who is not seated; ignored", ev.idx());
        break;
      }
      if (ui) on ? ui->ShowSeatTrust(seat) : ui->HideSeatTrust(seat);
      break;
    }
    case D::GameShowResult:
      if (m_gameStatus != D::SettlementResult) break;
      if (ui) ui->StopAllCountdownSounds();
      // The result is stored only while the user is not in one of the two waiting statuses. With
      // no room SelfStatus reads as standing, so the event is stored then too.
      if (const int32_t own = SelfStatus(); own != D::PlayerPrepare && own != D::PlayerNoPrepare)
        pendingResultEvent = std::make_shared<D::GameEventPub>(ev);
      // While shells fly, the stored event waits for a later PlayGameResult call.
      if (!ShellFlightRuns()) PlayGameResult();
      break;
    case D::DominoChatOff: {
      const int32_t seat = SeatOf(ev.idx());
      if (seat < 0) {
        Debuger::Log("chat-off of player {0}, who is not seated; ignored", ev.idx());
        break;
      }
      if (ui) ui->SetSeatChatOff(seat, ev.num() == 1);
      break;
    }
    default: break;
  }
}

// Restores the table from one event. In statuses other than Gaming and SettlementResult it only
// notes the epoch id and stops the start countdown.
void DominoManager::OnDominoInfo(const D::GameEventPub& ev) {
  if (gameRoomInfo) gameRoomInfo->set_epochid(ev.epochid());
  UIDomino* ui = Table();
  if (ui) ui->StopStartCountdown();
  if (m_gameStatus != D::SettlementResult && m_gameStatus != D::Gaming) return;
  if (ui) ui->RefreshAllHeadStates();
  // Comes before the event's cards, dealer and tiles are applied, so what is cleared is the old
  // state and not the new.
  if (DominoMsgMgr* msg = Msg()) msg->ClearTableState();
  ChangeSelfPlayerStatus(m_gameStatus == D::Gaming ? D::PlayerGaming : D::PlayerSettlementResult);
  if (DoCardManager::Inst) DoCardManager::Inst->GetAllCardInfo(ev);
  if (ui) {
    ui->UpdateHeadsMoney(ev);
    ui->SetDealer(ev.dealeridx());
  }
  // Table tiles are laid only during play; a settlement event stops here.
  if (m_gameStatus != D::Gaming || !FillCardArea::Inst) return;
  const bool allFives = GameData::Inst() && GameData::Inst()->m_doRoomInfo.allFivesMode == 1;
  for (const auto& tile : ev.deskdominoes()) {
    if (allFives)
      FillCardArea::Inst->AddAllFiveObj(tile);
    else
      FillCardArea::Inst->AddObj(tile, false);
  }
}

// Handles two statuses and ignores others: the start of a turn, and a pass for which one player
// pays another.
void DominoManager::OnPlayerStatusChange(const D::GameEventPub& ev) {
  UIDomino* ui = Table();
  if (ev.ptstatus() == D::DominoPlayStart) {
    EventManager::Instance().DominoTurnStartEvent.Invoke(ev.idx(), ev.roundendtime());
    curTurnPlayerId = ev.idx();
    if (DoCardManager::Inst) DoCardManager::Inst->ShowCardStatus(ev.idx());
    return;
  }
  if (ev.ptstatus() != D::DominoPassSelf) return;
  const int32_t payer = SeatOf(ev.idx());
  const int32_t target = SeatOf(ev.targetidx());
  if (payer < 0 || target < 0) {
    Debuger::Log("pass between {0} and {1}, not both seated; ignored", ev.idx(), ev.targetidx());
    return;
  }
  if (payer == target) {
    Debuger::Log("跳过同一个玩家pass");
    return;
  }
  // Championship and friend rooms pay in points, others in money, so the amount comes from a
  // different field.
  const bool points = IsChampionshipGame() || roomType == Dic::RoomFriend;
  if (ui)
    ui->ShowPassPenalty(payer, target, points ? ev.payintegral() : ev.paymoney(), ev.winnerawardexp(),
                        ev.awardexpfirsttriggerlimit());
  // at() finds the entry, since SeatOf gave a seat of 0 or more for the same idx, and SetRoomInfo
  // stores an entry only with its showInfo.
  const bool female = m_playerInfo.at(ev.idx()).showInfo->fplayerinfo().sex() == 2;
  const bool indonesian = Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage() == LanguageType::Indonesia;
  const char* name = indonesian ? (female ? "domino_lewat_female" : "domino_lewat_male")
                                : (female ? "pass_female" : "pass_male");
  PlaySound(std::string(kPassVoiceDir) + name);
}

// Clears the flight flag even when no result is stored, so the next result is not held back by a
// flight that is over.
void DominoManager::PlayGameResult() {
  if (auto* jackpot = World::GetExitsDataCtrl<Game::Hall::JackpotDataMgr>()) jackpot->IsShellMovePlayed = false;
  if (!pendingResultEvent) return;
  if (DoCardManager::Inst) DoCardManager::Inst->UpdateAllHandCardPoint(*pendingResultEvent);
  if (UIDomino* ui = Table())
    ui->ShowSettlement(pendingResultEvent->settlementresult(), pendingResultEvent->awardexpfirsttriggerlimit());
  PlaySound(kSettlementSound);
}

void DominoManager::OnPlayerChatAll(const D::GameRoomPlayerChatToAllPub& msg, bool force) {
  (void)force;
  const int32_t me = net::NetContext::userId();
  const bool mine = msg.idx() == me;
  // The setting is kept per user id and drops only other players' messages; the user's own line
  // still goes through.
  if (!mine && engine::PlayerPrefs::GetInt("gameChatOff" + std::to_string(me), 0) == 1) return;
  std::string name;
  // The name falls back in order: the user's own record, anyone seated here before, then the id,
  // so an unknown player 57 becomes player57.
  if (mine && m_myPlayerInfo) {
    name = m_myPlayerInfo->playershowinfo().fplayerinfo().nikename();
  } else if (auto it = m_allPlayers.find(msg.idx()); it != m_allPlayers.end() && it->second.showInfo) {
    name = it->second.showInfo->fplayerinfo().nikename();
  } else {
    name = "player" + std::to_string(msg.idx());
  }
  if (m_userChats.size() > MaxRoomChats)
    m_userChats.erase(m_userChats.begin(), m_userChats.begin() + (m_userChats.size() - MaxRoomChats));
  m_userChats.emplace_back(msg, name);
  Game::Hall::UILDMsg::OnReceiveMsg(m_userChats.back());
  const std::string text = m_userChats.back().text;
  UIDomino* ui = Table();
  if (mine) {
    if (ui) ui->ShowSeatChat(0, text);
  } else {
    const int32_t seat = SeatOf(msg.idx());
    if (ui && seat >= 0) ui->ShowSeatChat(seat, text);
    // Others' messages count even when the sender has no seat and no bubble is shown.
    ++msgCount;
  }
  if (ui) ui->RefreshChatBadge();
}

std::map<std::string, std::string> DominoManager::GetBaseReportDic() const {
  std::map<std::string, std::string> out{{"gid", Dic::GameID_Name(Dic::Domino)}};
  if (gameRoomInfo) out["jid"] = std::to_string(gameRoomInfo->epochid());
  return out;
}

void DominoManager::OnQuitRoom() { m_userChats.clear(); }

// The pointer is only borrowed: applying the room again replaces a seated player's record, so look
// it up anew instead of keeping it.
const D::PlayerShowInfo* DominoManager::GetPlayerInfo(int32_t idx) const {
  auto it = m_playerInfo.find(idx);
  return it == m_playerInfo.end() || !it->second.showInfo ? nullptr : it->second.showInfo.get();
}

}  // namespace Game::Domino
