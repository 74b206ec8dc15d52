/*
 * Finds or adds the listener component on an object, and routes the clicks, presses and releases
 * of EventTriggerListener through HandleAndPass, which calls the slot first and forwards the event
 * only when a live handler ran and mIsPass is set.
 */
#include "ui/input/vant_event_listener.h"

namespace Trelm::UGUIPro {

VantEventListener* VantEventListener::Get(engine::GameObject* go) {
  if (!go) return nullptr;
  if (auto* l = go->GetComponent<VantEventListener>()) return l;
  // Later calls for the same object find this component, so separate callers share one listener.
  return go->AddComponent<VantEventListener>();
}

VantEventListener* VantEventListener::Get(engine::Transform* t) { return t ? Get(t->gameObject()) : nullptr; }

}  // namespace Trelm::UGUIPro

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go) {
  if (!go) return nullptr;
  if (auto* l = go->GetComponent<EventTriggerListener>()) return l;
  return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(engine::PointerEventData& e) {
  HandleAndPass<engine::IPointerClickHandler>(onClick, e, &engine::IPointerClickHandler::OnPointerClick);
}

void EventTriggerListener::OnPointerDown(engine::PointerEventData& e) {
  HandleAndPass<engine::IPointerDownHandler>(onDown, e, &engine::IPointerDownHandler::OnPointerDown);
}

void EventTriggerListener::OnPointerUp(engine::PointerEventData& e) {
  HandleAndPass<engine::IPointerUpHandler>(onUp, e, &engine::IPointerUpHandler::OnPointerUp);
}
