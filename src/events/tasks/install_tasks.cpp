/*
 * Registers three task windows and points the device layer's gotoTask hook at TaskGotoManager.
 */
#include "events/tasks/install_tasks.h"

#include "device/device_context.h"
#include "events/tasks/event_game_task_window.h"
#include "events/tasks/event_level_reward_window.h"
#include "events/tasks/refresh_task_tip_window.h"
#include "events/tasks/task_goto_manager.h"

namespace Game::Hall {

void InstallTasks() {
  RegisterReFreshTaskTipWindow();
  RegisterEventGameTaskWindow();
  RegisterEventLevelRewardWindow();
  // The hook carries one window name, so GotoTask's second stays empty and hides nothing; a
  // repeated install just assigns it again.
  device::DeviceContext::gotoTask = [](int32_t taskId, const std::string& windowToClose) {
    if (auto* jump = TaskGotoManager::Instance()) jump->GotoTask(taskId, windowToClose);
  };
}

}  // namespace Game::Hall
