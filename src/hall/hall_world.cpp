#include "hall/hall_world.h"

#include "account/force_update_window.h"
#include "account/login_msg_mgr.h"
#include "core/type_manager.h"

namespace Game::Hall {

void HallWorld::OnCreate() { account::RegisterAccountWindows(); }
void HallWorld::OnDestroy() {}

void LinkHallWorld() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::LoginMsgMgr, Game::Hall::ForceUpdateMsgMgr);
