#include "events/install_events.h"

#include "events/root/install_event_root.h"
#include "events/tasks/install_tasks.h"
#include "events/pass/install_pass.h"
#include "events/invite/install_draw_new.h"
#include "events/sevenday/event_seven_day_logic_ctrl.h"
#include "events/sevenday/install_seven_day.h"
#include "events/common/install_event_common.h"
#include "events/signin/install_signin.h"
#include "events/tasks/install_daily_tasks.h"
#include "events/operations/install_operations.h"

namespace Game::Hall {

void InstallEvents() {
  // Each folder adds its link function and install steps here; every step runs on every call, so
  // a caller that put the hall's hooks back finds them again.
  LinkEventRoot();
  InstallEventRoot();
  InstallTasks();
  InstallPass();
  InstallDrawNew();
  LinkSevenDay();
  InstallSevenDay();
  InstallEventCommon();
  LinkSignIn();
  InstallSignIn();
  LinkDailyTasks();
  InstallDailyTasks();
  LinkOperations();
  InstallOperations();
}

}  // namespace Game::Hall
