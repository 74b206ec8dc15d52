#include "service_wiring.h"

#include <cstdint>

#include "account/face_book_utils.h"
#include "account/login_msg_mgr.h"
#include "account/user_msg_mgr.h"
#include "core/world.h"
#include "entry_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "net/network_manager.h"

namespace app {

void WireServices() {
  entryHooks.initGameConnection = [] { NetWorkManager::Instance()->Init(); };
  entryHooks.gameNetWorkStatus = [](engine::NetworkReachability r) { NetWorkManager::Instance()->NetWorkStatus = r; };
  entryHooks.facebookInitialized = [] { FaceBookUtils::Instance()->Initialized(); };
  // The account requests belong to the current world; before one exists there is nobody to ask.
  entryHooks.sendGetServerTimeHttpRequest = [] {
    if (auto* login = World::GetExitsMsg<Game::Hall::LoginMsgMgr>()) login->SendGetServerTimeHttpRequest();
  };
  entryHooks.sendRefershFlushCurrency = [] {
    if (auto* user = World::GetExitsMsg<Game::Hall::UserMsgMgr>()) user->SendRefershFlushCurrency();
  };
  // The hot-patch download error goes to the hall's event report while the hall world exists.
  entryHooks.reportEvent = [](std::int32_t eventId, std::int32_t reportType) {
    if (auto* msg = World::GetExitsMsg<Game::Hall::HallMsgMgr>())
      msg->ReportEvent(eventId, reportType, static_cast<const Game::Hall::HallMsgMgr::ExtraPairs*>(nullptr));
  };
  // The install-attribution check on focus names the signed-in player, or "0".
  entryHooks.playerPrettyId = [] {
    const auto* user = Game::Hall::HallWorld::UserData;
    return user ? user->prettyId() : std::int64_t{0};
  };
}

}  // namespace app
