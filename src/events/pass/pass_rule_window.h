#pragma once
// The season pass's rules: a page of text from its template with a close button that hides it.
// Main thread only.
#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace Game::Hall {

class PassRuleWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  void Bind() { CloseButton = Bound<engine::Button>("CloseButton"); }
};

class PassRuleWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnCloseButtonClick() { Hide(); }
  PassRuleWindowDataComponent* dataComponent() const { return data_.Get(); }

 private:
  engine::Weak<PassRuleWindowDataComponent> data_;
};

// Registers the window by its class name and its binding's template reader.
void RegisterPassRuleWindow();

}  // namespace Game::Hall
