#include "competition/championship/championship_install.h"

#include "competition/championship/champ_details_window.h"
#include "competition/championship/champ_exchange_windows.h"
#include "competition/championship/championship_data_mgr.h"
#include "competition/championship/championship_msg_mgr.h"
#include "competition/championship/championship_window.h"
#include "core/type_manager.h"
#include "hall/hall_world.h"

namespace Game::Hall {

void LinkChampionshipWorld() {}

void InstallChampionship() {
  // Readers before the hall template loads: its ChampRoot button opens the list window.
  RegisterChampionshipWindow();
  RegisterChampDetailsWindow();
  RegisterChampExchangeWindows();
}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::ChampionshipDataMgr, Game::Hall::ChampionshipMsgMgr);
