/*
 * Checks a balance against the account record, sends the help request and turns the service's
 * answer into a queued pop-up. TryBankruptProtect stores the two actions and PopBankrupt uses them
 * when the answer arrives, so the request has to come first. PopUpBankruptWindow bypasses that
 * stored pair and carries its own action. In the window, the close button, the collect button and
 * the end of the countdown all lead to Collect, which runs the action and hides the window.
 */
#include "shop/bankrupt/bankrupt_facade.h"

#include <cmath>

#include "account/account_context.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "device/analytics_hooks.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "hall/hall_window_hooks.h"
#include "hall/hall_world.h"
#include "ui/text/text_pro.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace H = KorvelDomino::Hall;
using Trelm::UIFramwork::UIManager;

namespace {

// Looked up again on each call; every caller tests the result for null before using it.
UserDataMgr* User() { return World::GetExitsDataCtrl<UserDataMgr>(); }

// An empty label reference is skipped, so callers need not check each text of the template.
void SetLabel(const engine::Weak<Trelm::UGUIPro::TextPro>& label, const std::string& text) {
  if (auto* t = label.Get()) t->SetText(text);
}

// Queues the window and hands it the record and the action when it shows.
void QueueWindow(const BankruptCache& cache, std::function<void()> action, int32_t time) {
  // The record and the action are captured by value, because the lambda may run after the caller's
  // references are gone.
  UIManager::Instance().PushAndPopStackWindow<BankruptWindow>(
      [cache, action = std::move(action), time](Trelm::UIFramwork::WindowBase* w) {
        if (auto* window = dynamic_cast<BankruptWindow*>(w)) window->SetBankrupt(cache, action, time);
      });
}

}  // namespace

// Both actions are replaced on each call, even when no request follows, so a later answer runs the
// newest pair. A missing user record counts as help not needed.
bool BankruptFacade::TryBankruptProtect(int64_t gold, std::function<void()> onCollect, std::function<void()> onNotNeeded) {
  onCollect_ = std::move(onCollect);
  onNotNeeded_ = std::move(onNotNeeded);
  UserDataMgr* user = User();
  if (user && user->IsNeedBankruptProtect(gold)) {
    if (auto* msg = World::GetExitsMsg<UserMsgMgr>()) msg->SendBankruptRequest();
    return true;
  }
  if (onNotNeeded_) onNotNeeded_();
  return false;
}

void BankruptFacade::PopBankrupt(const H::BankruptProtectResponse& answer) {
  // The result is tested before the config, so a refusal that carries no config is treated as an
  // ordinary refusal and logs no error.
  if (answer.result() != KorvelDomino::Dictionary::Success) {
    if (onNotNeeded_) onNotNeeded_();
    return;
  }
  if (!answer.has_config()) {
    Debuger::Error("BankruptProtect: a granted answer without its config; the record is kept and no window shows");
    if (onNotNeeded_) onNotNeeded_();
    return;
  }
  UserDataMgr* user = User();
  if (!user) return;
  // onCollect_ is passed as a copy: a later TryBankruptProtect or Reset does not change what this
  // window will run. Time 0 means no countdown, so the window waits for a tap.
  QueueWindow(user->GetBankrupt(answer), onCollect_, 0);
}

void BankruptFacade::PopUpBankruptWindow(int32_t recCnt, int32_t recMax, int64_t gold, int64_t triggerNum,
                                         std::function<void()> clickAction, int32_t time) {
  UserDataMgr* user = User();
  if (!user) return;
  QueueWindow(user->GetBankrupt(recCnt, recMax, gold, triggerNum), std::move(clickAction), time);
}

void BankruptFacade::OnBankruptCache(const H::BankruptProtectInfoPub& push) {
  if (!push.has_config()) {
    Debuger::Error("BankruptProtectInfoPub without its config; the record is kept");
    return;
  }
  if (UserDataMgr* user = User()) user->SetBankrupt(push);
}

bool BankruptFacade::IsWindowOpen() {
  const auto* w = UIManager::Instance().GetWindw<BankruptWindow>();
  // A window that exists but is not visible counts as closed.
  return w && w->Visible;
}

// Releases both actions and whatever they captured. A success that arrives afterwards still queues
// the window, with an empty action that Collect skips.
void BankruptFacade::Reset() {
  onCollect_ = nullptr;
  onNotNeeded_ = nullptr;
}

void BankruptWindowDataComponent::GeneratorListener(BankruptWindow* window) {
  // The fields are filled before the listeners are added, since the two buttons are read back from
  // them below. The names have to match those bound in the template.
  CloseButton = Bound<engine::Button>("CloseButton");
  SureButton = Bound<engine::Button>("SureButton");
  CountText = Bound<Trelm::UGUIPro::TextPro>("CountText");
  numText = Bound<Trelm::UGUIPro::TextPro>("numText");
  SureTextPro = Bound<Trelm::UGUIPro::TextPro>("SureTextPro");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
  window->AddButtonClickListener(SureButton.Get(), [window] { window->Collect(); });
}

void BankruptWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  // Without the component the window still opens: SetBankrupt then skips the texts but keeps the
  // action and the countdown.
  if (auto* data = obj ? obj->GetComponent<BankruptWindowDataComponent>() : nullptr) {
    dataComponent_ = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
}

void BankruptWindow::OnHide() {
  WindowBase::OnHide();
  // A countdown left running would reach 0 behind the hidden window and call Collect.
  if (countdownTween_) BaseT::CancelTween(*countdownTween_);
  countdownTween_.reset();
}

// Can be called again on the same window: action and texts are replaced and the previous countdown
// is cancelled, so two never run together. With recCnt 1 and recMax 3 the count text reads
// "(1/3)".
BankruptWindow* BankruptWindow::SetBankrupt(const BankruptCache& cache, std::function<void()> collectAction, int32_t time) {
  collectAction_ = std::move(collectAction);
  BankruptWindowDataComponent* d = dataComponent_.Get();
  if (d) {
    SetLabel(d->numText, VantHelper::OptimizeMoney(cache.gold));
    SetLabel(d->CountText, "(" + std::to_string(cache.recCnt) + "/" + std::to_string(cache.recMax) + ")");
  }
  if (countdownTween_) BaseT::CancelTween(*countdownTween_);
  countdownTween_.reset();
  const std::string label = Trelm::UGUIPro::LocalizationManager::Instance().GetText(kCollectKey);
  // Zero and negative times take this path: a plain button text and no automatic collect.
  if (time < 1) {
    if (d) SetLabel(d->SureTextPro, label);
    return this;
  }
  // The value falls from time to 0 over time seconds, so it is the time left. Rounding up keeps
  // the number at 1 until the very end: with time 5, a value of 4.2 shows "(5)", 0.3 shows "(1)",
  // and "(0)" comes only with the collect.
  countdownTween_ = BaseT::TweenValue(WindowObject.Get(), static_cast<float>(time), 0.0f, static_cast<float>(time),
                                      [this, label](float value) {
                                        // The component is fetched again at each step, as it may
                                        // have gone since the countdown began.
                                        if (BankruptWindowDataComponent* dc = dataComponent_.Get())
                                          SetLabel(dc->SureTextPro,
                                                   label + " (" + std::to_string(static_cast<int>(std::ceil(value))) + ")");
                                        if (value <= 0.0f) {
                                          // The handle is cleared before Collect hides the window,
                                          // so that OnHide finds nothing to cancel while this
                                          // tween's own callback is still running.
                                          countdownTween_.reset();
                                          Collect();
                                        }
                                      });
  return this;
}

// InsuranceClick is called on every path, so a countdown that ends by itself is counted like a
// tap. The action may be empty and runs before the window hides.
void BankruptWindow::Collect() {
  UmengGameManager::InsuranceClick();
  if (collectAction_) collectAction_();
  Hide();
}

void RegisterBankruptWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<BankruptWindow>();
  // The key is a plain string, so renaming the component class does not change it.
  Trelm::UIFramwork::RegisterBindingReader<BankruptWindowDataComponent>("BankruptWindowDataComponent");
}

}  // namespace Game::Hall
