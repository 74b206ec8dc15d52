#pragma once
// The client's real first scene on a live engine with the fake clock, the packaged content
// of the build, and the hot-update query pointed at the loopback service. Every service the
// entry object starts is put back to a fresh process's state around each test.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "assets/asset_bundle_setting.h"
#include "game_framwork_main.h"
#include "loopback/game_servers_hotupdate.h"
#include "loopback/loopback_service.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace apptest {

void ResetServices();

class AppTest : public testsupport::EngineTest {
 protected:
  AppTest();
  ~AppTest() override;

  // Settings as packaged, with the query host on the loopback service.
  void UseSettings(Trelm::AssetFramework::BundleHotEnum hot = Trelm::AssetFramework::BundleHotEnum::Hot);
  // Loads the first scene and runs its first frame.
  void Boot();
  // Copies the packaged base bundles where unpacking puts them.
  void PreUnpackBaseModule();
  size_t RequestsFor(const std::string& path) const { return loopback::RequestsTo(service, path); }

  loopback::LoopbackService service;
  testsupport::LogCapture log;
  // Every step the entry object reports and every hook call, in order.
  std::vector<std::string> calls;
};

}  // namespace apptest
