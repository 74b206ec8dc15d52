#include "games/ludo/ludo_world.h"

#include "core/type_manager.h"
#include "core/world_manager.h"
#include "hall/game_worlds.h"

namespace Game::Ludo {

void LudoDataMgr::SetStartGameData(const KorvelDomino::Hall::MatchGameStartResponse& start) { start_ = start; }

void LudoLogicCtrl::ExitLudoWorld() {}

void LudoDefine::RecordWatchMode(bool watching) { IsWatchMode = watching; }

void LudoDefine::SetExpSurplus(int32_t amount) {
  ExpDailySurplus = amount;
  ExpLimitReached = amount < 1;
}

int32_t LudoDefine::TakeExp(int32_t&) { return 0; }

void LinkLudoWorld() {}

void InstallLudo() {}

}  // namespace Game::Ludo

KORVEL_WORLD_CLASSES(Game::Ludo::LudoWorld, Game::Ludo::LudoDataMgr, Game::Ludo::LudoMsgMgr, Game::Ludo::LudoLogicCtrl);
