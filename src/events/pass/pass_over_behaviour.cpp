/*
 * Dispatches the event with the animator's transform boxed in a std::any, so a receiver must cast
 * to exactly the type stored.
 */
#include "events/pass/pass_over_behaviour.h"

#include <any>

#include "engine/transform.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

void PassOverBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  UIEventControl::Dispatch(UIEventEnum::PassLockAnimator, std::any(animator.transform()));
}

}  // namespace Game::Hall
