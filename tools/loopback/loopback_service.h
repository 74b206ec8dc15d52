#pragma once
// A scripted server on 127.0.0.1 for tests: HTTP, HTTPS, WS and WSS on ephemeral ports,
// TLS with the run-time test authority, per-test handlers, a record of everything received
// and switches for faults. It runs on a thread of its own; scripting and record calls are
// safe from any thread. Handlers run on the service's thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace loopback {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpRequestRecord {
  std::string method;
  std::string target;  // as sent, with the query
  std::string path;    // without the query
  Headers headers;
  std::string body;
  bool tls = false;
  std::string serverName;  // the TLS server name the client sent (SNI); empty if none
  std::optional<std::string> Header(std::string_view name) const;
};

struct HttpReply {
  int status = 200;
  std::string contentType = "text/plain";
  Headers headers;
  std::string body;
  std::chrono::milliseconds delay{0};         // before the answer starts
  std::chrono::milliseconds pauseMidBody{0};  // after the first half of the body
  bool closeMidBody = false;                  // the first half of the body, then the link drops
  bool silent = false;                        // never answers; the link stays open
  bool endless = false;                       // the body repeats forever, without a length

  static HttpReply Json(std::string body, int status = 200);
  static HttpReply Text(std::string body, int status = 200);
};

using HttpHandler = std::function<HttpReply(const HttpRequestRecord&)>;

struct WsMessage {
  bool text = false;
  std::string data;
};

// The server side of one WebSocket, as handlers see it. Valid during the handler call.
class WsPeer {
 public:
  virtual ~WsPeer() = default;
  virtual void SendBinary(std::string data) = 0;
  virtual void SendText(std::string data) = 0;
  virtual void Close(int code = 1000, std::string reason = {}) = 0;
  // Sends the start of a binary frame announcing `announced` bytes, then drops the link.
  virtual void CloseMidMessage(size_t announced = 1000) = 0;
  // Sends a frame with this much payload, whatever the client's limits.
  virtual void SendOversized(size_t size) = 0;
};

using WsHandler = std::function<void(const WsMessage&, WsPeer&)>;
using WsConnectHandler = std::function<void(WsPeer&)>;

enum class TlsIdentity { Good, WrongHost, Untrusted };

class LoopbackService {
 public:
  LoopbackService();
  ~LoopbackService();
  LoopbackService(const LoopbackService&) = delete;
  LoopbackService& operator=(const LoopbackService&) = delete;

  uint16_t httpPort() const;
  uint16_t httpsPort() const;
  uint16_t wsPort() const;
  uint16_t wssPort() const;
  // "http://127.0.0.1:<port>" + path, and so on. Hosts: "127.0.0.1" or "localhost".
  std::string HttpUrl(std::string_view path, std::string_view host = "127.0.0.1") const;
  std::string HttpsUrl(std::string_view path, std::string_view host = "127.0.0.1") const;
  std::string WsUrl(std::string_view path = "/", std::string_view host = "127.0.0.1") const;
  std::string WssUrl(std::string_view path = "/", std::string_view host = "127.0.0.1") const;

  // --- scripting ---
  // Exact path (without the query). Unknown paths answer 404 with "no handler for <path>".
  void OnHttp(std::string path, HttpHandler handler);
  void SetJson(std::string path, std::string body, int status = 200);
  // Every message received on any WebSocket; the default echoes it back as it came.
  void OnWsMessage(WsHandler handler);
  // Runs as a WebSocket handshake is accepted, before any push or close can reach that
  // socket; what it sends follows the acceptance.
  void OnWsConnect(WsConnectHandler handler);
  // To every open WebSocket. A WebSocket counts as open (here, in OpenWsCount and in
  // WsHandshakes) from before its acceptance is sent, so whatever a test does once its
  // client reports the socket open reaches that socket.
  void PushBinary(std::string data);
  void PushText(std::string data);
  void CloseAllWs(int code = 1000, std::string reason = {});

  // --- faults ---
  // Stops listening for good: later connects are refused.
  void Refuse();
  // New connections are accepted and closed at once.
  void SetDropConnections(bool on);
  // Before every HTTP answer and every WebSocket handshake answer.
  void SetDelay(std::chrono::milliseconds delay);
  // New connections are accepted and never answered.
  void SetSilent(bool on);
  // Which certificate new TLS connections see.
  void SetTlsIdentity(TlsIdentity identity);

  // --- record ---
  std::vector<HttpRequestRecord> HttpRequests() const;
  std::vector<WsMessage> WsMessages() const;
  // The handshake request of every WebSocket accepted so far.
  std::vector<HttpRequestRecord> WsHandshakes() const;
  size_t OpenWsCount() const;
  void ClearRecord();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace loopback
