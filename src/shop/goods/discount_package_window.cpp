/*
 * Paints the stored offer and keeps it current while the window is shown. OnShow subscribes to the
 * offer event and calls Refresh(true), which paints what is already stored and asks for a new
 * answer. That answer comes back as the event, and OnGetDiscountPack paints again without asking.
 * Window and message manager share no state except the record in DiscountPackageDataMgr.
 */
#include "shop/goods/discount_package_window.h"

#include <string>

#include "account/user_data_mgr.h"
#include "core/base_t.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/ui/selectable.h"
#include "shop/goods/discount_package.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

namespace {

void SetLabel(const engine::Weak<Trelm::UGUIPro::TextPro>& label, const std::string& text) {
  if (auto* t = label.Get()) t->SetText(text);
}

}  // namespace

void DiscountPackageWindowDataComponent::GeneratorListener(DiscountPackageWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  BuyButton = Bound<engine::Button>("BuyButton");
  DiscountText = Bound<Trelm::UGUIPro::TextPro>("DiscountText");
  GoldText = Bound<Trelm::UGUIPro::TextPro>("GoldText");
  DiomandText = Bound<Trelm::UGUIPro::TextPro>("DiomandText");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
  window->AddButtonClickListener(BuyButton.Get(), [window] { window->OnBuyClick(); });
}

void DiscountPackageWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  // Without the component the window still opens; Refresh then paints nothing but still sends its
  // request.
  if (auto* data = obj ? obj->GetComponent<DiscountPackageWindowDataComponent>() : nullptr) {
    dataComponent_ = data;
    data->GeneratorListener(this);
  } else {
    Debuger::Error("DiscountPackageWindow: the template has no DiscountPackageWindowDataComponent");
  }
  WindowBase::OnAwake();
}

void DiscountPackageWindow::OnShow() {
  WindowBase::OnShow();
  if (const UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>()) {
    // The key is built from the user id, so a second account on the same device has its own first
    // show.
    const std::string key = RedDotKeys::IsDiscountPackOpened(user->id());
    if (engine::PlayerPrefs::GetInt(key, 0) == 0) {
      // The flag is written before the red dot is refreshed, so a check that reads it already
      // finds 1.
      engine::PlayerPrefs::SetInt(key, 1);
      RedDotManager::Instance().RefreshRedDot(RedDotType::DiscountPackGift);
    }
  }
  // Subscribed before Refresh sends the request, so even an answer that comes at once is painted.
  UIEventControl::AddListener(UIEventEnum::GetDiscountPack, this, &DiscountPackageWindow::OnGetDiscountPack);
  Refresh(true);
}

void DiscountPackageWindow::OnHide() {
  WindowBase::OnHide();
  // Pairs with the AddListener in OnShow, which runs again on every show.
  UIEventControl::RemoveListener(UIEventEnum::GetDiscountPack, this, &DiscountPackageWindow::OnGetDiscountPack);
}

void DiscountPackageWindow::Refresh(bool request) {
  const auto* data = World::GetExitsDataCtrl<DiscountPackageDataMgr>();
  DiscountPackageWindowDataComponent* d = dataComponent_.Get();
  if (d && data && data->dataModel) {
    const DiscountPackDataModel& model = *data->dataModel;
    SetLabel(d->DiscountText, std::to_string(model.discount) + "%");
    // Entries may come in any order and other ids are passed over. If an id appears twice the last
    // entry wins; if it is absent, its label keeps the text it had.
    for (const DiscountPackProductDataModel& entry : model.productConfig) {
      if (entry.id == kGoldId) SetLabel(d->GoldText, VantHelper::OptimizeMoney(entry.count));
      else if (entry.id == kDiamondId) SetLabel(d->DiomandText, VantHelper::OptimizeMoney(entry.count));
    }
  }
  if (!request) return;
  if (auto* msg = World::GetExitsMsg<DiscountPackageMsgMgr>()) msg->GetDiscountedPacks();
}

// The false matters: with true, each answer would send a new request, whose answer would send the
// next, without end.
void DiscountPackageWindow::OnGetDiscountPack(const std::any&) { Refresh(false); }

void DiscountPackageWindow::OnCloseClick() { Hide(); }

void DiscountPackageWindow::OnBuyClick() {
  const auto* data = World::GetExitsDataCtrl<DiscountPackageDataMgr>();
  // Until an offer has been stored a tap does nothing: it is not reported and the button stays
  // enabled.
  if (!data || !data->dataModel) return;
  ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(kBuyClickEvent), Trelm::UIFramwork::ReportEventType::CLICK);
  // Holds the button off briefly, so a quick double tap is reported once.
  if (DiscountPackageWindowDataComponent* d = dataComponent_.Get()) BaseT::DisableButtonFor(d->BuyButton.Get(), kBuyDisable);
}

void RegisterDiscountPackageWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<DiscountPackageWindow>();
  // The string is the key for the template's component and has to change together with it.
  Trelm::UIFramwork::RegisterBindingReader<DiscountPackageWindowDataComponent>("DiscountPackageWindowDataComponent");
}

}  // namespace Game::Hall
