/*
 * Runs the season pass's setup in one call, linking its world part first and then registering its
 * windows and the template readers for its mouse events and items.
 */
#include "events/pass/install_pass.h"

#include "events/pass/pass_item_base.h"
#include "events/pass/pass_reward_window.h"
#include "events/pass/upgrade_pass_window.h"
#include "events/pass/pass_logic_ctrl.h"
#include "events/pass/pass_mouse_event.h"
#include "events/pass/pass_rule_window.h"
#include "events/pass/pass_window.h"

namespace Game::Hall {

void InstallPass() {
  LinkPassWorld();
  RegisterPassWindow();
  RegisterPassRuleWindow();
  RegisterPassMouseEventReader();
  RegisterPassItemReaders();
  RegisterPassRewardWindow();
  RegisterUpgradePassWindow();
}

}  // namespace Game::Hall
