/*
 * Turns injected pointer input into handler calls on the objects under the pointer. Each injected
 * event looks up its pointer's stored data, moves it, then raycasts through the enabled
 * raycasters, and the topmost hit drives hover, press, click, drag, drop and scroll calls through
 * ExecuteEvents. What a press records (press target, drag target, position, time) stays in the
 * pointer's data until later moves and the release use it, so a down must come before its moves
 * and its up. Raycasters and event systems add themselves to shared lists when enabled and leave
 * them when disabled; the first event system in its list is the current one.
 */
#include "engine/ui/event_system.h"

#include "engine/detail/run_state.h"

#include <algorithm>
#include <limits>

#include "engine/application.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// Every pointer event moves the pointer's data and the engine's last pointer position.
void MovePointer(PointerEventData& data, Vector2 position) {
  // The delta needs the old position, so it is taken before the position is overwritten: from (10,
  // 10) to (13, 14) gives (3, 4).
  data.delta = position - data.position;
  data.position = position;
  Input::mousePosition = Vector3(position.x, position.y, 0);
}

// The list is built on first use, so it exists no matter when the first raycaster is enabled. It
// holds plain pointers and owns nothing.
std::vector<BaseRaycaster*>& Raycasters() {
  static std::vector<BaseRaycaster*> r;
  return r;
}
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> s;
  return s;
}

// The nearest object that is in both parent chains, the two objects themselves included: if b lies
// below a, the result is a. Null when either is null or they share no ancestor.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* ta = a->transform(); ta; ta = ta->parent())
    for (Transform* tb = b->transform(); tb; tb = tb->parent())
      if (ta == tb) return ta->gameObject();
  return nullptr;
}

// Topmost first: camera depth, then the raycasters' priorities, sorting layer and order,
// drawing depth within one root, distance, and the order the hits were found in.
bool RaycastLess(const RaycastResult& a, const RaycastResult& b) {
  // Camera depth and the priorities belong to the raycaster, so they can differ only between hits
  // of different raycasters.
  if (a.module != b.module) {
    Camera* ca = a.module->eventCamera();
    Camera* cb = b.module->eventCamera();
    if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
    if (a.module->sortOrderPriority() != b.module->sortOrderPriority())
      return a.module->sortOrderPriority() > b.module->sortOrderPriority();
    if (a.module->renderOrderPriority() != b.module->renderOrderPriority())
      return a.module->renderOrderPriority() > b.module->renderOrderPriority();
  }
  if (a.sortingLayer != b.sortingLayer)
    return SortingLayer::GetLayerValueFromID(a.sortingLayer) > SortingLayer::GetLayerValueFromID(b.sortingLayer);
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  // Graphic depths are comparable only below the same root, so hits from different roots go on to
  // distance instead.
  if (a.depth != b.depth && a.module->rootRaycaster() == b.module->rootRaycaster()) return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.index < b.index;
}
}  // namespace

// ---- event data ----

GameObject* BaseEventData::selectedObject() const {
  return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* go) {
  if (eventSystem_) eventSystem_->SetSelectedGameObject(go, this);
}

// Setting the same target again returns early, so lastPress keeps the earlier target. A release
// sets null here, which moves the pressed object to lastPress, where the next press looks for a
// repeat.
void PointerEventData::SetPointerPress(GameObject* go) {
  if (pointerPress_.Get() == go) return;
  lastPress_ = pointerPress_;
  pointerPress_ = go;
}

Camera* PointerEventData::enterEventCamera() const {
  return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
  return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

// ---- raycasters ----

const std::vector<BaseRaycaster*>& BaseRaycaster::all() { return Raycasters(); }

void BaseRaycaster::OnEnable() {
  auto& r = Raycasters();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void BaseRaycaster::OnDisable() {
  auto& r = Raycasters();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// The lowest possible value, so a raycaster that does not override this sorts behind those that
// return a real order.
int32_t BaseRaycaster::sortOrderPriority() const { return std::numeric_limits<int32_t>::min(); }
int32_t BaseRaycaster::renderOrderPriority() const { return std::numeric_limits<int32_t>::min(); }

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

// With an overlay root the canvas's sorting order counts; other canvases share the base minimum
// and are told apart by renderOrderPriority. Overlay canvases therefore come ahead of them, unless
// two camera depths have already decided.
int32_t GraphicRaycaster::sortOrderPriority() const {
  Canvas* c = canvas();
  if (c && c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay) return c->sortingCanvas()->sortingOrder;
  return BaseRaycaster::sortOrderPriority();
}

int32_t GraphicRaycaster::renderOrderPriority() const {
  // The place of its sorting canvas in the drawing order: what draws later is hit first.
  Canvas* c = canvas();
  return c ? c->sortingBatchIndex() : BaseRaycaster::renderOrderPriority();
}

BaseRaycaster* GraphicRaycaster::rootRaycaster() const {
  Canvas* c = canvas();
  if (!c) return const_cast<GraphicRaycaster*>(this);
  if (auto* r = c->rootCanvas()->GetComponent<GraphicRaycaster>()) return r;
  return const_cast<GraphicRaycaster*>(this);
}

// Collects the graphics under the pointer in two passes: the first tests each graphic and keeps
// the hits, the second sorts them by depth, drops those facing away or behind the ray, and appends
// the rest to results without clearing it.
void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return;
  const auto& graphics = Graphic::GraphicsForCanvas(c);
  if (graphics.empty()) return;
  Camera* cam = eventCamera();
  Vector2 pos = data.position;
  if (cam) {
    Rect pr = cam->pixelRect();
    // A pointer exactly on the right or top edge of the camera's rectangle still goes on to the
    // tests per graphic.
    if (!pr.Contains(pos) && !(pos.x == pr.xMax() || pos.y == pr.yMax())) return;
  }
  std::vector<Graphic*> hits;
  // Siblings share their parent's matrix and rectangle: work those out once per parent.
  const Transform* lastParent = nullptr;
  Matrix4x4 parentWorld = Matrix4x4::identity();
  Rect parentRect;
  for (Graphic* g : graphics) {
    if (!g->raycastTarget || g->canvasRenderer().cull || g->depth() < 0) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    const Transform* parent = rt->parent();
    // One parent is remembered at a time, so the saving comes when siblings follow each other in
    // the list; otherwise the values are worked out again.
    if (parent != lastParent || !parent) {
      lastParent = parent;
      parentWorld = parent ? parent->localToWorldMatrix() : Matrix4x4::identity();
      auto* prt = parent ? parent->AsRect() : nullptr;
      parentRect = prt ? prt->rect() : Rect();
    }
    Matrix4x4 world = RectTransformUtility::ChildWorldMatrix(parentWorld, rt);
    if (!RectTransformUtility::RectContainsScreenPoint(rt->RectIn(parentRect), world, pos, cam, g->raycastPadding))
      continue;
    if (cam && cam->WorldToScreenPoint(rt->position()).z > cam->farClipPlane) continue;
    // The rectangle test comes first as a filter; the graphic's own Raycast then has the last
    // word.
    if (g->Raycast(pos, cam)) hits.push_back(g);
  }
  std::stable_sort(hits.begin(), hits.end(), [](Graphic* a, Graphic* b) { return a->depth() > b->depth(); });
  Canvas* sorting = c->sortingCanvas();
  Ray ray = RectTransformUtility::ScreenPointToRay(cam, pos);
  for (Graphic* g : hits) {
    Transform* t = g->transform();
    Vector3 forward = t->rotation() * Vector3::forward();
    if (ignoreReversedGraphics) {
      // Without a camera the view looks along the forward axis. A graphic turned 180 degrees about
      // its vertical axis has a dot product of -1 and is skipped, as is one seen exactly edge-on
      // (0).
      Vector3 camForward = cam ? cam->transform()->rotation() * Vector3::forward() : Vector3::forward();
      if (Vector3::Dot(camForward, forward) <= 0) continue;
    }
    float distance = 0;
    if (cam) {
      float denom = Vector3::Dot(forward, ray.direction);
      // Where the ray meets the graphic's plane. A plane 10 units straight ahead gives 10 / 1 =
      // 10; a ray parallel to the plane gets 0 instead of a division by zero, and a negative
      // distance lies behind the ray's origin.
      distance = denom != 0 ? Vector3::Dot(forward, t->position() - ray.origin) / denom : 0;
      if (distance < 0) continue;
    }
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.module = this;
    r.distance = distance;
    r.screenPosition = pos;
    // The number of hits so far, over all raycasters that share this vector; it is the last
    // tie-breaker in RaycastLess.
    r.index = static_cast<float>(results.size());
    r.depth = g->depth();
    r.sortingLayer = sorting->sortingLayerID;
    r.sortingOrder = sorting->sortingOrder;
    r.worldPosition = ray.GetPoint(distance);
    r.worldNormal = forward * -1.0f;
    results.push_back(r);
  }
}

// ---- event system ----

void detail::ResetEventSystems() {
  // Drops the pointers without calling anything on the objects. Until an event system is enabled
  // again, current() is null.
  Raycasters().clear();
  Systems().clear();
}

EventSystem* EventSystem::current() {
  auto& s = Systems();
  return s.empty() ? nullptr : s.front();
}

void EventSystem::OnEnable() {
  auto& s = Systems();
  if (std::find(s.begin(), s.end(), this) == s.end()) s.push_back(this);
}

void EventSystem::OnDisable() {
  auto& s = Systems();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

// Other enabled event systems stay idle here, so the update-selected event comes from the current
// one alone.
void EventSystem::Update() {
  if (current() != this) return;
  if (GameObject* go = selected_.Get()) {
    BaseEventData data(this);
    ExecuteEvents::Execute<IUpdateSelectedHandler>(go, data, &IUpdateSelectedHandler::OnUpdateSelected);
  }
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData* data) {
  // A select or deselect handler that tries to change the selection is refused with an error,
  // which keeps the two calls below from nesting.
  if (selecting_) {
    Debug::LogError("Attempting to select " + (go ? go->name() : std::string("null")) + " while already selecting an object.");
    return;
  }
  if (go == selected_.Get()) return;
  selecting_ = true;
  BaseEventData local(this);
  BaseEventData& d = data ? *data : local;
  // OnDeselect runs while the old object is still the selected one; OnSelect runs once the new one
  // is in place.
  if (GameObject* old = selected_.Get()) ExecuteEvents::Execute<IDeselectHandler>(old, d, &IDeselectHandler::OnDeselect);
  selected_ = go;
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, d, &ISelectHandler::OnSelect);
  selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  results.clear();
  // Layout and graphic depths must be current before the hit tests read them.
  CanvasUpdateRegistry::UpdateIfNeeded();
  // Works on a copy, so a raycaster that is enabled or disabled during the loop does not disturb
  // the iteration; the checks below then skip those that went away.
  for (BaseRaycaster* r : std::vector<BaseRaycaster*>(Raycasters()))
    if (Object::IsAlive(r) && r->isActiveAndEnabled()) r->Raycast(data, results);
  std::stable_sort(results.begin(), results.end(), RaycastLess);
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
  for (const auto& [id, data] : pointers_)
    if (id == pointerId) return data->pointerEnter.Get() != nullptr;
  return false;
}

PointerEventData* EventSystem::GetPointerData(int32_t id) {
  for (auto& [pid, data] : pointers_)
    if (pid == id) return data.get();
  return nullptr;
}

// Creates the data on a pointer's first event. Each entry is held by unique_ptr, so the reference
// returned here stays valid when a handler injects an event for a new pointer and the vector
// grows.
PointerEventData& EventSystem::Pointer(int32_t id) {
  if (auto* d = GetPointerData(id)) return *d;
  pointers_.emplace_back(id, std::make_unique<PointerEventData>(this));
  auto& d = *pointers_.back().second;
  d.pointerId = id;
  return d;
}

void EventSystem::Hit(PointerEventData& data) {
  std::vector<RaycastResult> results;
  RaycastAll(data, results);
  // Cleared first, so that with no hit the current raycast is empty and not left over from the
  // previous event.
  data.pointerCurrentRaycast = RaycastResult();
  for (const auto& r : results)
    if (r.gameObject) {
      data.pointerCurrentRaycast = r;
      break;
    }
}

// Moves the hover from the old target to newEnter, calling exit from the old target upwards and
// then enter from the new one upwards, both stopping below their common ancestor. Going from A to
// B, both children of P, exits A and enters B, while P stays hovered and gets no call.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
  if (!newEnter || !data.pointerEnter) {
    // Iterates a copy, since an exit handler may inject events that change the hovered list. This
    // branch also covers an old target that no longer exists: what is left in the list gets its
    // exit before the new chain is entered.
    auto hovered = data.hovered;
    for (auto& w : hovered)
      if (GameObject* go = w.Get()) ExecuteEvents::Execute<IPointerExitHandler>(go, data, &IPointerExitHandler::OnPointerExit);
    data.hovered.clear();
    if (!newEnter) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter.Get() == newEnter) return;
  GameObject* common = FindCommonRoot(data.pointerEnter.Get(), newEnter);
  if (GameObject* old = data.pointerEnter.Get()) {
    for (Transform* t = old->transform(); t; t = t->parent()) {
      if (common && t->gameObject() == common) break;
      GameObject* go = t->gameObject();
      ExecuteEvents::Execute<IPointerExitHandler>(go, data, &IPointerExitHandler::OnPointerExit);
      auto& h = data.hovered;
      h.erase(std::remove_if(h.begin(), h.end(), [go](const Weak<GameObject>& w) { return w.Get() == go || !w; }),
              h.end());
    }
  }
  data.pointerEnter = newEnter;
  for (Transform* t = newEnter->transform(); t; t = t->parent()) {
    if (common && t->gameObject() == common) break;
    GameObject* go = t->gameObject();
    ExecuteEvents::Execute<IPointerEnterHandler>(go, data, &IPointerEnterHandler::OnPointerEnter);
    data.hovered.emplace_back(go);
  }
}

// Compares the nearest select handler at or above the pressed object with the selection, so
// pressing a child of the selected object keeps it selected. Pressing elsewhere or on nothing
// clears it; selecting something new is left to the handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data) {
  GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
  if (handler != selected_.Get()) SetSelectedGameObject(nullptr, &data);
}

void EventSystem::InjectPointerDown(Vector2 position, int32_t pointerId, InputButton button) {
  PointerEventData& data = Pointer(pointerId);
  data.Reset();
  data.button = button;
  MovePointer(data, position);
  data.scrollDelta = Vector2::zero();
  Hit(data);
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();

  data.eligibleForClick = true;
  // The jump from the pointer's previous position to the press is not a movement, so it must not
  // count as one.
  data.delta = Vector2::zero();
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  // Has to run before the down handlers: an object that selects itself in OnPointerDown would
  // otherwise be deselected again.
  DeselectIfSelectionChanged(over, data);
  HandlePointerExitAndEnter(data, over);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
  // An object that handles clicks but not presses still becomes the press target, which Release
  // needs for its click.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  float now = Time::unscaledTime();
  // Presses on one object at 1.0 s and 1.2 s count 1, then 2; a third at 1.6 s comes 0.4 s later
  // and starts again at 1. The test must precede SetPointerPress, which overwrites lastPress.
  if (pressed && pressed == data.lastPress() && now - data.clickTime < kDoubleClickTime)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;
  data.SetPointerPress(pressed);
  data.rawPointerPress = over;
  // The drag target is fixed at the press, so a drag keeps going to this object even when the
  // pointer leaves it.
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (GameObject* drag = data.pointerDrag.Get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data,
                                                            &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  if (!drag || !data.IsPointerMoving()) return;
  if (!data.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) from the press
    // gives 36 + 64 = 100 and starts the drag. A handler may clear useDragThreshold after the
    // press to start at the first movement.
    if (!data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
      data.dragging = true;
    }
  }
  if (!data.dragging) return;
  // A drag ends the press: whatever was pressed (if it is not the dragged object) is released.
  if (GameObject* press = data.pointerPress(); press && press != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.SetPointerPress(nullptr);
    data.rawPointerPress = nullptr;
  }
  // Read again, since the begin-drag and up handlers above may have changed or destroyed the
  // target.
  if (GameObject* d = data.pointerDrag.Get()) ExecuteEvents::Execute<IDragHandler>(d, data, &IDragHandler::OnDrag);
}

void EventSystem::InjectPointerMove(Vector2 position, int32_t pointerId) {
  PointerEventData& data = Pointer(pointerId);
  data.Reset();
  MovePointer(data, position);
  Hit(data);
  // While something is pressed or may be dragged, hover stays as it was at the press; a press that
  // found neither target moves on like plain hovering.
  bool pressed = data.pointerPress() || data.pointerDrag;
  if (!pressed) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
    return;
  }
  ProcessDrag(data);
}

// Ends the press in a fixed order: up, then click or drop, then end drag, then exit. The current
// raycast must be up to date, as it decides what the pointer was released over.
void EventSystem::Release(PointerEventData& data) {
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
  if (GameObject* press = data.pointerPress())
    ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
  GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // A click needs the release to be over the same handler that took the press. If a child took the
  // down event and its parent handles clicks, the two differ and no click follows.
  if (data.pointerPress() && data.pointerPress() == upHandler && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress(), data, &IPointerClickHandler::OnPointerClick);
  } else if (data.pointerDrag && data.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
  }
  data.eligibleForClick = false;
  data.SetPointerPress(nullptr);
  data.rawPointerPress = nullptr;
  // OnEndDrag comes after OnDrop and still sees dragging and pointerDrag set, which is why both
  // are cleared below it; the press target is already null by then.
  if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
  data.dragging = false;
  data.pointerDrag = nullptr;
  // Touch: the pointer is gone once lifted.
  HandlePointerExitAndEnter(data, nullptr);
}

void EventSystem::InjectPointerUp(Vector2 position, int32_t pointerId) {
  PointerEventData& data = Pointer(pointerId);
  data.Reset();
  MovePointer(data, position);
  Hit(data);
  // A release at a new position counts as a last drag step, so it can still begin a drag or take
  // the press away before Release looks at them.
  if (data.IsPointerMoving()) ProcessDrag(data);
  Release(data);
}

void EventSystem::InjectScroll(Vector2 position, Vector2 scrollDelta, int32_t pointerId) {
  PointerEventData& data = Pointer(pointerId);
  data.Reset();
  MovePointer(data, position);
  data.scrollDelta = scrollDelta;
  Hit(data);
  GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get());
  if (handler) ExecuteEvents::Execute<IScrollHandler>(handler, data, &IScrollHandler::OnScroll);
  // Cleared so that later events of this pointer do not appear to scroll.
  data.scrollDelta = Vector2::zero();
}

// Both halves use the same frame time, so two clicks on one object within a frame are 0 s apart
// and give a click count of 2.
void EventSystem::InjectClick(Vector2 position, int32_t pointerId) {
  InjectPointerDown(position, pointerId);
  InjectPointerUp(position, pointerId);
}

void EventSystem::InjectDrag(Vector2 from, Vector2 to, int steps, int32_t pointerId) {
  InjectPointerDown(from, pointerId);
  // At least one move is made, which also avoids dividing by zero. From (0, 0) to (100, 0) in 4
  // steps the moves land at x = 25, 50, 75 and 100, so the release at the end adds no further
  // movement.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) InjectPointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps), pointerId);
  InjectPointerUp(to, pointerId);
}

}  // namespace engine
