// One received 1 KB hall frame taken from the game connection's receive queue, parsed,
// routed by its message type and handed to its registered listener, beside parsing the same
// frame alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/socket_frames.h"
#include "support/fake_clock.h"

namespace {

std::vector<std::uint8_t> HallFrame() {
  return net::BuildGameFrame(static_cast<std::int32_t>(SocketMsgType::hallMsg), KorvelDomino::Dictionary::Login,
                             std::vector<std::uint8_t>(1024, 0x5A), 1, 1001);
}

void BM_ParseGameFrame(benchmark::State& state) {
  const auto frame = HallFrame();
  for (auto _ : state) {
    auto parsed = net::ParseGameFrame(frame);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_ParseGameFrame);

void BM_ReceivedHallFrameToItsListener(benchmark::State& state) {
  testsupport::FakeClock clock;
  engine::Runtime runtime{engine::RuntimeOptions{&clock, &clock}};
  engine::Debug::SetPrintEnabled(state.range(0) == 2);
  auto front = std::make_shared<LogConfig>();
  front->enableLog = state.range(0) != 0;
  front->enableSave = false;
  Debuger::InitSettings(front);
  auto* net = engine::GameObject::Create("NetWorkManager")->AddComponent<NetWorkManager>();
  std::size_t bytes = 0;
  HallNetEvnentCtrl::AddListener(KorvelDomino::Dictionary::Login,
                                 [&](const std::vector<std::uint8_t>& body) { bytes += body.size(); });
  const auto frame = HallFrame();
  for (auto _ : state) {
    net->AddMsg(frame);
    net->FixedUpdate();
  }
  HallNetEvnentCtrl::RemoveListener(KorvelDomino::Dictionary::Login);
  engine::Debug::SetPrintEnabled(true);
  auto restored = std::make_shared<LogConfig>();
  restored->enableSave = false;
  Debuger::InitSettings(restored);
  if (bytes != 1024 * static_cast<std::size_t>(state.iterations())) state.SkipWithError("a frame missed its listener");
}
// logs 2: the traffic lines printed; 1: the engine's lines built but not printed; 0: besides,
// the game's log front switched off (as a release build runs).
BENCHMARK(BM_ReceivedHallFrameToItsListener)->Arg(2)->ArgName("logs");
BENCHMARK(BM_ReceivedHallFrameToItsListener)->Arg(1)->ArgName("logs");
BENCHMARK(BM_ReceivedHallFrameToItsListener)->Arg(0)->ArgName("logs");

}  // namespace

BENCHMARK_MAIN();
