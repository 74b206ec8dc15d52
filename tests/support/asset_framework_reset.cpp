/*
 * Empties the asset managers and brings them up again over packed bundles. Both functions work on
 * process-wide state, so a test sees what an earlier one left until the reset has run. Starting
 * goes from bundle files on disk, through the settings and loader, to the configuration and then
 * the object pools.
 */
#include "support/asset_framework_reset.h"

#include <filesystem>
#include <memory>

#include "assets/asset_bundle_manager.h"
#include "assets/asset_bundle_setting.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/object_manager.h"
#include "assets/resource_manager.h"
#include "core/localization.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources/asset_bundle.h"
#include "support/packed_content.h"

namespace testsupport {

void ResetAssetManagers() {
  using namespace Trelm::AssetFramework;
  ObjectManager::Instance().ResetState();
  ResourceManager::Instance().ResetState();
  AssetBundleManager::Instance().ResetState();
  ConfigConter::ResetState();
  Trelm::UGUIPro::LocalizationManager::ResetState();
  engine::AssetBundle::UnloadAllAssetBundles(true);
}

namespace {
// Adds nothing to MonoBehaviour; it gives ResourceManager::Init a component to be started with.
class AssetsHost : public engine::MonoBehaviour {};
}  // namespace

void StartAssetFramework(const PackedContent& content) {
  namespace fs = std::filesystem;
  using namespace Trelm::AssetFramework;
  // Creates Origin itself but not its parents, so the data folder must exist. Files of the same
  // name are replaced, other files already there stay, and a failed copy throws.
  fs::copy(content.out() / "StreamingAssets" / "Bundle", fs::path(engine::Application::persistentDataPath) / "Origin",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  AssetBundleSetting::SetDefine(std::make_shared<AssetBundleSetting>());
  AssetsManager::Instance().SetResourceInterface(std::make_shared<AssetsLoader>());
  ResourceManager::Instance().Init(engine::GameObject::Create("Main")->AddComponent<AssetsHost>());
  AssetBundleManager::Instance().LoadAssetBundleConfig(BundleModuleEnum::AllGame);
  auto* recycle = engine::GameObject::Create("RecyclePool");
  recycle->SetActive(false);
  auto* main = engine::GameObject::Create("GameMain");
  auto* uiRoot = engine::GameObject::CreateUI("UIRoot", main->transform());
  ObjectManager::Instance().Init(recycle->transform(), nullptr, uiRoot->transform());
}

}  // namespace testsupport
