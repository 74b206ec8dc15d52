#pragma once
// Bundle files: zip archives made by the bundle packer (tools/bundle_packer), holding assets
// under their full asset paths and a manifest (see bundle_format.h). A bundle is opened from a
// file or from bytes (for example after deciphering), and stays loaded until Unload. Assets
// load by name and type, at once or on the task pool with completion on the main thread.
// Loading an asset again gives the same object while the bundle is loaded. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/resources/requests.h"
#include "engine/resources/scriptable_object.h"

namespace engine {

namespace detail {
class AssetStore;
class ZipArchive;
}  // namespace detail

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  // Entries larger than this are refused rather than inflated.
  static constexpr uint64_t kMaxEntryBytes = 256ull << 20;

  ~AssetBundle();

  // Null (with a log line) when the file is missing, is no bundle, is truncated or corrupt, or
  // a bundle of the same name is already loaded.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes);
  // The file is opened and checked on the task pool; the bundle is registered on the main thread.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<uint8_t> bytes);

  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllObjects);
  // An asset under that name in any loaded bundle (skipping `skip`), loaded; null when none has it.
  static std::shared_ptr<Asset> FindLoadedAsset(std::string_view name, AssetKind kind, const AssetBundle* skip);

  const std::string& name() const { return name_; }
  bool isLoaded() const;

  // Names match the full asset path or, ignoring letter case, the path, the file name or the
  // file name without extension.
  bool Contains(std::string_view name) const;
  std::vector<std::string> GetAllAssetNames() const;

  std::shared_ptr<Asset> LoadAsset(std::string_view name, AssetKind kind = AssetKind::Any);
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view name) {
    EnsureAssetTypeKnown<T>();
    return AssetCast<T>(LoadAsset(name, T::kKind));
  }
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, AssetKind kind = AssetKind::Any);
  template <class T>
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name) {
    EnsureAssetTypeKnown<T>();
    return LoadAssetAsync(name, T::kKind);
  }

  // Every asset of the kind, in the bundle's order; those that fail are left out (logged).
  std::vector<std::shared_ptr<Asset>> LoadAllAssets(AssetKind kind = AssetKind::Any);
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAllAssets() {
    EnsureAssetTypeKnown<T>();
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : LoadAllAssets(T::kKind))
      if (auto t = AssetCast<T>(a)) out.push_back(std::move(t));
    return out;
  }
  std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(AssetKind kind = AssetKind::Any);

  // Closes the file. With true, every asset loaded from the bundle is destroyed; with false they
  // stay for whoever holds them. Pending async loads finish with null. Unloading twice is harmless.
  void Unload(bool unloadAllLoadedObjects);

  // Used by Resources: forget one asset / the assets nobody holds.
  void Forget(const Asset* asset);
  size_t UnloadUnused();

 private:
  AssetBundle() = default;
  struct Opened;
  // Any thread: opens and checks the archive and reads its manifest.
  static std::shared_ptr<Opened> Open(std::shared_ptr<detail::ZipArchive> archive, const std::string& what);
  // Main thread: registers an opened archive as a loaded bundle.
  static std::shared_ptr<AssetBundle> Register(std::shared_ptr<Opened> opened);

  std::string name_;
  std::shared_ptr<detail::ZipArchive> archive_;
  std::shared_ptr<detail::AssetStore> store_;
};

}  // namespace engine
