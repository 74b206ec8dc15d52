#pragma once
// The hot update against the loopback service: a content tree packed with the real packer
// (its Resources hold the MD5 lists and the version file, its StreamingAssets the bundles),
// the hot-update script on loopback HTTPS trusted through the test authority, and the
// settings pointing the query at it. Waits pump frames on the fake clock while real sockets
// answer.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "assets/asset_bundle_setting.h"
#include "assets/asset_enums.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "assets/assets_fixture.h"
#include "loopback/game_servers_hotupdate.h"
#include "loopback/loopback_service.h"

namespace hotupdatetest {

using Trelm::AssetFramework::BundleModuleEnum;
using Trelm::AssetFramework::HotPatchManager;

inline constexpr int kSkin = static_cast<int>(BundleModuleEnum::Skin);
inline constexpr int kGameRule = static_cast<int>(BundleModuleEnum::GameRule);
inline constexpr int kPass = static_cast<int>(BundleModuleEnum::Pass);

class HotUpdateTest : public assetstest::AssetsTest {
 protected:
  HotUpdateTest();
  ~HotUpdateTest() override;

  // Packs a base module and a Skin module (bundles "skincfg", "skinicons") and points the
  // packaged folders and the settings at the result.
  void PackModules(bool withVersionFile = true);
  // The settings with the query host on the loopback service and the given hot type.
  void UseSettings(Trelm::AssetFramework::BundleHotEnum hot = Trelm::AssetFramework::BundleHotEnum::Hot);

  struct CheckResult {
    bool called = false;
    bool hot = false, force = false, select = false;
    bool serverInfoError = false;
  };
  // One version check of the module, waited for.
  CheckResult Check(BundleModuleEnum module);
  // One download pass of the last check (with its repeats), waited for; false on time-out.
  bool Download(BundleModuleEnum module);

  std::string DownloadPath(BundleModuleEnum module, const std::string& name) const;
  // Requests the service received for a path.
  size_t RequestsFor(const std::string& path) const { return loopback::RequestsTo(service, path); }

  loopback::LoopbackService service;
  HotPatchManager& patcher = HotPatchManager::Instance();

 private:
  std::filesystem::path savedRoot_;
  std::string savedStreaming_;
};

}  // namespace hotupdatetest
