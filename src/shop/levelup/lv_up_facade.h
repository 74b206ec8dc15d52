#pragma once
// Level-up: the facade over the hall's one level-up rule (`LevelBaseline`), and the
// celebration pop-up the rule queues by name. The pop-up opens and closes without the pop-up
// tween; its close button shows once the "start" clip has played, then "loop" repeats and
// the window closes itself `AutoCloseDelay` seconds later. Main thread only.
#include <cstdint>
#include <optional>

#include "engine/tween/tween.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class SkeletonGraphic;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class LevelUpWindow;

class LvUpFacade {
 public:
  // Saves the signed-in player's current level as the one the hall has seen.
  static void SaveLevel();
  // Queues the pop-up when the level rose since the last save, otherwise saves the level.
  static void CheckLevelUp();
};

class LevelUpWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::GameObject> levelupTrans;
  engine::Weak<engine::SkeletonGraphic> AniSkeletonAnimation;
  engine::Weak<Trelm::UGUIPro::TextPro> LevelText;
  void GeneratorListener(LevelUpWindow* window);
};

class LevelUpWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float AutoCloseDelay = 6.0f;
  static constexpr const char* kStartClip = "start";
  static constexpr const char* kLoopClip = "loop";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  void SetLevel(int32_t level);
  int32_t level() const { return level_; }
  // Hides the celebration and the window.
  void Close();

  LevelUpWindowDataComponent* dataComponent() const { return dataComponent_.Get(); }
  bool AutoCloseScheduled() const { return autoClose_.has_value(); }

 private:
  // The "start" clip has played (or cannot play): the loop, the close button, the timed close.
  void OnStartDone();

  engine::Weak<LevelUpWindowDataComponent> dataComponent_;
  int32_t level_ = 0;
  std::optional<engine::Tween> autoClose_;
};

// Registers the window by class name with its data component's template reader, the hall's
// hand-over that gives it the current level when it shows, and the hall's baseline save
// before a direct game entry. Safe to call again.
void InstallLevelUp();

}  // namespace Game::Hall
