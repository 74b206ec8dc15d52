#pragma once
// The settings panel of the Ludo table ("Set"): leave the table, the game rules, the sound
// switch and a close button. Its leave entry also serves the Domino table, where leaving goes
// through the Domino connection. Buttons are bound while it shows. Main thread only.
#include <string>

#include "engine/object.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Game::Ludo {

class UILDSetting : public Trelm::UIFramwork::WindowBase {
 public:
  static inline UILDSetting* Inst = nullptr;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void OnExitDown();
  void OnRulesClick();
  void SetSound(bool on);
  // The question of the leave entry in the Ludo world (a friend room or not); empty when the
  // table leaves without asking (watching).
  static std::string ExitQuestionKey();

  bool soundOn = true;
  engine::Weak<engine::RectTransform> btns, rect;
  engine::Weak<engine::GameObject> exitObj, rulesObj;
  engine::Weak<engine::Button> exitButton, rulesButton, soundOnButton, soundOffButton, closeButton;

 private:
  void ShowSoundState();
  bool mBound = false;
};

}  // namespace Game::Ludo
