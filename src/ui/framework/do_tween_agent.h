#pragma once
// The two tween helpers the windows use, on the engine's tweens.
#include "engine/math.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"

namespace Trelm::UIFramwork {

class DoTweenAgent {
 public:
  // The local scale of `target` to `endValue`.
  static engine::Tween DoScale(engine::Transform* target, const engine::Vector3& endValue, float duration) {
    return engine::TweenScale(target, endValue, duration);
  }
  // The alpha of `group` to `endValue`.
  static engine::Tween DoFade(engine::CanvasGroup* group, float endValue, float duration) {
    return engine::TweenFade(group, endValue, duration);
  }
};

}  // namespace Trelm::UIFramwork
