#include "events/pass/install_pass.h"

#include "events/pass/pass_logic_ctrl.h"

namespace Game::Hall {

void InstallPass() { LinkPassWorld(); }

}  // namespace Game::Hall
