/*
 * Enters the championship managers in the hall world's class table and registers the readers that
 * its windows, rows and table display need.
 */
#include "competition/championship/championship_install.h"

#include "competition/championship/champ_award_window.h"
#include "competition/championship/champ_details_window.h"
#include "competition/championship/champ_exchange_windows.h"
#include "competition/championship/champ_game_windows.h"
#include "competition/championship/champ_notification.h"
#include "competition/championship/champ_readers.h"
#include "competition/championship/champ_rule_windows.h"
#include "competition/championship/champ_settle_rows.h"
#include "competition/championship/championship_data_mgr.h"
#include "competition/championship/championship_game.h"
#include "competition/championship/championship_msg_mgr.h"
#include "competition/championship/championship_window.h"
#include "core/type_manager.h"
#include "hall/hall_world.h"

namespace Game::Hall {

// Empty on purpose: a call from elsewhere makes the linker take this object file from the static
// library, and the class table at the end comes with it.
void LinkChampionshipWorld() {}

void InstallChampionship() {
  // Readers before the hall template loads: its ChampRoot button opens the list window.
  RegisterChampionshipWindow();
  RegisterChampDetailsWindow();
  RegisterChampExchangeWindows();
  // The table side: the display, its windows and rows.
  RegisterChampionshipGame();
  RegisterChampGameWindows();
  RegisterChampAwardWindow();
  RegisterChampRuleWindows();
  RegisterChampSettleRows();
  Trelm::UIFramwork::RegisterBindingReader<ChampNotification>("ChampNotification");
}

}  // namespace Game::Hall

// Both data managers belong in this table because the two message managers look them up in
// OnCreate and keep the pointers.
KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::ChampionshipDataMgr, Game::Hall::ChampionshipMsgMgr,
                     Game::Hall::ChampionshipGameDataMgr, Game::Hall::ChampionshipGameMsgMgr);
