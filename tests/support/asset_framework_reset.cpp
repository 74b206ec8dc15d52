#include "support/asset_framework_reset.h"

#include "assets/asset_bundle_manager.h"
#include "assets/config/config_conter.h"
#include "assets/object_manager.h"
#include "assets/resource_manager.h"
#include "core/localization.h"
#include "engine/resources/asset_bundle.h"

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

}  // namespace testsupport
