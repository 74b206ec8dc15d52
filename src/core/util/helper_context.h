#pragma once
// What the shared helpers read from services that live beside or above them (the app
// configuration, the signed-in account, the current language, the web-view bridge). The core
// services' hooks are installed together by core::WireCoreServices (core/core_wiring.h), which
// the entry object calls at start; higher layers install theirs when they start. Until then
// the defaults below answer. Main thread only, like the helpers.
#include <functional>
#include <string>
#include <string_view>

#include "core/app_enums.h"
#include "core/util/hook_registry.h"

namespace engine {
class Transform;
}

namespace core {

struct HelperContext {
  // AppConfig.versionType. Default RELEASE, so an unconfigured build uses the release key.
  static inline std::function<VersionType()> versionType = core::Standby([] { return VersionType::RELEASE; });
  KORVEL_HOOK(HelperContext, versionType, "core::WireCoreServices");
  // AppConfig.appVersion. Default empty.
  static inline std::function<std::string()> appVersion = core::Standby([] { return std::string(); });
  KORVEL_HOOK(HelperContext, appVersion, "core::WireCoreServices");
  // AppConfig.DeviceId. Default empty.
  static inline std::function<std::string()> deviceId = core::Standby([] { return std::string(); });
  KORVEL_HOOK(HelperContext, deviceId, "core::WireCoreServices");
  // The signed-in account's token (UserDataMgr accountData.token); empty before sign-in.
  static inline std::function<std::string()> accountToken = core::Standby([] { return std::string(); });
  KORVEL_HOOK(HelperContext, accountToken, "Game::Hall::UserDataMgr");
  // The current language's text for a key. Default: the key itself.
  static inline std::function<std::string(std::string_view key)> text = core::Standby([](std::string_view k) {
    return std::string(k);
  });
  KORVEL_HOOK(HelperContext, text, "core::WireCoreServices");
  // Receives the region the region helper works out: AppConfig.AppRegion, and the web-view
  // bridge's copy. Default: nobody listens.
  static inline std::function<void(AppRegion)> setAppRegion = core::Standby([](AppRegion) {});
  KORVEL_HOOK(HelperContext, setAppRegion, "core::WireCoreServices");
  static inline std::function<void(AppRegion)> webViewRegion = core::Standby([](AppRegion) {});
  KORVEL_HOOK(HelperContext, webViewRegion, "WebViewTool");
  // The network watcher's events on the event bus (network lost, network type changed,
  // network back). Default: nobody listens.
  static inline std::function<void()> networkLost = core::Standby([] {});
  KORVEL_HOOK(HelperContext, networkLost, "core::WireCoreServices");
  static inline std::function<void()> networkTypeChanged = core::Standby([] {});
  KORVEL_HOOK(HelperContext, networkTypeChanged, "core::WireCoreServices");
  static inline std::function<void()> networkBack = core::Standby([] {});
  KORVEL_HOOK(HelperContext, networkBack, "core::WireCoreServices");
  // What a scene's VantHelper component does when it starts: the hot-update driver shows
  // the hot-fix window of the base module, and the analytics manager's object goes under
  // the given transform. Default: nothing.
  static inline std::function<void()> showHotFixWindow = core::Standby([] {});
  KORVEL_HOOK(HelperContext, showHotFixWindow, "Trelm::AssetFramework::HotUpdaterManage");
  static inline std::function<void(engine::Transform*)> adoptAnalytics = core::Standby([](engine::Transform*) {});
  KORVEL_HOOK(HelperContext, adoptAnalytics, "DeviceServices");
};

}  // namespace core
