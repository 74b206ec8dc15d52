#pragma once
// The Ludo room selection: two or four players, the classic or the quick rules, with or
// without props, and the stake; start checks the gold and starts matching or offers the coin
// shop. The last chosen settings are stored by the matching data ("lastGameInfo" + user id)
// and read back when the window wakes. It opens and closes without the window tweens.
// Main thread only.
#include <any>
#include <optional>

#include "engine/object.h"
#include "hall/record_last_game_info.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine
namespace Game::Hall {
class ChooseBet;
}

namespace Game::Ludo {

class LudoSelectWindow;

class LudoSelectWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton, ModQusButton, MagQusButton, StartButton;
  engine::Weak<engine::Toggle> _2PToggle, _4PToggle, ClassicToggle, QuickToggle, IsMagicToggle;
  engine::Weak<Game::Hall::ChooseBet> BetsRootChooseBet;
  void GeneratorListener(LudoSelectWindow* window);
};

class LudoSelectWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kGameId = 10019;

  void OnAwake() override;
  void OnDestroy() override;

  void OnStartButtonClick();
  // The stake the chooser proposes for a game type (the recorded one for that type).
  void ProperBets(int32_t gameType);
  void OnMatchSuccess(const std::any& arg);
  void OnUserInfoChange(const std::any& arg);

  LudoSelectWindowDataComponent* dataComponent() const { return mData.Get(); }
  std::optional<Game::Hall::RecordLastGameInfo> record;

 private:
  void ReadRecord();
  engine::Weak<LudoSelectWindowDataComponent> mData;
  bool mListening = false;
};

// Makes the Ludo side windows openable by name and registers the template readers of their
// components and of the seat heads; the hall opens the room selection through
// HallHooks::openLudoSelectWindow, also when a Ludo match is cancelled, so all of it must exist
// before any Ludo world.
void RegisterLudoSideWindows();

}  // namespace Game::Ludo
