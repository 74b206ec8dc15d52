/*
 * Draws the seven-day sign from the shared sign-in data and sends the collect request. OnAwake
 * gathers the slots once; OnShow looks up the current logic and data and draws through
 * InitSignInfo, which runs again on each SignInSuccess while the page is shown. A slot's click and
 * the continue button both go through SendSign. The window never changes the sign data itself: the
 * new state arrives with the answer and is picked up by the redraw.
 */
#include "events/signin/event_daily_sign_window.h"

#include <algorithm>

#include "account/user_data_mgr.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "events/signin/event_daily_sign_data_mgr.h"
#include "events/signin/event_daily_sign_logic_ctrl.h"
#include "events/signin/sign_in_item.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;

void EventDailySignWindowDataComponent::GeneratorListener(EventDailySignWindow* window) {
  SignInParTrans = BoundTransform("SignInParTrans");
  LanjutButtonPro = Bound<engine::Button>("LanjutButtonPro");
  SignReceivedObj = BoundObject("SignReceivedObj");
  window->AddButtonClickListener(LanjutButtonPro.Get(), [window] { window->OnContinueClick(); });
}

void EventDailySignWindow::OnAwake() {
  // The component is bound before the base OnAwake and before the slot search below, which needs
  // SignInParTrans. Without the component data_ stays empty, slots_ stays empty too, and the later
  // steps skip their drawing.
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventDailySignWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener(this);
    } else {
      Debuger::Error("EventDailySignWindow: the template has no EventDailySignWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  logic_ = World::GetExitsLogicCtrl<EventDailySignLogicCtrl>();
  dataMgr_ = World::GetExitsDataCtrl<EventDailySignDataMgr>();
  slots_.clear();
  EventDailySignWindowDataComponent* d = data_.Get();
  if (engine::Transform* parent = d ? d->SignInParTrans.Get() : nullptr) {
    for (int32_t i = 0; i < parent->childCount(); ++i) {
      // Children without a SignInItem are passed over, so a slot's index counts only real slots,
      // not child positions.
      if (auto* slot = parent->GetChild(i)->gameObject()->GetComponent<SignInItem>()) {
        slot->Bind();
        slot->clickCollect = [this] { SendSign(); };
        slots_.emplace_back(slot);
      }
    }
  }
}

void EventDailySignWindow::OnShow() {
  WindowBase::OnShow();
  // listening_ keeps one registration however often the page is shown, and lets OnHide and
  // OnDestroy remove it only when it exists.
  if (!listening_) {
    UIEventControl::AddListener(UIEventEnum::SignInSuccess, this, &EventDailySignWindow::OnSignInSuccess);
    listening_ = true;
  }
  ReportEvent(static_cast<ReportEventID>(kPageReport), ReportEventType::CLICK);
  // The logic and data of the hall world current now (a new sign-in made them anew).
  logic_ = World::GetExitsLogicCtrl<EventDailySignLogicCtrl>();
  dataMgr_ = World::GetExitsDataCtrl<EventDailySignDataMgr>();
  if (dataMgr_) {
    if (UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>())
      engine::PlayerPrefs::SetString("lastPopActivityTime" + std::to_string(user->id()), dataMgr_->netTime);
  }
  InitSignInfo();
}

void EventDailySignWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::SignInSuccess, this, &EventDailySignWindow::OnSignInSuccess);
    listening_ = false;
  }
  // Slots are held weakly, so one destroyed before the page hides is skipped.
  for (const auto& s : slots_)
    if (SignInItem* slot = s.Get())
      if (engine::GameObject* glow = slot->signEffect.Get()) glow->SetActive(false);
}

// Covers a window destroyed while still shown; after a normal hide listening_ is already false and
// nothing is removed twice.
void EventDailySignWindow::OnDestroy() {
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::SignInSuccess, this, &EventDailySignWindow::OnSignInSuccess);
    listening_ = false;
  }
  WindowBase::OnDestroy();
}

void EventDailySignWindow::OnSignInSuccess(const std::any&) { InitSignInfo(); }

// Days count from 1 and slots from 0: day 1 gives 0 and day 7 gives 6. Values outside are clamped,
// so day 0 gives 0 and day 9 gives 6.
int32_t EventDailySignWindow::SlotIndex(int32_t days) { return std::clamp(days - 1, 0, kSlots - 1); }

void EventDailySignWindow::InitSignInfo() {
  Debuger::Log("EventDailySignWindow InitSignInfo");
  if (!dataMgr_ || !dataMgr_->signListInfo) {
    Debuger::Error(" eventDailySignDataMgr.signListInfo is Null!");
    return;
  }
  const auto& list = *dataMgr_->signListInfo;
  // A list of any other length is refused whole, leaving the slots as they were last drawn.
  if (list.size() != kSlots) {
    Debuger::Error(" eventDailySignDataMgr.signListInfo.Count != 7 Count:{0}", list.size());
    return;
  }
  // Without a player record the default stands in: day 0, not signed.
  const UserSignInfo user = dataMgr_->userSignInfo.value_or(UserSignInfo{});
  for (const SignListInfo& day : list) {
    const size_t index = static_cast<size_t>(SlotIndex(day.days));
    // SlotIndex stays within 0..6, but the template may hold fewer slots than that.
    if (index >= slots_.size()) continue;
    if (SignInItem* slot = slots_[index].Get()) slot->SetItemData(&day, user);
  }
  if (EventDailySignWindowDataComponent* d = data_.Get())
    if (engine::GameObject* mark = d->SignReceivedObj.Get()) mark->SetActive(user.hasSign);
}

void EventDailySignWindow::SendSign() {
  if (logic_) logic_->SendSignInfoRequest();
  // The mark goes on at once, without waiting for the answer; the next InitSignInfo sets it from
  // hasSign.
  if (EventDailySignWindowDataComponent* d = data_.Get())
    if (engine::GameObject* mark = d->SignReceivedObj.Get()) mark->SetActive(true);
}

void EventDailySignWindow::OnContinueClick() {
  ReportEvent(static_cast<ReportEventID>(kContinueReport), ReportEventType::CLICK);
  SendSign();
  // The request above goes out even without a list; only the removal of the slots' buttons needs
  // one.
  if (!dataMgr_ || !dataMgr_->signListInfo) return;
  // The same slot InitSignInfo gave each day, so a day outside 1..7 never indexes past the slots.
  for (const SignListInfo& day : *dataMgr_->signListInfo) {
    const size_t index = static_cast<size_t>(SlotIndex(day.days));
    if (index >= slots_.size()) continue;
    if (SignInItem* slot = slots_[index].Get()) slot->RemoveButtonCompnent();
  }
}

void RegisterEventDailySignWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EventDailySignWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventDailySignWindowDataComponent>("EventDailySignWindowDataComponent");
  RegisterSignInItem();
}

}  // namespace Game::Hall
