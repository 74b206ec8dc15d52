#pragma once
// The Domino match selection: the player picks a stake and starts matching for a public
// four-player Domino room; once the server takes the match request the matching window takes
// its place. It opens and closes without the window tweens. Main thread only.
#include <any>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
}
namespace Game::Hall {
class ChooseBet;
}

namespace Game::Domino {

class DominoSelectWindow;

class DominoSelectWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<Game::Hall::ChooseBet> BetsRootChooseBet;
  engine::Weak<engine::Button> StartButton;
  engine::Weak<engine::Button> CloseButton;
  void GeneratorListener(DominoSelectWindow* window);
};

class DominoSelectWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kPlayerNum = 4;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  void OnStartClick();
  void OnCloseClick();
  void OnMatchSuccess(const std::any& arg);

  DominoSelectWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  engine::Weak<DominoSelectWindowDataComponent> mData;
  bool mListening = false;
};

// Makes the Domino side windows (match selection, extra time, result) openable by name, reads
// the templates of their components and of the board point counter, and lets the matching
// window come back to the selection when a Domino match is cancelled.
void RegisterDominoSideWindows();

}  // namespace Game::Domino
