// Costs of the window framework: one dispatch of the UI event bus to 50 handlers.
#include <benchmark/benchmark.h>

#include <any>
#include <vector>

#include "ui/framework/ui_event_control.h"

namespace {

struct Listener {
  int64_t hits = 0;
  void On(const std::any&) { ++hits; }
};

void BM_UIEventDispatch50(benchmark::State& state) {
  std::vector<Listener> listeners(50);
  for (auto& l : listeners) UIEventControl::AddListener(UIEventEnum::RefershFlushCurrency, &l, &Listener::On);
  const std::any arg = 7;
  for (auto _ : state) UIEventControl::Dispatch(UIEventEnum::RefershFlushCurrency, arg);
  for (auto& l : listeners) UIEventControl::RemoveListener(UIEventEnum::RefershFlushCurrency, &l, &Listener::On);
  benchmark::DoNotOptimize(listeners[49].hits);
}
BENCHMARK(BM_UIEventDispatch50);

}  // namespace

BENCHMARK_MAIN();
