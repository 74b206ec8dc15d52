#include "events/pass/install_pass.h"

#include "events/pass/pass_logic_ctrl.h"
#include "events/pass/pass_window.h"

namespace Game::Hall {

void InstallPass() {
  LinkPassWorld();
  RegisterPassWindow();
}

}  // namespace Game::Hall
