#pragma once
// The device stand-ins fresh for each test (Android runtime, media gallery, push service,
// online services), the device hooks upward recorded, the gallery in a temporary folder, the
// world and the sign-in state restored after the test, the game log routed to the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log_to_engine.h"
#include "core/util/helper_context.h"
#include "core/world_manager.h"
#include "device/device_context.h"
#include "device/mobile_native_api.h"
#include "device/native_event_ctrl.h"
#include "device/voice/voice_manager.h"
#include "loopback/temp_dir.h"
#include "net/net_context.h"
#include "platform/android_bridge.h"
#include "platform/media_gallery.h"
#include "platform/online_services.h"
#include "platform/push_service.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "ui/window_fixture.h"

namespace devicetest {

// Resets the stand-ins and records the device hooks; undone when it goes.
class DeviceStandIns {
 public:
  DeviceStandIns() {
    Fresh();
    platform::MediaGallery::script.galleryRoot = gallery.path().string();
    auto record = [this](const char* name) { return [this, name] { hookCalls.push_back(name); }; };
    device::DeviceContext::openDominoMicro = record("openDominoMicro");
    device::DeviceContext::closeDominoMicro = record("closeDominoMicro");
    device::DeviceContext::openLudoMicro = record("openLudoMicro");
    device::DeviceContext::closeLudoMicro = record("closeLudoMicro");
    device::DeviceContext::ludoWatching = [this] { return watching; };
    device::DeviceContext::savePushToken = [this](const std::string& t) { sentTokens.push_back(t); };
  }
  ~DeviceStandIns() {
    platform::AndroidBridge::FlushUiThread();
    Fresh();
    device::DeviceContext::Reset();
    net::NetContext::userId = savedUserId_;
    core::HelperContext::accountToken = savedToken_;
    WorldManager::curWorldEnum = savedWorld_;
  }
  DeviceStandIns(const DeviceStandIns&) = delete;
  DeviceStandIns& operator=(const DeviceStandIns&) = delete;

  // A player signed in (user id and login token) or not.
  void SignIn(bool in) {
    net::NetContext::userId = [in] { return in ? 1001 : 0; };
    core::HelperContext::accountToken = [in] { return std::string(in ? "login-token" : ""); };
  }

  testsupport::TempDir gallery;
  std::vector<std::string> hookCalls;
  std::vector<std::string> sentTokens;
  bool watching = false;

 private:
  static void Fresh() {
    platform::AndroidBridge::Reset();
    platform::MediaGallery::Reset();
    platform::PushService::Reset();
    platform::OnlineServices::Reset();
    MobileNativeAPI::Instance().ResetState();
    VoiceManager::Instance().ResetState();
    NativeEventCtrl::Clear();
  }
  std::function<int32_t()> savedUserId_ = net::NetContext::userId;
  std::function<std::string()> savedToken_ = core::HelperContext::accountToken;
  WorldEnum savedWorld_ = WorldManager::curWorldEnum;
};

// A live engine with the stand-ins and the log captured.
class BridgeTest : public testsupport::EngineTest {
 protected:
  BridgeTest() { coretest::LogToEngine(); }
  // Runs one frame, so what the Android side posted arrives.
  void Drain() { Frame(); }
  testsupport::LogCapture log;
  DeviceStandIns device;
};

// The same over the window framework, with the device windows registered.
class DeviceWindowTest : public uiframeworktest::WindowTest {
 protected:
  // Starts the window manager with the permission window's real template and `windows`.
  void StartWindows(const std::vector<uiframeworktest::TemplateSpec>& windows = {});
  DeviceStandIns device;
};

}  // namespace devicetest
