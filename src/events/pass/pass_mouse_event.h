#pragma once
// For a skin element that lies over other clickable elements: a click on it also reaches the
// first object under the pointer beneath it (the event system's raycast, topmost first).
// With nothing beneath, nothing more happens. Main thread only.
#include "engine/component.h"
#include "engine/ui/event_system.h"

namespace Game::Hall {

class PassMouseEvent : public engine::MonoBehaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override { PassEvent(e, &engine::IPointerClickHandler::OnPointerClick); }
  void PassEvent(engine::PointerEventData& e, void (engine::IPointerClickHandler::*fn)(engine::PointerEventData&));

 private:
  bool passing_ = false;
};

// The template reader of "PassMouseEvent".
void RegisterPassMouseEventReader();

}  // namespace Game::Hall
