#include "engine/ui/event_trigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::EntryFor(EventTriggerType id) {
  for (auto& e : triggers)
    if (e.eventID == id) return e;
  triggers.push_back(Entry{id, {}});
  return triggers.back();
}

void EventTrigger::Run(EventTriggerType id, BaseEventData& e) {
  // An entry's callback may add entries: walk by index over a copy of each event.
  for (size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID != id) continue;
    UIEvent<BaseEventData&> callback = triggers[i].callback;
    callback.Invoke(e);
  }
}

}  // namespace engine
