/*
 * Fills the static hooks of HelperContext with lambdas that capture nothing and look their service
 * up on every call.
 */
#include "core/core_wiring.h"

#include <string>
#include <string_view>

#include "core/app_config.h"
#include "core/event_manager.h"
#include "core/localization.h"
#include "core/settings/settings.h"
#include "core/util/helper_context.h"

namespace core {

void WireCoreServices() {
  using Trelm::UGUIPro::LocalizationManager;
  HelperContext::versionType = [] { return AppConfig::Instance().versionType; };
  // The lambda returns a copy of the text, so a later change to the configuration shows only at
  // the next call.
  HelperContext::appVersion = [] { return AppConfig::Instance().appVersion; };
  HelperContext::deviceId = [] { return AppConfig::Instance().DeviceId; };
  HelperContext::setAppRegion = [](::AppRegion r) { AppConfig::Instance().AppRegion = r; };
  HelperContext::text = [](std::string_view key) { return LocalizationManager::Instance().GetText(std::string(key)); };
  HelperContext::networkLost = [] { EventManager::Instance().NetworkLostEvent.Invoke(); };
  HelperContext::networkTypeChanged = [] { EventManager::Instance().NetworkTypeChanged.Invoke(); };
  HelperContext::networkBack = [] { EventManager::Instance().NetworkBack.Invoke(); };
  // The result is dropped on purpose; the call is made for its effect of reading the settings file
  // now.
  Settings::Shared();
}

}  // namespace core
