// List and picture costs: one frame of dragging the segment list by 20 units (an injected
// pointer move and one frame step, canvas update included) over 1,000 rows with about 10 in
// view, with and without the load-more tip and the tip's own drag step alone; and a tiled
// mirror image rebuilt at its vertex cap.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/mask.h"
#include "support/fake_clock.h"
#include "support/ui_builders.h"
#include "ui/image/mirror_image.h"
#include "ui/widgets/loop_list_update_tip.h"

namespace {

using namespace engine;
using testsupport::PlaceUI;

// Times dragging a long virtual list and rebuilding a large tiled image. Segments is a fixed data
// source: its setters and its request do nothing, so a load-more cannot change the list during a
// run. Scene builds the list over it, scrolls to the middle and leaves a pointer pressed, and
// DragFrames then moves that pointer to and fro, one frame per move. The tip benchmark uses the
// same scene but calls the tip directly, and the mirror benchmark sets up a small runtime of its
// own.
class Segments : public SegmentListSource {
 public:
  int32_t Page() const override { return 2; }
  void SetPage(int32_t) override {}
  int32_t PageSize() const override { return 20; }
  int32_t RowCount() const override { return 1000; }
  bool hasNext() const override { return true; }
  void SetHasNext(bool) override {}
  bool isResetPage() const override { return false; }
  void SetIsResetPage(bool) override {}
  bool isSettle() const override { return false; }
  int64_t nextBeginTime() const override { return 0; }
  int64_t settlementTime() const override { return 0; }
  void SegmentListRequest(int32_t, int32_t) override {}
  std::weak_ptr<const void> LifeToken() const override { return life_; }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

struct Scene {
  testsupport::FakeClock clock;
  std::unique_ptr<Runtime> runtime;
  Canvas* canvas = nullptr;
  EventSystem* es = nullptr;
  LoopListView2* list = nullptr;
  LoopListUpdateTip* tip = nullptr;
  // Declared after the runtime, so default destruction would remove it first, while the tip could
  // still refer to it; the destructor therefore resets the runtime by hand.
  Segments segments;
  // These initializers run before the constructor body, so they hold the screen size from before
  // the scene changed it.
  int savedW = Screen::width, savedH = Screen::height;

  explicit Scene(bool withTip) {
    Screen::width = 960;
    Screen::height = 540;
    RuntimeOptions o;
    o.clock = &clock;
    o.wallClock = &clock;
    runtime = std::make_unique<Runtime>(o);
    es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* root = GameObject::CreateUI("Canvas");
    canvas = root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    // The finder is static and captures this scene, so it is set before the tip is added and must
    // be cleared before the scene goes.
    if (withTip) LoopListUpdateTip::segmentFinder = [this]() -> SegmentListSource* { return &segments; };

    auto* go = PlaceUI("SegmentList", root->transform(), {100, 100}, {300, 300});
    go->AddComponent<Image>();
    go->AddComponent<RectMask2D>();
    auto* scroll = go->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto* content = GameObject::CreateUI("Content", go->transform())->rectTransform();
    scroll->content = content;
    auto* row = PlaceUI("Row", content, {0, 0}, {300, 30});
    row->AddComponent<Image>();
    row->AddComponent<LoopListViewItem2>();
    auto* tipRow = PlaceUI("Update", content, {0, 0}, {300, 100});
    tipRow->AddComponent<LoopListViewItem2>();
    tipRow->AddComponent<LoopUpdateItem>();
    list = go->AddComponent<LoopListView2>();
    list->ItemPrefabDataList = {{row, 0, 0}, {tipRow, 0, 0}};
    if (withTip) tip = go->AddComponent<LoopListUpdateTip>();
    LoopListViewInitParam p;
    p.mDistanceForNew0 = 0;
    p.mDistanceForRecycle0 = 0;
    // The 1,001 items are rows 0 to 999 and the update row at index 1000. The names passed to
    // NewListViewItem must match the prefab objects "Row" and "Update" listed above.
    list->InitListView(1001, [this](LoopListView2* view, int32_t index) {
      if (index == 1000) {
        auto* item = view->NewListViewItem("Update");
        // Without the tip the list still ends in the update row, so both variants scroll the same
        // items. The tip is assigned before InitListView, so the callback can already see it.
        if (tip) tip->UpdateLoadingTip(item, false);
        return item;
      }
      return view->NewListViewItem("Row");
    }, &p);
    // Starts far from both ends, so the short drags of the timed loop never reach the first row or
    // the update row.
    list->MovePanelToItemIndex(500);
    runtime->Step(1.0f / 60);
    // The press and a first move of 30 units, both inside the list's 100 to 400 square, come
    // before timing, so the loop measures a drag already under way.
    es->InjectPointerDown({250, 250});
    es->InjectPointerMove({250, 280});
  }
  ~Scene() {
    // Cleared first, as the static finder would otherwise keep a pointer to a destroyed scene.
    LoopListUpdateTip::segmentFinder = nullptr;
    runtime.reset();
    Screen::width = savedW;
    Screen::height = savedH;
  }
};

void DragFrames(benchmark::State& state, bool withTip) {
  Scene s(withTip);
  float y = 280;
  for (auto _ : state) {
    // The pointer was left at 280, so the first pass moves it to 300, the next back to 280, and so
    // on. Every frame has a real 20-unit move while the list stays near row 500. Both values are
    // exact as floats, so the comparison holds.
    y = y == 280 ? 300 : 280;
    s.es->InjectPointerMove({250, y});
    s.clock.Advance(1.0f / 60);
    s.runtime->Step(1.0f / 60);
  }
  state.counters["shown"] = s.list->ShownItemCount();
}

void BM_DragSegmentListWithTip(benchmark::State& state) { DragFrames(state, true); }
BENCHMARK(BM_DragSegmentListWithTip)->Unit(benchmark::kMicrosecond);

void BM_DragSegmentListWithoutTip(benchmark::State& state) { DragFrames(state, false); }
BENCHMARK(BM_DragSegmentListWithoutTip)->Unit(benchmark::kMicrosecond);

// The tip's share of a drag step: its check near the end of the list, where it reads the
// last rows' corners.
void BM_TipDragStepAtTheEnd(benchmark::State& state) {
  Scene s(true);
  s.list->MovePanelToItemIndex(1000);
  s.runtime->Step(1.0f / 60);
  // No pointer move and no frame step happen here, so only the tip's own work is timed, with its
  // row scrolled into view.
  for (auto _ : state) s.tip->OnListDragging();
  state.counters["shown"] = s.list->ShownItemCount();
}
BENCHMARK(BM_TipDragStepAtTheEnd)->Unit(benchmark::kMicrosecond);

void BM_TiledMirrorAtTheVertexCap(benchmark::State& state) {
  testsupport::FakeClock clock;
  RuntimeOptions o;
  o.clock = &clock;
  o.wallClock = &clock;
  auto runtime = std::make_unique<Runtime>(o);
  auto* root = GameObject::CreateUI("Canvas");
  root->AddComponent<Canvas>();
  auto tex = std::make_shared<Texture2D>(20, 20);
  tex->wrapMode = TextureWrapMode::Clamp;
  SpriteImport imp;
  // A border of 1 on each side of the 20 x 20 texture leaves an 18 x 18 centre to repeat. The high
  // pixelsPerUnit keeps each tile small against the 4000 x 3000 rectangle, which drives the tile
  // count up.
  imp.border = {1, 1, 1, 1};
  imp.pixelsPerUnit = 1000;
  auto* m = PlaceUI("Mirror", root->transform(), {0, 0}, {4000, 3000})->AddComponent<MirrorImage>();
  m->SetSprite(Sprite::FromTexture(tex, imp));
  m->SetType(Image::Type::Tiled);
  m->SetMirrorType(MirrorImage::MirrorType::Quarter);
  for (auto _ : state) {
    // Marked dirty on every pass, so that Rebuild has a mesh to make again.
    m->SetVerticesDirty();
    m->Rebuild();
    benchmark::DoNotOptimize(m->mesh().vertexCount());
  }
  // Read before the runtime is reset, since m points at a component living in it.
  state.counters["vertices"] = m->mesh().vertexCount();
  runtime.reset();
}
BENCHMARK(BM_TiledMirrorAtTheVertexCap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
