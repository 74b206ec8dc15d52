#include "competition/ranks/rank_logic_ctrl.h"
#include "competition/ranks/rank_window.h"

namespace Game::Hall {

void InstallRanks() { RegisterRankWindows(); }

}  // namespace Game::Hall
