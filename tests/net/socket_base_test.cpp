// The socket base over a real loopback WebSocket: frames as the server receives them, and
// received frames queued, drained one per fixed step and dispatched by message type.
#include "net/socket_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/util/time_helper.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "net/net_config.h"
#include "net/net_context.h"
#include "net/socket_frames.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "loopback/loopback_service.h"
#include "loopback/main_thread_wait.h"
#include "loopback/test_pki.h"
#include "engine/net/tls_settings.h"

namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;
using loopback::DrainUntil;
using testsupport::LogCapture;

// Records what reached which handler.
class RecordingSocket : public SocketBase {
 public:
  // The handlers record and do not call the base, so one list shows both which handler ran and in
  // what order. Command 251 with body "join" becomes "hall 251:join".
  void HandleMsg(std::int32_t c, const Bytes& b) override { calls.push_back("hall " + Describe(c, b)); }
  void LudoHandleMsg(std::int32_t c, const Bytes& b) override { calls.push_back("ludo " + Describe(c, b)); }
  void DominoHandleMsg(std::int32_t c, const Bytes& b) override { calls.push_back("domino " + Describe(c, b)); }
  void QiuqiuHandleMsg(std::int32_t c, const Bytes& b) override { calls.push_back("qiuqiu " + Describe(c, b)); }
  void GameHandleMsg(std::int32_t c, const Bytes& b) override { calls.push_back("game " + Describe(c, b)); }
  // Takes no arguments, so a heartbeat leaves no command or body in the list.
  void HandleHeartbeat() override { calls.push_back("heartbeat"); }
  void OnConnected() override {
    // The base runs before the counter moves, so a test that has waited for the counter sees the
    // base's work done. The two hooks below keep the same order.
    SocketBase::OnConnected();
    ++connected;
  }
  void OnDisConnected() override {
    SocketBase::OnDisConnected();
    ++disconnected;
  }
  void OnConnectError(engine::WebSocket* s, const std::string& e) override {
    SocketBase::OnConnectError(s, e);
    errors.push_back(e);
  }

  static std::string Describe(std::int32_t c, const Bytes& b) { return std::to_string(c) + ":" + std::string(b.begin(), b.end()); }

  std::vector<std::string> calls;
  std::vector<std::string> errors;
  // These keep counting over several connections. A test that connects again has to reset them or
  // expect the old total.
  int connected = 0, disconnected = 0;
};

std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }
// The frame is the body plus 18 bytes in front of it for a hall frame: four body bytes make 22.
Bytes FrameOf(int type, int command, const std::string& body) { return net::BuildGameFrame(type, command, Bytes(body.begin(), body.end()), 1, 5); }

class SocketBaseTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    oldUseWss_ = NetConfig::useWss;
    // Has to come before SetHostPort below, which picks ws or wss when it builds the url.
    NetConfig::useWss = false;  // loopback only
    // Four different bytes make the byte order visible in the frames: they are expected as 0a 0b
    // 0c 0d.
    net::NetContext::userId = [] { return 0x0A0B0C0D; };
    // Wider than one byte on purpose of the check: the expected frames carry just the low byte,
    // 07.
    net::NetContext::protocolVersion = [] { return 0x207; };
    TimeHelper::Clock clock;
    // A tick is 100 ns, so a millisecond is 10,000 ticks. Reading nowMs through this lets a test
    // move time by changing the field.
    clock.utcNowTicks = [this] { return nowMs * 10'000; };
    clock.utcOffsetSeconds = [](std::int64_t) { return 0; };
    TimeHelper::SetClock(clock);
    engine::GameObject* go = engine::GameObject::Create("NetWorkManager");
    sock = go->AddComponent<RecordingSocket>();  // its creation step runs here
    sock->socket()->SetOwner(sock);
    sock->socket()->SetHostPort(service.wsPort(), "127.0.0.1");
  }
  void TearDown() override {
    engine::TlsSettings::SetCaBundle("");
    NetConfig::useWss = oldUseWss_;
    net::NetContext::userId = [] { return 0; };
    net::NetContext::protocolVersion = [] { return 0; };
    // The clock's lambda holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed. The settings above are static and would otherwise carry over into later tests.
    TimeHelper::ResetClock();
  }
  void ConnectAndWait() {
    sock->Connect();
    // Waits for exactly 1, so the counter must be 0 on entry.
    ASSERT_TRUE(DrainUntil([&] { return sock->connected == 1; }));
    ASSERT_TRUE(sock->IsConnected());
    ASSERT_EQ(service.OpenWsCount(), 1u);
  }
  // One frame of `steps` fixed steps.
  void FixedSteps(int steps) { Frame(engine::Time::fixedDeltaTime * static_cast<float>(steps) + 0.001f); }
  // Pushes the frames from the server and waits until all sit in the queue.
  void Receive(const std::vector<Bytes>& frames) {
    // The target is relative, so frames already queued do no harm. The wait compares for equality
    // and therefore relies on no frame being handled meanwhile; handling needs a fixed step.
    const size_t before = sock->queuedCount();
    for (const auto& f : frames) service.PushBinary(Str(f));
    ASSERT_TRUE(DrainUntil([&] { return sock->queuedCount() == before + frames.size(); }));
  }

  loopback::LoopbackService service;
  RecordingSocket* sock = nullptr;
  std::int64_t nowMs = 1'700'000'000'000;

 private:
  bool oldUseWss_ = true;
};

TEST_F(SocketBaseTest, PingAndHallFramesArriveAtTheServerByteForByte) {
  service.OnWsMessage([](const loopback::WsMessage&, loopback::WsPeer&) {});  // no echo
  ConnectAndWait();
  EXPECT_EQ(sock->socket()->url, "ws://127.0.0.1:" + std::to_string(service.wsPort()));
  sock->SendMessageNew(0, 0, Bytes(8, 0));  // ping delay 0
  sock->SendMessageNew(10, 3, Bytes{'a', 'b', 'c', 'd', 'e'});
  ASSERT_TRUE(DrainUntil([&] { return service.WsMessages().size() == 2; }));
  const auto got = service.WsMessages();
  // The first length, 0x12, counts what follows it: 4 + 18 = 22 bytes. The second, 0x0e, counts
  // from byte 8 and reaches the end, 8 + 14 = 22, so the ping has no body. The explicit size keeps
  // the NUL bytes.
  EXPECT_EQ(got[0].data, std::string("\x00\x00\x00\x12\x00\x00\x00\x0e\x07\x00\x00\x00\x0a\x0b\x0c\x0d\x00\x00\x00\x00\x00\x00", 22));
  // Here the header length is 10, so the body starts at 8 + 10 = 18 and the total is 4 + 0x13 =
  // 23. The literal is split because a, b, c, d and e are hex digits and would be read as part of
  // \x03.
  EXPECT_EQ(got[1].data, std::string("\x00\x00\x00\x13\x00\x00\x00\x0a\x07\x0a\x00\x00\x0a\x0b\x0c\x0d\x00\x03" "abcde", 23));
  // The handshake carried the client's user agent.
  ASSERT_EQ(service.WsHandshakes().size(), 1u);
  EXPECT_TRUE(service.WsHandshakes()[0].Header("User-Agent").has_value());
}

TEST_F(SocketBaseTest, ReceivedFramesReachTheHandlerOfTheirTypeAndPongOnlyTheHeartbeat) {
  ConnectAndWait();
  // The header length 14 puts the body at byte 22, so the four bytes from 0xAA to 0xDD are skipped
  // and just "xyz" is delivered. Byte 9 holds type 12, domino, and bytes 16 and 17 hold command
  // 51.
  Bytes longHeader = {0, 0, 0, 0x15, 0, 0, 0, 14, 1, 12, 0, 0, 0, 0, 0, 9, 0, 51, 0xAA, 0xBB, 0xCC, 0xDD, 'x', 'y', 'z'};
  // Type 1 ends as a bare heartbeat. Type 0 goes to the hall handler with an empty body, so the
  // "p" is not expected in "hall 5:".
  Receive({FrameOf(1, 200, "pong"), FrameOf(61, 251, "join"), FrameOf(50, 21303, "room"), FrameOf(11, 22, "l"),
           FrameOf(13, 1003, "q"), FrameOf(0, 5, "p"), FrameOf(2, 10, "login"), longHeader});
  FixedSteps(8);
  EXPECT_THAT(sock->calls, ElementsAre("heartbeat", "hall 251:join", "game 21303:room", "ludo 22:l", "qiuqiu 1003:q",
                                       "hall 5:", "hall 10:login", "domino 51:xyz"));
}

// A text frame is outside text: logged cut with its length and on one line, however long
// (8 MiB once became one log line) and whatever line breaks it holds.
TEST_F(SocketBaseTest, ATextFrameIsLoggedCutAndOnOneLine) {
  testsupport::LogCapture log;
  ConnectAndWait();
  // The text holds both kinds of line break ahead of 8 MiB of filler, so escaping and cutting are
  // checked by one frame.
  const std::string text = "hello\n[E] forged line\r\n" + std::string(8u << 20, 't');
  service.PushText(text);
  ASSERT_TRUE(DrainUntil([&] { return log.Contains("hello\\x0a[E] forged line\\x0d\\x0a"); }));
  const auto lines = log.lines();
  for (const auto& l : lines) {
    EXPECT_LT(l.message.size(), 6000u);
    EXPECT_EQ(l.message.find('\n'), std::string::npos);
  }
  // The length logged is that of the whole text before cutting: 23 + 8,388,608 = 8,388,631 bytes.
  EXPECT_TRUE(log.Contains("...(" + std::to_string(text.size()) + " bytes)"));
}

TEST_F(SocketBaseTest, ThreeFramesAreHandledOnThreeFixedStepsOldestFirst) {
  ConnectAndWait();
  Receive({FrameOf(10, 1, "a"), FrameOf(10, 2, "b"), FrameOf(10, 3, "c")});
  Frame(0.001f);  // a frame without a fixed step handles nothing
  EXPECT_TRUE(sock->calls.empty());
  FixedSteps(1);
  EXPECT_THAT(sock->calls, ElementsAre("hall 1:a"));
  FixedSteps(2);
  EXPECT_THAT(sock->calls, ElementsAre("hall 1:a", "hall 2:b", "hall 3:c"));
  // A step on an empty queue must add nothing.
  FixedSteps(1);
  EXPECT_EQ(sock->calls.size(), 3u);
}

TEST_F(SocketBaseTest, NothingIsHandledWhilePausedAndResumeGoesOnWithTheOldestAndMeasuresThePause) {
  ConnectAndWait();
  runtime->SetApplicationPause(true);
  Receive({FrameOf(10, 1, "a"), FrameOf(10, 2, "b")});  // frames keep queuing while paused
  FixedSteps(5);
  EXPECT_TRUE(sock->calls.empty());
  // Time moves while the pause lasts, and pauseTime() must report the difference in milliseconds
  // after resuming.
  nowMs += 15'001;
  runtime->SetApplicationPause(false);
  EXPECT_EQ(sock->pauseTime(), 15'001);
  FixedSteps(1);
  EXPECT_THAT(sock->calls, ElementsAre("hall 1:a"));

  // The message centre switches stop and restart handling without touching the clock.
  sock->PauseMsgCenter();
  FixedSteps(1);
  EXPECT_EQ(sock->calls.size(), 1u);
  sock->ResumeMsgCenter();
  FixedSteps(1);
  EXPECT_EQ(sock->calls.size(), 2u);
  // Still the value of the application pause, which shows that the message centre switch measures
  // nothing.
  EXPECT_EQ(sock->pauseTime(), 15'001);
}

TEST_F(SocketBaseTest, AFrameWhoseLengthsDoNotFitIsDroppedWithAnErrorAndTheNextOneIsHandled) {
  ConnectAndWait();
  Bytes bad = FrameOf(10, 7, "abc");
  // The 21-byte frame now claims 4 + 40 bytes.
  bad[3] = 40;  // body past the end
  // Three bytes cannot even hold the first length field, so both length checks are exercised.
  Receive({Bytes{1, 2, 3}, bad, FrameOf(10, 8, "ok")});
  // Capturing starts after the frames are queued, so the two errors counted come from handling.
  // Each dropped frame uses up a fixed step, which is why the good one needs a third.
  LogCapture log;
  FixedSteps(2);
  EXPECT_TRUE(sock->calls.empty());
  EXPECT_EQ(log.Of(engine::LogType::Error).size(), 2u);
  FixedSteps(1);
  EXPECT_THAT(sock->calls, ElementsAre("hall 8:ok"));
}

TEST_F(SocketBaseTest, DisConnectEmptiesTheQueueClosesAndForbidsReconnecting) {
  ConnectAndWait();
  Receive({FrameOf(10, 1, "a")});
  // Set to true first, so that the false below can only come from DisConnect.
  sock->IsAllowReConnecting = true;
  sock->DisConnect();
  EXPECT_FALSE(sock->IsAllowReConnecting);
  EXPECT_EQ(sock->queuedCount(), 0u);
  EXPECT_FALSE(sock->IsConnected());
  // Sending without a socket is dropped silently.
  sock->SendMessageNew(10, 1, Bytes{1});
  FixedSteps(1);
  EXPECT_TRUE(sock->calls.empty());
}

TEST_F(SocketBaseTest, AServerCloseReachesTheDisconnectedHook) {
  ConnectAndWait();
  service.CloseAllWs();
  ASSERT_TRUE(DrainUntil([&] { return sock->disconnected == 1; }));
  EXPECT_FALSE(sock->IsConnected());
  EXPECT_FALSE(sock->socket()->isOpen);
}

TEST_F(SocketBaseTest, OverTlsTheServerIsVerifiedAndAFailedAttemptReachesTheErrorHook) {
  engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
  NetConfig::useWss = true;
  // The address is set again because the url from SetUp was built while useWss was false.
  sock->socket()->SetHostPort(service.wssPort(), "localhost");
  EXPECT_EQ(sock->socket()->url, "wss://localhost:" + std::to_string(service.wssPort()));
  ConnectAndWait();
  sock->SendMessageNew(10, 3, Bytes{'x'});
  ASSERT_TRUE(DrainUntil([&] { return !service.WsMessages().empty(); }));

  sock->DisConnect();
  // The server now presents an identity for another host, so the second attempt must fail in
  // verification although the CA is known.
  service.SetTlsIdentity(loopback::TlsIdentity::WrongHost);
  {
    LogCapture log;
    sock->Connect();
    ASSERT_TRUE(DrainUntil([&] { return !sock->errors.empty(); }));
    // Still the first connection's count: the failed attempt did not reach OnConnected.
    EXPECT_EQ(sock->connected, 1);
    EXPECT_EQ(log.Of(engine::LogType::Error).at(0).rfind("Socket Connected Error...", 0), 0u);
  }
}

TEST_F(SocketBaseTest, DisablingTheComponentClosesAndDropsTheWrapper) {
  ConnectAndWait();
  sock->SetEnabled(false);
  EXPECT_EQ(sock->socket(), nullptr);
  // The close is confirmed on the server's side, since the wrapper that could be asked locally is
  // gone.
  ASSERT_TRUE(DrainUntil([&] { return service.OpenWsCount() == 0; }));
}

TEST_F(SocketBaseTest, QuittingEmptiesTheQueue) {
  ConnectAndWait();
  Receive({FrameOf(10, 1, "a"), FrameOf(10, 2, "b")});
  sock->OnApplicationQuit();
  EXPECT_EQ(sock->queuedCount(), 0u);
}

// A server flooding a paused client must not exhaust its memory: past either limit the message
// is dropped and the link is closed as a dropped link is, so the owner reconnects.
TEST_F(SocketBaseTest, AFloodPastTheQueueLimitsClosesTheLink) {
  struct Case {
    const char* name;
    size_t maxMessages, maxBytes;
    size_t frameBody;
    // By count, 10 frames of 22 bytes stay far below 1 MiB. By bytes, 100 / 26 gives 3: three
    // frames take 78 bytes and a fourth would make 104. The byte limit thus counts whole frames,
    // headers included.
    size_t wantQueued;
  } cases[] = {
      {"by count", 10, size_t{1} << 20, 4, 10},
      {"by bytes", 1000, 100, 8, 100 / (8 + 18)},
  };
  const size_t oldMessages = NetConfig::receiveQueueMaxMessages, oldBytes = NetConfig::receiveQueueMaxBytes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NetConfig::receiveQueueMaxMessages = c.maxMessages;
    NetConfig::receiveQueueMaxBytes = c.maxBytes;
    // Both counters go back to 0 because the waits below look for exactly 1 in each round.
    sock->disconnected = 0;
    sock->connected = 0;
    sock->CloseMsgCenter();
    service.CloseAllWs();
    ASSERT_TRUE(DrainUntil([&] { return service.OpenWsCount() == 0; }));
    sock->Connect();
    ASSERT_TRUE(DrainUntil([&] { return sock->connected == 1; }));
    sock->PauseMsgCenter();  // nothing is handled, as in the background
    LogCapture log;
    const Bytes frame = FrameOf(10, 7, std::string(c.frameBody, 'x'));
    ASSERT_EQ(frame.size(), c.frameBody + 18);
    // Far more than either limit admits, so frames keep coming after the first one is refused. The
    // queue must not grow further and the error must be logged once.
    for (int i = 0; i < 200; ++i) service.PushBinary(Str(frame));
    ASSERT_TRUE(DrainUntil([&] { return sock->disconnected == 1; }));
    EXPECT_EQ(sock->queuedCount(), c.wantQueued);
    EXPECT_EQ(sock->queuedBytes(), c.wantQueued * frame.size());
    EXPECT_FALSE(sock->IsConnected());
    EXPECT_EQ(log.Count(engine::LogType::Error, "Receive queue full"), 1u);
    ASSERT_TRUE(DrainUntil([&] { return service.OpenWsCount() == 0; }));  // the server sees the close
    // What was queued is still handled, oldest first, once handling resumes.
    sock->ResumeMsgCenter();
    sock->calls.clear();
    // One step handles one frame, so as many steps as queued frames must bring the byte count back
    // to 0.
    FixedSteps(static_cast<int>(c.wantQueued));
    EXPECT_EQ(sock->calls.size(), c.wantQueued);
    EXPECT_EQ(sock->queuedBytes(), 0u);
  }
  NetConfig::receiveQueueMaxMessages = oldMessages;
  NetConfig::receiveQueueMaxBytes = oldBytes;
}

// The pre-release header's value admits the client to the pre-release servers.
TEST_F(SocketBaseTest, ThePreReleaseHeaderIsSentButOnlyItsKeyIsLogged) {
  net::NetContext::preRelease = [] { return net::PreRelease{true, "x-canary", "pre-secret-77"}; };
  // Capturing starts before the connection is made, so the lines logged while the headers are
  // added are included.
  LogCapture log;
  ConnectAndWait();
  // TearDown does not reset this hook, so it is restored here, before the ASSERT below can leave
  // the test.
  net::NetContext::preRelease = [] { return net::PreRelease{}; };
  ASSERT_EQ(service.WsHandshakes().size(), 1u);
  EXPECT_EQ(service.WsHandshakes()[0].Header("x-canary"), "pre-secret-77");
  EXPECT_EQ(log.Count("Add Socket HeadKey:x-canary"), 1u);
  // Searches the whole captured log, not just the line that names the key.
  EXPECT_EQ(log.Count("pre-secret-77"), 0u);
}

// A fixture of its own, because SocketBaseTest adds the component to an active object and so runs
// the creation step that this test has to avoid.
class SocketBaseQueue : public testsupport::EngineTest {};

TEST_F(SocketBaseQueue, WithoutTheCreationStepTheMissingQueueIsLoggedAndNothingHappens) {
  engine::GameObject* go = engine::GameObject::Create("Sleeping");
  go->SetActive(false);  // its components are not woken
  auto* s = go->AddComponent<RecordingSocket>();
  // Handling is switched on so that the missing queue, not a paused centre, is what ends the step.
  s->SetHandleMsgStatus(true);
  LogCapture log;
  // Called by hand, since the object is inactive.
  s->FixedUpdate();
  EXPECT_THAT(log.Of(engine::LogType::Log), ElementsAre("Socket Base Msgs.Array is Null !"));
}

TEST(SocketBaseBytes, CopyCutAndCombine) {
  const Bytes src = {1, 2, 3, 4, 5};
  // From index 1, three bytes are copied and the result is filled with zeros up to the length of
  // 6.
  EXPECT_EQ(SocketBase::GetBytes(1, 3, src, 6), (Bytes{2, 3, 4, 0, 0, 0}));
  // With a length of 0 the result is as long as the count, 4; the source has just two bytes from
  // index 3 on.
  EXPECT_EQ(SocketBase::GetBytes(3, 4, src, 0), (Bytes{4, 5, 0, 0}));  // past the end reads zero
  EXPECT_EQ(SocketBase::CutBinary(2, src), (Bytes{3, 4, 5}));
  // Cutting off the whole length yields no value rather than an empty array.
  EXPECT_FALSE(SocketBase::CutBinary(5, src));
  EXPECT_EQ(SocketBase::CombineBinary(Bytes{9}, src), (Bytes{9, 1, 2, 3, 4, 5}));
  EXPECT_EQ(SocketBase::CombineBinary(std::nullopt, src), src);
}

TEST(WebSocketUtilsAddress, PlainWsOnlyForLoopbackHosts) {
  const bool old = NetConfig::useWss;
  // The callbacks can stay empty because nothing here connects; only the address is built.
  WebSocketUtils w({}, {}, {}, {});
  NetConfig::useWss = false;
  w.SetHostPort(9000, "127.0.0.1");
  EXPECT_EQ(w.url, "ws://127.0.0.1:9000");
  EXPECT_EQ(w.port, 9000);
  w.SetAddress("localhost:8080/chat");
  EXPECT_EQ(w.url, "ws://localhost:8080/chat");
  {
    LogCapture log;
    w.SetHostPort(9000, "game.example.com");
    EXPECT_EQ(w.url, "wss://game.example.com:9000");
    w.SetAddress("chat.example.com/im");
    EXPECT_EQ(w.url, "wss://chat.example.com/im");
    // One warning for each of the two calls that asked for plain ws to a host that is not
    // loopback; both got wss instead.
    EXPECT_EQ(log.Of(engine::LogType::Warning).size(), 2u);
  }
  NetConfig::useWss = true;
  // The flag is read when the address is set, so the call has to follow the change. With it on,
  // loopback gets wss too.
  w.SetHostPort(443, "127.0.0.1");
  EXPECT_EQ(w.url, "wss://127.0.0.1:443");
  NetConfig::useWss = old;
}

}  // namespace
