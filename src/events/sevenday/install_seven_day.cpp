/*
 * Registers the two windows when InstallSevenDay is called, while the macro at the end ties the
 * three managers to HallWorld.
 */
#include "events/sevenday/install_seven_day.h"

#include "core/type_manager.h"
#include "events/sevenday/event_seven_day_data_mgr.h"
#include "events/sevenday/event_seven_day_logic_ctrl.h"
#include "events/sevenday/event_seven_day_msg_mgr.h"
#include "events/sevenday/event_seven_day_window.h"
#include "events/sevenday/event_seven_reward_window.h"
#include "hall/hall_world.h"

namespace Game::Hall {

// Empty because the call alone matters: it makes the linker keep this object file.
void LinkSevenDay() {}

void InstallSevenDay() {
  RegisterEventSevenDayWindow();
  RegisterEventSevenRewardWindow();
}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::EventSevenDayDataMgr, Game::Hall::EventSevenDayMsgMgr,
                     Game::Hall::EventSevenDayLogicCtrl);
