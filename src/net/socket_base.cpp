/*
 * Queues received frames and hands them out by message type, one per FixedUpdate, while outgoing
 * messages go straight to the WebSocketUtils object. AddMsg fills m_msgs and FixedUpdate drains it
 * through HandleBinaryNew and Dispatch to a handler. m_queuedBytes has to equal the summed size of
 * the queued frames, so every change to the queue adjusts both. Awake must run first, since it
 * creates the socket and the queue; before that, sends and received frames are dropped silently.
 */
#include "net/socket_base.h"

#include <algorithm>

#include "core/util/time_helper.h"
#include "engine/log.h"
#include "net/net_config.h"
#include "net/net_context.h"
#include "net/protocol/socket_msg_type.h"
#include "net/socket_frames.h"

SocketBase::SocketBase() = default;
SocketBase::~SocketBase() = default;

void SocketBase::Awake() {
  m_socket = std::make_unique<WebSocketUtils>(
      [this] { OnConnected(); }, [this] { OnReconnected(); }, [this] { OnDisConnected(); },
      [this](engine::WebSocket* s, const std::string& e) { OnConnectError(s, e); });
  // The queue is an optional that stays empty until here, which is how AddMsg and FixedUpdate tell
  // "not started" from "no messages".
  m_msgs.emplace();
  m_handleMsg = true;
}

void SocketBase::FixedUpdate() {
  if (!m_handleMsg) return;
  if (!m_msgs) {
    engine::Debug::Log("Socket Base Msgs.Array is Null !");
    return;
  }
  if (!m_msgs->empty() && net::NetContext::newFraming()) {
    Bytes frame = std::move(m_msgs->front());
    m_msgs->pop_front();
    // The frame is off the queue and its bytes are subtracted before any handler runs. A handler
    // that clears the queue sets the total to 0, and subtracting after that would wrap the
    // unsigned count.
    m_queuedBytes -= frame.size();
    HandleBinaryNew(frame);
  }
}

void SocketBase::OnDisable() {
  CancelInvoke("SendHeartPackage");
  if (m_socket) m_socket->Close();
  // Destroys the socket object, unlike DisConnect, which only closes it so that Connect can open
  // it again.
  m_socket.reset();
}

void SocketBase::OnApplicationPause(bool paused) {
  if (paused)
    GamePause();
  else
    GameResume(0);
}

void SocketBase::OnApplicationQuit() { ClearQueue(); }

void SocketBase::ClearQueue() {
  if (m_msgs) m_msgs->clear();
  m_queuedBytes = 0;
}

void SocketBase::Connect() {
  if (m_socket) m_socket->Open();
}

void SocketBase::ConnectChat() {
  if (m_socket) m_socket->OpenChat();
}

void SocketBase::SendMessage(std::int32_t command, const Bytes& body) {
  if (m_socket) m_socket->SendShort(command, body);
}

void SocketBase::SendMessageNew(std::int32_t msgType, std::int32_t command, const Bytes& body) {
  if (m_socket) m_socket->SendFrame(msgType, command, body);
}

void SocketBase::AddMsg(const Bytes& frame) {
  if (!m_msgs) return;
  if (m_msgs->size() + 1 > NetConfig::receiveQueueMaxMessages ||
      frame.size() > NetConfig::receiveQueueMaxBytes - std::min(m_queuedBytes, NetConfig::receiveQueueMaxBytes)) {
    engine::Debug::LogError("Receive queue full (" + std::to_string(m_msgs->size()) + " messages, " +
                            std::to_string(m_queuedBytes) + " bytes); dropped a message of " +
                            std::to_string(frame.size()) + " bytes and closing the link");
    // As a dropped link: the owner reconnects. Nothing more arrives from the closed socket.
    if (m_socket && m_socket->HasSocket()) OnDisConnected();
    return;
  }
  m_msgs->push_back(frame);
  m_queuedBytes += frame.size();
}

size_t SocketBase::QueuedCopies(const Bytes& frame) const {
  // Compares whole frames byte by byte, so only exact duplicates count.
  if (!m_msgs) return 0;
  return static_cast<size_t>(std::count(m_msgs->begin(), m_msgs->end(), frame));
}

void SocketBase::HandleBinaryNew(const Bytes& frame) {
  std::string error;
  auto parsed = net::ParseGameFrame(frame, &error);
  if (!parsed) {
    // The frame has already left the queue, so a malformed one costs only itself and the next is
    // handled as usual.
    engine::Debug::LogError("Dropped a received frame: " + error);
    return;
  }
  // Per-frame traffic lines are built only when someone takes them.
  if (engine::Debug::Reaches())
    engine::Debug::Log("bodyCmd:" + std::to_string(parsed->command) + "    bodyLength:" +
                       std::to_string(parsed->totalLength) + "   headLength:" + std::to_string(parsed->headLength) +
                       "   newMessage:" + std::to_string(frame.size()));
  Dispatch(parsed->type, parsed->command, parsed->body);
}

void SocketBase::HandleBinary(const Bytes& frame) {
  // Short frames carry no type here, so they skip Dispatch and go directly to HandleMsg.
  auto parsed = net::ParseShortFrame(frame);
  if (!parsed) {
    engine::Debug::LogError("Dropped a received short frame of " + std::to_string(frame.size()) + " bytes");
    return;
  }
  HandleMsg(parsed->command, parsed->body);
}

void SocketBase::Dispatch(std::int32_t type, std::int32_t command, const Bytes& body) {
  // Heartbeat replies end here, before the traffic log and the handlers.
  if (type == static_cast<std::int32_t>(SocketMsgType::Pong)) {
    HandleHeartbeat();
    return;
  }
  if (engine::Debug::Reaches())
    engine::Debug::Log("Received:  " + SocketMsgTypeName(type) + "  cmd: " + std::to_string(command) +
                       "  msg length is:  " + std::to_string(body.size()));
  switch (static_cast<SocketMsgType>(type)) {
    case SocketMsgType::ludoMsg: LudoHandleMsg(command, body); break;
    case SocketMsgType::dominoMsg: DominoHandleMsg(command, body); break;
    case SocketMsgType::qiuqiuMsg: QiuqiuHandleMsg(command, body); break;
    case SocketMsgType::gameMsg: GameHandleMsg(command, body); break;
    // Takes hall, login and chat types as well as unknown numbers; the handler is not told which
    // type it was.
    default: HandleMsg(command, body); break;
  }
}

// These bodies are empty, so a message that ends in one of them is discarded without a log line.
void SocketBase::HandleMsg(std::int32_t, const Bytes&) {}
void SocketBase::LudoHandleMsg(std::int32_t, const Bytes&) {}
void SocketBase::DominoHandleMsg(std::int32_t, const Bytes&) {}
void SocketBase::QiuqiuHandleMsg(std::int32_t, const Bytes&) {}
void SocketBase::GameHandleMsg(std::int32_t, const Bytes&) {}

void SocketBase::OnConnected() { engine::Debug::Log("Socket Connected Success..."); }

void SocketBase::OnConnectError(engine::WebSocket*, const std::string& error) {
  engine::Debug::LogError("Socket Connected Error..." + error);
}

void SocketBase::OnDisConnected() {
  if (m_socket) m_socket->Close();
  engine::Debug::LogError("服务器断开链接...");
}

void SocketBase::OnReconnected() {
  // Each waiting command goes out once.
  while (!m_sendQueue.empty()) {
    // Removed from the queue before it is sent, so a nested call during the send cannot send it
    // again.
    PendingMsg msg = std::move(m_sendQueue.front());
    m_sendQueue.pop_front();
    SendMessage(msg.command, msg.body);
  }
}

void SocketBase::DisConnect() {
  IsAllowReConnecting = false;
  // Discards received frames not yet handled; commands waiting in m_sendQueue stay.
  CloseMsgCenter();
  if (m_socket) m_socket->Close();
  engine::Debug::LogError("Socket DisConnect...");
}

void SocketBase::CloseMsgCenter() { ClearQueue(); }

bool SocketBase::IsConnected() const { return m_socket && m_socket->IsOpen(); }

void SocketBase::GamePause() {
  m_pauseTime = TimeHelper::GetLocalTimestampMs();
  // Frames still arrive and queue up while paused, and the limits in AddMsg still apply to them.
  m_handleMsg = false;
}

void SocketBase::GameResume(std::int32_t) {
  m_handleMsg = true;
  // m_pauseTime changes meaning here, from the moment of the pause to its length: paused at 1000
  // and resumed at 4500, it becomes 3500. It relies on GamePause having run before.
  m_pauseTime = TimeHelper::GetLocalTimestampMs() - m_pauseTime;
}

SocketBase::Bytes SocketBase::GetBytes(std::int64_t start, std::int64_t length, const Bytes& source,
                                       std::int64_t minSize) {
  // The result may be longer than the copied part, and positions without a source byte stay 0.
  // From {1,2,3,4} with start 2, length 3 and minSize 5 comes {3,4,0,0,0}.
  const std::int64_t size = std::max<std::int64_t>({length, minSize, 0});
  Bytes out(static_cast<size_t>(size), 0);
  for (std::int64_t i = 0; i < length; ++i) {
    const std::int64_t from = start + i;
    if (from >= 0 && from < static_cast<std::int64_t>(source.size())) out[static_cast<size_t>(i)] = source[static_cast<size_t>(from)];
  }
  return out;
}

std::optional<SocketBase::Bytes> SocketBase::CutBinary(std::int64_t start, const Bytes& source) {
  if (start < 0) start = 0;
  // Nothing left to cut gives nullopt, never an empty vector: start 4 on four bytes, or any start
  // on an empty source.
  if (start >= static_cast<std::int64_t>(source.size())) return std::nullopt;
  return Bytes(source.begin() + start, source.end());
}

SocketBase::Bytes SocketBase::CombineBinary(const std::optional<Bytes>& a, const Bytes& b) {
  // An absent first part counts as no bytes, so a result of CutBinary can be passed in unchecked.
  if (!a) return b;
  Bytes out = *a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}
