#include "competition/jackpot/jackpot_install.h"

#include "competition/jackpot/jackpot_ctrl.h"

namespace Game::Hall {

void InstallJackpot() {
  // Before the table templates load: they read their component types once.
  RegisterJackpotCtrlReader();
}

}  // namespace Game::Hall
