#pragma once
// The application's pause and resume bus. Registration may happen on any thread; dispatch
// runs on the caller's thread (the main thread) without holding the lock while handlers run
// (the rule of core::OrderedEventBus).
#include <any>
#include <cstdint>
#include <vector>

#include "core/ordered_event_bus.h"
#include "engine/delegate.h"

enum class GameEventEnum : int32_t {
  GamePause = 0,
  // Argument: whole seconds the application was paused.
  GameResume = 1,
};

class GameEventCtrl {
 public:
  using EventHandler = engine::Delegate<void(const std::vector<std::any>& args)>;

  // Kept once: adding a handler that is already there does nothing.
  static void AddListener(GameEventEnum ev, const EventHandler& handler);
  static void RemoveListener(GameEventEnum ev, const EventHandler& handler);
  // Calls every handler of the event in the order they were added. A handler removed before
  // its turn is not called; one added during the dispatch is called at its end; a handler
  // removing itself never makes its neighbour be skipped.
  static void Dispatch(GameEventEnum ev, const std::vector<std::any>& args);

  static size_t ListenerCount(GameEventEnum ev);

 private:
  using Bus = core::OrderedEventBus<GameEventEnum, void(const std::vector<std::any>&)>;
  static Bus& TheBus();
};
