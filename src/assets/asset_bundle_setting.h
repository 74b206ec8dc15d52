#pragma once
// The asset framework's packaged settings: where bundles are downloaded from, whether bundle
// files are enciphered and with which key, and the service hosts of the hot-update query.
// Read once from the packaged resources ("AssetBundleSetting") and kept. The key and the
// hosts are settings of the build; none of them is written in the source.
#include <array>
#include <memory>
#include <string>

#include "assets/asset_enums.h"
#include "engine/resources/scriptable_object.h"

namespace Trelm::AssetFramework {

enum class LoadAssetEnum : int32_t { Editor = 0, AssetBundle = 1 };
enum class BundleHotEnum : int32_t { NoHot = 0, Hot = 1 };

class AssetBundleSetting : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "AssetBundleSetting";
  // Name of the packaged settings asset.
  static constexpr const char* kResourceName = "AssetBundleSetting";

  std::string AssetBundleDownURL;
  LoadAssetEnum EditorLoadAssetType = LoadAssetEnum::AssetBundle;
  BundleHotEnum BundleHotType = BundleHotEnum::NoHot;
  // Bundle files are enciphered (see EncryptionHelper::AESFileByteDecrypt).
  bool IsEncryption = false;
  // Never logged.
  std::string EncryptionKey;
  // The API host of each version type (TEST, DEV, RELEASE), e.g. "https://api.example".
  std::array<std::string, 3> ApiHosts;
  // Base URLs of the file storage of release builds and of the test storage.
  std::string FileStorageURL;
  std::string TestStorageURL;

  // The packaged instance, loaded on first use. When the asset is missing or does not read,
  // an error is logged once and a default instance (no encipherment, no hosts) stands in.
  static std::shared_ptr<AssetBundleSetting> define();
  // Replaces the kept instance (null: read the packaged asset again at the next use).
  static void SetDefine(std::shared_ptr<AssetBundleSetting> setting);

  // Application::streamingAssetsPath + "/Bundle/".
  static std::string BuiltinBundlePath();
  static std::string GetBuiltinBundlePath(BundleModuleEnum module);
  static std::string GetBuiltinBundlePath(const std::string& moduleName);

  // Set: the API host of every version type for the hot-update query, in place of ApiHosts
  // (the client's --server option).
  static inline std::string apiHostOverride;

  // The hot-update query of a version type: its API host + "/account/common/hotUpdateResources".
  // Module and version are not part of the address. A type above RELEASE gives "".
  static std::string GetServerInfoXmlUrl(VersionType versionType, BundleModuleEnum module, const std::string& version);
  // The file storage for RELEASE, the test storage for any other type.
  static std::string GetAssetBundleDownLoadUrl(VersionType versionType);

  // Settings assets are written by the build tooling only.
  void Save() {}

 protected:
  void ReadFields(const nlohmann::json& record) override;
};

}  // namespace Trelm::AssetFramework
