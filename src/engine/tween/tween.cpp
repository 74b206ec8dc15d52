/*
 * Runs the timeline of tweens, paths and sequences, and gives callers handles that forward to it.
 * A frame enters at Advance, which uses up the delay, then GotoElapsed turns the time into a loop
 * and a position, has Apply write the values and fires the callbacks. A sequence is itself a
 * tween: its Apply moves a playhead, and the tweens it owns are driven from there instead of by
 * their own controls. User code can kill, restart or move a tween from within a callback, so state
 * is written before a callback runs and checked again after it.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/detail/core.h"
#include "engine/log.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace engine::detail {

// ---------------------------------------------------------------------------------------
// TweenCore

float TweenCore::EasedFactor(double pos, int loop) const {
  // A tween of no length counts as finished, so its factor is 1 and its end value is written.
  double p = duration > 0 ? pos / duration : 1.0;
  if (p < 0) p = 0;
  if (p > 1) p = 1;
  // Mirrored before the ease is applied, so the way back retraces the way out: a quarter into loop
  // 1 gives 0.75, and the end of that loop gives 0, the start value.
  if (loopType == LoopType::Yoyo && (loop & 1)) p = 1.0 - p;
  float t = static_cast<float>(p);
  // A custom curve is also asked for its value at 0 and 1, so one that doesn't end on 1 leaves the
  // tween off its end value.
  if (customEase) return customEase(t);
  // Every curve maps 0 to 0 and 1 to 1; the ends are given as they are, not as the curve's
  // arithmetic rounds them, so a loop ends exactly on its end value.
  if (t == 1.0f) return 1.0f;
  if (t == 0.0f) return 0.0f;
  // An unset ease is looked up at each evaluation, so a change of the manager's default also
  // reaches tweens already running.
  Ease e = ease == Ease::Unset ? (manager ? manager->defaultEase : Ease::OutQuad) : ease;
  return EaseCurve::Evaluate(e, t, overshoot, period);
}

// Returns false when the tween is dead after the callback, whether the callback killed it or
// destroyed the object it is linked to. Callers must then return at once without touching values
// or firing more.
bool TweenCore::Fire(const TweenCallback& cb) {
  // A failing callback is logged; the tween goes on, as does the frame.
  if (cb) SafeCall(cb);
  if (killed) return false;
  if (!Alive()) {
    Die();
    return false;
  }
  return true;
}

// Runs once, before the first value is written. A jump straight into the tween also comes through
// here, so the delay is marked as spent.
bool TweenCore::DoStartup(bool fire) {
  if (started) return true;
  if (!Alive()) {
    Die();
    return false;
  }
  started = true;
  delayDone = true;
  elapsedDelay = delay;
  Startup();
  // Startup may run user getters, which can destroy the linked object, so liveness is checked a
  // second time.
  if (!Alive()) {
    Die();
    return false;
  }
  if (fire) {
    if (!Fire(onStart)) return false;
    // A paused tween can be started by a jump; it then reports onStart but not onPlay, which
    // follows when Play is called.
    if (playing && !Fire(onPlay)) return false;
  }
  return !killed;
}

void TweenCore::Advance(double dt) {
  if (killed || !playing || complete) return;
  if (!Alive()) {
    Die();
    return;
  }
  if (!delayDone) {
    elapsedDelay += dt;
    if (elapsedDelay < delay) return;
    // Time beyond the delay is carried into the tween: with a delay of 0.5, 0.4 already waited and
    // a frame of 0.25, the tween moves by 0.15. Dropping the rest would make delayed tweens lag by
    // up to a frame.
    dt = elapsedDelay - delay;
    elapsedDelay = delay;
    delayDone = true;
  }
  GotoElapsed(elapsed + dt, true);
}

// Moves to time t, counted over all loops and without the delay, clamped to the run. Moving
// forwards walks through each loop end on the way; moving backwards goes straight to the new
// position.
void TweenCore::GotoElapsed(double t, bool fire) {
  if (killed) return;
  if (!Alive()) {
    Die();
    return;
  }
  // The first move may well be to 0, where elapsed already stands. This flag keeps it from being
  // skipped below, so the starting values are still written.
  bool fresh = false;
  if (!started) {
    if (!DoStartup(fire)) return;
    fresh = true;
  }
  double run = RunDuration();
  if (t < 0) t = 0;
  if (t > run) t = run;
  bool reachesEnd = !Endless() && t >= run;
  // Nothing to do when time stands still, except on a first move, at an end not yet marked
  // complete, or for an endless tween of no length, whose time is always 0.
  if (!fresh && t == elapsed && !(reachesEnd && !complete) && !(duration <= 0 && Endless())) return;

  int prev = completedLoops;
  int newLoops;
  double pos;
  if (duration <= 0) {
    // Zero-length loops all end at once; an endless one ends once per move.
    newLoops = Endless() ? prev + 1 : loops;
    pos = 0;
  } else if (reachesEnd) {
    // Set outright, since dividing t by the duration could round to one loop too few at the very
    // end.
    newLoops = loops;
    pos = duration;
  } else {
    // With a duration of 2 and t at 5, two loops are done and the position is 1. At exactly 4 the
    // position is 0 in loop 2, so loop 1 is ended by the walk below.
    newLoops = static_cast<int>(std::floor(t / duration));
    pos = t - newLoops * duration;
  }
  bool forward = t >= elapsed;
  elapsed = t;

  if (forward) {
    // A long frame can cross several loops. Each is written at its full end and reports its own
    // onStepComplete, so none is lost however large the step.
    for (int l = prev; l < newLoops; ++l) {
      Apply(duration, l, fire);
      if (killed) return;
      bool last = !Endless() && l == loops - 1;
      // The last loop leaves its callbacks to the block below, which fires onUpdate,
      // onStepComplete and onComplete in that order.
      if (last) break;
      completedLoops = l + 1;
      if (fire && !Fire(onStepComplete)) return;
      // A callback that completed, restarted or moved the tween has the last word.
      if (complete || elapsed != t) return;
      // A restarting loop must bring a sequence's items back to the beginning. A yoyo loop skips
      // this because its next loop runs the timeline back from where it stands.
      if (loopType != LoopType::Yoyo) ResetPlayhead();
    }
    if (!Endless() && newLoops >= loops) {
      completedLoops = loops;
      // Set before the callbacks, so they see a finished tween. A Restart within them clears it
      // again, which is what the check before Kill looks for.
      complete = true;
      if (fire) {
        if (!Fire(onUpdate) || !Fire(onStepComplete) || !Fire(onComplete)) return;
      }
      // Not when a completion callback restarted it.
      if (autoKill && !owner && complete) Kill(false);
      return;
    }
    completedLoops = newLoops;
    if (duration <= 0) return;  // an endless zero-length tween only ends loops
    Apply(pos, newLoops, fire);
    if (killed) return;
    if (fire) Fire(onUpdate);
    return;
  }

  // Backwards: values only, no loop or completion callbacks.
  complete = false;
  // Returning to an earlier loop first resets the timeline and then plays it forward to pos, since
  // the playhead of a later loop says nothing about the earlier one.
  if (newLoops < prev && loopType != LoopType::Yoyo) ResetPlayhead();
  completedLoops = newLoops;
  Apply(pos, newLoops, fire);
  if (killed) return;
  if (fire) Fire(onUpdate);
}

// Here `local` includes this tween's own delay. During the delay a tween that has started is held
// at its beginning, while one that hasn't is left alone, so it doesn't read its start values too
// early.
void TweenCore::GotoNested(double local, bool fire) {
  if (killed) return;
  if (local < delay) {
    if (started) GotoElapsed(0, fire);
    return;
  }
  delayDone = true;
  elapsedDelay = delay;
  GotoElapsed(local - delay, fire);
}

// A tween owned by a sequence ignores this, as it does the other controls, because the sequence
// sets its time. Before startup no onPlay is fired, as DoStartup does that later.
void TweenCore::Play() {
  if (killed || owner || playing) return;
  TweenManager::Busy busy(manager);
  playing = true;
  if (started && !complete) Fire(onPlay);
}

void TweenCore::Pause() {
  if (killed || owner || !playing) return;
  TweenManager::Busy busy(manager);
  playing = false;
  Fire(onPause);
}

bool TweenCore::BackToStart(bool includeDelay) {
  // May run setters and thereby kill the tween, hence the check before the counters are reset.
  RewindValues();
  if (killed) return false;
  elapsed = 0;
  completedLoops = 0;
  complete = false;
  elapsedDelay = 0;
  delayDone = !includeDelay || delay <= 0;
  return true;
}

void TweenCore::Restart(bool includeDelay) {
  if (killed || owner) return;
  TweenManager::Busy busy(manager);
  if (!BackToStart(includeDelay)) return;
  bool wasPlaying = playing;
  playing = true;
  // onPlay is only reported if the tween was paused before; restarting a running one is silent.
  if (started && !wasPlaying) Fire(onPlay);
}

void TweenCore::Rewind() {
  if (killed || owner) return;
  TweenManager::Busy busy(manager);
  if (BackToStart(true)) playing = false;
}

void TweenCore::Complete() {
  // An endless tween has no end to go to, so the call does nothing.
  if (killed || owner || Endless()) return;
  TweenManager::Busy busy(manager);
  delayDone = true;
  elapsedDelay = delay;
  GotoElapsed(RunDuration(), true);
}

void TweenCore::Kill(bool completeFirst) {
  if (killed || owner) return;
  TweenManager::Busy busy(manager);
  if (completeFirst) {
    Complete();
    // With autoKill on, completing has already killed the tween and fired onKill; going on would
    // fire it twice.
    if (killed) return;
  }
  // Set before onKill runs, so a Kill from inside that callback returns at once.
  killed = true;
  playing = false;
  if (manager) manager->MarkDirty();
  if (onKill && Alive()) SafeCall(onKill);
}

// The silent end for a tween whose linked object is gone: no onKill, whose captures may refer to
// that object. Unlike Kill, it also works on a tween owned by a sequence.
void TweenCore::Die() {
  if (killed) return;
  killed = true;
  playing = false;
  if (manager) manager->MarkDirty();
}

// Callbacks may capture a handle to this very tween, which shares ownership of it. Dropping them
// breaks that cycle.
void TweenCore::ReleaseResources() {
  onStart = onPlay = onPause = onUpdate = onStepComplete = onComplete = onKill = nullptr;
  onWaypoint = nullptr;
  customEase = nullptr;
}

// ---------------------------------------------------------------------------------------
// PathCore

void PathCore::Startup() {
  std::vector<Vector3> points;
  points.reserve(given.size() + 1);
  // Read at startup, so the path sets out from where the object is then. With relative set, an
  // origin of (1, 0, 0) and a given point of (2, 0, 0) make a waypoint at (3, 0, 0).
  Vector3 origin = getter ? getter() : Vector3::zero();
  points.push_back(origin);
  for (const Vector3& p : given) points.push_back(relative ? origin + p : p);
  path = TweenPath(type, std::move(points), resolution);
}

void PathCore::Apply(double pos, int loop, bool fire) {
  if (!setter || !Alive()) return;
  float p = EasedFactor(pos, loop);
  setter(path.PointAt(p));
  int last = static_cast<int>(path.waypoints().size()) - 1;
  // Direction is judged on the eased factor, so a yoyo loop, or an ease that swings back, crosses
  // waypoints in reverse though time runs forward.
  bool backwards = p < lastPercentage;
  lastPercentage = p;
  // Allows for rounding, so a waypoint that p lands on counts as reached in this step and not one
  // frame late.
  constexpr float kSlack = 1e-6f;
  if (!backwards) {
    // With waypoints at 0, 0.4 and 1, moving from 0.3 to 0.5 reaches waypoint 1. One step may pass
    // several, and each is reported in order; with fire off the index still advances, so they
    // aren't reported later.
    int reached = lastWaypoint;
    while (reached < last && path.WaypointPercentage(reached + 1) <= p + kSlack) ++reached;
    while (lastWaypoint < reached) {
      ++lastWaypoint;
      if (fire && onWaypoint) {
        // Copied because the callback may replace or clear onWaypoint while it is running.
        WaypointCallback cb = onWaypoint;
        int index = lastWaypoint;
        if (!Fire([&] { cb(index); })) return;
      }
    }
  } else {
    int reached = lastWaypoint;
    while (reached > 0 && path.WaypointPercentage(reached - 1) >= p - kSlack) --reached;
    while (lastWaypoint > reached) {
      --lastWaypoint;
      if (fire && onWaypoint) {
        WaypointCallback cb = onWaypoint;
        int index = lastWaypoint;
        if (!Fire([&] { cb(index); })) return;
      }
    }
  }
}

void PathCore::ReleaseResources() {
  TweenCore::ReleaseResources();
  getter = nullptr;
  setter = nullptr;
}

// ---------------------------------------------------------------------------------------
// SequenceCore

bool SequenceCore::CanBuild(const std::shared_ptr<TweenCore>* t) const {
  if (killed || started) {
    Debug::LogWarning("a sequence can only be built before it starts");
    return false;
  }
  // A null pointer asks only whether the sequence can still be changed, as for intervals and
  // callbacks.
  if (!t) return true;
  const auto& c = *t;
  // A tween has a single owner and a single place in time, so one that is dead, owned or already
  // started is refused. A sequence inside itself would own itself and never be freed.
  if (!c || c->killed || c->owner || c->started || c.get() == this) {
    Debug::LogWarning("only a fresh tween of its own can join a sequence");
    return false;
  }
  if (c->Endless()) {
    Debug::LogWarning("an endless tween can not join a sequence");
    return false;
  }
  return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& t) {
  if (!CanBuild(&t)) return false;
  if (at < 0) at = 0;
  t->owner = this;
  if (t->manager) t->manager->MarkDirty();
  items_.push_back(Item{at, t, {}});
  lastJoinStart_ = at;
  // The length is taken once, here. It stays right because SetDelay and SetLoops refuse a tween
  // that has an owner. A sequence of 2 with a tween of 3 inserted at 1 grows to 4.
  duration = std::max(duration, at + t->FullDuration());
  return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& t) { return Insert(duration, t); }

// Starts together with the tween added last. Callbacks and appended intervals don't move that
// point.
bool SequenceCore::Join(const std::shared_ptr<TweenCore>& t) { return Insert(lastJoinStart_, t); }

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& t) {
  // Checked before shifting, since a refusal by Insert afterwards would leave an empty gap at the
  // front.
  if (!CanBuild(&t)) return false;
  Shift(t->FullDuration());
  return Insert(0, t);
}

void SequenceCore::AppendInterval(double seconds) {
  if (!CanBuild(nullptr) || seconds <= 0) return;
  // An interval has no item of its own; the longer duration moves the place where the next Append
  // begins.
  duration += seconds;
}

void SequenceCore::PrependInterval(double seconds) {
  if (!CanBuild(nullptr) || seconds <= 0) return;
  Shift(seconds);
}

void SequenceCore::InsertCallback(double at, TweenCallback cb) {
  if (!CanBuild(nullptr) || !cb) return;
  if (at < 0) at = 0;
  items_.push_back(Item{at, nullptr, std::move(cb)});
  duration = std::max(duration, at);
}

void SequenceCore::Shift(double by) {
  for (Item& it : items_) it.start += by;
  lastJoinStart_ += by;
  duration += by;
}

void SequenceCore::Apply(double pos, int loop, bool fire) {
  // The sequence's ease bends its whole timeline, on top of the eases of its items. An
  // overshooting one is clamped on the next line, as there is nothing beyond the ends.
  double local = static_cast<double>(EasedFactor(pos, loop)) * duration;
  Render(std::clamp(local, 0.0, duration), fire);
}

void SequenceCore::ResetPlayhead() {
  if (playhead_ > 0) Render(0, false);
  // Placed before 0 so that callbacks at time 0 count as crossed when the next loop begins. The
  // rewind above is silent.
  playhead_ = -1;
}

void SequenceCore::Render(double to, bool fire) {
  double from = playhead_;
  // Being already there means nothing was crossed, so neither values nor callbacks are repeated.
  if (to == from) return;
  // The move is cut at every start and end between here and there, so that an earlier
  // event never fires after a later one, however long the frame.
  std::vector<double> cuts;
  auto consider = [&](double t) {
    if (to > from ? (t > from && t < to) : (t < from && t > to)) cuts.push_back(t);
  };
  for (const Item& it : items_) {
    consider(it.start);
    if (it.tween) consider(it.End());
  }
  if (to > from) std::sort(cuts.begin(), cuts.end());
  else std::sort(cuts.begin(), cuts.end(), std::greater<double>());
  // Events at the same time share one cut. A move from 0.5 to 3 over a tween from 0 to 2 and a
  // callback at 1 is cut at 1, 2 and 3.
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  cuts.push_back(to);

  double prev = from;
  for (double cut : cuts) {
    playhead_ = cut;
    if (to > from) {
      for (size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (!it.tween) {
          // The start of the interval is left out and the cut included, so a callback on the
          // boundary of two steps fires once. Going backwards it is the other way round.
          if (it.start > prev && it.start <= cut && fire && !Fire(it.callback)) return;
          continue;
        }
        TweenCore* c = it.tween.get();
        double local = cut - it.start;
        if (c->killed || local < 0) continue;
        double full = c->FullDuration();
        // A finished tween is left alone, so it doesn't write over a later tween of the same
        // value.
        if (c->complete && local >= full) continue;
        c->GotoNested(std::min(local, full), fire);
        if (killed) return;
      }
    } else {
      // Undone in reverse order of insertion, so where several tweens changed one value, the one
      // inserted first writes last and its start value remains.
      for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        if (!it.tween) {
          if (it.start >= cut && it.start < prev && fire && !Fire(it.callback)) return;
          continue;
        }
        TweenCore* c = it.tween.get();
        // A tween that never started has changed nothing and has no start values to return to.
        if (c->killed || !c->started) continue;
        double full = c->FullDuration();
        c->GotoNested(std::clamp(cut - it.start, 0.0, full), fire);
        if (killed) return;
      }
    }
    prev = cut;
  }
}

void SequenceCore::ReleaseResources() {
  TweenCore::ReleaseResources();
  // Moved out first, so code run by the destruction of captured objects finds an empty list and
  // not one being walked.
  auto items = std::move(items_);
  items_.clear();
  for (Item& it : items) {
    if (it.tween) {
      // Marked directly because Kill ignores owned tweens; their onKill isn't fired.
      it.tween->killed = true;
      it.tween->ReleaseResources();
    }
  }
}

}  // namespace engine::detail

// -----------------------------------------------------------------------------------------
// Handles

namespace engine {

namespace {
// Settings of a tween that has started no longer change its timeline.
bool Configurable(detail::TweenCore* c) { return c && !c->killed; }
}  // namespace

// Allowed while running, unlike delay and loops. The curve and its parameters are reset together,
// so the overloads below call this first and then store their own.
Tween& Tween::SetEase(Ease ease) {
  if (Configurable(core())) {
    core_->ease = ease;
    core_->customEase = nullptr;
    core_->overshoot = core_->period = -1.0f;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
  SetEase(ease);
  if (Configurable(core())) core_->overshoot = overshootOrAmplitude;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
  SetEase(ease);
  if (Configurable(core())) {
    core_->overshoot = amplitude;
    core_->period = period;
  }
  return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
  if (Configurable(core())) core_->customEase = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Configurable(core()) && !core_->started && !core_->owner) {
    core_->delay = std::max(0.0, static_cast<double>(seconds));
    // Cleared even for a delay of 0, where Advance passes the whole frame time on.
    core_->delayDone = false;
    core_->elapsedDelay = 0;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Configurable(core()) && !core_->started && !core_->owner) {
    // Any negative count means endless and 0 becomes one loop.
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (Configurable(core()) && !core_->started) core_->relative = relative;
  return *this;
}

Tween& Tween::From(bool relative) {
  if (Configurable(core())) {
    TweenManager::Busy busy(core_->manager);
    core_->ApplyFrom(relative);
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (Configurable(core())) core_->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (Configurable(core())) core_->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  if (Configurable(core())) core_->timeScale = scale;
  return *this;
}

Tween& Tween::SetTarget(const void* target, std::weak_ptr<const void> life) {
  if (!Configurable(core())) return *this;
  core_->target = target;
  // An empty token (never bound to anything) leaves any earlier link in place; an
  // expired one links the tween to an object that is already gone.
  const std::weak_ptr<const void> none;
  // Two weak pointers of which neither comes before the other share the same owner, or both have
  // none. This tells an empty token from an expired one, which expired() can't do.
  bool empty = !life.owner_before(none) && !none.owner_before(life);
  if (!empty) SetLink(std::move(life));
  return *this;
}

Tween& Tween::SetLink(std::weak_ptr<const void> life) {
  if (Configurable(core())) {
    core_->life = std::move(life);
    core_->hasLife = true;
  }
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (Configurable(core())) core_->id = std::move(id);
  return *this;
}

#define KORVEL_TWEEN_CALLBACK(Name, field)      \
  Tween& Tween::Name(TweenCallback cb) {        \
    if (Configurable(core())) core_->field = std::move(cb); \
    return *this;                               \
  }
KORVEL_TWEEN_CALLBACK(OnStart, onStart)
KORVEL_TWEEN_CALLBACK(OnPlay, onPlay)
KORVEL_TWEEN_CALLBACK(OnPause, onPause)
KORVEL_TWEEN_CALLBACK(OnUpdate, onUpdate)
KORVEL_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
KORVEL_TWEEN_CALLBACK(OnComplete, onComplete)
KORVEL_TWEEN_CALLBACK(OnKill, onKill)
#undef KORVEL_TWEEN_CALLBACK

Tween& Tween::OnWaypointChange(WaypointCallback cb) {
  if (Configurable(core())) core_->onWaypoint = std::move(cb);
  return *this;
}

void Tween::Play() {
  if (core_) core_->Play();
}
void Tween::Pause() {
  if (core_) core_->Pause();
}
void Tween::TogglePause() {
  if (!core_) return;
  // The playing flag stays set after completion, so toggling a finished tween pauses it.
  if (core_->playing) core_->Pause();
  else core_->Play();
}
void Tween::Restart(bool includeDelay) {
  if (core_) core_->Restart(includeDelay);
}
void Tween::Rewind() {
  if (core_) core_->Rewind();
}
void Tween::Complete() {
  if (core_) core_->Complete();
}
void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}
void Tween::Goto(float seconds, bool andPlay) {
  if (!core_ || core_->killed || core_->owner) return;
  TweenManager::Busy busy(core_->manager);
  // A jump counts seconds from the end of the delay, over all loops, and fires the callbacks of
  // what it crosses.
  core_->delayDone = true;
  core_->elapsedDelay = core_->delay;
  core_->GotoElapsed(std::max(0.0f, seconds), true);
  if (core_->killed) return;
  if (andPlay) core_->Play();
  else core_->Pause();
}

bool Tween::IsActive() const { return core_ && !core_->killed; }
// True during the delay as well; completion is tested apart because it doesn't clear the playing
// flag.
bool Tween::IsPlaying() const { return IsActive() && core_->playing && !core_->complete; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
bool Tween::IsStarted() const { return core_ && core_->started; }
bool Tween::IsNested() const { return core_ && core_->owner; }
float Tween::timeScale() const { return core_ ? core_->timeScale : 1.0f; }
float Tween::Delay() const { return core_ ? static_cast<float>(core_->delay) : 0.0f; }
float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  if (!includeLoops) return static_cast<float>(core_->duration);
  // An endless tween reports -1, so callers must test for it before adding durations up.
  return core_->Endless() ? -1.0f : static_cast<float>(core_->RunDuration());
}
float Tween::Elapsed(bool includeLoops) const {
  if (!core_) return 0;
  if (includeLoops) return static_cast<float>(core_->elapsed);
  // Without this a finished tween would report 0: three loops of 2 give 6 - 3 * 2.
  if (core_->complete) return static_cast<float>(core_->duration);
  return static_cast<float>(core_->elapsed - core_->completedLoops * core_->duration);
}
float Tween::ElapsedPercentage(bool includeLoops) const {
  if (!core_) return 0;
  double d = includeLoops ? core_->RunDuration() : core_->duration;
  // No ratio exists for a zero or infinite length, so the result is 1 once complete and 0 until
  // then.
  if (!(d > 0) || std::isinf(d)) return core_->complete ? 1.0f : 0.0f;
  return static_cast<float>(Elapsed(includeLoops) / d);
}
int Tween::Loops() const { return core_ ? core_->loops : 0; }
int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
const void* Tween::Target() const { return core_ ? core_->target : nullptr; }
const std::string& Tween::Id() const {
  // Gives an empty handle something lasting to return a reference to.
  static const std::string empty;
  return core_ ? core_->id : empty;
}

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The cast is unchecked and holds because the constructor takes only a SequenceCore.
detail::SequenceCore* Sequence::seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }

// A refused tween is only logged; the chain goes on and the tween keeps running by itself.
Sequence& Sequence::Append(const Tween& t) {
  if (seq()) seq()->Append(t.shared());
  return *this;
}
Sequence& Sequence::Join(const Tween& t) {
  if (seq()) seq()->Join(t.shared());
  return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
  if (seq()) seq()->Insert(at, t.shared());
  return *this;
}
Sequence& Sequence::Prepend(const Tween& t) {
  if (seq()) seq()->Prepend(t.shared());
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (seq()) seq()->AppendInterval(seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  if (seq()) seq()->PrependInterval(seconds);
  return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback cb) {
  // Placed at the current end without lengthening the sequence, so a tween appended next starts at
  // the same moment.
  if (seq()) seq()->InsertCallback(seq()->duration, std::move(cb));
  return *this;
}
Sequence& Sequence::InsertCallback(float at, TweenCallback cb) {
  if (seq()) seq()->InsertCallback(at, std::move(cb));
  return *this;
}
Sequence& Sequence::PrependCallback(TweenCallback cb) {
  // Nothing is shifted, and the item goes to the back of the list, so it fires after callbacks
  // placed at 0 earlier.
  if (seq()) seq()->InsertCallback(0, std::move(cb));
  return *this;
}

}  // namespace engine
