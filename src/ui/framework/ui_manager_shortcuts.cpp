// The window manager's shortcuts into the shared dialogs and toasts.
#include "engine/ui/text_generator.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/ui_manager.h"

namespace Trelm::UIFramwork {

namespace {
// These strings must equal the names under which the window classes are registered. A mismatch
// still compiles and shows up at run time as the logged error and null result of
// OpenFeatureWindow.
constexpr const char* kSelectChampWindow = "SelectChampWindow";
constexpr const char* kReFreshTaskTipWindow = "ReFreshTaskTipWindow";

// A window of a later feature, opened by name; null (logged) while that feature is missing.
WindowBase* OpenFeatureWindow(const std::string& name) {
  if (!WindowRegistry::IsRegistered(name)) {
    UiError(name + " is not available");
    return nullptr;
  }
  return UIManager::Instance().VisibleWindow(name);
}
}  // namespace

WindowBase* UIManager::ShowUISelect(SelectType type, const std::string& content, Callback confrimCallback,
                                    Callback cancelCallback, const std::string& confrimTxt,
                                    const std::string& cancelTxt, bool loadkey, const std::string& title,
                                    engine::TextAnchor aligment) {
  // The theme hook is optional: while it is unset, && stops before the call and the ordinary
  // SelectWindow is used.
  const bool champ = UIHooks::selectWindowTheme && UIHooks::selectWindowTheme() == SelectWindowTheme::CHAMPSHIP;
  if (champ) {
    WindowBase* window = OpenFeatureWindow(kSelectChampWindow);
    // The champ path does not fall back to SelectWindow, so a caller gets null when that class is
    // not registered. The cast of a null window also gives null, which skips Show and leaves both
    // callbacks unmoved.
    if (auto* dialog = dynamic_cast<ISelectChampWindow*>(window)) {
      dialog->Show(type, content, std::move(confrimCallback), std::move(cancelCallback), confrimTxt, cancelTxt,
                   loadkey, title, aligment);
    }
    return window;
  }
  // There is one registered window per class name, so a second request while a SelectWindow is
  // still registered gets the same object back and calls SetContent on it again.
  SelectWindow* dialog = PopUpWindow<SelectWindow>();
  if (dialog) {
    dialog->SetContent(type, content, std::move(confrimCallback), std::move(cancelCallback), confrimTxt, cancelTxt,
                       loadkey, title, aligment);
  }
  return dialog;
}

WindowBase* UIManager::ShowUISpecifySelect(SelectType type, const std::string& content, Callback confrimCallback,
                                           Callback cancelCallback, const std::string& confrimTxt,
                                           const std::string& cancelTxt) {
  // Fixes loadkey to false, the title and the alignment, but the theme choice still applies, so
  // the result may be the champ window or null.
  return ShowUISelect(type, content, std::move(confrimCallback), std::move(cancelCallback), confrimTxt, cancelTxt,
                      false, "CommonTip", engine::TextAnchor::MiddleCenter);
}

void UIManager::MakeSpecifyToast(const std::string& key, bool loadKey) {
  UiLog("Tost key:" + key);
  ToastManager::ShowToast(key, loadKey);
}

void UIManager::MakeSpecifyToast(int32_t key) { ToastManager::ShowToast(key); }

void UIManager::ShowToast(const std::string& key, const std::string& replaceStr1, const std::string& replaceStr2,
                          bool) {
  ToastManager::ShowToast(key, replaceStr1, replaceStr2, true);
}

void UIManager::ShowEnd(bool, bool) {}

WindowBase* UIManager::ShowReFreshUI(int32_t costCount, Callback confrimCallback, Callback cancelCallback,
                                     const std::string& title, const std::string& content, bool loadkey) {
  // Null when the class is not registered; the callbacks are then dropped without being called, so
  // a caller must not wait for one of them.
  WindowBase* window = OpenFeatureWindow(kReFreshTaskTipWindow);
  if (auto* tip = dynamic_cast<IReFreshTaskTipWindow*>(window))
    tip->Show(costCount, std::move(confrimCallback), std::move(cancelCallback), title, content, loadkey);
  return window;
}

}  // namespace Trelm::UIFramwork
