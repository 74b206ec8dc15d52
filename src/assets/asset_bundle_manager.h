#pragma once
// Reads each bundle module's configuration list (which bundle holds which asset path) and
// loads and unloads bundle files with reference counts. Bundles are found by the CRC-32 of
// their name; assets by the CRC-32 of their path. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "assets/asset_enums.h"
#include "assets/class_object_pool.h"
#include "assets/resource_item.h"
#include "core/singleton.h"

namespace Trelm::AssetFramework {

class AssetBundleManager : public Singleton<AssetBundleManager> {
 public:
  static constexpr int32_t kBundleItemPoolSize = 500;

  // Where the hot-patch manager says a module's file lives (its download folder), or "" for
  // the unpack folder. Set by the hot-patch manager; empty means "".
  std::function<std::string(BundleModuleEnum module, const std::string& fileName)> ComputeABPath;

  // persistentDataPath + "/Origin/" + module + "/"
  static std::string ABLoadPath(BundleModuleEnum module);
  // m_ABConfigABName = lower-case module name + "assetbundleconfig".
  void GenerateABConfigName(BundleModuleEnum module);
  const std::string& ABConfigABName() const { return m_ABConfigABName; }

  // Reads a module's configuration; every asset it lists becomes findable unless an earlier
  // module listed the same key. False (logged) when the file does not open or holds no list.
  bool LoadAssetBundleConfig(BundleModuleEnum module, bool directLoad = false);
  // Nothing to load in this build (assets are always read from bundles).
  bool TryLoadBundleConfigByModule(BundleModuleEnum module);

  // The configured item of the key with its bundle and the bundle's dependencies loaded
  // (one more reference on each); null when the key is unknown or its bundle does not load.
  std::shared_ptr<ResouceItem> LoadResouceAssetBundle(uint32_t crc);
  // The bundle, loaded or with one more reference; null when the file is missing (silently)
  // or does not open.
  std::shared_ptr<engine::AssetBundle> LoadAssetBundle(BundleModuleEnum module, const std::string& name);
  // One reference less; at 0 the bundle is unloaded, keeping the objects loaded from it.
  void UnLoadAssetBundle(const std::string& name);
  // Drops the references the item's load took: its dependencies, then its own bundle.
  void ReleaseAsset(const std::shared_ptr<ResouceItem>& item);
  std::shared_ptr<ResouceItem> FindResourceItme(uint32_t crc) const;

  // The bundle entry of a name (null when not loaded); for inspection.
  const AssetBundleItem* FindLoadedBundle(const std::string& name) const;
  size_t ConfiguredCount() const { return m_ResouceItemDic.size(); }

  // Back to a fresh process: forgets configurations and unloads every bundle it loaded.
  void ResetState();

 private:
  friend class Singleton<AssetBundleManager>;
  AssetBundleManager();

  // The file of a module's bundle: the hot-patch manager's answer, else ABLoadPath + name.
  std::string BundlePath(BundleModuleEnum module, const std::string& name) const;
  // Opens a bundle file, deciphering it first when the settings say bundles are enciphered.
  // A missing file gives null without a log line.
  static std::shared_ptr<engine::AssetBundle> OpenBundle(const std::string& path);

  std::string m_ABConfigABName = "assetbundleconfig";
  std::unordered_map<uint32_t, std::shared_ptr<ResouceItem>> m_ResouceItemDic;
  std::unordered_map<uint32_t, std::shared_ptr<AssetBundleItem>> m_AssetBundleItemDic;
  ClassObjectPool<AssetBundleItem>& m_AssetBundleItemPool;
};

}  // namespace Trelm::AssetFramework
