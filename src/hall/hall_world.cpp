#include "hall/hall_world.h"

#include "account/force_update_window.h"
#include "account/login_logic_ctrl.h"
#include "account/login_msg_mgr.h"
#include "account/user_logic_ctrl.h"
#include "account/user_msg_mgr.h"
#include "core/type_manager.h"

namespace Game::Hall {

void HallWorld::OnCreate() {
  account::RegisterAccountWindows();
  UserData = World::GetExitsDataCtrl<UserDataMgr>();
}
void HallWorld::OnDestroy() { UserData = nullptr; }

void LinkHallWorld() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::UserDataMgr, Game::Hall::LoginMsgMgr,
                     Game::Hall::ForceUpdateMsgMgr, Game::Hall::LoginLogicCtrl, Game::Hall::UserMsgMgr, Game::Hall::UserLogicCtrl);
