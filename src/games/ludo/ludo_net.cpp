/*
 * Carries the Ludo room's traffic with the game server: it builds and sends the requests, and
 * turns incoming messages into calls on the game manager, pieces, dice, table window and event
 * manager. Messages enter through MsgHandleConter, which either has them handled at once or queues
 * them so that each waits for the animated step before it. Two counters, steps begun and steps
 * finished, hold that order, so a queued handler must finish its step on every path or hand that
 * duty to the die, the piece or the game manager. After a reset the queue stays in restore mode,
 * dropping nearly all queued traffic, until a full room state is applied. A state with game data
 * is itself held back until the player colours are known.
 */
#include "games/ludo/ludo_net.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "account/user_data_mgr.h"
#include "chat/quick/quick_chat.h"
#include "core/app_config.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/utils.h"
#include "core/world_manager.h"
#include "device/music_manager.h"
#include "device/voice/voice_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "games/ludo/dice_manager.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_world.h"
#include "games/ludo/magic_effect_manager.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/ui_ludo.h"
#include "hall/game_data.h"
#include "hall/game_settle_window.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"
#include "hall/match_data_mgr.h"
#include "net/net_context.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/ludo.pb.h"
#include "net/protocol/socket_msg_type.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_manager.h"

namespace Game::Ludo {

namespace L = KorvelDomino::Ludo;
namespace Dic = KorvelDomino::Dictionary;
using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::UIManager;

namespace {

// RestoreTable uses this id both for the rebuilt match request and for the rank query.
constexpr int32_t kLudoGameId = 10019;

int32_t MyId() { return net::NetContext::userId(); }

LDGameManager* GM() { return LDGameManager::Inst; }

// Parses a body into m and logs the command and size on failure. It does not touch the queue, so a
// queued handler that gets false must still see its step finished.
template <class M>
bool Read(M& m, const std::vector<uint8_t>& body, int32_t command) {
  if (m.ParseFromArray(body.data(), static_cast<int>(body.size()))) return true;
  Debuger::Error("LudoNet: cmd:{0} body ({1} bytes) does not read", command, body.size());
  return false;
}

bool Contains(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// The room id kept in GameData, 0 without one. The re-login after a reconnect, the state flush and
// the voice token use it, while the other room requests take the id from the game manager.
int64_t KeptRoomId() { return GameData::Inst() ? GameData::Inst()->m_ldRoomInfo.roomId : 0; }

// The seated record of a player (server seat other than -1); null for spectators and unknowns.
const LDPlayerInfo* Seated(const LDGameManager& gm, int32_t id) {
  auto it = gm.m_playerSitted.find(id);
  if (it == gm.m_playerSitted.end() || !it->second.showInfo || it->second.showInfo->sitnum() == -1) return nullptr;
  return &it->second;
}

bool ValidSeat(int32_t seat) { return seat >= 0 && seat <= 3; }

}  // namespace

// ---- the component ----

LudoNet* LudoNet::Inst() {
  if (LudoNet* live = instance_.Get()) return live;
  engine::GameObject* go = engine::GameObject::Create("LudoNet");
  engine::Object::DontDestroyOnLoad(go);
  LudoNet* net = go->AddComponent<LudoNet>();
  instance_ = net;
  return net;
}

// Unlike Inst, this creates nothing and gives null when there is no live component.
LudoNet* LudoNet::Existing() { return instance_.Get(); }

void LudoNet::DestroyInstance() {
  if (LudoNet* live = instance_.Get()) engine::Object::Destroy(live->gameObject());
  // The handle is cleared here and not left to the destruction, so the next Inst() makes a new
  // component.
  instance_.Reset();
}

void LudoNet::Awake() {
  EventManager::Instance().NetworkLostEvent.AddListener(this, &LudoNet::OnNetworkLost);
  // The reconnect callback is registered just once, here. If no network manager exists at this
  // moment, this component will not hear of later reconnects.
  if (NetWorkManager* net = NetWorkManager::Existing())
    net->OnConnectedSuccessCallBack.Add({this, &LudoNet::OnReconnectLoginRef});
}

void LudoNet::OnDestroy() {
  EventManager::Instance().NetworkLostEvent.RemoveListener(this, &LudoNet::OnNetworkLost);
  if (NetWorkManager* net = NetWorkManager::Existing())
    net->OnConnectedSuccessCallBack.Remove({this, &LudoNet::OnReconnectLoginRef});
  // Drops the waiting messages and leaves restore mode on.
  ResetMsgList();
}

// ---- requests ----

bool LudoNet::SendMsg(int32_t command, const std::vector<uint8_t>& body) {
  NetWorkManager* net = NetWorkManager::Existing();
  if (!net) {
    Debuger::Log("LudoNet: no game connection, cmd:{0} not sent", command);
    return false;
  }
  return net->SendMsg(SocketMsgType::ludoMsg, command, body);
}

void LudoNet::SendLogin(int64_t roomId) {
  L::TicketLoginRequest req;
  req.set_command(L::LudoTicketLogin);
  req.set_idx(MyId());
  // Without user data the login still goes out, with an empty token, and the refusal comes back
  // through OnLoginResponse.
  const auto* user = Game::Hall::HallWorld::UserData;
  req.set_token(user ? user->ticketToken() : std::string());
  req.set_roomid(roomId);
  req.set_version(AppConfig::Instance().appVersion);
  SendMsg(L::LudoTicketLogin, Utils::Serialize(req));
}

void LudoNet::SendQuitRoom() {
  L::QuitRoomRequest req;
  req.set_command(L::LudoQuitRoom);
  req.set_roomid(GM() ? GM()->m_roomId : 0);
  SendMsg(L::LudoQuitRoom, Utils::Serialize(req));
}

// The fields common to all game operations. Without a game manager the room and the seat stay at
// their protobuf defaults, and without m_playerInfo the seat alone does.
L::GameOperateRequest LudoNet::GetBasicOperateStruct() const {
  L::GameOperateRequest req;
  req.set_command(L::LudoGameoperate);
  req.set_idx(MyId());
  if (LDGameManager* gm = GM()) {
    req.set_roomid(gm->m_roomId);
    if (gm->m_playerInfo) req.set_sitnum(gm->m_playerInfo->playershowinfo().sitnum());
  }
  return req;
}

void LudoNet::SendGameOperate(const L::GameOperateRequest& req) { SendMsg(L::LudoGameoperate, Utils::Serialize(req)); }

void LudoNet::SendThrow(bool rethrow, std::function<void()> onDone) {
  L::GameOperateRequest req = GetBasicOperateStruct();
  req.set_operate(rethrow ? L::ResetThrow : L::Throw);
  SendGameOperate(req);
  // Kept until the server confirms a re-throw of this user in OnGameOperateResponse. Each call
  // overwrites it, so a plain throw also replaces the callback of a re-throw that is still
  // unanswered.
  m_refreshSucc = std::move(onDone);
}

// Moves the piece on the screen first and then tells the server, so the user sees no network
// delay. The local move is built in the form of a server move with a single normal step to the
// chosen square.
void LudoNet::SendChooseChess(int32_t chessId, const L::ChessMoveItem& item, int32_t diceValue, bool firstSlot) {
  if (PieceManager* pieces = PieceManager::Inst) {
    L::ChessMoveResponse move;
    move.set_command(L::LudoGameMapChessMove);
    L::ChessMoveBean* bean = move.add_chessmovebean();
    bean->set_chessid(chessId);
    bean->set_area(item.area());
    bean->set_gridposition(item.gridposition());
    bean->set_type(L::MoveNormal);
    bean->set_chesslinkid(-1);
    // Move times are indexed by the die's face less one: a 6 takes slot 5. A value of 0 or less
    // falls back to slot 0, and firstSlot forces slot 0 whatever the die shows. Beyond the table
    // the time is left unset and logged.
    const size_t slot = firstSlot ? 0 : static_cast<size_t>(std::max(diceValue - 1, 0));
    const auto& times = pieces->moveTimeAry;
    if (slot < times.size()) move.set_time(times[slot]);
    else Debuger::Log("LudoNet: no move time for dice value {0}", diceValue);
    move.set_msgindex(0);
    // This move belongs to no queued step, hence false; the server's moves in OnGameMapChessMove
    // pass true, because there the piece has to finish a step.
    pieces->ChessMove(move, false);
  }
  L::GameOperateRequest req = GetBasicOperateStruct();
  req.set_operate(L::ChooseChess);
  req.set_chessid(chessId);
  req.set_area(item.area());
  req.set_gridposition(item.gridposition());
  req.set_choosenum(diceValue);
  SendGameOperate(req);
}

void LudoNet::SendCancelSystemTrust() {
  L::GameOperateRequest req = GetBasicOperateStruct();
  req.set_operate(L::SystemTrustCancel);
  SendGameOperate(req);
}

void LudoNet::SendChatOff(bool off) {
  L::GameOperateRequest req = GetBasicOperateStruct();
  req.set_operate(off ? L::ChatOff : L::ChatOffCancel);
  SendGameOperate(req);
}

// Sends a line of table chat. A forced message gets past the chat ban but not past the send
// interval.
void LudoNet::SendGameRoomPlayerChatAll(const std::string& text, int32_t type, bool forced) {
  // The ban is tested before the interval, so an attempt made during a ban does not reach
  // TryPassSendInterval.
  if (!forced && GameData::Inst() && GameData::Inst()->isBanTalk) {
    Debuger::Log("LudoNet: table chat not sent during a chat ban");
    return;
  }
  if (!Trelm::Chat::GMMsgCtrl::TryPassSendInterval()) {
    UIManager::Instance().MakeSpecifyToast("ChatSendBusy");
    return;
  }
  L::GameRoomPlayerChatToAllRequestAndResponse req;
  req.set_command(L::LudoPlayerChatAll);
  req.set_idx(MyId());
  req.set_roomid(GM() ? GM()->m_roomId : 0);
  req.set_type(static_cast<L::ChatType>(type));
  req.set_msg(text);
  SendMsg(L::LudoPlayerChatAll, Utils::Serialize(req));
  // The toast is for watchers who have the OpenDanmu setting on. It depends on these settings
  // alone: the result of SendMsg is not looked at.
  if (engine::PlayerPrefs::GetInt("OpenDanmu", 0) >= 1 && GM() && GM()->m_isWatching)
    UIManager::Instance().MakeSpecifyToast("SendSuccess");
}

void LudoNet::SendFlushGameInfo() {
  L::FlushGameInfoRequest req;
  req.set_command(L::LudoFlushGameinfo);
  req.set_idx(MyId());
  req.set_roomid(KeptRoomId());
  SendMsg(L::LudoFlushGameinfo, Utils::Serialize(req));
}

void LudoNet::SendGetAgoraToken() {
  L::GetAgoraTokenRequest req;
  req.set_command(L::LudoGetAgoraToken);
  req.set_idx(MyId());
  req.set_roomid(KeptRoomId());
  SendMsg(L::LudoGetAgoraToken, Utils::Serialize(req));
}

void LudoNet::SendFlushCurrency() {
  L::FlushCurrencyRequest req;
  req.set_command(L::LudoFlushCurrency);
  SendMsg(L::LudoFlushCurrency, Utils::Serialize(req));
}

void LudoNet::SendAgoraOperate(int64_t roomId, int32_t operate) {
  L::AgoraOperateRequestAndResponse req;
  req.set_command(L::LudoAgoraOperate);
  req.set_idx(MyId());
  req.set_operate(static_cast<L::AgoraOperate>(operate));
  req.set_roomid(roomId);
  SendMsg(L::LudoAgoraOperate, Utils::Serialize(req));
}

// ---- the gate and the queue ----

void LudoNet::MsgHandleConter(int32_t command, const std::vector<uint8_t>& body) {
  if (Contains(otherMsgs, command)) {
    EnqueueGameMsg(GameMsg(command, body));
    return;
  }
  if (command == L::LudoGameoperate) {
    L::GameOperateResponse rsp;
    if (!Read(rsp, body, command)) return;
    // Switching auto-play on or off is applied at once. In the queue it would wait for running
    // animations, and be dropped in restore mode.
    if (rsp.operate() == L::SystemTrust || rsp.operate() == L::SystemTrustCancel) {
      if (LDGameManager* gm = GM()) gm->OnSystemTrust(rsp.idx(), rsp.operate(), true);
      return;
    }
    EnqueueGameMsg(GameMsg(command, body));
    return;
  }
  if (command == L::LudoQuitRoom) {
    L::QuitRoomResponse rsp;
    if (!Read(rsp, body, command)) return;
    // The user's own successful leave skips the queue, so an unfinished step or restore mode
    // cannot keep them in the room. Other players' leaves, and refusals, are queued in their turn.
    if (rsp.result() == Dic::Success && rsp.idx() == MyId()) {
      LeaveLudoRoom();
      return;
    }
    EnqueueGameMsg(GameMsg(command, body));
    return;
  }
  HandleMsg(command, body);
}

void LudoNet::EnqueueGameMsg(GameMsg msg) {
  // In restore mode a queued message would act on a table that the coming room state replaces, so
  // it is dropped. The map prop change is the exception: it is applied directly, with false
  // because no step was opened for it.
  if (m_isRevert) {
    if (msg.command == L::LudoGameMapWhetherChange) OnGameMapPropWeatherChange(msg.body, false);
    else Debuger::Log("LudoNet: cmd:{0} dropped while the room state is restored", msg.command);
    return;
  }
  m_gameMsgs.push_back(std::move(msg));
  const size_t n = m_gameMsgs.size();
  // A message that waits alone is tried at once; HandleGameMsg returns by itself if a step is
  // still open. A start count of 0, as ResetMsgList leaves it, means that no step is open.
  if (n == 1 || m_msgStartCount == 0) {
    HandleGameMsg();
  } else if (n >= kQueueGiveUp) {
    Debuger::Log("LudoNet: {0} messages wait; the open step is given up", n);
    // Levelling the counts makes the open step look finished, so the guard in HandleGameMsg lets
    // the next message through. Without this, a step whose finish is lost would block the queue
    // for the rest of the game.
    m_msgStartCount = m_msgDoneCount;
    HandleGameMsg();
  }
}

// Starts the next waiting message unless a step is open. With 3 steps begun and 2 finished it
// returns; after NextMsg both counts are 3, the next message is taken and the start count becomes
// 4.
void LudoNet::HandleGameMsg() {
  if (m_msgDoneCount < m_msgStartCount) return;
  // If more finishes than starts were counted, the surplus is forgotten here. With 5 begun and 7
  // finished, the start count goes to 7 and then to 8, so the new step again needs a finish of its
  // own.
  m_msgStartCount = m_msgDoneCount;
  if (m_gameMsgs.empty()) return;
  // The message leaves the queue, and its step is counted as begun, before its handler runs. A
  // handler may finish within the call, and a NextMsg from there re-enters this function and must
  // find the following message at the front.
  GameMsg msg = std::move(m_gameMsgs.front());
  m_gameMsgs.pop_front();
  ++m_msgStartCount;
  switch (msg.command) {
    case L::LudoQuitRoom: OnQuitRoomResponse(msg.body); break;
    case L::LudoGameoperate: OnGameOperateResponse(msg.body); break;
    case L::LudoGameMapWhetherChange: OnGameMapPropWeatherChange(msg.body, true); break;
    case L::LudoGameMapGridEvent: OnGridEvent(msg.body); break;
    case L::LudoGameBuffUse: OnGameBuffUse(msg.body); break;
    case L::LudoGameChessCanmovelist: OnGameChessCanMoveList(msg.body); break;
    case L::LudoGameMapChessMove: OnGameMapChessMove(msg.body); break;
    case L::LudoGameplayerstatus: OnGamePlayerStatus(msg.body); break;
    default:
      Debuger::Log("LudoNet: cmd:{0} has no queued handler", msg.command);
      // An unknown command has to finish its step as well, or everything behind it would wait.
      StepDone();
      break;
  }
}

// Finishes the open step and goes straight on to the next waiting message.
void LudoNet::NextMsg() {
  ++m_msgDoneCount;
  HandleGameMsg();
}

// Counts the step as finished without starting the next message, which then waits for some later
// call of HandleGameMsg.
void LudoNet::CurHandleMsg() { ++m_msgDoneCount; }

// Empties the queue, forgets any open step and enters restore mode. OnQuickEnterRoomResponse is
// what ends that mode, so after a reset a room state has to arrive before queued play resumes.
void LudoNet::ResetMsgList() {
  m_isRevert = true;
  m_msgStartCount = 0;
  m_msgDoneCount = 0;
  m_gameMsgs.clear();
}

// Dispatches the messages that need no place in the order of steps. The map prop change is passed
// false here, since it has no step to finish.
void LudoNet::HandleMsg(int32_t command, const std::vector<uint8_t>& body) {
  switch (command) {
    case L::LudoLogin: OnLoginResponse(body); break;
    case L::LudoQuickstart: OnQuickEnterRoomResponse(body); break;
    case L::LudoQuitRoom: OnQuitRoomResponse(body); break;
    case L::LudoEpochPub: OnEpochPub(body); break;
    case L::LudoGameoperate: OnGameOperateResponse(body); break;
    case L::LudoGamestatus: OnGameStatus(body); break;
    case L::LudoGamePlayerColorSelect: OnGamePlayerColorSelect(body); break;
    case L::LudoGameMapWhetherChange: OnGameMapPropWeatherChange(body, false); break;
    case L::LudoGameresult: OnGameResult(body); break;
    case L::LudoGamePlayerComplete: OnGamePlayerComplete(body); break;
    case L::LudoGameEndForce: LudoGameEndForce(); break;
    case L::LudoGameFriendRoomResult: OnFreindRoonResult(body); break;
    case L::LudoPlayerEnter: OnGamePlayerEnter(body); break;
    case L::LudoPlayerChatAll: OnPlayerChatAll(body, false); break;
    case L::LudoUpdataPlayerCoin: OnUpdatePlayerCoin(body); break;
    case L::LudoFlushCurrency: {
      L::FlushCurrencyResponse rsp;
      Read(rsp, body, command);
      break;
    }
    case L::LudoGetAgoraToken: OnGetAgoraToken(body); break;
    case L::LudoAgoraOperate: {
      L::AgoraOperateRequestAndResponse rsp;
      Read(rsp, body, command);
      break;
    }
    case L::LudoOutGame: OnOutGame(body); break;
    default: Debuger::Log("LudoNet: cmd:{0} is not handled; dropped", command); break;
  }
}

// ---- login, colours and the room state ----

void LudoNet::OnLoginResponse(const std::vector<uint8_t>& body) {
  L::LoginResponse rsp;
  if (!Read(rsp, body, L::LudoLogin)) return;
  if (rsp.result() == Dic::Success) {
    SetLoginPlayer(rsp.palyerinfo(), rsp.bantalkdata(), rsp.watchidx());
    return;
  }
  Debuger::Log("LudoNet: the Ludo login failed (result {0})", static_cast<int>(rsp.result()));
  // A failed login brings no ban data, so the ban flag is cleared.
  if (GameData* data = GameData::Inst()) data->isBanTalk = false;
  EventManager::Instance().LudoGameEndedEvent.Invoke();
  LDGameManager* gm = GM();
  if (gm && gm->m_isShowEnd) return;
  // Without a game manager, or with the board up, the dialog opens immediately. Otherwise the
  // board is put up first and the dialog follows one second later.
  if (!gm || gm->m_chessBoardReady) {
    ShowGameEnd1();
  } else {
    gm->CheckAndShowBoard();
    TimerManager::DelayCall(this, 1.0f, [this] { ShowGameEnd2(); });
  }
  // Set without waiting for the delayed dialog, so another end message arriving within that second
  // does not open a second one.
  if (gm) gm->m_isShowEnd = true;
}

void LudoNet::SetLoginPlayer(const L::PlayerInfo& info, const std::string& banData, int32_t watchId) {
  if (LDGameManager* gm = GM()) {
    // Ids below 1 mean that the user plays. Otherwise the id names the player being watched, and
    // the user's own record is added and announced as a watcher.
    if (watchId < 1) {
      gm->m_watchplayerId = -1;
      gm->m_isWatching = false;
    } else {
      gm->m_watchplayerId = watchId;
      gm->m_isWatching = true;
      gm->AddHeadInfo(info.playershowinfo(), false);
      EventManager::Instance().LudoWatcherChangeEvent.Invoke(true, MyId(), &info.playershowinfo());
      EventManager::Instance().LudoWatchersChangedEvent.Invoke();
    }
  }
  if (UILudo* ui = UILudo::Inst) ui->HideRefresh();
  // A ban saved on the device takes precedence over the one sent by the server, which is used when
  // nothing is saved.
  const std::string saved = engine::PlayerPrefs::GetString(GameData::kBanTalkKey, "");
  if (GameData* data = GameData::Inst()) data->SetGameBankTalkDataStaus(saved.empty() ? banData : saved);
  // Listeners get a pointer into the login answer, which is a local of OnLoginResponse. They must
  // copy what they want to keep beyond the call.
  EventManager::Instance().LudoSelfPlayerEvent.Invoke(&info);
}

void LudoNet::OnGamePlayerColorSelect(const std::vector<uint8_t>& body) {
  if (m_colorSelected) {
    Debuger::Log("LudoNet: the colours are taken once per game; a second colour message is ignored");
    return;
  }
  L::GamePlayerColorSelectResponse rsp;
  if (!Read(rsp, body, L::LudoGamePlayerColorSelect)) return;
  if (LDGameManager* gm = GM()) {
    // The user's or the watched player's colour is stored in a pass of its own, so m_meArea is
    // already right during every UserSelectColor call, whatever the order of the list.
    for (const auto& p : rsp.pcolor())
      if (p.idx() == gm->m_mePlayerId || p.idx() == gm->m_watchplayerId) {
        gm->m_meArea = p.color();
        break;
      }
    for (const auto& p : rsp.pcolor()) gm->UserSelectColor(p);
  }
  // Set before the held-back room state is replayed; otherwise OnQuickEnterRoomResponse would hold
  // it back again. A colour message that does not read returns earlier and leaves the way open for
  // another.
  m_colorSelected = true;
  if (m_pendingEnterRoom) {
    std::vector<uint8_t> pending = std::move(*m_pendingEnterRoom);
    m_pendingEnterRoom.reset();
    OnQuickEnterRoomResponse(pending);
  }
  // Sends the stored chat-off choice of this account to the server once per game; without a stored
  // choice chat stays on.
  SendChatOff(engine::PlayerPrefs::GetInt("gameChatOff" + std::to_string(MyId()), 0) == 1);
}

// Applies a full room state: game info, phase, re-throw limits and then the table. A state that
// has to wait for the colours goes through the first part twice, now and again when
// OnGamePlayerColorSelect replays it.
void LudoNet::OnQuickEnterRoomResponse(const std::vector<uint8_t>& body) {
  L::QuickEnterRoomResponse rsp;
  if (!Read(rsp, body, L::LudoQuickstart)) return;
  if (rsp.result() != Dic::Success) {
    Debuger::Log("LudoNet: a room state without success (result {0}) is ignored", static_cast<int>(rsp.result()));
    return;
  }
  LDGameManager* gm = GM();
  UIManager& ui = UIManager::Instance();
  // Has to come first: the phase handling below works on the game manager that this call fills.
  if (gm) gm->SetGameInfo(rsp);
  if (ui.GetWindw("LoadingWindow")) ui.HideWindow("LoadingWindow");
  if (gm) {
    switch (rsp.status()) {
      case L::GameSignupStart:
      case L::GameSignupIng: gm->GameSign(true); break;
      case L::GameStart:
      case L::GameIng: gm->GameStart(); break;
      case L::GameResult:
      case L::GameEnd:
        gm->m_isGameOver = true;
        EventManager::Instance().LudoGameEndedEvent.Invoke();
        EventManager::Instance().LudoGameOverEvent.Invoke(true);
        if (!gm->m_isShowEnd) {
          if (gm->m_chessBoardReady) {
            ShowGameEnd1();
          } else {
            gm->CheckAndShowBoard();
            TimerManager::DelayCall(this, 1.0f, [this] { ShowGameEnd1(); });
          }
          // Set at once even when the dialog is delayed, so a result or a second state arriving
          // meanwhile does not open another.
          gm->m_isShowEnd = true;
        }
        break;
      default: break;
    }
    gm->SetRethrowInfo(rsp.maxrethrownum(), rsp.maxturnrethrownum(),
                       std::vector<int32_t>(rsp.rethrowcost().begin(), rsp.rethrowcost().end()),
                       rsp.currentrethrownum(), rsp.currentturnrethrownum());
    if (!UILudo::Inst) gm->m_sceneId = rsp.sceneid();
  }
  // A state held back for the colours is applied (and ends restore mode) once they came.
  if (rsp.has_gamedata() && !m_colorSelected) {
    // The return leaves restore mode on, so queued messages continue to be dropped while the state
    // waits. A newer state replaces the one held.
    m_pendingEnterRoom = body;
    return;
  }
  if (rsp.has_gamedata()) {
    try {
      RestoreTable(rsp);
    } catch (const std::exception& e) {
      // An exception leaves the table partly restored but does not leave this function, so restore
      // mode still ends below and play can go on.
      Debuger::Error("LudoNet: restoring the room state stopped: {0}", e.what());
    }
  }
  // Every applied state is the whole room: what waited before it is stale, and restore mode
  // ends here even when the game has no pieces yet.
  m_gameMsgs.clear();
  m_isRevert = false;
  if (ui.GetWindw("MatchingWindow")) ui.HideWindow("MatchingWindow");
}

// Rebuilds the table from a room state: match data for a player, then board, pieces and finally
// each seat's marks, auto-play and dice.
void LudoNet::RestoreTable(const L::QuickEnterRoomResponse& rsp) {
  LDGameManager* gm = GM();
  if (!gm) return;
  const auto& players = rsp.player().player();
  if (!gm->m_isWatching) {
    int32_t seated = 0;
    for (const auto& p : players)
      if (p.sitnum() != -1) ++seated;
    KorvelDomino::Hall::MatchGameRequest match;
    match.set_command(Dic::MatchGame);
    match.set_idx(MyId());
    match.set_gameid(kLudoGameId);
    match.set_gamepay(rsp.cost());
    match.set_gametype(rsp.roomtype());
    match.set_playernum(seated);
    match.set_isprivate(rsp.ispublic());
    match.set_gamegroup(rsp.group());
    auto* matchData = World::GetExitsDataCtrl<Game::Hall::MatchDataMgr>();
    if (matchData) matchData->SetGameMatchData(match);
    // The product is computed in 64 bits to avoid overflow: a cost of 500 with 4 seated gives
    // 2000.
    if (GameData* data = GameData::Inst())
      data->GetRankInfo(kLudoGameId, players.size(), static_cast<int64_t>(rsp.cost()) * seated);
  }
  // The board comes before the pieces that NetRevert places, and both come before the loop, which
  // changes pieces by colour and seat.
  gm->CheckAndShowBoard();
  if (PieceManager::Inst && gm->isStart) PieceManager::Inst->NetRevert(rsp.gamedata());
  const bool notNormal = rsp.roomtype() != Dic::Normal;
  for (const auto& p : players) {
    if (p.sitnum() == -1) continue;
    const int32_t id = p.fplayerinfo().idx();
    const int32_t seat = gm->GetPlayerSitId(id);
    auto known = gm->m_playerSitted.find(id);
    // A player the game manager does not know counts as orange.
    const int32_t colour = known != gm->m_playerSitted.end() ? known->second.color : static_cast<int32_t>(L::Orange);
    if (!ValidSeat(seat)) {
      Debuger::Log("LudoNet: player {0} has no seat on the board; not restored", id);
      continue;
    }
    if (notNormal && UILudo::Inst) UILudo::Inst->SetNoEntry(seat, p.fightcnt() == 0);
    if (Contains(gm->netleftPlayers, id) && PieceManager::Inst) PieceManager::Inst->SetPieceHomeLeft(colour, seat);
    // New leavers are marked only while this comparison holds, which stops once all but two are in
    // the list. With 4 entries and nobody gone, 4 differs from 2 and then from 3, so two leavers
    // are marked; a third meets 4 == 2 + 2 and is not. With 2 entries nobody is marked.
    if (players.size() != static_cast<int>(gm->netleftPlayers.size()) + 2 && p.isleft() == 1 &&
        !Contains(gm->netleftPlayers, id)) {
      gm->netleftPlayers.push_back(id);
      // A player who finished before leaving keeps the finishing mark and is not shown as left.
      if (p.winindex() < 1 && UILudo::Inst) UILudo::Inst->SetPlayerLeft(seat, -1, false);
      if (PieceManager::Inst) PieceManager::Inst->OnPlayerLeft(colour, false);
    }
    if (p.winindex() > 0) {
      // Must precede the auto-play test below, so a user who has already finished is not put on
      // auto-play.
      if (id == gm->m_mePlayerId) gm->m_isMeWin = true;
      gm->m_netComplete[p.winindex()] = id;
      if (UILudo::Inst) UILudo::Inst->OnSetWinStatus(seat, p.winindex());
    }
    if (seat == 0 && !gm->m_isWatching && p.isinsystrust() == 1 && !gm->m_isMeWin)
      gm->OnSystemTrust(id, L::SystemTrust, true);
    if (DiceManager* dice = DiceManager::Inst) {
      if (p.isleft() != 1)
        dice->RevertGold(seat, std::find(p.buff().begin(), p.buff().end(), L::LuckDice) != p.buff().end());
      // Old dice are cleared for every seat before the current numbers are shown, so a seat
      // without dice in the state ends up with none.
      dice->HideAllDices(seat);
      // Dice numbers in the state also restart the seat's countdown. When it is another player's
      // seat, the user's own colour is passed to OnPlayerSelected with -1 in place of a piece.
      if (!p.dicenum().empty() && !Contains(gm->netleftPlayers, id)) {
        dice->ShowDiceNums(std::vector<int32_t>(p.dicenum().begin(), p.dicenum().end()), seat);
        EventManager::Instance().LudoDiceRestoreEvent.Invoke(id);
        if (UILudo::Inst) UILudo::Inst->StartCount(seat);
        if (seat != 0 && PieceManager::Inst) PieceManager::Inst->OnPlayerSelected(gm->m_meArea, -1);
      }
    }
  }
}

// ---- queued handlers ----

// A queued answer that does not read, or that failed (its error toasted), finishes its step here.
template <class M>
bool LudoNet::ReadSucceeded(M& rsp, const std::vector<uint8_t>& body, int32_t command) {
  const bool read = Read(rsp, body, command);
  if (read && rsp.result() == Dic::Success) return true;
  if (read) UIManager::Instance().MakeSpecifyToast(static_cast<int32_t>(rsp.code()));
  StepDone();
  return false;
}

void LudoNet::OnGameOperateResponse(const std::vector<uint8_t>& body) {
  L::GameOperateResponse rsp;
  if (!ReadSucceeded(rsp, body, L::LudoGameoperate)) return;
  LDGameManager* gm = GM();
  // Players who left are still answered for in the queue, but their throws and re-throws raise no
  // events.
  const bool left = gm && Contains(gm->netleftPlayers, rsp.idx());
  switch (rsp.operate()) {
    case L::Throw:
      // Only faces 1 to 6 go on to the die. For another value no roll would be started, so the
      // step ends here.
      if (rsp.thrownum() < 1 || rsp.thrownum() > 6) {
        Debuger::Error("ludo throw {0} of player {1} is no face of a die; its step is finished", rsp.thrownum(), rsp.idx());
        StepDone();
        return;
      }
      // Without a die to roll for this player nobody would finish the step later. The throw is
      // still announced to the listeners, and the step is finished here.
      if (!left && DiceManager::Inst && !DiceManager::Inst->ShowsThrowOf(rsp.idx())) {
        Debuger::Error("ludo throw {0} of player {1}: no die shows it; its step is finished", rsp.thrownum(), rsp.idx());
        EventManager::Instance().LudoDiceThrownEvent.Invoke(rsp.idx(), rsp.thrownum());
        StepDone();
        return;
      }
      if (!left && DiceManager::Inst) {
        // The die shows the value and finishes the step when its roll ends.
        EventManager::Instance().LudoDiceThrownEvent.Invoke(rsp.idx(), rsp.thrownum());
        return;
      }
      // Reached when the player has left or there is no dice manager, so no roll will finish the
      // step.
      if (!left) EventManager::Instance().LudoDiceThrownEvent.Invoke(rsp.idx(), rsp.thrownum());
      StepDone();
      return;
    case L::ResetThrow:
      if (!left) {
        EventManager::Instance().LudoRethrowEvent.Invoke(rsp.idx());
        if (rsp.idx() == MyId() && m_refreshSucc) {
          // The callback is moved out and the member cleared before it runs, so it is used once
          // and may itself call SendThrow, which stores a new one.
          auto done = std::move(m_refreshSucc);
          m_refreshSucc = nullptr;
          done();
        }
      }
      StepDone();
      return;
    case L::ChatOff:
    case L::ChatOffCancel:
      if (gm) gm->OnChatOff(rsp.idx(), rsp.operate());
      StepDone();
      return;
    default: StepDone(); return;
  }
}

void LudoNet::OnQuitRoomResponse(const std::vector<uint8_t>& body) {
  L::QuitRoomResponse rsp;
  if (!ReadSucceeded(rsp, body, L::LudoQuitRoom)) return;
  LDGameManager* gm = GM();
  const int32_t id = rsp.idx();
  auto known = gm ? gm->m_playerSitted.find(id) : decltype(gm->m_playerSitted.end()){};
  // Without a game manager the iterator is a mere placeholder; testing gm first keeps it from
  // being compared.
  if (!gm || known == gm->m_playerSitted.end()) {
    Debuger::Log("LudoNet: leave of unknown player {0}", id);
    StepDone();
    return;
  }
  if (known->second.showInfo && known->second.showInfo->sitnum() != -1) {
    // The list holds each leaver once, so a repeated message plays no second sound and changes
    // nothing on the table.
    if (!Contains(gm->netleftPlayers, id)) {
      if (MusicManager* music = MusicManager::Instance()) music->PlaySound("Sounds/huythoat");
      gm->netleftPlayers.push_back(id);
      const int32_t seat = gm->GetPlayerSitId(id);
      bool finished = false;
      for (const auto& [place, who] : gm->m_netComplete)
        if (who == id) finished = true;
      // A finished player's pieces are left alone, and the seat is marked as left just in friend
      // mode. For an unfinished one the pieces are taken care of as well.
      if (finished) {
        const bool friendMode = Game::Hall::HallHooks::chatIsFriendMode && Game::Hall::HallHooks::chatIsFriendMode();
        if (friendMode && ValidSeat(seat) && UILudo::Inst) UILudo::Inst->SetPlayerLeft(seat, id, true);
      } else {
        if (PieceManager::Inst) PieceManager::Inst->OnPlayerLeft(known->second.color, false);
        if (ValidSeat(seat) && UILudo::Inst) UILudo::Inst->SetPlayerLeft(seat, id, false);
      }
    }
  } else {
    // The departing watcher is announced while the record still exists, and the change of the list
    // after the erase, so listeners to the second event find the record gone.
    EventManager::Instance().LudoWatcherChangeEvent.Invoke(false, id, nullptr);
    gm->m_playerSitted.erase(known);
    EventManager::Instance().LudoWatchersChangedEvent.Invoke();
  }
  StepDone();
}

// Shows the changed map props, or parks them in the window while a piece is in action. A newer
// change discards a parked one. The queued flag tells whether a step is open that must be
// finished, even if the body does not read.
void LudoNet::OnGameMapPropWeatherChange(const std::vector<uint8_t>& body, bool queued) {
  L::GameMapPropChangeResponse rsp;
  if (Read(rsp, body, L::LudoGameMapWhetherChange)) {
    if (UILudo* ui = UILudo::Inst) {
      ui->pendingPropChange.reset();
      if (PieceManager::Inst && PieceManager::Inst->m_isPieceAction)
        ui->pendingPropChange = std::make_shared<L::GameMapPropChangeResponse>(rsp);
      else
        ui->ShowMapProps(rsp);
    }
  }
  if (queued) StepDone();
}

void LudoNet::OnGridEvent(const std::vector<uint8_t>& body) {
  L::GridEventResponse rsp;
  if (!Read(rsp, body, L::LudoGameMapGridEvent)) {
    StepDone();
    return;
  }
  PieceManager* pieces = PieceManager::Inst;
  LDGameManager* gm = GM();
  if (!pieces || !gm || !pieces->HasPiece(rsp.chessid())) {
    Debuger::Log("LudoNet: grid event of unknown piece {0}", rsp.chessid());
    StepDone();
    return;
  }
  try {
    // The event is handed to the moving piece and its step ends at once. The move in progress is
    // thus not disturbed, and the queue does not wait for the event.
    if (pieces->IsPieceMoving(rsp.chessid())) {
      pieces->AddPieceGridEvent(rsp.chessid(), rsp);
      StepDone();
      return;
    }
    // The game manager finishes the step when the event's animation ends.
    gm->OnGridEvent(rsp);
  } catch (const std::exception& e) {
    Debuger::Error("LudoNet: grid event of piece {0} failed: {1}", rsp.chessid(), e.what());
    StepDone();
  }
}

void LudoNet::OnGameBuffUse(const std::vector<uint8_t>& body) {
  L::GameBuffUseResponse rsp;
  if (Read(rsp, body, L::LudoGameBuffUse) && rsp.buff() == L::LuckDice) {
    LDGameManager* gm = GM();
    int32_t seat = -1;
    // The user is seat 0. For others the seat is looked up, and Seated has already proved that the
    // record read by at() exists.
    if (rsp.idx() == MyId()) seat = 0;
    else if (gm && Seated(*gm, rsp.idx())) seat = gm->m_playerSitted.at(rsp.idx()).sitId;
    if (ValidSeat(seat) && DiceManager::Inst) DiceManager::Inst->UseGold(seat);
    else Debuger::Log("LudoNet: luck dice of player {0} without a seat", rsp.idx());
  }
  StepDone();
}

void LudoNet::OnGameChessCanMoveList(const std::vector<uint8_t>& body) {
  auto rsp = std::make_shared<L::GameChessCanMoveListResponse>();
  if (Read(*rsp, body, L::LudoGameChessCanmovelist)) {
    LDGameManager* gm = GM();
    // The list can arrive before the user's choosing phase. It is then kept in
    // m_gameChessMoveData, replacing any earlier list.
    if (gm && gm->m_meTurnStatus == L::ChoosechessStart && PieceManager::Inst)
      PieceManager::Inst->ChessCanMoveList(*rsp);
    else
      m_gameChessMoveData = rsp;
  }
  StepDone();
}

void LudoNet::OnGameMapChessMove(const std::vector<uint8_t>& body) {
  L::ChessMoveResponse rsp;
  // An unreadable or empty move, or a table without pieces, would start no movement and so never
  // report an end; the step is finished here.
  if (!Read(rsp, body, L::LudoGameMapChessMove) || !PieceManager::Inst || rsp.chessmovebean().empty()) {
    Debuger::Log("LudoNet: a piece move without pieces to move");
    StepDone();
    return;
  }
  // The moving piece finishes the step when its move ends.
  PieceManager::Inst->ChessMove(rsp, true);
}

void LudoNet::OnGamePlayerStatus(const std::vector<uint8_t>& body) {
  L::GamePlayerStatusResponse rsp;
  if (Read(rsp, body, L::LudoGameplayerstatus)) {
    LDGameManager* gm = GM();
    try {
      if (gm && gm->m_playerSitted.count(rsp.idx())) gm->PlayerStatusChanged(rsp);
      else Debuger::Log("LudoNet: turn phase of unknown player {0}", rsp.idx());
    } catch (const std::exception& e) {
      // An exception from the phase change is caught, so the step below is finished all the same.
      Debuger::Error("LudoNet: turn phase of player {0} failed: {1}", rsp.idx(), e.what());
    }
  }
  StepDone();
}

// ---- immediate handlers ----

void LudoNet::OnEpochPub(const std::vector<uint8_t>& body) {
  L::EpochPub rsp;
  if (!Read(rsp, body, L::LudoEpochPub)) return;
  const auto& c = rsp.epochconfig();
  // New limits come with both used counts at 0, whereas a room state brings the counts used so
  // far.
  if (LDGameManager* gm = GM())
    gm->SetRethrowInfo(c.maxrethrownum(), c.maxturnrethrownum(),
                       std::vector<int32_t>(c.rethrowcost().begin(), c.rethrowcost().end()), 0, 0);
}

void LudoNet::OnGameStatus(const std::vector<uint8_t>& body) {
  L::GameStatusResponse rsp;
  if (!Read(rsp, body, L::LudoGamestatus)) return;
  LDGameManager* gm = GM();
  if (!gm) return;
  if (rsp.status() == L::GameSignupStart) gm->GameSign(false);
  else if (rsp.status() == L::GameStart) gm->GameStart();
}

void LudoNet::OnGamePlayerComplete(const std::vector<uint8_t>& body) {
  L::GamePlayerCompleteResponse rsp;
  if (!Read(rsp, body, L::LudoGamePlayerComplete)) return;
  LDGameManager* gm = GM();
  // Accepts seated players and places 1 to 4; a spectator or another place is logged and dropped.
  if (!gm || !Seated(*gm, rsp.idx()) || rsp.index() < 1 || rsp.index() > 4) {
    Debuger::Log("LudoNet: completion of player {0} at place {1} is not applied", rsp.idx(), rsp.index());
    return;
  }
  gm->OnPlayerWin(rsp);
}

void LudoNet::OnGamePlayerEnter(const std::vector<uint8_t>& body) {
  L::GamePlayerEnterResponse rsp;
  if (!Read(rsp, body, L::LudoPlayerEnter)) return;
  if (LDGameManager* gm = GM()) gm->OnPlayerEnter(rsp.player());
  EventManager::Instance().LudoPlayerEnterEvent.Invoke(&rsp.player());
}

void LudoNet::OnUpdatePlayerCoin(const std::vector<uint8_t>& body) {
  L::UpdataCoinResponse rsp;
  if (!Read(rsp, body, L::LudoUpdataPlayerCoin)) return;
  if (rsp.type() == 1 && GM()) GM()->SetMoney(rsp.value());
}

void LudoNet::OnPlayerChatAll(const std::vector<uint8_t>& body, bool force) {
  L::GameRoomPlayerChatToAllRequestAndResponse rsp;
  if (!Read(rsp, body, L::LudoPlayerChatAll)) return;
  LDGameManager* gm = GM();
  if (!gm) return;
  // Chat still arriving from another room must not appear at this table. Lines from muted players
  // are dropped just below.
  if (rsp.roomid() != gm->m_roomId) {
    Debuger::Log("LudoNet: chat of room {0} dropped", rsp.roomid());
    return;
  }
  if (Contains(gm->m_mutePlayers, rsp.idx())) return;
  gm->OnPlayerChatAll(rsp, force);
}

void LudoNet::OnGetAgoraToken(const std::vector<uint8_t>& body) {
  L::GetAgoraTokenResponse rsp;
  if (!Read(rsp, body, L::LudoGetAgoraToken)) return;
  VoiceManager& voice = VoiceManager::Instance();
  voice.SetChannelType(static_cast<int32_t>(rsp.channeltype()));
  voice.ChangeVoiceRoom(rsp.appid(), rsp.token(), rsp.cname(), [] {
    // The window is looked up when the voice room reports back, since it may have been closed by
    // then.
    if (UILudo* ui = UILudo::Inst) ui->UpdateMicro(false);
  });
}

// The hall numbers its removal reasons without the Ludo gap at 1.
int32_t LudoNet::HallDisconnectReason(int32_t ludoReason) {
  switch (ludoReason) {
    case L::LoginOther: return KorvelDomino::Hall::LoginOther;
    case L::ServerMaintain: return KorvelDomino::Hall::ServerMaintain;
    case L::GmOut: return KorvelDomino::Hall::GmOut;
    default: return ludoReason;
  }
}

void LudoNet::OnOutGame(const std::vector<uint8_t>& body) {
  L::OutGameResponse rsp;
  if (!Read(rsp, body, L::LudoOutGame)) return;
  const int32_t reason = rsp.reason();
  // These three end the stay in the room but leave the connection alone. Any other reason is
  // passed to the network manager as a disconnect by the server.
  if (reason == L::Dissolve || reason == L::Kicked || reason == L::ServerStop) {
    if (reason == L::Dissolve) UIManager::Instance().MakeSpecifyToast("OwnerDisbandRoom");
    if (reason == L::Kicked) UIManager::Instance().MakeSpecifyToast("KickOutRoom");
    LudoLogicCtrl::ExitLudoWorld();
    return;
  }
  if (NetWorkManager* net = NetWorkManager::Existing()) net->ServerDisConnectClient(HallDisconnectReason(reason));
}

void LudoNet::LudoGameEndForce() {
  UIManager::Instance().ShowUISelect(
      SelectType::ONLYCONFRIM, "SeverClose", [] { LudoLogicCtrl::ExitLudoWorld(); }, {}, "d_exit", "cancel", true,
      "Common_attention", engine::TextAnchor::MiddleCenter);
}

// Tells the user that the game is over. Confirming announces the room quit first and then leaves
// the Ludo world; ShowGameEnd2 does these in the opposite order and uses the NEVERCLOSE kind of
// dialog.
void LudoNet::ShowGameEnd1() {
  UIManager::Instance().ShowUISelect(
      SelectType::ONLYCONFRIM, "GameHasEnd",
      [] {
        EventManager::Instance().RoomQuitEvent.Invoke();
        LudoLogicCtrl::ExitLudoWorld();
      },
      {}, "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

void LudoNet::ShowGameEnd2() {
  UIManager::Instance().ShowUISelect(
      SelectType::NEVERCLOSE, "GameHasEnd",
      [] {
        LudoLogicCtrl::ExitLudoWorld();
        EventManager::Instance().RoomQuitEvent.Invoke();
      },
      {}, "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

// ---- the end of a game ----

std::string LudoNet::ResultFilePath() { return engine::Application::persistentDataPath + "/NoDelete/Result.txt"; }

void LudoNet::OnGameResult(const std::vector<uint8_t>& body) {
  LDGameManager* gm = GM();
  // Once an end was shown, a further result is ignored before the file is touched, so the kept
  // result is not overwritten.
  if (gm && gm->m_isShowEnd) return;
  L::GameResultResponse rsp;
  if (!Read(rsp, body, L::LudoGameresult)) return;
  try {
    std::filesystem::create_directories(std::filesystem::path(ResultFilePath()).parent_path());
    // The raw body is stored, not a re-serialized one. A failure to write is logged and the result
    // is still shown.
    Utils::ReplaceFile(ResultFilePath(), body.data(), body.size());
  } catch (const std::exception& e) {
    Debuger::Error("LudoNet: the game result is not kept: {0}", e.what());
  }
  HandleGameResult(rsp);
}

void LudoNet::HandleGameResult(const L::GameResultResponse& rsp) {
  LDGameManager* gm = GM();
  if (gm) {
    // Set before any window opens, so the other end messages find the end already shown.
    gm->m_isShowEnd = true;
    gm->isStart = false;
  }
  UIManager& ui = UIManager::Instance();
  // A watcher has neither won nor lost, so the place in the list is not looked at.
  if (gm && gm->m_isWatching) {
    ui.CloseAllWindowExcept({"UILudo"});
    ShowGameEnd1();
    ui.ShowEnd(true, true);
    return;
  }
  const int32_t me = gm ? gm->m_mePlayerId : MyId();
  const int n = rsp.player_size();
  int i = -1;
  for (int k = 0; k < n; ++k)
    if (rsp.player(k).fplayerinfo().idx() == me) {
      i = k;
      break;
    }
  bool won = false;
  if (i < 0) Debuger::Log("LudoNet: the game result does not list the user {0}; a loss", me);
  else won = (n > 2 && i < n - 2) || (n <= 2 && i == 0);
  ui.ShowEnd(true, won);
  if (UILudo* table = UILudo::Inst) {
    table->ShowGameResult(won, rsp);
    // In a two-player game the winning user's seat gets first place here.
    if (won && i == 0 && n == 2 && gm) {
      const int32_t seat = gm->GetPlayerSitId(rsp.player(0).fplayerinfo().idx());
      if (ValidSeat(seat)) table->OnSetWinStatus(seat, 1);
    }
  }
}

// Ends a friend-room game: leavers are marked and the settlement shown while the game's data is
// still there, and afterwards everything is reset for another game in the same room.
void LudoNet::OnFreindRoonResult(const std::vector<uint8_t>& body) {
  L::GameResultFriendRoomPub rsp;
  if (!Read(rsp, body, L::LudoGameFriendRoomResult)) return;
  LDGameManager* gm = GM();
  if (gm && UILudo::Inst)
    for (const auto& p : rsp.player())
      if (p.isleft() == 1 && gm->m_playerSitted.count(p.idx())) {
        const int32_t seat = gm->GetPlayerSitId(p.idx());
        if (ValidSeat(seat)) UILudo::Inst->SetPlayerLeft(seat, p.idx(), false);
      }
  UIManager& ui = UIManager::Instance();
  ui.CloseAllWindowExcept({"UILudo"});
  if (auto* settle = ui.PopUpWindow<Game::Hall::GameSettleWindow>()) settle->ShowSettle(body, GameID::LUDO);
  if (Game::Hall::HallHooks::openWorldChatWindow) Game::Hall::HallHooks::openWorldChatWindow();
  if (gm) gm->ResetData();
  // Lets the next game's colour message through; OnGamePlayerColorSelect would otherwise ignore
  // it.
  m_colorSelected = false;
  if (MagicEffectManager::Inst) MagicEffectManager::Inst->ResetEffect();
  if (PieceManager::Inst) PieceManager::Inst->Release();
  if (DiceManager::Inst) DiceManager::Inst->Release();
}

// ---- leaving and reconnecting ----

void LudoNet::LeaveLudoRoom() {
  // This component outlives the Ludo world, so the flag would otherwise still be set in the next
  // room.
  m_colorSelected = false;
  LudoLogicCtrl::ExitLudoWorld();
  EventManager::Instance().RoomQuitEvent.Invoke();
}

// The connection passes an empty match when the hall answered without one.
void LudoNet::OnReconnectLoginRef(const KorvelDomino::Hall::MatchInfo& match) {
  OnReconnectLogin(match.ByteSizeLong() == 0 ? nullptr : &match);
}

// After a reconnect, returns the user to the running game or, if the hall reports no match, out of
// the Ludo world. Outside that world nothing is done.
void LudoNet::OnReconnectLogin(const KorvelDomino::Hall::MatchInfo* match) {
  if (!WorldManager::IsLudoWorld()) return;
  if (!match) {
    LudoLogicCtrl::ExitLudoWorld();
    return;
  }
  // The reset comes before the login, so messages from before the break are gone and new ones are
  // held off until the room state that follows.
  ResetMsgList();
  SendLogin(KeptRoomId());
  if (LDGameManager* gm = GM()) gm->UpdateMic();
}

void LudoNet::OnNetworkLost() {
  LDGameManager* gm = GM();
  // Puts the board up only if the game has neither started nor ended, no end was shown and the
  // board is not ready yet.
  if (gm && !gm->isStart && !gm->m_isGameOver && !gm->m_isShowEnd && !gm->m_chessBoardReady) gm->CheckAndShowBoard();
}

}  // namespace Game::Ludo
