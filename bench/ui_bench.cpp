// UI costs: rebuilding and drawing a window of 50 elements (rebuilt unchanged, so the last
// frame is reused; with one label changing, so its region is drawn again; moving as a whole,
// so all of it is), and raycasting 500 graphics.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/render/rasterizer.h"
#include "engine/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "support/fake_clock.h"
#include "support/ui_builders.h"

namespace {

using namespace engine;

std::shared_ptr<Sprite> MakeSprite(int size, Color32 c, Vector4 border = {}) {
  auto tex = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, false);
  std::vector<Color32> px(static_cast<size_t>(size) * size, c);
  for (int i = 0; i < size; ++i) px[static_cast<size_t>(i)] = Color32(255, 255, 255, 255);
  tex->SetPixels32(px);
  tex->Apply(false);
  return Sprite::Create(tex, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), {0.5f, 0.5f}, 100.0f, 0,
                        SpriteMeshType::FullRect, border);
}

using testsupport::PlaceUI;

struct Scene {
  testsupport::FakeClock clock;
  std::unique_ptr<Runtime> runtime;
  Canvas* canvas = nullptr;
  std::vector<Graphic*> graphics;
  int savedW = Screen::width, savedH = Screen::height;

  Scene(int w, int h) {
    Screen::width = w;
    Screen::height = h;
    RuntimeOptions o;
    o.clock = &clock;
    o.wallClock = &clock;
    runtime = std::make_unique<Runtime>(o);
    auto* root = GameObject::CreateUI("Canvas");
    canvas = root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
  }
  ~Scene() {
    runtime.reset();
    Screen::width = savedW;
    Screen::height = savedH;
  }
};

// A 600 x 400 window on a 960 x 540 screen: a sliced panel, a title, 16 rows of icon, label
// and button (with its label): 1 + 1 + 16 * 3 = 50 graphics.
void BuildWindow(Scene& s) {
  auto panelSprite = MakeSprite(32, Color32(60, 60, 80, 255), {8, 8, 8, 8});
  auto icon = MakeSprite(16, Color32(200, 120, 40, 255));
  auto* panel = PlaceUI("Panel", s.canvas->transform(), {180, 70}, {600, 400})->AddComponent<Image>();
  panel->SetSprite(panelSprite);
  panel->SetType(Image::Type::Sliced);
  s.graphics.push_back(panel);
  auto* title = PlaceUI("Title", panel->transform(), {20, 360}, {560, 30})->AddComponent<Text>();
  title->SetText("Championship rewards");
  title->SetFontSize(24);
  s.graphics.push_back(title);
  for (int i = 0; i < 16; ++i) {
    float y = 340 - 20.0f * (i + 1);
    auto* img = PlaceUI("Icon", panel->transform(), {20, y}, {18, 18})->AddComponent<Image>();
    img->SetSprite(icon);
    auto* label = PlaceUI("Label", panel->transform(), {50, y}, {380, 18})->AddComponent<Text>();
    label->SetText("Reward row " + std::to_string(i) + " <color=#FFCC00>x" + std::to_string(i * 10) + "</color>");
    label->SetFontSize(14);
    auto* button = PlaceUI("Button", panel->transform(), {460, y}, {120, 18})->AddComponent<Image>();
    button->SetColor(Color(0.2f, 0.6f, 0.3f, 1));
    s.graphics.push_back(img);
    s.graphics.push_back(label);
    s.graphics.push_back(button);
  }
}

void BM_RebuildAndRenderWindow50(benchmark::State& state) {
  Scene s(960, 540);
  BuildWindow(s);
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);  // glyphs into the atlas once
  for (auto _ : state) {
    for (Graphic* g : s.graphics) g->SetVerticesDirty();
    UIRenderer::RenderScreen(fb);
    benchmark::DoNotOptimize(fb.data());
  }
  state.counters["graphics"] = static_cast<double>(s.graphics.size());
}
BENCHMARK(BM_RebuildAndRenderWindow50)->Unit(benchmark::kMillisecond);

// The same with one label's text changing every frame (a counter, a timer): the region of
// that label is drawn again.
void BM_RebuildAndRenderWindow50Changing(benchmark::State& state) {
  Scene s(960, 540);
  BuildWindow(s);
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  auto* label = static_cast<Text*>(s.graphics[3]);
  int n = 0;
  for (auto _ : state) {
    for (Graphic* g : s.graphics) g->SetVerticesDirty();
    label->SetText("Reward row 0 <color=#FFCC00>x" + std::to_string(n++ % 2) + "</color>");
    UIRenderer::RenderScreen(fb);
    benchmark::DoNotOptimize(fb.data());
  }
}
BENCHMARK(BM_RebuildAndRenderWindow50Changing)->Unit(benchmark::kMillisecond);

// The whole window sliding by a pixel every frame: every draw changes, so the frame is drawn
// whole (the cost of an opening animation).
void BM_RebuildAndRenderWindow50Moving(benchmark::State& state) {
  Scene s(960, 540);
  BuildWindow(s);
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  auto* panel = s.graphics[0]->rectTransform();
  int n = 0;
  for (auto _ : state) {
    panel->SetAnchoredPosition({180.0f + static_cast<float>(n++ % 2), 70});
    UIRenderer::RenderScreen(fb);
    benchmark::DoNotOptimize(fb.data());
  }
}
BENCHMARK(BM_RebuildAndRenderWindow50Moving)->Unit(benchmark::kMillisecond);

void BM_RebuildWindow50(benchmark::State& state) {
  Scene s(960, 540);
  BuildWindow(s);
  Canvas::ForceUpdateCanvases();
  for (auto _ : state) {
    for (Graphic* g : s.graphics) g->SetVerticesDirty();
    Canvas::ForceUpdateCanvases();
  }
}
BENCHMARK(BM_RebuildWindow50)->Unit(benchmark::kMicrosecond);

void BM_RenderWindow50(benchmark::State& state) {
  Scene s(960, 540);
  BuildWindow(s);
  FrameBuffer fb;
  UIRenderer::RenderScreen(fb);
  for (auto _ : state) {
    fb.Clear(Color32(0, 0, 0, 255));
    UIRenderer::DrawCanvases(fb);
    benchmark::DoNotOptimize(fb.data());
  }
  state.counters["pixels"] = static_cast<double>(UIRenderer::lastPixelCount());
}
BENCHMARK(BM_RenderWindow50)->Unit(benchmark::kMillisecond);

// One client frame over a canvas of 1,000 objects where nothing changes: 20 panels of 49
// children each (an icon, a label and a plain rectangle holding a badge, in rows), all active.
// The canvas update runs from the canvas's LateUpdate, as in the client's frame.
void BM_UnchangedCanvas1000Frame(benchmark::State& state) {
  Scene s(960, 540);
  auto icon = MakeSprite(16, Color32(200, 120, 40, 255));
  int objects = 0;
  for (int p = 0; p < 20; ++p) {
    auto* panel = PlaceUI("Panel", s.canvas->transform(), {static_cast<float>(p % 5) * 190, static_cast<float>(p / 5) * 130},
                          {180, 120});
    panel->AddComponent<Image>()->SetColor(Color(0.2f, 0.2f, 0.3f, 1));
    ++objects;
    for (int r = 0; r < 16; ++r) {
      const float y = 7.0f * static_cast<float>(r);
      PlaceUI("Icon", panel->transform(), {4, y}, {6, 6})->AddComponent<Image>()->SetSprite(icon);
      PlaceUI("Label", panel->transform(), {12, y}, {100, 7})->AddComponent<Text>()->SetText("row");
      auto* holder = PlaceUI("Holder", panel->transform(), {120, y}, {50, 7});
      objects += 3;
      if (r == 0) {
        PlaceUI("Badge", holder->transform(), {0, 0}, {7, 7})->AddComponent<Image>();
        ++objects;
      }
    }
  }
  s.runtime->Step(1.0f / 60.0f);
  s.runtime->Step(1.0f / 60.0f);
  for (auto _ : state) {
    s.clock.Advance(1.0f / 60.0f);
    s.runtime->Step(1.0f / 60.0f);
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_UnchangedCanvas1000Frame)->Unit(benchmark::kMicrosecond);

// 500 images in a 25 x 20 grid of 40 x 30 cells, overlapping their neighbours by 10 units.
void BM_Raycast500(benchmark::State& state) {
  Scene s(1000, 600);
  for (int i = 0; i < 500; ++i) {
    float x = static_cast<float>(i % 25) * 40, y = static_cast<float>(i / 25) * 30;
    s.graphics.push_back(PlaceUI("Cell", s.canvas->transform(), {x, y}, {50, 40})->AddComponent<Image>());
  }
  auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Canvas::ForceUpdateCanvases();
  PointerEventData data(es);
  data.position = {505, 305};
  std::vector<RaycastResult> hits;
  for (auto _ : state) {
    es->RaycastAll(data, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_Raycast500)->Unit(benchmark::kMicrosecond);

// Raw fill rate: one 600 x 400 quad, plain or with a checkered texture (bilinear), blended over
// an opaque target.
void BM_RasterQuad(benchmark::State& state) {
  const bool textured = state.range(0) != 0;
  FrameBuffer fb(960, 540);
  fb.Clear(Color32(0, 0, 0, 255));
  std::vector<Color32> texels(64 * 64);
  for (int i = 0; i < 64 * 64; ++i)
    texels[static_cast<size_t>(i)] = ((i % 64) / 8 + (i / 64) / 8) % 2 ? Color32(200, 100, 50, 200) : Color32(20, 40, 60, 255);
  TextureView tex{64, 64, texels.data(), false, true};
  DrawState st;
  st.texture = textured ? &tex : nullptr;
  Rasterizer r(fb);
  Color c(1, 1, 1, 0.8f);
  ScreenVertex v[4] = {{100, 100, c, 0, 0}, {100, 500, c, 0, 1}, {700, 500, c, 1, 1}, {700, 100, c, 1, 0}};
  int32_t idx[6] = {0, 1, 2, 2, 3, 0};
  for (auto _ : state) {
    r.DrawMesh(v, idx, st);
    benchmark::DoNotOptimize(fb.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 600 * 400);
}
BENCHMARK(BM_RasterQuad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
