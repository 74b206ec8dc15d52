#pragma once
// The client's one game connection. It connects to the hall server address sign-in supplies,
// sends every request as a game frame, keeps the link alive with a heartbeat (a ping every 10
// one-second ticks, the link dead after more than 30 ticks without a pong), reconnects on its
// own by cycling through the account's alternate addresses (one attempt a second, at most
// MAX_RECONNECT_COUNT per cycle), logs back into the hall after a reconnect, reacts to a kick
// by the server and routes each received frame, by message type, to the listener table of its
// area. A singleton component on the object "NetWorkManager", kept across scene loads.
//
// What it needs from above (account record, hall login, game tables) comes through
// net::NetContext. Main thread only; the heartbeat's callbacks run in its Update.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tick_timer.h"
#include "core/util/utils.h"
#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/delegate.h"
#include "net/protocol/socket_msg_type.h"
#include "net/socket_base.h"

namespace KorvelDomino::Dictionary { enum Command : int; }
namespace KorvelDomino::Domino { enum DominoCommand : int; }
namespace KorvelDomino::Hall { class MatchInfo; }

class NetWorkManager : public SocketBase {
 public:
  using Action = std::function<void()>;
  using ErrorAction = std::function<void(const std::string& text)>;

  static constexpr float kHeartbeatInterval = 10;
  // A resume after a pause this long (ms) or longer, outside the login world, reconnects.
  static constexpr std::int64_t kPauseLimitMs = 15'001;

  // Creates the object "NetWorkManager" with the component on first use, runs Initializa and
  // keeps the object across scene loads.
  static NetWorkManager* Instance();
  // The live instance, or null; never creates one.
  static NetWorkManager* Existing();
  // Whether a host and port from a server message may be connected to: a host without a
  // scheme, path or blanks, and a port in 1-65535.
  static bool IsUsableAddress(const std::string& host, std::int32_t port);

  // Heartbeat timer, window-event and world listeners, and the connection probe of the click
  // gate. Instance runs it; a component added by other means (tests) runs it itself.
  void Initializa();

  // ---- the entry's calls ----
  // Copied from the engine every frame (Main's per-frame step).
  engine::NetworkReachability NetWorkStatus = engine::NetworkReachability::ReachableViaLocalAreaNetwork;

  // ---- connecting ----
  void StartConnect(Action onConnect, Action onNoNet, ErrorAction onError);
  // Moves NetConfig hallIp/hallPort to the next usable alternate address.
  void SwitchSocketAddress();
  void ReConnect();
  // The overlay's countdown ran out: ends the current cycle.
  virtual void CancelReConnect();
  void ReConnectSuccess();
  void ReConnectFialed(const std::string& text);
  // The hall login that followed a reconnect succeeded.
  void ReConnectAndLoginSuccess(const KorvelDomino::Hall::MatchInfo& matchInfo);
  void ReConnectAndLoginGameSuccess() { IsReConnectGameing = true; }
  // Server-initiated disconnect (kick message or refused hall login).
  void ServerDisConnectClient(std::int32_t reason);
  void CreateWorldSuccess(WorldEnum world);
  void ShowReconnecting(const std::any& show);

  // ---- sending: true only when the frame was handed to an open socket; a frame that is
  // not sent is dropped, never queued ----
  bool SendMsg(SocketMsgType type, std::int32_t command, const Bytes& body);
  bool SendMsg(SocketMsgType type, KorvelDomino::Dictionary::Command command, const Bytes& body);
  template <class Message>
  bool SendMsg(SocketMsgType type, KorvelDomino::Dictionary::Command command, const Message& message) {
    if (!LinkOpen()) return false;
    return SendMsg(type, command, Utils::Serialize(message));
  }
  bool SendDominoMsg(KorvelDomino::Domino::DominoCommand command, const Bytes& body);
  bool SendDominoMsg(KorvelDomino::Dictionary::Command command, const Bytes& body);
  // A command to send once after the next opened connection (the base's reopen queue).
  void QueueAfterReopen(std::int32_t command, Bytes body);
  size_t pendingAfterReopen() const { return m_sendQueue.size(); }

  // ---- overrides of the socket base ----
  void Update() override;
  void OnDestroy() override;
  void SendMessageNew(std::int32_t msgType, std::int32_t command, const Bytes& body) override;
  void HandleMsg(std::int32_t command, const Bytes& body) override;
  void GameHandleMsg(std::int32_t command, const Bytes& body) override;
  void DominoHandleMsg(std::int32_t command, const Bytes& body) override;
  void QiuqiuHandleMsg(std::int32_t command, const Bytes& body) override;
  void LudoHandleMsg(std::int32_t command, const Bytes& body) override;
  void HandleHeartbeat() override;
  void OnConnected() override;
  void OnConnectError(engine::WebSocket* socket, const std::string& error) override;
  void OnDisConnected() override;
  void GamePause() override;
  void GameResume(std::int32_t flag) override;

  // One heartbeat tick (every second).
  void HeartBeatUpdateAsync(std::int32_t timerId);

  // ---- state (read by the game worlds and tests) ----
  Action OnConnect;
  ErrorAction OnConnectErrorCallBack;
  engine::Event<const KorvelDomino::Hall::MatchInfo&> OnConnectedSuccessCallBack;
  Action OnDisConnectedCallBack;
  bool m_reconnect = false;
  bool m_gamePause = false;
  bool IsReConnectGameing = false;
  // Attempts allowed per cycle; -1: without limit.
  static inline std::int32_t MAX_RECONNECT_COUNT = 5;

  bool socketConnecting() const { return mSocketConnecting; }
  bool reConnecting() const { return mReConnecting; }
  std::int32_t reConnectCount() const { return mReConnectCount; }
  float heartbeatOutTime() const { return mCurHeartbeatOutTime; }
  std::int64_t pingDelay() const { return mPingDelay; }
  std::int32_t addressIndex() const { return addressIndex_; }
  std::int32_t reConnectTimerId() const { return mReConnectTimerId; }
  TickTimer* heartbeatTimer() const { return mHeartbeatTimer.get(); }

 protected:
  bool LinkOpen() const;

 private:
  void RemoveRetryTimer();
  void OnRetryTimer(std::int32_t timerId);
  void DrainSendQueue();
  // Runs a listener table's dispatch; a body its listener cannot decode is logged and dropped.
  void Route(const char* table, std::int32_t command, const std::function<void()>& dispatch);

  std::unique_ptr<TickTimer> mHeartbeatTimer;
  bool mSocketConnecting = false;
  float mHeartbeatTick = 0;
  float mHeartbeatInterval = kHeartbeatInterval;
  float mCurHeartbeatOutTime = 0;
  bool mReConnecting = false;
  std::int32_t mReConnectCount = 0;
  Bytes mPingBody;
  std::int32_t mReConnectTimerId = -1;
  std::int64_t mPingSendTime = 0;
  std::int64_t mPingDelay = 0;
  float mLastPingRealtime = 0;
  std::int32_t addressIndex_ = 0;
  bool initialised_ = false;
};
