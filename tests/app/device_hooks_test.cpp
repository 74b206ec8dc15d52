// The device layer's part of the boot: the entry hooks it fills and the objects the first scene
// keeps for the Android side's messages.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "assets/hotupdate/hot_update_context.h"
#include "device/analytics_hooks.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "entry_hooks.h"
#include "platform/android_bridge.h"
#include "service_wiring.h"

namespace apptest {
namespace {

using platform::AndroidBridge;

// The bridge script and the entry hooks are shared by the whole process, so the bridge is reset
// before and after each test and the hooks after it; otherwise a notch height or permission set by
// one test would reach the next.
class DeviceHooksTest : public AppTest {
 protected:
  DeviceHooksTest() { AndroidBridge::Reset(); }
  ~DeviceHooksTest() override {
    app::EntryHooks::Reset();
    AndroidBridge::Reset();
  }
};

TEST_F(DeviceHooksTest, TheNotchAndTheAnalyticsParentComeFromTheDeviceLayer) {
  app::WireServices();
  AndroidBridge::script.notchHeight = 96;
  // The 96 was scripted after the wiring, so the hook must read the height when called, not when
  // wired.
  EXPECT_EQ(app::entryHooks.getBarHeights(), 96.0f);
  auto* entry = engine::GameObject::Create("Main");
  app::entryHooks.adoptAnalytics(entry->transform());
  ASSERT_NE(UmengGameManager::Instance(), nullptr);
  EXPECT_EQ(UmengGameManager::Instance()->transform()->parent(), entry->transform());
}

TEST_F(DeviceHooksTest, TheFirstSceneKeepsTheReceiversAndTheEntryWiresTheNotificationRequest) {
  UseSettings();
  Boot();
  // Messages from the Android side are addressed to an object by name, so these exact names must
  // exist after the boot.
  for (const char* name : {"DeviceServices", "AndroidCallReceive", "NativeCallBackRecvConter"})
    EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
  AndroidBridge::SendToGame(AndroidBridge::kCallReceiveObject, "SaveFrobid", "");
  // The message gets one frame to take effect before the preference is read.
  Frame();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UserVoiceForbid"), 1);

  // Emptied after the boot, so the request starts with no permission granted.
  AndroidBridge::script.grantedPermissions = std::set<std::string>{};
  Trelm::AssetFramework::HotUpdateContext::requestNotificationPermission();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Permission_POST_NOTIFICATIONS"), 1);
}

}  // namespace
}  // namespace apptest
