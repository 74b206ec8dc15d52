#pragma once
// The engine instance: owns scenes, objects, routines and delayed calls, and runs frames.
// One Runtime exists at a time; it binds the main-thread queue to the thread that creates it.
//
// Step(dt), in order:
//   1. time advances (frameCount + 1; game time by min(dt, maximumDeltaTime) * timeScale)
//   2. MainThreadQueue drained (work posted by other threads runs here, once per frame)
//   3. Start for components waiting for it
//   4. fixed steps: FixedUpdate for each 0.02 s (fixedDeltaTime) of game time accumulated
//   5. Start for components enabled during the fixed steps
//   6. Update, then the main tween manager's step (tweens, delayed calls through tweens)
//   7. delayed calls (Invoke) that are due, then routines whose wait is over
//   8. LateUpdate
//   9. immediate-mode GUI pass (OnGUI; GUI::Label records labels)
//  10. end of frame: routines waiting for the end of frame
//  11. scene point: pending scene loads and asynchronous load progress
//  12. deferred destroys that are due; memory of objects destroyed this frame is released
#include <memory>

#include "engine/time.h"

namespace engine {

namespace detail {
class EngineCore;
}

struct RuntimeOptions {
  // Monotonic clock for real time; null keeps the current one (the steady clock by default).
  const IClock* clock = nullptr;
  // Wall clock; null keeps the current one (the system clock by default).
  const IWallClock* wallClock = nullptr;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  // Quits (if not done yet) and releases everything; restores the clocks it replaced.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The live runtime, or null.
  static Runtime* Current();

  // Runs one frame of `dt` seconds (negative or non-finite counts as 0).
  void Step(float dt);

  // Raise OnApplicationPause / OnApplicationFocus on awake components of active objects,
  // only on a change. The application starts unpaused and without focus. Pausing saves the
  // preferences.
  void SetApplicationPause(bool paused);
  void SetApplicationFocus(bool focused);
  bool paused() const;
  bool focused() const;

  // Application::Quit() was called (the host should stop stepping and call Quit()).
  bool quitRequested() const;
  // OnApplicationQuit on awake components of active objects, then Application::quitting,
  // destroys every object (OnDisable, OnDestroy), then saves the preferences. Runs once.
  void Quit();
  bool hasQuit() const;

  detail::EngineCore& core() { return *core_; }

 private:
  std::unique_ptr<detail::EngineCore> core_;
  const IClock* previousClock_ = nullptr;
  const IWallClock* previousWallClock_ = nullptr;
  bool replacedClock_ = false;
  bool replacedWallClock_ = false;
};

}  // namespace engine
