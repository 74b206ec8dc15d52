/*
 * Registers the event's three windows and ties its data, message and logic managers to the hall
 * world.
 */
#include "events/invite/install_draw_new.h"

#include "core/type_manager.h"
#include "events/invite/draw_new_record_window.h"
#include "events/invite/draw_new_share_window.h"
#include "events/invite/draw_new_window.h"
#include "events/invite/event_draw_new_data_mgr.h"
#include "events/invite/event_draw_new_logic_ctrl.h"
#include "events/invite/event_draw_new_msg_mgr.h"
#include "hall/hall_world.h"

namespace Game::Hall {

// The body is empty; a reference to this function makes the linker keep this object file, and with
// it the class registration below.
void LinkDrawNewWorld() {}

void InstallDrawNew() {
  LinkDrawNewWorld();
  RegisterDrawNewWindow();
  RegisterDrawNewRecordWindow();
  RegisterDrawNewShareWindow();
}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::EventDrawNewDataMgr, Game::Hall::EventDrawNewMsgMgr,
                     Game::Hall::EventDrawNewLogicCtrl);
