#pragma once
// Sits on the unlock state of a level row's lock animator: leaving that state raises
// PassLockAnimator with the animator's transform, so the pass window can end the unlock.
#include "engine/anim/animator.h"

namespace Game::Hall {

class PassOverBehaviour : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

}  // namespace Game::Hall
