/*
 * Writes sorting orders onto renderers or canvases so that parts of a window draw at a chosen
 * depth. ApplyOrder is the shared path of UIDepth2 and UIDepthByRoot, while UIDepth keeps its own
 * order, override flag and canvas, which can be set before or after its Start.
 */
#include "ui/framework/ui_depth.h"

#include "engine/anim/renderer.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace VantUI {

namespace {

void SetRendererOrders(engine::Component& host, int32_t order) {
  for (auto* r : host.GetComponentsInChildren<engine::Renderer>(false)) r->sortingOrder = order;
}

engine::Canvas* CanvasOrAdd(engine::Component& host) {
  engine::Canvas* c = host.GetComponent<engine::Canvas>();
  return c ? c : host.gameObject()->AddComponent<engine::Canvas>();
}

}  // namespace

void ApplyOrder(engine::Component& host, UIRenderType type, int32_t order) {
  if (type == UIRenderType::Particle || type == UIRenderType::Model) {
    SetRendererOrders(host, order);
    return;
  }
  if (engine::Canvas* c = CanvasOrAdd(host)) {
    c->overrideSorting = true;
    c->sortingOrder = order;
  }
}

void UIDepth2::SetOrder(int32_t order) {
  Order = order;
  ApplyOrder(*this, RenderType, order);
}

}  // namespace VantUI

// Acts once. An order given through SetOrder earlier survives, because it is stored in the field
// applied here.
void UIDepth::Start() {
  if (isStart) return;
  isStart = true;
  if (!isUI) {
    for (auto* r : GetComponentsInChildren<engine::Renderer>(false)) r->sortingOrder = order;
    return;
  }
  engine::Canvas* c = GetComponent<engine::Canvas>();
  if (!c) {
    c = gameObject()->AddComponent<engine::Canvas>();
    // Only a canvas added here brings a raycaster; an object that already had a canvas is left as
    // it was set up.
    if (m_isAddRayCaster && !GetComponent<engine::GraphicRaycaster>())
      gameObject()->AddComponent<engine::GraphicRaycaster>();
  }
  mCanvas = c;
  if (!c) return;
  c->overrideSorting = m_isOverRiding;
  c->sortingOrder = order;
}

void UIDepth::SetOrder(int32_t value) {
  order = value;
  SetCanvasOverride(true);
}

// Switching off leaves the last sorting order on the canvas.
void UIDepth::SetCanvasOverride(bool isOverriding) {
  engine::Canvas* c = mCanvas.Get();
  if (!c) c = GetComponent<engine::Canvas>();
  if (!c) c = gameObject()->AddComponent<engine::Canvas>();
  mCanvas = c;
  if (c) {
    c->overrideSorting = isOverriding;
    if (isOverriding) c->sortingOrder = order;
  }
  m_isOverRiding = isOverriding;
}

void UIDepthByRoot::SetOrder(int32_t order) { VantUI::ApplyOrder(*this, RenderType, order); }

void UIDepthByRoot::Start() {
  // The base is read once, at start: a root at 10 with relativeOrder -1 gives 9.
  if (engine::Canvas* r = root.Get()) SetOrder(r->sortingOrder + relativeOrder);
}

void UIMeshRender::Start() {
  for (auto* r : GetComponentsInChildren<engine::MeshRenderer>(false)) r->sortingOrder = order;
}
