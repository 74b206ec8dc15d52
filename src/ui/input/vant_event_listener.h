#pragma once
// Listener components that turn the pointer events of a UI object into handler calls, so
// code can attach handlers to any object without a widget class of its own.
//
// VantEventListener hands each handler the object and the event data. Its handler lists may
// be added to and removed from on any thread; raising (main thread) walks a snapshot.
//
// EventTriggerListener hands the object only; each of its handlers is one assignable slot,
// and with pass-through on it forwards presses, releases and clicks it handled to the objects
// under the pointer.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/delegate.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"

namespace Trelm::UGUIPro {

// A multicast handler list safe to change from any thread: changes swap in a new list under
// a lock, raising takes the current list and calls it without the lock.
template <class... A>
class SharedHandlerList {
 public:
  using Handler = typename engine::Event<A...>::Handler;

  SharedHandlerList() = default;
  // Copies of a component start without handlers.
  SharedHandlerList(const SharedHandlerList&) {}
  SharedHandlerList& operator=(const SharedHandlerList&) { return *this; }

  bool Add(Handler h) {
    std::lock_guard guard(mu_);
    return event_.Add(std::move(h));
  }
  bool Remove(const Handler& h) {
    std::lock_guard guard(mu_);
    return event_.Remove(h);
  }
  size_t Count() const {
    std::lock_guard guard(mu_);
    return event_.Count();
  }
  // The event changes by swapping in a new list, so a copy taken under the lock is a snapshot.
  void Invoke(A... a) const {
    engine::Event<A...> snapshot;
    {
      std::lock_guard guard(mu_);
      snapshot = event_;
    }
    snapshot.Invoke(a...);
  }

 private:
  mutable std::mutex mu_;
  engine::Event<A...> event_;
};

class VantEventListener : public engine::MonoBehaviour,
                          public engine::IPointerClickHandler,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler,
                          public engine::IDropHandler {
 public:
  using VoidDelegate = engine::Delegate<void(engine::GameObject* go, engine::PointerEventData* eventData)>;
  using EventCallBack = engine::Delegate<void()>;
  using EventsCallBack = engine::Delegate<void(int)>;
  using VoidEvent = SharedHandlerList<engine::GameObject*, engine::PointerEventData*>;
  using CallBackEvent = SharedHandlerList<>;

  // Raised by the component (after the matching parameterless list).
  VoidEvent onPointerClick, onPointerDown, onPointerUp, onPointerEnter, onPointerExit, onBeginDrag, onDrag,
      onDrop, onEndDrag;
  // Declared for the code that raises them itself; the component never does.
  VoidEvent onSelect, onUpdateSelected, onCancel, onDeselect, onInitializePotentialDrag, onMove, onScroll,
      onSubmit, onToggleValueChange, onToggleSelect, onPointerLeftClick, onPointerRightClick,
      onPointerLeftDoubleClick, onPointerRightDoubleClick;
  CallBackEvent onClickCallBack, onDownCallBack, onUpCallBack, onEnterCallBack, onExitCallBack,
      onBeginDragCallBack, onDragCallBack, onDropCallBack, onEndDragCallBack;

  // The listener on the object, added when missing (null for a missing object).
  static VantEventListener* Get(engine::GameObject* go);
  static VantEventListener* Get(engine::Transform* t);

  void OnPointerClick(engine::PointerEventData& e) override { Raise(onClickCallBack, onPointerClick, e); }
  void OnPointerDown(engine::PointerEventData& e) override { Raise(onDownCallBack, onPointerDown, e); }
  void OnPointerUp(engine::PointerEventData& e) override { Raise(onUpCallBack, onPointerUp, e); }
  void OnPointerEnter(engine::PointerEventData& e) override { Raise(onEnterCallBack, onPointerEnter, e); }
  void OnPointerExit(engine::PointerEventData& e) override { Raise(onExitCallBack, onPointerExit, e); }
  void OnBeginDrag(engine::PointerEventData& e) override { Raise(onBeginDragCallBack, onBeginDrag, e); }
  void OnDrag(engine::PointerEventData& e) override { Raise(onDragCallBack, onDrag, e); }
  void OnEndDrag(engine::PointerEventData& e) override { Raise(onEndDragCallBack, onEndDrag, e); }
  void OnDrop(engine::PointerEventData& e) override { Raise(onDropCallBack, onDrop, e); }

 private:
  void Raise(const CallBackEvent& callBack, const VoidEvent& event, engine::PointerEventData& e) {
    callBack.Invoke();
    event.Invoke(gameObject(), &e);
  }
};

}  // namespace Trelm::UGUIPro

class EventTriggerListener : public engine::EventTrigger {
 public:
  using VoidDelegate = engine::Delegate<void(engine::GameObject* go)>;

  // Each a single slot: assigning replaces the handler.
  VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onDrag;
  bool mIsPass = false;

  EventTriggerListener() = default;
  // A copy keeps the pass-through setting, not the handlers (they point at the original's users).
  EventTriggerListener(const EventTriggerListener& o) : engine::EventTrigger(o), mIsPass(o.mIsPass) {}

  static EventTriggerListener* Get(engine::GameObject* go);
  EventTriggerListener* SetPass(bool isPass) {
    mIsPass = isPass;
    return this;
  }

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData&) override { Call(onEnter); }
  void OnPointerExit(engine::PointerEventData&) override { Call(onExit); }
  void OnSelect(engine::BaseEventData&) override { Call(onSelect); }
  void OnUpdateSelected(engine::BaseEventData&) override { Call(onUpdateSelect); }
  void OnDrag(engine::PointerEventData&) override { Call(onDrag); }

  // Forwards the event to the objects under the pointer. An event that is already being
  // forwarded (this listener lies under another pass-through layer) is handled here and not
  // forwarded again, so every object under the pointer gets it once; a listener reached again
  // by its own forwarding neither handles nor forwards it.
  template <class T>
  void PassEvent(engine::PointerEventData& data, void (T::*fn)(engine::PointerEventData&));

 private:
  bool Call(const VoidDelegate& handler) {
    if (!handler || !handler.Alive()) return false;
    handler(gameObject());
    return true;
  }
  template <class T>
  void HandleAndPass(const VoidDelegate& handler, engine::PointerEventData& e, void (T::*fn)(engine::PointerEventData&));

  bool mPassing = false;
};

#include "ui/input/pass_event.h"

template <class T>
void EventTriggerListener::PassEvent(engine::PointerEventData& data, void (T::*fn)(engine::PointerEventData&)) {
  UGUIInput::PassPointerEventOnce<T>(*this, mPassing, data, fn, false);
}

template <class T>
void EventTriggerListener::HandleAndPass(const VoidDelegate& handler, engine::PointerEventData& e,
                                         void (T::*fn)(engine::PointerEventData&)) {
  // Reached again while forwarding this very event: neither handle nor forward it twice.
  if (mPassing) return;
  if (!Call(handler)) return;
  if (mIsPass) PassEvent<T>(e, fn);
}
