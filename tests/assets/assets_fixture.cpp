/*
 * Builds and tears down the state the asset tests share. The constructor resets the framework,
 * plugs in a loader and starts the resource manager on a host component. A test then writes
 * content, calls PackAndInstall and after it LoadConfig, and drives asynchronous loads with Step
 * or StepUntil.
 */
#include "assets_fixture.h"

#include <filesystem>

#include "assets/asset_bundle_manager.h"
#include "assets/asset_bundle_setting.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/object_manager.h"
#include "assets/resource_manager.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/main_thread.h"
#include "engine/resources/asset_bundle.h"
#include "support/asset_framework_reset.h"

namespace assetstest {

namespace fs = std::filesystem;
using namespace Trelm::AssetFramework;

void ResetAssetFramework() {
  testsupport::ResetAssetManagers();
  AssetBundleSetting::SetDefine(std::make_shared<AssetBundleSetting>());
  // A configuration of the region where the language follows the saved choice and the device.
  AppConfig::appCfg = std::make_shared<AppConfig>();
  AppConfig::appCfg->AppRegion = AppRegion::Indonesia;
}

AssetsTest::AssetsTest() {
  ResetAssetFramework();
  AssetsManager::Instance().SetResourceInterface(std::make_shared<AssetsLoader>());
  auto* main = engine::GameObject::Create("Main");
  host = main->AddComponent<Host>();
  ResourceManager::Instance().Init(host);
}

AssetsTest::~AssetsTest() {
  // Tasks still on the pool could reach the managers, so they finish before the reset.
  engine::TaskPool::Shared().WaitIdle();
  ResetAssetFramework();
}

void AssetsTest::PackAndInstall(std::optional<std::string> key) {
  std::string error;
  // A failed ASSERT_TRUE leaves only this function; the calling SetUp or test body runs on.
  ASSERT_TRUE(content.Pack(&error, key)) << error;
  const fs::path from = content.out() / "StreamingAssets" / "Bundle";
  for (const auto& module : fs::directory_iterator(from)) {
    const fs::path to = dataDir.path() / "Origin" / module.path().filename();
    fs::create_directories(to);
    // overwrite_existing lets a test change its content and install it again over the first set.
    fs::copy(module.path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  auto setting = std::make_shared<AssetBundleSetting>();
  if (key) {
    setting->IsEncryption = true;
    setting->EncryptionKey = *key;
  }
  AssetBundleSetting::SetDefine(setting);
}

void AssetsTest::LoadConfig(BundleModuleEnum module) {
  ASSERT_TRUE(AssetBundleManager::Instance().LoadAssetBundleConfig(module)) << BundleModuleName(module);
}

void AssetsTest::Step() {
  engine::TaskPool::Shared().WaitIdle();
  Frame();
}

bool AssetsTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  // The last step may have met the condition, so it is checked once more; with maxFrames 0 this is
  // the only check.
  return done();
}

}  // namespace assetstest
