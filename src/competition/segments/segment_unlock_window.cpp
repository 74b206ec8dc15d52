/*
 * Awake binds the relay that reports animation events, show points its OnFinish at this window and
 * starts the clip, and the finish callback closes the window. That callback captures the bare
 * window pointer, so it lives from show to hide only.
 */
#include "competition/segments/segment_unlock_window.h"

#include "core/log/debuger.h"
#include "device/effects/effect_templates.h"
#include "device/effects/timed_effects.h"
#include "engine/anim/legacy_animation.h"
#include "engine/game_object.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

void SegmentUnlockWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  auto* d = obj ? obj->GetComponent<SegmentUnlockWindowDataComponent>() : nullptr;
  WindowBase::OnAwake();
  if (!d) {
    Debuger::Error("SegmentUnlockWindow: the template has no SegmentUnlockWindowDataComponent");
    return;
  }
  mData = d;
  // Found once by its binding name. Show and hide read this weak reference again and check it, as
  // the relay can be absent or already destroyed.
  d->jiesuoAnimationEvents = d->Bound<::AnimationEvents>("jiesuoAnimationEvents");
}

void SegmentUnlockWindow::OnShow() {
  WindowBase::OnShow();
  SegmentUnlockWindowDataComponent* d = mData.Get();
  ::AnimationEvents* relay = d ? d->jiesuoAnimationEvents.Get() : nullptr;
  if (!relay) {
    Debuger::Error("SegmentUnlockWindow: no unlock animation to play");
    return;
  }
  // Set before Play, so the clip cannot reach its end without a handler in place.
  relay->OnFinish = [this] { OnUnlockFinished(); };
  if (auto* anim = relay->gameObject()->GetComponent<engine::Animation>())
    if (!anim->Play(kUnlockClip)) Debuger::Error("SegmentUnlockWindow: the animation has no clip {0}", kUnlockClip);
}

void SegmentUnlockWindow::OnUnlockFinished() { CloseWindow(true); }

void SegmentUnlockWindow::OnHide() {
  WindowBase::OnHide();
  // An end event that comes after the window went must not close it again.
  if (SegmentUnlockWindowDataComponent* d = mData.Get())
    if (::AnimationEvents* relay = d->jiesuoAnimationEvents.Get()) relay->OnFinish = nullptr;
}

void RegisterSegmentUnlockWindow() {
  using Trelm::UIFramwork::RegisterBindingReader;
  // The template's animation-event relay.
  device::RegisterEffectTemplateReaders();
  // The relay, window and data component must all be registered before the template is opened,
  // because OnAwake looks the component up on the window's object.
  Trelm::UIFramwork::WindowRegistry::Register<SegmentUnlockWindow>();
  RegisterBindingReader<SegmentUnlockWindowDataComponent>("SegmentUnlockWindowDataComponent");
}

}  // namespace Game::Hall
