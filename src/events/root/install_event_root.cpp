#include "events/root/install_event_root.h"

#include "core/type_manager.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/root/event_root_msg_mgr.h"
#include "hall/hall_world.h"

namespace Game::Hall {

void LinkEventRoot() {}

void InstallEventRoot() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::EventRootDataMgr, Game::Hall::EventRootMsgMgr,
                     Game::Hall::EventRootLogicCtrl);
