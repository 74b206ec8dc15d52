#pragma once
// The game connection against a scripted loopback WSS game server, on the fake clock, with
// the real window manager (overlay and dialogs). One heartbeat tick is one second of fake
// time; the sockets are real and the waits for them are bounded.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/world.h"
#include "engine/game_object.h"
#include "engine/net/tls_settings.h"
#include "loopback/game_servers_connection.h"
#include "loopback/loopback_service.h"
#include "loopback/main_thread_wait.h"
#include "loopback/test_pki.h"
#include "net/net_config.h"
#include "net/net_context.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "ui/framework/ui_event_control.h"
#include "ui/window_fixture.h"

namespace nettest {

using Bytes = std::vector<std::uint8_t>;

// Counts what the tests watch on the connection itself.
class TestNet : public NetWorkManager {
 public:
  void OnConnected() override {
    ++opens;
    NetWorkManager::OnConnected();
  }
  void CancelReConnect() override {
    ++cancels;
    NetWorkManager::CancelReConnect();
  }
  int opens = 0;
  int cancels = 0;
};

inline std::string Wire(std::int32_t type, std::int32_t command, const Bytes& body) {
  const Bytes f = net::BuildGameFrame(type, command, body, 0, 1001);
  return std::string(f.begin(), f.end());
}

// Members are public so that table-driven fault scripts can reach them.
class ConnectionTest : public uiframeworktest::WindowTest {
 public:
  void SetUp() override {
    saved_ = Saved::Take();
    engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
    NetConfig::useWss = true;
    NetConfig::hallIp = "127.0.0.1";
    NetConfig::hallPort = service.wssPort();
    NetWorkManager::MAX_RECONNECT_COUNT = 5;
    extraTexts = R"({"Key": "d_reconnecting", "value": "Reconnecting"},
      {"Key": "ReConnectFialed", "value": "Could not reach the server"}, {"Key": "d_connect", "value": "Retry"},
      {"Key": "Exit", "value": "Leave"}, {"Key": "RemoteLogin", "value": "Signed in elsewhere"},
      {"Key": "ServerMaintenance", "value": "Server maintenance"}, {"Key": "GMKickOut", "value": "Removed"},
      {"Key": "TextureUploading", "value": "Uploading"})";
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/ReconnectWindow.prefab");
    Start();
    net = engine::GameObject::Create("NetWorkManager")->AddComponent<TestNet>();
    net->Initializa();
    net::NetContext::accountId = [] { return 77; };
    net::NetContext::token = [] { return std::string("secret-token"); };
    net::NetContext::alternateAddresses = [this] { return alternates; };
    net::NetContext::hallLogin = [this](std::int32_t id, const std::string& token, bool isReconnect) {
      ++logins;
      lastLoginWasReconnect = isReconnect;
      KorvelDomino::Hall::LoginRequest req;
      req.set_command(KorvelDomino::Dictionary::Login);
      req.set_idx(id);
      req.set_token(token);
      net->SendMsg(SocketMsgType::login, KorvelDomino::Dictionary::Login, req);
    };
    Listen(UIEventEnum::ShowReconecting, [this](const std::any& a) {
      const bool* b = std::any_cast<bool>(&a);
      shows.push_back(b && *b);
    });
    Listen(UIEventEnum::ReConnectFialed, [this](const std::any&) { ++failedEvents; });
    Listen(UIEventEnum::HandleGameStartParam, [this](const std::any&) { ++startParamEvents; });
  }

  void TearDown() override {
    for (auto& [id, h] : handlers_) UIEventControl::RemoveListener(id, h);
    saved_.Restore();
    NetWorkManager::MAX_RECONNECT_COUNT = 5;
    engine::TlsSettings::SetCaBundle("");
    WorldManager::curWorldEnum = WorldEnum::HallWorld;
  }

  void Listen(UIEventEnum id, std::function<void(const std::any&)> fn) {
    UIEventControl::EventHandler h(std::move(fn));
    UIEventControl::AddListener(id, h);
    handlers_.emplace_back(id, h);
  }

  // One heartbeat tick: a second of fake time, then a frame that runs the queued callback.
  void Tick() {
    Frame(1.0f);
    Frame(0.001f);
  }
  // Waits until no attempt is under way (the attempt the last tick started has answered).
  void Settle() { ASSERT_TRUE(loopback::DrainUntil([&] { return !net->socketConnecting(); })); }
  void TickAndSettle() {
    Tick();
    Settle();
  }
  // Ticks until the condition holds; false after `maxTicks`. After each tick it waits for
  // what the tick set going: the attempt's end and, on a link that opened, its hall login
  // at the server (however long a loaded machine takes), then briefly for the condition.
  bool TickUntil(const std::function<bool()>& done, int maxTicks = 40) {
    for (int i = 0; i < maxTicks; ++i) {
      if (done()) return true;
      Tick();
      if (!loopback::DrainUntil([&] { return !net->socketConnecting(); })) return false;
      if (!loopback::DrainUntil([&] { return done() || !net->IsConnected() || LoggedIn(); })) return false;
      loopback::DrainUntil(done, std::chrono::milliseconds(20));
    }
    return done();
  }

  // The first connection, as sign-in starts it: the login flow sends the hall login.
  void ConnectFirst() {
    net->StartConnect([this] { net::NetContext::hallLogin(net::NetContext::accountId(), net::NetContext::token(), false); },
                      nullptr, nullptr);
    ASSERT_TRUE(loopback::DrainUntil([&] { return net->opens == 1; }));
    ASSERT_TRUE(loopback::DrainUntil([&] { return server.Count(2) == 1; }));
    // The login answer too: a test that counts what it pushes must not see it arrive late.
    ASSERT_TRUE(loopback::DrainUntil([&] { return net->queuedCount() >= 1; }));
  }

  // Pushes frames from the server and waits until all sit in the receive queue.
  void Push(const std::vector<std::string>& frames) {
    const size_t before = net->queuedCount();
    for (const auto& f : frames) service.PushBinary(f);
    ASSERT_TRUE(loopback::DrainUntil([&] { return net->queuedCount() == before + frames.size(); }));
  }

  // The link is open and the server holds a hall login from this connection.
  bool LoggedIn() const {
    if (!net->IsConnected()) return false;
    for (const auto& f : server.Frames())
      if (f.connection == server.Connections() && f.frame.type == 2) return true;
    return false;
  }

  // Every ping delay carried by the pings the server received, in order.
  std::vector<std::int32_t> PingDelays() const {
    std::vector<std::int32_t> out;
    for (const auto& m : service.WsMessages()) {
      if (m.text || m.data.size() != 22 || m.data[9] != 0) continue;
      const auto* p = reinterpret_cast<const unsigned char*>(m.data.data()) + 18;
      out.push_back(static_cast<std::int32_t>((p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]));
    }
    return out;
  }

  loopback::LoopbackService service;
  loopback::GameServerConnection server{service};
  TestNet* net = nullptr;
  std::vector<AlternateAddress> alternates;
  int logins = 0;
  bool lastLoginWasReconnect = false;
  std::vector<bool> shows;
  int failedEvents = 0;
  int startParamEvents = 0;

 private:
  // What the tests replace in the process-wide hooks, put back afterwards.
  struct Saved {
    decltype(net::NetContext::accountId) accountId;
    decltype(net::NetContext::token) token;
    decltype(net::NetContext::alternateAddresses) alternateAddresses;
    decltype(net::NetContext::hallLogin) hallLogin;
    decltype(net::NetContext::backToLogin) backToLogin;
    decltype(net::NetContext::dominoHandleMsg) dominoHandleMsg;
    decltype(net::NetContext::ludoMsgHandleConter) ludoMsgHandleConter;
    decltype(net::NetContext::startUpParams) startUpParams;
    std::string hallIp;
    std::int32_t hallPort = 0;
    bool useWss = true;
    static Saved Take() {
      return {net::NetContext::accountId, net::NetContext::token, net::NetContext::alternateAddresses,
              net::NetContext::hallLogin, net::NetContext::backToLogin, net::NetContext::dominoHandleMsg,
              net::NetContext::ludoMsgHandleConter, net::NetContext::startUpParams, NetConfig::hallIp,
              NetConfig::hallPort, NetConfig::useWss};
    }
    void Restore() {
      net::NetContext::accountId = accountId;
      net::NetContext::token = token;
      net::NetContext::alternateAddresses = alternateAddresses;
      net::NetContext::hallLogin = hallLogin;
      net::NetContext::backToLogin = backToLogin;
      net::NetContext::dominoHandleMsg = dominoHandleMsg;
      net::NetContext::ludoMsgHandleConter = ludoMsgHandleConter;
      net::NetContext::startUpParams = startUpParams;
      NetConfig::hallIp = hallIp;
      NetConfig::hallPort = hallPort;
      NetConfig::useWss = useWss;
    }
  };
  Saved saved_;
  std::vector<std::pair<UIEventEnum, UIEventControl::EventHandler>> handlers_;
};

}  // namespace nettest
