#pragma once
// Packaged resources: the folder the build makes from content/Resources, loaded by path
// relative to it without extension ("Txts/lang", "Imgs/Plaza/coin") and by type. Loading a path
// again gives the same object until it is unloaded. Main thread.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/resources/requests.h"
#include "engine/resources/scriptable_object.h"

namespace engine {

class Resources {
 public:
  // The packaged folder; by default the build's packaged output. Setting it forgets what was
  // loaded from the old one.
  static void SetRoot(const std::filesystem::path& folder);
  static std::filesystem::path Root();
  // The build's packaged output folder (holding Resources/ and StreamingAssets/).
  static std::filesystem::path DefaultPackagedFolder();

  // Null (with a log line when the file is there but does not load) when absent or of another type.
  static std::shared_ptr<Asset> Load(std::string_view path, AssetKind kind = AssetKind::Any);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    EnsureAssetTypeKnown<T>();
    return AssetCast<T>(Load(path, T::kKind));
  }

  // Every asset of the kind under a folder and its sub-folders ("" for everything), in path order.
  static std::vector<std::shared_ptr<Asset>> LoadAll(std::string_view folder, AssetKind kind = AssetKind::Any);
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    EnsureAssetTypeKnown<T>();
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : LoadAll(folder, T::kKind))
      if (auto t = AssetCast<T>(a)) out.push_back(std::move(t));
    return out;
  }

  // Reads and decodes on the task pool; finishes on the main thread.
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, AssetKind kind = AssetKind::Any);
  template <class T>
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
    EnsureAssetTypeKnown<T>();
    return LoadAsync(path, T::kKind);
  }

  // Forgets one asset, so the next load reads it anew (holders keep theirs).
  static void UnloadAsset(const std::shared_ptr<Asset>& asset);
  // Forgets every loaded asset that nothing outside the loaders holds (packaged resources and
  // assets loaded from bundles still open). Finishes at the next drain.
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

}  // namespace engine
