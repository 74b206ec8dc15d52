// The game connection manager against loopback WSS game servers on the fake clock: heartbeat,
// dead links, reconnect cycles through the alternate addresses, the attempt limit and its
// dialog, pauses, kicks, refused second connects, routing by message type and sends while
// closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/type_manager.h"
#include "core/util/time_helper.h"
#include "engine/ui/text.h"
#include "net/connection_fixture.h"
#include "net/net_event_ctrl.h"
#include "net/reconnect_window.h"
#include "engine/ui/selectable.h"
#include "net/protocol/domino.pb.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/select_window.h"

namespace nettest {

// A game world for the tests: its class name makes it the Domino area.
class DominoWorld : public World {};

}  // namespace nettest

KORVEL_WORLD_CLASSES(nettest::DominoWorld);

namespace nettest {
namespace {

using ::testing::ElementsAre;
using Trelm::UIFramwork::SelectWindow;
using KorvelDomino::Dictionary::Command;

TEST_F(ConnectionTest, FirstPingGoesOutOnTheTenthTickWithDelayZeroAndThePongIsMeasured) {
  // The server's own pongs are off, so the pong pushed by hand below is the one that gets
  // measured.
  server.SetAnswerPings(false);
  ConnectFirst();
  for (int i = 0; i < 9; ++i) Tick();
  // Waits in real time, since a ping sent too early would need a moment to reach the server and be
  // counted.
  loopback::DrainFor(std::chrono::milliseconds(30));
  EXPECT_EQ(server.Count(0), 0u);
  Tick();
  ASSERT_TRUE(loopback::DrainUntil([&] { return server.Count(0) == 1; }));
  EXPECT_THAT(PingDelays(), ElementsAre(0));

  // The pong is handled 250 ms of fake time after the ping.
  Push({Wire(1, 0, {})});
  // Moves the fake clock by 0.25 s before the pong is handled, which gives the delay of 250 ms.
  Frame(0.25f);
  EXPECT_EQ(net->pingDelay(), 250);
  EXPECT_EQ(net->heartbeatOutTime(), 0);
  // The next ping, ten ticks later, carries the measured delay.
  for (int i = 0; i < 10; ++i) Tick();
  // The server counts type 0 frames from the start of the connection, so the second ping makes it
  // 2.
  ASSERT_TRUE(loopback::DrainUntil([&] { return server.Count(0) == 2; }));
  EXPECT_THAT(PingDelays(), ElementsAre(0, 250));
}

// Other traffic must not count as a sign of life: a hall frame arrives on each tick and the link
// is still closed for want of pongs.
TEST_F(ConnectionTest, ALinkWithoutPongsIsDeclaredDeadAfter31TicksWhateverElseArrives) {
  server.SetAnswerPings(false);
  ConnectFirst();
  int hallFrames = 0;
  // The filter on 999 keeps the login answer out of the count, so 30 means that each pushed frame
  // was handled.
  HallNetEvnentCtrl::catchAll = [&](std::int32_t c, const Bytes&) { hallFrames += c == 999 ? 1 : 0; };
  for (int tick = 1; tick <= 30; ++tick) {
    Push({Wire(10, 999, {1, 2, 3})});
    Tick();
    ASSERT_TRUE(net->IsConnected()) << "closed on tick " << tick;
  }
  EXPECT_EQ(hallFrames, 30);
  // Tick 31 is the first one on which the link may close; the loop has checked ticks 1 to 30.
  Tick();
  EXPECT_FALSE(net->IsConnected());
  // The next tick starts a cycle, which opens again and logs into the hall again.
  server.SetAnswerPings(true);
  ASSERT_TRUE(TickUntil([&] { return LoggedIn(); }));
  EXPECT_EQ(net->opens, 2);
  EXPECT_EQ(logins, 2);
  // The second login has to tell the server that it follows a reconnect.
  EXPECT_TRUE(lastLoginWasReconnect);
  HallNetEvnentCtrl::catchAll = nullptr;
}

TEST_F(ConnectionTest, AttemptsAreOneSecondApartAndCycleThroughTheAlternates) {
  ConnectFirst();
  loopback::LoopbackService a, b;
  const int portA = a.wssPort(), portB = b.wssPort();
  a.Refuse();
  b.Refuse();
  alternates = {{"ws://127.0.0.1", portA}, {"127.0.0.1", portB}};
  // -1 lifts the attempt limit, so the cycle goes on for as long as the test ticks.
  NetWorkManager::MAX_RECONNECT_COUNT = -1;
  service.CloseAllWs();
  ASSERT_TRUE(loopback::DrainUntil([&] { return !net->IsConnected(); }));

  std::vector<int> ports;
  for (int i = 0; i < 4; ++i) {
    TickAndSettle();
    // The address is switched before the attempt, so hallPort now names the server just tried.
    // With two entries the index wraps: A, B, A, B.
    ports.push_back(NetConfig::hallPort);
    EXPECT_EQ(net->reConnectCount(), i + 1) << "one attempt per tick";
  }
  EXPECT_THAT(ports, ElementsAre(portA, portB, portA, portB));
  EXPECT_EQ(NetConfig::hallIp, "127.0.0.1");

  // With an empty list every attempt reuses the address in use.
  alternates.clear();
  // The last attempt left B's port in place; setting A's shows that the address in use is kept,
  // not one remembered from the old list.
  NetConfig::hallPort = portA;
  for (int i = 0; i < 2; ++i) {
    TickAndSettle();
    EXPECT_EQ(NetConfig::hallPort, portA);
  }
}

TEST_F(ConnectionTest, AlternateAddressesOfEveryShapeTakeTheirTurn) {
  // The entry under test comes first in the list; ip and port are what NetConfig must hold after
  // the switch, and logged tells whether an error line is expected.
  struct Case {
    AlternateAddress entry;
    std::string ip;
    int port;
    bool logged;
  } cases[] = {
      {{"ws://h", 9000}, "h", 9000, false},
      {{"ws://ws://h2", 9001}, "h2", 9001, false},
      {{"", 9000}, "keep", 1, false},               // empty host: turn used, address kept
      {{"h", 0}, "keep", 1, false},                 // no port
      {{"wss://h", 9000}, "keep", 1, true},         // still a scheme after "ws://" goes
      {{"ws://h/path", 9000}, "keep", 1, true},     // a path
      {{"h x", 9000}, "keep", 1, true},             // blanks
      {{"h", 70000}, "keep", 1, true},              // port out of range
      {{"h", -5}, "keep", 1, true},
  };
  for (const auto& c : cases) {
    // Marker values: an entry that is refused leaves "keep" and 1 untouched, while an accepted one
    // overwrites both.
    NetConfig::hallIp = "keep";
    NetConfig::hallPort = 1;
    alternates = {c.entry, {"next", 2}};
    testsupport::LogCapture capture;
    const int before = net->addressIndex();
    // The index carries over between cases. Two switches on a list of two bring it from 0 to 1 and
    // back to 0, so each case starts at its own entry.
    ASSERT_EQ(before, 0);
    net->SwitchSocketAddress();
    EXPECT_EQ(NetConfig::hallIp, c.ip) << c.entry.host;
    EXPECT_EQ(NetConfig::hallPort, c.port) << c.entry.host;
    EXPECT_EQ(net->addressIndex(), 1) << "the entry used up its turn: " << c.entry.host;
    // An empty host or a port of 0 counts as no address and is passed over silently; a malformed
    // host or an out-of-range port is logged.
    EXPECT_EQ(capture.Count(engine::LogType::Error, "SwitchSocketAddress") > 0, c.logged) << c.entry.host;
    net->SwitchSocketAddress();  // the next entry, then back to 0
    EXPECT_EQ(NetConfig::hallIp, "next");
    EXPECT_EQ(net->addressIndex(), 0);
  }
}

TEST_F(ConnectionTest, TheFifthFailureInAGameWorldAsksTheUserAndExitLiftsTheLimitUntilTheNextGameWorld) {
  ConnectFirst();
  WorldManager::CreateWorld<DominoWorld>();
  ASSERT_TRUE(WorldManager::IsDominoWorld());
  // Any value other than 5 will do here, so that the 5 below can only come from the world
  // listener.
  NetWorkManager::MAX_RECONNECT_COUNT = 3;
  WorldManager::OnCreateWorldSuccessListener().Invoke(WorldEnum::DominoWorld);
  EXPECT_EQ(NetWorkManager::MAX_RECONNECT_COUNT, 5);

  service.SetDropConnections(true);
  service.CloseAllWs();
  ASSERT_TRUE(loopback::DrainUntil([&] { return !net->IsConnected(); }));
  // Each settled tick makes one refused attempt; the fifth reaches the limit, raises the event and
  // opens the dialog.
  for (int i = 0; i < 5; ++i) TickAndSettle();
  EXPECT_EQ(net->reConnectCount(), 5);
  EXPECT_THAT(shows, ElementsAre(true));  // the overlay, once per cycle
  EXPECT_EQ(failedEvents, 1);
  // This flag is now off, and the cycle stays stopped until the user answers the dialog.
  EXPECT_FALSE(net->IsAllowReConnecting);
  auto* dialog = ui().GetWindw<SelectWindow>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->dataComponent()->ConentTextPro->text(), "Could not reach the server");
  EXPECT_EQ(dialog->dataComponent()->SureTextPro->text(), "Retry");
  EXPECT_EQ(dialog->dataComponent()->CancelTextPro->text(), "Leave");
  auto* overlay = dynamic_cast<ReconnectWindow*>(ui().GetWindw("ReconnectWindow"));
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->Visible);
  // Nothing more is tried while the dialog waits.
  const int handshakes = static_cast<int>(service.WsHandshakes().size());
  for (int i = 0; i < 3; ++i) TickAndSettle();
  EXPECT_EQ(static_cast<int>(service.WsHandshakes().size()), handshakes);

  // "d_connect": a new cycle on the next tick, with the overlay again.
  dialog->OnSureClick();
  // The overlay is asked for again on the click itself, before any tick has run.
  EXPECT_THAT(shows, ElementsAre(true, true));
  for (int i = 0; i < 5; ++i) TickAndSettle();
  // The count began again at the retry: five more failures give one more event, two in all.
  EXPECT_EQ(failedEvents, 2);
  ASSERT_NE(ui().GetWindw<SelectWindow>(), nullptr);

  // "Exit": back to the hall, attempts without limit.
  ui().GetWindw<SelectWindow>()->OnCancelClick();
  EXPECT_TRUE(WorldManager::mWorldList.empty());
  EXPECT_EQ(NetWorkManager::MAX_RECONNECT_COUNT, -1);
  // Leaving took the world off the list; the test sets the hall as current world itself before
  // ticking on.
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  for (int i = 0; i < 8; ++i) TickAndSettle();
  // Eight failures in a row pass the old limit of five without a third event.
  EXPECT_EQ(net->reConnectCount(), 8);
  EXPECT_EQ(failedEvents, 2);

  // The server is back: the cycle ends with a reconnect.
  service.SetDropConnections(false);
  ASSERT_TRUE(TickUntil([&] { return LoggedIn(); }));

  // A new game world restores the limit.
  WorldManager::CreateWorld<DominoWorld>();
  // Creating the world is enough here to bring the limit from -1 back to 5; the event is not
  // invoked by hand as it was above.
  EXPECT_EQ(NetWorkManager::MAX_RECONNECT_COUNT, 5);
  // The world list is static, so the world is destroyed here rather than left for the next test.
  WorldManager::DestroyGameWorld();
}

TEST_F(ConnectionTest, InTheHallTheFifthFailureOnlyRaisesTheEvent) {
  ConnectFirst();
  service.SetDropConnections(true);
  service.CloseAllWs();
  ASSERT_TRUE(loopback::DrainUntil([&] { return !net->IsConnected(); }));
  // Eight ticks, yet the count below stays at 5: after the fifth failure the cycle stops in the
  // hall as well.
  for (int i = 0; i < 8; ++i) TickAndSettle();
  EXPECT_EQ(failedEvents, 1);
  EXPECT_TRUE(shows.empty());  // no overlay in the hall
  EXPECT_EQ(ui().GetWindw<SelectWindow>(), nullptr);
  EXPECT_EQ(service.WsHandshakes().size(), 1u + 0u);  // refused handshakes are not accepted
  EXPECT_EQ(net->reConnectCount(), 5);
}

TEST_F(ConnectionTest, APauseUpTo15000MsKeepsTheLinkAndALongerOneReconnectsOutsideTheLoginWorld) {
  net::NetContext::startUpParams = [] { return std::string("roomId:42"); };
  std::string startParam;
  Listen(UIEventEnum::HandleGameStartParam, [&](const std::any& a) {
    // The pointer form of any_cast gives null for another type, where the reference form would
    // throw.
    if (auto* s = std::any_cast<std::string>(&a)) startParam = *s;
  });
  ConnectFirst();
  runtime->SetApplicationPause(true);
  EXPECT_TRUE(net->m_gamePause);
  // Exactly 15,000 ms, the longest pause that still keeps the link.
  clock.Advance(15.0);
  runtime->SetApplicationPause(false);
  EXPECT_EQ(net->pauseTime(), 15'000);
  EXPECT_EQ(startParamEvents, 1);
  EXPECT_EQ(startParam, "roomId:42");
  EXPECT_TRUE(net->IsConnected());
  // The heartbeat restarts its interval: no tick is owed for the paused time.
  TickAndSettle();
  // One tick after the resume the counter stands at 1; ticks made up for the 15 paused seconds
  // would have pushed it far higher.
  EXPECT_EQ(net->heartbeatOutTime(), 1);

  runtime->SetApplicationPause(true);
  // One millisecond over the limit.
  clock.Advance(15.001);
  runtime->SetApplicationPause(false);
  EXPECT_EQ(net->pauseTime(), 15'001);
  // The long pause closes the link at once and does not hand on the start parameters, so the count
  // stays at 1.
  EXPECT_EQ(startParamEvents, 1);
  EXPECT_FALSE(net->IsConnected());
  ASSERT_TRUE(TickUntil([&] { return LoggedIn(); }, 3));
  EXPECT_EQ(net->opens, 2);

  // In the login world a long pause only hands on the start parameters.
  WorldManager::curWorldEnum = WorldEnum::LoginWorld;
  runtime->SetApplicationPause(true);
  clock.Advance(15.001);
  runtime->SetApplicationPause(false);
  EXPECT_EQ(startParamEvents, 2);
  EXPECT_TRUE(net->IsConnected());
}

TEST_F(ConnectionTest, AKickShowsTheReasonsTextAndNothingReconnects) {
  // Reason 7 stands for a number without a text of its own: the dialog must still open, with empty
  // content.
  struct Case {
    std::int32_t reason;
    const char* text;
  } cases[] = {{1, "Server maintenance"}, {0, "Signed in elsewhere"}, {2, "Removed"}, {7, ""}};
  int backToLogin = 0;
  net::NetContext::backToLogin = [&] { ++backToLogin; };
  for (const auto& c : cases) {
    // Each kick leaves the link closed, so the next case connects afresh; the first case connects
    // here too.
    if (!net->IsConnected()) {
      net->StartConnect(nullptr, nullptr, nullptr);
      ASSERT_TRUE(loopback::DrainUntil([&] { return net->IsConnected(); }));
    }
    // Taken after the connect, so any handshake beyond this number would be a reconnect caused by
    // the kick.
    const size_t handshakes = service.WsHandshakes().size();
    net->ServerDisConnectClient(c.reason);
    EXPECT_FALSE(net->IsConnected());
    auto* dialog = ui().GetWindw<SelectWindow>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->dataComponent()->ConentTextPro->text(), c.text) << c.reason;
    EXPECT_FALSE(dialog->dataComponent()->CancelButton->gameObject()->activeSelf());
    // An ordinary lost link would be retried on the next tick, so four ticks are enough to show
    // that a kick is not.
    for (int i = 0; i < 4; ++i) TickAndSettle();
    EXPECT_EQ(service.WsHandshakes().size(), handshakes) << "no reconnect after a kick";
    dialog->OnSureClick();
  }
  EXPECT_EQ(backToLogin, 4);  // confirmed in the hall: back to the login world
}

TEST_F(ConnectionTest, ASecondStartConnectIsRefusedWithItsLogLine) {
  testsupport::LogCapture capture;
  net->StartConnect(nullptr, nullptr, nullptr);
  // No events are drained between the two calls, so the first attempt is still pending and the
  // second gets the "connecting" line. The call after the drain meets an open link and gets the
  // other one.
  net->StartConnect(nullptr, nullptr, nullptr);
  EXPECT_TRUE(capture.Contains("Socket is Connecting(Socket 正在连接中) ..."));
  ASSERT_TRUE(loopback::DrainUntil([&] { return net->IsConnected(); }));
  net->StartConnect(nullptr, nullptr, nullptr);
  EXPECT_TRUE(capture.Contains("Socket Alread Connect(Socket 已经连接) ..."));
  EXPECT_THAT(shows, ElementsAre(false));  // the overlay is told to go
  // Gives a stray second handshake time to reach the server before the count is checked.
  loopback::DrainFor(std::chrono::milliseconds(30));
  EXPECT_EQ(service.WsHandshakes().size(), 1u);
  EXPECT_EQ(net->opens, 1);
}

TEST_F(ConnectionTest, NoNetworkCallsBothActionsAndOpensNothing) {
  net->NetWorkStatus = engine::NetworkReachability::NotReachable;
  int noNet = 0;
  std::string error;
  // Both callbacks have run by the time StartConnect returns; no tick or drain is needed before
  // the checks.
  net->StartConnect(nullptr, [&] { ++noNet; }, [&](const std::string& e) { error = e; });
  EXPECT_EQ(noNet, 1);
  EXPECT_EQ(error, "设备无网络");
  loopback::DrainFor(std::chrono::milliseconds(30));
  EXPECT_TRUE(service.WsHandshakes().empty());
}

TEST_F(ConnectionTest, FramesAreRoutedByTypeToTheirTables) {
  std::vector<std::string> got;
  // The returned listener refers to got, which lives as long as the test, but copies what, a
  // parameter that is gone once record returns.
  auto record = [&](const char* what) {
    return [&got, what](const Bytes& body) { got.push_back(std::string(what) + ":" + std::string(body.begin(), body.end())); };
  };
  HallNetEvnentCtrl::AddListener(Command::Login, record("hall"));
  GameNetEventCtrl::AddListener(Command::UpdateCurrencyPub, record("game"));
  DominoNetEventCtrl::AddListener(KorvelDomino::Domino::DominoCommand_RoomDetailPub, record("domino31"));
  DominoNetEventCtrl::AddListener(KorvelDomino::Domino::QuitRoom, record("domino15"));
  QiuQiuNetEventCtrl::AddListener(static_cast<KorvelDomino::QiuQiu::QQMsgId>(1003), record("qiuqiu"));
  LudoNetEventCtrl::AddListener(22, record("ludo22"));
  LudoNetEventCtrl::AddListener(5, record("ludo5"));
  std::vector<std::int32_t> catchAll;
  HallNetEvnentCtrl::catchAll = [&](std::int32_t c, const Bytes&) { catchAll.push_back(c); };
  ConnectFirst();
  // Zeroed so that the comparison below shows the time was stamped while the pushed frames were
  // handled.
  TimeHelper::roomSyncLocalMs = 0;

  auto b = [](const char* s) { return Bytes(s, s + std::strlen(s)); };
  // The first number is the message type, which picks the table: 10 hall, 50 game, 12 Domino, 13
  // QiuQiu, 11 Ludo. Outside their own worlds commands 31 and 22 still reach their listeners,
  // while 15 and 5 are dropped although listeners are registered for them.
  const std::vector<std::string> frames = {
      Wire(10, Command::Login, b("a")),  Wire(50, Command::UpdateCurrencyPub, b("b")),
      Wire(12, 31, b("c")),              Wire(12, 15, b("dropped in the hall")),
      Wire(13, 1003, b("d")),            Wire(11, 22, b("e")),
      Wire(11, 5, b("dropped outside Ludo")), Wire(10, 4242, b("f")),
      Wire(10, 0, b("command 0"))};
  Frame(0.1f);  // the login answer
  // The answer to the login also went through the hall listener and the catch-all, so both records
  // are emptied before the frames under test.
  got.clear();
  catchAll.clear();
  Push(frames);
  testsupport::LogCapture capture;
  Frame(0.5f);
  EXPECT_THAT(got, ElementsAre("hall:a", "game:b", "domino31:c", "qiuqiu:d", "ludo22:e"));
  // Command 0 is missing from this list: it does not reach even the catch-all.
  EXPECT_THAT(catchAll, ElementsAre(Command::Login, 4242));  // the unknown command reaches only the catch-all
  EXPECT_EQ(TimeHelper::roomSyncLocalMs, TimeHelper::GetLocalTimestampMs());

  // In the Ludo world other Ludo commands go to the room connection, or are dropped with a
  // line while it is absent; in the Domino world every Domino command goes on.
  WorldManager::curWorldEnum = WorldEnum::LudoWorld;
  Push({Wire(11, 5, b("g"))});
  Frame(0.02f);
  EXPECT_TRUE(capture.Contains("Ludo frame cmd:5 dropped"));
  std::vector<std::int32_t> ludoRoom;
  net::NetContext::ludoMsgHandleConter = [&](std::int32_t c, const Bytes&) { ludoRoom.push_back(c); };
  Push({Wire(11, 5, b("h"))});
  Frame(0.02f);
  // In the Ludo world command 5 goes to this handler, not to the "ludo5" listener registered
  // above.
  EXPECT_THAT(ludoRoom, ElementsAre(5));
  WorldManager::curWorldEnum = WorldEnum::DominoWorld;
  Push({Wire(12, 15, b("i"))});
  Frame(0.02f);
  EXPECT_EQ(got.back(), "domino15:i");

  // The tables are static and these callbacks refer to local variables, so they have to go before
  // the test returns.
  HallNetEvnentCtrl::catchAll = nullptr;
  HallNetEvnentCtrl::RemoveListener(Command::Login);
  GameNetEventCtrl::RemoveListener(Command::UpdateCurrencyPub);
  DominoNetEventCtrl::RemoveListener(KorvelDomino::Domino::DominoCommand_RoomDetailPub);
  DominoNetEventCtrl::RemoveListener(KorvelDomino::Domino::QuitRoom);
  QiuQiuNetEventCtrl::RemoveListener(static_cast<KorvelDomino::QiuQiu::QQMsgId>(1003));
  LudoNetEventCtrl::RemoveListener(22);
  LudoNetEventCtrl::RemoveListener(5);
}

TEST_F(ConnectionTest, ABodyThatDoesNotDecodeIsLoggedAndDroppedAndTheLinkStays) {
  std::vector<std::int32_t> ids;
  // Registered before connecting, so that it also receives the answer to the connection's own
  // login.
  HallNetEvnentCtrl::AddListener(Command::Login, [&](const Bytes& body) {
    ids.push_back(Utils::Deserialize<KorvelDomino::Hall::LoginResponse>(body).info().playershowinfo().idx());
  });
  ConnectFirst();
  // Waiting for the answer to be queued fixes the order: login answer first, then the broken body,
  // then the good one.
  ASSERT_TRUE(loopback::DrainUntil([&] { return net->queuedCount() == 1; }));  // the login answer
  // Each 0xFF byte announces a further byte of the same protobuf number, so the body ends in the
  // middle of its first field tag and cannot be parsed.
  Push({Wire(2, Command::Login, Bytes{0xFF, 0xFF, 0xFF}),
        Wire(2, Command::Login, loopback::GameServerConnection::LoginAnswerBody({1234, 1}))});
  testsupport::LogCapture capture;
  Frame(0.1f);
  // 1001 is from the login answer and 1234 from the good frame; the broken body between them adds
  // no entry and does not stop the frame after it.
  EXPECT_THAT(ids, ElementsAre(1001, 1234));
  EXPECT_EQ(capture.Count(engine::LogType::Error, "Dropped a hall frame cmd:10"), 1u);
  EXPECT_TRUE(net->IsConnected());
  HallNetEvnentCtrl::RemoveListener(Command::Login);
}

TEST_F(ConnectionTest, SendMsgIsFalseWhileClosedAndTrueOnAnOpenLink) {
  EXPECT_FALSE(net->SendMsg(SocketMsgType::hallMsg, 7, Bytes{1}));
  KorvelDomino::Hall::Restrict msg;
  msg.set_qiuqiuminlvl(3);
  EXPECT_FALSE(net->SendMsg(SocketMsgType::hallMsg, Command::Login, msg));
  ConnectFirst();
  EXPECT_TRUE(net->SendMsg(SocketMsgType::hallMsg, 7, Bytes{1}));
  EXPECT_TRUE(net->SendDominoMsg(KorvelDomino::Domino::QuitRoom, Bytes{2}));
  // Three frames, because the hall login sent on opening comes first; index 2 is therefore the
  // Domino message, sent with type 12.
  ASSERT_TRUE(loopback::DrainUntil([&] { return server.Frames().size() == 3; }));
  EXPECT_EQ(server.Frames()[2].frame.type, 12);
  service.CloseAllWs();
  ASSERT_TRUE(loopback::DrainUntil([&] { return !net->IsConnected(); }));
  EXPECT_FALSE(net->SendMsg(SocketMsgType::hallMsg, 7, Bytes{1}));
  // A failed send is left to the caller to repeat; only QueueAfterReopen holds items for the next
  // link.
  EXPECT_EQ(net->pendingAfterReopen(), 0u) << "a dropped send is not queued";
}

TEST_F(ConnectionTest, TheInstanceIsOneObjectKeptAcrossSceneLoadsAndInstallsTheConnectionProbe) {
  NetWorkManager* first = NetWorkManager::Instance();
  EXPECT_EQ(first, net);  // the component that ran Initializa is the instance
  EXPECT_EQ(NetWorkManager::Instance(), first);
  // The probe already answers before any connect, and has to follow the link's state afterwards.
  EXPECT_FALSE(Trelm::UIFramwork::GameConnectionState::IsConnected());
  ConnectFirst();
  EXPECT_TRUE(Trelm::UIFramwork::GameConnectionState::IsConnected());
}

}  // namespace
}  // namespace nettest
