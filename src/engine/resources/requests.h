#pragma once
// Asynchronous loads: each finishes on the main thread, when the main-thread queue is drained.
#include <memory>
#include <vector>

#include "engine/async_operation.h"
#include "engine/resources/asset.h"

namespace engine {

class AssetBundle;

class ResourceRequest : public AsyncOperation {
 public:
  // Null until done, and when the load failed.
  std::shared_ptr<Asset> asset;
  template <class T>
  std::shared_ptr<T> Get() const {
    return AssetCast<T>(asset);
  }
};

class AssetBundleRequest : public ResourceRequest {
 public:
  // For a load of all assets: every asset that loaded; `asset` is the first of them.
  std::vector<std::shared_ptr<Asset>> allAssets;
};

class AssetBundleCreateRequest : public AsyncOperation {
 public:
  std::shared_ptr<AssetBundle> assetBundle;
};

}  // namespace engine
