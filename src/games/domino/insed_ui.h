#pragma once
// The holder of the two end panels that ship inside the Domino table instead of as windows of
// their own: asked with a window's data, it hands out the win panel ("UIDominoEndWin", shown)
// or the loss panel ("UIDominoEndLoss", left as it is). The last holder to wake is the one
// reachable through m_ins. Main thread only.
#include "engine/object.h"
#include "ui/framework/binding_component.h"

namespace engine {
class GameObject;
}
namespace Trelm::UIFramwork {
struct WindowData;
}

namespace Game::Domino {

class InsedUI : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kWinName = "UIDominoEndWin";
  static constexpr const char* kLossName = "UIDominoEndLoss";
  static inline InsedUI* m_ins = nullptr;

  engine::Weak<engine::GameObject> m_win;
  engine::Weak<engine::GameObject> m_loss;

  void Awake() override;
  void OnDestroy() override;

  // The panel of that window name; null for any other name.
  engine::GameObject* GetInsedUI(const Trelm::UIFramwork::WindowData& data);
};

}  // namespace Game::Domino
