/*
 * Runs a state machine over named states, without posing anything. The controller is the shared
 * description, while the animator holds its own parameter values, behaviour instances and clock,
 * built from the controller by ResetState and matched to it by index. Setters and Play only record
 * wishes; Advance, called from Update, carries them out in a fixed order: a requested jump or
 * first entry, then time and clip events, then state behaviours, then at most one transition.
 * Callbacks may swap the controller midway, so Advance compares it with the one it started with
 * and stops if it changed.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

// ---------------------------------------------------------------------------------------
// Controller

AnimatorParameter& AnimatorController::AddParameter(std::string parameter, AnimatorControllerParameterType type) {
  // Adding a known name changes its type but keeps its defaults and index. The returned reference
  // lets the caller set defaults; a later AddParameter may move the vector's elements, so it
  // should not be kept.
  for (auto& p : parameters_) {
    if (p.name == parameter) {
      p.type = type;
      return p;
    }
  }
  parameters_.push_back(AnimatorParameter{std::move(parameter), type});
  return parameters_.back();
}

AnimatorStateDef& AnimatorController::AddState(std::string state, std::shared_ptr<const AnimationClip> motion,
                                               float speed) {
  // Adding a known state replaces its clip and speed only; its tag, behaviours and index stay, so
  // a default state set earlier still points at it.
  if (AnimatorStateDef* s = FindState(state)) {
    s->motion = std::move(motion);
    s->speed = speed;
    return *s;
  }
  states_.push_back(AnimatorStateDef{std::move(state), std::move(motion), speed, {}, {}});
  return states_.back();
}

void AnimatorController::SetDefaultState(std::string_view state) {
  int i = StateIndex(state);
  // An unknown name leaves the default as it was.
  if (i >= 0) default_ = i;
}

// Names are not checked here: Advance looks up the target when it tests the transition and skips
// it if there is no such state. Order of adding is priority, since the first transition that holds
// wins within its pass. Finish chaining conditions on the returned reference before adding
// another, which may move it.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

AnimatorStateDef* AnimatorController::FindState(std::string_view state) {
  for (auto& s : states_)
    if (s.name == state) return &s;
  return nullptr;
}
const AnimatorStateDef* AnimatorController::FindState(std::string_view state) const {
  for (const auto& s : states_)
    if (s.name == state) return &s;
  return nullptr;
}
int AnimatorController::StateIndex(std::string_view state) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) return static_cast<int>(i);
  return -1;
}
const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameter) const {
  for (const auto& p : parameters_)
    if (p.name == parameter) return &p;
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Animator

Animator::Animator(const Animator& other)
    : MonoBehaviour(other),
      speed(other.speed),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      controller_(other.controller_) {}

// Works on unsigned values so that the multiplication wraps; the final cast only reinterprets the
// bits. An empty name gives the starting value, -2128831035 as a signed number.
int32_t Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  // The old state's behaviours get their OnStateExit first, because ResetState destroys them.
  if (controller_ && state_ >= 0 && entered_) Exit();
  controller_ = std::move(controller);
  ResetState();
}

// Rebuilds values_ and behaviours_ so that index i matches parameter i and state i of the
// controller. No OnStateExit is called from here. The default state is only selected; its
// OnStateEnter waits for the next Advance, as entered_ is false.
void Animator::ResetState() {
  values_.clear();
  behaviours_.clear();
  state_ = -1;
  time_ = 0;
  entered_ = false;
  pending_ = -1;
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) {
    Value v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    values_.push_back(v);
  }
  for (const auto& s : controller_->states()) {
    std::vector<std::unique_ptr<StateMachineBehaviour>> list;
    for (const auto& make : s.behaviours) list.push_back(make());
    behaviours_.push_back(std::move(list));
  }
  // With no states state_ stays -1, and Advance returns at once.
  if (!controller_->states().empty()) state_ = controller_->defaultState();
}

Animator::Value* Animator::Param(std::string_view name, AnimatorControllerParameterType type) {
  if (controller_) {
    const auto& ps = controller_->parameters();
    // The second bound covers parameters added to the controller after ResetState, which have no
    // value here yet.
    for (size_t i = 0; i < ps.size() && i < values_.size(); ++i) {
      if (ps[i].name != name) continue;
      // A wrong type only warns and the value is still handed out. SetBool on a trigger passes
      // without a warning, since both use the same flag; SetTrigger on a bool does warn.
      if (ps[i].type != type &&
          !(type == AnimatorControllerParameterType::Bool && ps[i].type == AnimatorControllerParameterType::Trigger))
        Debug::LogWarning("Parameter '" + std::string(name) + "' is of another type.");
      return &values_[i];
    }
  }
  Debug::LogWarning("Parameter '" + std::string(name) + "' does not exist.");
  return nullptr;
}

// The silent lookup behind the getters, HasParameter and Holds: an unknown name reads as 0 or
// false and logs nothing.
const Animator::Value* Animator::Param(std::string_view name) const {
  if (!controller_) return nullptr;
  const auto& ps = controller_->parameters();
  for (size_t i = 0; i < ps.size() && i < values_.size(); ++i)
    if (ps[i].name == name) return &values_[i];
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  // The flag stays up until a transition that names it fires, ResetTrigger is called or the
  // animator is reset.
  if (Value* v = Param(name, AnimatorControllerParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = Param(name, AnimatorControllerParameterType::Trigger)) v->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = Param(name, AnimatorControllerParameterType::Bool)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const Value* v = Param(name);
  return v && v->b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Value* v = Param(name, AnimatorControllerParameterType::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Value* v = Param(name);
  return v ? v->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = Param(name, AnimatorControllerParameterType::Float)) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Value* v = Param(name);
  return v ? v->f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const { return Param(name) != nullptr; }

// Only notes the request, so a later call before the next Advance replaces an earlier one. An
// unknown state leaves an earlier request standing.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  (void)layer;
  int i = controller_ ? controller_->StateIndex(state) : -1;
  if (i < 0) {
    Debug::LogWarning("Animator.GotoState: State could not be found");
    return;
  }
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    // The state counts as already playing only if no other jump waits. While A plays, Play(B)
    // followed by Play(A) replaces the jump to B and restarts A at 0.
    if (i == state_ && pending_ < 0) return;
    normalizedTime = 0;
  }
  pending_ = i;
  pendingTime_ = normalizedTime;
}

void Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
  (void)duration;  // transitions switch at once here
  Play(state, layer, normalizedTime);
}

float Animator::Length(int state) const {
  if (!controller_ || state < 0 || static_cast<size_t>(state) >= controller_->states().size()) return 0;
  const auto& m = controller_->states()[static_cast<size_t>(state)].motion;
  return m ? m->length : 0.0f;
}

AnimatorStateInfo Animator::Info(int state, float time) const {
  AnimatorStateInfo info;
  if (!controller_ || state < 0 || static_cast<size_t>(state) >= controller_->states().size()) return info;
  const AnimatorStateDef& s = controller_->states()[static_cast<size_t>(state)];
  info.name = s.name;
  info.tag = s.tag;
  info.shortNameHash = StringToHash(s.name);
  info.length = Length(state);
  info.speed = s.speed;
  info.loop = s.motion && s.motion->isLooping();
  // Not wrapped or clamped: 3 s into a 2 s clip gives 1.5. A state of zero length reads as
  // finished, so exit times up to 1 are met at once.
  info.normalizedTime = info.length > 0 ? time / info.length : 1.0f;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  (void)layer;
  return Info(state_, time_);
}

void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  // Turns the fraction into seconds: 0.5 of a 2 s clip starts at 1 s. Negative fractions start at
  // 0.
  time_ = std::max(0.0f, normalizedTime) * Length(state);
  // Set before the callbacks, so that a behaviour which swaps the controller in OnStateEnter still
  // causes the matching exit.
  entered_ = true;
  AnimatorStateInfo info = Info(state_, time_);
  // Behaviours of the state as it was entered; a behaviour may switch the controller.
  auto controller = controller_;
  size_t index = static_cast<size_t>(state);
  for (size_t k = 0; index < behaviours_.size() && k < behaviours_[index].size(); ++k) {
    behaviours_[index][k]->OnStateEnter(*this, info, 0);
    // After a swap behaviours_ belongs to the new controller. The local shared pointer keeps the
    // old one alive, so the comparison cannot be fooled by a reused address.
    if (controller_ != controller) return;
  }
}

void Animator::Exit() {
  if (state_ < 0 || !entered_) return;
  AnimatorStateInfo info = Info(state_, time_);
  // Cleared before the callbacks, so that swapping the controller inside OnStateExit does not run
  // Exit a second time.
  entered_ = false;
  auto controller = controller_;
  size_t index = static_cast<size_t>(state_);
  for (size_t k = 0; index < behaviours_.size() && k < behaviours_[index].size(); ++k) {
    behaviours_[index][k]->OnStateExit(*this, info, 0);
    if (controller_ != controller) return;
  }
}

// Tests without changing anything, so a transition that fails on one condition leaves its triggers
// set. All conditions must hold, and an unknown parameter fails the whole transition.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (!t.hasExitTime && t.conditions.empty()) return false;  // such a transition never fires
  // Measured on the playing state, also for transitions from any state. The value keeps growing
  // over loops: with an exit time of 0.9, a 1 s loop at 1.2 s still passes.
  if (t.hasExitTime && Info(state_, time_).normalizedTime < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    const AnimatorParameter* p = controller_->FindParameter(c.parameter);
    const Value* v = Param(c.parameter);
    if (!p || !v) return false;
    float number = p->type == AnimatorControllerParameterType::Int ? static_cast<float>(v->i) : v->f;
    switch (c.mode) {
      case AnimatorConditionMode::If: if (!v->b) return false; break;
      case AnimatorConditionMode::IfNot: if (v->b) return false; break;
      case AnimatorConditionMode::Greater: if (!(number > c.threshold)) return false; break;
      case AnimatorConditionMode::Less: if (!(number < c.threshold)) return false; break;
      case AnimatorConditionMode::Equals: if (number != c.threshold) return false; break;
      case AnimatorConditionMode::NotEqual: if (number == c.threshold) return false; break;
    }
  }
  return true;
}

// Lowers the triggers the transition used; bools keep their value. Call it only after Holds has
// passed, which proves that each named parameter has an entry in values_.
void Animator::Consume(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    const AnimatorParameter* p = controller_->FindParameter(c.parameter);
    if (p && p->type == AnimatorControllerParameterType::Trigger) {
      const auto& ps = controller_->parameters();
      for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].name == c.parameter) values_[i].b = false;
    }
  }
}

void Animator::Advance(float dt) {
  if (!controller_ || state_ < 0) return;
  auto controller = controller_;
  if (pending_ >= 0) {
    int next = pending_;
    // Cleared before the callbacks, so that a Play made in OnStateEnter stays queued for the next
    // Advance.
    pending_ = -1;
    Exit();
    if (controller_ != controller) return;
    Enter(next, pendingTime_);
    if (controller_ != controller) return;
  } else if (!entered_) {
    // Enter takes a fraction, so the seconds are converted back; after a reset this is 0.
    Enter(state_, time_ > 0 && Length(state_) > 0 ? time_ / Length(state_) : 0);
    if (controller_ != controller) return;
  }

  const AnimatorStateDef& s = controller_->states()[static_cast<size_t>(state_)];
  // time_ counts clip seconds: a dt of 0.1 at animator speed 2 and state speed 0.5 adds 0.1. A
  // zero or negative step raises no events.
  float step = dt * speed * s.speed;
  float before = time_;
  time_ += step;
  if (s.motion && step > 0) {
    // Events of every loop the step crosses.
    float len = s.motion->length;
    if (s.motion->isLooping() && len > 0) {
      // time_ is not wrapped, so whole loops are found by division. For a 1 s clip going from 0.9
      // to 2.1, first is 0 and last is 2, and the passes raise (0.9, 1], then all of loop 1, then
      // events up to 0.1.
      int first = static_cast<int>(std::floor(before / len));
      // The cap bounds a huge step, or a tiny clip, to 1001 passes.
      int last = std::min(static_cast<int>(std::floor(time_ / len)), first + 1000);
      for (int k = first; k <= last; ++k) {
        // Later loops start at -1 so that events keyed at 0 are raised again; the range excludes
        // its lower end.
        float lo = k == first ? before - static_cast<float>(k) * len : -1.0f;
        float hi = k == last ? time_ - static_cast<float>(k) * len : len;
        if (before == 0 && k == first) lo = -1.0f;
        anim_detail::RaiseClipEvents(gameObject(), *s.motion, lo, hi);
        // An event's receiver can destroy this animator or swap the controller, and the remaining
        // loops would then belong to a state it no longer plays.
        if (destroyed() || controller_ != controller) return;
      }
    } else {
      // Clamping to the length stops events after the end: a 2 s clip going from 1.9 to 2.1 raises
      // (1.9, 2], and the next range, (2, 2], is empty. time_ itself runs on.
      anim_detail::RaiseClipEvents(gameObject(), *s.motion, before == 0 ? -1.0f : std::min(before, len),
                                   std::min(time_, len));
      if (destroyed() || controller_ != controller) return;
    }
  }
  {
    AnimatorStateInfo info = Info(state_, time_);
    size_t index = static_cast<size_t>(state_);
    for (size_t k = 0; index < behaviours_.size() && k < behaviours_[index].size(); ++k) {
      behaviours_[index][k]->OnStateUpdate(*this, info, 0);
      // A behaviour that calls Play also ends this update, so no transition can leave the state
      // before the requested jump.
      if (destroyed() || controller_ != controller || pending_ >= 0) return;
    }
  }

  // One transition per update: those from any state first, then the current state's.
  const auto& states = controller_->states();
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : controller_->transitions()) {
      bool any = t.from.empty();
      if (pass == 0 ? !any : (any || t.from != states[static_cast<size_t>(state_)].name)) continue;
      int to = controller_->StateIndex(t.to);
      // Without the self check, an any-state transition whose condition stays true would restart
      // its own target at each update.
      if (to < 0 || (any && to == state_ && !t.canTransitionToSelf)) continue;
      if (!Holds(t)) continue;
      // Triggers are consumed before Exit, because a behaviour may swap the controller there and
      // values_ would then describe other parameters.
      Consume(t);
      Exit();
      if (controller_ != controller) return;
      // The new state starts at 0; time played beyond the exit point is not carried over.
      Enter(to, 0);
      return;
    }
  }
}

void Animator::OnEnable() {
  // The reset also puts parameters back to their defaults, so values set before enabling are lost
  // unless the animator keeps its state.
  if (!keepAnimatorStateOnDisable) ResetState();
}

void Animator::OnDisable() {
  // Nothing leaves its state here: a disabled animator is simply not advanced, and unless
  // it keeps its state it starts over from the default state when enabled again.
}

void Animator::Update() {
  Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
