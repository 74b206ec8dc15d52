#pragma once
// One connection's socket wrapper: builds the address, opens the platform WebSocket with the
// game connection's headers (or without them, for chat), frames outgoing commands and hands
// every received binary message to its owner's queue. All on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine { class WebSocket; }
class SocketBase;

class WebSocketUtils {
 public:
  using Hook = std::function<void()>;
  // The platform socket of the failed attempt (may be null) and the error text.
  using ErrorHook = std::function<void(engine::WebSocket* socket, const std::string& error)>;

  WebSocketUtils(Hook connected, Hook reconnected, Hook disconnected, ErrorHook connectError);
  ~WebSocketUtils();
  WebSocketUtils(const WebSocketUtils&) = delete;
  WebSocketUtils& operator=(const WebSocketUtils&) = delete;

  void SetOwner(SocketBase* owner) { owner_ = owner; }

  // "wss://host:port", or "ws://host:port" when NetConfig::useWss is off and the host is a
  // loopback address; any other host is always wss://.
  void SetHostPort(std::int32_t port, const std::string& host);
  // The same rule for an address text (host, port and path without a scheme).
  void SetAddress(const std::string& address);

  void Open();
  void OpenChat();
  // Replaces the socket by a new one for the same address whose opening calls the
  // reconnected hook; `before` runs in between. Does nothing while a reopen is under way.
  void Reopen(const std::function<void()>& before);
  void Close();
  // A platform socket exists and reports itself open.
  bool IsOpen() const;
  bool HasSocket() const { return socket_ != nullptr; }

  // Sent only while a platform socket exists; dropped silently otherwise.
  void SendShort(std::int32_t command, const std::vector<std::uint8_t>& body);
  void SendFrame(std::int32_t msgType, std::int32_t command, const std::vector<std::uint8_t>& body);
  void Send(const std::vector<std::uint8_t>& raw);

  bool isOpen = false;  // the wrapper's own open flag, which owners also set and clear
  std::string url;
  std::int32_t port = 0;
  bool reconnecting = false;

 private:
  void Create(bool withHeaders);
  void Attach(bool reopened);
  void Forget();
  void SetUrl(const std::string& hostForCheck, const std::string& rest);

  Hook connected_, reconnected_, disconnected_;
  ErrorHook connectError_;
  SocketBase* owner_ = nullptr;
  // Destroying it (Close, Reopen) detaches every callback: a destroyed platform socket
  // delivers nothing more, even from inside one of its own callbacks.
  std::unique_ptr<engine::WebSocket> socket_;
};
