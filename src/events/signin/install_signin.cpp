#include "events/signin/install_signin.h"

#include "account/account_context.h"
#include "core/type_manager.h"
#include "events/signin/event_daily_sign_data_mgr.h"
#include "events/signin/event_daily_sign_logic_ctrl.h"
#include "events/signin/event_daily_sign_msg_mgr.h"
#include "events/signin/event_daily_sign_window.h"
#include "hall/hall_world.h"

namespace Game::Hall {

namespace {
std::string& ServerDate() {
  static std::string date;
  return date;
}
}  // namespace

const std::string& LastServerDate() { return ServerDate(); }

void LinkSignIn() {}

void InstallSignIn() {
  RegisterEventDailySignWindow();
  // The login answer arrives before the hall world exists: the date is kept and the next
  // sign-in data takes it when made; a hall world present takes it at once.
  account::AccountContext::setDailySignNetTime = [](const std::string& shortDate) {
    ServerDate() = shortDate;
    if (EventDailySignDataMgr* data = FindEventDailySignData()) data->netTime = shortDate;
  };
}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::EventDailySignDataMgr, Game::Hall::EventDailySignMsgMgr,
                     Game::Hall::EventDailySignLogicCtrl);
