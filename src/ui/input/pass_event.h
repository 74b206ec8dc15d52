#pragma once
// Passing a pointer event on to the objects under the pointer: every UI object the current
// event system's raycast finds there, topmost first, except the object the event was aimed
// at, gets the same event with the same data. With `single`, only the first of them.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/event_system.h"

namespace UGUIInput {

// Logs "single:" + the name of the one object reached when `single`. An event that is itself
// being handed on goes no further: whoever hands it on reaches every object under the pointer.
template <class T>
void PassPointerEvent(engine::PointerEventData& data, void (T::*fn)(engine::PointerEventData&), bool single) {
  if (data.forwarded) return;
  engine::EventSystem* es = engine::EventSystem::current();
  if (!es) return;
  std::vector<engine::RaycastResult> hits;
  es->RaycastAll(data, hits);
  engine::GameObject* current = data.pointerCurrentRaycast.gameObject.Get();
  data.forwarded = true;
  for (const auto& hit : hits) {
    engine::GameObject* go = hit.gameObject.Get();
    if (!go || go == current) continue;
    engine::ExecuteEvents::Execute<T>(go, data, fn);
    if (single) {
      engine::Debug::Log("single:" + go->name());
      break;
    }
  }
  data.forwarded = false;
}

// The same, for a component that may be reached again by its own forwarding: while `passing`
// is set it forwards nothing (it may be destroyed by a handler on the way).
template <class T>
void PassPointerEventOnce(const engine::Object& self, bool& passing, engine::PointerEventData& data,
                          void (T::*fn)(engine::PointerEventData&), bool single) {
  if (passing) return;
  passing = true;
  auto life = self.LifeToken();
  PassPointerEvent<T>(data, fn, single);
  if (!life.expired()) passing = false;
}

}  // namespace UGUIInput
