// Cost of one engine frame. "Frame/1000 updates" is one Step with 1,000 active components
// that each have an Update; "direct calls" makes the same 1,000 virtual calls without the
// engine, so the difference is the stand-in's own cost per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "support/fake_clock.h"

namespace {

int64_t gSink = 0;

class Ticker : public engine::MonoBehaviour {
 public:
  void Update() override { ++gSink; }
};

class Idle : public engine::MonoBehaviour {};

struct World {
  testsupport::FakeClock clock;
  engine::Runtime runtime{engine::RuntimeOptions{&clock, &clock}};

  template <class T>
  void Populate(int n) {
    for (int i = 0; i < n; ++i) engine::GameObject::Create("obj")->AddComponent<T>();
    Step();  // runs the Start calls
  }
  void Step() {
    clock.Advance(1.0 / 60.0);
    runtime.Step(1.0f / 60.0f);
  }
};

void BM_FrameEmpty(benchmark::State& state) {
  World w;
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_FrameEmpty);

void BM_Frame1000Updates(benchmark::State& state) {
  World w;
  w.Populate<Ticker>(1000);
  for (auto _ : state) w.Step();
  benchmark::DoNotOptimize(gSink);
}
BENCHMARK(BM_Frame1000Updates);

void BM_Frame1000ComponentsWithoutUpdate(benchmark::State& state) {
  World w;
  w.Populate<Idle>(1000);
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_Frame1000ComponentsWithoutUpdate);

void BM_DirectCalls1000(benchmark::State& state) {
  std::vector<std::unique_ptr<engine::MonoBehaviour>> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(std::make_unique<Ticker>());
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(gSink);
}
BENCHMARK(BM_DirectCalls1000);

}  // namespace

BENCHMARK_MAIN();
