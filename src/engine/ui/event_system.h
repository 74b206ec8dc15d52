#pragma once
// The event system: pointer input (injected by the host or a test) turned into raycasts of the
// UI under the pointer and handler calls on the objects hit: enter and exit, down, up and
// click (with click counts), begin drag, drag, end drag and drop, scroll; and the selected
// object, which gets select, deselect and, every frame, update-selected.
//
// Injected events are processed at once, with the current frame's time. Press and release
// follow touch rules: the pointer enters what it presses and leaves it when released.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/camera.h"

namespace engine {

class EventSystem;
class BaseRaycaster;
class GameObject;

enum class InputButton { Left = 0, Right = 1, Middle = 2 };
enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

struct RaycastResult {
  Weak<GameObject> gameObject;
  BaseRaycaster* module = nullptr;
  float distance = 0;
  float index = 0;
  int32_t depth = 0;
  int32_t sortingLayer = 0;
  int32_t sortingOrder = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;
  int32_t displayIndex = 0;

  bool isValid() const { return module != nullptr && gameObject; }
  void Clear() { *this = RaycastResult(); }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* es) : eventSystem_(es) {}
  virtual ~BaseEventData() = default;

  EventSystem* eventSystem() const { return eventSystem_; }
  GameObject* selectedObject() const;
  void SetSelectedObject(GameObject* go);
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

class PointerEventData : public BaseEventData {
 public:
  explicit PointerEventData(EventSystem* es) : BaseEventData(es) {}

  int32_t pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  // Time of the last press, and presses in a row on the same object less than 0.3 s apart.
  float clickTime = 0;
  int32_t clickCount = 0;
  Vector2 scrollDelta;
  bool useDragThreshold = true;
  bool dragging = false;
  bool eligibleForClick = false;
  InputButton button = InputButton::Left;
  // Set while a component hands this event on to every object under the pointer. The objects
  // it reaches handle the event without handing it on themselves: the first hand-on already
  // reaches all of them, so each gets the event once however many pass-through layers lie
  // stacked.
  bool forwarded = false;

  Weak<GameObject> pointerEnter;
  // The object that took the press (null once a drag took over), the object hit by the
  // press, and the object being dragged.
  Weak<GameObject> rawPointerPress;
  Weak<GameObject> pointerDrag;
  GameObject* pointerPress() const { return pointerPress_.Get(); }
  // The previous press target moves to lastPress.
  void SetPointerPress(GameObject* go);
  GameObject* lastPress() const { return lastPress_.Get(); }

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Weak<GameObject>> hovered;

  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }

 private:
  Weak<GameObject> pointerPress_;
  Weak<GameObject> lastPress_;
};

class AxisEventData : public BaseEventData {
 public:
  explicit AxisEventData(EventSystem* es) : BaseEventData(es) {}
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

// Handler interfaces: a component that implements one receives that event.
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& e) = 0;
};
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnUpdateSelected(BaseEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect(BaseEventData& e) = 0;
};
class IMoveHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnMove(AxisEventData& e) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSubmit(BaseEventData& e) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnCancel(BaseEventData& e) = 0;
};

// Calls handlers on objects. A handler is a component implementing the interface that is
// enabled and on an active object; exceptions from handlers are logged and the rest still run.
class ExecuteEvents {
 public:
  // Calls the handlers on `target` itself; true when there was at least one.
  template <class T, class D>
  static bool Execute(GameObject* target, D& data, void (T::*fn)(D&));
  // Executes on the first object from `root` upwards that handles the event; returns it.
  template <class T, class D>
  static GameObject* ExecuteHierarchy(GameObject* root, D& data, void (T::*fn)(D&));
  // The first object from `root` upwards that handles T (null when none).
  template <class T>
  static GameObject* GetEventHandler(GameObject* root);
  template <class T>
  static bool CanHandleEvent(GameObject* go) {
    return !Handlers<T>(go).empty();
  }

 private:
  template <class T>
  static std::vector<T*> Handlers(GameObject* go);
  static void Report(const std::exception& e) { Debug::LogException(e); }
};

class BaseRaycaster : public MonoBehaviour {
 public:
  virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
  virtual Camera* eventCamera() const = 0;
  // Compared before anything else between raycasters (higher first).
  virtual int32_t sortOrderPriority() const;
  virtual int32_t renderOrderPriority() const;
  // The raycaster of the root this one belongs to (itself when it is a root).
  virtual BaseRaycaster* rootRaycaster() const { return const_cast<BaseRaycaster*>(this); }

  static const std::vector<BaseRaycaster*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
 public:
  enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };
  bool ignoreReversedGraphics = true;
  BlockingObjects blockingObjects = BlockingObjects::None;

  Canvas* canvas() const;
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  int32_t sortOrderPriority() const override;
  int32_t renderOrderPriority() const override;
  BaseRaycaster* rootRaycaster() const override;
};

class EventSystem : public MonoBehaviour {
 public:
  EventSystem() = default;
  // A copy takes the settings; pointers and the selection start empty.
  EventSystem(const EventSystem& o)
      : MonoBehaviour(o), pixelDragThreshold(o.pixelDragThreshold), sendNavigationEvents(o.sendNavigationEvents) {}

  // The first enabled event system.
  static EventSystem* current();

  int32_t pixelDragThreshold = 10;
  bool sendNavigationEvents = true;
  // Presses this close together (seconds) on one object count up the click count.
  static constexpr float kDoubleClickTime = 0.3f;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the old object and selects the new one (nothing when it is already selected).
  void SetSelectedGameObject(GameObject* go, BaseEventData* data = nullptr);
  bool alreadySelecting() const { return selecting_; }

  // Every hit under the pointer, topmost first.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
  bool IsPointerOverGameObject(int32_t pointerId = 0) const;

  void InjectPointerDown(Vector2 position, int32_t pointerId = 0, InputButton button = InputButton::Left);
  // Moves the pointer; while pressed this drags.
  void InjectPointerMove(Vector2 position, int32_t pointerId = 0);
  void InjectPointerUp(Vector2 position, int32_t pointerId = 0);
  void InjectScroll(Vector2 position, Vector2 scrollDelta, int32_t pointerId = 0);
  // Down then up at one point.
  void InjectClick(Vector2 position, int32_t pointerId = 0);
  // Down at `from`, `steps` moves to `to`, up at `to`.
  void InjectDrag(Vector2 from, Vector2 to, int steps = 4, int32_t pointerId = 0);

  // The pointer's data, or null before its first event.
  PointerEventData* GetPointerData(int32_t pointerId);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  PointerEventData& Pointer(int32_t id);
  void Hit(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* current, BaseEventData& data);
  void ProcessDrag(PointerEventData& data);
  void Release(PointerEventData& data);

  Weak<GameObject> selected_;
  bool selecting_ = false;
  std::vector<std::pair<int32_t, std::unique_ptr<PointerEventData>>> pointers_;
};

// ---- templates ----

template <class T>
std::vector<T*> ExecuteEvents::Handlers(GameObject* go) {
  std::vector<T*> out;
  if (!go || go->destroyed() || !go->activeInHierarchy()) return out;
  for (size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (c->destroyed()) continue;
    auto* h = dynamic_cast<T*>(c);
    if (!h) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    out.push_back(h);
  }
  return out;
}

template <class T, class D>
bool ExecuteEvents::Execute(GameObject* target, D& data, void (T::*fn)(D&)) {
  auto handlers = Handlers<T>(target);
  for (T* h : handlers) {
    // A handler may destroy the others.
    auto* c = dynamic_cast<Component*>(h);
    if (c && c->destroyed()) continue;
    try {
      (h->*fn)(data);
    } catch (const std::exception& e) {
      Report(e);
    }
  }
  return !handlers.empty();
}

template <class T, class D>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, D& data, void (T::*fn)(D&)) {
  for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (Execute<T>(go, data, fn)) return go;
  }
  return nullptr;
}

template <class T>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
  for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
    if (CanHandleEvent<T>(t->gameObject())) return t->gameObject();
  return nullptr;
}

}  // namespace engine
