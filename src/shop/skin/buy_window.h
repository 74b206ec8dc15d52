#pragma once
// The confirmation pop-up for buying one decoration with one of the game's currencies, or for
// exchanging an exchange-shop entry for purple shells. Its balance checks only steer the
// player towards more currency: the service decides every purchase, and ownership, worn items
// and balances come only from its answers. Main thread only.
#include <cstdint>

#include "shop/skin/skin_types.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}
namespace Game::Hall {

class SkinLogicCtrl;
class UserDataMgr;

enum class BuyType : int32_t { Gold = 1, Diamond = 2, BuleShell = 1003, PurpleShell = 1004 };

class BuyWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Image> BaseFrameImage;
  engine::Weak<engine::Image> ItemIconImage;
  engine::Weak<engine::Image> NameBGImage;
  engine::Weak<Trelm::UGUIPro::TextPro> NameTextPro;
  engine::Weak<engine::Transform> SpineRootTrans;
  engine::Weak<engine::Button> CancelButton;
  engine::Weak<Trelm::UGUIPro::TextPro> CancelTextPro;
  engine::Weak<engine::Button> BuyButton;
  engine::Weak<Trelm::UGUIPro::TextPro> SureTextPro;
  engine::Weak<engine::Image> CurrencyImage;
  engine::Weak<Trelm::UGUIPro::TextPro> PriceTextPro;
  void Bind();
};

class BuyWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kPassWindow = "PassWindow";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  void ShowItems(const BuyData& buyData, const SkinDataPtr& skinData);
  void OnCancelClick() { Hide(); }
  void OnBuyClick();
  void OnGoGetCurrency();
  void OnBuySkinDone(const std::any& arg);
  void OnExItemResult(const std::any& arg);

  BuyWindowDataComponent* dataComponent() const { return mData.Get(); }
  BuyType buyType = BuyType::Gold;
  SkinDataPtr skinData;
  BuyData buyData;
  engine::Weak<engine::GameObject> spineObj;

  // Makes the skin window and the quick-emoji skin window invisible (when open), as the
  // season pass opens over them.
  static void HideSkinWindowsForPass();

 private:
  engine::Weak<BuyWindowDataComponent> mData;
  SkinLogicCtrl* skinLogicCtrl = nullptr;
  UserDataMgr* userDataMgr = nullptr;
};

}  // namespace Game::Hall
