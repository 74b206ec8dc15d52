// Tick-timer polling (10,000 idle timers, 10,000 due ones) and a disabled log call.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/log/debuger.h"
#include "core/tick_timer.h"
#include "engine/time.h"
#include "support/fake_clock.h"

namespace {

constexpr int kTimers = 10000;

void FillTable(TickTimer& t, uint32_t interval) {
  for (int i = 0; i < kTimers; ++i) t.AddTimer(interval, TimerBase::Callback([](int32_t) {}), {}, 0);
}

// Nothing is due: one clock read and a look at the earliest timer.
void BM_PollIdleTimers(benchmark::State& state) {
  TickTimer t(true);
  FillTable(t, 3600 * 1000);
  for (auto _ : state) t.Poll();
  state.counters["pending"] = static_cast<double>(t.PendingCount());
}
BENCHMARK(BM_PollIdleTimers);

// Every timer is due at each poll. Argument 0: the poll alone (the 10,000 deferred callbacks
// are drained outside the timing); 1: poll and drain.
void BM_PollDueTimers(benchmark::State& state) {
  const bool timeDrain = state.range(0) != 0;
  testsupport::FakeClock clock;
  engine::WallClock::Set(&clock);
  TickTimer t(true);
  FillTable(t, 1000);
  for (auto _ : state) {
    clock.Advance(1.0);
    t.Poll();
    if (!timeDrain) state.PauseTiming();
    t.DrainCallbacks();
    if (!timeDrain) state.ResumeTiming();
  }
  engine::WallClock::Set(nullptr);
  state.SetItemsProcessed(state.iterations() * kTimers);
}
BENCHMARK(BM_PollDueTimers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DisabledLog(benchmark::State& state) {
  auto cfg = std::make_shared<LogConfig>();
  cfg->enableSave = false;
  cfg->enableLog = false;
  Debuger::InitSettings(cfg);
  int i = 0;
  for (auto _ : state) {
    Debuger::Log("value {0} of {1}", i++, "text");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DisabledLog);

}  // namespace

BENCHMARK_MAIN();
