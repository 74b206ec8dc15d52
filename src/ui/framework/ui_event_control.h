#pragma once
// The window-side event bus: a process-wide table from a UIEventEnum id to its handlers, raised
// with one untyped argument. Logic controllers, message managers and windows register for the
// ids they care about, so windows hear of data changes without holding the controllers.
//
// Registration may happen on any thread (one class-wide lock covers each check-and-change).
// Dispatch runs on the main thread and holds no lock while handlers run. It walks the handlers
// in the order they were added and follows changes made meanwhile: a handler added during the
// dispatch is called in it, a handler removed before its turn is not, and a handler removing
// itself never makes the one after it be skipped. A handler that throws ends the dispatch and
// the exception reaches the caller of Dispatch.
#include <any>
#include <cstddef>

#include "engine/delegate.h"
#include "ui/framework/ui_event_enum.h"

class UIEventControl {
 public:
  // Two handlers are the same when bound to the same object and function (engine::Delegate).
  using EventHandler = engine::Delegate<void(const std::any& arg)>;

  // Appends the handler unless the same handler is already registered for the id.
  static void AddListener(UIEventEnum id, const EventHandler& handler);
  // Removes the first registration of the same handler; unknown handlers and ids do nothing.
  static void RemoveListener(UIEventEnum id, const EventHandler& handler);
  // Calls every handler of the id with `arg` (an empty any stands for null).
  static void Dispatch(UIEventEnum id, const std::any& arg = {});

  template <class T>
  static void AddListener(UIEventEnum id, T* obj, void (T::*method)(const std::any&)) {
    AddListener(id, EventHandler(obj, method));
  }
  template <class T>
  static void RemoveListener(UIEventEnum id, T* obj, void (T::*method)(const std::any&)) {
    RemoveListener(id, EventHandler(obj, method));
  }

  // Second names used by feature code.
  static void AddListener2(UIEventEnum id, const EventHandler& h) { AddListener(id, h); }
  static void AddListener3(UIEventEnum id, const EventHandler& h) { AddListener(id, h); }
  static void RemoveListener2(UIEventEnum id, const EventHandler& h) { RemoveListener(id, h); }
  static void RemoveListener3(UIEventEnum id, const EventHandler& h) { RemoveListener(id, h); }
  static void Dispatch2(UIEventEnum id, const std::any& arg = {}) { Dispatch(id, arg); }

  // Handlers registered for the id (0 for an id that never had a list).
  static size_t ListenerCount(UIEventEnum id);
  // Whether the id has a handler list (kept, possibly empty, once created).
  static bool HasList(UIEventEnum id);
};
