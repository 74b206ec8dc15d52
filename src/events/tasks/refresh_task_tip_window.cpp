/*
 * Shows a cost with a confirm and a cancel button and runs the action the caller supplied for the
 * one pressed. OnAwake binds the labels and connects the buttons once; each Show then swaps the
 * stored actions and texts, and a click runs the matching action and hides the window.
 */
#include "events/tasks/refresh_task_tip_window.h"

#include "core/localization.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "ui/framework/window_registry.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

namespace {
void SetLabel(const engine::Weak<Trelm::UGUIPro::TextPro>& label, const std::string& value) {
  if (auto* t = label.Get()) t->SetText(value);
}
}  // namespace

// The window must not be null: it is used at once and kept as a plain pointer in both click
// handlers.
void ReFreshTaskTipWindowDataComponent::GeneratorListener(ReFreshTaskTipWindow* window) {
  TitleTextPro = Bound<Trelm::UGUIPro::TextPro>("TitleTextPro");
  ConentTextPro = Bound<Trelm::UGUIPro::TextPro>("ConentTextPro");
  CountTextPro = Bound<Trelm::UGUIPro::TextPro>("CountTextPro");
  SureButton = Bound<engine::Button>("SureButton");
  CancelButton = Bound<engine::Button>("CancelButton");
  window->AddButtonClickListener(SureButton.Get(), [window] { window->OnSureClick(); });
  window->AddButtonClickListener(CancelButton.Get(), [window] { window->OnCancelClick(); });
}

void ReFreshTaskTipWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<ReFreshTaskTipWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener(this);
    } else {
      Debuger::Error("ReFreshTaskTipWindow: the template has no ReFreshTaskTipWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
}

void ReFreshTaskTipWindow::Show(int32_t costCount, Trelm::UIFramwork::Action confrimCallback,
                                Trelm::UIFramwork::Action cancelCallback, const std::string& title,
                                const std::string& content, bool loadkey) {
  // Both actions are replaced before the early return below, so those of an earlier opening cannot
  // run even if the labels are missing.
  confirm_ = std::move(confrimCallback);
  cancel_ = std::move(cancelCallback);
  auto& texts = Trelm::UGUIPro::LocalizationManager::Instance();
  ReFreshTaskTipWindowDataComponent* d = data_.Get();
  if (!d) return;
  SetLabel(d->TitleTextPro, texts.GetText(title));
  SetLabel(d->ConentTextPro, loadkey ? texts.GetText(content) : content);
  SetLabel(d->CountTextPro, std::to_string(costCount));
}

void ReFreshTaskTipWindow::OnSureClick() {
  // Taken first: the action may open this window again with new actions.
  auto action = confirm_;
  // An empty action is allowed; the click then only closes the window.
  if (action) action();
  Hide();
}

void ReFreshTaskTipWindow::OnCancelClick() {
  // The local copy keeps the running action alive if it calls Show, which overwrites cancel_.
  auto action = cancel_;
  if (action) action();
  Hide();
}

void RegisterReFreshTaskTipWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<ReFreshTaskTipWindow>();
  Trelm::UIFramwork::RegisterBindingReader<ReFreshTaskTipWindowDataComponent>("ReFreshTaskTipWindowDataComponent");
}

}  // namespace Game::Hall
