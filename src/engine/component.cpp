/*
 * Connects components to their game object and gives scripts timed calls by name and coroutines.
 * The components hold little of this themselves: pending invokes and running routines sit in the
 * shared core, tagged with their host, and the methods here add, mark or query those entries.
 * Starting work without a core does nothing, and cancelling or querying then quietly finds
 * nothing.
 */
#include "engine/component.h"

#include "engine/ui/canvas_update.h"

#include <cmath>

#include "engine/detail/core.h"
#include "engine/detail/time_state.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }

void Component::SetName(std::string name) {
  if (gameObject_)
    gameObject_->SetName(std::move(name));
  else
    Object::SetName(std::move(name));
}

void Behaviour::SetEnabled(bool value) {
  // Setting the same value again must not notify the lifecycle; the flag is stored first so that
  // it already holds the new value during the notification.
  if (enabled_ == value) return;
  enabled_ = value;
  detail::Lifecycle::EnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
  // Asked of every graphic, mask and canvas in every frame: once the component sits on its
  // object (so it is fully made) its kind comes from the cache the UI passes keep.
  const bool mono = gameObject() ? (detail::UiKinds(this) & detail::kUiMonoBehaviour) != 0
                                 : dynamic_cast<const MonoBehaviour*>(this) != nullptr;
  // The cast relies on the kind test above. A MonoBehaviour answers from enabledState_, whereas
  // other behaviours work it out from their flag and their object's activity.
  if (mono) return static_cast<const MonoBehaviour*>(this)->enabledState_;
  return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !destroyed();
}

MonoBehaviour::MonoBehaviour() = default;

// Pending invokes and running routines belong to the original and are not taken over by the copy.
MonoBehaviour::MonoBehaviour(const MonoBehaviour& other)
    : Behaviour(other), frameCallbacks_(other.frameCallbacks_), methods_(other.methods_) {}

MonoBehaviour::~MonoBehaviour() {
  // Routines refer to their host, so they must be stopped before it goes; the count spares
  // components without routines the lookup.
  if (routineCount_ > 0)
    if (auto* core = detail::Core()) core->StopRoutinesOf(this);
}

const MonoBehaviour::NamedMethod* MonoBehaviour::FindMethod(const std::string& name) const {
  // With duplicate names the first entry wins.
  for (const auto& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

bool MonoBehaviour::CallMethod(const std::string& method, const std::string* argument) {
  const NamedMethod* m = FindMethod(method);
  if (!m) return false;
  auto call = m->call;  // the table may change during the call
  detail::SafeCall([&] { call(this, argument); });
  // True means the name was found, not that the method succeeded.
  return true;
}

namespace {
void AddInvoke(MonoBehaviour* self, const std::string& method, float delay, double rate) {
  auto* core = detail::RequireCore("Invoke");
  if (!core || self->destroyed()) return;
  // A negative, infinite or NaN delay counts as zero. At time 12 a delay of 2.5 falls due at 14.5.
  double wait = std::isfinite(delay) && delay > 0.0f ? delay : 0.0;
  detail::InvokeEntry e;
  e.host = self;
  // The raw host pointer serves for comparison; the token reveals whether that object still lives.
  e.life = self->LifeToken();
  e.method = method;
  e.due = detail::Times().time + wait;
  e.rate = rate;
  e.seq = core->nextInvokeSeq++;
  core->invokes.push_back(std::move(e));
}
}  // namespace

void MonoBehaviour::Invoke(const std::string& method, float delay) {
  if (!FindMethod(method)) {
    Debug::LogError("Trying to Invoke method: " + detail::ShortTypeName(typeid(*this)) + "." + method +
                    " couldn't be called.");
    return;
  }
  // A negative rate marks a single call; repeating entries are held above 0.00001 by the check in
  // InvokeRepeating.
  AddInvoke(this, method, delay, -1.0);
}

void MonoBehaviour::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
  if (!FindMethod(method)) {
    Debug::LogError("Trying to Invoke method: " + detail::ShortTypeName(typeid(*this)) + "." + method +
                    " couldn't be called.");
    return;
  }
  if (!std::isfinite(repeatRate) || repeatRate <= 0.00001f) {
    Debug::LogError("InvokeRepeating: the repeat rate of " + method + " must be above 0.00001 seconds");
    return;
  }
  AddInvoke(this, method, delay, repeatRate);
}

// Entries are marked, not erased, so cancelling from within an invoked method does not shift the
// list under a loop walking it.
void MonoBehaviour::CancelInvoke() {
  if (auto* core = detail::Core())
    for (auto& e : core->invokes)
      if (e.host == this) e.cancelled = true;
}

void MonoBehaviour::CancelInvoke(const std::string& method) {
  if (auto* core = detail::Core())
    for (auto& e : core->invokes)
      if (e.host == this && e.method == method) e.cancelled = true;
}

// The expired-token test also skips entries of a dead host whose address this object may now
// occupy.
bool MonoBehaviour::IsInvoking() const {
  if (auto* core = detail::Core())
    for (auto& e : core->invokes)
      if (e.host == this && !e.cancelled && !e.life.expired()) return true;
  return false;
}

bool MonoBehaviour::IsInvoking(const std::string& method) const {
  if (auto* core = detail::Core())
    for (auto& e : core->invokes)
      if (e.host == this && e.method == method && !e.cancelled && !e.life.expired()) return true;
  return false;
}

Routine MonoBehaviour::StartCoroutine(Coroutine routine) {
  auto* core = detail::RequireCore("StartCoroutine");
  if (!core || !routine) return {};
  GameObject* go = gameObject();
  if (destroyed() || destroyCalled_ || !go || detail::Lifecycle::BeingDestroyed(go) || !go->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};
  }
  // Ownership passes to the core only here, after the checks; a refused routine stays with the
  // parameter and is destroyed with it.
  return core->StartRoutine(this, routine.Release());
}

void MonoBehaviour::StopCoroutine(const Routine& routine) {
  auto st = routine.state_.lock();
  auto* core = detail::Core();
  // A handle whose routine is gone no longer locks, and one belonging to another component is
  // ignored.
  if (st && core && st->host == this) core->StopRoutine(*st);
}

void MonoBehaviour::StopAllCoroutines() {
  if (auto* core = detail::Core()) core->StopRoutinesOf(this);
}

}  // namespace engine
