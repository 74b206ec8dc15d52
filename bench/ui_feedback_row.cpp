// One frame that brings a new conversation row into view: the row of the feedback window is
// filled with a 300-character message (text, time, own head and frame, name) and laid out
// (the text's preferred size, the bubble and the row), without rendering.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "account/login_feedback_window.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/fake_clock.h"
#include "support/ui_builders.h"
#include "ui/text/text_pro.h"

namespace {

struct Scene {
  testsupport::FakeClock clock;
  std::unique_ptr<engine::Runtime> runtime;
  UILoginFeedbackItem* row = nullptr;
  Scene() {
    engine::RuntimeOptions o;
    o.clock = &clock;
    o.wallClock = &clock;
    runtime = std::make_unique<engine::Runtime>(o);
    auto* canvas = engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
    auto* go = testsupport::PlaceUI("OwnItem", canvas->transform(), {0, 0}, {1400, 200});
    auto* bubble = testsupport::PlaceUI("Bubble", go->transform(), {0, 0}, {640, 120});
    bubble->AddComponent<engine::Image>();
    for (const char* name : {"ContentText", "TimeText", "NameText"}) {
      auto* t = testsupport::PlaceUI(name, bubble->transform(), {0, 0}, {600, 40})->AddComponent<Trelm::UGUIPro::TextPro>();
      t->SetFontSize(30);
    }
    testsupport::PlaceUI("Head", go->transform(), {0, 0}, {100, 100});
    testsupport::PlaceUI("Frame", go->transform(), {0, 0}, {120, 120});
    row = go->AddComponent<UILoginFeedbackItem>();
    row->fieldPaths = {{"ContentText", "Bubble/ContentText"}, {"TimeText", "Bubble/TimeText"},
                       {"NameText", "Bubble/NameText"},       {"Bubble", "Bubble"},
                       {"Head", "Head"},                      {"Frame", "Frame"}};
  }
};

void BM_FeedbackRowIntoView(benchmark::State& state) {
  Scene scene;
  account::FeedbackMsgModel messages[2];
  for (int i = 0; i < 2; ++i) {
    messages[i].id = i + 1;
    messages[i].feedbackTime = "1767000000000";
    for (int k = 0; messages[i].content.size() < 300; ++k)
      messages[i].content += (k % 7 == 6) ? ' ' : static_cast<char>('a' + (k + i) % 26);
  }
  scene.row->SetItemData(messages[1], nullptr);  // glyphs into the atlas before timing
  int n = 0;
  for (auto _ : state) {
    scene.row->SetItemData(messages[n++ & 1], nullptr);
    benchmark::DoNotOptimize(scene.row->layout().rowHeight);
  }
  state.counters["rowHeight"] = scene.row->layout().rowHeight;
}
BENCHMARK(BM_FeedbackRowIntoView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
