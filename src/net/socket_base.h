#pragma once
// Base of every persistent WebSocket connection (the game connection and the chat connection).
// It owns the socket wrapper, turns outgoing commands into frames, queues every received
// binary message and handles at most one per fixed-step tick, handing its body to the typed
// handler of its message type. The queue is bounded (NetConfig::receiveQueueMaxMessages and
// receiveQueueMaxBytes): a message past the bound is dropped with an error and the link is
// closed as a dropped link is, so the owner's reconnect runs. It also keeps the pause bookkeeping the game connection uses
// on resume. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "net/web_socket_utils.h"

namespace engine { class WebSocket; }

struct PendingMsg {
  std::int32_t command = 0;
  std::vector<std::uint8_t> body;
};

// A component kept across scene loads; the subclass creates its object.
class SocketBase : public engine::MonoBehaviour {
 public:
  using Bytes = std::vector<std::uint8_t>;

  SocketBase();
  ~SocketBase() override;
  SocketBase(const SocketBase&) = delete;
  SocketBase& operator=(const SocketBase&) = delete;

  // Creation step: builds the wrapper with this object's hooks and the receive queue.
  void Awake() override;
  // One queued frame per fixed step, oldest first, while handling is on.
  void FixedUpdate() override;
  // Cancels the heartbeat call, closes the wrapper and drops it.
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  virtual void Init() {}
  virtual void Connect();
  virtual void ConnectChat();
  virtual void SendMessage(std::int32_t command, const Bytes& body);
  virtual void SendMessageNew(std::int32_t msgType, std::int32_t command, const Bytes& body);
  // Called by the wrapper with every received binary message.
  void AddMsg(const Bytes& frame);

  virtual void HandleBinaryNew(const Bytes& frame);
  virtual void HandleBinary(const Bytes& frame);

  // Typed handlers; the base does nothing.
  virtual void HandleMsg(std::int32_t command, const Bytes& body);
  virtual void LudoHandleMsg(std::int32_t command, const Bytes& body);
  virtual void DominoHandleMsg(std::int32_t command, const Bytes& body);
  virtual void QiuqiuHandleMsg(std::int32_t command, const Bytes& body);
  virtual void GameHandleMsg(std::int32_t command, const Bytes& body);
  virtual void HandleHeartbeat() {}

  virtual void OnConnected();
  virtual void OnConnectError(engine::WebSocket* socket, const std::string& error);
  virtual void OnDisConnected();
  virtual void OnReconnected();
  virtual void DisConnect();
  virtual void CloseMsgCenter();
  bool IsConnected() const;

  virtual void GamePause();
  virtual void GameResume(std::int32_t flag);
  void PauseMsgCenter() { m_handleMsg = false; }
  void ResumeMsgCenter() { m_handleMsg = true; }
  void SetHandleMsgStatus(bool handle) { m_handleMsg = handle; }

  // Whether the owner may reconnect on its own: cleared by DisConnect, set by the owner when
  // it starts connecting.
  bool IsAllowReConnecting = false;

  // A new array of max(length, minSize) bytes starting with `length` bytes of `source` from
  // `start` (the rest zero); what lies outside `source` reads as zero.
  static Bytes GetBytes(std::int64_t start, std::int64_t length, const Bytes& source, std::int64_t minSize);
  // The bytes from `start` to the end; nothing when `start` is at (or past) the end.
  static std::optional<Bytes> CutBinary(std::int64_t start, const Bytes& source);
  // a followed by b, or b when a is absent.
  static Bytes CombineBinary(const std::optional<Bytes>& a, const Bytes& b);

  WebSocketUtils* socket() const { return m_socket.get(); }
  std::int64_t pauseTime() const { return m_pauseTime; }
  bool handleMsg() const { return m_handleMsg; }
  size_t queuedCount() const { return m_msgs ? m_msgs->size() : 0; }
  size_t queuedBytes() const { return m_queuedBytes; }
  // How many received frames still waiting to be handled are byte for byte `frame`: a caller that
  // pushed a frame can tell it from a heartbeat answer that came in first.
  size_t QueuedCopies(const Bytes& frame) const;

 protected:
  void Dispatch(std::int32_t type, std::int32_t command, const Bytes& body);
  void ClearQueue();

  std::unique_ptr<WebSocketUtils> m_socket;
  std::optional<std::deque<Bytes>> m_msgs;
  size_t m_queuedBytes = 0;
  bool m_handleMsg = false;
  std::deque<PendingMsg> m_sendQueue;
  // The local clock at the last pause; after resume, the length of that pause (ms).
  std::int64_t m_pauseTime = 0;
};
