#pragma once
// The window that plays the unlock animation once when segments open for the player; the
// animation's end closes it with the closing tween. Main thread only.
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

class AnimationEvents;

namespace Game::Hall {

class SegmentUnlockWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<::AnimationEvents> jiesuoAnimationEvents;
};

class SegmentUnlockWindow : public Trelm::UIFramwork::WindowBase {
 public:
  // The unlock clip of the relay's animation; its end event reaches the relay's OnFinish.
  static constexpr const char* kUnlockClip = "jiesuo";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  SegmentUnlockWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  void OnUnlockFinished();
  engine::Weak<SegmentUnlockWindowDataComponent> mData;
};

void RegisterSegmentUnlockWindow();

}  // namespace Game::Hall
