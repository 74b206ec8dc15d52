#pragma once
// The main tick-timer table, ticked every frame by the entry object, and the static facade
// that reaches it under short names, beside the delayed calls tied to a scene object, which
// run on the engine's tweens (see also BaseT in core/base_t.h).
#include <cstdint>
#include <functional>
#include <memory>

#include "core/singleton.h"
#include "core/tick_timer.h"
#include "engine/object.h"
#include "engine/tween/tween.h"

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
  // ---- tick timers of the main table ----
  // Every `seconds`, `count` times (0 or below: without end).
  static int32_t AddRepeatTimer(uint32_t seconds, int32_t count, TimerBase::Callback onTick,
                                TimerBase::Callback onCancel = {});
  // Once after `seconds`.
  static int32_t DelayCall(float seconds, TimerBase::Callback onTick, TimerBase::Callback onCancel = {});
  static bool RemoveTimer(int32_t id);

  // ---- delayed calls on tweens, owned by `owner`: cancelling the owner's tweens or
  // destroying it cancels them. A count below 0 repeats without end. Main thread. ----
  static engine::Tween DelayCall(const engine::Object* owner, float seconds, std::function<void()> action);
  static engine::Tween DelayInvoke(const engine::Object* owner, float seconds, std::function<void()> action);
  // Every `seconds`, `count` times, with a counter that starts at `count` and drops by 1.
  static engine::Tween DelayCallLoop(const engine::Object* owner, float seconds, int32_t count,
                                     std::function<void(int32_t)> callback);
  // At once with `count`, then every `seconds` with the counter lowered by 1, `count` times
  // more (the last call gets 0).
  static engine::Tween DelayCallRepeat(const engine::Object* owner, float seconds, int32_t count,
                                       std::function<void(int32_t)> callback);
  // At once, then every `seconds`, `count` - 1 times more.
  static engine::Tween DelayCallRepeat(const engine::Object* owner, float seconds, int32_t count,
                                       std::function<void()> action);
  // `from` to `to` over `seconds`, evenly, handing each value to the callback.
  static engine::Tween TweenValue(const engine::Object* owner, float from, float to, float seconds,
                                  std::function<void(float)> callback);
  static void CancelTween(engine::Tween& tween);
  static void CancelTweens(const engine::Object* owner);
  static void CancelAll();
};
