// 100-byte binary messages over loopback: the engine's WebSocket (network thread, delivery
// through the main-thread queue) side by side with a bare synchronous Beast client talking
// to the same server. Round trips: send one, wait for its echo. One way: send a batch, then
// a fence message whose echo says the server has read them all.
#include <benchmark/benchmark.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/main_thread.h"
#include "engine/net/tls_settings.h"
#include "engine/net/websocket.h"
#include "loopback/loopback_service.h"
#include "loopback/main_thread_wait.h"
#include "loopback/test_pki.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

constexpr size_t kMessage = 100;
constexpr int kBatch = 1000;

// First byte: 'R' echo (round trip), 'O' swallow (one way), 'F' echo (fence).
std::vector<uint8_t> Message(char kind) {
  std::vector<uint8_t> m(kMessage, 0x42);
  m[0] = static_cast<uint8_t>(kind);
  return m;
}

struct World {
  loopback::LoopbackService service;
  std::unique_ptr<engine::WebSocket> socket[2];  // [tls]
  size_t received[2] = {0, 0};

  World() {
    engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
    service.OnWsMessage([](const loopback::WsMessage& m, loopback::WsPeer& peer) {
      if (!m.data.empty() && m.data[0] != 'O') peer.SendBinary(m.data);
    });
    for (int tls = 0; tls < 2; ++tls) {
      socket[tls] = std::make_unique<engine::WebSocket>(tls ? service.WssUrl() : service.WsUrl());
      socket[tls]->OnBinaryMessage += [this, tls](const std::vector<uint8_t>&) { ++received[tls]; };
      socket[tls]->Open();
      loopback::DrainUntil([&] { return socket[tls]->IsOpen(); });
    }
  }
};

World* gWorld = nullptr;

// Spins on the main-thread queue (as a frame loop at full speed would) until n more arrived.
bool AwaitEngine(int tls, size_t target) {
  auto& q = engine::MainThreadQueue::Instance();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (gWorld->received[tls] < target) {
    q.Drain();
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

void BM_RoundTrip_Engine(benchmark::State& state) {
  const int tls = static_cast<int>(state.range(0));
  auto& ws = *gWorld->socket[tls];
  if (!ws.IsOpen()) return state.SkipWithError("socket not open");
  const auto msg = Message('R');
  for (auto _ : state) {
    size_t target = gWorld->received[tls] + 1;
    ws.SendBinary(msg);
    if (!AwaitEngine(tls, target)) return state.SkipWithError("echo did not come back");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_OneWay_Engine(benchmark::State& state) {
  const int tls = static_cast<int>(state.range(0));
  auto& ws = *gWorld->socket[tls];
  if (!ws.IsOpen()) return state.SkipWithError("socket not open");
  const auto msg = Message('O'), fence = Message('F');
  for (auto _ : state) {
    size_t target = gWorld->received[tls] + 1;
    for (int i = 0; i < kBatch; ++i) ws.SendBinary(msg);
    ws.SendBinary(fence);
    if (!AwaitEngine(tls, target)) return state.SkipWithError("fence did not come back");
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.SetBytesProcessed(state.iterations() * kBatch * static_cast<int64_t>(kMessage));
}

// The same exchanges with Beast used directly and synchronously on the calling thread.
template <class Ws>
struct Bare {
  Ws& ws;
  beast::flat_buffer buffer;
  void Send(const std::vector<uint8_t>& m) { ws.write(asio::buffer(m)); }
  void Receive() {
    ws.read(buffer);
    buffer.consume(buffer.size());
  }
};

template <class Ws>
void RunBare(benchmark::State& state, Ws& ws, bool oneWay) {
  Bare<Ws> bare{ws, {}};
  const auto r = Message('R'), o = Message('O'), f = Message('F');
  for (auto _ : state) {
    if (oneWay) {
      for (int i = 0; i < kBatch; ++i) bare.Send(o);
      bare.Send(f);
    } else {
      bare.Send(r);
    }
    bare.Receive();
  }
  state.SetItemsProcessed(state.iterations() * (oneWay ? kBatch : 1));
  if (oneWay) state.SetBytesProcessed(state.iterations() * kBatch * static_cast<int64_t>(kMessage));
}

void BM_Bare(benchmark::State& state, bool oneWay) {
  const bool tls = state.range(0) != 0;
  asio::io_context ioc;
  asio::ip::tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), tls ? gWorld->service.wssPort() : gWorld->service.wsPort());
  if (tls) {
    asio::ssl::context ctx(asio::ssl::context::tls_client);
    ctx.load_verify_file(loopback::TestPki::Shared().caFile().string());
    ctx.set_verify_mode(asio::ssl::verify_peer);
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws(ioc, ctx);
    beast::get_lowest_layer(ws).connect(ep);
    beast::get_lowest_layer(ws).socket().set_option(asio::ip::tcp::no_delay(true));
    ws.next_layer().set_verify_callback(asio::ssl::host_name_verification("127.0.0.1"));
    ws.next_layer().handshake(asio::ssl::stream_base::client);
    ws.handshake("127.0.0.1", "/");
    ws.binary(true);
    RunBare(state, ws, oneWay);
    ws.close(websocket::close_code::normal);
  } else {
    websocket::stream<beast::tcp_stream> ws(ioc);
    beast::get_lowest_layer(ws).connect(ep);
    beast::get_lowest_layer(ws).socket().set_option(asio::ip::tcp::no_delay(true));
    ws.handshake("127.0.0.1", "/");
    ws.binary(true);
    RunBare(state, ws, oneWay);
    ws.close(websocket::close_code::normal);
  }
}

void BM_RoundTrip_BareBeast(benchmark::State& state) { BM_Bare(state, false); }
void BM_OneWay_BareBeast(benchmark::State& state) { BM_Bare(state, true); }

// Arg 0: ws://, 1: wss://.
BENCHMARK(BM_RoundTrip_Engine)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_RoundTrip_BareBeast)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_OneWay_Engine)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_OneWay_BareBeast)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  engine::MainThreadQueue::Instance().BindToCurrentThread();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    World world;
    gWorld = &world;
    benchmark::RunSpecifiedBenchmarks();
    gWorld = nullptr;
    for (auto& s : world.socket) s->Close();
    loopback::DrainFor(std::chrono::milliseconds(50));
  }
  benchmark::Shutdown();
  return 0;
}
