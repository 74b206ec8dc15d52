/*
 * Lets the player choose an amount between the room's limits and the table balance, then sends it
 * to the server or parks it in the data manager. OnAwake binds the widgets, and OnShow refills the
 * panel before the base class shows it. Slider moves and the plus and minus buttons all end in
 * OnCarrySliderChanged, which derives carryAmount from the slider position and prints it. That
 * step relies on carryRoom, carryCoins and carrySliderMax, so RefreshPanel sets these three before
 * it moves the slider.
 */
#include "games/qiuqiu/ui_qiuqiu_add_bet_view.h"

#include "games/qiuqiu/qq_jackpot_item.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "chat/quick/chat_skins.h"
#include "device/effects/effect_templates.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_msg_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "games/qiuqiu/ui_qiuqiu.h"
#include "shop/goods/shop_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::QiuQiu {

namespace {

// The panel's own markup around the localised label and the coins; no peer text goes in.
constexpr const char* kTotalFormat = "<color=#884f29>{0} : </color><color=#007343>{1:N0}</color>";

void SetText(const engine::Weak<Trelm::UGUIPro::TextPro>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

}  // namespace

// The callbacks hold the plain window pointer, so they may run only while the window exists. The
// slider callback also serves the plus and minus buttons, because MoveSliderTo relies on the
// slider's notification to update the amount.
void UIQiuQiuAddBetViewDataComponent::GeneratorListener(UIQiuQiuAddBetView* window) {
  totalTextPro = Bound<Trelm::UGUIPro::TextPro>("totalTextPro");
  CloseButton = Bound<engine::Button>("CloseButton");
  ReduceButton = Bound<engine::Button>("ReduceButton");
  MinTextPro = Bound<Trelm::UGUIPro::TextPro>("MinTextPro");
  SliderSlider = Bound<engine::Slider>("SliderSlider");
  AddButton = Bound<engine::Button>("AddButton");
  MaxTextPro = Bound<Trelm::UGUIPro::TextPro>("MaxTextPro");
  NumTextPro = Bound<Trelm::UGUIPro::TextPro>("NumTextPro");
  ChoiceToggle = Bound<engine::Toggle>("ChoiceToggle");
  TokoButton = Bound<engine::Button>("TokoButton");
  TukarButton = Bound<engine::Button>("TukarButton");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
  window->AddButtonClickListener(ReduceButton.Get(), [window] { window->OnReduceClick(); });
  window->AddButtonClickListener(AddButton.Get(), [window] { window->OnAddClick(); });
  window->AddButtonClickListener(TokoButton.Get(), [window] { window->OnTokoClick(); });
  window->AddButtonClickListener(TukarButton.Get(), [window] { window->OnTukarButtonClick(); });
  window->AddToggleClickListener(ChoiceToggle.Get(), [window](bool isOn, engine::Toggle*) { window->OnAutoAddToggle(isOn); });
  window->AddSliderClickListener(SliderSlider.Get(), [window](float v, engine::Slider*) { window->OnCarrySliderChanged(v); });
}

void UIQiuQiuAddBetView::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  // Without the component mData stays empty. The methods below test it before touching a widget,
  // so the amounts are still computed.
  if (auto* data = obj ? obj->GetComponent<UIQiuQiuAddBetViewDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
}

void UIQiuQiuAddBetView::OnShow() {
  // Each show starts again from the room's default amount and the manager's auto-add flag; a
  // choice left from an earlier show is dropped.
  RefreshPanel();
  WindowBase::OnShow();
}

// Maps 0 to lowest and 1 to highest: 0.5 between 1,000,000 and 10,000,000 gives 5,500,000. A float
// holds whole numbers exactly only up to 16,777,216, so larger amounts can be off by a few chips.
int64_t UIQiuQiuAddBetView::AmountOf(float value, int64_t lowest, int64_t highest) {
  const float amount = value * static_cast<float>(highest - lowest) + static_cast<float>(lowest);
  return static_cast<int64_t>(std::nearbyint(amount));
}

// The inverse of AmountOf for the current room: 4,000,000 between 1,000,000 and 10,000,000 gives
// 3/9, about 0.333. The result is not clamped, so an amount below the minimum gives a negative
// value.
float UIQiuQiuAddBetView::SliderValueOf(int64_t amount) const {
  const int64_t span = carryRoom.maxRange - carryRoom.minRange;
  // A room with equal limits would divide by zero. With 1, AmountOf returns the upper limit, which
  // is then the one possible amount.
  if (span <= 0) return 1;
  return static_cast<float>(amount - carryRoom.minRange) / static_cast<float>(span);
}

void UIQiuQiuAddBetView::RefreshPanel() {
  QiuQiuDataMgr* d = QiuQiuWorld::DataMgr;
  // The room record is copied, so the limits stay the same until the next refresh even if the
  // manager's record changes.
  carryRoom = d && d->roomInfo ? *d->roomInfo : QiuQiuRoomInfo{};
  // The table's own balance: the hall's record is not told of the table's wins, losses and
  // purchases, and a carry above the real balance is refused.
  carryCoins = d ? d->totalCoins : 0;
  // The furthest slider position the balance can pay for. With 4,000,000 coins in a room of
  // 1,000,000 to 10,000,000 the slider stops at about 0.333; a balance at or above the maximum
  // leaves the full travel.
  carrySliderMax = carryCoins < carryRoom.maxRange ? SliderValueOf(carryCoins) : 1.0f;
  const std::string label = Trelm::UGUIPro::LocalizationManager::Instance().GetText("QQMyChip");
  SetText(mData.Get() ? mData->totalTextPro : engine::Weak<Trelm::UGUIPro::TextPro>{},
          core::Format(kTotalFormat, label, carryCoins));
  const int64_t opening = std::min(carryCoins, carryRoom.defaultBets);
  carryAmount = opening;
  if (auto* data = mData.Get()) {
    SetText(data->NumTextPro, VantHelper::OptimizeMoney(opening));
    SetText(data->MinTextPro, core::Format("Min {0}", VantHelper::OptimizeMoney(carryRoom.minRange)));
    SetText(data->MaxTextPro, core::Format("Max {0}", VantHelper::OptimizeMoney(carryRoom.maxRange)));
  }
  MoveSliderTo(opening);
  carryAutoAdd = d ? d->autoAddBets : false;
  if (auto* data = mData.Get())
    if (auto* toggle = data->ChoiceToggle.Get()) toggle->SetIsOnWithoutNotify(carryAutoAdd);
}

// Every path ends in OnCarrySliderChanged: by a direct call when there is no slider or its value
// is already right, otherwise through the slider's own notification.
void UIQiuQiuAddBetView::MoveSliderTo(int64_t amount) {
  auto* data = mData.Get();
  auto* slider = data ? data->SliderSlider.Get() : nullptr;
  if (!slider) {
    OnCarrySliderChanged(SliderValueOf(amount));
    return;
  }
  const float value = SliderValueOf(amount);
  if (slider->value() == value)
    OnCarrySliderChanged(value);  // no change, no notification: the amount is set all the same
  else
    slider->SetValue(value);
}

void UIQiuQiuAddBetView::OnCarrySliderChanged(float value) {
  if (value > carrySliderMax) {
    value = carrySliderMax;
    // The handle is pulled back without a notification, which would otherwise enter this method
    // again.
    if (auto* data = mData.Get())
      if (auto* slider = data->SliderSlider.Get()) slider->SetValueWithoutNotify(value);
  }
  // The balance is applied once more because float rounding can overshoot it: 20,000,003 as a
  // float becomes 20,000,004.
  carryAmount = std::min(carryCoins, AmountOf(value, carryRoom.minRange, carryRoom.maxRange));
  ShowAmount();
}

void UIQiuQiuAddBetView::ShowAmount() {
  if (auto* data = mData.Get()) SetText(data->NumTextPro, VantHelper::OptimizeMoney(carryAmount));
}

void UIQiuQiuAddBetView::OnAddClick() {
  // Goes to the next whole step strictly above: 2,300,000 becomes 3,000,000 and 3,000,000 becomes
  // 4,000,000. With only 2,500,000 coins the first case stops at 2,500,000.
  carryAmount = std::min({(carryAmount / kStep + 1) * kStep, carryRoom.maxRange, carryCoins});
  MoveSliderTo(carryAmount);
  ShowAmount();
}

void UIQiuQiuAddBetView::OnReduceClick() {
  // Goes to the next whole step strictly below: 2,300,000 becomes 2,000,000 and 2,000,000 becomes
  // 1,000,000.
  const int64_t below = carryAmount % kStep == 0 ? carryAmount - kStep : carryAmount / kStep * kStep;
  // The balance is applied last, so it wins over the room's minimum when the player holds less
  // than that.
  carryAmount = std::min(std::max(below, carryRoom.minRange), carryCoins);
  MoveSliderTo(carryAmount);
  ShowAmount();
}

// The choice stays in the panel until OnTukarButtonClick passes it on; closing the panel drops it.
void UIQiuQiuAddBetView::OnAutoAddToggle(bool isOn) { carryAutoAdd = isOn; }

void UIQiuQiuAddBetView::OnTukarButtonClick() {
  QiuQiuDataMgr* d = QiuQiuWorld::DataMgr;
  const bool locked = d && d->requestPending;
  Debuger::Log("OnTukarButtonClick:{0}", locked);
  // While a request is pending the click does nothing and the panel stays open.
  if (locked || !d) return;
  // The lock is taken before the branch, so a parked request blocks further ones just as a sent
  // one does.
  d->requestPending = true;
  if (d->tweenRunning) {
    // The operation code, amount and auto-add flag belong together: the panel hides below, so
    // whoever carries the request out later has only these fields to read.
    d->pendingExitOp = kPendingCarry;
    d->pendingCarryBets = carryAmount;
    d->pendingAutoAdd = carryAutoAdd;
    Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("QQTweenExit", true);
  } else {
    if (d->roomState == pb::WaitingReady || d->roomState == pb::Playing) Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("QQStandUp", true);
    if (QiuQiuMsgMgr* msg = QiuQiuWorld::MsgMgr)
      msg->SendChangeCarryBetsReq(d->roomInfo ? d->roomInfo->roomId : 0, carryAmount, carryAutoAdd);
  }
  Hide();
}

void UIQiuQiuAddBetView::OnTokoClick() {
  Hide();
  QiuQiuDataMgr* d = QiuQiuWorld::DataMgr;
  Game::Shop::ShopWindow::Open(Game::Shop::GoodsType::Coin, Game::Shop::EnterShopEventType::EnterType_4,
                               {std::to_string(d ? d->juIndex : 0)});
}

void UIQiuQiuAddBetView::OnCloseClick() { Hide(); }

void RegisterQiuQiuWindows() {
  Trelm::UIFramwork::WindowRegistry::Register<UIQiuQiuAddBetView>();
  Trelm::UIFramwork::RegisterBindingReader<UIQiuQiuAddBetViewDataComponent>("UIQiuQiuAddBetViewDataComponent");
  // The table's seats carry chat bubbles, emoji texts and self-hiding effects.
  device::RegisterEffectTemplateReaders();
  Trelm::Chat::RegisterQuickChatTemplateReaders();
  Trelm::UIFramwork::WindowRegistry::Register<UIQiuQiu>();
  Trelm::UIFramwork::RegisterBindingReader<UIQiuQiuDataComponent>("UIQiuQiuDataComponent");
  // The table's jackpot panel.
  RegisterQQJackpotItemReader();
}

}  // namespace Game::QiuQiu
