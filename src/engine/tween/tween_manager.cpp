/*
 * Keeps running tweens in two lists: active_, which Step walks, and added_, which takes
 * registrations made while busy_ is above zero so that the walked vector never grows underneath a
 * loop. Killed tweens and those taken over by a sequence stay listed until Compact removes them
 * and merges added_ into active_. Bulk operations go through ForEach, while queries read both
 * lists directly, so a tween made in mid-step is found at once.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/log.h"

namespace engine {

TweenManager& TweenManager::Main() {
  static TweenManager main;
  return main;
}

// Handles share ownership of the cores and can outlive the manager, so each core is unhooked and
// marked killed before its closures are released.
TweenManager::~TweenManager() {
  for (auto* list : {&active_, &added_}) {
    for (auto& c : *list) {
      c->manager = nullptr;
      c->killed = true;
      c->ReleaseResources();
    }
  }
}

// Overwrites duration, autoKill and loopType, so change those only after registering. A negative
// duration becomes 0.
Tween TweenManager::Register(const std::shared_ptr<detail::TweenCore>& core, float duration) {
  core->manager = this;
  core->duration = std::max(0.0, static_cast<double>(duration));
  core->autoKill = defaultAutoKill;
  core->loopType = defaultLoopType;
  (busy_ > 0 ? added_ : active_).push_back(core);
  return Tween(core);
}

// Unlike Register, leaves the core's settings alone. The manager check keeps a core from being
// listed twice.
void TweenManager::Adopt(const std::shared_ptr<detail::TweenCore>& core) {
  if (!core || core->manager == this) return;
  core->manager = this;
  (busy_ > 0 ? added_ : active_).push_back(core);
}

// The wait is the tween's duration, not its `delay` setting: a 2-second call with three loops
// fires at 2, 4 and 6 seconds.
Tween TweenManager::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
  Tween t = Register(std::make_shared<detail::IntervalCore>(), delay);
  t.core()->ease = Ease::Linear;
  t.core()->ignoreTimeScale = ignoreTimeScale;
  // The call sits at the end of every loop, so a looping delayed call repeats it.
  t.core()->onStepComplete = std::move(callback);
  return t;
}

Sequence TweenManager::CreateSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  Register(core, 0);
  core->ease = Ease::Linear;
  return Sequence(core);
}

Tween TweenManager::Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
                         int resolution) {
  return Register(std::make_shared<detail::PathCore>(std::move(getter), std::move(setter), std::move(waypoints),
                                                     type, mode, resolution),
                  duration);
}

void TweenManager::Step(float dt, float unscaledDt) {
  // Declared before `busy`, so the compaction that ends the step is counted too.
  struct Timer {
    double& total;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    ~Timer() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
  } timer{stepSeconds_};
  Busy busy(this);
  // Tweens made during the step wait in added_ and run from the next step on.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    detail::TweenCore* c = active_[i].get();
    // A nested tween is moved by its sequence; advancing it here as well would move it twice.
    if (c->killed || c->owner || !c->playing) continue;
    // ignoreTimeScale only selects the unscaled delta; both tween scales still apply. With dt
    // 0.02, a manager scale of 0.5 and a tween scale of 3, the tween advances 0.03 seconds.
    double d = static_cast<double>(c->ignoreTimeScale ? unscaledDt : dt) * timeScale * c->timeScale;
    try {
      c->Advance(d);
    } catch (const std::exception& e) {
      // A getter or setter that throws ends its tween; the others go on.
      Debug::LogException(e);
      c->Die();
    } catch (...) {
      Debug::LogError("tween value access threw a non-standard exception");
      c->Die();
    }
  }
  // The loop above sees active_ only, so waiting tweens cannot move until a compaction merges
  // them.
  if (!added_.empty()) dirty_ = true;
}

// busy_ stays raised throughout, so a closure destroyed here that registers a tween lands in
// added_ instead of changing the lists in use.
void TweenManager::Compact() {
  ++busy_;
  auto gone = [](const std::shared_ptr<detail::TweenCore>& c) { return c->killed || c->owner; };
  for (auto* list : {&active_, &added_}) {
    for (auto& c : *list)
      if (c->killed && !c->owner) dropped_.push_back(c);
    // Nested cores leave the list without being released, because their sequence still plays them.
    list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
  }
  active_.insert(active_.end(), added_.begin(), added_.end());
  added_.clear();
  // Cleared before the releases below, so that a request they raise survives to the check at the
  // end.
  dirty_ = false;
  // Releasing closures can run destructors that call back into the manager.
  auto dropped = std::move(dropped_);
  dropped_.clear();
  for (auto& c : dropped) c->ReleaseResources();
  // Dropping the last references can run destructors too, hence still under the raised count.
  dropped.clear();
  --busy_;
  if (dirty_ && busy_ == 0) Compact();
}

// Returns how many tweens matched, not how many the operation changed: if killing the first of two
// hits kills the second through a callback, the result is still 2.
template <class Pred, class Op>
int TweenManager::ForEach(Pred&& pred, Op&& op) {
  Busy busy(this);
  // A snapshot: the operation's callbacks may add or kill tweens.
  std::vector<std::shared_ptr<detail::TweenCore>> hits;
  for (auto* list : {&active_, &added_})
    for (auto& c : *list)
      if (!c->killed && !c->owner && pred(*c)) hits.push_back(c);
  for (auto& c : hits) op(*c);
  return static_cast<int>(hits.size());
}

// Ends everything without callbacks, unlike KillAll. Since Die calls nothing, the lists can be
// walked without a snapshot.
void TweenManager::Clear() {
  {
    Busy busy(this);
    for (auto* list : {&active_, &added_})
      for (auto& c : *list) c->Die();
  }
}

// Null is refused because it would match every tween that was never given a target.
int TweenManager::Kill(const void* target, bool complete) {
  if (!target) return 0;
  return ForEach([target](const detail::TweenCore& c) { return c.target == target; },
                 [complete](detail::TweenCore& c) { c.Kill(complete); });
}

// Tweens have an empty id by default, so an empty id matches none of them.
int TweenManager::KillById(std::string_view id, bool complete) {
  return ForEach([id](const detail::TweenCore& c) { return !c.id.empty() && c.id == id; },
                 [complete](detail::TweenCore& c) { c.Kill(complete); });
}

int TweenManager::KillAll(bool complete) {
  return ForEach([](const detail::TweenCore&) { return true; },
                 [complete](detail::TweenCore& c) { c.Kill(complete); });
}

int TweenManager::Complete(const void* target) {
  if (!target) return 0;
  return ForEach([target](const detail::TweenCore& c) { return c.target == target && !c.complete; },
                 [](detail::TweenCore& c) { c.Complete(); });
}

int TweenManager::CompleteAll() {
  return ForEach([](const detail::TweenCore& c) { return !c.complete; }, [](detail::TweenCore& c) { c.Complete(); });
}

int TweenManager::Pause(const void* target) {
  if (!target) return 0;
  return ForEach([target](const detail::TweenCore& c) { return c.target == target && c.playing; },
                 [](detail::TweenCore& c) { c.Pause(); });
}

int TweenManager::Play(const void* target) {
  if (!target) return 0;
  return ForEach([target](const detail::TweenCore& c) { return c.target == target && !c.playing; },
                 [](detail::TweenCore& c) { c.Play(); });
}

// Also reaches completed tweens that were kept by turning auto-kill off.
int TweenManager::Restart(const void* target, bool includeDelay) {
  if (!target) return 0;
  return ForEach([target](const detail::TweenCore& c) { return c.target == target; },
                 [includeDelay](detail::TweenCore& c) { c.Restart(includeDelay); });
}

namespace {
// Stricter than the filter in ForEach: a tween whose life token has expired stops counting at
// once, even before it is marked killed.
bool Counts(const detail::TweenCore& c, bool alsoCheckPlaying) {
  return !c.killed && !c.owner && c.Alive() && (!alsoCheckPlaying || (c.playing && !c.complete));
}
}  // namespace

bool TweenManager::IsTweening(const void* target, bool alsoCheckPlaying) const {
  if (!target) return false;
  for (auto* list : {&active_, &added_})
    for (auto& c : *list)
      if (c->target == target && Counts(*c, alsoCheckPlaying)) return true;
  return false;
}

bool TweenManager::IsTweeningById(std::string_view id, bool alsoCheckPlaying) const {
  for (auto* list : {&active_, &added_})
    for (auto& c : *list)
      if (!c->id.empty() && c->id == id && Counts(*c, alsoCheckPlaying)) return true;
  return false;
}

std::vector<Tween> TweenManager::TweensOf(const void* target) const {
  std::vector<Tween> out;
  for (auto* list : {&active_, &added_})
    for (auto& c : *list)
      if (c->target == target && Counts(*c, false)) out.emplace_back(c);
  return out;
}

// Paused and completed tweens count as well, as long as they are not killed.
int TweenManager::TotalActive() const {
  int n = 0;
  for (auto* list : {&active_, &added_})
    for (auto& c : *list)
      if (Counts(*c, false)) ++n;
  return n;
}

int TweenManager::TotalPlaying() const {
  int n = 0;
  for (auto* list : {&active_, &added_})
    for (auto& c : *list)
      if (Counts(*c, true)) ++n;
  return n;
}

}  // namespace engine
