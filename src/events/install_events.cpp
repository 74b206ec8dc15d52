#include "events/install_events.h"

#include "events/root/install_event_root.h"
#include "events/tasks/install_tasks.h"
#include "events/pass/install_pass.h"
#include "events/operations/install_operations.h"

namespace Game::Hall {

void InstallEvents() {
  // Each folder adds its link function and install steps here; every step runs on every call, so
  // a caller that put the hall's hooks back finds them again.
  LinkEventRoot();
  InstallEventRoot();
  InstallTasks();
  InstallPass();
  LinkOperations();
  InstallOperations();
}

}  // namespace Game::Hall
