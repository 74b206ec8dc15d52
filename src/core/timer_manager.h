#pragma once
// The main tick-timer table, ticked every frame by the entry object, and the static facade
// that reaches it under short names. The delayed calls tied to a scene object (tweens) are
// in core/base_t.h.
#include <cstdint>
#include <memory>

#include "core/singleton.h"
#include "core/tick_timer.h"

namespace Trelm::Timer {

class TimerManager : public Singleton<TimerManager> {
 public:
  // Creates the main table; it defers its callbacks unless `immediate`.
  void Init(bool immediate);
  // Poll, then drain the deferred callbacks (nothing before Init).
  void Tick();

  int32_t AddTimer(uint32_t interval, TimerBase::Callback onTick, TimerBase::Callback onCancel, int32_t count);
  // One firing.
  int32_t AddTimer(uint32_t interval, TimerBase::Callback onTick, TimerBase::Callback onCancel = {});
  bool RemoveTimer(int32_t id);

  // Null until Init.
  TickTimer* timer() const { return timer_.get(); }

 private:
  std::unique_ptr<TickTimer> timer_;
};

}  // namespace Trelm::Timer

// Seconds to the milliseconds of a timer: rounded to the nearest whole ms (halves to even),
// clamped to 0 .. 2^32 - 1 (negative, too large and NaN values cannot be represented).
uint32_t SecondsToTimerMs(double seconds);

class TimerManager {
 public:
  // Every `seconds`, `count` times (0 or below: without end).
  static int32_t AddRepeatTimer(uint32_t seconds, int32_t count, TimerBase::Callback onTick,
                                TimerBase::Callback onCancel = {});
  // Once after `seconds`.
  static int32_t DelayCall(float seconds, TimerBase::Callback onTick, TimerBase::Callback onCancel = {});
  static bool RemoveTimer(int32_t id);
};
