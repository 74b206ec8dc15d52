/*
 * Drives one text line from two inputs: the localised tip in tips_[0] and a one-second timer that
 * lowers countdown_. OnAwake binds the text and the failure event until OnDestroy, while the timer
 * belongs to a single showing, from OnShow to OnHide. A change to either input ends in Refresh,
 * which rebuilds the line from current state.
 */
#include "net/reconnect_window.h"

#include "core/localization.h"
#include "core/timer_manager.h"
#include "engine/ui/text.h"
#include "net/network_manager.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

using Trelm::UIFramwork::UIManager;

void ReconnectWindowDataComponent::GeneratorListener(Trelm::UIFramwork::WindowBase*) {
  ReconectText = Bound<Trelm::UGUIPro::TextPro>("ReconectText");
}

void ReconnectWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    mDataComponent = obj->GetComponent<ReconnectWindowDataComponent>();
    if (auto* data = mDataComponent.Get()) data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
  // Needs the binding made above: Refresh writes through mDataComponent and does nothing while
  // that is empty.
  SetTip(kReconnectTip);
  UIEventControl::AddListener(UIEventEnum::ReConnectFialed, this, &ReconnectWindow::OnReConnectFialed);
}

void ReconnectWindow::OnShow() {
  WindowBase::OnShow();
  UIManager& ui = UIManager::Instance();
  for (const char* name : {"PrivacyAndServiceWindow", "GameRuleWindow"})
    if (Trelm::UIFramwork::WindowBase* w = ui.GetWindw(name); w && w->Visible) ui.HideWindow(w);
  if (ui.GetWindw("FAQWindow")) ui.DestroyWindow("FAQWindow");
  countdown_ = kCountdownSeconds;
  Refresh();
  // Ends a timer left from an earlier show; two at once would take two off countdown_ each second.
  StopCountdown();
  countdownCall_ = TimerManager::DelayCallLoop(WindowObject.Get(), 1.0f, -1, [life = LifeToken(), this](int32_t) {
    if (!life.expired()) OnCountdownTick();
  });
}

void ReconnectWindow::OnHide() {
  WindowBase::OnHide();
  StopCountdown();
}

void ReconnectWindow::OnDestroy() {
  WindowBase::OnDestroy();
  StopCountdown();
  UIEventControl::RemoveListener(UIEventEnum::ReConnectFialed, this, &ReconnectWindow::OnReConnectFialed);
}

void ReconnectWindow::SetTip(const std::string& key) {
  tips_[0] = Trelm::UGUIPro::LocalizationManager::Instance().GetText(key);
  isCounting_ = key == kReconnectTip;
  Refresh();
}

std::string ReconnectWindow::ShownText() const {
  // With the tip "Wait" and 30 seconds left this gives "Wait(30)".
  return isCounting_ ? tips_[0] + "(" + std::to_string(countdown_) + ")" : tips_[0];
}

void ReconnectWindow::Refresh() {
  if (auto* data = mDataComponent.Get())
    if (engine::Text* text = data->ReconectText.Get()) text->SetText(ShownText());
}

void ReconnectWindow::OnCountdownTick() {
  // Under any other tip the timer keeps ticking, but the number stands still.
  if (!isCounting_) return;
  countdown_ -= 1;
  Refresh();
  if (countdown_ == 0)
    if (NetWorkManager* net = NetWorkManager::Existing()) net->CancelReConnect();
}

void ReconnectWindow::OnReConnectFialed(const std::any&) { StopCountdown(); }

void ReconnectWindow::StopCountdown() {
  if (countdownCall_) TimerManager::CancelTween(countdownCall_);
  // An emptied handle lets OnHide, OnDestroy and the failure event each stop the timer without
  // cancelling it twice.
  countdownCall_ = engine::Tween();
}

void RegisterReconnectWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<ReconnectWindow>();
  Trelm::UIFramwork::RegisterBindingReader<ReconnectWindowDataComponent>("ReconnectWindowDataComponent");
}
