#include "ui/input/ui_click.h"

#include "ui/framework/net_gate.h"
#include "ui/framework/toast.h"
#include "ui/framework/toast_define.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/window_base.h"

namespace UGUIInput {

using namespace Trelm::UIFramwork;

void PlayClickSound() {
  if (UIHooks::playSound) UIHooks::playSound(WindowBase::kClickSoundPath, 5, 1.0f);
}

// No window is exempt here: these widgets do not know their window.
bool ClickGatePasses() { return UINetGate::ButtonClickAllowed(""); }

void ShowNoNet() { ToastManager::ShowToast(ToastDefine::NoNet, true); }

}  // namespace UGUIInput
