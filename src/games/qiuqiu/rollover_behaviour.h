#pragma once
// The hook on a table tile's flip state: when the turning animation ends, the table window hears
// CardRollOver with the animated tile's transform and shows the tile's face. The flip controller
// is built here too, because the tile template carries a bare animator. Main thread only.
#include <memory>

#include "engine/anim/animator.h"

namespace Game::QiuQiu {

class RollOverBehaviour : public engine::StateMachineBehaviour {
 public:
  // The state the hook sits on, the trigger that starts it and the seconds it turns.
  static constexpr const char* kFlipState = "rotation";
  static constexpr const char* kFlipTrigger = "rotation";
  static constexpr float kFlipSeconds = 0.3f;

  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;

  // idle -> rotation (on the trigger) -> shown (at the end of the turn); the hook is on rotation.
  static std::shared_ptr<const engine::AnimatorController> FlipController();
  // Gives an animator without a controller the flip controller; one that has a controller keeps it.
  static void Fit(engine::Animator* animator);
};

}  // namespace Game::QiuQiu
