#pragma once
// The insides of tweens. Game code uses the handles (tween.h) and the factory functions
// (tween_manager.h); these classes are for the tween library and its shortcuts.
//
// Time model: a tween waits `delay` seconds, then runs `loops` loops of `duration`
// seconds each. `elapsed` counts the time after the delay across all loops. Moving the
// playhead (GotoElapsed) applies the value and fires the callbacks the move crosses, in
// time order; sequences move their children the same way, cutting the move at every
// child boundary so that children start and end in the order of the timeline.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"

namespace engine {
class TweenManager;
}

namespace engine::detail {

class SequenceCore;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  virtual ~TweenCore() = default;

  // --- settings ---
  double delay = 0;
  double duration = 0;
  int loops = 1;  // -1 endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  float overshoot = -1.0f, period = -1.0f;
  EaseFunction customEase;
  float timeScale = 1.0f;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  bool relative = false;
  const void* target = nullptr;
  std::string id;
  std::weak_ptr<const void> life;
  bool hasLife = false;

  TweenCallback onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill;
  WaypointCallback onWaypoint;

  // --- state ---
  TweenManager* manager = nullptr;
  SequenceCore* owner = nullptr;  // set while nested in a sequence
  bool killed = false;
  bool playing = true;
  bool started = false;
  bool delayDone = false;
  bool complete = false;
  double elapsedDelay = 0;
  double elapsed = 0;
  int completedLoops = 0;

  bool Alive() const { return !hasLife || !life.expired(); }
  bool Endless() const { return loops < 0; }
  // Time after the delay until the end; infinity when endless.
  double RunDuration() const {
    return Endless() ? std::numeric_limits<double>::infinity() : duration * loops;
  }
  double FullDuration() const { return delay + RunDuration(); }

  // Top-level advance by dt seconds of this tween's own time (scales already applied).
  void Advance(double dt);
  // Moves the playhead to t seconds after the delay (clamped to the run).
  void GotoElapsed(double t, bool fire);
  // Moves a nested tween to `local` seconds of its own timeline, its delay included.
  void GotoNested(double local, bool fire);

  void Play();
  void Pause();
  void Restart(bool includeDelay);
  void Rewind();
  void Complete();
  void Kill(bool complete);
  // Dies without touching the target or calling anything: its target is gone.
  void Die();
  // Turns the tween into one from the given value to the current one (value tweens).
  virtual void ApplyFrom(bool /*relative*/) {}

  // The manager drops killed tweens between callbacks; the callbacks and values are
  // released then, which breaks cycles through handles the callbacks captured.
  virtual void ReleaseResources();

  // Eased progress (0..1, beyond for overshooting curves) at `pos` within loop `loop`.
  float EasedFactor(double pos, int loop) const;

 protected:
  // Reads start values; false when the tween can not start (dead target).
  virtual void Startup() {}
  // Puts the value for position `pos` (0..duration) of loop `loop`.
  virtual void Apply(double pos, int loop, bool fire) = 0;
  // A loop starts again from its beginning (restart loops, restart, rewind).
  virtual void ResetPlayhead() {}
  // Puts the start values back without callbacks (restart, rewind).
  virtual void RewindValues() {
    if (started) Apply(0, 0, false);
    ResetPlayhead();
  }

  bool Fire(const TweenCallback& cb);  // false when the tween died or was killed meanwhile
  bool BackToStart(bool includeDelay);  // values and clock back to the start
  bool DoStartup(bool fire);

  friend class SequenceCore;
};

// A tween that only takes time: delayed calls and intervals.
class IntervalCore final : public TweenCore {
 protected:
  void Apply(double, int, bool) override {}
};

// Interpolation of a tweened value type.
// Lerp gives its ends exactly at t = 0 and t = 1: a + (b - a) * 1 is not b once a and b differ
// in magnitude, and a finished tween must leave its value where it was sent.
template <class T>
struct TweenValueMath {
  static T Lerp(const T& a, const T& b, float t) {
    if (t == 1.0f) return b;
    if (t == 0.0f) return a;
    return a + (b - a) * t;
  }
  static T Add(const T& a, const T& b) { return a + b; }
  static T Offset(const T& a, const T& b, int times) { return a + (b - a) * static_cast<float>(times); }
};
template <>
struct TweenValueMath<double> {
  static double Lerp(double a, double b, float t) {
    if (t == 1.0f) return b;
    if (t == 0.0f) return a;
    return a + (b - a) * static_cast<double>(t);
  }
  static double Add(double a, double b) { return a + b; }
  static double Offset(double a, double b, int times) { return a + (b - a) * times; }
};
template <class I>
  requires std::is_integral_v<I>
struct TweenValueMath<I> {
  static I Lerp(I a, I b, float t) {
    double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * static_cast<double>(t);
    if constexpr (sizeof(I) <= 4) return static_cast<I>(Mathf::RoundToInt(v));
    else return static_cast<I>(Mathf::TruncateToLong(Mathf::RoundHalfEven(v)));
  }
  static I Add(I a, I b) { return static_cast<I>(a + b); }
  static I Offset(I a, I b, int times) { return static_cast<I>(a + (b - a) * times); }
};
template <>
struct TweenValueMath<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    if (t == 1.0f) return b;
    if (t == 0.0f) return a;
    return Quaternion::SlerpUnclamped(a, b, t);
  }
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
  // Rotations do not add up loop by loop: incremental loops restart instead.
  static constexpr bool kNoIncrement = true;
  static Quaternion Offset(const Quaternion& a, const Quaternion&, int) { return a; }
};
template <class T>
concept TweenNoIncrement = requires { TweenValueMath<T>::kNoIncrement; };

// A tween of one value reached through a getter and a setter.
template <class T>
class TweenerCore : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  // Adjusts start and end once they are known (for example the short way round).
  using StartupHook = std::function<void(T& start, T& end)>;

  TweenerCore(Getter g, Setter s, T endValue) : getter(std::move(g)), setter(std::move(s)), given(endValue) {}

  Getter getter;
  Setter setter;
  StartupHook startupHook;
  T given{};
  T start{}, end{};
  bool fromApplied = false;

  void ApplyFrom(bool relativeFrom) override {
    if (started || fromApplied || !Alive() || !getter || !setter) return;
    T current = getter();
    start = relativeFrom ? TweenValueMath<T>::Add(current, given) : given;
    end = current;
    fromApplied = true;
    setter(start);
  }

  void ReleaseResources() override {
    TweenCore::ReleaseResources();
    getter = nullptr;
    setter = nullptr;
    startupHook = nullptr;
  }

 protected:
  void Startup() override {
    if (!fromApplied) {
      start = getter ? getter() : T{};
      end = relative ? TweenValueMath<T>::Add(start, given) : given;
    }
    if (startupHook) startupHook(start, end);
  }
  void Apply(double pos, int loop, bool) override {
    if (!setter || !Alive()) return;
    float f = EasedFactor(pos, loop);
    if (!TweenNoIncrement<T> && loopType == LoopType::Incremental && loop > 0) {
      // Loop k runs from start + k * change to start + (k + 1) * change.
      setter(TweenValueMath<T>::Lerp(TweenValueMath<T>::Offset(start, end, loop),
                                     TweenValueMath<T>::Offset(start, end, loop + 1), f));
      return;
    }
    setter(TweenValueMath<T>::Lerp(start, end, f));
  }
};

// A tween along a path that starts at the target's position when the tween starts.
class PathCore final : public TweenCore {
 public:
  PathCore(std::function<Vector3()> g, std::function<void(Vector3)> s, std::vector<Vector3> points, PathType type,
           PathMode mode, int resolution)
      : getter(std::move(g)), setter(std::move(s)), given(std::move(points)), type(type), mode(mode),
        resolution(resolution) {}

  std::function<Vector3()> getter;
  std::function<void(Vector3)> setter;
  std::vector<Vector3> given;
  PathType type;
  PathMode mode;
  int resolution;
  TweenPath path;
  int lastWaypoint = -1;
  float lastPercentage = 0;

  void ReleaseResources() override;

 protected:
  void Startup() override;
  void Apply(double pos, int loop, bool fire) override;
  void ResetPlayhead() override {
    lastWaypoint = -1;
    lastPercentage = 0;
  }
};

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    TweenCallback callback;
    double End() const { return tween ? start + tween->FullDuration() : start; }
  };

  bool Insert(double at, const std::shared_ptr<TweenCore>& t);
  bool Append(const std::shared_ptr<TweenCore>& t);
  bool Join(const std::shared_ptr<TweenCore>& t);
  bool Prepend(const std::shared_ptr<TweenCore>& t);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);
  void InsertCallback(double at, TweenCallback cb);

  void ReleaseResources() override;

 protected:
  void Apply(double pos, int loop, bool fire) override;
  void ResetPlayhead() override;
  void RewindValues() override { ResetPlayhead(); }

 private:
  bool CanBuild(const std::shared_ptr<TweenCore>* t) const;
  void Render(double to, bool fire);
  void Shift(double by);

  std::vector<Item> items_;
  double lastJoinStart_ = 0;
  double playhead_ = -1;  // local time last rendered; -1 before the first render
};

}  // namespace engine::detail
