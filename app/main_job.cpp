#include "main_job.h"

#include "account/login_msg_mgr.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "entry_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window.h"
#include "hall/hall_world.h"
#include "net/network_manager.h"
#include "ui/framework/ui_manager.h"

namespace app {

void InstallServiceHooks() {
  entryHooks.initGameConnection = [] {
    if (NetWorkManager* net = NetWorkManager::Instance()) net->Init();
  };
  entryHooks.gameNetWorkStatus = [](engine::NetworkReachability reach) {
    if (NetWorkManager* net = NetWorkManager::Existing()) net->NetWorkStatus = reach;
  };
  entryHooks.reportEvent = [](int32_t eventId, int32_t reportType) {
    if (auto* msg = World::GetExitsMsg<Game::Hall::HallMsgMgr>()) msg->ReportEvent(eventId, reportType, static_cast<const Game::Hall::HallMsgMgr::ExtraPairs*>(nullptr));
  };
  entryHooks.playerPrettyId = [] {
    return Game::Hall::HallWorld::UserData ? Game::Hall::HallWorld::UserData->prettyId() : int64_t{0};
  };
  entryHooks.sendGetServerTimeHttpRequest = [] {
    if (auto* login = World::GetExitsMsg<Game::Hall::LoginMsgMgr>()) login->SendGetServerTimeHttpRequest();
  };
}

bool StandingInHall() {
  if (!WorldManager::IsHallWorld()) return false;
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  if (!ui.GetWindw<Game::Hall::HallWindow>()) return false;
  const auto* loading = ui.GetWindw(Trelm::UIFramwork::UIManager::kLoadingWindow);
  return !loading || !loading->Visible;
}

}  // namespace app
