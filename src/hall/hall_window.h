#pragma once
// The hall window as far as the hall world itself needs it: it makes the hall the current
// world, shows the player's name, level and balances, and starts the pre-load of hall data on
// the entry object when it is created. The lobby's controls belong to the hall window feature.
#include <any>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Text;
}

namespace Game::Hall {

class HallWindow;

class HallWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Text> NameZM_EmojiTextPro;
  engine::Weak<engine::Text> LevelText;
  engine::Weak<engine::Text> GoldText;
  engine::Weak<engine::Text> DiamondText;
  void GeneratorListener(HallWindow* window);
};

class HallWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int kNameLength = 9;

  void OnAwake() override;
  void OnShow() override;
  void OnDestroy() override;

  // Name and level; balances in the short money form.
  void RefreshUserInfo(const std::any& arg = {});
  void RefreshCurrency(const std::any& arg = {});

  HallWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  engine::Weak<HallWindowDataComponent> mData;
};

}  // namespace Game::Hall
