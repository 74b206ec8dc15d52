/*
 * Passes the folder's install step on to the pop-up's own registration.
 */
#include "events/common/install_event_common.h"

#include "events/common/event_reward_window.h"

namespace Game::Hall {

void InstallEventCommon() { RegisterEventRewardWindow(); }

}  // namespace Game::Hall
