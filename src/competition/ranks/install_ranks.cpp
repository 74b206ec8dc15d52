#include "competition/ranks/rank_logic_ctrl.h"

namespace Game::Hall {

void InstallRanks() {}

}  // namespace Game::Hall
