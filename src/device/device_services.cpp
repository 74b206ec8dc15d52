/*
 * Connects the device layer to the rest of the program in two steps. InstallDeviceServices sets
 * hooks and registers template readers and windows, while BuildDeviceObjects creates the lasting
 * scene objects and their components.
 */
#include "device/device_services.h"

#include "assets/hotupdate/hot_update_context.h"
#include "core/util/helper_context.h"
#include "device/analytics_hooks.h"
#include "device/android_call_receive.h"
#include "device/effects/effect_templates.h"
#include "device/fire_base_manager.h"
#include "device/hide_android_buttons.h"
#include "device/music_manager.h"
#include "device/native_event_ctrl.h"
#include "device/os_utils.h"
#include "device/permission_window.h"
#include "device/picture_files.h"
#include "device/web_view_tool.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "platform/android_bridge.h"
#include "platform/online_services.h"
#include "ui/widgets/screen_adaptation.h"

namespace device {

void InstallDeviceServices() {
  MusicManager::Install();
  RegisterEffectTemplateReaders();
  WebViewTool::Install();
  Trelm::AssetFramework::HotUpdateContext::requestNotificationPermission = [] {
    OSUtils::RequestNotificationPermission();
  };
  // The singleton is looked up when the hook runs, so the hook keeps no pointer to the manager.
  core::HelperContext::adoptAnalytics = [](engine::Transform* parent) {
    UmengGameManager::Instance()->SetParent(parent);
  };
  // The notch-safe rectangle comes from the device, not from the engine's screen.
  CopperAdaptation::safeRectSource = [] { return OSUtils::GetRect(); };
  RegisterDeviceWindows();
}

// Each call creates a new set of objects, so unlike InstallDeviceServices it is not repeatable
// without duplicates.
engine::GameObject* BuildDeviceObjects() {
  platform::CrashReporter::Install();
  RemoveOldPictures();
  engine::GameObject* root = engine::GameObject::Create("DeviceServices");
  // Set on the root alone; the two receivers are kept because they are its children.
  engine::Object::DontDestroyOnLoad(root);
  root->AddComponent<HideAndroidButtons>();
  root->AddComponent<FireBaseManager>();
  root->AddComponent<InitializeVantServices>();
  // The Android side addresses the receiver by this object's name, so the component must sit on an
  // object named exactly so.
  engine::GameObject::Create(platform::AndroidBridge::kCallReceiveObject, root->transform())
      ->AddComponent<AndroidCallReceive>();
  engine::GameObject::Create(platform::AndroidBridge::kNativeCallBackObject, root->transform())
      ->AddComponent<NativeCallBackRecvConter>();
  return root;
}

}  // namespace device
