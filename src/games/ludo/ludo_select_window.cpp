#include "games/ludo/ludo_select_window.h"

#include "games/ludo/ld_result_windows.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/step_select_ctrl.h"
#include "games/ludo/ui_ld_setting.h"
#include "ui/framework/window_registry.h"

namespace Game::Ludo {

void RegisterLudoSideWindows() {
  RegisterLudoHeadTemplateReaders();
  RegisterLudoResultWindows();
  RegisterStepSelectTemplateReader();
  Trelm::UIFramwork::WindowRegistry::Register<UILDSetting>();
}

}  // namespace Game::Ludo
