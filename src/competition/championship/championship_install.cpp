#include "competition/championship/championship_install.h"

#include "competition/championship/championship_data_mgr.h"
#include "competition/championship/championship_msg_mgr.h"
#include "core/type_manager.h"
#include "hall/hall_world.h"

namespace Game::Hall {

void LinkChampionshipWorld() {}

void InstallChampionship() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::ChampionshipDataMgr, Game::Hall::ChampionshipMsgMgr);
