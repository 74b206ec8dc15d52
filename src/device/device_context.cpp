/*
 * Gives the device layer's hooks their logging defaults. A hook read before its owner installs it
 * reaches LogMissingHook, which warns once per name, and then does nothing or returns a fixed
 * answer.
 */
#include "device/device_context.h"

#include <set>
#include <string>

#include "core/log/debuger.h"

namespace device {

void LogMissingHook(std::string_view hook) {
  // The transparent std::less<> lets the set be searched by string_view, so a std::string is built
  // only for a name not yet logged.
  static std::set<std::string, std::less<>> logged;
  if (logged.count(hook)) return;
  logged.emplace(hook);
  Debuger::Warn("DeviceContext.{0} is not installed; its owner has not started", std::string(hook));
}

// Repeats the defaults of the header, so a new hook must be added in both places. The logged names
// are kept: a hook already warned about stays silent after a reset.
void DeviceContext::Reset() {
  tableVoiceOff = MissingValue("tableVoiceOff", std::map<int32_t, bool>());
  openDominoMicro = MissingCall("openDominoMicro");
  closeDominoMicro = MissingCall("closeDominoMicro");
  openLudoMicro = MissingCall("openLudoMicro");
  closeLudoMicro = MissingCall("closeLudoMicro");
  ludoWatching = MissingValue("ludoWatching", false);
  savePushToken = MissingCall<const std::string&>("savePushToken");
  sendShareMessage = MissingCall<const SharePlayer&, const ChatShare&>("sendShareMessage");
  sendFriendRequest = MissingCall<int32_t, int32_t, int32_t>("sendFriendRequest");
  reportEvent = MissingCall<int32_t, int32_t, const nlohmann::json*>("reportEvent");
  refreshCurrency = MissingCall("refreshCurrency");
  eventRedPointInfoRequest = MissingCall<bool>("eventRedPointInfoRequest");
  skinTabRedDotRequest = MissingCall<int32_t, bool>("skinTabRedDotRequest");
  gotoTask = MissingCall<int32_t, const std::string&>("gotoTask");
  htmlGetRequest = MissingCall<const std::string&, const platform::WebViewPage&, const std::string&>("htmlGetRequest");
  htmlPostRequest = MissingCall<const std::string&, const platform::WebViewPage&, const nlohmann::json&,
                                const std::string&>("htmlPostRequest");
}

}  // namespace device
