/*
 * Runs an HTTP, HTTPS, WS and WSS server on four local ports, all driven by one thread. An
 * accepted connection passes the TLS handshake if its port needs one, then an HttpSession reads
 * requests and answers them through State::Answer, or hands its stream to a WsSession on an
 * upgrade. Test threads reach this through State: handlers and records are guarded by its mutex,
 * the failure switches are atomics, and work on open sessions is posted to the service thread.
 * Handlers run on that thread, so one that blocks stalls every connection.
 */
#include "loopback/loopback_service.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <atomic>
#include <cctype>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "engine/net/url.h"
#include "loopback/test_pki.h"

namespace loopback {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// 64 MiB, for an HTTP request body and for a WebSocket message alike. Beast's own defaults are
// lower and would reject large test payloads.
constexpr size_t kMaxBody = 64u * 1024 * 1024;

void ConfigureServerContext(ssl::context& ctx, const PemIdentity& id) {
  SSL_CTX_set_min_proto_version(ctx.native_handle(), TLS1_2_VERSION);
  ctx.use_certificate_chain(asio::buffer(id.certificatePem));
  ctx.use_private_key(asio::buffer(id.privateKeyPem), ssl::context::pem);
}

HttpRequestRecord ToRecord(const http::request<http::string_body>& req, bool tls, const std::string& serverName) {
  HttpRequestRecord r;
  r.method = std::string(req.method_string());
  r.target = std::string(req.target());
  // Handlers are looked up by this part: "/a/b?x=1" gives "/a/b". Without a '?', find returns npos
  // and the whole target is kept.
  r.path = r.target.substr(0, r.target.find('?'));
  for (const auto& f : req) r.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
  r.body = req.body();
  r.tls = tls;
  r.serverName = serverName;
  return r;
}

}  // namespace

// Returns the first match; a header sent several times keeps its other values in headers.
std::optional<std::string> HttpRequestRecord::Header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (engine::HeaderNameEquals(n, name)) return v;
  return std::nullopt;
}

HttpReply HttpReply::Json(std::string body, int status) {
  HttpReply r;
  r.status = status;
  r.contentType = "application/json";
  r.body = std::move(body);
  return r;
}

HttpReply HttpReply::Text(std::string body, int status) {
  HttpReply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// Lets State keep plain and TLS sessions, which are different template types, in one list.
class WsSessionBase : public WsPeer {
 public:
  virtual void PostClose(int code, std::string reason) = 0;
};

struct LoopbackService::State {
  // Declared first, destroyed last: sessions die with the io_context's handlers, after the
  // acceptors and before nothing they still use.
  ssl::context goodTls{ssl::context::tls_server};
  ssl::context wrongHostTls{ssl::context::tls_server};
  ssl::context untrustedTls{ssl::context::tls_server};
  asio::io_context ioc{1};
  tcp::acceptor httpAcceptor{ioc}, httpsAcceptor{ioc}, wsAcceptor{ioc}, wssAcceptor{ioc};
  // Order: http, https, ws, wss. Written by Listen before the service thread starts and only read
  // afterwards, so no lock is needed.
  uint16_t ports[4] = {};
  std::thread thread;

  // Set from test threads and read on the service thread without the mutex.
  std::atomic<bool> drop{false}, silent{false};
  std::atomic<int64_t> delayMs{0};
  std::atomic<int> identity{static_cast<int>(TlsIdentity::Good)};
  std::atomic<size_t> openWs{0};

  mutable std::mutex mu;
  std::map<std::string, HttpHandler> httpHandlers;
  WsHandler wsHandler;
  WsConnectHandler wsConnect;
  std::vector<HttpRequestRecord> httpRecord, wsHandshakes;
  std::vector<WsMessage> wsRecord;

  std::vector<std::weak_ptr<WsSessionBase>> sessions;  // service thread only

  // Asked once per accepted TLS connection, so a changed identity affects new connections and not
  // those already open.
  ssl::context& TlsContext() {
    switch (static_cast<TlsIdentity>(identity.load())) {
      case TlsIdentity::WrongHost: return wrongHostTls;
      case TlsIdentity::Untrusted: return untrustedTls;
      default: return goodTls;
    }
  }

  std::chrono::milliseconds Delay() const { return std::chrono::milliseconds(delayMs.load()); }

  // Records the request first, so one without a handler is kept too and gets a 404. The handler is
  // copied out and called with the mutex released: it may call OnHttp or HttpRequests itself,
  // which would otherwise deadlock on this non-recursive mutex.
  HttpReply Answer(const HttpRequestRecord& rec) {
    HttpHandler h;
    {
      std::lock_guard lock(mu);
      httpRecord.push_back(rec);
      auto it = httpHandlers.find(rec.path);
      if (it != httpHandlers.end()) h = it->second;
    }
    if (!h) return HttpReply::Text("no handler for " + rec.path, 404);
    return h(rec);
  }

  // Must run on the service thread, which alone touches sessions. Drops the entries whose session
  // has been freed as it goes, so the list does not grow with every past connection.
  template <class F>
  void ForEachSession(F&& f) {
    std::vector<std::weak_ptr<WsSessionBase>> alive;
    for (auto& w : sessions) {
      if (auto s = w.lock()) {
        f(*s);
        alive.push_back(w);
      }
    }
    sessions.swap(alive);
  }

  void Listen(tcp::acceptor& a, int index, bool tls) {
    // Port 0 lets the system pick a free port, so several services can run side by side; the
    // chosen port is read back after binding. Failures throw out of the constructor.
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), 0);
    a.open(ep.protocol());
    a.bind(ep);
    a.listen();
    ports[index] = a.local_endpoint().port();
    Accept(a, tls);
  }

  void Accept(tcp::acceptor& a, bool tls);
};

// Keeps a connection open without ever answering, until the peer goes away.
struct SilentLink : std::enable_shared_from_this<SilentLink> {
  explicit SilentLink(tcp::socket s) : socket(std::move(s)) {}
  tcp::socket socket;
  char scratch[4096];
  void Run() {
    // The bytes read are thrown away. The pending read holds the only lasting reference to this
    // object, so the link stays open until the read fails.
    socket.async_read_some(asio::buffer(scratch), [self = shared_from_this()](error_code ec, size_t) {
      if (!ec) self->Run();
    });
  }
};

// Plain connections carry no server name. The TLS overload returns the name the client sent in its
// handshake, or an empty string if it sent none.
std::string ServerName(beast::tcp_stream&) { return {}; }
std::string ServerName(beast::ssl_stream<beast::tcp_stream>& s) {
  const char* name = SSL_get_servername(s.native_handle(), TLSEXT_NAMETYPE_host_name);
  return name ? name : "";
}

// One WebSocket connection, from the upgrade request to its end. It runs on the service thread
// only, so its fields need no lock, and it lives as long as a pending operation holds a shared
// pointer to it. Output goes through queue_, whatever its kind, which keeps the order in which it
// was asked for.
template <class Stream>
class WsSession : public WsSessionBase, public std::enable_shared_from_this<WsSession<Stream>> {
 public:
  WsSession(LoopbackService::State* st, Stream&& stream, std::string serverName)
      : st_(st), ws_(std::move(stream)), timer_(st->ioc), serverName_(std::move(serverName)) {}

  void Accept(http::request<http::string_body> req) {
    // Kept as a member because a delayed accept uses it after this call returns, and Register
    // records it.
    req_ = std::move(req);
    auto go = [self = this->shared_from_this()] {
      self->ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
      self->ws_.read_message_max(kMaxBody);
      // The answer is built before any of it is written, so a session taken in here is
      // known to the service before the client can see the handshake succeed: a push or a
      // close sent as soon as the client reports "opened" finds it.
      self->ws_.set_option(websocket::stream_base::decorator([raw = self.get()](websocket::response_type& res) {
        if (res.result() == http::status::switching_protocols) raw->Register();
      }));
      self->ws_.async_accept(self->req_, [self](error_code ec) { self->OnAccepted(ec); });
      // The phase is Opening only if the decorator has just registered the session, so a refused
      // upgrade does not reach the connect handler. What that handler sends is queued until
      // OnAccepted.
      if (self->phase_ == Phase::Opening) self->RunConnectHandler();
    };
    if (auto d = st_->Delay(); d.count() > 0) {
      timer_.expires_after(d);
      timer_.async_wait([go](error_code) { go(); });
    } else {
      go();
    }
  }

  void SendBinary(std::string data) override { Queue({Kind::Binary, std::move(data), 0}); }
  void SendText(std::string data) override { Queue({Kind::Text, std::move(data), 0}); }
  void Close(int code, std::string reason) override { Queue({Kind::Close, std::move(reason), code}); }
  void PostClose(int code, std::string reason) override { Close(code, std::move(reason)); }
  void SendOversized(size_t size) override { SendBinary(std::string(size, 'x')); }
  // Builds a frame by hand whose header promises more than is sent. The length takes one byte
  // below 126, two big-endian bytes after a 126 marker, or eight after 127. For announced 1000 the
  // header is 0x82, 126, 0x03, 0xE8, followed by 500 bytes of 'p' and a closed socket. At most 512
  // payload bytes are sent; announced 0 yields a complete empty frame.
  void CloseMidMessage(size_t announced) override {
    std::string frame;
    frame.push_back(static_cast<char>(0x82));  // final binary frame, unmasked
    if (announced < 126) {
      frame.push_back(static_cast<char>(announced));
    } else if (announced < 65536) {
      frame.push_back(static_cast<char>(126));
      frame.push_back(static_cast<char>(announced >> 8));
      frame.push_back(static_cast<char>(announced & 0xff));
    } else {
      frame.push_back(static_cast<char>(127));
      for (int i = 7; i >= 0; --i) frame.push_back(static_cast<char>((static_cast<uint64_t>(announced) >> (8 * i)) & 0xff));
    }
    frame.append(std::min<size_t>(announced / 2, 512), 'p');
    Queue({Kind::RawThenDrop, std::move(frame), 0});
  }

 private:
  enum class Kind { Binary, Text, Close, RawThenDrop };
  // For Close, data is the reason and code the close code; the other kinds leave code at 0.
  struct Out {
    Kind kind;
    std::string data;
    int code;
  };

  // Handshake: nothing answered yet. Opening: the acceptance is being written; what is
  // queued waits for it. Open: queued output goes out. Ended: nothing more goes out.
  enum class Phase { Handshake, Opening, Open, Ended };

  void Register() {
    // Ensures that a session is counted, recorded and listed only once.
    if (phase_ != Phase::Handshake) return;
    phase_ = Phase::Opening;
    ++st_->openWs;
    {
      std::lock_guard lock(st_->mu);
      st_->wsHandshakes.push_back(
          ToRecord(req_, std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>, serverName_));
    }
    // Outside the lock on purpose: the list belongs to the service thread, which is the one
    // running here.
    st_->sessions.push_back(this->shared_from_this());
  }

  void RunConnectHandler() {
    WsConnectHandler onConnect;
    {
      std::lock_guard lock(st_->mu);
      onConnect = st_->wsConnect;
    }
    if (onConnect) onConnect(*this);
  }

  void OnAccepted(error_code ec) {
    // A failed handshake may come after Register, so Ended still has to take the session out of
    // the count.
    if (ec || phase_ != Phase::Opening) {
      queue_.clear();
      return Ended();
    }
    phase_ = Phase::Open;
    // Sends what the connect handler or a push queued while the acceptance was being written.
    Pump();
    Read();
  }

  // May run more than once, for instance when both the read loop and a close report the end. The
  // phase check lowers openWs only the first time, and only for a session that Register counted.
  void Ended() {
    if (phase_ == Phase::Opening || phase_ == Phase::Open) --st_->openWs;
    phase_ = Phase::Ended;
  }

  void Read() {
    ws_.async_read(buffer_, [self = this->shared_from_this()](error_code ec, size_t) {
      if (ec) return self->Ended();
      WsMessage m{self->ws_.got_text(), beast::buffers_to_string(self->buffer_.data())};
      // Must be emptied before the next read, which appends to the buffer; otherwise the next
      // message would start with this one.
      self->buffer_.consume(self->buffer_.size());
      WsHandler h;
      {
        std::lock_guard lock(self->st_->mu);
        self->st_->wsRecord.push_back(m);
        h = self->st_->wsHandler;
      }
      // Without a handler the service echoes the message in the same kind, text or binary. The
      // handler was copied above and runs without the lock.
      if (h) h(m, *self);
      else if (m.text) self->SendText(m.data);
      else self->SendBinary(m.data);
      self->Read();
    });
  }

  void Queue(Out o) {
    // Output for a session not yet taken in, or already ended, is silently discarded.
    if (phase_ != Phase::Opening && phase_ != Phase::Open) return;
    queue_.push_back(std::move(o));
    Pump();
  }

  // Starts the next queued item if none is in progress. A WebSocket stream allows one write at a
  // time, so writing_ blocks further starts until the completion handler removes the front item
  // and calls Pump again.
  void Pump() {
    if (writing_ || queue_.empty() || phase_ != Phase::Open) return;
    writing_ = true;
    // The front item stays in the queue while it is written because the buffer points into it.
    // Adding to the end of a deque does not move its elements, so Queue may be called meanwhile.
    Out& o = queue_.front();
    // The default size argument lets the same lambda complete a write and be called with only an
    // error code after a close.
    auto done = [self = this->shared_from_this()](error_code ec, size_t = 0) {
      self->writing_ = false;
      if (!self->queue_.empty()) self->queue_.pop_front();
      if (ec) {
        self->queue_.clear();
        return self->Ended();
      }
      self->Pump();
    };
    switch (o.kind) {
      case Kind::Binary:
      case Kind::Text:
        // Text or binary is a setting of the stream, not of the write, so it has to be set before
        // each message.
        ws_.text(o.kind == Kind::Text);
        ws_.async_write(asio::buffer(o.data), done);
        break;
      case Kind::Close:
        ws_.async_close(websocket::close_reason(static_cast<websocket::close_code>(o.code), o.data),
                        [done, self = this->shared_from_this()](error_code ec) {
                          // Marks the session ended before done runs, so the Pump inside done
                          // sends nothing after the close frame.
                          self->Ended();
                          done(ec);
                        });
        break;
      case Kind::RawThenDrop:
        // Writes below the WebSocket layer, which would otherwise frame the bytes again; on WSS
        // they are still encrypted. The socket is then closed with no close frame, so the client
        // sees a broken connection.
        asio::async_write(ws_.next_layer(), asio::buffer(o.data), [self = this->shared_from_this()](error_code, size_t) {
          error_code ignored;
          beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
          beast::get_lowest_layer(self->ws_).close();
          self->writing_ = false;
          self->queue_.clear();
          self->Ended();
        });
        break;
    }
  }

  LoopbackService::State* st_;
  websocket::stream<Stream> ws_;
  asio::steady_timer timer_;
  std::string serverName_;
  http::request<http::string_body> req_;
  beast::flat_buffer buffer_;
  std::deque<Out> queue_;
  bool writing_ = false;
  Phase phase_ = Phase::Handshake;
};

// One connection, plain or TLS, serving its requests one after another. The pending read, write or
// timer holds the session; when none is left it is freed and the socket closes.
template <class Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
 public:
  HttpSession(LoopbackService::State* st, Stream&& stream, bool tls)
      : st_(st), stream_(std::move(stream)), tls_(tls), serverName_(ServerName(stream_)), timer_(st->ioc) {}

  void ReadRequest() {
    // A Beast parser handles a single message, so each request needs a new one. buffer_ is kept,
    // since it may already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(kMaxBody);
    http::async_read(stream_, buffer_, *parser_, [self = this->shared_from_this()](error_code ec, size_t) {
      if (!ec) self->OnRequest();
    });
  }

 private:
  void OnRequest() {
    auto req = parser_->release();
    if (websocket::is_upgrade(req)) {
      // The stream moves to the new session and this one ends. Upgrades skip State::Answer, so
      // they appear in wsHandshakes and not in httpRecord.
      auto ws = std::make_shared<WsSession<Stream>>(st_, std::move(stream_), serverName_);
      ws->Accept(std::move(req));
      return;
    }
    HttpRequestRecord rec = ToRecord(req, tls_, serverName_);
    reply_ = st_->Answer(rec);
    keepAlive_ = req.keep_alive();
    const bool head = req.method() == http::verb::head;
    // A silent or endless reply leaves here, before the delays and the body split are looked at;
    // silent wins if both are set.
    if (reply_.silent) return Linger();
    if (reply_.endless) return WriteEndless();

    // The answer is written by hand so that Content-Length can announce the whole body even when
    // only half is sent, or none for a HEAD request.
    std::string out = "HTTP/1.1 " + std::to_string(reply_.status) + " " +
                      std::string(http::obsolete_reason(static_cast<http::status>(reply_.status))) + "\r\n";
    out += "Content-Type: " + reply_.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(reply_.body.size()) + "\r\n";
    for (const auto& [n, v] : reply_.headers) out += n + ": " + v + "\r\n";
    out += keepAlive_ ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    size_t split = reply_.body.size();
    // Half the body, rounded down: 18 bytes split into 9 and 9, while a single byte leaves only
    // the headers in the first part. Otherwise the split is at the end and rest_ is empty.
    if (!head && (reply_.closeMidBody || reply_.pauseMidBody.count() > 0)) split = reply_.body.size() / 2;
    first_ = out + (head ? std::string() : reply_.body.substr(0, split));
    rest_ = head ? std::string() : reply_.body.substr(split);

    // The reply's own delay and the service-wide one add up: 200 ms and 300 ms wait 500 ms. The
    // handler has already run by then, so its effects are visible during the wait.
    auto delay = reply_.delay + st_->Delay();
    if (delay.count() > 0) {
      timer_.expires_after(delay);
      timer_.async_wait([self = this->shared_from_this()](error_code) { self->WriteFirst(); });
    } else {
      WriteFirst();
    }
  }

  void WriteFirst() {
    asio::async_write(stream_, asio::buffer(first_), [self = this->shared_from_this()](error_code ec, size_t) {
      if (ec) return;
      // Checked before the pause, so a reply that sets both is cut off and its second half is not
      // sent.
      if (self->reply_.closeMidBody) return self->Drop();
      if (self->rest_.empty()) return self->AfterReply();
      self->timer_.expires_after(self->reply_.pauseMidBody);
      self->timer_.async_wait([self](error_code) {
        asio::async_write(self->stream_, asio::buffer(self->rest_), [self](error_code ec, size_t) {
          if (!ec) self->AfterReply();
        });
      });
    });
  }

  // Headers without a length, then the body over and over until the peer leaves.
  void WriteEndless() {
    first_ = "HTTP/1.1 " + std::to_string(reply_.status) + " OK\r\nContent-Type: " + reply_.contentType +
             "\r\nConnection: close\r\n\r\n";
    // Doubling a short body keeps each write at 64 KiB or more: a 3-byte body grows to 98304
    // bytes. An empty one is replaced by 'x' bytes, as doubling nothing would loop forever.
    rest_ = reply_.body.empty() ? std::string(64 * 1024, 'x') : reply_.body;
    while (rest_.size() < 64 * 1024) rest_ += rest_;
    asio::async_write(stream_, asio::buffer(first_), [self = this->shared_from_this()](error_code ec, size_t) {
      if (!ec) self->WriteEndlessMore();
    });
  }
  void WriteEndlessMore() {
    asio::async_write(stream_, asio::buffer(rest_), [self = this->shared_from_this()](error_code ec, size_t) {
      if (!ec) self->WriteEndlessMore();
    });
  }

  void AfterReply() {
    // Follows the request's wish, which the Connection header of the answer has already confirmed.
    if (keepAlive_) return ReadRequest();
    Drop();
  }

  // Closes the TCP socket directly, without a TLS close message. Errors are ignored because the
  // peer may have left first.
  void Drop() {
    error_code ignored;
    beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(stream_).close();
  }

  // Holds the link open and unanswered until the peer leaves.
  void Linger() {
    stream_.async_read_some(asio::buffer(scratch_), [self = this->shared_from_this()](error_code ec, size_t) {
      if (!ec) self->Linger();
    });
  }

  LoopbackService::State* st_;
  Stream stream_;
  bool tls_;
  // Declared after stream_ because the constructor reads the name from the member, once the
  // parameter has been moved into it.
  std::string serverName_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  HttpReply reply_;
  bool keepAlive_ = false;
  // Asio buffers do not own their bytes, so both parts must live here until their writes finish.
  std::string first_, rest_;
  char scratch_[4096];
};

void LoopbackService::State::Accept(tcp::acceptor& a, bool tls) {
  a.async_accept([this, &a, tls](error_code ec, tcp::socket socket) {
    // Closing the acceptor, as Refuse does, ends the chain of accepts here. After other errors the
    // next accept is still started.
    if (ec == asio::error::operation_aborted || !a.is_open()) return;
    if (!ec) {
      error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      // The switches are read per new connection, and drop wins over silent. Connections already
      // open are not affected.
      if (drop) {
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
      } else if (silent) {
        std::make_shared<SilentLink>(std::move(socket))->Run();
      } else if (tls) {
        using TlsStream = beast::ssl_stream<beast::tcp_stream>;
        auto stream = std::make_shared<TlsStream>(beast::tcp_stream(std::move(socket)), TlsContext());
        // Limits the handshake to 10 seconds, so a client that connects and sends nothing does not
        // hold the stream forever.
        beast::get_lowest_layer(*stream).expires_after(std::chrono::seconds(10));
        stream->async_handshake(ssl::stream_base::server, [this, stream](error_code ec) {
          // A failed handshake, such as with a client that rejects the certificate, leaves no
          // record and runs no handler.
          if (ec) return;
          // The handshake limit must be lifted, or it would cut the connection during later reads,
          // delays or WebSocket use.
          beast::get_lowest_layer(*stream).expires_never();
          std::make_shared<HttpSession<TlsStream>>(this, std::move(*stream), true)->ReadRequest();
        });
      } else {
        std::make_shared<HttpSession<beast::tcp_stream>>(this, beast::tcp_stream(std::move(socket)), false)
            ->ReadRequest();
      }
    }
    Accept(a, tls);
  });
}

// The order matters: certificates are loaded before anything listens, and the ports are bound
// before the thread starts. A client can therefore connect as soon as the constructor returns.
LoopbackService::LoopbackService() : state_(std::make_shared<State>()) {
  const auto& pki = TestPki::Shared();
  ConfigureServerContext(state_->goodTls, pki.server());
  ConfigureServerContext(state_->wrongHostTls, pki.wrongHost());
  ConfigureServerContext(state_->untrustedTls, pki.untrusted());
  state_->Listen(state_->httpAcceptor, 0, false);
  state_->Listen(state_->httpsAcceptor, 1, true);
  state_->Listen(state_->wsAcceptor, 2, false);
  state_->Listen(state_->wssAcceptor, 3, true);
  state_->thread = std::thread([st = state_.get()] {
    // An exception from a handler leaves run(), and calling run() again continues with the
    // remaining work. An HTTP request whose handler throws gets no answer and its connection
    // closes.
    for (;;) {
      try {
        st->ioc.run();
        return;
      } catch (const std::exception&) {
        // a failed session must not stop the service
      }
    }
  });
}

// Stops without finishing pending work; the sessions are freed with the io_context. The join must
// come before State is destroyed, since the thread uses a raw pointer to it. Must not run on the
// service thread, which cannot join itself.
LoopbackService::~LoopbackService() {
  state_->ioc.stop();
  state_->thread.join();
}

uint16_t LoopbackService::httpPort() const { return state_->ports[0]; }
uint16_t LoopbackService::httpsPort() const { return state_->ports[1]; }
uint16_t LoopbackService::wsPort() const { return state_->ports[2]; }
uint16_t LoopbackService::wssPort() const { return state_->ports[3]; }

namespace {
std::string Url(std::string_view scheme, std::string_view host, uint16_t port, std::string_view path) {
  std::string p(path);
  if (p.empty() || p.front() != '/') p.insert(0, "/");
  return std::string(scheme) + "://" + std::string(host) + ":" + std::to_string(port) + p;
}
}  // namespace

std::string LoopbackService::HttpUrl(std::string_view path, std::string_view host) const {
  return Url("http", host, httpPort(), path);
}
std::string LoopbackService::HttpsUrl(std::string_view path, std::string_view host) const {
  return Url("https", host, httpsPort(), path);
}
std::string LoopbackService::WsUrl(std::string_view path, std::string_view host) const {
  return Url("ws", host, wsPort(), path);
}
std::string LoopbackService::WssUrl(std::string_view path, std::string_view host) const {
  return Url("wss", host, wssPort(), path);
}

// Replaces an earlier handler for the same path. The match is exact and ignores the query; a
// request already being answered keeps its copy of the old handler.
void LoopbackService::OnHttp(std::string path, HttpHandler handler) {
  std::lock_guard lock(state_->mu);
  state_->httpHandlers[std::move(path)] = std::move(handler);
}

void LoopbackService::SetJson(std::string path, std::string body, int status) {
  OnHttp(std::move(path), [body = std::move(body), status](const HttpRequestRecord&) { return HttpReply::Json(body, status); });
}

void LoopbackService::OnWsMessage(WsHandler handler) {
  std::lock_guard lock(state_->mu);
  state_->wsHandler = std::move(handler);
}

void LoopbackService::OnWsConnect(WsConnectHandler handler) {
  std::lock_guard lock(state_->mu);
  state_->wsConnect = std::move(handler);
}

// Posted because sessions may be touched only on the service thread. Returns before anything is
// sent, and reaches the sessions open when the posted task runs, including those whose acceptance
// is still being written.
void LoopbackService::PushBinary(std::string data) {
  asio::post(state_->ioc, [st = state_.get(), data = std::move(data)] {
    st->ForEachSession([&](WsSessionBase& s) { s.SendBinary(data); });
  });
}

void LoopbackService::PushText(std::string data) {
  asio::post(state_->ioc, [st = state_.get(), data = std::move(data)] {
    st->ForEachSession([&](WsSessionBase& s) { s.SendText(data); });
  });
}

void LoopbackService::CloseAllWs(int code, std::string reason) {
  asio::post(state_->ioc, [st = state_.get(), code, reason = std::move(reason)] {
    st->ForEachSession([&](WsSessionBase& s) { s.PostClose(code, reason); });
  });
}

// Closes all four ports but leaves open connections alone. It waits for the service thread, so new
// connections are refused once it returns; called from a handler it would wait for itself. The
// wait also keeps the captured promise alive.
void LoopbackService::Refuse() {
  std::promise<void> closed;
  asio::post(state_->ioc, [st = state_.get(), &closed] {
    error_code ignored;
    for (auto* a : {&st->httpAcceptor, &st->httpsAcceptor, &st->wsAcceptor, &st->wssAcceptor}) a->close(ignored);
    closed.set_value();
  });
  closed.get_future().wait();
}

void LoopbackService::SetDropConnections(bool on) { state_->drop = on; }
// Applies to HTTP answers and WebSocket handshakes that start after the call; timers already
// running keep their time.
void LoopbackService::SetDelay(std::chrono::milliseconds delay) { state_->delayMs = delay.count(); }
void LoopbackService::SetSilent(bool on) { state_->silent = on; }
void LoopbackService::SetTlsIdentity(TlsIdentity identity) { state_->identity = static_cast<int>(identity); }

// Returns a copy taken under the lock, so the caller can inspect it while new requests arrive.
std::vector<HttpRequestRecord> LoopbackService::HttpRequests() const {
  std::lock_guard lock(state_->mu);
  return state_->httpRecord;
}

std::vector<WsMessage> LoopbackService::WsMessages() const {
  std::lock_guard lock(state_->mu);
  return state_->wsRecord;
}

std::vector<HttpRequestRecord> LoopbackService::WsHandshakes() const {
  std::lock_guard lock(state_->mu);
  return state_->wsHandshakes;
}

size_t LoopbackService::OpenWsCount() const { return state_->openWs.load(); }

// Clears the three records under one lock, so no request lands between them. Handlers, switches
// and open sessions stay as they are.
void LoopbackService::ClearRecord() {
  std::lock_guard lock(state_->mu);
  state_->httpRecord.clear();
  state_->wsRecord.clear();
  state_->wsHandshakes.clear();
}

}  // namespace loopback
