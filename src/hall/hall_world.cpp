#include "hall/hall_world.h"

#include "core/type_manager.h"

namespace Game::Hall {

void HallWorld::OnCreate() {}
void HallWorld::OnDestroy() {}

void LinkHallWorld() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld);
