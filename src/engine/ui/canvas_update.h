#pragma once
// The canvas update: what runs before the UI is drawn or hit-tested. In order: root canvases
// take the screen (scale factor, rectangle), rectangles apply their layout fields, queued
// layouts rebuild (parents first), dirty graphics rebuild their meshes, and the drawing order
// of every canvas is worked out (graphic depths, canvas render orders).
//
// It runs once per frame from the canvases' LateUpdate, and on demand: Canvas::
// ForceUpdateCanvases, before every raycast and before the renderer draws.
#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/rasterizer.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Mask;
class RectTransform;
class Transform;

// One graphic in drawing order with what applies to it where it is drawn.
struct DrawStep {
  enum class Kind { Draw, MaskOpen, MaskClose };
  Kind kind = Kind::Draw;
  Graphic* graphic = nullptr;
  int32_t graphicId = 0;  // with the pointer: the order may be read after it was destroyed
  float alpha = 1.0f;     // inherited canvas-group alpha
  int32_t maskDepth = 0;  // masks around it (the stencil value it draws at)
  bool hasClip = false;   // inside a RectMask2D
  Rect clipScreen;        // the clip in screen pixels
  bool showMaskGraphic = true;
};

// The graphics of one sorting canvas (a root canvas or a nested one that overrides sorting).
struct DrawBatch {
  Canvas* canvas = nullptr;  // the sorting canvas
  Canvas* root = nullptr;
  Camera* camera = nullptr;  // null: screen space overlay (world units are pixels)
  int32_t canvasId = 0, cameraId = 0;
  int32_t layerValue = 0;
  int32_t order = 0;
  std::vector<DrawStep> steps;
};

class CanvasUpdateRegistry {
 public:
  static void RegisterCanvasElementForGraphicRebuild(Graphic* g);
  static void UnregisterCanvasElementForRebuild(Graphic* g);
  // Queues the layout that contains this rectangle (its topmost layout group ancestor).
  static void MarkLayoutForRebuild(RectTransform* rect);
  static bool IsRebuildingLayout();
  static bool IsRebuildingGraphics();

  static void PerformUpdate();
  // Lays a root canvas's rectangle over the screen (or in front of its camera) now.
  static void UpdateRootCanvas(Canvas* canvas);
  // Runs the update unless it ran this frame and nothing changed since.
  static void UpdateIfNeeded();
  // A canvas was enabled, disabled or moved: which canvases are roots is worked out anew.
  static void CanvasesChanged();

  // Batches in drawing order, from the last update.
  static const std::vector<DrawBatch>& drawOrder();

 private:
  static void BuildDrawOrder();
};

namespace detail {
// What a component is to the UI passes, as Component::cachedKinds bits.
enum UiKind : uint16_t {
  kUiCanvas = 1,
  kUiCanvasGroup = 2,
  kUiGraphic = 4,
  kUiMaskableGraphic = 8,
  kUiMask = 16,
  kUiRectMask2D = 32,
  kUiDimensionsListener = 64,
  kUiMonoBehaviour = 128,
};
uint16_t ComputeUiKinds(const Component* c);
// The component's UiKind bits, worked out on the first call and kept on the component.
inline uint16_t UiKinds(const Component* c) {
  uint16_t k = c->cachedKinds();
  if (!(k & Component::kKindsKnown)) {
    k = ComputeUiKinds(c);
    c->SetCachedKinds(k);
  }
  return k;
}

// Helpers for the layout rebuild (implemented with the layout components).
void RebuildLayoutNow(RectTransform* root);
RectTransform* FindLayoutRoot(RectTransform* rect);
}  // namespace detail

}  // namespace engine
