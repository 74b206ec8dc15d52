// Mesh rebuild of a 500-glyph rich-text label (colour and size tags): the extended text with
// spacing, the vertex gradient and the text effect (three colours, shader outline); the plain
// engine text of the same string; and the copy-based chain (spacing, gradient, shadow and the
// four-copy outline: 60 vertices per glyph).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "support/fake_clock.h"
#include "support/ui_builders.h"
#include "ui/text/text_effect.h"
#include "ui/text/text_pro.h"

namespace {

using namespace Trelm::UGUIPro;

// 500 visible glyphs in words of five, every other word coloured or resized.
std::string RichString() {
  std::string s;
  const char* letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  int glyphs = 0;
  for (int w = 0; glyphs < 500; ++w) {
    std::string word;
    for (int i = 0; i < 5 && glyphs < 500; ++i, ++glyphs) word += letters[(w * 5 + i) % 52];
    if (w % 4 == 1) word = "<color=#ff8800>" + word + "</color>";
    else if (w % 4 == 3) word = "<size=26>" + word + "</size>";
    s += word + " ";
  }
  return s;
}

struct Scene {
  testsupport::FakeClock clock;
  std::unique_ptr<engine::Runtime> runtime;
  engine::Canvas* canvas = nullptr;
  Scene() {
    engine::RuntimeOptions o;
    o.clock = &clock;
    o.wallClock = &clock;
    runtime = std::make_unique<engine::Runtime>(o);
    canvas = engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
  }
  template <class T>
  T* Label() {
    auto* go = testsupport::PlaceUI("Label", canvas->transform(), {0, 0}, {1600, 900});
    auto* t = go->AddComponent<T>();
    t->SetFontSize(20);
    t->SetText(RichString());
    return t;
  }
};

void Rebuild(benchmark::State& state, engine::Graphic* g) {
  g->SetVerticesDirty();
  g->Rebuild();  // glyphs into the atlas before timing
  for (auto _ : state) {
    g->SetVerticesDirty();
    g->Rebuild();
    benchmark::DoNotOptimize(g->mesh().vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(g->mesh().vertices.size());
}

void BM_PlainTextRebuild(benchmark::State& state) {
  Scene scene;
  Rebuild(state, scene.Label<engine::Text>());
}
BENCHMARK(BM_PlainTextRebuild)->Unit(benchmark::kMicrosecond);

void BM_TextProEffectRebuild(benchmark::State& state) {
  Scene scene;
  auto* t = scene.Label<TextPro>();
  t->textSpacingExtend().m_UseTextSpacing = true;
  t->textSpacingExtend().m_TextSpacing = 1;
  t->vertexColorExtend().m_UseVertexColor = true;
  t->vertexColorExtend().m_VertexTopLeft = engine::Color(1, 0.8f, 0.2f);
  auto* e = t->gameObject()->AddComponent<TextEffect>();
  e->m_UseTextEffect = true;
  e->m_GradientType = GradientType::ThreeColor;
  e->m_EnableOutLine = true;
  e->m_OutLineWidth = 2;
  e->SetShaderOutLine(true);
  t->textEffectExtend().m_UseTextEffect = true;
  t->textEffectExtend().m_TextEffect = e;
  Rebuild(state, t);
}
BENCHMARK(BM_TextProEffectRebuild)->Unit(benchmark::kMicrosecond);

void BM_TextProCopyChainRebuild(benchmark::State& state) {
  Scene scene;
  auto* t = scene.Label<TextPro>();
  t->textSpacingExtend().m_UseTextSpacing = true;
  t->vertexColorExtend().m_UseVertexColor = true;
  t->TextShadowHandler().m_UseShadow = true;
  t->TextOutlineHandler().m_UseOutline = true;
  Rebuild(state, t);
}
BENCHMARK(BM_TextProCopyChainRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
