/*
 * Shows combo numbers one after another, using the animator's "isShow" flag as the busy mark.
 * ShowCombo either displays a number and raises the flag or, while it is up, queues the number.
 * The animation's events come back through the relay on the "combo" child; they lower the flag and
 * let ShowNext take the oldest waiting number. Awake must have found that child for anything to be
 * visible.
 */
#include "games/ludo/combo_ctrl.h"


#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "device/effects/timed_effects.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace Game::Ludo {

namespace {
constexpr const char* kIsShow = "isShow";
constexpr const char* kShowed = "Showed";
}  // namespace

void ComboCtrl::DeclareReferences(engine::References& refs) {
  MonoBehaviour::DeclareReferences(refs);
  refs(combo_, zi_, animator_, events_);
}

std::shared_ptr<engine::AnimatorController> ComboCtrl::MakeController(float showedAt, float length) {
  auto clip = std::make_shared<engine::AnimationClip>("ComboShow", length);
  // With the defaults, x2 asked for at 0 s and x3 at 0.2 s, x3 waits and replaces x2 at 0.5 s,
  // when "Showed" is reported.
  clip->AddEvent({showedAt, "OnStatusChanged", kShowed});
  clip->AddEvent({length, "OnAniFinish"});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "Combo";
  controller->AddParameter(kIsShow, engine::AnimatorControllerParameterType::Bool);
  controller->AddState("Idle");
  controller->AddState("Show", clip);
  controller->AddTransition("Idle", "Show").When(kIsShow);
  return controller;
}

void ComboCtrl::Awake() {
  m_inst = this;
  engine::Transform* combo = transform()->Find("combo");
  if (!combo) {
    Debuger::Error("ComboCtrl: the combo display has no child \"combo\"");
    return;
  }
  combo_ = combo->gameObject();
  if (engine::Transform* zi = combo->Find("zi")) zi_ = zi->GetComponent<engine::Image>();
  animator_ = combo->GetComponent<engine::Animator>();
  // A controller that the template brings is kept; the built one only fills the gap.
  if (engine::Animator* a = animator_.Get(); a && !a->runtimeAnimatorController())
    a->SetRuntimeAnimatorController(MakeController(showedAt, aniLength));
  events_ = combo->GetComponent<AnimationEvents>();
  if (!zi_ || !animator_ || !events_) Debuger::Error("ComboCtrl: \"combo\" lacks its image, animator or event relay");
  if (AnimationEvents* ev = events_.Get()) {
    ev->OnFinish = [this] { OnAnimationFinish(); };
    ev->OnAniStatus = [this](const std::string& status) { OnAniStatus(status); };
  }
}

void ComboCtrl::OnDestroy() {
  // Another instance may have taken over m_inst since, and must not lose it here.
  if (m_inst == this) m_inst = nullptr;
  // The callbacks hold a plain this, so they are removed before the object is gone.
  if (AnimationEvents* ev = events_.Get()) {
    ev->OnFinish = nullptr;
    ev->OnAniStatus = nullptr;
  }
}

void ComboCtrl::ShowCombo(int32_t n) {
  engine::Animator* animator = animator_.Get();
  // Without an animator nothing is ever queued, and each number replaces the last at once.
  if (animator && animator->GetBool(kIsShow)) {
    queue_.push_back(n);
    return;
  }
  SetCombo(n);
  if (engine::GameObject* combo = combo_.Get()) combo->SetActive(true);
  if (animator) animator->SetBool(kIsShow, true);
}

void ComboCtrl::SetCombo(int32_t n) {
  shown_ = n;
  engine::Image* zi = zi_.Get();
  if (!zi) return;
  zi->gameObject()->SetActive(true);
  auto sprite = AssetsManager::Instance().LoadAtlasSprite(kAtlas, "x" + std::to_string(n));
  if (!sprite) Debuger::Log("ComboCtrl: no sprite x{0}", n);
  // A missing sprite is still assigned, so the previous number does not stay on show under a new
  // value.
  zi->SetSprite(std::move(sprite));
  zi->SetNativeSize();
}

void ComboCtrl::ShowNext() {
  if (queue_.empty()) return;
  const int32_t n = queue_.front();
  queue_.pop_front();
  if (engine::GameObject* combo = combo_.Get()) combo->SetActive(false);
  SetCombo(n);
  if (engine::GameObject* combo = combo_.Get()) combo->SetActive(true);
  if (engine::Animator* animator = animator_.Get()) animator->SetBool(kIsShow, true);
}

void ComboCtrl::OnAniStatus(const std::string& status) {
  if (status != kShowed) return;
  // The flag must drop before ShowNext, which raises it again for a waiting number. In the reverse
  // order that number would not count as showing.
  if (engine::Animator* animator = animator_.Get()) animator->SetBool(kIsShow, false);
  ShowNext();
}

// Hides the display first; ShowNext brings it back if a number is still waiting.
void ComboCtrl::OnAnimationFinish() {
  if (engine::GameObject* combo = combo_.Get()) combo->SetActive(false);
  if (engine::Animator* animator = animator_.Get()) animator->SetBool(kIsShow, false);
  ShowNext();
}

}  // namespace Game::Ludo
