#pragma once
// Where purple shells come from: the season pass and the ranked segment window. Opened over
// the buy window when shells are short, and by the skin window's shell button. Main thread only.
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
}
namespace Game::Hall {

class ShellGuideWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Button> BattlePassButton;
  engine::Weak<engine::Button> GoTaskButton;
};

class ShellGuideWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kSegmentEnterClick = 10079;
  static constexpr int32_t kPassClick = 10164;

  void OnAwake() override;
  void OnShow() override;
  void OnCloseClick() { Hide(); }
  void OnBattlePassClick();
  void OnGoTaskClick();
  ShellGuideWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  engine::Weak<ShellGuideWindowDataComponent> mData;
};

}  // namespace Game::Hall
