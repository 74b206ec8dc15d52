/*
 * Runs the canvas update and builds the list of batches to draw. Changed graphics and layout roots
 * wait in queues in one shared State; PerformUpdate fits the root rectangles to the screen,
 * rebuilds the queued layouts, then the queued graphics, and finally works out the drawing order.
 * That order comes from walking each root canvas's subtree into batches of draw steps, which are
 * then sorted by camera, layer and order. The steps must keep this sequence, since sizes have to
 * be settled before graphics are rebuilt and clip boxes are measured.
 */
#include "engine/ui/canvas_update.h"

#include "engine/detail/run_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace engine {

namespace {

struct State {
  // Both queues hold weak references, so an object destroyed while it waits is skipped when the
  // queue is worked off.
  std::vector<Weak<Graphic>> dirtyGraphics;
  std::vector<Weak<RectTransform>> dirtyLayouts;
  std::vector<DrawBatch> batches;
  bool rebuildingLayout = false;
  bool rebuildingGraphics = false;
  bool inUpdate = false;
  int32_t lastFrame = -1;
  // Root canvases and each nested canvas with its root, in the order the canvases were
  // enabled; kept until a canvas is enabled, disabled or moved.
  bool canvasListsValid = false;
  std::vector<Canvas*> roots;
  std::vector<std::pair<Canvas*, Canvas*>> nested;
  // Step lists of earlier drawing orders, kept for their capacity.
  std::vector<std::vector<DrawStep>> spareSteps;
};
State& S() {
  static State s;
  return s;
}

// Counts the transform itself: a top-level object has depth 1, null has 0.
int Depth(const Transform* t) {
  int d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}

// A key that orders objects as the scene lists them: scene, then sibling indexes downwards.
std::vector<int> HierarchyKey(const Transform* t) {
  // A child of index 1 under a top-level object of index 2 gets {2, 1}. Compared element by
  // element, that sorts after {2} and before {3}, so parents come before their children.
  std::vector<int> key;
  for (; t; t = t->parent()) key.push_back(t->GetSiblingIndex());
  std::reverse(key.begin(), key.end());
  return key;
}

// Sizes and places a root canvas so that its rectangle, multiplied by its scale, covers the screen
// or the camera's view. Each setter is called only when the value differs. Pass runScaler as false
// when coming from the scaler itself, or the two would call each other without end.
void DriveRootRect(Canvas* c, bool runScaler) {
  RectTransform* rt = c->gameObject()->rectTransform();
  if (!rt) return;
  if (runScaler)
    if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
  if (c->renderMode == RenderMode::WorldSpace) return;
  const float W = static_cast<float>(Screen::width), H = static_cast<float>(Screen::height);
  // A zero or negative factor counts as 1, because the screen size is divided by it below.
  const float s = c->scaleFactor > 0 ? c->scaleFactor : 1.0f;
  Camera* cam = c->eventCamera();
  if (rt->anchorMin != Vector2::zero()) rt->SetAnchorMin(Vector2::zero());
  if (rt->anchorMax != Vector2::zero()) rt->SetAnchorMax(Vector2::zero());
  if (rt->pivot != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
  // At 1920x1080 and factor 2 the canvas is 960x540 units, and the scale of 2 set below brings it
  // back to full size.
  Vector2 size(W / s, H / s);
  if (rt->sizeDelta.x != size.x || rt->sizeDelta.y != size.y) rt->SetSizeDelta(size);
  Vector3 pos;
  Quaternion rot = Quaternion::identity();
  float worldScale = s;
  if (cam) {
    Transform* ct = cam->transform();
    rot = ct->rotation();
    // The pivot was set to the middle, so this centres the canvas on the camera's axis.
    pos = ct->position() + rot * Vector3::forward() * c->planeDistance;
    float ph = cam->pixelRect().height > 0 ? cam->pixelRect().height : H;
    // Height of the camera's view in world units; for a perspective camera it is measured at the
    // plane distance.
    float viewHeight = cam->orthographic
                           ? 2.0f * cam->orthographicSize
                           : 2.0f * c->planeDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // World units per canvas unit. With orthographicSize 5, a 1000 pixel high view and s = 2, this
    // is 2 * 10 / 1000 = 0.02; the canvas is 500 units high and so fills the 10 units in view.
    worldScale = s * viewHeight / ph;
  } else {
    pos = {W * 0.5f, H * 0.5f, 0.0f};
  }
  // The local scale is divided by the parent's, so that the world scale comes out as computed. An
  // axis where the parent's scale is 0 keeps the undivided value.
  Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  Vector3 local(div(worldScale, parentScale.x), div(worldScale, parentScale.y), div(worldScale, parentScale.z));
  if (rt->localScale() != local) rt->SetLocalScale(local);
  if (rt->rotation() != rot) rt->SetRotation(rot);
  if (rt->position() != pos) rt->SetPosition(pos);
}

// The component kinds the walk acts on; a component with none of these bits is skipped before any
// cast.
constexpr uint16_t kUiWalked =
    detail::kUiCanvas | detail::kUiCanvasGroup | detail::kUiGraphic | detail::kUiMask | detail::kUiRectMask2D;

// Walks one sorting canvas's subtree in drawing order.
struct Walker {
  std::vector<DrawBatch>& out;
  std::vector<std::vector<DrawStep>>& spare;
  Camera* camera = nullptr;

  // What an object passes down to its children. It travels by value, so a change made in one
  // branch never reaches a sibling. `mask` counts the masks open around the object in its batch,
  // and `clip` is in screen coordinates.
  struct Ctx {
    float alpha = 1.0f;
    int32_t mask = 0;
    bool hasClip = false;
    Rect clip;
  };

  // The smallest upright box around the rectangle's four corners on screen, so a rotated rectangle
  // gets a box larger than itself. Without a camera, world x and y are taken as screen
  // coordinates, which fits how overlays are placed.
  Rect ScreenBox(RectTransform* rt, const Rect& local) const {
    Vector3 c[4] = {{local.xMin(), local.yMin(), 0}, {local.xMin(), local.yMax(), 0}, {local.xMax(), local.yMax(), 0},
                    {local.xMax(), local.yMin(), 0}};
    Matrix4x4 m = rt->localToWorldMatrix();
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (auto& p : c) {
      Vector3 w = m.MultiplyPoint3x4(p);
      Vector2 s = camera ? Vector2(camera->WorldToScreenPoint(w)) : Vector2(w);
      x0 = std::min(x0, s.x);
      y0 = std::min(y0, s.y);
      x1 = std::max(x1, s.x);
      y1 = std::max(y1, s.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
  }

  void Batch(Canvas* sorting, Canvas* root, Ctx ctx) {
    DrawBatch b;
    b.canvas = sorting;
    b.root = root;
    b.camera = camera;
    b.canvasId = sorting->InstanceId();
    b.cameraId = camera ? camera->InstanceId() : 0;
    b.layerValue = SortingLayer::GetLayerValueFromID(sorting->sortingLayerID);
    b.order = sorting->sortingOrder;
    if (!spare.empty()) {
      b.steps = std::move(spare.back());
      spare.pop_back();
    }
    // The batch is passed on by index: a nested canvas that sorts on its own appends to `out`
    // during the walk, and that may move the elements.
    size_t index = out.size();
    out.push_back(std::move(b));
    // Mask depth starts over because the steps that opened the outer masks are in another batch.
    // The clip box stays in force, as each step carries its own copy.
    ctx.mask = 0;
    Visit(sorting->transform(), sorting, root, ctx, index);
  }

  // Appends the steps of one object and its subtree to the batch: the object's graphic first, then
  // the children in sibling order, then the closing step if the graphic is a mask. Inactive
  // objects end the walk of their branch.
  void Visit(Transform* t, Canvas* sorting, Canvas* root, Ctx ctx, size_t batch) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    for (size_t i = 0; i < go->componentCount(); ++i) {
      Component* c = go->GetComponentAt(i);
      const uint16_t kind = detail::UiKinds(c);
      if (!(kind & kUiWalked) || c->destroyed()) continue;
      if (kind & detail::kUiCanvas) {
        auto* cv = static_cast<Canvas*>(c);
        // Batch visits this same object again with `cv` as the sorting canvas, so the first test
        // is what ends the recursion.
        if (cv != sorting && cv->isActiveAndEnabled() && cv->overrideSorting) {
          Batch(cv, root, ctx);  // sorts on its own
          return;
        }
      } else if (kind & detail::kUiCanvasGroup) {
        auto* g = static_cast<CanvasGroup*>(c);
        // Under an inherited alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 if it ignores its
        // parents.
        if (g->enabled()) ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
      } else if (kind & detail::kUiGraphic) {
        auto* gr = static_cast<Graphic*>(c);
        if (!graphic && gr->isActiveAndEnabled()) graphic = gr;
      } else if (kind & detail::kUiMask) {
        auto* m = static_cast<Mask*>(c);
        if (m->isActiveAndEnabled()) mask = m;
      } else if (kind & detail::kUiRectMask2D) {
        auto* rm = static_cast<RectMask2D*>(c);
        if (rm->isActiveAndEnabled()) rectMask = rm;
      }
    }
    // A mask needs an active graphic on its object to give it a shape; without one it has no
    // effect.
    bool masking = mask && graphic;
    if (graphic) {
      DrawStep step;
      step.kind = masking ? DrawStep::Kind::MaskOpen : DrawStep::Kind::Draw;
      step.graphic = graphic;
      step.graphicId = graphic->InstanceId();
      step.alpha = ctx.alpha;
      // Only a MaskableGraphic can opt out of masks and clipping; other graphics are always
      // subject to both.
      bool maskable = !(detail::UiKinds(graphic) & detail::kUiMaskableGraphic) ||
                      static_cast<MaskableGraphic*>(graphic)->maskable;
      step.maskDepth = maskable ? ctx.mask : 0;
      step.hasClip = maskable && ctx.hasClip;
      step.clipScreen = ctx.clip;
      step.showMaskGraphic = !masking || mask->showMaskGraphic();
      out[batch].steps.push_back(step);
    }
    // The object's own graphic was added with `ctx`, so its mask and rect mask affect only the
    // children.
    Ctx inner = ctx;
    if (masking) ++inner.mask;
    if (rectMask) {
      Rect box = ScreenBox(go->rectTransform(), rectMask->clipRect());
      if (inner.hasClip) {
        box = Rect::MinMaxRect(std::max(box.xMin(), inner.clip.xMin()), std::max(box.yMin(), inner.clip.yMin()),
                               std::min(box.xMax(), inner.clip.xMax()), std::min(box.yMax(), inner.clip.yMax()));
        // Boxes that don't overlap give a negative size: 0 to 100 against 150 to 200 runs from 150
        // to 100. Width 0 then leaves the children no visible area.
        if (box.width < 0) box.width = 0;
        if (box.height < 0) box.height = 0;
      }
      inner.hasClip = true;
      inner.clip = box;
    }
    for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), sorting, root, inner, batch);
    if (masking) {
      // Added after the last child, so opening and closing steps nest like brackets within a
      // batch.
      DrawStep close;
      close.kind = DrawStep::Kind::MaskClose;
      close.graphic = graphic;
      close.graphicId = graphic->InstanceId();
      close.alpha = ctx.alpha;
      close.maskDepth = ctx.mask;
      close.hasClip = ctx.hasClip;
      close.clipScreen = ctx.clip;
      out[batch].steps.push_back(close);
    }
  }
};

// Root canvases and nested ones (with their roots), worked out again after a canvas was
// enabled, disabled or moved.
void RefreshCanvasLists() {
  auto& st = S();
  if (st.canvasListsValid) return;
  st.roots.clear();
  st.nested.clear();
  for (Canvas* c : Canvas::allCanvases()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->isRootCanvas())
      st.roots.push_back(c);
    else
      st.nested.emplace_back(c, c->rootCanvas());
  }
  st.canvasListsValid = true;
}
const std::vector<Canvas*>& RootCanvases() {
  RefreshCanvasLists();
  return S().roots;
}

}  // namespace

// Tests each type by dynamic_cast, so one component can set several bits: a Canvas is also a
// MonoBehaviour, and a MaskableGraphic also a Graphic.
uint16_t detail::ComputeUiKinds(const Component* c) {
  uint16_t k = 0;
  if (dynamic_cast<const Canvas*>(c)) k |= kUiCanvas;
  if (dynamic_cast<const CanvasGroup*>(c)) k |= kUiCanvasGroup;
  if (dynamic_cast<const Graphic*>(c)) k |= kUiGraphic;
  if (dynamic_cast<const MaskableGraphic*>(c)) k |= kUiMaskableGraphic;
  if (dynamic_cast<const Mask*>(c)) k |= kUiMask;
  if (dynamic_cast<const RectMask2D*>(c)) k |= kUiRectMask2D;
  if (dynamic_cast<const RectTransformDimensionsListener*>(c)) k |= kUiDimensionsListener;
  if (dynamic_cast<const MonoBehaviour*>(c)) k |= kUiMonoBehaviour;
  return k;
}

// Collects the batches root by root in scene order, sorts them, then numbers the roots and their
// graphics by the result.
void CanvasUpdateRegistry::BuildDrawOrder() {
  auto& st = S();
  for (auto& b : st.batches) {
    b.steps.clear();
    st.spareSteps.push_back(std::move(b.steps));
  }
  st.batches.clear();
  std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
  for (Canvas* c : RootCanvases()) {
    auto key = HierarchyKey(c->transform());
    // The scene handle goes in front, so objects of different scenes are never mixed by their
    // sibling indexes.
    key.insert(key.begin(), c->gameObject()->scene().handle());
    keyed.emplace_back(std::move(key), c);
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [key, root] : keyed) {
    Walker w{st.batches, st.spareSteps, root->eventCamera()};
    Walker::Ctx ctx;
    // The walk applies groups from the root object downwards, so only those above it are folded in
    // here.
    if (root->transform()->parent()) ctx.alpha = CanvasGroup::GetInheritedAlpha(root->transform()->parent()->gameObject());
    w.Batch(root, root, ctx);
  }
  // Cameras first (by depth), overlays last; then sorting layer, order and scene order.
  std::vector<size_t> idx(st.batches.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  auto group = [](const DrawBatch& b) { return b.camera ? 0 : 1; };
  // An overlay of order -5 still follows a camera canvas of order 10, as the order counts only
  // when all else is equal. The sort must be stable: full ties keep the order of the walk, where a
  // canvas comes before those nested in it.
  std::stable_sort(idx.begin(), idx.end(), [&](size_t x, size_t y) {
    const DrawBatch& a = st.batches[x];
    const DrawBatch& b = st.batches[y];
    if (group(a) != group(b)) return group(a) < group(b);
    if (a.camera && b.camera && a.camera->depth != b.camera->depth) return a.camera->depth < b.camera->depth;
    if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
    return a.order < b.order;
  });
  std::vector<DrawBatch> sorted;
  sorted.reserve(idx.size());
  for (size_t i : idx) sorted.push_back(std::move(st.batches[i]));
  st.batches = std::move(sorted);

  // Render orders of the roots, and graphic depths counted per root in drawing order.
  for (Canvas* c : Canvas::allCanvases()) c->renderOrder_ = c->batchIndex_ = -1;
  // Only canvases that head a batch get an index. Others keep -1 and answer through their sorting
  // canvas.
  for (size_t i = 0; i < st.batches.size(); ++i) st.batches[i].canvas->batchIndex_ = static_cast<int32_t>(i);
  int32_t nextOrder = 0;
  std::vector<std::pair<Canvas*, int32_t>> counters;
  for (auto& b : st.batches) {
    // A root takes its place from its first batch, which may belong to a nested canvas. If root A
    // has order 5 with a nested override of 0, and root B has 3, A is numbered 0 and B 1, other
    // keys being equal.
    if (b.root->renderOrder_ < 0) b.root->renderOrder_ = nextOrder++;
    auto it = std::find_if(counters.begin(), counters.end(), [&](auto& p) { return p.first == b.root; });
    if (it == counters.end()) {
      counters.emplace_back(b.root, 0);
      it = counters.end() - 1;
    }
    // The count runs on across all batches of a root. Closing steps are left out because they name
    // the mask's graphic a second time and would overwrite its depth.
    for (auto& s : b.steps)
      if (s.kind != DrawStep::Kind::MaskClose) s.graphic->depth_ = it->second++;
  }
}

void CanvasUpdateRegistry::UpdateRootCanvas(Canvas* c) {
  if (c && c->isActiveAndEnabled() && c->isRootCanvas()) DriveRootRect(c, false);
}

// The queued_ flag keeps a graphic from entering the queue twice without searching it.
void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Graphic* g) {
  if (!g || g->queued_) return;
  g->queued_ = true;
  S().dirtyGraphics.emplace_back(g);
}

void CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(Graphic* g) {
  if (!g || !g->queued_) return;
  g->queued_ = false;
  auto& v = S().dirtyGraphics;
  v.erase(std::remove_if(v.begin(), v.end(), [g](const Weak<Graphic>& w) { return w.Get() == g || !w; }), v.end());
}

void CanvasUpdateRegistry::MarkLayoutForRebuild(RectTransform* rect) {
  auto& st = S();
  // Requests made during a layout rebuild are dropped, so the changes a rebuild makes cannot queue
  // it again.
  if (!rect || st.rebuildingLayout) return;
  RectTransform* root = detail::FindLayoutRoot(rect);
  if (!root) return;
  // The queue holds layout roots, so several changed rectangles under one root cost one rebuild.
  for (auto& w : st.dirtyLayouts)
    if (w.Get() == root) return;
  st.dirtyLayouts.emplace_back(root);
}

void CanvasUpdateRegistry::CanvasesChanged() { S().canvasListsValid = false; }

bool CanvasUpdateRegistry::IsRebuildingLayout() { return S().rebuildingLayout; }
bool CanvasUpdateRegistry::IsRebuildingGraphics() { return S().rebuildingGraphics; }
// The reference stays bound to the shared list, whose contents the next update replaces.
const std::vector<DrawBatch>& CanvasUpdateRegistry::drawOrder() { return S().batches; }

void detail::ResetCanvasUpdates() { S() = State{}; }

void CanvasUpdateRegistry::UpdateIfNeeded() {
  auto& st = S();
  if (st.lastFrame != Time::frameCount() || !st.dirtyGraphics.empty() || !st.dirtyLayouts.empty()) PerformUpdate();
}

void CanvasUpdateRegistry::PerformUpdate() {
  auto& st = S();
  // A handler or rebuild that asks for an update while one is running returns here at once.
  if (st.inUpdate) return;
  st.inUpdate = true;
  // Raised before the queues are read, so whatever the handlers mark is handled in this same
  // update.
  Canvas::willRenderCanvases().Invoke();

  // 1-2. Root canvases take the screen; rectangles apply their fields.
  // willRenderCanvases handlers and the scalers may enable or move canvases: a copy.
  const std::vector<Canvas*> roots = RootCanvases();
  const auto nested = st.nested;
  for (Canvas* c : roots) DriveRootRect(c, true);
  for (auto [c, root] : nested)
    if (Object::IsAlive(c) && Object::IsAlive(root)) {
      // Done after the loop above, when the scalers have already set the roots' values.
      c->scaleFactor = root->scaleFactor;
      c->referencePixelsPerUnit = root->referencePixelsPerUnit;
    }
  for (Canvas* c : roots)
    if (Object::IsAlive(c))
      if (RectTransform* rt = c->gameObject()->rectTransform()) rt->ApplyActiveLayout();

  // 3. Layouts, parents first; a rebuild that queues more runs again (bounded).
  for (int round = 0; round < 4 && !st.dirtyLayouts.empty(); ++round) {
    auto queue = std::move(st.dirtyLayouts);
    st.dirtyLayouts.clear();
    std::vector<RectTransform*> live;
    for (auto& w : queue)
      if (RectTransform* r = w.Get()) live.push_back(r);
    std::stable_sort(live.begin(), live.end(), [](RectTransform* a, RectTransform* b) { return Depth(a) < Depth(b); });
    st.rebuildingLayout = true;
    // An earlier rebuild may have destroyed a later entry, hence the check before each one.
    for (RectTransform* r : live)
      if (Object::IsAlive(r)) detail::RebuildLayoutNow(r);
    st.rebuildingLayout = false;
  }

  // 4. Graphics. A rebuild can dirty others (a font atlas that grew moves every glyph).
  for (int round = 0; round < 4 && !st.dirtyGraphics.empty(); ++round) {
    // The queue is taken out first, so graphics dirtied during this round wait for the next. What
    // is left after four rounds stays queued and makes the next UpdateIfNeeded run.
    auto queue = std::move(st.dirtyGraphics);
    st.dirtyGraphics.clear();
    st.rebuildingGraphics = true;
    for (auto& w : queue) {
      Graphic* g = w.Get();
      if (!g) continue;
      // Cleared before Rebuild, so that the graphic can be queued again while it rebuilds. A
      // disabled graphic leaves the queue without being rebuilt.
      g->queued_ = false;
      if (g->isActiveAndEnabled()) {
        g->Rebuild();
      }
    }
    st.rebuildingGraphics = false;
  }

  // 5. Drawing order and depths.
  for (Canvas* c : Canvas::allCanvases())
    for (Graphic* g : Graphic::GraphicsForCanvas(c)) g->depth_ = -1;
  // Depths were just set to -1, so a graphic the walk doesn't reach keeps that value.
  BuildDrawOrder();
  st.lastFrame = Time::frameCount();
  st.inUpdate = false;
}

}  // namespace engine
