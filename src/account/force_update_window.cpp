/*
 * Connects the required-update window's buttons to their actions and registers the account layer's
 * windows. On awake the window looks up its data component on its window object; the component
 * resolves the widgets from the template and routes clicks back to the window. The update click
 * leads to the app's store page, the exit click ends the application.
 */
#include "account/force_update_window.h"

#include "account/account_security_window.h"
#include "account/start_window.h"

#include "core/settings/settings.h"
#include "device/os_utils.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/android_bridge.h"
#include "ui/framework/window_registry.h"

void ForceUpdateWindowDataComponent::GeneratorListener(ForceUpdateWindow* window) {
  UpdateButton = Bound<engine::Button>("UpdateButton");
  ExitButton = Bound<engine::Button>("ExitButton");
  ContentTextPro = Bound<Trelm::UGUIPro::TextPro>("ContentTextPro");
  textProTextPro = Bound<Trelm::UGUIPro::TextPro>("textProTextPro");
  // The handlers capture the bare window pointer, so the listeners must not outlive the window.
  window->AddButtonClickListener(UpdateButton.Get(), [window] { window->OnUpdateButtonClick(); });
  window->AddButtonClickListener(ExitButton.Get(), [window] { window->OnExitButtonClick(); });
}

void ForceUpdateWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<ForceUpdateWindowDataComponent>() : nullptr) {
    mDataComponent = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
}

void ForceUpdateWindow::OnUpdateButtonClick() {
  if (OSUtils::IsInstallApp(kStorePackageId, "")) {
    platform::AndroidBridge::StartViewActivity(std::string("market://details?id=") + kPackageId, kStorePackageId);
    return;
  }
  // Reached when the store app is not installed. An unset setting and an empty one are treated
  // alike: the click then does nothing.
  const std::string web = core::Settings::Shared()->Get(kStoreWebUrlSetting).value_or("");
  if (!web.empty()) engine::Application::OpenURL(web);
}

void ForceUpdateWindow::OnExitButtonClick() { engine::Application::Quit(); }

namespace account {

void RegisterAccountWindows() {
  Trelm::UIFramwork::WindowRegistry::Register<ForceUpdateWindow>();
  Trelm::UIFramwork::RegisterBindingReader<ForceUpdateWindowDataComponent>("ForceUpdateWindowDataComponent");
  RegisterSignInWindows();
  RegisterAccountSecurityWindows();
}

}  // namespace account
