#pragma once
// Handles to running tweens and sequences. A handle is a cheap shared reference: copies
// name the same tween, an empty handle answers every call harmlessly, and a handle to a
// tween that was killed stays valid (IsActive() turns false, controls do nothing).
// Main-thread use only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/delegate.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // odd loops run backwards
  Incremental,  // every loop continues from where the previous one ended
};

// How a rotation tween reads its end angles.
enum class RotateMode {
  Fast,           // each Euler axis turns the short way, never a full turn or more
  FastBeyond360,  // the Euler end angles are taken as given: 0 -> 720 turns twice
  LocalAxisAdd,   // the end angles are added to the current rotation, in local space
};

enum class PathType { Linear, CatmullRom };

// The plane a path lives in. It matters only for orienting the target along the path,
// which the game code never asks for; positions are full 3-D in every mode.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

using TweenCallback = std::function<void()>;
using WaypointCallback = std::function<void(int waypointIndex)>;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // True for a handle that names a tween (killed or not); compare IsActive().
  explicit operator bool() const { return core_ != nullptr; }
  friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

  // --- settings; each returns the handle for chaining ---
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshootOrAmplitude);
  Tween& SetEase(Ease ease, float amplitude, float period);
  Tween& SetEase(EaseFunction curve);
  // Seconds before the tween starts; only before it has started.
  Tween& SetDelay(float seconds);
  // loops: the number of runs, -1 for endless.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value read when the tween starts.
  Tween& SetRelative(bool relative = true);
  // Turns the tween around: it runs from the given value to the current one, and the
  // target jumps to the given value at once. `relative`: the given value is an offset.
  Tween& From(bool relative = false);
  // A tween that is not auto-killed stays after completion so it can be restarted.
  Tween& SetAutoKill(bool autoKill);
  // Runs on unscaled time: the engine's time scale does not slow it.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  Tween& SetTimeScale(float scale);
  // The object the tween belongs to, for Kill/Complete/IsTweening by target. With a
  // liveness token the tween dies, untouched, once the token expires.
  Tween& SetTarget(const void* target, std::weak_ptr<const void> life = {});
  template <class T>
    requires detail::HasLifeToken<T>
  Tween& SetTarget(const T* target) {
    return target ? SetTarget(static_cast<const void*>(target), target->LifeToken()) : *this;
  }
  // Ties the tween's life to an object other than its target.
  Tween& SetLink(std::weak_ptr<const void> life);
  template <class T>
    requires detail::HasLifeToken<T>
  Tween& SetLink(const T* owner) {
    return owner ? SetLink(owner->LifeToken()) : *this;
  }
  Tween& SetId(std::string id);

  // --- callbacks ---
  Tween& OnStart(TweenCallback cb);         // once, when the delay is over and values are read
  Tween& OnPlay(TweenCallback cb);          // when it starts and each time it is resumed
  Tween& OnPause(TweenCallback cb);
  Tween& OnUpdate(TweenCallback cb);        // after every change of value
  Tween& OnStepComplete(TweenCallback cb);  // at the end of every loop
  Tween& OnComplete(TweenCallback cb);      // at the end of the last loop
  Tween& OnKill(TweenCallback cb);          // when killed (also by auto-kill)
  Tween& OnWaypointChange(WaypointCallback cb);  // path tweens: waypoint reached (0 = start)

  // --- control ---
  void Play();
  void Pause();
  void TogglePause();
  // Back to the start (values included) and playing; the delay runs again if asked.
  void Restart(bool includeDelay = true);
  // Back to the start and paused.
  void Rewind();
  // Jumps to the end, running the completion callbacks. Endless tweens cannot complete.
  void Complete();
  // Stops the tween for good; with `complete` it first jumps to the end.
  void Kill(bool complete = false);
  // Jumps to `seconds` after the delay (loops included).
  void Goto(float seconds, bool andPlay = false);

  // --- state ---
  bool IsActive() const;    // not killed
  bool IsPlaying() const;   // active, playing and not complete
  bool IsComplete() const;
  bool IsStarted() const;   // the delay is over and the start values were read
  bool IsNested() const;    // controlled by a sequence
  float timeScale() const;
  float Delay() const;
  float Duration(bool includeLoops = true) const;  // -1 when endless
  float Elapsed(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;
  int Loops() const;
  int CompletedLoops() const;
  const void* Target() const;
  const std::string& Id() const;

  detail::TweenCore* core() const { return core_.get(); }
  const std::shared_ptr<detail::TweenCore>& shared() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens and callbacks. Tweens put into a sequence are controlled by it
// from then on (they leave the manager's list and by-target operations no longer reach
// them); a sequence can be built only until it starts.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

  Sequence& Append(const Tween& t);               // after everything so far
  Sequence& Join(const Tween& t);                 // together with the last appended/inserted
  Sequence& Insert(float atSeconds, const Tween& t);
  Sequence& Prepend(const Tween& t);              // at the start, the rest moves later
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback cb);
  Sequence& InsertCallback(float atSeconds, TweenCallback cb);
  Sequence& PrependCallback(TweenCallback cb);

 private:
  detail::SequenceCore* seq() const;
};

}  // namespace engine
