/*
 * Keeps the sorting layer table and the list of enabled canvases, and answers which canvas,
 * camera, scale, alpha or interaction state applies to an object by walking up its parents.
 * Enabling, disabling or moving a canvas makes the update registry's cached canvas lists stale and
 * registers the graphics below again. CanvasScaler turns the screen size or DPI into a scale
 * factor, stores it on the root canvas and has the registry fit the rectangle to it. The layer
 * table is read and changed under its mutex.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/graphic.h"

namespace engine {

// ---- sorting layers ----

namespace {
struct LayerTable {
  std::mutex mutex;
  // A layer's position in this vector is its drawing order, so layers are only appended; the first
  // one added gets id 2.
  std::vector<SortingLayer::Layer> layers{{0, "Default"}, {1, "UI"}};
  int32_t nextId = 2;
};
LayerTable& Layers() {
  static LayerTable t;
  return t;
}

// The pointers are not owned: OnEnable adds a canvas and OnDisable takes it out.
std::vector<Canvas*>& CanvasList() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

int32_t SortingLayer::Add(const std::string& name) {
  auto& t = Layers();
  std::lock_guard lock(t.mutex);
  for (const auto& l : t.layers)
    if (l.name == name) return l.id;
  t.layers.push_back({t.nextId, name});
  return t.nextId++;
}

int32_t SortingLayer::NameToID(const std::string& name) {
  auto& t = Layers();
  std::lock_guard lock(t.mutex);
  for (const auto& l : t.layers)
    if (l.name == name) return l.id;
  return 0;
}

std::string SortingLayer::IDToName(int32_t id) {
  auto& t = Layers();
  std::lock_guard lock(t.mutex);
  for (const auto& l : t.layers)
    if (l.id == id) return l.name;
  return {};
}

int32_t SortingLayer::GetLayerValueFromID(int32_t id) {
  auto& t = Layers();
  std::lock_guard lock(t.mutex);
  for (size_t i = 0; i < t.layers.size(); ++i)
    if (t.layers[i].id == id) return static_cast<int32_t>(i);
  return 0;
}

// Returns a copy made under the lock, so the caller can go through it while other code adds
// layers.
std::vector<SortingLayer::Layer> SortingLayer::layers() {
  auto& t = Layers();
  std::lock_guard lock(t.mutex);
  return t.layers;
}

// ---- canvas ----

Canvas* Canvas::ParentCanvasOf(const Component* c) {
  // The search starts at the parent, which leaves the component's own object out. Disabled
  // canvases are passed over, so a nested canvas counts as a root while the ones above it are off.
  Transform* t = c->transform() ? c->transform()->parent() : nullptr;
  for (; t; t = t->parent()) {
    for (auto* cv : t->gameObject()->GetComponents<Canvas>())
      if (cv->isActiveAndEnabled()) return cv;
  }
  return nullptr;
}

Canvas* Canvas::CanvasOf(const GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (auto* cv : t->gameObject()->GetComponents<Canvas>())
      if (cv->isActiveAndEnabled()) return cv;
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const { return ParentCanvasOf(this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = ParentCanvasOf(c)) c = p;
  return const_cast<Canvas*>(c);
}

// Climbs to the first canvas that overrides sorting, or stops at the root. With root A, nested B
// overriding and C below B, C sorts with B.
Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    Canvas* p = ParentCanvasOf(c);
    if (!p) break;
    c = p;
  }
  return const_cast<Canvas*>(c);
}

// Mode and camera are read from the root, so a nested canvas's own settings have no effect here. A
// ScreenSpaceCamera root without an enabled camera gives null and is then laid out as an overlay.
Camera* Canvas::eventCamera() const {
  Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* cam = root->worldCamera.Get(); cam && cam->isActiveAndEnabled()) return cam;
  if (root->renderMode == RenderMode::WorldSpace) return Camera::main();
  return nullptr;
}

void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::PerformUpdate(); }

Event<>& Canvas::willRenderCanvases() {
  static Event<> e;
  return e;
}

const std::vector<Canvas*>& Canvas::allCanvases() { return CanvasList(); }

namespace {
// Graphics below a canvas that changes move to the canvas that now holds them.
void ReRegisterGraphicsBelow(GameObject* go) {
  for (Graphic* g : go->GetComponentsInChildren<Graphic>(true)) g->UpdateCanvasRegistration();
}
}  // namespace

void Canvas::OnEnable() {
  auto& l = CanvasList();
  if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
  CanvasUpdateRegistry::CanvasesChanged();
  // Fits a root's rectangle at once instead of at the next update; a nested canvas is left as it
  // is.
  CanvasUpdateRegistry::UpdateRootCanvas(this);
  ReRegisterGraphicsBelow(gameObject());
}

void Canvas::OnDisable() {
  auto& l = CanvasList();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  CanvasUpdateRegistry::CanvasesChanged();
  // BuildDrawOrder resets only canvases still in the list, so the old place has to be cleared
  // here.
  renderOrder_ = -1;
  ReRegisterGraphicsBelow(gameObject());
}

void Canvas::OnTransformParentChanged() {
  CanvasUpdateRegistry::CanvasesChanged();
  ReRegisterGraphicsBelow(gameObject());
}

// Every enabled canvas calls this, but after the first call in a frame the update runs again only
// if something was queued since.
void Canvas::LateUpdate() { CanvasUpdateRegistry::UpdateIfNeeded(); }

// ---- scaler ----

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor;
    case ScaleMode::ScaleWithScreenSize: {
      if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
      float rx = screen.x / referenceResolution.x, ry = screen.y / referenceResolution.y;
      switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          // Blend in log space, so that matching halfway between a 2x and a 0.5x screen gives 1.
          float logW = std::log2(rx), logH = std::log2(ry);
          return std::pow(2.0f, Mathf::Lerp(logW, logH, matchWidthOrHeight));
        }
        case ScreenMatchMode::Expand:
          // The smaller ratio keeps the whole reference area visible: 1600x600 against 800x600
          // gives ratios 2 and 1, so the factor is 1 and the canvas measures 1600x600. Shrink
          // would take 2, for 800x300.
          return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
          return std::max(rx, ry);
      }
      return 1.0f;
    }
    case ScaleMode::ConstantPhysicalSize: {
      float d = dpi > 0 ? dpi : fallbackScreenDPI;
      float perInch = 1.0f;
      switch (physicalUnit) {
        case Unit::Centimeters: perInch = 2.54f; break;
        case Unit::Millimeters: perInch = 25.4f; break;
        case Unit::Inches: perInch = 1.0f; break;
        case Unit::Points: perInch = 72.0f; break;
        case Unit::Picas: perInch = 6.0f; break;
      }
      // Pixels per physical unit: 96 DPI in points gives 96 / 72, about 1.33.
      return d / perInch;
    }
  }
  return 1.0f;
}

void CanvasScaler::Handle() {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  if (canvas->renderMode == RenderMode::WorldSpace) {
    canvas->scaleFactor = dynamicPixelsPerUnit;
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
    return;
  }
  float s = ComputeScaleFactor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, Screen::dpi);
  canvas->scaleFactor = s;
  canvas->referencePixelsPerUnit =
      uiScaleMode == ScaleMode::ConstantPhysicalSize ? referencePixelsPerUnit * 96.0f / defaultSpriteDPI
                                                     : referencePixelsPerUnit;
  // This path does not run the scaler again, so the call from DriveRootRect into Handle cannot
  // recurse.
  CanvasUpdateRegistry::UpdateRootCanvas(canvas);
}

// ---- groups ----

float CanvasGroup::GetInheritedAlpha(const GameObject* go) {
  float a = 1.0f;
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      a *= g->alpha;
      // The group's own alpha is already in the product here: 0.5 below an ignoring group of 0.8
      // gives 0.4, whatever lies above.
      if (g->ignoreParentGroups) return a;
    }
  }
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Tested before ignoreParentGroups, so a group that ignores its parents can still block its
      // own subtree.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine
