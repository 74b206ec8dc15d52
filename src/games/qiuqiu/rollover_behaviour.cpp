/*
 * Builds the tile flip's state machine and announces the end of each flip as a UI event. Fit gives
 * an animator the shared controller, whose flip state carries this behaviour; leaving that state
 * dispatches CardRollOver with the tile's transform.
 */
#include "games/qiuqiu/rollover_behaviour.h"

#include <any>

#include "engine/anim/animation_clip.h"
#include "engine/game_object.h"
#include "ui/framework/ui_event_control.h"

namespace Game::QiuQiu {

void RollOverBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  UIEventControl::Dispatch(UIEventEnum::CardRollOver, std::any(animator.transform()));
}

std::shared_ptr<const engine::AnimatorController> RollOverBehaviour::FlipController() {
  // Built once on first use and shared by all animators fitted here, hence const.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "QQCardRollOver";
    c->AddParameter(kFlipTrigger, engine::AnimatorControllerParameterType::Trigger);
    auto idle = std::make_shared<engine::AnimationClip>("idle", 1.0f, engine::WrapMode::Loop);
    auto flip = std::make_shared<engine::AnimationClip>(kFlipState, kFlipSeconds);
    c->AddState("idle", idle);
    c->AddState(kFlipState, flip);
    c->AddState("shown", idle);
    c->AddTransition("idle", kFlipState).When(kFlipTrigger);
    // Leaves the flip only when its clip has played through, which triggers OnStateExit. The shown
    // state has no way out, so the trigger cannot flip the tile again from there.
    c->AddTransition(kFlipState, "shown").ExitTime(1.0f);
    c->AddBehaviour<RollOverBehaviour>(kFlipState);
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

// An animator that already has a controller keeps it.
void RollOverBehaviour::Fit(engine::Animator* animator) {
  if (animator && !animator->runtimeAnimatorController()) animator->SetRuntimeAnimatorController(FlipController());
}

}  // namespace Game::QiuQiu
