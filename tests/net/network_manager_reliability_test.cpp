// The game connection against a scripted server that drops the link at every step, and a
// seeded soak of 200 random drops. In every case the client comes back through the
// alternates, sends one hall login per opened connection, never writes a frame twice,
// delivers every frame reported sent after the last reopen in order, and sends the reopen
// queue's items once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <random>
#include <set>

#include "net/connection_fixture.h"

namespace nettest {
namespace {

constexpr std::int32_t kSeqCommand = 777;
constexpr std::int32_t kQueueCommand = 778;

struct Sent {
  int seq;
  bool ok;
  int open;  // the connection's open count when it was sent
};

class ReliabilityTest : public ConnectionTest {
 public:
  void SendNumbered(int count = 1) {
    for (int i = 0; i < count; ++i) {
      const int seq = nextSeq_++;
      const std::string text = "seq:" + std::to_string(seq);
      const bool ok = net->SendMsg(SocketMsgType::hallMsg, kSeqCommand, Bytes(text.begin(), text.end()));
      sent_.push_back({seq, ok, net->opens});
    }
  }
  void QueueItems(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string text = "q:" + std::to_string(nextQueued_++);
      net->QueueAfterReopen(kQueueCommand, Bytes(text.begin(), text.end()));
    }
  }
  // Ticks until the link is open and logged in again.
  void Recover() {
    ASSERT_TRUE(TickUntil([&] { return LoggedIn(); }, 80)) << "the connection did not come back";
  }
  // Sends on the link that is now open and waits for the frames to arrive.
  int SendAndCountLost(int count) {
    const size_t first = sent_.size();
    SendNumbered(count);
    std::set<int> want;
    for (size_t i = first; i < sent_.size(); ++i)
      if (sent_[i].ok) want.insert(sent_[i].seq);
    auto arrived = [&] {
      std::set<int> seen;
      for (int s : Seqs(kSeqCommand, "seq:")) seen.insert(s);
      int missing = 0;
      for (int s : want) missing += seen.count(s) ? 0 : 1;
      return missing;
    };
    loopback::DrainUntil([&] { return arrived() == 0; });
    return arrived() + static_cast<int>(count - want.size());
  }
  // The numbers of every received frame of the command, in arrival order.
  std::vector<int> Seqs(std::int32_t command, const std::string& prefix) const {
    std::vector<int> out;
    for (const auto& f : server.Frames()) {
      if (f.frame.command != command) continue;
      const std::string text(f.frame.body.begin(), f.frame.body.end());
      if (text.rfind(prefix, 0) == 0) out.push_back(std::stoi(text.substr(prefix.size())));
    }
    return out;
  }
  // Frames written twice: numbered frames, queue items and hall logins on one connection.
  int Duplicates() const {
    int dup = 0;
    for (auto [command, prefix] : {std::pair<std::int32_t, const char*>{kSeqCommand, "seq:"}, {kQueueCommand, "q:"}}) {
      std::set<int> seen;
      for (int s : Seqs(command, prefix)) dup += seen.insert(s).second ? 0 : 1;
    }
    std::map<int, int> loginsOn;
    for (const auto& f : server.Frames())
      if (f.frame.type == 2) dup += ++loginsOn[f.connection] > 1 ? 1 : 0;
    return dup;
  }

  void VerifyAfterRecovery() {
    ASSERT_NO_FATAL_FAILURE(Recover());
    EXPECT_EQ(SendAndCountLost(5), 0);
    EXPECT_EQ(logins, net->opens) << "one hall login per opened connection";
    EXPECT_EQ(Duplicates(), 0);
    // Every frame reported sent after the last reopen arrived, in order.
    std::vector<int> want;
    for (const auto& s : sent_)
      if (s.ok && s.open == net->opens) want.push_back(s.seq);
    std::vector<int> got;
    const std::set<int> wanted(want.begin(), want.end());
    for (int s : Seqs(kSeqCommand, "seq:"))
      if (wanted.count(s)) got.push_back(s);
    EXPECT_EQ(got, want);
    // The reopen queue went out, each item at most once and none left.
    EXPECT_EQ(net->pendingAfterReopen(), 0u);
    EXPECT_LE(Seqs(kQueueCommand, "q:").size(), static_cast<size_t>(nextQueued_));
  }

  // A script that fires once when armed.
  std::atomic<bool> armed{false};
  std::vector<Sent> sent_;
  int nextSeq_ = 0;
  int nextQueued_ = 0;
};

// What the server does to the link, started once the client is connected and logged in.
struct Fault {
  const char* name;
  void (*run)(ReliabilityTest& t);
  // The reopened link stays up, so the reopen queue's items all arrive (otherwise they may
  // be lost with the link they went out on, but are never sent again).
  bool queueArrives = true;
};

class DropTable : public ReliabilityTest, public ::testing::WithParamInterface<Fault> {
 public:
  static void Drop(ReliabilityTest& t) {
    t.service.CloseAllWs();
    ASSERT_TRUE(loopback::DrainUntil([&] { return !t.net->IsConnected(); }));
  }
};

TEST_P(DropTable, TheClientComesBackAndNothingIsWrittenTwiceOrLostAfterTheReopen) {
  NetWorkManager::MAX_RECONNECT_COUNT = -1;
  ConnectFirst();
  QueueItems(3);
  SendNumbered(3);
  GetParam().run(*this);
  VerifyAfterRecovery();
  EXPECT_GE(net->opens, 2) << "the fault made the client reconnect";
  if (GetParam().queueArrives) {
    EXPECT_EQ(Seqs(kQueueCommand, "q:").size(), 3u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DropTable,
    ::testing::Values(
        Fault{"RefusedHandshake",
              [](ReliabilityTest& t) {
                t.service.SetDropConnections(true);
                DropTable::Drop(t);
                for (int i = 0; i < 3; ++i) t.TickAndSettle();
                EXPECT_EQ(t.net->opens, 1) << "refused handshakes never open";
                t.service.SetDropConnections(false);
              }},
        Fault{"CloseBeforeLoginAnswer",
              [](ReliabilityTest& t) {
                t.server.SetAnswerLogin(false);
                t.armed = true;
                auto* server = &t.server;
                auto* armed = &t.armed;
                t.server.OnFrame([server, armed](const loopback::ReceivedGameFrame& f, loopback::WsPeer& peer) {
                  if (f.frame.type == 2 && armed->exchange(false)) {
                    peer.Close();
                    server->SetAnswerLogin(true);
                  }
                });
                DropTable::Drop(t);
                // Ticks until the server took the login (and closed); the close then comes
                // without more ticks, which could start the next attempt.
                ASSERT_TRUE(t.TickUntil([&] { return !t.armed; }, 5));
                ASSERT_TRUE(loopback::DrainUntil([&] { return !t.net->IsConnected(); }));
              },
              false},
        Fault{"CloseAfterLoginAnswer",
              [](ReliabilityTest& t) {
                t.armed = true;
                auto* armed = &t.armed;
                t.server.OnFrame([armed](const loopback::ReceivedGameFrame& f, loopback::WsPeer& peer) {
                  if (f.frame.type == 2 && armed->exchange(false)) peer.Close();
                });
                DropTable::Drop(t);
                // Ticks until the server took the login (and closed); the close then comes
                // without more ticks, which could start the next attempt.
                ASSERT_TRUE(t.TickUntil([&] { return !t.armed; }, 5));
                ASSERT_TRUE(loopback::DrainUntil([&] { return !t.net->IsConnected(); }));
              },
              false},
        Fault{"CloseMidFrame",
              [](ReliabilityTest& t) {
                t.armed = true;
                auto* armed = &t.armed;
                t.server.OnFrame([armed](const loopback::ReceivedGameFrame& f, loopback::WsPeer& peer) {
                  if (f.frame.command == kSeqCommand && armed->exchange(false)) peer.CloseMidMessage(300);
                });
                t.SendNumbered(1);
                ASSERT_TRUE(loopback::DrainUntil([&] { return !t.net->IsConnected(); }));
              }},
        Fault{"WithheldPongs",
              [](ReliabilityTest& t) {
                t.server.SetAnswerPings(false);
                ASSERT_TRUE(t.TickUntil([&] { return !t.net->IsConnected(); }, 40));
                t.server.SetAnswerPings(true);
              }},
        Fault{"CloseDuringBurst",
              [](ReliabilityTest& t) {
                auto count = std::make_shared<std::atomic<int>>(0);
                t.server.OnFrame([count](const loopback::ReceivedGameFrame& f, loopback::WsPeer& peer) {
                  if (f.frame.command == kSeqCommand && ++*count == 20) peer.Close();
                });
                t.SendNumbered(50);
                ASSERT_TRUE(loopback::DrainUntil([&] { return !t.net->IsConnected(); }));
                t.server.OnFrame(nullptr);
              }},
        Fault{"FirstAddressRefusedSecondGood",
              [](ReliabilityTest& t) {
                auto refused = std::make_unique<loopback::LoopbackService>();
                const int refusedPort = refused->wssPort();
                refused->Refuse();
                t.alternates = {{"127.0.0.1", refusedPort}, {"ws://127.0.0.1", t.service.wssPort()}};
                NetConfig::hallPort = 1;  // the address in use is gone for good
                DropTable::Drop(t);
                t.TickAndSettle();
                EXPECT_EQ(NetConfig::hallPort, refusedPort);
                EXPECT_EQ(t.net->opens, 1);
                ASSERT_TRUE(t.TickUntil([&] { return t.LoggedIn(); }, 5));
                EXPECT_EQ(NetConfig::hallPort, t.service.wssPort());
              }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST_F(ReliabilityTest, TheLateEndOfAnAbandonedAttemptNeverDropsTheLinkThatReplacedIt) {
  NetWorkManager::MAX_RECONNECT_COUNT = -1;
  ConnectFirst();
  auto silent = std::make_unique<loopback::LoopbackService>();
  silent->SetSilent(true);  // accepts and never answers the handshake
  alternates = {{"127.0.0.1", silent->wssPort()}, {"127.0.0.1", service.wssPort()}};
  DropTable::Drop(*this);
  Tick();
  ASSERT_TRUE(net->socketConnecting());
  EXPECT_EQ(NetConfig::hallPort, silent->wssPort());
  // The overlay's countdown runs out: the hanging attempt is abandoned and the next one,
  // a second later, opens on the good address.
  net->CancelReConnect();
  EXPECT_FALSE(net->socketConnecting());
  ASSERT_TRUE(TickUntil([&] { return LoggedIn(); }, 3));
  const int opens = net->opens;
  // Now the abandoned attempt ends: its server goes away under it.
  silent.reset();
  loopback::DrainFor(std::chrono::milliseconds(100));
  for (int i = 0; i < 3; ++i) TickAndSettle();
  EXPECT_TRUE(net->IsConnected());
  EXPECT_EQ(net->opens, opens);
  EXPECT_EQ(SendAndCountLost(3), 0);
}

TEST_F(ReliabilityTest, SoakOf200RandomDrops) {
  NetWorkManager::MAX_RECONNECT_COUNT = -1;
  std::mt19937 rng(20261230);
  ConnectFirst();
  std::atomic<int> mode{0};  // 1: close mid-frame on the next numbered frame, 2: close after the login answer
  server.OnFrame([this, &mode](const loopback::ReceivedGameFrame& f, loopback::WsPeer& peer) {
    if (mode == 1 && f.frame.command == kSeqCommand && armed.exchange(false)) peer.CloseMidMessage(200);
    if (mode == 2 && f.frame.type == 2 && armed.exchange(false)) peer.Close();
  });
  auto down = [&] { return loopback::DrainUntil([&] { return !net->IsConnected(); }); };
  int lostAfterReopen = 0;
  int kinds[5] = {};
  for (int drop = 0; drop < 200; ++drop) {
    QueueItems(1);
    SendNumbered(2);
    const int kind = static_cast<int>(rng() % 100);
    if (kind < 40) {  // the server closes the link
      ++kinds[0];
      service.CloseAllWs();
      ASSERT_TRUE(down()) << "drop " << drop;
    } else if (kind < 60) {  // a frame cut off mid-way
      ++kinds[1];
      mode = 1;
      armed = true;
      SendNumbered(1);
      ASSERT_TRUE(down()) << "drop " << drop;
    } else if (kind < 80) {  // the next one or two handshakes are refused
      ++kinds[2];
      service.SetDropConnections(true);
      service.CloseAllWs();
      ASSERT_TRUE(down()) << "drop " << drop;
      const int refusals = 1 + static_cast<int>(rng() % 2);
      for (int i = 0; i < refusals; ++i) TickAndSettle();
      service.SetDropConnections(false);
    } else if (kind < 97) {  // the reopened link drops again right after the login answer
      ++kinds[3];
      mode = 2;
      armed = true;
      service.CloseAllWs();
      ASSERT_TRUE(down()) << "drop " << drop;
      ASSERT_TRUE(TickUntil([&] { return !armed; }, 10)) << "drop " << drop;
      ASSERT_TRUE(loopback::DrainUntil([&] { return !net->IsConnected(); })) << "drop " << drop;
    } else {  // pongs stop until the link is declared dead
      ++kinds[4];
      server.SetAnswerPings(false);
      ASSERT_TRUE(TickUntil([&] { return !net->IsConnected(); }, 40)) << "drop " << drop;
      server.SetAnswerPings(true);
    }
    ASSERT_NO_FATAL_FAILURE(Recover()) << "drop " << drop;
    lostAfterReopen += SendAndCountLost(2);
  }
  VerifyAfterRecovery();
  const int reconnects = net->opens - 1;
  const int duplicates = Duplicates();
  std::printf("soak: 200 drops (close %d, mid-frame %d, refused %d, after login %d, pongs %d): reconnects %d, "
              "duplicates %d, frames lost after a reopen %d, hall logins %d\n",
              kinds[0], kinds[1], kinds[2], kinds[3], kinds[4], reconnects, duplicates, lostAfterReopen, logins);
  RecordProperty("reconnects", reconnects);
  RecordProperty("duplicates", duplicates);
  RecordProperty("lostAfterReopen", lostAfterReopen);
  EXPECT_GE(reconnects, 200);
  EXPECT_EQ(duplicates, 0);
  EXPECT_EQ(lostAfterReopen, 0);
  EXPECT_EQ(logins, net->opens);
}

}  // namespace
}  // namespace nettest
