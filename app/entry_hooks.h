#pragma once
// The steps of the boot and of the frame loop that belong to services not built into the
// entry object: the game and chat connections, the Facebook wrapper, the account's calls on
// resume, the hall's event report, the emoji chat panel and the device services.
//
// The layers below app/ cannot see this file, so a service is plugged in with one line in
// app::WireServices() (app/service_wiring.cpp), which the executable calls before the first
// scene loads, for instance
//   entryHooks.initGameConnection = [] { NetWorkManager::Instance()->Init(); };
// Until its line is there each hook logs once that its service is missing and the boot goes
// on. The hot update's own calls upward are HotUpdateContext (assets/hotupdate), filled by the
// entry object. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "core/log/debuger.h"
#include "core/util/hook_registry.h"
#include "core/util/missing_service.h"
#include "engine/application.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

struct EntryHooks {
  // InitAppParams step 5: SocketBase::Init on NetWorkManager::Instance, then on ChatNet::Inst.
  std::function<void()> initGameConnection = core::MissingAction<>("NetWorkManager::Instance SocketBase::Init");
  std::function<void()> initChatConnection = core::MissingAction<>("ChatNet::Inst SocketBase::Init");
  // Every frame, step 1: the device's reachability into NetWorkStatus of the game
  // connection, then of the chat connection.
  std::function<void(engine::NetworkReachability)> gameNetWorkStatus = core::MissingAction<engine::NetworkReachability>("NetWorkManager::Instance NetWorkStatus");
  std::function<void(engine::NetworkReachability)> chatNetWorkStatus = core::MissingAction<engine::NetworkReachability>("ChatNet::Inst NetWorkStatus");
  // InitAppParams step 7: FaceBookUtils::Initialized.
  std::function<void()> facebookInitialized = core::MissingAction<>("FaceBookUtils::Initialized");
  // On resume once a world is built: UserMsgMgr::SendRefershFlushCurrency, then
  // LoginMsgMgr::SendGetServerTimeHttpRequest.
  std::function<void()> sendRefershFlushCurrency = core::MissingAction<>("UserMsgMgr::SendRefershFlushCurrency");
  std::function<void()> sendGetServerTimeHttpRequest = core::MissingAction<>("LoginMsgMgr::SendGetServerTimeHttpRequest");
  // The hot-patch download error: HallMsgMgr::ReportEvent(event id, report type, no data).
  // Until the hall fills it, the hall message manager is missing, which is said each time.
  std::function<void(int32_t eventId, int32_t reportType)> reportEvent = core::Standby([](int32_t, int32_t) {
    Debuger::Error("HallMsgMgrNot existent Plase Check Param is Error!");
  });
  // HallWorld.UserData prettyId; 0 while there is no player record.
  std::function<int64_t()> playerPrettyId = core::Standby([] { return int64_t{0}; });
  // The emoji manager's preparation (InitAppParams step 3 and GameMain), its cache clearing
  // when GameMain goes, and the chat panel on "UIRoot/ChatPanel".
  std::function<void()> prepareEmoji = core::MissingAction<>("the emoji manager");
  std::function<void()> clearEmojiCache = core::MissingAction<>("the emoji manager's cache");
  std::function<void(engine::GameObject* chatPanel)> addChatPanel = core::MissingAction<engine::GameObject*>("Trelm_EmojiFramework::Trelm_ChatPanel");
  // Device services: the notch height, the analytics manager's parent, the attribution
  // service's daily check on focus, the web view's keyboard avoidance.
  std::function<float()> getBarHeights = core::MissingService<float>("OSUtils::GetBarHeights", 0.0f);
  std::function<void(engine::Transform* parent)> adoptAnalytics = core::MissingAction<engine::Transform*>("the analytics manager");
  std::function<void(const std::string& prettyId)> attributionDailyCheck = core::MissingAction<const std::string&>("the install-attribution service");
  std::function<void()> webViewKeyboardOff = core::MissingAction<>("the web view");

  // Every hook back to its logging default (tests).
  static void Reset();
};

// The hooks in force.
inline EntryHooks entryHooks;
// Who installs each hook (every one but the chat connection's and the attribution check is
// filled by WireServices).
KORVEL_HOOK_OF(EntryHooks, entryHooks, initGameConnection, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, initChatConnection, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, gameNetWorkStatus, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, chatNetWorkStatus, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, facebookInitialized, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, sendRefershFlushCurrency, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, sendGetServerTimeHttpRequest, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, reportEvent, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, playerPrettyId, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, prepareEmoji, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, clearEmojiCache, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, addChatPanel, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, getBarHeights, "app::WireServices");
KORVEL_HOOK_OF(EntryHooks, entryHooks, adoptAnalytics, "app::WireServices");
KORVEL_HOOK_OF_AWAITS(EntryHooks, entryHooks, attributionDailyCheck, "the install-attribution service");
KORVEL_HOOK_OF(EntryHooks, entryHooks, webViewKeyboardOff, "app::WireServices");

}  // namespace app
