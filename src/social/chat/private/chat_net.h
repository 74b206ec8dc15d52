#pragma once
// The private-chat connection: a WebSocket of its own beside the game connection, on the
// object "ChatNet" kept across scene loads. It frames what it sends as chat packets, keeps its
// own heartbeat (one every 10 one-second ticks; the link is dropped after more than 30 ticks
// without an answer of code 1000, or after a pause of more than 15 s outside the login world)
// and reconnects, one attempt a second, while reconnection is allowed. What arrives goes to
// the message manager of private chat. The address is wss:// with verification; ws:// only to
// a loopback host (WebSocketUtils). Main thread only; the heartbeat's callbacks run in Update.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/tick_timer.h"
#include "engine/application.h"
#include "net/socket_base.h"
#include "social/chat/private/chat_pkg.h"

namespace Game::Hall {

// What the connection hands on to: the message manager of private chat.
class ChatNetReceiver {
 public:
  virtual ~ChatNetReceiver() = default;
  // A push with the reqid its acknowledgement must carry.
  virtual void OnPushMessages(const std::vector<std::uint8_t>& body, std::int64_t reqid) = 0;
  // The link opened again: sign in with what was kept.
  virtual void SendAuthAgain() = 0;
  // Expires when the receiver goes.
  virtual std::weak_ptr<const void> ReceiverLife() const = 0;
};

class ChatNet : public SocketBase {
 public:
  using Action = std::function<void()>;

  static constexpr float kHeartbeatInterval = 10;
  // A resume after a pause longer than this (ms), outside the login world, drops the link.
  static constexpr std::int64_t kPauseLimitMs = 15'000;

  // Creates the object "ChatNet" with the component on first use and keeps it across scene
  // loads.
  static ChatNet* Inst();
  // The live instance, or null; never creates one.
  static ChatNet* Existing();

  // Copied from the engine every frame by the entry's main loop.
  engine::NetworkReachability NetWorkStatus = engine::NetworkReachability::ReachableViaLocalAreaNetwork;

  // Opens the link to NetConfig::chatServerUrl unless it is open or opening (then the call and
  // its callbacks are dropped). Without network the unreachable and error callbacks run at once.
  void StartConnect(Action onConnect, Action onNoNet, Action onError);
  // Keeps the message manager and starts the heartbeat anew.
  void InitNet(ChatNetReceiver* msgMgr);
  void SendMsg(ChatPkg& pkg);
  void SendMsg(ChatPkg&& pkg) { SendMsg(pkg); }
  // The heartbeat and the acknowledgement of a push.
  void SendHeartBeat();
  void SendEmpty(std::int64_t reqid);

  void ReConnect();
  void ReConnectSuccess();
  void ReConnectFialed();
  // One heartbeat tick (every second).
  void HeartBeatUpdateAsync(std::int32_t timerId);
  // A received packet by type.
  void HandleMsg(std::uint8_t type, const Bytes& body, std::int64_t reqid);

  // ---- overrides of the socket base ----
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void HandleBinaryNew(const Bytes& frame) override;
  void GameResume(std::int32_t flag) override;
  void OnConnected() override;
  void OnConnectError(engine::WebSocket* socket, const std::string& error) override;
  void OnDisConnected() override;
  void HandleHeartbeat() override;

  Action OnConnect;
  Action OnConnectErrorCallBack;
  Action OnConnectedSuccessCallBack;
  Action OnDisConnectedCallBack;
  bool m_reconnect = false;
  bool m_gamePause = false;
  bool IsReConnectGameing = false;
  // Attempts allowed in a row; -1: without limit.
  static inline std::int32_t MAX_RECONNECT_COUNT = -1;

  float HeartbeatTimeout() const { return 3 * mHeartbeatInterval; }
  bool socketConnecting() const { return mSocketConnecting; }
  bool reConnecting() const { return mReConnecting; }
  std::int32_t reConnectCount() const { return mReConnectCount; }
  float heartbeatOutTime() const { return mCurHeartbeatOutTime; }
  TickTimer* heartbeatTimer() const { return mHeartbeatTimer.get(); }
  ChatNetReceiver* msgMgr() const;

 private:
  void EnsureHeartbeat();
  void RemoveRetryTimer();
  void OnRetryTimer(std::int32_t timerId);

  ChatNetReceiver* mMsgMgr = nullptr;
  std::weak_ptr<const void> mMsgMgrLife;
  bool mSocketConnecting = false;
  std::unique_ptr<TickTimer> mHeartbeatTimer;
  float mHeartbeatTick = 0;
  float mHeartbeatInterval = kHeartbeatInterval;
  float mCurHeartbeatOutTime = 0;
  bool mReConnecting = false;
  std::int32_t mReConnectCount = 0;
  std::int32_t mReConnectTimerId = -1;
};

}  // namespace Game::Hall
