/*
 * Keeps a clip's events in time order, so that a player can hand the span it has just played to
 * RaiseClipEvents and have the events in it sent to the target's components.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace engine {

void AnimationClip::AddEvent(AnimationEvent e) {
  // upper_bound places an event after those of equal time, so ties are raised in the order they
  // were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

namespace anim_detail {

bool SendAnimationEvent(GameObject* target, const AnimationEvent& e) {
  if (!Object::IsAlive(target) || e.functionName.empty()) return false;
  // A snapshot: a receiver may add or remove components.
  std::vector<Weak<MonoBehaviour>> receivers;
  for (auto* b : target->GetComponents<MonoBehaviour>()) receivers.emplace_back(b);
  // Below, the call stands left of the ||, so one success does not keep later receivers from being
  // called.
  bool any = false;
  for (auto& w : receivers)
    if (MonoBehaviour* b = w.Get()) any = b->CallMethod(e.functionName, &e.stringParameter) || any;
  return any;
}

void RaiseClipEvents(GameObject* target, const AnimationClip& clip, float from, float to) {
  for (const auto& e : clip.events()) {
    // Relies on the order AddEvent keeps.
    if (e.time > to) break;
    if (e.time > from) SendAnimationEvent(target, e);
  }
}

}  // namespace anim_detail
}  // namespace engine
