#pragma once
// The window of a required update: it offers only the store page of the app and quitting, and
// has no close path of its own. Its texts come from its template.
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/text/text_pro.h"

namespace engine {
class Button;
}  // namespace engine

class ForceUpdateWindow;

class ForceUpdateWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> UpdateButton;
  engine::Weak<engine::Button> ExitButton;
  engine::Weak<Trelm::UGUIPro::TextPro> ContentTextPro;
  engine::Weak<Trelm::UGUIPro::TextPro> textProTextPro;
  void GeneratorListener(ForceUpdateWindow* window);
};

class ForceUpdateWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kPackageId = "com.korvel.domino";
  static constexpr const char* kStorePackageId = "com.android.vending";
  // Setting holding the app's store page for devices without the store app.
  static constexpr const char* kStoreWebUrlSetting = "ForceUpdateWindow.StoreWebUrl";

  void OnAwake() override;
  void OnUpdateButtonClick();
  void OnExitButtonClick();
  ForceUpdateWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }

 private:
  engine::Weak<ForceUpdateWindowDataComponent> mDataComponent;
};

namespace account {
// Registers the account windows by class name and their data components' template readers.
// Safe to call again.
void RegisterAccountWindows();
}  // namespace account
