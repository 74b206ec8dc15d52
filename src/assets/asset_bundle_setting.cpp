/*
 * Fills the settings from a JSON record and keeps one shared instance that the address builders
 * read. That instance comes from the packaged resources on the first call to define, or from
 * SetDefine if it ran earlier. The builders ask for it on each call, so a replacement takes effect
 * at once. Bundle paths need no settings, only the streaming assets folder.
 */
#include "assets/asset_bundle_setting.h"

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources/resources.h"

namespace Trelm::AssetFramework {

namespace {
// A function-local static is built on the first call, so code that runs during static
// initialisation can use it too.
std::shared_ptr<AssetBundleSetting>& Kept() {
  static std::shared_ptr<AssetBundleSetting> kept;
  return kept;
}
}  // namespace

void AssetBundleSetting::ReadFields(const nlohmann::json& j) {
  AssetBundleDownURL = j.value("AssetBundleDownURL", std::string());
  // A record without this key gets 1, which is LoadAssetEnum::AssetBundle.
  EditorLoadAssetType = static_cast<LoadAssetEnum>(j.value("EditorLoadAssetType", 1));
  BundleHotType = static_cast<BundleHotEnum>(j.value("BundleHotType", 0));
  IsEncryption = j.value("IsEncryption", false);
  EncryptionKey = j.value("EncryptionKey", std::string());
  if (auto it = j.find("ApiHosts"); it != j.end()) {
    if (!it->is_array()) throw std::runtime_error("ApiHosts must be a list of three hosts");
    // Stops at the shorter of the two lengths: a fourth entry is ignored, and with two entries
    // ApiHosts[2] keeps its value.
    for (size_t i = 0; i < ApiHosts.size() && i < it->size(); ++i) ApiHosts[i] = (*it)[i].get<std::string>();
  }
  FileStorageURL = j.value("FileStorageURL", std::string());
  TestStorageURL = j.value("TestStorageURL", std::string());
}

std::shared_ptr<AssetBundleSetting> AssetBundleSetting::define() {
  auto& kept = Kept();
  if (!kept) {
    kept = engine::Resources::Load<AssetBundleSetting>(kResourceName);
    if (!kept) {
      engine::Debug::LogError(std::string("the packaged settings asset ") + kResourceName +
                              " is missing; bundles are read without decipherment");
      // Keeping the default instance stops later calls from loading and logging again, until
      // SetDefine changes what is kept.
      kept = std::make_shared<AssetBundleSetting>();
    }
  }
  return kept;
}

void AssetBundleSetting::SetDefine(std::shared_ptr<AssetBundleSetting> setting) { Kept() = std::move(setting); }

std::string AssetBundleSetting::BuiltinBundlePath() { return engine::Application::streamingAssetsPath + "/Bundle/"; }

std::string AssetBundleSetting::GetBuiltinBundlePath(BundleModuleEnum module) {
  return GetBuiltinBundlePath(std::string(BundleModuleName(module)));
}

std::string AssetBundleSetting::GetBuiltinBundlePath(const std::string& moduleName) {
  return BuiltinBundlePath() + moduleName + "/";
}

std::string AssetBundleSetting::GetServerInfoXmlUrl(VersionType versionType, BundleModuleEnum, const std::string&) {
  const auto i = static_cast<int32_t>(versionType);
  // Tested before the override, so a type out of range gives "" even when apiHostOverride is set.
  if (i < 0 || i > 2) return "";
  if (!apiHostOverride.empty()) return apiHostOverride + "/account/common/hotUpdateResources";
  return define()->ApiHosts[static_cast<size_t>(i)] + "/account/common/hotUpdateResources";
}

std::string AssetBundleSetting::GetAssetBundleDownLoadUrl(VersionType versionType) {
  return versionType == VersionType::RELEASE ? define()->FileStorageURL : define()->TestStorageURL;
}

}  // namespace Trelm::AssetFramework
