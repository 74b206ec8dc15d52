/*
 * Names the daily task classes that belong to HallWorld and registers their page window.
 */
#include "events/tasks/install_daily_tasks.h"

#include "core/type_manager.h"
#include "events/tasks/event_daily_task_data_mgr.h"
#include "events/tasks/event_daily_task_logic_ctrl.h"
#include "events/tasks/event_daily_task_msg_mgr.h"
#include "events/tasks/event_daily_task_window.h"
#include "hall/hall_world.h"

namespace Game::Hall {

// Empty on purpose: a call to it makes the linker take this object from a static library, and the
// class list below comes with it.
void LinkDailyTasks() {}

void InstallDailyTasks() { RegisterEventDailyTaskWindow(); }

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::EventDailyTaskDataMgr, Game::Hall::EventDailyTaskMsgMgr,
                     Game::Hall::EventDailyTaskLogicCtrl);
