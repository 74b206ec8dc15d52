#include "platform/android_bridge.h"

#include <algorithm>

#include "engine/log.h"

namespace platform {

bool AndroidBridge::IsPackageInstalled(const std::string& packageName) {
  const auto list = InstalledPackages();
  return std::find(list.begin(), list.end(), packageName) != list.end();
}

void AndroidBridge::StartViewActivity(const std::string& uri, const std::string& packageName) {
  engine::Debug::Log("startActivity VIEW " + uri + " package:" + packageName);
  startedActivities.push_back({uri, packageName});
}

void AndroidBridge::Reset() {
  installedPackages.clear();
  startedActivities.clear();
  startUpParams.clear();
}

}  // namespace platform
