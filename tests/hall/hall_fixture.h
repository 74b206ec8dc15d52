#pragma once
// The hall world on a live engine (fake clock) with the real window manager over packed
// content holding the hall's templates, against the loopback service's built-in game servers:
// the protected HTTPS requests read with the service's key, the hall server on its WSS port
// (it checks the hall token and the signature). The hooks into later features record their
// calls by name. The login world is current until a test moves on, as on the start screen.
//
// Waiting: Until() runs short frames with real pauses until a condition holds (sockets and
// HTTP answers arrive); Run() moves the fake clock for the timers.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/user_data_mgr.h"
#include "core/settings/settings.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "hall/match_data_mgr.h"
#include "hall/match_logic_ctrl.h"
#include "hall/match_msg_mgr.h"
#include "loopback/game_servers_builtin.h"
#include "net/network_manager.h"
#include "net/protocol/socket_msg_type.h"
#include "net/socket_frames.h"
#include "support/log_capture.h"
#include "support/protected_http_peer.h"
#include "ui/framework/ui_event_control.h"
#include "ui/window_fixture.h"

namespace halltest {

// Frame types as the tests compare them.
constexpr std::int32_t kLoginMsg = static_cast<std::int32_t>(SocketMsgType::login);
constexpr std::int32_t kHallMsg = static_cast<std::int32_t>(SocketMsgType::hallMsg);
constexpr std::int32_t kGameMsg = static_cast<std::int32_t>(SocketMsgType::gameMsg);
constexpr std::int32_t kDominoMsg = static_cast<std::int32_t>(SocketMsgType::dominoMsg);
constexpr std::int32_t kLudoMsg = static_cast<std::int32_t>(SocketMsgType::ludoMsg);
constexpr std::int32_t kQiuQiuMsg = static_cast<std::int32_t>(SocketMsgType::qiuqiuMsg);

// Puts every world, the world manager and the hall's process-wide hooks back as a fresh
// process has them.
void ResetHall();

class HallTest : public uiframeworktest::WindowTest {
 protected:
  static constexpr std::int32_t kAccountId = 5001;
  static constexpr std::int32_t kUserId = 1001;
  static constexpr const char* kAccessToken = "acc-token-5521";

  void SetUp() override;
  void TearDown() override;

  // More windows for the window manager's content, set before SetUp runs.
  std::vector<uiframeworktest::TemplateSpec> extraWindows;

  // The hall world with its managers and an account record holding the signed-in account.
  // With recordFeedbackHooks the feedback data's reset and the new-reply query stay recorders.
  void CreateHall();
  bool recordFeedbackHooks = true;
  // Connects the game connection and sends the first hall login (as sign-in does), then waits
  // for the answer to be handled. False when it did not arrive.
  bool ConnectAndLogin();
  // Frames of `dt` with short real pauses until the condition holds or the time is up.
  bool Until(const std::function<bool()>& condition, std::chrono::milliseconds limit = loopback::kAnswerCeiling,
             float dt = 1.0f / 64.0f);
  // Moves the fake clock by `seconds` in frames of `dt` with a short real pause after each, so
  // the heartbeat's pongs come back while game time runs; after a ping it waits for the pong.
  // For runs of more than 20 s on a connection that must stay up.
  void RunLive(float seconds, float dt = 0.5f);
  // After the link dropped: RunLive(1 s) steps, at most `seconds` of them, until `done` holds.
  // The reconnect's connect and its login answer take real time, which a loaded machine
  // stretches: game time stands while they are under way, so the steps count only the
  // client's own retries and timers. False when `done` never held.
  bool RelinkUntil(const std::function<bool()>& done, int seconds = 30);
  // Frames until the service has answered `count` protected requests of `path` and the
  // answers are handled.
  bool Answered(const std::string& path, size_t count = 1);

  // A frame from the server to the client, waited for until it is handled.
  void Push(std::int32_t type, std::int32_t command, const std::string& body);
  template <class M>
  void Push(std::int32_t type, std::int32_t command, const M& message) {
    Push(type, command, message.SerializeAsString());
  }
  // The frames the server received of a type and command, decoded.
  template <class M>
  std::vector<M> Sent(std::int32_t type, std::int32_t command) const {
    std::vector<M> out;
    for (const auto& f : script->hall().Frames()) {
      if (f.frame.type != type || f.frame.command != command) continue;
      M m;
      if (m.ParseFromArray(f.frame.body.data(), static_cast<int>(f.frame.body.size()))) out.push_back(m);
    }
    return out;
  }
  size_t FramesOf(std::int32_t type, std::int32_t command) const;
  // The bodies of the protected requests of a path, as the service opened them.
  std::vector<nlohmann::json> Bodies(const std::string& path) const;
  // The last event report of that id the service received (null when none).
  nlohmann::json Report(int eventId) const;
  // The raw JSON text of the bodies (member order kept).
  std::vector<std::string> BodyTexts(const std::string& path) const;

  // Records calls of a window event with their arguments.
  void Listen(UIEventEnum id);
  std::vector<std::any> Heard(UIEventEnum id) const;
  std::vector<UIEventEnum> heardOrder;

  Game::Hall::HallLogicCtrl* logic() const;
  Game::Hall::HallMsgMgr* msg() const;
  Game::Hall::UserDataMgr* user() const;
  Game::Hall::HallDataMgr* hallData() const;
  Game::Hall::MatchDataMgr* matchData() const;
  Game::Hall::MatchLogicCtrl* matchLogic() const;
  Game::Hall::MatchMsgMgr* matchMsg() const;
  NetWorkManager* net() const { return NetWorkManager::Existing(); }

  // The first log line containing `part`; -1 when none does.
  ptrdiff_t LogIndex(const std::string& part) const;

  // The hook calls by name, in order.
  std::vector<std::string> calls;
  bool Called(const std::string& name) const;
  ptrdiff_t IndexOf(const std::string& name) const;

  std::unique_ptr<testsupport::ProtectedHttpPeer> peer;
  std::unique_ptr<loopback::BuiltinScript> script;
  // Rows a test adds to the fixture's localisation, toast and error-code tables (set before SetUp).
  std::string moreTexts, moreToasts, moreSocketErrors;
  // More bundles of the AllGame layout, the same way.
  std::string moreBundles;

 private:
  // The screen the window tests render (960 x 540), put back afterwards.
  int savedWidth_ = 0, savedHeight_ = 0;
  std::vector<std::pair<UIEventEnum, UIEventControl::EventHandler>> handlers_;
  std::vector<std::pair<UIEventEnum, std::any>> heard_;
};

// The hall world created, connected and logged in, with the calls of the login forgotten.
class SignedInHallTest : public HallTest {
 protected:
  void SetUp() override {
    HallTest::SetUp();
    CreateHall();
    ASSERT_TRUE(ConnectAndLogin());
    calls.clear();
  }
};

}  // namespace halltest
