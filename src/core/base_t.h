#pragma once
// Delayed calls tied to a scene object, on the engine's tweens, under the short names the
// windows use. Cancelling the owner's tweens (or destroying the owner) cancels them. Main
// thread.
#include <cstdint>
#include <functional>

#include "core/timer_manager.h"
#include "engine/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
}

class BaseT {
 public:
  // Once after `seconds`; exactly 0 runs the action before returning and gives no tween.
  static engine::Tween DelayCall(const engine::Object* owner, float seconds, std::function<void()> action);
  // Once after 0.03 s.
  static engine::Tween DelayCallShort(const engine::Object* owner, std::function<void()> action);
  // Every `seconds`, `count` times; the callback gets a counter from `count` down to 1.
  static engine::Tween DelayCallLoop(const engine::Object* owner, float seconds, int32_t count,
                                     std::function<void(int32_t)> callback) {
    return TimerManager::DelayCallLoop(owner, seconds, count, std::move(callback));
  }
  // Every `seconds`, `count` times.
  static engine::Tween DelayCallLoop(const engine::Object* owner, float seconds, int32_t count,
                                     std::function<void()> action);
  static engine::Tween DelayCallRepeat(const engine::Object* owner, float seconds, int32_t count,
                                       std::function<void(int32_t)> callback) {
    return TimerManager::DelayCallRepeat(owner, seconds, count, std::move(callback));
  }
  static engine::Tween DelayCallRepeat(const engine::Object* owner, float seconds, int32_t count,
                                       std::function<void()> action) {
    return TimerManager::DelayCallRepeat(owner, seconds, count, std::move(action));
  }
  static engine::Tween TweenValue(const engine::Object* owner, float from, float to, float seconds,
                                  std::function<void(float)> callback) {
    return TimerManager::TweenValue(owner, from, to, seconds, std::move(callback));
  }
  // From `seconds` down to 0 over `seconds`.
  static engine::Tween CountDown(const engine::Object* owner, float seconds, std::function<void(float)> callback);

  // Non-interactive now, interactive again after `seconds`. A missing button is left alone;
  // a button destroyed meanwhile takes its call with it.
  static void Disabled(engine::Button* button, float seconds);
  // The button component switched off now and on again after `seconds`.
  static void Enabled(engine::Button* button, float seconds);
  static void DisableButtonFor(engine::Button* button, float seconds) { Disabled(button, seconds); }
  static void DisableButtonComponentFor(engine::Button* button, float seconds) { Enabled(button, seconds); }

  static void CancelTween(engine::Tween& tween) { TimerManager::CancelTween(tween); }
  static void CancelTweens(const engine::Object* owner) { TimerManager::CancelTweens(owner); }
};
