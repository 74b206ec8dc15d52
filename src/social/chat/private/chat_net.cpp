/*
 * Keeps the chat web socket alive and passes its frames to the private-chat receiver. A one-second
 * timer sends heartbeats, counts the seconds without an answer and starts reconnects; the
 * connection callbacks reset or raise that same counter. Received frames wait in a queue and are
 * handled one per fixed step. After the first open, InitNet has to name the receiver, since pushes
 * that come before it are not delivered.
 */
#include "social/chat/private/chat_net.h"

#include "core/log/debuger.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "net/net_config.h"

namespace Game::Hall {

namespace Chat = KorvelDomino::Chat;

namespace {

engine::Weak<ChatNet>& InstanceRef() {
  static engine::Weak<ChatNet> instance;
  return instance;
}

}  // namespace

// Tries the kept handle, then a component already in the scene, and only then creates one. The
// created object survives scene loads, so the connection outlives a world.
ChatNet* ChatNet::Inst() {
  if (ChatNet* kept = InstanceRef().Get()) return kept;
  if (auto* found = engine::Object::FindObjectOfType<ChatNet>()) {
    InstanceRef() = found;
    return found;
  }
  engine::GameObject* go = engine::GameObject::Create("ChatNet");
  auto* created = go->AddComponent<ChatNet>();
  engine::Object::DontDestroyOnLoad(go);
  created->NetWorkStatus = engine::Application::internetReachability;
  InstanceRef() = created;
  return created;
}

ChatNet* ChatNet::Existing() { return InstanceRef().Get(); }

// The receiver belongs to a world that may go first, so the raw pointer is handed out only while
// its life token holds.
ChatNetReceiver* ChatNet::msgMgr() const { return mMsgMgrLife.expired() ? nullptr : mMsgMgr; }

// Allows reconnects again, even after an earlier run used up its attempts. With no network both
// callbacks run at once and neither is stored.
void ChatNet::StartConnect(Action onConnect, Action onNoNet, Action onError) {
  IsAllowReConnecting = true;
  if (NetWorkStatus == engine::NetworkReachability::NotReachable) {
    if (onNoNet) onNoNet();
    if (onError) onError();
    return;
  }
  // An open or pending connection is left alone, and the callbacks passed in are dropped without
  // being called.
  if (!m_socket || m_socket->isOpen || mSocketConnecting) return;
  // The heartbeat also drives the reconnects: it runs from the first attempt on, so a first
  // open that fails is retried like any later one.
  EnsureHeartbeat();
  OnConnect = std::move(onConnect);
  OnConnectErrorCallBack = std::move(onError);
  mSocketConnecting = true;
  mCurHeartbeatOutTime = 0;
  m_socket->SetOwner(this);
  // Read on every attempt, so a reconnect uses the address of the latest token answer.
  m_socket->SetAddress(NetConfig::chatServerUrl);
  Debuger::ColorLog(LogColor::Green, "Start Connect HallServer:{0}", m_socket->url);
  ConnectChat();
}

void ChatNet::EnsureHeartbeat() {
  if (mHeartbeatTimer) return;
  mHeartbeatTimer = std::make_unique<TickTimer>(true);
  // Count 0 keeps the callback repeating every second; the retry timer passes 1 to run once.
  mHeartbeatTimer->AddTimer(1000, TimerBase::Callback(this, &ChatNet::HeartBeatUpdateAsync), {}, 0);
}

// Replacing the timer also discards a pending retry, so its id is cleared along with it.
void ChatNet::InitNet(ChatNetReceiver* msgMgr) {
  mMsgMgr = msgMgr;
  mMsgMgrLife = msgMgr ? msgMgr->ReceiverLife() : std::weak_ptr<const void>();
  mHeartbeatTimer.reset();
  mReConnectTimerId = -1;
  EnsureHeartbeat();
}

// A packet that yields no bytes is dropped. Heartbeats are left out of the log because they recur
// constantly.
void ChatNet::SendMsg(ChatPkg& pkg) {
  const Bytes bytes = pkg.GetBytes();
  if (bytes.empty()) return;
  if (pkg.msgtype != static_cast<uint8_t>(ChatPkgType::Beat))
    engine::Debug::Log("ChatSend: " + ChatPkgTypeName(pkg.msgtype) + " Len: " + std::to_string(pkg.bodylength));
  if (m_socket) m_socket->Send(bytes);
}

void ChatNet::SendHeartBeat() {
  Chat::BusinessReq req;
  req.set_msghead(static_cast<int32_t>(ChatPkgHead::Beat));
  req.set_body(Chat::Heartbeat().SerializeAsString());
  SendMsg(ChatPkg(ChatPkgType::Beat, std::move(req)));
}

// Sent as a Chat packet with the reqid of the push it acknowledges; the body itself carries
// nothing.
void ChatNet::SendEmpty(std::int64_t reqid) {
  Chat::BusinessRes res;
  res.set_body(Chat::Empty().SerializeAsString());
  SendMsg(ChatPkg(ChatPkgType::Chat, std::move(res), reqid));
}

void ChatNet::FixedUpdate() {
  if (!m_handleMsg || !m_msgs || m_msgs->empty()) return;
  // Moved out and removed before handling, so the queue and its byte count are already right if
  // the handler touches them. The size is taken from the moved-to frame, as the one in the queue
  // no longer has it.
  Bytes frame = std::move(m_msgs->front());
  m_msgs->pop_front();
  m_queuedBytes -= frame.size();
  HandleBinaryNew(frame);
}

void ChatNet::Update() {
  if (mHeartbeatTimer) {
    mHeartbeatTimer->DrainCallbacks();
    // Tested again because a drained callback may have left no timer.
    if (mHeartbeatTimer) mHeartbeatTimer->Poll();
  }
}

void ChatNet::OnDestroy() {
  // Only the kept instance clears the handle; destroying another ChatNet leaves it alone.
  if (InstanceRef().Get() == this) InstanceRef().Reset();
  mHeartbeatTimer.reset();
  mMsgMgr = nullptr;
  mMsgMgrLife.reset();
}

void ChatNet::HandleBinaryNew(const Bytes& frame) {
  auto pkg = ReadChatPkg(frame);
  if (!pkg) return;
  HandleMsg(pkg->msgtype, pkg->body, pkg->reqid);
}

void ChatNet::HandleMsg(std::uint8_t type, const Bytes& body, std::int64_t reqid) {
  switch (static_cast<ChatPkgType>(type)) {
    case ChatPkgType::Chat: {
      engine::Debug::Log("ChatReceive:" + ChatPkgTypeName(type) + " Len:" + std::to_string(body.size()));
      if (ChatNetReceiver* mgr = msgMgr())
        mgr->OnPushMessages(body, reqid);
      else
        engine::Debug::LogError("ChatReceive: a push came while no private chat is open; it is not acknowledged");
      return;
    }
    case ChatPkgType::Beat: {
      Chat::BusinessRes res;
      if (!res.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        engine::Debug::LogError("ChatReceive: a heartbeat answer does not parse");
        return;
      }
      // Only a heartbeat answer with status 1000 resets the silence counter; a push does not.
      if (res.status().code() == 1000) HandleHeartbeat();
      return;
    }
    case ChatPkgType::Auth: {
      engine::Debug::Log("ChatReceive:" + ChatPkgTypeName(type) + " Len:" + std::to_string(body.size()));
      Chat::BusinessRes res;
      if (!res.ParseFromArray(body.data(), static_cast<int>(body.size())))
        engine::Debug::LogError("ChatReceive: an auth answer does not parse");
      return;
    }
    default: return;
  }
}

void ChatNet::HandleHeartbeat() {
  Debuger::Log("私聊服务器心跳响应");
  mCurHeartbeatOutTime = 0;
}

// Runs once a second and keeps two counts: ticks since the last heartbeat and seconds without an
// answer. With an interval of 5, for example, the fifth tick sends and starts over. In the login
// world both counts stand still.
void ChatNet::HeartBeatUpdateAsync(std::int32_t) {
  if (WorldManager::IsLoginWorld()) return;
  mHeartbeatTick += 1;
  if (mHeartbeatTick >= mHeartbeatInterval) {
    if (m_socket && m_socket->isOpen) {
      SendHeartBeat();
      Debuger::Log("发送私聊心跳消息");
    }
    mHeartbeatTick = 0;
  }
  mCurHeartbeatOutTime += 1;
  if (!m_socket) return;
  if (m_socket->isOpen && mCurHeartbeatOutTime > HeartbeatTimeout()) {
    Debuger::Error("Socket链接中 心跳超时 主动断开IsAllowReConnecting:{0} mReConnecting:{1}", IsAllowReConnecting,
                   mReConnecting);
    // Cleared first so that OnDisConnected raises the counter to the limit, which makes the next
    // tick start a reconnect.
    mReConnecting = false;
    OnDisConnected();
  } else if (!m_socket->isOpen && mCurHeartbeatOutTime > HeartbeatTimeout() && !mReConnecting &&
             IsAllowReConnecting) {
    mCurHeartbeatOutTime = 0;
    mReConnectCount = 0;
    ReConnect();
  }
}

void ChatNet::RemoveRetryTimer() {
  if (mReConnectTimerId != -1 && mHeartbeatTimer) mHeartbeatTimer->RemoveTimer(mReConnectTimerId);
  mReConnectTimerId = -1;
}

void ChatNet::OnRetryTimer(std::int32_t timerId) {
  if (timerId == mReConnectTimerId) mReConnectTimerId = -1;
  ReConnect();
}

// A limit of -1 means no limit. With a limit of 3, attempts 1 and 2 each schedule a retry on
// failure, and the failure of attempt 3 switches reconnecting off.
void ChatNet::ReConnect() {
  if (!IsAllowReConnecting) return;
  mCurHeartbeatOutTime = 0;
  mReConnectTimerId = -1;
  mReConnecting = true;
  if (!WorldManager::IsHallWorld()) IsReConnectGameing = true;
  mReConnectCount += 1;
  if (MAX_RECONNECT_COUNT != -1 && mReConnectCount > MAX_RECONNECT_COUNT) return;
  Debuger::ColorLog(LogColor::Cyan, "ReConnect Server Count:{0}", mReConnectCount);
  StartConnect([this] { ReConnectSuccess(); }, nullptr, [this] { ReConnectFialed(); });
}

void ChatNet::ReConnectSuccess() {
  if (m_socket) m_socket->isOpen = true;
  mReConnectCount = 0;
  mHeartbeatTick = 0;
  mCurHeartbeatOutTime = 0;
  mReConnecting = false;
  RemoveRetryTimer();
  // The receiver is looked up afresh, and the new socket has to be signed in again before the chat
  // goes on.
  if (auto* mgr = dynamic_cast<ChatNetReceiver*>(World::FindMsg("ChatMsgMgr")))
    mgr->SendAuthAgain();
  else
    engine::Debug::LogError("ChatNet: reconnected while no private chat is open; no auth is sent");
}

void ChatNet::ReConnectFialed() {
  Debuger::Log("链接服务器失败");
  if (MAX_RECONNECT_COUNT == -1 || mReConnectCount < MAX_RECONNECT_COUNT) {
    // The old retry is removed before a new one is added, so at most one is pending.
    RemoveRetryTimer();
    if (mHeartbeatTimer)
      mReConnectTimerId = mHeartbeatTimer->AddTimer(1000, TimerBase::Callback(this, &ChatNet::OnRetryTimer), {}, 1);
    return;
  }
  if (mReConnectCount == MAX_RECONNECT_COUNT) {
    IsAllowReConnecting = false;
    Debuger::Error("重连聊天服失败");
  }
}

void ChatNet::OnConnected() {
  SocketBase::OnConnected();
  mSocketConnecting = false;
  // Called through a copy, so a callback that stores a new OnConnect does not replace the one
  // being run.
  if (Action action = OnConnect) action();
  mCurHeartbeatOutTime = 0;
  mReConnecting = false;
}

void ChatNet::OnConnectError(engine::WebSocket* socket, const std::string& error) {
  SocketBase::OnConnectError(socket, error);
  OnDisConnected();
  mSocketConnecting = false;
}

void ChatNet::OnDisConnected() {
  SocketBase::OnDisConnected();
  // Both flags are cleared before the callbacks run, because StartConnect refuses to start while
  // either is set.
  mSocketConnecting = false;
  if (m_socket) m_socket->isOpen = false;
  // Taken before the call: the callback may start an attempt that stores a new one.
  Action callback = std::move(OnConnectErrorCallBack);
  OnConnectErrorCallBack = nullptr;
  if (callback) callback();
  if (Action dropped = OnDisConnectedCallBack) dropped();
  // Puts the counter at the limit, so the next tick exceeds it: with a limit of 10 it goes from 10
  // to 11 and reconnects. This is also how a failed first open is retried.
  if (!mReConnecting && IsAllowReConnecting) mCurHeartbeatOutTime = HeartbeatTimeout();
}

void ChatNet::GameResume(std::int32_t flag) {
  SocketBase::GameResume(flag);
  // After a long pause the socket is treated as lost at once, without waiting for the heartbeat
  // time-out.
  if (!WorldManager::IsLoginWorld() && m_pauseTime > kPauseLimitMs) OnDisConnected();
  if (mHeartbeatTimer) mHeartbeatTimer->ResyncTimers(false);
}

}  // namespace Game::Hall
