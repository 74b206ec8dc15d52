#pragma once
// A live engine on a fake clock, a content tree packed with the real packer and installed
// where the bundle manager looks for a module's files (persistent data + "/Origin/<Module>/"),
// the asset framework's managers fresh for each test, and the engine log captured.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "assets/asset_enums.h"
#include "engine/component.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace assetstest {

// The component that hosts the resource manager's routines, as the entry object does.
class Host : public engine::MonoBehaviour {};

// Puts every asset framework singleton back to the state of a fresh process.
void ResetAssetFramework();

class AssetsTest : public testsupport::EngineTest {
 protected:
  AssetsTest();
  ~AssetsTest() override;

  // Packs the content written so far and installs every module's bundles. With a key, the
  // bundles are enciphered and the settings say so.
  void PackAndInstall(std::optional<std::string> key = std::nullopt);
  // Reads the configuration list of a module (after PackAndInstall).
  void LoadConfig(Trelm::AssetFramework::BundleModuleEnum module);
  // One frame after the task pool has finished what it was given, so loads on it are done.
  void Step();
  // Steps until the condition holds; false after `maxFrames`.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 100);

  testsupport::PackedContent content;
  testsupport::LogCapture log;
  Host* host = nullptr;
};

}  // namespace assetstest
