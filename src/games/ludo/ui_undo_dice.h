#pragma once
// The undo-dice (re-throw) pop-up of the Ludo table: how many re-throws are left in the game and
// in this turn, and the switch that turns the table's re-throw offer on or off. The table opens
// it when the user's re-throw button is pressed and no re-throw can be sent. It reads the game
// manager's counts each time it shows; the switch keeps the position it was left in.
//
//   UIManager::Instance().PopUpWindow("UIUndoDice");
#include "engine/object.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace Game::Ludo {

class UIUndoDice : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kOnKey = "UndoON";
  static constexpr const char* kOffKey = "UndoOFF";

  void OnAwake() override;
  void OnShow() override;
  void OnDestroy() override;

  // The switch moved: the table takes the new state and the label follows it.
  void OnUndoToggle(bool on);

  engine::Weak<engine::Toggle> m_toggle;
  engine::Weak<engine::Text> m_remainText, m_totalText, m_toggleLabel;
  engine::Weak<engine::Button> m_closeButton;

 private:
  void SetLabel(bool on);
};

void RegisterUndoDiceWindow();

}  // namespace Game::Ludo
