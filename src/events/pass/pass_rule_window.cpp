/*
 * Binds the rules page's close button and hooks it to hiding the window; without the binding
 * component it logs an error and leaves the button unhooked.
 */
#include "events/pass/pass_rule_window.h"

#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

void PassRuleWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<PassRuleWindowDataComponent>()) {
      data_ = d;
      d->Bind();
    } else {
      Debuger::Error("PassRuleWindow: the template has no PassRuleWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  // data_ is set only when the component was found, and Bind has filled CloseButton by this point.
  if (auto* d = data_.Get()) AddButtonClickListener(d->CloseButton.Get(), [this] { OnCloseButtonClick(); });
}

void RegisterPassRuleWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<PassRuleWindow>();
  Trelm::UIFramwork::RegisterBindingReader<PassRuleWindowDataComponent>("PassRuleWindowDataComponent");
}

}  // namespace Game::Hall
