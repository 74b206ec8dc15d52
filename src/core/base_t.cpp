/*
 * Builds timers out of engine tweens: TimerManager makes them, and BaseT adds the immediate
 * zero-delay case, loops without a counter, and buttons that are held off for a time. The tweens
 * pass through Owned, which sets the owner as their target, and CancelTweens later kills by that
 * same target. A tween made with a null owner is therefore out of reach of CancelTweens and has to
 * be ended through its own handle or CancelAll.
 */
#include "core/base_t.h"

#include <memory>

#include "engine/tween/tween_manager.h"
#include "engine/ui/selectable.h"

namespace {

// A count of 0 repeats nothing; below 0, without end.
int LoopsOf(int32_t count) { return count < 0 ? -1 : count; }

engine::Tween Owned(engine::Tween t, const engine::Object* owner) {
  if (owner) t.SetTarget(owner);
  return t;
}

// A loop count of 0 schedules nothing and gives back an empty handle, so the step never runs.
engine::Tween Repeating(const engine::Object* owner, float seconds, int loops, std::function<void()> step) {
  if (loops == 0) return {};
  return Owned(engine::Tweens::DelayedCall(seconds, std::move(step)).SetLoops(loops), owner);
}

}  // namespace

engine::Tween TimerManager::DelayCall(const engine::Object* owner, float seconds, std::function<void()> action) {
  return Owned(engine::Tweens::DelayedCall(seconds, std::move(action)), owner);
}

engine::Tween TimerManager::DelayInvoke(const engine::Object* owner, float seconds, std::function<void()> action) {
  return DelayCall(owner, seconds, std::move(action));
}

engine::Tween TimerManager::DelayCallLoop(const engine::Object* owner, float seconds, int32_t count,
                                          std::function<void(int32_t)> callback) {
  // The counter lives behind a shared pointer because the lambda cannot change its own captures,
  // and copies of the callback must go on sharing one count. With count 3 the callback gets 3, 2,
  // 1.
  auto counter = std::make_shared<int32_t>(count);
  return Repeating(owner, seconds, LoopsOf(count), [counter, callback = std::move(callback)] {
    if (callback) callback((*counter)--);
  });
}

engine::Tween TimerManager::DelayCallRepeat(const engine::Object* owner, float seconds, int32_t count,
                                            std::function<void(int32_t)> callback) {
  // The first call comes at once and is not part of the count: with count 3 the callback gets 3
  // now, then 2, 1 and 0, four calls in all.
  if (callback) callback(count);
  auto counter = std::make_shared<int32_t>(count);
  return Repeating(owner, seconds, LoopsOf(count), [counter, callback = std::move(callback)] {
    if (callback) callback(--*counter);
  });
}

engine::Tween TimerManager::DelayCallRepeat(const engine::Object* owner, float seconds, int32_t count,
                                            std::function<void()> action) {
  // Here count includes the immediate call, so 3 means now and twice more. Negative counts other
  // than -1 give just this one run.
  if (action) action();
  // -1 repeats without end; otherwise count - 1 more times (none for a count below 2).
  const int loops = count == -1 ? -1 : (count > 1 ? count - 1 : 0);
  return Repeating(owner, seconds, loops, std::move(action));
}

engine::Tween TimerManager::TweenValue(const engine::Object* owner, float from, float to, float seconds,
                                       std::function<void(float)> callback) {
  return Owned(engine::Tweens::Value<float>(from, to, seconds,
                                            [callback = std::move(callback)](float v) {
                                              if (callback) callback(v);
                                            })
                   .SetEase(engine::Ease::Linear),
               owner);
}

void TimerManager::CancelTween(engine::Tween& tween) {
  if (tween) tween.Kill();
}

void TimerManager::CancelTweens(const engine::Object* owner) {
  if (owner) engine::Tweens::Kill(owner);
}

// Takes no owner, so timers made with a null owner end here too.
void TimerManager::CancelAll() { engine::Tweens::KillAll(); }

engine::Tween BaseT::DelayCall(const engine::Object* owner, float seconds, std::function<void()> action) {
  // The owner is not looked at in this case, and the action has finished before the caller gets
  // its empty handle.
  if (seconds == 0) {
    if (action) action();
    return {};
  }
  return TimerManager::DelayCall(owner, seconds, std::move(action));
}

engine::Tween BaseT::DelayCallShort(const engine::Object* owner, std::function<void()> action) {
  return DelayCall(owner, 0.03f, std::move(action));
}

engine::Tween BaseT::DelayCallLoop(const engine::Object* owner, float seconds, int32_t count,
                                   std::function<void()> action) {
  return Repeating(owner, seconds, LoopsOf(count), std::move(action));
}

// Start value and duration are the same number and the ease is linear, so the callback gets the
// seconds left: from 10, it gets 6 after 4 seconds.
engine::Tween BaseT::CountDown(const engine::Object* owner, float seconds, std::function<void(float)> callback) {
  return TimerManager::TweenValue(owner, seconds, 0.0f, seconds, std::move(callback));
}

namespace {

// Switches one side of the button off now and on again after `seconds`; a button destroyed
// meanwhile takes its call with it.
void HoldOff(engine::Button* button, float seconds, void (*set)(engine::Button*, bool)) {
  if (!engine::Object::IsAlive(button)) return;
  set(button, false);
  // Held weakly so that the delayed step never uses a pointer to a destroyed button.
  engine::Weak<engine::Button> weak(button);
  BaseT::DelayCall(button, seconds, [weak, set] {
    if (engine::Button* b = weak.Get()) set(b, true);
  });
}

}  // namespace

void BaseT::Disabled(engine::Button* button, float seconds) {
  HoldOff(button, seconds, [](engine::Button* b, bool on) { b->SetInteractable(on); });
}

void BaseT::Enabled(engine::Button* button, float seconds) {
  HoldOff(button, seconds, [](engine::Button* b, bool on) { b->SetEnabled(on); });
}
