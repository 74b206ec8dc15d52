#pragma once
// Loads single assets out of the bundles and keeps them in a cache keyed by the CRC-32 of the
// asset path, with a reference count per asset. Assets whose count falls to 0 wait in a
// least-recently-released list; at 500 of them the 250 released longest ago are freed with
// their bundles. Queued loads run in a routine with three priorities that yields to the frame
// once 20 ms of its work have passed. Main thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "assets/asset_enums.h"
#include "assets/class_object_pool.h"
#include "assets/cmap_list.h"
#include "assets/resource_item.h"
#include "core/singleton.h"
#include "engine/component.h"
#include "engine/resources/scriptable_object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/sprite_atlas.h"

namespace Trelm::AssetFramework {

class ResourceManager : public Singleton<ResourceManager> {
 public:
  // Ticks of 100 ns: 20 ms.
  static constexpr int64_t MAXLOADRESTIME = 200000;
  static constexpr int32_t MAXCACHECOUNT = 500;
  static constexpr int32_t kLoadParamPoolSize = 50;
  static constexpr int32_t kCallBackPoolSize = 100;

  // Nothing in the app sets it.
  bool m_LoadFormAssetBundle = false;

  // Keeps the host and starts the load routine on it. Called once by the entry object; a
  // second call ends every load queued before it, calling its waiters with nothing.
  void Init(engine::MonoBehaviour* mono);

  // A typed asset (+1 reference); null when the path is unknown, the asset does not load, or
  // the path's cached asset is of another type (then nothing is counted).
  template <class T>
  std::shared_ptr<T> LoadResource(const std::string& path) {
    engine::EnsureAssetTypeKnown<T>();
    return engine::AssetCast<T>(LoadTyped(path, T::kKind, [](const engine::Asset* a) {
      return dynamic_cast<const T*>(a) != nullptr;
    }));
  }
  // The template asset of an instance record (+1 reference); the record on success, else null.
  std::shared_ptr<ResouceObj> LoadResource(const std::string& path, const std::shared_ptr<ResouceObj>& resObj);

  // Queued loads. A cached asset answers at once (+1); otherwise one request per key collects
  // its waiters (+1 each when it finishes). A second request for a queued key keeps the first
  // one's priority, path and sprite flag.
  void AsyncLoadResource(const std::string& path, OnAsyncObjFinish dealFinish, LoadResPriority priority,
                         bool isSprite = false, AssetParam param1 = {}, AssetParam param2 = {},
                         AssetParam param3 = {}, uint32_t crc = 0);
  void AsyncLoadResource(const std::string& path, const std::shared_ptr<ResouceObj>& resObj,
                         OnAsyncFinsih dealFinish, LoadResPriority priority);
  // Withdraws the record's waiters from a request that has not started loading.
  bool CancleLoad(const std::shared_ptr<ResouceObj>& res);

  // Loads and caches an asset without keeping a reference (it waits at count 0).
  void PreloadRes(const std::string& path);
  // A sprite of an atlas (".spriteatlas" appended unless present); null when either is missing.
  std::shared_ptr<engine::Sprite> LoadAtlasSprite(const std::string& path, const std::string& name);

  int32_t IncreaseResouceRef(uint32_t crc, int32_t count = 1);
  int32_t IncreaseResouceRef(const std::shared_ptr<ResouceObj>& resObj, int32_t count = 1);
  int32_t DecreaseResoucerRef(uint32_t crc, int32_t count = 1);
  int32_t DecreaseResoucerRef(const std::shared_ptr<ResouceObj>& resObj, int32_t count = 1);

  // One reference less; at 0 the asset waits in the unreferenced list, or with destoryObj it is
  // freed with its bundles. False (logged) when it is not cached.
  bool ReleaseResouce(const std::shared_ptr<ResouceObj>& resObj, bool destoryObj = false);
  bool ReleaseResouce(const std::shared_ptr<engine::Asset>& obj, bool destoryObj = false);
  bool ReleaseResouce(const std::string& path, bool destoryObj = false);

  // Frees every unreferenced clearable asset and the atlas table; 4 s later asks the engine to
  // unload what nobody uses.
  void ClearCache();
  // Returns the counter, then adds 1.
  int64_t CreatGuid() { return m_Guid++; }

  // The cache (public read and write).
  std::unordered_map<uint32_t, std::shared_ptr<ResouceItem>>& AssetDic() { return m_AssetDic; }

  // --- internal steps, public for the object manager and inspection ---
  std::shared_ptr<ResouceItem> GetCacheResouceItem(uint32_t crc, int32_t addrefcount = 1);
  void CacheResource(const std::string& path, std::shared_ptr<ResouceItem>& item, uint32_t crc,
                     std::shared_ptr<engine::Asset> obj, int32_t addrefcount = 1);
  void DestoryResouceItme(const std::shared_ptr<ResouceItem>& item, bool destroyCache = false);
  void WashOut();
  std::shared_ptr<engine::Sprite> LoadSpriteFormAltas(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                      const std::string& name);
  void CacheSpriteAtlas(const std::string& path, const std::shared_ptr<engine::SpriteAtlas>& atlas);

  // Inspection: the unreferenced list and the queue.
  int32_t NoRefrenceCount() const { return m_NoRefrenceAssetMapList.Size(); }
  bool IsUnreferenced(const std::shared_ptr<ResouceItem>& item) const { return m_NoRefrenceAssetMapList.Find(item); }
  const AsyncLoadResParam* FindLoading(uint32_t crc) const;
  size_t QueuedCount(LoadResPriority priority) const;

  // Back to a fresh process: stops the routine and forgets caches and queues.
  void ResetState();

 private:
  friend class Singleton<ResourceManager>;
  ResourceManager();

  using IsType = bool (*)(const engine::Asset*);
  std::shared_ptr<engine::Asset> LoadTyped(const std::string& path, engine::AssetKind kind, IsType isType);
  // A bundle item was loaded for an asset that then did not load (missing, or of another
  // type): the bundle references that load took go again, or the bundle is never unloaded.
  void DropBundleLoad(const std::shared_ptr<ResouceItem>& item);
  // The request of a key (made and queued at its priority when there is none) with a new
  // waiter appended; the waiter is returned for its callbacks.
  std::shared_ptr<AsyncCallBack> Queue(uint32_t crc, const std::string& path, bool isSprite, LoadResPriority priority);
  // Adds n to an item's count (the item leaves the unreferenced list once referenced again).
  void AddRef(const std::shared_ptr<ResouceItem>& item, int32_t n);
  engine::Coroutine AsyncLoadCor();
  engine::Coroutine UnloadUnusedLater();
  void FinishRequest(const std::shared_ptr<AsyncLoadResParam>& loadingItem, std::shared_ptr<ResouceItem> item,
                     std::shared_ptr<engine::Asset> obj);
  // Calls the request's waiters in order and returns them and the request to their pools.
  void CallWaiters(const std::shared_ptr<AsyncLoadResParam>& loadingItem, std::shared_ptr<ResouceItem> item,
                   std::shared_ptr<engine::Asset> obj);
  // Every queued request (and the one being loaded) ends with a null asset.
  void AbandonQueuedLoads();
  static int64_t NowTicks();

  int64_t m_Guid = 0;
  std::unordered_map<uint32_t, std::shared_ptr<ResouceItem>> m_AssetDic;
  CMapList<std::shared_ptr<ResouceItem>> m_NoRefrenceAssetMapList;
  ClassObjectPool<AsyncLoadResParam>& m_AsyncLoadResParamPool;
  ClassObjectPool<AsyncCallBack>& m_AsyncCallBackPool;
  engine::Weak<engine::MonoBehaviour> m_Startmono;
  engine::Routine m_LoadRoutine;
  std::array<std::deque<std::shared_ptr<AsyncLoadResParam>>, 3> m_LoadingAssetList;
  std::unordered_map<uint32_t, std::shared_ptr<AsyncLoadResParam>> m_LoadingAssetDic;
  // The bundle item of the request the routine is waiting for (its bundles are loaded for it).
  std::shared_ptr<ResouceItem> m_InFlightItem;
  std::unordered_map<std::string, std::shared_ptr<engine::SpriteAtlas>> m_AllAtlasDic;
  // Bumped by ResetState, so a routine of an earlier start never touches the new state.
  uint64_t m_Generation = 0;
};

}  // namespace Trelm::AssetFramework
