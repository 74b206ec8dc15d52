#include "hall/hall_world.h"

#include "core/type_manager.h"

namespace Game::Hall {

void HallWorld::OnCreate() { UserData = World::GetExitsDataCtrl<UserDataMgr>(); }
void HallWorld::OnDestroy() { UserData = nullptr; }

void LinkHallWorld() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::UserDataMgr);
