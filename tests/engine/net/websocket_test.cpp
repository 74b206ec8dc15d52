/*
 * Runs a WebSocket client against a loopback server in the same process and checks what its events
 * report, over plain and TLS links. A Trace is subscribed to a socket before Open and records the
 * events in order. The test then pumps the main thread with DrainUntil or DrainFor, because
 * callbacks are delivered while that queue is drained, and compares the trace with what the server
 * recorded. The fixture owns the server and installs the test authority, so both outlast the
 * sockets declared in a test body.
 */
#include "engine/net/websocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/main_thread.h"
#include "engine/net/tls_settings.h"
#include "loopback/loopback_service.h"
#include "loopback/main_thread_wait.h"
#include "loopback/test_pki.h"
#include "support/log_capture.h"

namespace {

using engine::WebSocket;
using loopback::DrainFor;
using loopback::DrainUntil;
using loopback::LoopbackService;
using loopback::TlsIdentity;
using loopback::WsMessage;
using loopback::WsPeer;
using namespace std::chrono_literals;

// The first four bytes hold n in little-endian order and the rest repeat the low byte of n * 7, so
// a swapped, cut or mixed-up message compares unequal. Numbered(300, 6) gives 2C 01 00 00 34 34:
// 300 is 0x12C, and 2100 is 0x834. Sizes below 4 keep just the low bytes of n.
std::vector<uint8_t> Numbered(uint32_t n, size_t size) {
  std::vector<uint8_t> v(size, static_cast<uint8_t>(n * 7));
  for (size_t i = 0; i < 4 && i < size; ++i) v[i] = static_cast<uint8_t>(n >> (8 * i));
  return v;
}

// Everything a socket reported, in order, and whether any of it came off the main thread.
struct Trace {
  std::vector<std::string> events;
  std::vector<std::vector<uint8_t>> binaries;
  std::vector<std::string> texts;
  int opened = 0, errors = 0, closed = 0;
  int closeCode = 0;
  std::string closeReason, error;
  bool offMainThread = false;
  // Taken when the Trace is constructed, so it has to be created on the thread that drains the
  // queue.
  std::thread::id main = std::this_thread::get_id();

  void Check() {
    if (std::this_thread::get_id() != main) offMainThread = true;
  }

  // The handlers keep a pointer to this Trace, so it must not move, and the queue must not be
  // drained for the socket after the Trace is gone.
  void Attach(WebSocket& ws, bool withText = true) {
    ws.OnOpened += [this] {
      Check();
      ++opened;
      events.push_back("open");
    };
    ws.OnBinaryMessage += [this](const std::vector<uint8_t>& b) {
      Check();
      binaries.push_back(b);
      events.push_back("binary");
    };
    // Without a text subscriber the socket reports incoming text through OnError; the tests that
    // pass false rely on that.
    if (withText) {
      ws.OnTextMessage += [this](const std::string& t) {
        Check();
        texts.push_back(t);
        events.push_back("text");
      };
    }
    ws.OnError += [this](const std::string& e) {
      Check();
      ++errors;
      error = e;
      events.push_back("error");
    };
    ws.OnClosed += [this](int code, const std::string& reason) {
      Check();
      ++closed;
      closeCode = code;
      closeReason = reason;
      events.push_back("closed");
    };
  }
};

class WebSocketTest : public ::testing::Test {
 protected:
  // The bundle is set through a static call and so does not end with the fixture object; TearDown
  // has to replace it, or the test authority would still apply in later tests.
  void SetUp() override { engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string()); }
  void TearDown() override { engine::TlsSettings::SetCaBundle(""); }

  // Opens and waits until open (or failed); the trace is attached first.
  static bool OpenAndWait(WebSocket& ws, Trace& trace) {
    ws.Open();
    // Waiting for an error as well ends the drain as soon as opening fails. The last comparison
    // then returns false, because opened is still 0.
    return DrainUntil([&] { return trace.opened > 0 || trace.errors > 0; }) && trace.opened == 1;
  }

  LoopbackService service;
};

TEST_F(WebSocketTest, BinaryMessagesEchoInOrderWithHeadersOnTheHandshake) {
  for (bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "wss" : "ws");
    // Both rounds use the same server. Without clearing, the second round would find 400 messages
    // and two handshakes.
    service.ClearRecord();
    WebSocket ws(tls ? service.WssUrl("/game", "localhost") : service.WsUrl("/game"));
    // Has to come before Open, because request headers travel with the handshake.
    ASSERT_TRUE(ws.SetRequestHeader("User-Agent", "KorvelDomino 1.0.0 Linux"));
    Trace trace;
    trace.Attach(ws);
    ASSERT_TRUE(OpenAndWait(ws, trace)) << trace.error;
    EXPECT_TRUE(ws.IsOpen());

    constexpr uint32_t kCount = 200;
    // With i from 0 to 199 the sizes run from 1 to 200 bytes, passing 125 and 126, where a
    // WebSocket frame switches from the 7-bit length to the 16-bit one.
    for (uint32_t i = 0; i < kCount; ++i) ASSERT_TRUE(ws.SendBinary(Numbered(i, 1 + i % 300)));
    ASSERT_TRUE(DrainUntil([&] { return trace.binaries.size() >= kCount; }));
    for (uint32_t i = 0; i < kCount; ++i) ASSERT_EQ(trace.binaries[i], Numbered(i, 1 + i % 300)) << "message " << i;

    auto received = service.WsMessages();
    ASSERT_EQ(received.size(), kCount);
    EXPECT_FALSE(received[0].text);
    auto handshakes = service.WsHandshakes();
    ASSERT_EQ(handshakes.size(), 1u);
    EXPECT_EQ(handshakes[0].target, "/game");
    EXPECT_EQ(handshakes[0].Header("User-Agent"), "KorvelDomino 1.0.0 Linux");
    EXPECT_EQ(handshakes[0].tls, tls);
    // A server name is part of the TLS handshake, so the plain round has none to record.
    EXPECT_EQ(handshakes[0].serverName, tls ? "localhost" : "");

    ws.Close();
    ASSERT_TRUE(DrainUntil([&] { return trace.closed > 0; }));
    EXPECT_EQ(trace.closeCode, 1000);
    EXPECT_EQ(trace.errors, 0);
    EXPECT_FALSE(trace.offMainThread);
  }
}

TEST_F(WebSocketTest, LargeMessagesArriveWholeAndInOrderAmongSmallOnes) {
  WebSocket ws(service.WssUrl());
  Trace trace;
  trace.Attach(ws);
  ASSERT_TRUE(OpenAndWait(ws, trace)) << trace.error;
  // i * 31 alone repeats every 256 bytes, so i >> 11 shifts the pattern by one every 2048 bytes
  // and a lost or swapped block shows. With seed 1, byte 0 is 1 and byte 2048 is 2.
  auto patterned = [](size_t size, unsigned seed) {
    std::vector<uint8_t> v(size);
    for (size_t i = 0; i < size; ++i) v[i] = static_cast<uint8_t>(i * 31 + (i >> 11) + seed);
    return v;
  };
  // Queued in one go, so they leave through one batch of writes.
  const std::vector<std::vector<uint8_t>> sent = {patterned(1024 * 1024, 1), patterned(10, 2), patterned(300 * 1024, 3),
                                                  patterned(1, 4), patterned(70 * 1024, 5)};
  // The sizes use the short length form (1 and 10 bytes) and the 64-bit one (70 KiB is 71680,
  // above 65535). Small messages sit between large ones, so one overtaking its neighbour would
  // break the order checked below.
  for (const auto& m : sent) ASSERT_TRUE(ws.SendBinary(m));
  ASSERT_TRUE(DrainUntil([&] { return trace.binaries.size() >= sent.size(); }));
  ASSERT_EQ(trace.binaries.size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_TRUE(trace.binaries[i] == sent[i]) << "message " << i;
  auto received = service.WsMessages();
  ASSERT_EQ(received.size(), sent.size());
  EXPECT_EQ(received[0].data.size(), 1024u * 1024);
}

TEST_F(WebSocketTest, ServerCloseReachesTheClosedCallbackOnce) {
  WebSocket ws(service.WsUrl());
  Trace trace;
  trace.Attach(ws);
  ASSERT_TRUE(OpenAndWait(ws, trace));
  // 4001 lies in the range that the protocol leaves to applications, so the code and reason must
  // come through unchanged.
  service.CloseAllWs(4001, "kicked");
  ASSERT_TRUE(DrainUntil([&] { return trace.closed > 0; }));
  ws.Close();  // after the server's close: nothing more happens
  ws.Close();
  // Gives a second closed event time to arrive; without this wait the count of 1 would prove
  // little.
  DrainFor(100ms);
  EXPECT_EQ(trace.closed, 1);
  EXPECT_EQ(trace.closeCode, 4001);
  EXPECT_EQ(trace.closeReason, "kicked");
  EXPECT_EQ(trace.errors, 0);
  EXPECT_FALSE(ws.IsOpen());
  EXPECT_FALSE(ws.SendBinary(Numbered(1, 10)));
  EXPECT_EQ(trace.events, (std::vector<std::string>{"open", "closed"}));
}

TEST_F(WebSocketTest, ClosingInsideTheMessageCallbackStopsDeliveryAndClosesOnce) {
  service.OnWsConnect([](WsPeer& peer) {
    for (uint32_t i = 0; i < 5; ++i) {
      auto v = Numbered(i, 20);
      peer.SendBinary(std::string(v.begin(), v.end()));
    }
  });
  WebSocket ws(service.WsUrl());
  Trace trace;
  trace.Attach(ws);
  // Starts as true, so the check below also fails if the handler does not run.
  bool sendAfterClose = true;
  // Added after the Trace's handler, so the message is recorded before the socket closes. The send
  // is refused at once: the state changes inside Close, without waiting for the server's answer.
  ws.OnBinaryMessage += [&](const std::vector<uint8_t>&) {
    ws.Close();
    ws.Close();
    sendAfterClose = ws.SendBinary(Numbered(9, 5));
  };
  ws.Open();
  ASSERT_TRUE(DrainUntil([&] { return trace.closed > 0; }));
  DrainFor(100ms);
  EXPECT_EQ(trace.binaries.size(), 1u);  // the rest were already queued and are dropped
  EXPECT_EQ(trace.closed, 1);
  EXPECT_EQ(trace.closeCode, 1000);
  EXPECT_FALSE(sendAfterClose);
  EXPECT_EQ(ws.state(), WebSocket::State::Closed);
  // The server notices the end of the link in its own time, so this waits instead of checking
  // once.
  EXPECT_TRUE(DrainUntil([&] { return service.OpenWsCount() == 0; }));
  EXPECT_TRUE(service.WsMessages().empty());
}

TEST_F(WebSocketTest, FailuresToOpenReachTheErrorCallbackOnly) {
  // fault prepares the server, url is then asked of that same server, and errorHas is a piece of
  // the message that shows at which stage opening failed.
  struct Row {
    const char* name;
    std::function<void(LoopbackService&)> fault;
    std::function<std::string(const LoopbackService&)> url;
    const char* errorHas;
  } rows[] = {
      {"refused", [](LoopbackService& s) { s.Refuse(); }, [](const LoopbackService& s) { return s.WsUrl(); },
       "cannot connect"},
      {"dropped on accept", [](LoopbackService& s) { s.SetDropConnections(true); },
       [](const LoopbackService& s) { return s.WsUrl(); }, "handshake"},
      {"silent server", [](LoopbackService& s) { s.SetSilent(true); },
       [](const LoopbackService& s) { return s.WsUrl(); }, "handshake"},
      {"certificate for another host", [](LoopbackService& s) { s.SetTlsIdentity(TlsIdentity::WrongHost); },
       [](const LoopbackService& s) { return s.WssUrl("/", "localhost"); }, "TLS"},
      {"certificate from an unknown authority", [](LoopbackService& s) { s.SetTlsIdentity(TlsIdentity::Untrusted); },
       [](const LoopbackService& s) { return s.WssUrl(); }, "TLS"},
      {"plain ws:// to another machine", [](LoopbackService&) {},
       [](const LoopbackService&) { return std::string("ws://192.0.2.10:8080/"); }, "loopback"},
      {"not a WebSocket address", [](LoopbackService&) {},
       [](const LoopbackService& s) { return s.HttpUrl("/"); }, "ws://"},
      {"malformed address", [](LoopbackService&) {}, [](const LoopbackService&) { return std::string("wss://:99x/"); },
       "malformed"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own server, because a fault such as refusing connections would otherwise
    // carry over into the next row.
    LoopbackService fresh;
    row.fault(fresh);
    WebSocket ws(row.url(fresh));
    // Bounds the silent server row, where the connection succeeds and no answer follows.
    ws.handshakeTimeoutSeconds = 1;
    Trace trace;
    trace.Attach(ws);
    ws.Open();
    // Even an error known at once, such as a malformed address, is queued for the main thread, so
    // callers get no callback in the middle of their own Open.
    EXPECT_EQ(trace.errors, 0) << "reported before Open returned";
    ASSERT_TRUE(DrainUntil([&] { return trace.errors > 0; }));
    DrainFor(20ms);
    // Comparing the whole list also rules out a second error and a closed event: a socket that did
    // not open does not report closing.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"error"}));
    EXPECT_NE(trace.error.find(row.errorHas), std::string::npos) << trace.error;
    EXPECT_FALSE(ws.IsOpen());
    EXPECT_FALSE(ws.SendBinary(Numbered(1, 4)));
    EXPECT_FALSE(trace.offMainThread);
    EXPECT_EQ(fresh.OpenWsCount(), 0u);
  }
}

TEST_F(WebSocketTest, BadInputFromTheServerIsReportedNotFatal) {
  struct Row {
    const char* name;
    std::function<void(WsPeer&)> serverDoes;
    int closeCode;
    const char* logged;
  } rows[] = {
      {"message above the size limit", [](WsPeer& p) { p.SendOversized(100 * 1024); }, 1009, "message above 65536 bytes"},
      {"link dropped in the middle of a message", [](WsPeer& p) { p.CloseMidMessage(4000); }, 1006, "closed (1006)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::LogCapture log;
    service.OnWsMessage([&](const WsMessage&, WsPeer& peer) { row.serverDoes(peer); });
    WebSocket ws(service.WssUrl());
    // This is the 65536 in the expected log line; the server's 100 KiB, 102400 bytes, exceeds it.
    ws.maxMessageSize = 64 * 1024;
    Trace trace;
    trace.Attach(ws);
    ASSERT_TRUE(OpenAndWait(ws, trace));
    // The content does not matter: it triggers the server's handler, which answers with the row's
    // fault instead of an echo.
    ws.SendBinary(Numbered(1, 8));
    ASSERT_TRUE(DrainUntil([&] { return trace.closed > 0; }));
    DrainFor(50ms);
    // Once open, bad input ends the link through OnClosed with no OnError. 1009 means a message
    // too big, and 1006 a link that ended without a close frame.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"open", "closed"}));
    EXPECT_EQ(trace.closeCode, row.closeCode);
    EXPECT_FALSE(ws.IsOpen());
    EXPECT_TRUE(log.Contains(row.logged)) << log.All();
  }
}

TEST_F(WebSocketTest, TextWhereOnlyBinaryIsHandledIsAnErrorAndTheLinkStays) {
  testsupport::LogCapture log;
  WebSocket ws(service.WsUrl());
  Trace trace;
  trace.Attach(ws, /*withText=*/false);
  ASSERT_TRUE(OpenAndWait(ws, trace));
  service.PushText("{\"unexpected\":true}");
  // Sent after the text, so its arrival shows that the link outlived the error.
  service.PushBinary("frame");
  ASSERT_TRUE(DrainUntil([&] { return trace.binaries.size() == 1; }));
  EXPECT_EQ(trace.events, (std::vector<std::string>{"open", "error", "binary"}));
  EXPECT_NE(trace.error.find("text"), std::string::npos);
  EXPECT_TRUE(ws.IsOpen());
  EXPECT_TRUE(log.Contains("unexpected text message of 19 bytes")) << log.All();

  // With a text handler the text is simply delivered.
  WebSocket withText(service.WsUrl());
  Trace t2;
  t2.Attach(withText);
  ASSERT_TRUE(OpenAndWait(withText, t2));
  ASSERT_TRUE(withText.SendText("hello"));
  ASSERT_TRUE(DrainUntil([&] { return !t2.texts.empty(); }));
  EXPECT_EQ(t2.texts[0], "hello");
  EXPECT_EQ(t2.errors, 0);
}

// A flood while the main thread does not drain stops at the socket's cap of undelivered
// bytes (the rest waits in the kernel and at the peer); draining takes all of it, in order.
TEST_F(WebSocketTest, AFloodWhileTheMainThreadIsBusyStaysBoundedAndArrivesInOrder) {
  WebSocket ws(service.WsUrl());
  constexpr size_t kCap = 512 * 1024, kSize = 16 * 1024;
  constexpr uint32_t kCount = 2048;  // 32 MiB in all, 64 times the cap
  ws.maxUndeliveredBytes = kCap;
  Trace trace;
  trace.Attach(ws);
  ASSERT_TRUE(OpenAndWait(ws, trace));
  for (uint32_t i = 0; i < kCount; ++i) {
    auto m = Numbered(i, kSize);
    service.PushBinary(std::string(m.begin(), m.end()));
  }
  // Not draining: the reader fills up to the cap and stops there.
  const auto deadline = std::chrono::steady_clock::now() + loopback::kAnswerCeiling;
  while (ws.undeliveredBytes() < kCap && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
  // The wait above sleeps instead of draining, since draining would empty the very count being
  // measured. This check catches a wait that ended by its deadline.
  EXPECT_GE(ws.undeliveredBytes(), kCap);
  std::this_thread::sleep_for(100ms);  // would be room for megabytes more on loopback
  // Reading stops once the total has reached the cap, so a message taken in just below it may
  // overshoot: at most 524288 + 16384 = 540672 bytes.
  EXPECT_LE(ws.undeliveredBytes(), kCap + kSize) << "reading went on above the cap";
  // 512 KiB holds 32 messages of 16 KiB, so at most 34 queue entries may wait, not 2048.
  EXPECT_LE(engine::MainThreadQueue::Instance().Pending(), kCap / kSize + 2);
  EXPECT_TRUE(trace.binaries.empty());

  ASSERT_TRUE(DrainUntil([&] { return trace.binaries.size() >= kCount; })) << trace.binaries.size();
  ASSERT_EQ(trace.binaries.size(), kCount);
  for (uint32_t i = 0; i < kCount; ++i) ASSERT_EQ(trace.binaries[i], Numbered(i, kSize)) << "message " << i;
  // The count falls as messages are handed over; anything left here would permanently shrink the
  // room for later ones.
  EXPECT_EQ(ws.undeliveredBytes(), 0u);
  EXPECT_TRUE(ws.IsOpen());
  EXPECT_EQ(trace.errors + trace.closed, 0);
}

// Closing right after queueing a large message: the message being written stays whole.
TEST_F(WebSocketTest, ClosingWhileALargeMessageIsWrittenKeepsThatMessage) {
  for (bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "wss" : "ws");
    service.ClearRecord();
    WebSocket ws(tls ? service.WssUrl() : service.WsUrl());
    Trace trace;
    trace.Attach(ws);
    ASSERT_TRUE(OpenAndWait(ws, trace));
    // Made large so that Close is called while the write is still going on.
    std::vector<uint8_t> big(8 * 1024 * 1024);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 13 + (i >> 12));
    ASSERT_TRUE(ws.SendBinary(big));
    ASSERT_TRUE(ws.SendBinary(Numbered(1, 10)));
    ws.Close(1000, "bye");
    ASSERT_TRUE(DrainUntil([&] { return trace.closed > 0; }));
    EXPECT_EQ(trace.closeCode, 1000);
    auto received = service.WsMessages();
    // The ten-byte message queued behind the large one may be sent or dropped, so the count is a
    // lower bound.
    ASSERT_GE(received.size(), 1u);
    // Must stop the test on a mismatch: std::equal below reads big.size() bytes from the received
    // data without checking its end.
    ASSERT_EQ(received[0].data.size(), big.size());
    EXPECT_TRUE(std::equal(big.begin(), big.end(), reinterpret_cast<const uint8_t*>(received[0].data.data())));
  }
}

TEST_F(WebSocketTest, FailureLinesNeverShowTheQueryString) {
  testsupport::LogCapture log;
  const std::string secret = "tok3n-SECRET";
  {
    // A separate server, because a silent fixture server would spoil the last block, which needs a
    // working link.
    LoopbackService silent;
    silent.SetSilent(true);
    WebSocket ws(silent.WsUrl("/game?token=" + secret));
    ws.handshakeTimeoutSeconds = 1;
    Trace trace;
    trace.Attach(ws);
    ws.Open();
    ASSERT_TRUE(DrainUntil([&] { return trace.errors > 0; }));
  }
  {
    WebSocket ws("ws://192.0.2.10:8080/game?token=" + secret);
    Trace trace;
    trace.Attach(ws);
    ws.Open();
    ASSERT_TRUE(DrainUntil([&] { return trace.errors > 0; }));
    ws.Open();  // "already opened once"
  }
  {
    WebSocket ws(service.WsUrl("/game?token=" + secret));
    Trace trace;
    trace.Attach(ws, /*withText=*/false);
    ASSERT_TRUE(OpenAndWait(ws, trace));
    service.PushText("unexpected");
    ASSERT_TRUE(DrainUntil([&] { return trace.errors > 0; }));
    service.OnWsMessage([](const WsMessage&, WsPeer& peer) { peer.CloseMidMessage(); });
    ws.SendBinary(Numbered(1, 4));
    ASSERT_TRUE(DrainUntil([&] { return trace.closed > 0; }));
    EXPECT_EQ(trace.closeCode, 1006);
  }
  // The blocks provoke five failures: a handshake timeout, a refused address, a second Open,
  // unexpected text and a dropped link. Asking for lines with the path keeps the next check from
  // passing just because nothing was logged.
  EXPECT_GE(log.Count("/game"), 4u) << "the failures are logged with their path";
  EXPECT_FALSE(log.Contains(secret));
}

TEST_F(WebSocketTest, DestroyingTheSocketWhileIoIsInFlightIsSafe) {
  // While connecting.
  {
    auto ws = std::make_unique<WebSocket>(service.WssUrl());
    // The block ends with no drain in between, so the socket is destroyed with its connection
    // attempt still unreported.
    ws->Open();
  }
  // While a large message goes out and echoes come back.
  {
    auto ws = std::make_unique<WebSocket>(service.WssUrl());
    Trace trace;
    trace.Attach(*ws);
    ASSERT_TRUE(OpenAndWait(*ws, trace));
    ws->SendBinary(std::vector<uint8_t>(4 * 1024 * 1024, 0x5a));
    for (int i = 0; i < 50; ++i) ws->SendBinary(Numbered(i, 100));
    // Destroys the socket while its Trace still exists. Left to the end of the block, the Trace,
    // declared later, would go first.
    ws.reset();
  }
  // From inside its own callbacks.
  for (const char* when : {"message", "closed"}) {
    SCOPED_TRACE(when);
    auto ws = std::make_unique<WebSocket>(service.WsUrl());
    int calls = 0;
    if (std::string(when) == "message") {
      // The reset destroys the socket together with the event whose handler is running. The
      // captured variables live outside the socket, so they stay usable, and the second echo must
      // be dropped, which leaves calls at 1.
      ws->OnBinaryMessage += [&](const std::vector<uint8_t>&) {
        ++calls;
        ws.reset();
      };
      ws->OnOpened += [&] {
        ws->SendBinary(Numbered(1, 10));
        ws->SendBinary(Numbered(2, 10));
      };
    } else {
      ws->OnClosed += [&](int, const std::string&) {
        ++calls;
        ws.reset();
      };
      ws->OnOpened += [&] { ws->Close(); };
    }
    ws->Open();
    // Waits on the pointer, since the socket is no longer there to be asked.
    ASSERT_TRUE(DrainUntil([&] { return ws == nullptr; }));
    DrainFor(50ms);
    EXPECT_EQ(calls, 1);
  }
  // Every link the server saw is gone in the end.
  EXPECT_TRUE(DrainUntil([&] { return service.OpenWsCount() == 0; }));
}

}  // namespace
