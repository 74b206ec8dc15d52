#pragma once
// The tween manager: owns the running tweens, advances them once per frame and answers
// the by-target operations. `Tweens` is the static face of the main manager, which the
// frame loop steps in its Update phase (see docs/architecture.md, "Tweens"); tests and
// benchmarks may run managers of their own.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"

namespace engine {

class TweenManager {
 public:
  TweenManager() = default;
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager the frame loop steps and `Tweens` speaks for.
  static TweenManager& Main();

  // --- settings for every tween of this manager ---
  float timeScale = 1.0f;         // scales every tween, those on unscaled time too
  Ease defaultEase = Ease::OutQuad;  // the ease of tweens that set none (sequences: linear)
  bool defaultAutoKill = true;
  LoopType defaultLoopType = LoopType::Restart;

  // Advances every playing tween: dt is the frame's scaled time, unscaledDt its real time.
  void Step(float dt, float unscaledDt);
  // Wall time spent in Step since the manager was made, so a frame's cost can be split into
  // the tweens' share and the rest without stepping the tweens apart from their frame.
  double stepSeconds() const { return stepSeconds_; }

  // --- making tweens ---
  template <class T, class G, class S>
  Tween To(G&& getter, S&& setter, T endValue, float duration) {
    auto core = std::make_shared<detail::TweenerCore<T>>(typename detail::TweenerCore<T>::Getter(std::forward<G>(getter)),
                                                         typename detail::TweenerCore<T>::Setter(std::forward<S>(setter)),
                                                         endValue);
    return Register(core, duration);
  }
  // A value from `from` to `to`, handed to `onValue` at every step.
  template <class T, class F>
  Tween Value(T from, T to, float duration, F&& onValue) {
    auto core = std::make_shared<detail::TweenerCore<T>>([from] { return from; },
                                                         typename detail::TweenerCore<T>::Setter(std::forward<F>(onValue)),
                                                         to);
    return Register(core, duration);
  }
  // Runs `callback` after `delay` seconds; with loops, at the end of every loop.
  Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
  Sequence CreateSequence();
  // A path from the position the getter reads when the tween starts through `waypoints`
  // (waypoint 0 is that start, the given points are 1..n).
  Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> waypoints,
             float duration, PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);

  // --- by target / id / all (root tweens only; nested ones belong to their sequence) ---
  int Kill(const void* target, bool complete = false);
  int KillById(std::string_view id, bool complete = false);
  int KillAll(bool complete = false);
  int Complete(const void* target);
  int CompleteAll();
  int Pause(const void* target);
  int Play(const void* target);
  int Restart(const void* target, bool includeDelay = true);
  bool IsTweening(const void* target, bool alsoCheckPlaying = false) const;
  bool IsTweeningById(std::string_view id, bool alsoCheckPlaying = false) const;
  std::vector<Tween> TweensOf(const void* target) const;
  int TotalActive() const;
  int TotalPlaying() const;
  // Drops every tween without calling anything (the engine shuts down).
  void Clear();

  // Called by the tweens: a tween left the list (nested or killed) and needs dropping.
  void MarkDirty() { dirty_ = true; }
  void Adopt(const std::shared_ptr<detail::TweenCore>& core);

  // Holds off dropping tweens while callbacks may be running.
  class Busy {
   public:
    explicit Busy(TweenManager* m) : m_(m) {
      if (m_) ++m_->busy_;
    }
    ~Busy() {
      if (m_ && --m_->busy_ == 0 && m_->dirty_) m_->Compact();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TweenManager* m_;
  };

 private:
  Tween Register(const std::shared_ptr<detail::TweenCore>& core, float duration);
  template <class Pred, class Op>
  int ForEach(Pred&& pred, Op&& op);
  void Compact();

  std::vector<std::shared_ptr<detail::TweenCore>> active_;
  std::vector<std::shared_ptr<detail::TweenCore>> added_;
  std::vector<std::shared_ptr<detail::TweenCore>> dropped_;
  int busy_ = 0;
  bool dirty_ = false;
  double stepSeconds_ = 0;
};

// The main manager's operations under short names.
struct Tweens {
  template <class T, class G, class S>
  static Tween To(G&& getter, S&& setter, T endValue, float duration) {
    return TweenManager::Main().To<T>(std::forward<G>(getter), std::forward<S>(setter), endValue, duration);
  }
  template <class T, class F>
  static Tween Value(T from, T to, float duration, F&& onValue) {
    return TweenManager::Main().Value<T>(from, to, duration, std::forward<F>(onValue));
  }
  static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true) {
    return TweenManager::Main().DelayedCall(delay, std::move(callback), ignoreTimeScale);
  }
  static Sequence CreateSequence() { return TweenManager::Main().CreateSequence(); }
  static Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                    PathMode mode = PathMode::Full3D, int resolution = 10) {
    return TweenManager::Main().Path(std::move(getter), std::move(setter), std::move(waypoints), duration, type, mode,
                                     resolution);
  }

  static int Kill(const void* target, bool complete = false) { return TweenManager::Main().Kill(target, complete); }
  static int KillById(std::string_view id, bool complete = false) {
    return TweenManager::Main().KillById(id, complete);
  }
  static int KillAll(bool complete = false) { return TweenManager::Main().KillAll(complete); }
  static int Complete(const void* target) { return TweenManager::Main().Complete(target); }
  static int Pause(const void* target) { return TweenManager::Main().Pause(target); }
  static int Play(const void* target) { return TweenManager::Main().Play(target); }
  static int Restart(const void* target, bool includeDelay = true) {
    return TweenManager::Main().Restart(target, includeDelay);
  }
  static bool IsTweening(const void* target, bool alsoCheckPlaying = false) {
    return TweenManager::Main().IsTweening(target, alsoCheckPlaying);
  }
  static int TotalPlaying() { return TweenManager::Main().TotalPlaying(); }
  static int TotalActive() { return TweenManager::Main().TotalActive(); }
  static float TimeScale() { return TweenManager::Main().timeScale; }
  static void SetTimeScale(float s) { TweenManager::Main().timeScale = s; }
  static void Step(float dt, float unscaledDt) { TweenManager::Main().Step(dt, unscaledDt); }
};

}  // namespace engine
