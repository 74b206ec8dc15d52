/*
 * Keeps one table of timers behind a singleton and converts the facade's seconds into the table's
 * milliseconds. Init has to run first: until then Tick does nothing, adding answers -1 and
 * removing answers false. The static calls hold no state of their own and pass on to the
 * singleton.
 */
#include "core/timer_manager.h"

#include <cmath>
#include <limits>

#include "core/log/debuger.h"
#include "engine/log.h"
#include "engine/math.h"

namespace Trelm::Timer {

void TimerManager::Init(bool immediate) {
  // The flag is inverted: immediate = false makes a table that defers its callbacks. A second Init
  // destroys the previous table.
  timer_ = std::make_unique<TickTimer>(!immediate, 0);
  engine::Debug::Log("TimerManager  Init..");
}

void TimerManager::Tick() {
  if (!timer_) return;
  timer_->Poll();
  timer_->DrainCallbacks();
}

int32_t TimerManager::AddTimer(uint32_t interval, TimerBase::Callback onTick, TimerBase::Callback onCancel,
                               int32_t count) {
  if (!timer_) {
    Debuger::Warn("TimerManager is not initialised; timer dropped");
    return -1;
  }
  return timer_->AddTimer(interval, std::move(onTick), std::move(onCancel), count);
}

int32_t TimerManager::AddTimer(uint32_t interval, TimerBase::Callback onTick, TimerBase::Callback onCancel) {
  return AddTimer(interval, std::move(onTick), std::move(onCancel), 1);
}

bool TimerManager::RemoveTimer(int32_t id) { return timer_ && timer_->RemoveTimer(id); }

}  // namespace Trelm::Timer

uint32_t SecondsToTimerMs(double seconds) {
  const double ms = engine::Mathf::RoundHalfEven(seconds * 1000.0);
  // Casting NaN or an out-of-range double to uint32_t is undefined, so both ends are tested first:
  // 0.25 s gives 250, -1 s gives 0 and 5,000,000 s stops at 4,294,967,295.
  if (std::isnan(ms) || ms <= 0) return 0;
  if (ms >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(ms);
}

int32_t TimerManager::AddRepeatTimer(uint32_t seconds, int32_t count, TimerBase::Callback onTick,
                                     TimerBase::Callback onCancel) {
  return Trelm::Timer::TimerManager::Instance().AddTimer(SecondsToTimerMs(seconds), std::move(onTick),
                                                         std::move(onCancel), count);
}

int32_t TimerManager::DelayCall(float seconds, TimerBase::Callback onTick, TimerBase::Callback onCancel) {
  return Trelm::Timer::TimerManager::Instance().AddTimer(SecondsToTimerMs(seconds), std::move(onTick),
                                                         std::move(onCancel), 1);
}

// The full qualification matters: a bare RemoveTimer(id) would call this same function without
// end.
bool TimerManager::RemoveTimer(int32_t id) { return Trelm::Timer::TimerManager::Instance().RemoveTimer(id); }
