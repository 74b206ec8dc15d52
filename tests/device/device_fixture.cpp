/*
 * Gives a window test the permission window's real prefab, the texts and toasts the device windows
 * use, and their registration. All of it has to be in place before Start.
 */
#include "device_fixture.h"

#include "device/permission_window.h"

namespace devicetest {

void DeviceWindowTest::StartWindows(const std::vector<uiframeworktest::TemplateSpec>& windows) {
  CopyContent("Assets/GameData/GameHall/Prefabs/Window/PermissionWindow.prefab");
  // The comma goes in only when the test already added entries of its own, so the joined pieces
  // stay a valid list.
  extraTexts += std::string(extraTexts.empty() ? "" : ", ") +
                R"({"Key": "VideoPermissionTitle", "value": "Allow microphone access"},
                   {"Key": "VideoPermissionExplain", "value": "Voice chat needs the microphone"},
                   {"Key": "StoragePermissionTitle", "value": "Allow photo access"},
                   {"Key": "OpenPhotoTips", "value": "Open the settings?"})";
  extraToasts += std::string(extraToasts.empty() ? "" : ", ") +
                 R"({"key": "ShareSuccess", "value": "Shared successfully", "toastEnum": 0, "showErrorCode": false},
                    {"key": "InstallFacebook", "value": "Please install Facebook first", "toastEnum": 0, "showErrorCode": false})";
  device::RegisterDeviceWindows();
  Start(windows);
}

}  // namespace devicetest
