/*
 * Puts process-wide services and engine settings back to known values around a test, then builds
 * the conditions the client boots in. The constructor resets first, since ResetServices clears
 * both the setting define and the step callback that are installed straight after it. The
 * destructor resets again while the fixture's members still exist. Boot and PreUnpackBaseModule
 * are left to the tests, so settings and hooks can be changed before the first scene loads.
 */
#include "app_fixture.h"

#include <filesystem>

#include "assets/asset_bundle_manager.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "assets/hotupdate/hot_update_context.h"
#include "assets/hotupdate/hot_updater_manage.h"
#include "assets/object_manager.h"
#include "assets/resource_manager.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/log_to_engine.h"
#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/main_thread.h"
#include "engine/net/tls_settings.h"
#include "engine/resources/asset_bundle.h"
#include "engine/resources/resources.h"
#include "engine/scene.h"
#include "entry_hooks.h"
#include "first_scene.h"
#include "loopback/test_pki.h"
#include "support/asset_framework_reset.h"
#include "support/world_reset.h"
#include "ui/framework/ui_manager.h"

namespace apptest {

using namespace Trelm::AssetFramework;
namespace fs = std::filesystem;

// Waiting for the pool comes first, so that tasks already queued do not work on the singletons
// while these are being reset.
void ResetServices() {
  engine::TaskPool::Shared().WaitIdle();
  testsupport::ResetWorlds();
  Trelm::UIFramwork::UIManager::Instance().ResetState();
  testsupport::ResetAssetManagers();
  HotPatchManager::Instance().ResetState();
  HotUpdaterManage::Instance().ResetState();
  HotUpdateContext::Reset();
  app::EntryHooks::Reset();
  AssetBundleSetting::SetDefine(nullptr);
  AppConfig::appCfg = nullptr;
  // The callback captures the fixture, so it has to be dropped before the fixture's members are
  // destroyed.
  GameFramwork::Main::onStep = nullptr;
  GameFramwork::Main::Instanse = nullptr;
  engine::Resources::SetRoot(engine::Resources::DefaultPackagedFolder() / "Resources");
  engine::Application::streamingAssetsPath = (engine::Resources::DefaultPackagedFolder() / "StreamingAssets").string();
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

AppTest::AppTest() {
  // The entry object sends the game's log to the engine's when it starts; tests that do not
  // start it read the same lines.
  coretest::LogToEngine();
  engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
  ResetServices();
  UseSettings();
  GameFramwork::Main::onStep = [this](const std::string& step) { calls.push_back(step); };
}

AppTest::~AppTest() {
  ResetServices();
  engine::TlsSettings::SetCaBundle("");
}

// Copies just the two encryption values from the packaged setting; without a package they keep the
// type's defaults.
void AppTest::UseSettings(BundleHotEnum hot) {
  auto packaged = engine::Resources::Load<AssetBundleSetting>(AssetBundleSetting::kResourceName);
  auto setting = std::make_shared<AssetBundleSetting>();
  if (packaged) {
    setting->IsEncryption = packaged->IsEncryption;
    setting->EncryptionKey = packaged->EncryptionKey;
  }
  // Trailing slashes are stripped, and the one host fills all three entries, so whichever entry is
  // used leads to the loopback service.
  std::string host = service.HttpsUrl("");
  while (!host.empty() && host.back() == '/') host.pop_back();
  setting->ApiHosts = {host, host, host};
  setting->BundleHotType = hot;
  AssetBundleSetting::SetDefine(setting);
}

void AppTest::Boot() {
  app::RegisterFirstScene();
  engine::SceneManager::LoadScene(app::kFirstScene);
  Frame();
}

void AppTest::PreUnpackBaseModule() {
  const fs::path from = fs::path(engine::Application::streamingAssetsPath) / "Bundle" / "AllGame";
  const fs::path to = dataDir.path() / "Origin" / "AllGame";
  // A recursive copy creates only the last directory level itself, so the parent Origin must be
  // made beforehand.
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The sounds a first start copies out of the package.
  for (const auto& e : fs::directory_iterator(engine::Application::streamingAssetsPath))
    if (e.path().filename() != "Bundle")
      fs::copy(e.path(), dataDir.path() / e.path().filename(),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace apptest
