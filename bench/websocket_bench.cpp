// 100-byte binary messages over loopback: the engine's WebSocket (network thread, delivery
// through the main-thread queue) against a bare asynchronous Beast client doing the same work:
// its own I/O thread, messages handed to the caller through a locked queue, and the same
// batching rule (messages queued together leave in one socket write, through the same
// gathering layer). The caller drains both the same way.
//
// Each iteration runs the engine and the bare client once each, one after the other, so load
// from elsewhere on the machine falls on both; the counters are medians over the iterations
// and their ratio (engine / bare). CPU time is read per thread: the caller's and the I/O
// thread's, for each side, per message (per round trip for RoundTrip). The caller spins on its
// drain, so its CPU equals its wall time on both sides; io_cpu_ratio compares the I/O threads.
//   Throughput/<tls>: 1,000 messages queued at once, then a fence whose echo says the server
//     has read them all.
//   RoundTrip/<tls>: 100 sequential request/echo pairs.
//   FramePaced/<tls>: the server pushes stamped messages at random moments; the caller drains
//     once per 16.7 ms frame; the counters give the latency from push to delivery.
// Run briefly by ctest; for figures run e.g. --benchmark_min_time=3.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/main_thread.h"
#include "engine/net/coalescing_stream.h"
#include "engine/net/io_thread.h"
#include "engine/net/tls_settings.h"
#include "engine/net/websocket.h"
#include "loopback/loopback_service.h"
#include "loopback/main_thread_wait.h"
#include "loopback/test_pki.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Clock = std::chrono::steady_clock;
using error_code = boost::system::error_code;

constexpr size_t kMessage = 100;
constexpr int kBatch = 1000;
constexpr int kRoundTrips = 100;
constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr int kFramesPerRun = 6;

// First byte: 'R' echo (round trip), 'O' swallow (one way), 'F' echo (fence), 'P' pushed by
// the server (with its push time after it).
std::vector<uint8_t> Message(char kind) {
  std::vector<uint8_t> m(kMessage, 0x42);
  m[0] = static_cast<uint8_t>(kind);
  return m;
}

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The CPU time of the thread that runs `ioc` (asked on that thread).
double IoThreadCpuSeconds(asio::io_context& ioc) {
  std::promise<double> p;
  auto f = p.get_future();
  asio::post(ioc, [&p] { p.set_value(ThreadCpuSeconds()); });
  return f.get();
}

int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

// Delivery latency of a pushed message, in milliseconds.
double PushLatencyMs(const uint8_t* data, size_t size) {
  int64_t pushed = 0;
  if (size < 1 + sizeof pushed) return 0;
  std::memcpy(&pushed, data + 1, sizeof pushed);
  return static_cast<double>(NowNs() - pushed) * 1e-6;
}

// --- the bare client ---

template <class Next>
class BareClient : public std::enable_shared_from_this<BareClient<Next>> {
 public:
  using Ws = websocket::stream<engine::netdetail::CoalescingStream<Next>>;

  template <class... Args>
  explicit BareClient(Args&&... args) : ws_(ioc_, std::forward<Args>(args)...) {}

  // Pending reads hold the client, so it is stopped explicitly: the socket closes, the
  // handlers end and the thread with them.
  void Stop() {
    if (!thread_.joinable()) return;
    asio::post(ioc_, [this] {
      error_code ignored;
      beast::get_lowest_layer(ws_).socket().close(ignored);
      work_.reset();
    });
    thread_.join();
  }

  // Connects and shakes hands on the client's own thread, then reads for good.
  bool Open(const asio::ip::tcp::endpoint& ep, bool tls) {
    ws_.next_layer().SetOwner(this->weak_from_this());
    thread_ = std::thread([this] { ioc_.run(); });
    std::promise<bool> opened;
    auto done = opened.get_future();
    asio::post(ioc_, [this, ep, tls, &opened] {
      beast::get_lowest_layer(ws_).async_connect(ep, [this, tls, &opened](error_code ec) {
        if (ec) return opened.set_value(false);
        beast::get_lowest_layer(ws_).socket().set_option(asio::ip::tcp::no_delay(true));
        auto handshake = [this, &opened] {
          ws_.binary(true);
          ws_.async_handshake("127.0.0.1", "/", [this, &opened](error_code ec) {
            opened.set_value(!ec);
            if (!ec) Read();
          });
        };
        if constexpr (!std::is_same_v<Next, beast::tcp_stream>) {
          if (tls) {
            auto& s = ws_.next_layer().next_layer();
            s.set_verify_callback(asio::ssl::host_name_verification("127.0.0.1"));
            s.async_handshake(asio::ssl::stream_base::client, [handshake, &opened](error_code ec) {
              if (ec) return opened.set_value(false);
              handshake();
            });
            return;
          }
        }
        handshake();
      });
    });
    return done.get();
  }

  // Any thread; messages sent together leave together.
  void Send(std::vector<uint8_t> m) {
    bool post = false;
    {
      std::lock_guard lock(outMu_);
      outbox_.push_back(std::move(m));
      if (!drainPosted_) post = drainPosted_ = true;
    }
    if (post) asio::post(ioc_, [self = this->shared_from_this()] { self->DrainOutbox(); });
  }

  // The caller's side: hands over what arrived since the last call.
  template <class F>
  size_t Drain(F&& onMessage) {
    std::deque<std::vector<uint8_t>> got;
    {
      std::lock_guard lock(inMu_);
      got.swap(inbox_);
    }
    for (auto& m : got) onMessage(m);
    return got.size();
  }

  double IoCpuSeconds() { return IoThreadCpuSeconds(ioc_); }

 private:
  void Read() {
    ws_.async_read(buffer_, [self = this->shared_from_this()](error_code ec, size_t) {
      if (ec) return;
      auto bytes = self->buffer_.data();
      std::vector<uint8_t> m(static_cast<const uint8_t*>(bytes.data()),
                             static_cast<const uint8_t*>(bytes.data()) + bytes.size());
      self->buffer_.consume(self->buffer_.size());
      {
        std::lock_guard lock(self->inMu_);
        self->inbox_.push_back(std::move(m));
      }
      self->Read();
    });
  }

  void DrainOutbox() {
    {
      std::lock_guard lock(outMu_);
      drainPosted_ = false;
      for (auto& m : outbox_) writing_.push_back(std::move(m));
      outbox_.clear();
    }
    WriteNext();
  }

  void WriteNext() {
    if (writeBusy_) return;
    if (writing_.empty()) return ws_.next_layer().Uncork();
    writeBusy_ = true;
    ws_.next_layer().Cork();
    ws_.async_write(asio::buffer(writing_.front()), [self = this->shared_from_this()](error_code ec, size_t) {
      self->writeBusy_ = false;
      self->writing_.pop_front();
      if (ec) self->writing_.clear();
      self->WriteNext();
    });
  }

  asio::io_context ioc_;
  asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(ioc_);
  Ws ws_;
  std::thread thread_;
  beast::flat_buffer buffer_;
  std::deque<std::vector<uint8_t>> writing_;
  bool writeBusy_ = false;
  std::mutex outMu_, inMu_;
  std::deque<std::vector<uint8_t>> outbox_, inbox_;
  bool drainPosted_ = false;
};

// Either kind of bare client behind one face.
struct Bare {
  std::unique_ptr<asio::ssl::context> tls;
  std::shared_ptr<BareClient<beast::tcp_stream>> plain;
  std::shared_ptr<BareClient<beast::ssl_stream<beast::tcp_stream>>> secure;

  Bare(const loopback::LoopbackService& service, bool useTls) {
    asio::ip::tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), useTls ? service.wssPort() : service.wsPort());
    if (useTls) {
      tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
      tls->load_verify_file(loopback::TestPki::Shared().caFile().string());
      tls->set_verify_mode(asio::ssl::verify_peer);
      secure = std::make_shared<BareClient<beast::ssl_stream<beast::tcp_stream>>>(*tls);
      ok = secure->Open(ep, true);
    } else {
      plain = std::make_shared<BareClient<beast::tcp_stream>>();
      ok = plain->Open(ep, false);
    }
  }
  ~Bare() {
    if (secure) secure->Stop();
    if (plain) plain->Stop();
  }
  bool ok = false;
  void Send(std::vector<uint8_t> m) { secure ? secure->Send(std::move(m)) : plain->Send(std::move(m)); }
  template <class F>
  size_t Drain(F&& f) {
    return secure ? secure->Drain(f) : plain->Drain(f);
  }
  double IoCpuSeconds() { return secure ? secure->IoCpuSeconds() : plain->IoCpuSeconds(); }
};

// --- the engine side ---

struct Engine {
  std::unique_ptr<engine::WebSocket> ws;
  size_t received = 0;  // echoes and fences
  std::vector<double> pushLatencies;

  Engine(const loopback::LoopbackService& service, bool tls) {
    ws = std::make_unique<engine::WebSocket>(tls ? service.WssUrl() : service.WsUrl());
    ws->OnBinaryMessage += [this](const std::vector<uint8_t>& m) {
      if (!m.empty() && m[0] == 'P') pushLatencies.push_back(PushLatencyMs(m.data(), m.size()));
      else ++received;
    };
    ws->Open();
    loopback::DrainUntil([&] { return ws->IsOpen(); });
  }
  ~Engine() {
    ws->Close();
    loopback::DrainFor(std::chrono::milliseconds(20));
  }
  size_t Drain() { return engine::MainThreadQueue::Instance().Drain(); }
  static double IoCpuSeconds() { return IoThreadCpuSeconds(engine::IoThread::Instance().Context()); }
};

// --- measuring ---

struct Run {
  double seconds = 0, mainCpu = 0, ioCpu = 0;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

template <class Body, class IoCpu>
Run Measure(Body&& body, IoCpu&& ioCpu) {
  const double io0 = ioCpu(), cpu0 = ThreadCpuSeconds();
  const auto t0 = Clock::now();
  body();
  Run r;
  r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  r.mainCpu = ThreadCpuSeconds() - cpu0;
  r.ioCpu = ioCpu() - io0;
  return r;
}

// Medians of both sides and their ratios, as counters.
void Report(benchmark::State& state, const std::vector<Run>& engineRuns, const std::vector<Run>& bareRuns,
            double messagesPerRun) {
  auto per = [&](const std::vector<Run>& runs, auto field) {
    std::vector<double> v;
    for (const auto& r : runs) v.push_back(field(r));
    return Median(v);
  };
  auto rate = [&](const Run& r) { return messagesPerRun / r.seconds; };
  auto cpu = [&](const Run& r) { return (r.mainCpu + r.ioCpu) / messagesPerRun * 1e6; };
  auto mainCpu = [&](const Run& r) { return r.mainCpu / messagesPerRun * 1e6; };
  auto ioCpu = [&](const Run& r) { return r.ioCpu / messagesPerRun * 1e6; };
  const double er = per(engineRuns, rate), br = per(bareRuns, rate);
  const double ec = per(engineRuns, cpu), bc = per(bareRuns, cpu);
  state.counters["engine_msg_per_s"] = er;
  state.counters["bare_msg_per_s"] = br;
  state.counters["ratio_of_medians"] = br > 0 ? er / br : 0;
  state.counters["engine_cpu_us_per_msg"] = ec;
  state.counters["bare_cpu_us_per_msg"] = bc;
  state.counters["cpu_ratio"] = bc > 0 ? ec / bc : 0;
  state.counters["engine_main_cpu_us"] = per(engineRuns, mainCpu);
  state.counters["engine_io_cpu_us"] = per(engineRuns, ioCpu);
  state.counters["bare_main_cpu_us"] = per(bareRuns, mainCpu);
  state.counters["bare_io_cpu_us"] = per(bareRuns, ioCpu);
  // The caller spins on its drain on both sides, so the main threads' CPU is their wall time;
  // the I/O threads' CPU is where the two differ.
  const double eio = per(engineRuns, ioCpu), bio = per(bareRuns, ioCpu);
  state.counters["io_cpu_ratio"] = bio > 0 ? eio / bio : 0;
  state.counters["pairs"] = static_cast<double>(engineRuns.size());
}

loopback::LoopbackService* gService = nullptr;

// Spins on the drain (as a frame loop at full speed would) until the condition holds.
template <class Drain, class Done>
bool SpinUntil(Drain&& drain, Done&& done) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!done()) {
    drain();
    if (Clock::now() > deadline) return false;
  }
  return true;
}

// One-way batches or round trips, the two sides interleaved.
void RunPairs(benchmark::State& state, bool oneWay) {
  const bool tls = state.range(0) != 0;
  Engine eng(*gService, tls);
  Bare bare(*gService, tls);
  if (!eng.ws->IsOpen() || !bare.ok) return state.SkipWithError("could not connect");
  size_t bareReceived = 0;
  auto bareDrain = [&] { bare.Drain([&](const std::vector<uint8_t>&) { ++bareReceived; }); };
  const auto o = Message('O'), f = Message('F'), r = Message('R');
  std::vector<Run> engineRuns, bareRuns;
  bool failed = false;
  // One run of the case on either side: the same sends, the same waits.
  auto runOn = [&](auto&& send, auto&& drain, const size_t& received) {
    if (oneWay) {
      const size_t target = received + 1;
      for (int i = 0; i < kBatch; ++i) send(o);
      send(f);
      failed |= !SpinUntil(drain, [&] { return received >= target; });
    } else {
      for (int i = 0; i < kRoundTrips && !failed; ++i) {
        const size_t target = received + 1;
        send(r);
        failed |= !SpinUntil(drain, [&] { return received >= target; });
      }
    }
  };
  auto engineRun = [&] {
    runOn([&](const std::vector<uint8_t>& m) { eng.ws->SendBinary(m); }, [&] { eng.Drain(); }, eng.received);
  };
  auto bareRun = [&] { runOn([&](const std::vector<uint8_t>& m) { bare.Send(m); }, bareDrain, bareReceived); };
  bool engineFirst = true;
  for (auto _ : state) {
    // Alternate which side goes first, so neither always runs on a cache or a core the other warmed.
    if (engineFirst) {
      engineRuns.push_back(Measure(engineRun, Engine::IoCpuSeconds));
      bareRuns.push_back(Measure(bareRun, [&] { return bare.IoCpuSeconds(); }));
    } else {
      bareRuns.push_back(Measure(bareRun, [&] { return bare.IoCpuSeconds(); }));
      engineRuns.push_back(Measure(engineRun, Engine::IoCpuSeconds));
    }
    engineFirst = !engineFirst;
    if (failed) return state.SkipWithError("an answer did not come back");
  }
  const double perRun = oneWay ? kBatch : kRoundTrips;
  Report(state, engineRuns, bareRuns, perRun);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * perRun));
}

void BM_Throughput(benchmark::State& state) { RunPairs(state, true); }
void BM_RoundTrip(benchmark::State& state) { RunPairs(state, false); }

// Both sides connected at once; the server pushes to both; the caller drains both once a frame
// (alternating which goes first).
void BM_FramePaced(benchmark::State& state) {
  const bool tls = state.range(0) != 0;
  Engine eng(*gService, tls);
  Bare bare(*gService, tls);
  if (!eng.ws->IsOpen() || !bare.ok) return state.SkipWithError("could not connect");
  std::vector<double> bareLatencies;
  std::atomic<bool> pushing{true};
  std::thread pusher([&] {
    std::mt19937 gen(7);
    std::exponential_distribution<double> gap(1.0 / 2.0);  // a push every 2 ms on average
    while (pushing.load()) {
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(gap(gen)));
      std::string m(kMessage, 'p');
      m[0] = 'P';
      const int64_t now = NowNs();
      std::memcpy(m.data() + 1, &now, sizeof now);
      gService->PushBinary(std::move(m));
    }
  });
  bool engineFirst = true;
  for (auto _ : state) {
    auto next = Clock::now();
    for (int frame = 0; frame < kFramesPerRun; ++frame) {
      next += kFrame;
      std::this_thread::sleep_until(next);
      auto drainBare = [&] {
        bare.Drain([&](const std::vector<uint8_t>& m) {
          if (!m.empty() && m[0] == 'P') bareLatencies.push_back(PushLatencyMs(m.data(), m.size()));
        });
      };
      if (engineFirst) {
        eng.Drain();
        drainBare();
      } else {
        drainBare();
        eng.Drain();
      }
      engineFirst = !engineFirst;
    }
  }
  pushing = false;
  pusher.join();
  auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
  };
  state.counters["engine_latency_ms_mean"] = mean(eng.pushLatencies);
  state.counters["engine_latency_ms_median"] = Median(eng.pushLatencies);
  state.counters["bare_latency_ms_mean"] = mean(bareLatencies);
  state.counters["bare_latency_ms_median"] = Median(bareLatencies);
  state.counters["engine_added_ms_per_msg"] = mean(eng.pushLatencies) - mean(bareLatencies);
  state.counters["messages"] = static_cast<double>(eng.pushLatencies.size());
}

// Arg 0: ws://, 1: wss://.
BENCHMARK(BM_Throughput)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundTrip)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePaced)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::MainThreadQueue::Instance().BindToCurrentThread();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
    loopback::LoopbackService service;
    service.OnWsMessage([](const loopback::WsMessage& m, loopback::WsPeer& peer) {
      if (!m.data.empty() && m.data[0] != 'O') peer.SendBinary(m.data);
    });
    gService = &service;
    benchmark::RunSpecifiedBenchmarks();
    gService = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
