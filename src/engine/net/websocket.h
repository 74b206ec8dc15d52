#pragma once
// A WebSocket client whose I/O runs on the engine's network thread and whose callbacks all
// run on the main thread, in the order things happened on the wire.
//
// Callback contract:
//  - OnOpened once when the handshake succeeds;
//  - OnBinaryMessage / OnTextMessage for each whole message received while open and not
//    being closed by this side; a text message with no text handler is reported through
//    OnError (the connection stays open);
//  - OnError with the cause when opening fails (this ends the socket: no OnClosed follows),
//    and for the unexpected text message above;
//  - OnClosed exactly once after OnOpened: on a close from either side or a drop (code 1006),
//    a message above the size limit (1009) or a protocol fault.
// Close() from inside any callback, Close() twice, sending after close and destroying the
// object while I/O is in flight are all safe: the I/O side lives on in shared state until
// its last handler ran, and nothing is delivered to a destroyed socket.
//
// wss:// verifies the peer against the trusted authorities (TlsSettings), checks the host
// name and sends it as SNI; ws:// is only allowed to loopback addresses.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/delegate.h"

namespace engine {

class WebSocket {
 public:
  enum class State { Idle, Connecting, Open, Closing, Closed };

  explicit WebSocket(std::string url);
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  const std::string& url() const { return url_; }
  // Before Open. Refused (and logged) when the name or value could break the request.
  bool SetRequestHeader(std::string name, std::string value);
  const std::vector<std::pair<std::string, std::string>>& requestHeaders() const { return headers_; }

  // Largest message accepted; a bigger one closes the socket with 1009. Before Open.
  size_t maxMessageSize = 16u * 1024 * 1024;
  // Received bytes waiting for the main thread beyond which the socket stops reading until
  // the main thread has taken them (a burst while a scene loads stays at the peer). Before Open.
  size_t maxUndeliveredBytes = 32u * 1024 * 1024;
  // Limit for connecting, the TLS and WebSocket handshakes, and the closing handshake.
  int handshakeTimeoutSeconds = 10;

  Event<> OnOpened;
  Event<const std::vector<uint8_t>&> OnBinaryMessage;
  Event<const std::string&> OnTextMessage;
  Event<const std::string&> OnError;
  Event<int, const std::string&> OnClosed;  // close code, reason

  // A socket opens once; Open on a used socket is logged and ignored.
  void Open();
  // Starts the closing handshake (or abandons a connect under way); later calls do nothing.
  void Close(int code = 1000, std::string reason = {});
  // False (and nothing sent) unless the socket is open.
  bool SendBinary(std::vector<uint8_t> data);
  bool SendBinary(const uint8_t* data, size_t size) { return SendBinary(std::vector<uint8_t>(data, data + size)); }
  bool SendText(std::string text);

  bool IsOpen() const { return state_ == State::Open; }
  // Received bytes posted to the main thread and not yet delivered (any thread).
  size_t undeliveredBytes() const;
  State state() const { return state_; }

  struct Io;  // the network-thread side

 private:
  friend struct Io;
  void Deliver(std::vector<uint8_t>&& data, bool text);
  void DeliverOpened();
  void DeliverFailed(const std::string& error);
  void DeliverClosed(int code, const std::string& reason);

  std::string url_;
  std::vector<std::pair<std::string, std::string>> headers_;
  State state_ = State::Idle;
  bool closedDelivered_ = false;
  std::shared_ptr<Io> io_;
  // Posted deliveries hold this weakly; it dies with the object.
  std::shared_ptr<WebSocket*> self_;
};

}  // namespace engine
