#pragma once
// Our own stand-in for the engine's bridge to the Android runtime, as far as the client uses
// it here: the list of installed packages and starting a view activity for an address. The
// device-integration layer extends it. Nothing leaves the process: the installed packages are
// set by whoever drives the stand-in and started activities are recorded.
#include <string>
#include <vector>

namespace platform {

class AndroidBridge {
 public:
  // The package manager's list of installed package names.
  static std::vector<std::string> InstalledPackages() { return installedPackages; }
  static bool IsPackageInstalled(const std::string& packageName);
  // An ACTION_VIEW intent for the address, restricted to the package when one is given.
  static void StartViewActivity(const std::string& uri, const std::string& packageName);
  // The parameters the app was opened with (a deep link's "roomId:...:shareType:..." text);
  // empty when it was started plainly.
  static std::string GetAppStartUpParams() { return startUpParams; }

  struct ViewActivity {
    std::string uri;
    std::string packageName;
  };
  static inline std::vector<std::string> installedPackages;
  static inline std::vector<ViewActivity> startedActivities;
  static inline std::string startUpParams;
  static void Reset();
};

}  // namespace platform
