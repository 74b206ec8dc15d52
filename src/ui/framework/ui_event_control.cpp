/*
 * Forwards registration and dispatch to one ordered bus shared by all callers, after checking the
 * id. An id out of range is ignored when adding, removing or dispatching, and reports no listeners
 * and no list.
 */
#include "ui/framework/ui_event_control.h"

#include <cstdint>

#include "core/ordered_event_bus.h"

namespace {

using Bus = core::OrderedEventBus<UIEventEnum, void(const std::any&)>;

Bus& TheBus() {
  static Bus bus;
  return bus;
}

// Valid ids run from 0 to kUIEventEnumCount - 1; the count itself is rejected.
bool Known(UIEventEnum id) {
  const auto n = static_cast<int64_t>(id);
  return n >= 0 && n < static_cast<int64_t>(kUIEventEnumCount);
}

}  // namespace

void UIEventControl::AddListener(UIEventEnum id, const EventHandler& handler) {
  if (Known(id)) TheBus().Add(id, handler);
}

void UIEventControl::RemoveListener(UIEventEnum id, const EventHandler& handler) {
  if (Known(id)) TheBus().Remove(id, handler);
}

void UIEventControl::Dispatch(UIEventEnum id, const std::any& arg) {
  if (Known(id)) TheBus().Dispatch(id, arg);
}

size_t UIEventControl::ListenerCount(UIEventEnum id) { return Known(id) ? TheBus().Count(id) : 0; }

bool UIEventControl::HasList(UIEventEnum id) { return Known(id) && TheBus().HasList(id); }
