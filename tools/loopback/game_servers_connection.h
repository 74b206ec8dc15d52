#pragma once
// A scripted game server for the game connection, installed on a LoopbackService: it reads
// every binary message as a game frame, answers pings with pongs and the hall login with a
// successful login answer, and records each frame with the number of the connection it came
// on (1 for the first WebSocket accepted, 2 for the next, ...). Tests add their own script
// per frame and switch the answers off to play a silent or broken server. Safe to use from
// any thread; the script runs on the service's thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "loopback/loopback_service.h"
#include "net/socket_frames.h"

namespace loopback {

struct ReceivedGameFrame {
  int connection = 0;  // 1-based, in handshake order
  net::GameFrame frame;
};

// What the login answer carries as the player's user id, and the hall-wide QiuQiu level.
struct LoginAnswer {
  std::int32_t userId = 1001;
  std::int32_t qiuqiuMinLvl = 5;
};

class GameServerConnection {
 public:
  // Runs after the built-in answers for every frame that parses.
  using FrameScript = std::function<void(const ReceivedGameFrame& frame, WsPeer& peer)>;

  // Installs the WebSocket handlers on the service (replacing earlier ones).
  explicit GameServerConnection(LoopbackService& service, LoginAnswer answer = {});

  void SetAnswerPings(bool on);
  void SetAnswerLogin(bool on);
  void OnFrame(FrameScript script);

  std::vector<ReceivedGameFrame> Frames() const;
  size_t Count(std::int32_t type) const;
  // Connections accepted so far.
  int Connections() const;

  // The login answer's body (a KorvelDomino.Hall.LoginResponse) as the server sends it.
  static std::vector<std::uint8_t> LoginAnswerBody(const LoginAnswer& answer);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace loopback
