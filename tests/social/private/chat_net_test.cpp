// The private-chat connection against the scripted chat server on a loopback WSS port, on the
// fake clock: one heartbeat tick is one second of fake time; the sockets are real.
#include "social/chat/private/chat_net.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "core/log/debuger.h"
#include "core/log/log_config.h"
#include "core/log_engine_link.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/net/tls_settings.h"
#include "loopback/game_servers_chat.h"
#include "loopback/loopback_service.h"
#include "loopback/main_thread_wait.h"
#include "loopback/test_pki.h"
#include "net/net_config.h"
#include "social/private/chat_keys.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

using Game::Hall::ChatNet;
namespace Chat = KorvelDomino::Chat;

// Runs the chat connection through opening, heartbeats, time-outs, pauses and retries, with fake
// time on the client's side and real sockets below it. Open connects and authenticates, Tick moves
// the heartbeat on by one second, and Settled waits for an opening attempt to end. As the two
// kinds of time don't run together, each step that needs the network waits for it before fake time
// moves again. What happened is read from the server's counters, the callback counters and the
// captured log.
class ChatNetTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    core::LinkDebugerToEngine();
    auto logs = std::make_shared<LogConfig>();
    logs->loggerEnum = LoggerType::Vant;
    logs->enableSave = false;
    Debuger::InitSettings(logs);
    // The loopback certificate verifies against the test's own authority, so it has to be known
    // before the first connection. TearDown clears it again.
    engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
    NetConfig::useWss = true;
    NetConfig::chatServerUrl = "127.0.0.1:" + std::to_string(service.wssPort()) + "/chat";
    ChatNet::MAX_RECONNECT_COUNT = -1;
    // The world matters to the connection: in the login world a pause that is too long does not
    // drop the link.
    WorldManager::curWorldEnum = WorldEnum::HallWorld;
    net = ChatNet::Inst();
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& l : log.lines()) std::cerr << "log: " << l.message << "\n";
    // Existing and not Inst, so that a test which lost the object does not create a new one just
    // to close it.
    if (ChatNet* n = ChatNet::Existing()) n->DisConnect();
    engine::TlsSettings::SetCaBundle("");
    NetConfig::chatServerUrl.clear();
    WorldManager::curWorldEnum = WorldEnum::LoginWorld;
  }

  // Opens as the facade does: the heartbeat starts, then the auth packet.
  void Open() {
    net->StartConnect([this] { ++opened; net->InitNet(nullptr); SendAuth(); }, nullptr, [this] { ++failed; });
    // A test that opens a second time finds the first auth packet still counted, so there
    // IsConnected alone decides the wait.
    ASSERT_TRUE(loopback::DrainUntil([&] { return server.Auths().size() >= 1 && net->IsConnected(); }));
  }
  void SendAuth() {
    Chat::Auth auth;
    auth.set_uid(1001);
    Chat::BusinessReq req;
    req.set_msghead(1000);
    // Two layers: the serialized auth message is the body of the business request, and ChatPkg
    // then wraps that request for the wire.
    req.set_body(auth.SerializeAsString());
    net->SendMsg(Game::Hall::ChatPkg(Game::Hall::ChatPkgType::Auth, std::move(req)));
  }
  // One heartbeat tick. When it sent a heartbeat that the server answers, it waits until
  // the answer is queued; the next tick's fixed step handles it before its timer check.
  void Tick() {
    // A heartbeat is recognised by its log line, so the line's text here must stay the same as in
    // the client.
    const size_t sent = log.Count("发送私聊心跳消息");
    Frame(1.0f);
    Frame(0.0f);
    // Without this wait the fake seconds would run ahead of the real socket, and an answer sent in
    // time would be handled ticks too late.
    if (log.Count("发送私聊心跳消息") > sent && options.answerBeats && net->IsConnected())
      ASSERT_TRUE(loopback::DrainUntil([&] { return net->queuedCount() > 0; }));
  }
  // True once no attempt is under way, whether it connected or failed; false when the wait itself
  // ran out.
  bool Settled() {
    return loopback::DrainUntil([&] { return !net->socketConnecting(); });
  }

  // Members are built in this order and destroyed in reverse: the test keys are in the settings
  // before the server starts and are taken out after it is gone, and options must exist before the
  // server built from them.
  chattest::ScopedChatKeys keys;
  loopback::LoopbackService service;
  loopback::ChatServerOptions options{chattest::kKey, chattest::kIv};
  loopback::ChatServer server{service, options};
  testsupport::LogCapture log;
  ChatNet* net = nullptr;
  // Counters and not flags, so that a callback run twice shows.
  int opened = 0, failed = 0;
};

TEST_F(ChatNetTest, TheConnectionLivesOnItsOwnKeptObjectAndOpensWithVerifiedTls) {
  EXPECT_EQ(ChatNet::Inst(), net);
  engine::GameObject* go = engine::GameObject::Find("ChatNet");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<ChatNet>(), net);
  Open();
  // Searching backwards from position 0 makes this a prefix check; the port is left out because
  // the service supplies it.
  EXPECT_EQ(net->socket()->url.rfind("wss://127.0.0.1:", 0), 0u) << net->socket()->url;
  EXPECT_TRUE(log.Contains("Start Connect HallServer:wss://127.0.0.1:"));
  const auto packets = server.Packets();
  ASSERT_FALSE(packets.empty());
  EXPECT_TRUE(packets[0].checksumMatches);
  EXPECT_TRUE(server.Problems().empty());
}

TEST_F(ChatNetTest, AServerWhoseCertificateIsNotTrustedIsNeverTalkedTo) {
  service.SetTlsIdentity(loopback::TlsIdentity::Untrusted);
  net->StartConnect([this] { ++opened; }, nullptr, [this] { ++failed; });
  ASSERT_TRUE(loopback::DrainUntil([&] { return failed == 1; }));
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(server.Packets().empty());
}

TEST_F(ChatNetTest, AHeartbeatGoesOutEveryTenTicksAndAnsweredOnesKeepTheLink) {
  Open();
  // Beats go out at ticks 10, 20, 30 and 40, so four. 45 ticks are also well past the 31st, where
  // a link without valid answers is dropped.
  for (int i = 0; i < 45; ++i) Tick();
  EXPECT_EQ(server.Beats(), 4u);
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_TRUE(net->IsConnected());
}

TEST_F(ChatNetTest, AnswersWithoutCode1000DropTheLinkAtThe31stTickAndItReopensAtTheNext) {
  options.beatCode = 1001;
  server.SetOptions(options);
  Open();
  for (int i = 0; i < 30; ++i) Tick();
  // The three beats of ticks 10, 20 and 30 have arrived. They are answered, but with 1001, which
  // does not count as a sign of life.
  ASSERT_TRUE(loopback::DrainUntil([&] { return server.Beats() == 3; }));
  loopback::DrainFor(std::chrono::milliseconds(30));
  // A millisecond frame lets the last answer be handled without adding a whole heartbeat tick.
  Frame(0.001f);
  EXPECT_TRUE(net->IsConnected()) << "30 ticks without a valid answer keep the link";
  Tick();
  EXPECT_FALSE(net->IsConnected()) << "the 31st drops it";
  EXPECT_TRUE(log.Contains("心跳超时"));
  EXPECT_EQ(server.Connections(), 1);
  Tick();
  ASSERT_TRUE(Settled());
  // The service counts the new link on its own thread: waited for without further ticks.
  EXPECT_TRUE(loopback::DrainUntil([&] { return server.Connections() == 2; })) << "reopened at the next tick";
  EXPECT_TRUE(log.Contains("ReConnect Server Count:1"));
}

TEST_F(ChatNetTest, APauseOf15000MsKeepsTheLinkAndOneOf15001DropsItOutsideTheLoginWorld) {
  struct Case {
    const char* name;
    double seconds;
    WorldEnum world;
    bool dropped;
  };
  // The limit itself is still allowed: 15000 ms keeps the link and one more drops it. A game world
  // behaves like the hall.
  const Case cases[] = {
      {"15000 ms in the hall", 15.000, WorldEnum::HallWorld, false},
      {"15001 ms in the hall", 15.001, WorldEnum::HallWorld, true},
      {"15001 ms in a game", 15.001, WorldEnum::DominoWorld, true},
      {"15001 ms in the login world", 15.001, WorldEnum::LoginWorld, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldManager::curWorldEnum = WorldEnum::HallWorld;
    if (!net->IsConnected()) Open();
    ASSERT_TRUE(net->IsConnected());
    // Set after the opening, so each case connects in the hall and differs only in the world it
    // pauses in.
    WorldManager::curWorldEnum = c.world;
    net->GamePause();
    // The clock moves without a frame, so no heartbeat tick runs and the length of the pause alone
    // decides.
    clock.Advance(c.seconds);
    net->GameResume(0);
    EXPECT_EQ(!net->IsConnected(), c.dropped);
    if (net->IsConnected()) net->DisConnect();
    // An attempt still under way would leave the next case neither open nor closed.
    ASSERT_TRUE(Settled());
  }
}

TEST_F(ChatNetTest, AfterDisConnectNeitherACloseNorTheTimeOutReconnects) {
  Open();
  net->DisConnect();
  EXPECT_FALSE(net->IsAllowReConnecting);
  // Forty ticks go past the 31st, where an open link without answers would be dropped and then
  // reopened.
  for (int i = 0; i < 40; ++i) Tick();
  loopback::DrainFor(std::chrono::milliseconds(50));
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_FALSE(log.Contains("ReConnect Server Count"));
}

TEST_F(ChatNetTest, AFirstOpenThatFailsIsRetriedEverySecond) {
  // Nothing listens on the chat address.
  service.Refuse();
  net->StartConnect([this] { ++opened; }, nullptr, [this] { ++failed; });
  ASSERT_TRUE(loopback::DrainUntil([&] { return failed == 1; }));
  for (int i = 0; i < 4; ++i) {
    Frame(1.0f);
    Frame(0.001f);
    // Each attempt has to end before time moves on, or the next second would find the last one
    // still opening.
    ASSERT_TRUE(Settled());
  }
  EXPECT_TRUE(log.Contains("ReConnect Server Count:1"));
  EXPECT_TRUE(log.Contains("ReConnect Server Count:3"));
  EXPECT_EQ(opened, 0);
}

TEST_F(ChatNetTest, ASecondStartWhileOpeningOrOpenIsDroppedWithItsCallbacks) {
  int second = 0;
  net->StartConnect([this] { ++opened; net->InitNet(nullptr); }, nullptr, [this] { ++failed; });
  // This one comes while the first is opening, the one further down when it is open. Success and
  // error raise the same counter, so a kept callback of either kind shows.
  net->StartConnect([&] { ++second; }, nullptr, [&] { ++second; });
  ASSERT_TRUE(loopback::DrainUntil([&] { return opened == 1; }));
  net->StartConnect([&] { ++second; }, nullptr, [&] { ++second; });
  loopback::DrainFor(std::chrono::milliseconds(50));
  // Closing the sockets gives an error callback kept from the dropped starts its chance to run.
  service.CloseAllWs();
  ASSERT_TRUE(loopback::DrainUntil([&] { return !net->IsConnected(); }));
  EXPECT_EQ(second, 0);
  EXPECT_EQ(server.Connections(), 1);
}

TEST_F(ChatNetTest, WithoutNetworkTheUnreachableAndErrorCallbacksRunAtOnce) {
  net->NetWorkStatus = engine::NetworkReachability::NotReachable;
  int noNet = 0;
  net->StartConnect([this] { ++opened; }, [&] { ++noNet; }, [this] { ++failed; });
  // Checked without a wait: both callbacks have run by the time StartConnect returns.
  EXPECT_EQ(noNet, 1);
  EXPECT_EQ(failed, 1);
  loopback::DrainFor(std::chrono::milliseconds(30));
  EXPECT_EQ(server.Connections(), 0);
  net->NetWorkStatus = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace
