// One frame of the tween manager with 1,000 running tweens (target: below 200 µs).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/tween/tween_manager.h"

namespace {

struct Target {
  std::shared_ptr<int> life = std::make_shared<int>(0);
  std::weak_ptr<const void> LifeToken() const { return life; }
  engine::Vector3 position;
  float alpha = 1;
};

// Half float fades, half 3-D moves, all tied to a live target, all endless so that every
// frame steps all of them.
void BM_StepThousandTweens(benchmark::State& state) {
  engine::TweenManager m;
  std::vector<Target> targets(1000);
  for (size_t i = 0; i < targets.size(); ++i) {
    Target* t = &targets[i];
    if (i % 2 == 0) {
      m.To([t] { return t->alpha; }, [t](float a) { t->alpha = a; }, 0.0f, 1.0f + 0.001f * static_cast<float>(i))
          .SetEase(engine::Ease::OutQuad)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetTarget(t);
    } else {
      m.To([t] { return t->position; }, [t](engine::Vector3 p) { t->position = p; }, engine::Vector3(100, 50, 0),
           0.5f + 0.001f * static_cast<float>(i))
          .SetEase(engine::Ease::OutBack)
          .SetLoops(-1, engine::LoopType::Restart)
          .SetTarget(t);
    }
  }
  m.Step(0.0f, 0.0f);  // start them all
  for (auto _ : state) {
    m.Step(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(targets.data());
  }
  state.counters["tweens"] = static_cast<double>(m.TotalPlaying());
}
BENCHMARK(BM_StepThousandTweens)->Unit(benchmark::kMicrosecond);

// A thousand short tweens made, run to the end and dropped, per iteration: the churn of
// windows and tables that start many brief tweens.
void BM_CreateRunAndDropThousandTweens(benchmark::State& state) {
  engine::TweenManager m;
  std::vector<float> values(1000);
  for (auto _ : state) {
    for (float& v : values) m.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.05f);
    for (int f = 0; f < 4; ++f) m.Step(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_CreateRunAndDropThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
