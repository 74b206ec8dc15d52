#pragma once
// Makes scene objects from templates loaded by the resource manager, keeps released objects in
// per-template pools under a hidden recycle root instead of destroying them, hands pooled
// objects out again with their recorded layout restored, and preloads objects into the pools.
// Also owns the registry of typed class pools of the asset framework. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/asset_enums.h"
#include "assets/class_object_pool.h"
#include "assets/resource_item.h"
#include "core/singleton.h"
#include "engine/transform.h"

namespace Trelm::AssetFramework {

class ObjectManager : public Singleton<ObjectManager> {
 public:
  static constexpr int32_t kResouceObjPoolSize = 1000;
  // The engine's file suffix of templates.
  static constexpr const char* kTemplateSuffix = ".prefab";

  engine::Weak<engine::Transform> RecyclePoolTrs;
  engine::Weak<engine::Transform> SceneTrs;
  engine::Weak<engine::Transform> WindowRoot;

  // Keeps the three roots and fills the record pool. Called by the entry object after the
  // resource manager's Init.
  void Init(engine::Transform* recycleTrs, engine::Transform* sceneTrs, engine::Transform* windowRoot);

  // A copy of the template (or a pooled one), under `parent` keeping local values (null: the
  // top of the scene); null when the template does not load.
  engine::GameObject* InstantiateObject(const std::string& path, engine::Transform* parent, bool LocalPosIsZroe,
                                        bool localScaleIsOne, bool bClear = true);
  // The same, under the scene root when setSceneObj.
  engine::GameObject* InstantiateObject(const std::string& path, bool setSceneObj = false, bool bClear = true);
  // A pooled object answers at once (before this returns); otherwise the template is queued and
  // finish runs when it is made. Returns the request id (0 for an empty path).
  int64_t InstantiateObjectAsync(const std::string& path, OnAsyncObjFinish dealFinish, LoadResPriority priority,
                                 bool setSceneObject = false, AssetParam param1 = {}, AssetParam param2 = {},
                                 AssetParam param3 = {}, bool bClear = true);

  // Pools the object (maxCacheCount < 0: no cap; 0: destroy at once) or destroys it when its
  // pool is full; destoryCache also frees the template once unreferenced.
  void ReleaseObject(engine::GameObject* obj, bool destoryCache = false, int32_t maxCacheCount = -1,
                     bool recycleParent = true);
  // Makes `count` objects and pools them all under the recycle root.
  void PreloadSceneObject(const std::string& path, int32_t count = 1, bool clear = false);

  // Destroys every pooled clearable object (template counts unchanged).
  void ClearCache();
  void ClearPoolObject(uint32_t crc);

  bool CancleLoad(int64_t guid);
  bool IsingAsyncLoad(int64_t guid) const { return m_AsyncResObjs.count(guid) != 0; }
  OriginData* FindOfflineData(const engine::GameObject* obj) const;
  bool IsObjectManagerCreat(const engine::GameObject* obj) const;

  // --- internal steps ---
  std::shared_ptr<ResouceObj> GetObjectFromPool(uint32_t crc);
  void OnLoadResouceObjFinish(const std::string& path, const std::shared_ptr<ResouceObj>& resObj,
                              const AssetParam& param1, const AssetParam& param2, const AssetParam& param3);

  template <class T>
  ClassObjectPool<T>& GetOrCreatClassPool(int32_t maxcount) {
    return m_ClassPoolDic.GetOrCreatClassPool<T>(maxcount);
  }

  // The path with the template suffix, as keys are computed.
  static std::string TemplatePath(const std::string& path);
  // Inspection: pooled records of a template, and every record this manager knows.
  size_t PooledCount(uint32_t crc) const;
  size_t KnownCount() const { return m_ResouceObjDic.size(); }

  // Back to a fresh process: forgets pools, records and pending requests (objects are left to
  // the scene).
  void ResetState();

 private:
  friend class Singleton<ObjectManager>;
  ObjectManager();

  // A pooled record of the template, or a new one with its object made; null when the
  // template does not load.
  std::shared_ptr<ResouceObj> PooledOrMade(const std::string& rawPath, bool bClear);
  // Copies the record's template into a new scene object.
  static engine::GameObject* MakeObject(const std::shared_ptr<ResouceObj>& resObj);
  void Register(const std::shared_ptr<ResouceObj>& resObj);
  void ReleaseToDestroy(const std::shared_ptr<ResouceObj>& resObj, bool destoryCache);
  void ClearPoolList(std::vector<std::shared_ptr<ResouceObj>>& list);
  ClassObjectPool<ResouceObj>& ResObjPool() { return GetOrCreatClassPool<ResouceObj>(kResouceObjPoolSize); }

  std::unordered_map<uint32_t, std::vector<std::shared_ptr<ResouceObj>>> m_ObjectPoolDic;
  std::unordered_map<int32_t, std::shared_ptr<ResouceObj>> m_ResouceObjDic;
  std::unordered_map<int64_t, std::shared_ptr<ResouceObj>> m_AsyncResObjs;
  ClassPoolRegistry m_ClassPoolDic;
};

}  // namespace Trelm::AssetFramework
