#include "engine/net/websocket.h"

#include <openssl/ssl.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/log.h"
#include "engine/net/coalescing_stream.h"
#include "engine/main_thread.h"
#include "engine/net/io_thread.h"
#include "engine/net/tls_settings.h"
#include "engine/net/url.h"

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

using netdetail::CoalescingStream;
using PlainWs = websocket::stream<CoalescingStream<beast::tcp_stream>>;
using TlsWs = websocket::stream<CoalescingStream<beast::ssl_stream<beast::tcp_stream>>>;

// Codes an endpoint may put in a close frame of its own.
bool SendableCloseCode(int code) {
  return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1011) || (code >= 3000 && code <= 4999);
}

struct Outgoing {
  std::vector<uint8_t> data;
  bool text = false;
};

}  // namespace

struct WebSocket::Io : std::enable_shared_from_this<WebSocket::Io> {
  enum class Phase { Connecting, Open, Closing, Done };

  Io(std::weak_ptr<WebSocket*> front, ParsedUrl url, std::vector<std::pair<std::string, std::string>> headers,
     size_t maxMessage, size_t maxUndelivered, int timeoutSeconds)
      : ioc(IoThread::Instance().Context()),
        front(std::move(front)),
        url(std::move(url)),
        logUrl(LoggableUrl(this->url.scheme + "://" + this->url.HostHeader() + this->url.target)),
        headers(std::move(headers)),
        maxMessage(maxMessage > 0 ? maxMessage : 1),
        maxUndelivered(maxUndelivered > 0 ? maxUndelivered : 1),
        timeout(std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 10)),
        resolver(ioc) {}

  asio::io_context& ioc;
  std::weak_ptr<WebSocket*> front;
  const ParsedUrl url;
  const std::string logUrl;  // without the query, where tokens travel
  const std::vector<std::pair<std::string, std::string>> headers;
  const size_t maxMessage;
  const size_t maxUndelivered;
  const std::chrono::steady_clock::duration timeout;

  // Network thread only.
  tcp::resolver resolver;
  std::unique_ptr<ssl::context> tlsContext;
  std::unique_ptr<PlainWs> plain;
  std::unique_ptr<TlsWs> secure;
  beast::flat_buffer readBuffer;
  std::deque<Outgoing> writing;
  bool writeBusy = false;
  struct PendingClose {
    int code;
    std::string reason;
    bool reportAsSent;
  };
  std::optional<PendingClose> pendingClose;  // a close waiting for the write in flight
  Phase phase = Phase::Connecting;
  bool endReported = false;

  // Bytes of received messages posted to the main thread and not yet delivered. Reading
  // stops above maxUndelivered, so a busy main thread holds the flood in the kernel and at
  // the peer, not in our memory; it resumes as the main thread takes the messages.
  std::atomic<size_t> undelivered{0};
  // Written on the network thread only; true exactly while no read is outstanding for it.
  std::atomic<bool> readPaused{false};

  // Any thread.
  std::mutex outMu;
  std::deque<Outgoing> outbox;
  bool drainPosted = false;

  template <class F>
  void WithStream(F&& f) {
    if (secure) f(*secure);
    else if (plain) f(*plain);
  }

  // --- posting to the main thread ---
  template <class F>
  void ToMain(F&& f) {
    MainThreadQueue::Instance().Post([weak = front, f = std::forward<F>(f)]() mutable {
      if (auto p = weak.lock()) f(**p);
    });
  }

  void ReportFailure(const std::string& what) {
    if (endReported) return;
    endReported = true;
    phase = Phase::Done;
    Debug::LogWarning("WebSocket " + logUrl + ": " + what);
    ToMain([what](WebSocket& ws) { ws.DeliverFailed(what); });
  }

  void ReportClosed(int code, const std::string& reason) {
    if (endReported) return;
    endReported = true;
    phase = Phase::Done;
    if (code == 1006) {
      Debug::LogWarning("WebSocket " + logUrl + ": closed (1006) " + reason);
    }
    ToMain([code, reason](WebSocket& ws) { ws.DeliverClosed(code, reason); });
  }

  // --- connecting ---
  void Start() {
    const bool tls = url.scheme == "wss";
    if (tls) {
      tlsContext = std::make_unique<ssl::context>(ssl::context::tls_client);
      SSL_CTX_set_min_proto_version(tlsContext->native_handle(), TLS1_2_VERSION);
      tlsContext->set_verify_mode(ssl::verify_peer);
      error_code ec;
      if (std::string ca = TlsSettings::CaBundle(); !ca.empty()) tlsContext->load_verify_file(ca, ec);
      else tlsContext->set_default_verify_paths(ec);
      if (ec) return ReportFailure("cannot load trusted authorities: " + ec.message());
      secure = std::make_unique<TlsWs>(ioc, *tlsContext);
    } else {
      plain = std::make_unique<PlainWs>(ioc);
    }
    WithStream([&](auto& ws) { ws.next_layer().SetOwner(weak_from_this()); });
    WithStream([&](auto& ws) { beast::get_lowest_layer(ws).expires_after(timeout); });
    resolver.async_resolve(url.host, std::to_string(url.port),
                           [self = shared_from_this()](error_code ec, tcp::resolver::results_type results) {
                             self->OnResolved(ec, std::move(results));
                           });
  }

  void OnResolved(error_code ec, tcp::resolver::results_type results) {
    if (phase != Phase::Connecting) return;
    if (ec) return ReportFailure("cannot resolve " + url.host + ": " + ec.message());
    std::vector<tcp::endpoint> endpoints;
    for (const auto& r : results) {
      // Plain sockets carry no protection, so they may only reach this machine.
      if (secure || r.endpoint().address().is_loopback()) endpoints.push_back(r.endpoint());
    }
    if (endpoints.empty()) return ReportFailure("ws:// is only allowed to loopback addresses");
    WithStream([&](auto& ws) {
      beast::get_lowest_layer(ws).async_connect(endpoints, [self = shared_from_this()](error_code ec, const tcp::endpoint&) {
        self->OnConnected(ec);
      });
    });
  }

  void OnConnected(error_code ec) {
    if (phase != Phase::Connecting) return;
    if (ec) return ReportFailure("cannot connect: " + ec.message());
    // Game messages are small and latency matters more than packing them.
    WithStream([](auto& ws) {
      error_code ignored;
      beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), ignored);
    });
    if (!secure) return Handshake(*plain);
    auto& tlsStream = secure->next_layer().next_layer();
    if (!IsIpLiteral(url.host) && !SSL_set_tlsext_host_name(tlsStream.native_handle(), url.host.c_str()))
      return ReportFailure("cannot set the TLS server name");
    tlsStream.set_verify_callback(ssl::host_name_verification(url.host));
    tlsStream.async_handshake(ssl::stream_base::client, [self = shared_from_this()](error_code ec) {
      if (self->phase != Phase::Connecting) return;
      if (ec) return self->ReportFailure("TLS handshake failed: " + ec.message());
      self->Handshake(*self->secure);
    });
  }

  template <class Ws>
  void Handshake(Ws& ws) {
    beast::get_lowest_layer(ws).expires_never();  // the WebSocket layer keeps its own limits
    websocket::stream_base::timeout limits{};
    limits.handshake_timeout = timeout;
    limits.idle_timeout = websocket::stream_base::none();
    limits.keep_alive_pings = false;
    ws.set_option(limits);
    ws.set_option(websocket::stream_base::decorator([hs = headers](websocket::request_type& req) {
      for (const auto& [name, value] : hs) req.set(name, value);
    }));
    ws.read_message_max(0);  // no limit below ours (see Read)
    ws.binary(true);
    ws.async_handshake(url.HostHeader(), url.target, [self = shared_from_this(), &ws](error_code ec) {
      if (self->phase != Phase::Connecting) return;
      if (ec) return self->ReportFailure("WebSocket handshake failed: " + ec.message());
      self->phase = Phase::Open;
      self->ToMain([](WebSocket& front) { front.DeliverOpened(); });
      self->Read(ws);
      self->WriteNext(ws);
    });
  }

  // --- reading ---
  // Messages are read piece by piece so that the size limit is ours to enforce: a message
  // that grows past it is answered with a 1009 close, whatever the transport below does
  // with the rest of it.
  static constexpr size_t kReadChunk = 64 * 1024;

  template <class Ws>
  void Read(Ws& ws) {
    ws.async_read_some(readBuffer, kReadChunk,
                       [self = shared_from_this(), &ws](error_code ec, size_t) { self->OnRead(ws, ec); });
  }

  template <class Ws>
  void OnRead(Ws& ws, error_code ec) {
    if (ec) {
      if (phase == Phase::Closing) return;  // our own close reports the end
      if (ec == websocket::error::closed) {
        const auto& r = ws.reason();
        return ReportClosed(r.code == websocket::close_code::none ? 1005 : static_cast<int>(r.code),
                            std::string(r.reason.data(), r.reason.size()));
      }
      return ReportClosed(1006, ec.message());
    }
    if (readBuffer.size() > maxMessage) {
      Debug::LogError("WebSocket " + logUrl + ": message above " + std::to_string(maxMessage) +
                      " bytes, closing");
      readBuffer.consume(readBuffer.size());
      return Close(1009, "message too big", /*reportAsSent=*/true);
    }
    if (!ws.is_message_done()) return Read(ws);
    auto bytes = readBuffer.data();
    std::vector<uint8_t> data(static_cast<const uint8_t*>(bytes.data()),
                              static_cast<const uint8_t*>(bytes.data()) + bytes.size());
    readBuffer.consume(readBuffer.size());
    const bool text = ws.got_text();
    const size_t size = data.size();
    undelivered.fetch_add(size);
    MainThreadQueue::Instance().Post(
        [weak = front, io = weak_from_this(), data = std::move(data), text, size]() mutable {
          if (auto self = io.lock()) self->Delivered(size);
          if (auto p = weak.lock()) (*p)->Deliver(std::move(data), text);
        });
    if (undelivered.load() <= maxUndelivered) return Read(ws);
    readPaused = true;
    // The main thread may have taken everything between the count and the flag.
    ResumeReading();
  }

  // Main thread, as each message is handed over.
  void Delivered(size_t size) {
    const size_t left = undelivered.fetch_sub(size) - size;
    if (left <= maxUndelivered && readPaused.load())
      asio::post(ioc, [self = shared_from_this()] { self->ResumeReading(); });
  }

  // Network thread.
  void ResumeReading() {
    if (!readPaused.load() || phase != Phase::Open || undelivered.load() > maxUndelivered) return;
    readPaused = false;
    WithStream([&](auto& ws) { Read(ws); });
  }

  // --- writing ---
  void Enqueue(Outgoing msg) {
    bool post = false;
    {
      std::lock_guard lock(outMu);
      outbox.push_back(std::move(msg));
      if (!drainPosted) post = drainPosted = true;
    }
    // One wake-up carries every message queued until the network thread picks them up.
    if (post) asio::post(ioc, [self = shared_from_this()] { self->DrainOutbox(); });
  }

  void DrainOutbox() {
    {
      std::lock_guard lock(outMu);
      drainPosted = false;
      for (auto& m : outbox) writing.push_back(std::move(m));
      outbox.clear();
    }
    if (phase != Phase::Open) {
      if (phase != Phase::Connecting) DropUnsent();
      return;
    }
    WithStream([&](auto& ws) { WriteNext(ws); });
  }

  // Messages queued together are written corked and leave in one send when the queue
  // runs dry.
  template <class Ws>
  void WriteNext(Ws& ws) {
    if (writeBusy) return;
    if (writing.empty() || phase != Phase::Open) return ws.next_layer().Uncork();
    writeBusy = true;
    ws.next_layer().Cork();
    ws.text(writing.front().text);
    ws.async_write(asio::buffer(writing.front().data), [self = shared_from_this(), &ws](error_code ec, size_t) {
      self->writeBusy = false;
      if (!self->writing.empty()) self->writing.pop_front();
      if (ec) self->writing.clear();  // the read side reports the end
      if (auto close = std::exchange(self->pendingClose, std::nullopt))
        return self->StartClose(close->code, std::move(close->reason), close->reportAsSent);
      self->WriteNext(ws);
    });
  }

  // Forgets queued messages, except the one a write in flight still reads from.
  void DropUnsent() {
    if (writeBusy && !writing.empty()) writing.erase(writing.begin() + 1, writing.end());
    else writing.clear();
  }

  // --- ending ---
  // reportAsSent: report the code sent even when the closing handshake fails.
  void Close(int code, std::string reason, bool reportAsSent = false) {
    if (phase == Phase::Connecting) {
      phase = Phase::Done;
      endReported = true;  // abandoned by the owner: nothing to report
      resolver.cancel();
      WithStream([](auto& ws) { beast::get_lowest_layer(ws).close(); });
      return;
    }
    if (phase != Phase::Open) return;
    phase = Phase::Closing;
    DropUnsent();
    if (writeBusy) {
      // Beast would slip the close frame between the fragments of the message being written,
      // so the peer would never see it whole: the close waits for that write to end.
      pendingClose = PendingClose{code, std::move(reason), reportAsSent};
      return;
    }
    StartClose(code, std::move(reason), reportAsSent);
  }

  void StartClose(int code, std::string reason, bool reportAsSent) {
    WithStream([&](auto& ws) {
      ws.next_layer().Uncork();
      websocket::close_reason cr(static_cast<websocket::close_code>(code), reason);
      ws.async_close(cr, [self = shared_from_this(), code, reason, reportAsSent, &ws](error_code ec) {
        if (ec && ec != websocket::error::closed) {
          beast::get_lowest_layer(ws).close();
          if (!reportAsSent) return self->ReportClosed(1006, ec.message());
        }
        self->ReportClosed(code, reason);
      });
    });
  }
};

WebSocket::WebSocket(std::string url) : url_(std::move(url)), self_(std::make_shared<WebSocket*>(this)) {
  // Started here so that it outlives even a socket kept in a static.
  IoThread::Instance();
}

WebSocket::~WebSocket() {
  self_.reset();  // nothing queued for this object runs any more
  if (io_ && (state_ == State::Connecting || state_ == State::Open)) {
    asio::post(io_->ioc, [io = io_] { io->Close(1001, "going away"); });
  }
}

bool WebSocket::SetRequestHeader(std::string name, std::string value) {
  if (!IsSafeHeader(name, value)) {
    Debug::LogError("WebSocket: refused unsafe header \"" + name + "\"");
    return false;
  }
  headers_.emplace_back(std::move(name), std::move(value));
  return true;
}

void WebSocket::Open() {
  if (state_ != State::Idle) {
    Debug::LogWarning("WebSocket " + LoggableUrl(url_) + ": already opened once");
    return;
  }
  state_ = State::Connecting;
  auto parsed = ParseUrl(url_);
  std::string refusal;
  if (!parsed) refusal = "malformed address";
  else if (parsed->scheme != "ws" && parsed->scheme != "wss") refusal = "not a ws:// or wss:// address";
  else if (parsed->scheme == "ws" && !IsLoopbackHost(parsed->host)) refusal = "ws:// is only allowed to loopback addresses";
  if (!refusal.empty()) {
    Debug::LogError("WebSocket " + LoggableUrl(url_) + ": " + refusal);
    // Reported like any other failure to open: on the main thread, after Open returned.
    MainThreadQueue::Instance().Post([weak = std::weak_ptr<WebSocket*>(self_), refusal] {
      if (auto p = weak.lock()) (*p)->DeliverFailed(refusal);
    });
    return;
  }
  io_ = std::make_shared<Io>(self_, std::move(*parsed), headers_, maxMessageSize, maxUndeliveredBytes,
                             handshakeTimeoutSeconds);
  asio::post(io_->ioc, [io = io_] { io->Start(); });
}

void WebSocket::Close(int code, std::string reason) {
  if (state_ == State::Idle) {
    state_ = State::Closed;
    return;
  }
  if (state_ != State::Connecting && state_ != State::Open) return;
  if (!SendableCloseCode(code)) code = 1000;
  if (reason.size() > 123) reason.resize(123);  // what fits in a control frame
  state_ = state_ == State::Connecting ? State::Closed : State::Closing;
  if (io_) asio::post(io_->ioc, [io = io_, code, reason = std::move(reason)]() mutable { io->Close(code, std::move(reason)); });
}

bool WebSocket::SendBinary(std::vector<uint8_t> data) {
  if (state_ != State::Open) return false;
  io_->Enqueue({std::move(data), false});
  return true;
}

size_t WebSocket::undeliveredBytes() const { return io_ ? io_->undelivered.load() : 0; }

bool WebSocket::SendText(std::string text) {
  if (state_ != State::Open) return false;
  io_->Enqueue({std::vector<uint8_t>(text.begin(), text.end()), true});
  return true;
}

// Each delivery invokes a copy of the event (the copy shares the handler list), so a
// handler may destroy this socket without pulling the event out from under the call.

void WebSocket::DeliverOpened() {
  if (state_ != State::Connecting) return;
  state_ = State::Open;
  auto ev = OnOpened;
  ev.Invoke();
}

void WebSocket::Deliver(std::vector<uint8_t>&& data, bool text) {
  if (state_ != State::Open) return;
  if (!text) {
    auto ev = OnBinaryMessage;
    ev.Invoke(data);
    return;
  }
  std::string s(data.begin(), data.end());
  if (OnTextMessage.Empty()) {
    std::string what = "unexpected text message of " + std::to_string(s.size()) + " bytes";
    Debug::LogWarning("WebSocket " + LoggableUrl(url_) + ": " + what);
    auto ev = OnError;
    ev.Invoke(what);
    return;
  }
  auto ev = OnTextMessage;
  ev.Invoke(s);
}

void WebSocket::DeliverFailed(const std::string& error) {
  if (state_ != State::Connecting) return;
  state_ = State::Closed;
  auto ev = OnError;
  ev.Invoke(error);
}

void WebSocket::DeliverClosed(int code, const std::string& reason) {
  if (closedDelivered_ || (state_ != State::Open && state_ != State::Closing)) return;
  closedDelivered_ = true;
  state_ = State::Closed;
  auto ev = OnClosed;
  ev.Invoke(code, reason);
}

}  // namespace engine
