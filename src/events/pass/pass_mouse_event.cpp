/*
 * Hands a pointer event to UGUIInput's one-shot helper together with this component and its
 * passing_ flag, and registers the reader that adds a PassMouseEvent to a game object set up from
 * a template.
 */
#include "events/pass/pass_mouse_event.h"

#include "engine/resources/template.h"
#include "engine/game_object.h"
#include "ui/input/pass_event.h"

namespace Game::Hall {

void PassMouseEvent::PassEvent(engine::PointerEventData& e,
                               void (engine::IPointerClickHandler::*fn)(engine::PointerEventData&)) {
  UGUIInput::PassPointerEventOnce<engine::IPointerClickHandler>(*this, passing_, e, fn, true);
}

void RegisterPassMouseEventReader() {
  engine::ComponentRegistry::RegisterIfAbsent("PassMouseEvent", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<PassMouseEvent>(); };
  });
}

}  // namespace Game::Hall
