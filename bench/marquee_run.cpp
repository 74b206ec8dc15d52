// One frame of the marquee's moving band: three texts on their way across and the follower
// of the newest still pending, the client log quiet. The band is the control as the template
// builds it (a 1200-wide rectangle, a row with a horizontal layout group, an emoji text cell).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "chat/emojipro/emoji_text_pro.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "social/chat/world/marquee.h"
#include "support/bench_helpers.h"
#include "support/fake_clock.h"
#include "support/ui_builders.h"

namespace {

using namespace engine;
using Game::Hall::MarqueeCtl;
using Game::Hall::MarqueeMsg;

constexpr float kFrame = 1.0f / 60;

struct Band {
  testsupport::FakeClock clock;
  std::unique_ptr<Runtime> runtime;
  GameObject* root = nullptr;
  MarqueeCtl* ctl = nullptr;

  Band() {
    testsupport::QuietClientLog();
    RuntimeOptions o;
    o.clock = &clock;
    o.wallClock = &clock;
    runtime = std::make_unique<Runtime>(o);
    root = GameObject::CreateUI("Canvas");
    root->AddComponent<Canvas>();
    Build();
  }
  ~Band() { runtime.reset(); }

  // A fresh control with four ready notices, run until three texts move and one is pending.
  void Build() {
    if (ctl) Object::DestroyImmediate(ctl->gameObject());
    GameObject* band = testsupport::PlaceUI("ContMarqueeCtl", root->transform(), {0, 0}, {1200, 76});
    GameObject* row = testsupport::PlaceUI("MoveTag", band->transform(), {0, 0}, {6000, 76});
    row->AddComponent<HorizontalLayoutGroup>()->SetSpacing(100);
    GameObject* cell = testsupport::PlaceUI("cell", row->transform(), {0, 0}, {200, 60});
    cell->AddComponent<Trelm_EmojiFramework::Trelm_EmojiTextPro>()->SetFontSize(40);
    ctl = band->AddComponent<MarqueeCtl>();
    ctl->fieldPaths = {{"MoveTag", "MoveTag"}, {"cell", "MoveTag/cell"}};
    ctl->Init();
    for (int64_t id = 1; id <= 4; ++id) {
      MarqueeMsg m;
      m.id = id;
      m.texts = {{"Notice number " + std::to_string(id) + ": double coins tonight", 1, "en"}};
      m.duration = -1e30f;
      ctl->AddMsg(m);
    }
    for (int i = 0; i < 2000 && !Ready(); ++i) {
      clock.Advance(kFrame);
      ctl->Step(kFrame);
    }
  }
  bool Ready() const {
    return ctl->state() == MarqueeCtl::State::Run && ctl->moving().size() == 3 && ctl->hasPending();
  }
};

void BM_MarqueeRunFrame(benchmark::State& state) {
  Band b;
  if (!b.Ready()) {
    state.SkipWithError("the band never held three texts and a pending one");
    return;
  }
  for (auto _ : state) {
    if (!b.Ready()) {
      state.PauseTiming();
      b.Build();
      state.ResumeTiming();
    }
    b.ctl->Run(kFrame);
  }
  state.counters["moving"] = static_cast<double>(b.ctl->moving().size());
}
BENCHMARK(BM_MarqueeRunFrame);

}  // namespace

BENCHMARK_MAIN();
