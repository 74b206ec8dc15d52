#include "device/device_context.h"

#include <set>
#include <string>

#include "core/log/debuger.h"

namespace device {

void LogMissingHook(std::string_view hook) {
  static std::set<std::string, std::less<>> logged;
  if (logged.count(hook)) return;
  logged.emplace(hook);
  Debuger::Warn("DeviceContext.{0} is not installed; its owner has not started", std::string(hook));
}

}  // namespace device
