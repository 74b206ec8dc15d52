/*
 * Keeps the game server connection alive and hands its frames to the listener tables. A timer
 * entry drives pings and the silence counter; when the counter passes three heartbeat intervals,
 * an open link is dropped, and a closed one starts a reconnect cycle. Each attempt picks an
 * address and runs StartConnect, whose callbacks end the cycle or schedule the next try. The flags
 * mSocketConnecting, mReConnecting and IsAllowReConnecting keep attempts from overlapping, so they
 * must be set before the callbacks that read them.
 */
#include "net/network_manager.h"

#include <cctype>
#include <exception>

#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/text_generator.h"
#include "net/net_config.h"
#include "net/net_context.h"
#include "net/net_event_ctrl.h"
#include "net/protocol/commands.h"
#include "net/protocol/hall.pb.h"
#include "net/reconnect_window.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

using Trelm::UIFramwork::GameConnectionState;
using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::UIManager;

namespace {

engine::Weak<NetWorkManager>& InstanceRef() {
  static engine::Weak<NetWorkManager> instance;
  return instance;
}

constexpr std::int32_t kDominoEnterRoom = 13;
constexpr std::int32_t kDominoRoomDetailPub = 31;
constexpr std::int32_t kQiuQiuJoinRoomSelfNotify = 1003;
constexpr std::int32_t kLudoGameDetail = 22;

// The text key of a kick reason; empty for a reason the client does not know.
std::string KickTextKey(std::int32_t reason) {
  switch (reason) {
    case KorvelDomino::Hall::LoginOther: return "RemoteLogin";
    case KorvelDomino::Hall::ServerMaintain: return "ServerMaintenance";
    case KorvelDomino::Hall::GmOut: return "GMKickOut";
    // An empty key still leads to a dialog in ServerDisConnectClient, only without text.
    default: return {};
  }
}

std::string KickReasonName(std::int32_t reason) {
  if (KorvelDomino::Hall::OutReason_IsValid(reason))
    return KorvelDomino::Hall::OutReason_Name(static_cast<KorvelDomino::Hall::OutReason>(reason));
  return std::to_string(reason);
}

std::string RemoveAll(std::string text, const std::string& what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, what.size());
  return text;
}

// A host an address may be built from: no scheme, no path, no blanks.
bool UsableHost(const std::string& host) {
  if (host.find("://") != std::string::npos || host.find('/') != std::string::npos) return false;
  // Read as unsigned char because the character tests are undefined for negative values.
  for (unsigned char c : host)
    if (std::isspace(c) || std::iscntrl(c)) return false;
  return true;
}

}  // namespace

bool NetWorkManager::IsUsableAddress(const std::string& host, std::int32_t port) {
  // UsableHost accepts an empty text, so emptiness is tested here. Ports 1 and 65535 pass; 0 and
  // 65536 do not.
  return !host.empty() && UsableHost(host) && port >= 1 && port <= 65535;
}

NetWorkManager* NetWorkManager::Instance() {
  if (NetWorkManager* kept = InstanceRef().Get()) return kept;
  // An object already in the scene is adopted before a new one is made, so there are not two
  // managers with two timers.
  if (auto* found = engine::Object::FindObjectOfType<NetWorkManager>()) {
    found->Initializa();
    return found;
  }
  engine::GameObject* go = engine::GameObject::Create("NetWorkManager");
  auto* created = go->AddComponent<NetWorkManager>();
  created->Initializa();
  engine::Object::DontDestroyOnLoad(go);
  return created;
}

// Null when there is no manager; unlike Instance, this never creates one.
NetWorkManager* NetWorkManager::Existing() { return InstanceRef().Get(); }

void NetWorkManager::Initializa() {
  InstanceRef() = this;
  // A repeated call only renews the instance reference. Running the rest again would add the timer
  // entry and the listeners twice.
  if (initialised_) return;
  initialised_ = true;
  NetWorkStatus = engine::Application::internetReachability;
  mHeartbeatTimer = std::make_unique<TickTimer>(true);
  mHeartbeatTimer->AddTimer(1000, TimerBase::Callback(this, &NetWorkManager::HeartBeatUpdateAsync), {}, 0);
  UIEventControl::AddListener(UIEventEnum::ShowReconecting, this, &NetWorkManager::ShowReconnecting);
  WorldManager::OnCreateWorldSuccessListener() += engine::Delegate<void(WorldEnum)>(this, &NetWorkManager::CreateWorldSuccess);
  RegisterReconnectWindow();
  // The probe holds a weak reference, so it answers false once the manager is gone.
  engine::Weak<NetWorkManager> self(this);
  GameConnectionState::SetProbe([self] {
    NetWorkManager* n = self.Get();
    return n && n->IsConnected();
  });
}

void NetWorkManager::Update() {
  // Callbacks queued by the last check run first, then the timer checks its entries.
  if (mHeartbeatTimer) {
    mHeartbeatTimer->DrainCallbacks();
    if (mHeartbeatTimer) mHeartbeatTimer->Poll();
  }
}

void NetWorkManager::OnDestroy() {
  UIEventControl::RemoveListener(UIEventEnum::ShowReconecting, this, &NetWorkManager::ShowReconnecting);
  WorldManager::OnCreateWorldSuccessListener() -= engine::Delegate<void(WorldEnum)>(this, &NetWorkManager::CreateWorldSuccess);
  // The shared probe and reference are left alone when another manager has already taken over the
  // reference.
  if (InstanceRef().Get() == this || !InstanceRef()) {
    GameConnectionState::SetProbe(nullptr);
    InstanceRef().Reset();
  }
  mHeartbeatTimer.reset();
}

// Both must agree: the wrapper's flag, which this class clears as soon as it gives a link up, and
// the state the socket itself reports.
bool NetWorkManager::LinkOpen() const { return m_socket && m_socket->isOpen && m_socket->IsOpen(); }

// ---- connecting ----

void NetWorkManager::StartConnect(Action onConnect, Action onNoNet, ErrorAction onError) {
  IsAllowReConnecting = true;
  // Reported through the error callback too, so a reconnect attempt without a network still
  // reaches ReConnectFialed and gets its retry.
  if (NetWorkStatus == engine::NetworkReachability::NotReachable) {
    if (onNoNet) onNoNet();
    if (onError) onError("设备无网络");
    return;
  }
  // An open link leaves the stored callbacks untouched and calls neither of the new ones; only the
  // reconnect window is hidden.
  if (m_socket && m_socket->isOpen && !mSocketConnecting) {
    UIEventControl::Dispatch(UIEventEnum::ShowReconecting, false);
    Debuger::Error("Socket Alread Connect(Socket 已经连接) ...");
    return;
  }
  if (mSocketConnecting) {
    Debuger::Error("Socket is Connecting(Socket 正在连接中) ...");
    return;
  }
  if (!m_socket) {
    Debuger::Error("StartConnect: the connection has no socket wrapper");
    return;
  }
  OnConnect = std::move(onConnect);
  OnConnectErrorCallBack = std::move(onError);
  // Set before Connect, so a result that comes back during that call finds the flag up and can
  // clear it.
  mSocketConnecting = true;
  mCurHeartbeatOutTime = 0;
  IsAllowReConnecting = true;
  m_socket->SetOwner(this);
  m_socket->SetHostPort(NetConfig::hallPort, NetConfig::hallIp);
  Debuger::ColorLog(LogColor::Green, "Start Connect HallServer:{0} port is:{1}", NetConfig::hallIp, NetConfig::hallPort);
  Connect();
}

void NetWorkManager::OnConnected() {
  SocketBase::OnConnected();
  mSocketConnecting = false;
  // Runs on a copy, so the callback may replace OnConnect. During a reconnect this is
  // ReConnectSuccess, which asks for the hall login before the waiting messages are drained below.
  if (Action action = OnConnect) action();
  mCurHeartbeatOutTime = 0;
  mReConnecting = false;
  DrainSendQueue();
}

void NetWorkManager::OnConnectError(engine::WebSocket* socket, const std::string& error) {
  SocketBase::OnConnectError(socket, error);
  if (m_socket) m_socket->isOpen = false;
  mSocketConnecting = false;
  if (!OnConnectErrorCallBack) Debuger::Error("OnConnectErrorCallBack is Null !");
  // Taken before the call: the callback may start an attempt that stores a new one.
  ErrorAction callback = std::move(OnConnectErrorCallBack);
  OnConnectErrorCallBack = nullptr;
  if (callback) callback(error);
  if (Action dropped = OnDisConnectedCallBack) dropped();
  Debuger::Error("mReConnecting:{0}   IsAllowReConnecting:{1}", mReConnecting, IsAllowReConnecting);
  // Primes the silence counter: the next tick adds one, passes the limit and starts a cycle. While
  // a cycle runs this is skipped, because ReConnectFialed has its own retry timer.
  if (!mReConnecting && IsAllowReConnecting) mCurHeartbeatOutTime = 3 * mHeartbeatInterval;
}

// Also called for links given up on this side: a heartbeat timeout, a long pause, a cancelled
// reconnect or a kick. The stored error callback is taken out first, so it hears of the loss once.
void NetWorkManager::OnDisConnected() {
  SocketBase::OnDisConnected();
  mSocketConnecting = false;
  if (m_socket) m_socket->isOpen = false;
  ErrorAction callback = std::move(OnConnectErrorCallBack);
  OnConnectErrorCallBack = nullptr;
  if (callback) callback("断开链接");
  if (Action dropped = OnDisConnectedCallBack) dropped();
  // Tested after the callbacks because the last failed attempt turns IsAllowReConnecting off in
  // there.
  if (!mReConnecting && IsAllowReConnecting) mCurHeartbeatOutTime = 3 * mHeartbeatInterval;
}

void NetWorkManager::HeartBeatUpdateAsync(std::int32_t) {
  if (WorldManager::IsLoginWorld()) {
    Trelm::UIFramwork::WindowBase* loading = UIManager::Instance().GetWindw(UIManager::kLoadingWindow);
    // In the login world without a visible loading window everything rests: no ping, no counting
    // and no reconnect.
    if (!loading || !loading->Visible) return;
  }
  mHeartbeatTick += 1;
  const float now = engine::Time::realtimeSinceStartup();
  // The real-time test keeps ticks that arrive bunched together from sending pings 5 seconds apart
  // or less. When only that test fails, the tick count stays and the next tick tries again.
  if (mHeartbeatTick >= mHeartbeatInterval && now - mLastPingRealtime > 5) {
    if (m_socket && m_socket->isOpen) {
      mPingBody.assign(8, 0);
      // The last measured round trip, lowest byte first: 300 ms is 0x012C and gives 2C 01 followed
      // by six zero bytes.
      for (int i = 0; i < 8; ++i) mPingBody[i] = static_cast<std::uint8_t>((static_cast<std::uint64_t>(mPingDelay) >> (8 * i)) & 0xFF);
      SendMsg(SocketMsgType::Ping, 0, mPingBody);
      Debuger::Log("发送心跳");
      mPingSendTime = TimeHelper::GetUtcNowMs();
      mLastPingRealtime = now;
    }
    mHeartbeatTick = 0;
  }
  mCurHeartbeatOutTime += 1;
  if (!m_socket) return;
  // An open link is dropped on this tick, which primes the counter again if reconnecting is
  // allowed; the next tick then finds the link closed and takes the other branch.
  if (mCurHeartbeatOutTime > 3 * mHeartbeatInterval) {
    if (m_socket->isOpen) {
      Debuger::Error("Socket链接中 心跳超时 主动断开IsAllowReConnecting:{0} mReConnecting:{1}", IsAllowReConnecting,
                     mReConnecting);
      // Cleared first, because OnDisConnected primes the counter only outside a running cycle.
      mReConnecting = false;
      OnDisConnected();
    } else if (!mReConnecting && IsAllowReConnecting) {
      mCurHeartbeatOutTime = 0;
      mReConnectCount = 0;
      ReConnect();
    }
  }
}

void NetWorkManager::HandleHeartbeat() {
  Debuger::Log("心跳响应");
  mCurHeartbeatOutTime = 0;
  // The round trip is measured from the latest ping sent and travels to the server in the next
  // one.
  mPingDelay = TimeHelper::GetUtcNowMs() - mPingSendTime;
}

void NetWorkManager::RemoveRetryTimer() {
  if (mReConnectTimerId != -1 && mHeartbeatTimer) mHeartbeatTimer->RemoveTimer(mReConnectTimerId);
  mReConnectTimerId = -1;
}

void NetWorkManager::OnRetryTimer(std::int32_t timerId) {
  // The entry that fired is forgotten before ReConnect, which may end in a new retry whose id must
  // be kept.
  if (timerId == mReConnectTimerId) mReConnectTimerId = -1;
  ReConnect();
}

void NetWorkManager::ReConnect() {
  if (!IsAllowReConnecting) return;
  // One attempt at a time: a retry that comes while an attempt is under way or the link is
  // open would only skip an address and count an attempt that never ran.
  if (mSocketConnecting || (m_socket && m_socket->isOpen)) {
    Debuger::Log("ReConnect skipped: an attempt is under way or the link is open");
    return;
  }
  // Remembered before the flag is set, so the waiting window is raised by the first attempt of a
  // cycle and not again by its retries.
  const bool wasReConnecting = mReConnecting;
  mCurHeartbeatOutTime = 0;
  mPingDelay = 0;
  RemoveRetryTimer();
  if (!wasReConnecting && WorldManager::IsGameWorld()) UIEventControl::Dispatch(UIEventEnum::ShowReconecting, true);
  mReConnecting = true;
  if (!WorldManager::IsHallWorld()) IsReConnectGameing = true;
  mReConnectCount += 1;
  // A limit of -1 means no limit. With 5, attempts one to five run and a sixth stops here.
  if (MAX_RECONNECT_COUNT != -1 && mReConnectCount > MAX_RECONNECT_COUNT) return;
  Debuger::ColorLog(LogColor::Cyan, "ReConnect Server Count:{0}", mReConnectCount);
  SwitchSocketAddress();
  StartConnect([this] { ReConnectSuccess(); }, nullptr, [this](const std::string& text) { ReConnectFialed(text); });
}

// Moves to the next alternate address before each attempt and wraps at the end: three entries are
// tried as 0, 1, 2, 0. Without a list the present address stays.
void NetWorkManager::SwitchSocketAddress() {
  const std::vector<AlternateAddress> list = net::NetContext::alternateAddresses();
  if (list.empty()) return;
  const auto size = static_cast<std::int32_t>(list.size());
  if (addressIndex_ < 0) addressIndex_ = 0;
  if (addressIndex_ < size) {
    const AlternateAddress& entry = list[static_cast<size_t>(addressIndex_)];
    const std::string host = RemoveAll(entry.host, "ws://");
    // A blank entry or one that fails the check still uses up its turn: the attempt goes to the
    // address already set, and the next one moves on.
    if (!host.empty() && entry.port != 0) {
      if (!IsUsableAddress(host, entry.port)) {
        Debuger::Error("SwitchSocketAddress : alternate address {0} is not a host and port, skipped", addressIndex_);
      } else {
        NetConfig::hallIp = host;
        NetConfig::hallPort = entry.port;
        Debuger::ColorLog(LogColor::Cyan, "SwitchSocketAddress : NetConfig.hallIp :{0}  NetConfig.hallPort :{1}",
                          NetConfig::hallIp, NetConfig::hallPort);
      }
    }
    ++addressIndex_;
  }
  // Also covers a list that became shorter: at index 3 with two entries, this attempt keeps the
  // old address and the next starts at 0.
  if (addressIndex_ >= size) addressIndex_ = 0;
}

void NetWorkManager::ReConnectSuccess() {
  // SendMsg refuses while this flag is off, so it is set before the hall login is requested.
  if (m_socket) m_socket->isOpen = true;
  RemoveRetryTimer();
  mReConnectCount = 0;
  mHeartbeatTick = 0;
  mCurHeartbeatOutTime = 0;
  mReConnecting = false;
  if (net::NetContext::hallLogin)
    net::NetContext::hallLogin(net::NetContext::accountId(), net::NetContext::token(), !WorldManager::IsLoginWorld());
  if (WorldManager::IsGameWorld()) UIEventControl::Dispatch(UIEventEnum::ShowReconecting, false);
}

void NetWorkManager::ReConnectFialed(const std::string&) {
  Debuger::Log("链接服务器失败");
  // With a limit of 5, failures one to four wait a second and try again; the fifth goes on to give
  // up.
  if (MAX_RECONNECT_COUNT == -1 || mReConnectCount < MAX_RECONNECT_COUNT) {
    // At most one retry waits at a time.
    RemoveRetryTimer();
    if (mHeartbeatTimer)
      mReConnectTimerId = mHeartbeatTimer->AddTimer(1000, TimerBase::Callback(this, &NetWorkManager::OnRetryTimer), {}, 1);
    return;
  }
  if (mReConnectCount != MAX_RECONNECT_COUNT) return;
  // Turned off until the player answers, so the heartbeat does not start a new cycle behind the
  // dialog.
  IsAllowReConnecting = false;
  UIEventControl::Dispatch(UIEventEnum::ReConnectFialed);
  if (!WorldManager::IsGameWorld()) return;
  UIManager::Instance().HideWindow<ReconnectWindow>();
  engine::Weak<NetWorkManager> self(this);
  UIManager::Instance().ShowUISelect(
      SelectType::NORMAL, "ReConnectFialed",
      [self] {
        NetWorkManager* n = self.Get();
        if (!n) return;
        n->mReConnecting = false;
        n->mReConnectCount = 0;
        n->IsAllowReConnecting = true;
        // The dialog does not connect by itself; the primed counter makes the next heartbeat tick
        // start a fresh cycle.
        n->mCurHeartbeatOutTime = 3 * n->mHeartbeatInterval;
        UIEventControl::Dispatch(UIEventEnum::ShowReconecting, true);
      },
      [self] {
        WorldManager::DestroyGameWorld();
        // Looked up only after the world is destroyed, in case the manager went with it.
        NetWorkManager* n = self.Get();
        if (!n) return;
        n->mReConnectCount = 0;
        n->mReConnecting = false;
        n->IsAllowReConnecting = true;
        // Lifts the limit that CreateWorldSuccess put in place for the game world.
        MAX_RECONNECT_COUNT = -1;
        n->mCurHeartbeatOutTime = 3 * n->mHeartbeatInterval;
      },
      "d_connect", "Exit", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

void NetWorkManager::CancelReConnect() {
  RemoveRetryTimer();
  // Makes a limited cycle look used up, so ReConnectFialed takes its giving-up path instead of
  // scheduling a retry.
  mReConnectCount = MAX_RECONNECT_COUNT;
  // The attempt in flight does not report its own failure: the cycle ends once, below.
  OnConnectErrorCallBack = nullptr;
  OnDisConnected();
  ReConnectFialed("");
  mReConnecting = false;
}

void NetWorkManager::ReConnectAndLoginSuccess(const KorvelDomino::Hall::MatchInfo& matchInfo) {
  // Set before the listeners run, so they can already see that this login followed a reconnect.
  m_reconnect = true;
  OnConnectedSuccessCallBack.Invoke(matchInfo);
}

void NetWorkManager::ServerDisConnectClient(std::int32_t reason) {
  // Must come before OnDisConnected, which would otherwise prime the counter and reconnect a
  // player the server has just removed. The next StartConnect allows it again.
  IsAllowReConnecting = false;
  OnDisConnected();
  Debuger::ColorLog(LogColor::Red, "服务端主动断开客户端...{0}", KickReasonName(reason));
  for (const char* name : {"GameRuleWindow", "FAQWindow", "PrivacyAndServiceWindow", "EventRootWindow",
                           "EventOperationsWindow", "H5RPStoreWindow"})
    if (UIManager::Instance().GetWindw(name)) UIManager::Instance().DestroyWindow(name);
  const std::string key = KickTextKey(reason);
  const std::string text = key.empty() ? std::string() : Trelm::UGUIPro::LocalizationManager::Instance().GetText(key);
  UIManager::Instance().ShowUISelect(
      SelectType::ONLYCONFRIM, text,
      [] {
        // The world is tested when the player confirms, not when the kick arrives. In any other
        // world the button only answers the dialog.
        if (WorldManager::IsHallWorld()) {
          if (net::NetContext::backToLogin) net::NetContext::backToLogin();
        } else if (WorldManager::IsGameWorld()) {
          WorldManager::DestroyGameWorld();
        }
      },
      {}, "confirm", "cancel", false, "CommonTip", engine::TextAnchor::MiddleCenter);
}

void NetWorkManager::CreateWorldSuccess(WorldEnum world) {
  // Retries are limited to 5 once a world other than login or hall exists.
  if (world != WorldEnum::LoginWorld && world != WorldEnum::HallWorld) MAX_RECONNECT_COUNT = 5;
}

void NetWorkManager::ShowReconnecting(const std::any& show) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a payload
  // that is not a bool hides the window.
  const bool* on = std::any_cast<bool>(&show);
  if (on && *on) {
    if (auto* window = UIManager::Instance().PopUpWindow<ReconnectWindow>()) window->SetTip(ReconnectWindow::kReconnectTip);
  } else {
    UIManager::Instance().HideWindow<ReconnectWindow>();
  }
}

// ---- pause ----

void NetWorkManager::GamePause() {
  m_gamePause = true;
  SocketBase::GamePause();
}

void NetWorkManager::GameResume(std::int32_t flag) {
  SocketBase::GameResume(flag);
  // Outside the login world, a pause of kPauseLimitMs or longer gives the link up, and
  // OnDisConnected then prepares the reconnect.
  if (WorldManager::IsLoginWorld() || m_pauseTime < kPauseLimitMs) {
    UIEventControl::Dispatch(UIEventEnum::HandleGameStartParam, net::NetContext::startUpParams());
  } else {
    OnDisConnected();
  }
  if (mHeartbeatTimer) mHeartbeatTimer->ResyncTimers(false);
}

// ---- sending ----

bool NetWorkManager::SendMsg(SocketMsgType type, std::int32_t command, const Bytes& body) {
  // Nothing is queued on false; a message that must survive a lost link goes through
  // QueueAfterReopen. True means handed to the socket, not received by the server.
  if (!LinkOpen()) return false;
  if (net::NetContext::newFraming())
    SendMessageNew(static_cast<std::int32_t>(type), command, body);
  else
    SendMessage(command, body);
  return true;
}

bool NetWorkManager::SendMsg(SocketMsgType type, KorvelDomino::Dictionary::Command command, const Bytes& body) {
  return SendMsg(type, static_cast<std::int32_t>(command), body);
}

bool NetWorkManager::SendDominoMsg(KorvelDomino::Domino::DominoCommand command, const Bytes& body) {
  return SendMsg(SocketMsgType::dominoMsg, static_cast<std::int32_t>(command), body);
}

bool NetWorkManager::SendDominoMsg(KorvelDomino::Dictionary::Command command, const Bytes& body) {
  return SendMsg(SocketMsgType::dominoMsg, static_cast<std::int32_t>(command), body);
}

// Messages wait in order for the next OnConnected; nothing is sent from here even if the link is
// open.
void NetWorkManager::QueueAfterReopen(std::int32_t command, Bytes body) {
  m_sendQueue.push_back(PendingMsg{command, std::move(body)});
}

void NetWorkManager::DrainSendQueue() {
  // An item leaves the queue only once it went out, so each goes out exactly once.
  while (!m_sendQueue.empty()) {
    const PendingMsg& next = m_sendQueue.front();
    const auto type = protocol::FrameTypeOf(static_cast<KorvelDomino::Dictionary::Command>(next.command))
                          .value_or(SocketMsgType::hallMsg);
    // A refused send ends the drain and keeps this message and those behind it, in order, for the
    // next connection.
    if (!SendMsg(type, next.command, next.body)) return;
    m_sendQueue.pop_front();
  }
}

void NetWorkManager::SendMessageNew(std::int32_t msgType, std::int32_t command, const Bytes& body) {
  // Pings carry command 0 and would otherwise add a log line each time.
  if (command != 0)
    engine::Debug::Log("SendMsg:  " + SocketMsgTypeName(msgType) + "  cmd: " + std::to_string(command) +
                       "  msg length is:  " + std::to_string(body.size()));
  SocketBase::SendMessageNew(msgType, command, body);
}

// ---- routing ----

void NetWorkManager::Route(const char* table, std::int32_t command, const std::function<void()>& dispatch) {
  // An exception from one listener costs only its own frame; it does not reach the code that
  // delivers the frames after it.
  try {
    dispatch();
  } catch (const std::exception& e) {
    Debuger::Error("Dropped a {0} frame cmd:{1}: {2}", table, command, e.what());
  }
}

void NetWorkManager::HandleMsg(std::int32_t command, const Bytes& body) {
  if (command == 0) return;
  Debuger::ColorLog(LogColor::Yellow, "HandleMsg cmd:{0}", command);
  Route("hall", command, [&] { HallNetEvnentCtrl::Dispatch(command, body); });
}

void NetWorkManager::GameHandleMsg(std::int32_t command, const Bytes& body) {
  if (command == 0) return;
  Route("game", command, [&] { GameNetEventCtrl::Dispatch(command, body); });
}

void NetWorkManager::DominoHandleMsg(std::int32_t command, const Bytes& body) {
  if (command == 0) return;
  Debuger::Log("GameHandling Msg---->Cmd:{0}   DataLength:{1}", command, body.size());
  // The room entry and room detail frames pass in any world, as they can come before the Domino
  // world exists.
  if (!WorldManager::IsDominoWorld() && command != kDominoEnterRoom && command != kDominoRoomDetailPub) return;
  Route("domino", command, [&] {
    if (net::NetContext::dominoHandleMsg)
      net::NetContext::dominoHandleMsg(command, body);
    else
      DominoNetEventCtrl::Dispatch(command, body);
  });
}

void NetWorkManager::QiuqiuHandleMsg(std::int32_t command, const Bytes& body) {
  if (command == 0) return;
  // Stamped before the dispatch, so the join listener already reads the new time.
  if (command == kQiuQiuJoinRoomSelfNotify) TimeHelper::roomSyncLocalMs = TimeHelper::GetLocalTimestampMs();
  Route("qiuqiu", command, [&] { QiuQiuNetEventCtrl::Dispatch(command, body); });
}

void NetWorkManager::LudoHandleMsg(std::int32_t command, const Bytes& body) {
  // The game detail goes to its table in every world; other Ludo frames need the Ludo world and an
  // installed handler.
  if (command == kLudoGameDetail) {
    Route("ludo", command, [&] { LudoNetEventCtrl::Dispatch(command, body); });
    return;
  }
  if (!WorldManager::IsLudoWorld()) return;
  if (!net::NetContext::ludoMsgHandleConter) {
    Debuger::Log("Ludo frame cmd:{0} dropped: no Ludo room connection", command);
    return;
  }
  Route("ludo", command, [&] { net::NetContext::ludoMsgHandleConter(command, body); });
}
