#pragma once
// The discounted package pop-up: the discount in percent and the gold and diamonds it holds,
// repainted whenever the order API's answer arrives (event 76) while it is shown. Every show
// asks for the offer again; a player's first show clears the discount-package red dot for
// good. The amounts are display texts: nothing here changes a balance, and the buy tap only
// reports itself. Main thread only.
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

#include <any>

namespace engine {
class Button;
}
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class DiscountPackageWindow;

class DiscountPackageWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Button> BuyButton;
  engine::Weak<Trelm::UGUIPro::TextPro> DiscountText;
  engine::Weak<Trelm::UGUIPro::TextPro> GoldText;
  engine::Weak<Trelm::UGUIPro::TextPro> DiomandText;
  void GeneratorListener(DiscountPackageWindow* window);
};

class DiscountPackageWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kBuyClickEvent = 10032;
  static constexpr float kBuyDisable = 0.5f;
  // Goods ids of the package's entries.
  static constexpr int32_t kGoldId = 1;
  static constexpr int32_t kDiamondId = 2;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  // Paints the last answer (labels untouched while there is none); with `request`, asks the
  // order API again.
  void Refresh(bool request);
  void OnGetDiscountPack(const std::any&);
  void OnCloseClick();
  void OnBuyClick();

  DiscountPackageWindowDataComponent* dataComponent() const { return dataComponent_.Get(); }

 private:
  engine::Weak<DiscountPackageWindowDataComponent> dataComponent_;
};

// Registers the window by class name (the hall pushes it by name) and its data component's
// template reader. Safe to call again.
void RegisterDiscountPackageWindow();

}  // namespace Game::Hall
