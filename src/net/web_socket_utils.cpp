/*
 * Wraps one platform WebSocket at a time behind hooks that report opening, reopening, closing and
 * errors. The address is set first; then every way of opening runs Create, Attach and the socket's
 * own Open in that order, so the handlers are in place before the connection starts. Incoming
 * binary messages go to the owner's queue, and outgoing commands are framed or passed raw to the
 * current socket.
 */
#include "net/web_socket_utils.h"

#include "engine/log.h"
#include "engine/net/url.h"
#include "engine/net/websocket.h"
#include "engine/outside_text.h"
#include "net/net_config.h"
#include "net/net_context.h"
#include "net/socket_base.h"
#include "net/socket_frames.h"

WebSocketUtils::WebSocketUtils(Hook connected, Hook reconnected, Hook disconnected, ErrorHook connectError)
    : connected_(std::move(connected)),
      reconnected_(std::move(reconnected)),
      disconnected_(std::move(disconnected)),
      connectError_(std::move(connectError)) {}

// Defined here because destroying the unique_ptr needs the complete engine::WebSocket type, which
// the header only forward-declares.
WebSocketUtils::~WebSocketUtils() = default;

void WebSocketUtils::SetUrl(const std::string& host, const std::string& address) {
  const bool secure = NetConfig::useWss || !engine::IsLoopbackHost(host);
  if (!NetConfig::useWss && secure)
    engine::Debug::LogWarning("Plain ws:// is for loopback hosts only; using wss:// for " + host);
  url = (secure ? "wss://" : "ws://") + address;
}

void WebSocketUtils::SetHostPort(std::int32_t p, const std::string& host) {
  port = p;
  SetUrl(host, host + ":" + std::to_string(p));
}

void WebSocketUtils::SetAddress(const std::string& address) {
  auto parsed = engine::ParseUrl("ws://" + address);
  SetUrl(parsed ? parsed->host : address, address);
}

void WebSocketUtils::Create(bool withHeaders) {
  // The url is read here, so a later address change takes effect at the next Open, OpenChat or
  // Reopen.
  socket_ = std::make_unique<engine::WebSocket>(url);
  if (!withHeaders) return;
  socket_->SetRequestHeader("User-Agent", net::NetContext::userAgent());
  const net::PreRelease pre = net::NetContext::preRelease();
  if (pre.on) {
    socket_->SetRequestHeader(pre.headerKey, pre.headerValue);
    // The value admits the client to the pre-release servers: it is an access value, never logged.
    engine::Debug::Log("Add Socket HeadKey:" + pre.headerKey);
  }
}

// Needs the socket from Create. `reopened` is fixed for each socket and decides which hook its
// opening calls.
void WebSocketUtils::Attach(bool reopened) {
  engine::WebSocket* s = socket_.get();
  // Only the current platform socket speaks for the wrapper: a late callback of an attempt
  // that was replaced never touches the link that replaced it.
  s->OnOpened += [this, s, reopened] {
    if (s != socket_.get()) return;
    reconnecting = false;
    isOpen = true;
    const Hook& hook = reopened ? reconnected_ : connected_;
    if (hook) hook();
  };
  s->OnBinaryMessage += [this, s](const std::vector<std::uint8_t>& data) {
    if (s == socket_.get() && owner_) owner_->AddMsg(data);
  };
  // Text messages are only logged; they never reach the owner.
  s->OnTextMessage += [](const std::string& text) { engine::Debug::Log(engine::LogText(text)); };
  s->OnError += [this, s](const std::string& error) {
    if (s != socket_.get()) return;
    reconnecting = false;
    if (connectError_) connectError_(s, error);
  };
  s->OnClosed += [this, s](int, const std::string&) {
    if (s != socket_.get()) return;
    reconnecting = false;
    if (disconnected_) disconnected_();
  };
}

void WebSocketUtils::Open() {
  Create(true);
  Attach(false);
  socket_->Open();
}

void WebSocketUtils::OpenChat() {
  Create(false);
  Attach(false);
  socket_->Open();
}

void WebSocketUtils::Forget() {
  isOpen = false;
  socket_.reset();
}

void WebSocketUtils::Reopen(const std::function<void()>& before) {
  if (reconnecting) return;
  if (socket_) socket_->Close();
  // Comes ahead of the hook, so `before` runs with no socket and isOpen false; anything sent from
  // it is dropped.
  Forget();
  if (before) before();
  Create(false);
  Attach(true);
  socket_->Open();
  reconnecting = true;
}

void WebSocketUtils::Close() {
  if (socket_) socket_->Close();  // never throws; a socket in any state may be asked
  Forget();
  // Cleared so that a Reopen after Close is not refused as already under way.
  reconnecting = false;
  engine::Debug::LogError("DisConnect");
}

bool WebSocketUtils::IsOpen() const { return socket_ && socket_->IsOpen(); }

void WebSocketUtils::SendShort(std::int32_t command, const std::vector<std::uint8_t>& body) {
  if (!socket_) return;
  net::Bytes frame = net::BuildShortFrame(command, body);
  if (frame.empty()) {
    engine::Debug::LogError("SendShort: a body of " + std::to_string(body.size()) + " bytes does not fit a short frame");
    return;
  }
  socket_->SendBinary(frame);
}

// Protocol version and user id are read at each send, so a change in the context shows in the next
// frame.
void WebSocketUtils::SendFrame(std::int32_t msgType, std::int32_t command, const std::vector<std::uint8_t>& body) {
  if (socket_)
    socket_->SendBinary(
        net::BuildGameFrame(msgType, command, body, net::NetContext::protocolVersion(), net::NetContext::userId()));
}

void WebSocketUtils::Send(const std::vector<std::uint8_t>& raw) {
  if (socket_) socket_->SendBinary(raw);
}
