#pragma once
// The extra-time panel of the Domino table: the remaining extensions and the switch that asks
// for extra time automatically. The switch is kept per user (user id followed by "extend",
// 1 on, 0 off) and announced through the event manager's AutoExtendEvent. The last panel to
// wake is the one reachable through Instance. Main thread only.
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class DToggle;

namespace Game::Domino {

class UIAddTime : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kExtendKey = "extend";
  static inline UIAddTime* Instance = nullptr;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void OnExtendToggle(bool isOn);
  void OnCloseClick();

  // The preference of the signed-in user.
  static std::string ExtendKey();

  engine::Text* remainingNum() const { return mRemainingNum.Get(); }
  DToggle* extendToggle() const { return mExtend.Get(); }
  engine::Button* closeButton() const { return mClose.Get(); }

 private:
  engine::Weak<engine::Text> mRemainingNum;
  engine::Weak<DToggle> mExtend;
  engine::Weak<engine::Button> mClose;
};

}  // namespace Game::Domino
