/*
 * Registers the rank windows and gives the hall, through a hook, the function that shows its top
 * rank row.
 */
#include "competition/ranks/rank_logic_ctrl.h"
#include "competition/ranks/rank_item.h"
#include "competition/ranks/rank_window.h"
#include "hall/hall_window_hooks.h"

namespace Game::Hall {

void InstallRanks() {
  RegisterRankWindows();
  HallWindowHooks::showTopRankItem = &HallRankItem::ShowTopRow;
}

}  // namespace Game::Hall
