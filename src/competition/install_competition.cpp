#include "competition/install_competition.h"

#include "competition/jackpot/jackpot_install.h"
#include "competition/championship/championship_install.h"
#include "competition/ranks/rank_logic_ctrl.h"
#include "competition/segments/segment_logic_ctrl.h"

namespace Game::Hall {

void InstallCompetition() {
  // Each folder adds its link function and install steps here; every step runs on every call, so
  // a caller that put the hall's hooks back finds them again.
  LinkJackpot();
  InstallJackpot();
  LinkChampionshipWorld();
  InstallChampionship();
  LinkRanks();
  InstallRanks();
  LinkSegments();
  InstallSegments();
}

}  // namespace Game::Hall
