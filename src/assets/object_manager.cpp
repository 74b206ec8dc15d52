/*
 * Hands out copies of templates and takes them back, tracking each copy by a record that three
 * tables share. During an asynchronous load the record is listed by request id; after that by the
 * object's instance id, where it stays even while it also waits in its template's pool. A request
 * tries that pool first, otherwise it fills a blank record through the resource manager and copies
 * the template. Pooling gives the template reference back and reuse takes it again. Init must run
 * first, as it sets the parents used.
 */
#include "assets/object_manager.h"

#include "assets/crc32.h"
#include "assets/origin_data.h"
#include "assets/resource_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources/template.h"

namespace Trelm::AssetFramework {

using engine::Debug;

ObjectManager::ObjectManager() { OriginData::RegisterTemplateReaders(); }

void ObjectManager::Init(engine::Transform* recycleTrs, engine::Transform* sceneTrs, engine::Transform* windowRoot) {
  OriginData::RegisterTemplateReaders();
  ResObjPool();
  RecyclePoolTrs = recycleTrs;
  SceneTrs = sceneTrs;
  WindowRoot = windowRoot;
}

// No object is destroyed, no resource count is changed and no record goes back to the class pool;
// m_ClassPoolDic itself is kept.
void ObjectManager::ResetState() {
  m_ObjectPoolDic.clear();
  m_ResouceObjDic.clear();
  m_AsyncResObjs.clear();
  RecyclePoolTrs.Reset();
  SceneTrs.Reset();
  WindowRoot.Reset();
}

// A path that already has the suffix is left alone, so "ui/a" and "ui/a.prefab" give the same key
// and share one pool.
std::string ObjectManager::TemplatePath(const std::string& path) {
  return path.ends_with(kTemplateSuffix) ? path : path + kTemplateSuffix;
}

size_t ObjectManager::PooledCount(uint32_t crc) const {
  auto it = m_ObjectPoolDic.find(crc);
  return it == m_ObjectPoolDic.end() ? 0 : it->second.size();
}

// On failure the record's template item stays set, so the caller can still release the reference
// the load took.
engine::GameObject* ObjectManager::MakeObject(const std::shared_ptr<ResouceObj>& resObj) {
  auto tmpl = resObj->m_ResItem ? engine::AssetCast<engine::Template>(resObj->m_ResItem->m_Obj) : nullptr;
  if (!tmpl) {
    Debug::LogError("the asset of " + (resObj->m_ResItem ? resObj->m_ResItem->m_AssetName : std::string()) +
                    " is no template");
    return nullptr;
  }
  engine::GameObject* go = tmpl->Instantiate(nullptr, false);
  if (!go) return nullptr;
  resObj->m_CloneObj = go;
  resObj->m_CloneObjId = go->GetInstanceID();
  resObj->m_OriginData = go->GetComponent<OriginData>();
  return go;
}

void ObjectManager::Register(const std::shared_ptr<ResouceObj>& resObj) {
  // A record from the pool is still in the table under the same id, so emplace does nothing for
  // it; only a newly made one is added.
  m_ResouceObjDic.emplace(resObj->m_CloneObjId, resObj);
}

std::shared_ptr<ResouceObj> ObjectManager::GetObjectFromPool(uint32_t crc) {
  auto it = m_ObjectPoolDic.find(crc);
  if (it == m_ObjectPoolDic.end()) return nullptr;
  auto& list = it->second;
  while (!list.empty()) {
    auto resObj = list.front();
    list.erase(list.begin());
    engine::GameObject* go = resObj ? resObj->m_CloneObj.Get() : nullptr;
    if (!go) {
      // Destroyed by someone else while it waited: nothing to hand out.
      if (resObj) {
        // Uses the stored id, as the object can no longer be asked for it, and must come before
        // Reset sets that id to 0.
        m_ResouceObjDic.erase(resObj->m_CloneObjId);
        resObj->Reset();
        ResObjPool().Recycle(resObj);
      }
      continue;
    }
    // Takes back the reference that ReleaseObject gave up when it pooled the object, so the
    // template counts as used again.
    ResourceManager::Instance().IncreaseResouceRef(crc);
    if (auto* origin = resObj->m_OriginData.Get()) origin->ResetProp();
    resObj->m_Already = false;
    return resObj;
  }
  return nullptr;
}

// bClear applies only to a new record; a pooled one keeps the flag it was made with. The caller
// still has to place the object and call Register.
std::shared_ptr<ResouceObj> ObjectManager::PooledOrMade(const std::string& rawPath, bool bClear) {
  const std::string path = TemplatePath(rawPath);
  const uint32_t crc = Crc32::GetCrc32(path);
  if (auto pooled = GetObjectFromPool(crc)) return pooled;
  auto resObj = ResObjPool().Spawn(true);
  resObj->m_Crc = crc;
  resObj->m_bClear = bClear;
  const bool loaded =
      ResourceManager::Instance().LoadResource(path, resObj) && resObj->m_ResItem && resObj->m_ResItem->m_Obj;
  if (loaded && MakeObject(resObj)) return resObj;
  // A template that loaded but is no template keeps no reference.
  if (loaded) ResourceManager::Instance().ReleaseResouce(resObj, false);
  resObj->Reset();
  ResObjPool().Recycle(resObj);
  return nullptr;
}

engine::GameObject* ObjectManager::InstantiateObject(const std::string& rawPath, engine::Transform* parent,
                                                     bool LocalPosIsZroe, bool localScaleIsOne, bool bClear) {
  auto resObj = PooledOrMade(rawPath, bClear);
  if (!resObj) return nullptr;
  engine::GameObject* go = resObj->m_CloneObj.Get();
  if (!parent) {
    go->transform()->SetParent(nullptr, false);
  } else {
    go->transform()->SetParent(parent, false);
    if (LocalPosIsZroe) go->transform()->SetLocalPosition(engine::Vector3::zero());
    if (localScaleIsOne) go->transform()->SetLocalScale(engine::Vector3::one());
  }
  Register(resObj);
  return go;
}

engine::GameObject* ObjectManager::InstantiateObject(const std::string& rawPath, bool setSceneObj, bool bClear) {
  auto resObj = PooledOrMade(rawPath, bClear);
  if (!resObj) return nullptr;
  engine::GameObject* go = resObj->m_CloneObj.Get();
  if (setSceneObj) go->transform()->SetParent(SceneTrs.Get(), false);
  Register(resObj);
  return go;
}

int64_t ObjectManager::InstantiateObjectAsync(const std::string& rawPath, OnAsyncObjFinish dealFinish,
                                              LoadResPriority priority, bool setSceneObject, AssetParam param1,
                                              AssetParam param2, AssetParam param3, bool bClear) {
  if (rawPath.empty()) {
    Debug::LogError("z资源加载路径为空！");
    return 0;
  }
  const std::string path = TemplatePath(rawPath);
  const uint32_t crc = Crc32::GetCrc32(path);
  // A pooled record is still registered, so Register is not needed. No request is opened: the id
  // returned is the one the record already carries, and it is not pending.
  if (auto resObj = GetObjectFromPool(crc)) {
    engine::GameObject* go = resObj->m_CloneObj.Get();
    if (setSceneObject) go->transform()->SetParent(SceneTrs.Get(), false);
    if (dealFinish) dealFinish(path, LoadedObject(go), param1, param2, param3);
    return resObj->m_Guid;
  }
  auto& resources = ResourceManager::Instance();
  const int64_t guid = resources.CreatGuid();
  auto resObj = ResObjPool().Spawn(true);
  resObj->m_Crc = crc;
  resObj->m_Guid = guid;
  resObj->m_DealFinish = std::move(dealFinish);
  resObj->m_Param1 = std::move(param1);
  resObj->m_Param2 = std::move(param2);
  resObj->m_Param3 = std::move(param3);
  resObj->m_SetSceneParent = setSceneObject;
  resObj->m_bClear = bClear;
  // Listed before the load is queued, so a finish coming from inside that call would still find
  // the entry to remove; otherwise the id would stay pending.
  m_AsyncResObjs[guid] = resObj;
  resources.AsyncLoadResource(path, resObj, OnAsyncFinsih(this, &ObjectManager::OnLoadResouceObjFinish), priority);
  return guid;
}

void ObjectManager::OnLoadResouceObjFinish(const std::string& path, const std::shared_ptr<ResouceObj>& resObj,
                                           const AssetParam&, const AssetParam&, const AssetParam&) {
  if (!resObj) {
    Debug::LogError("resObj is Null：" + path);
    return;
  }
  // Keeps the record alive through this call even when it leaves the pending table.
  const std::shared_ptr<ResouceObj> keep = resObj;
  auto abandon = [&] {
    // A request that ends without an object is no longer pending.
    m_AsyncResObjs.erase(keep->m_Guid);
    keep->Reset();
    ResObjPool().Recycle(keep);
  };
  if (!keep->m_ResItem) {
    Debug::LogError("ResItem is Null：" + path);
    abandon();
    return;
  }
  engine::GameObject* go = keep->m_ResItem->m_Obj ? MakeObject(keep) : nullptr;
  // Removed before the callback runs, so inside it IsingAsyncLoad is already false for this id and
  // CancleLoad refuses it.
  m_AsyncResObjs.erase(keep->m_Guid);
  if (go && keep->m_SetSceneParent) go->transform()->SetParent(SceneTrs.Get(), false);
  if (!keep->m_DealFinish) Debug::LogError("resObj.m_DealFinish is Null：" + path);
  if (!go) {
    // The load counted this waiter's reference on the cached asset (an asset that is no
    // template); without an object nobody would ever release it.
    if (keep->m_ResItem->m_Obj) ResourceManager::Instance().ReleaseResouce(keep, false);
    abandon();
    return;
  }
  if (!keep->m_DealFinish) return;
  // Must precede the callback, which may release the object at once: ReleaseObject finds objects
  // only through this table.
  Register(keep);
  keep->m_DealFinish(path, LoadedObject(go), keep->m_Param1, keep->m_Param2, keep->m_Param3);
}

// Refuses unknown and finished ids. When the resource manager declines the cancel, the record
// stays pending and untouched, so OnLoadResouceObjFinish can still use it.
bool ObjectManager::CancleLoad(int64_t guid) {
  auto it = m_AsyncResObjs.find(guid);
  if (it == m_AsyncResObjs.end()) return false;
  auto resObj = it->second;
  if (!ResourceManager::Instance().CancleLoad(resObj)) return false;
  m_AsyncResObjs.erase(guid);
  resObj->Reset();
  ResObjPool().Recycle(resObj);
  return true;
}

// The order matters: the id is read and the resource manager gets the record while it is still
// filled, and only then is it reset and recycled for another object.
void ObjectManager::ReleaseToDestroy(const std::shared_ptr<ResouceObj>& resObj, bool destoryCache) {
  m_ResouceObjDic.erase(resObj->m_CloneObjId);
  ResourceManager::Instance().ReleaseResouce(resObj, destoryCache);
  resObj->Reset();
  ResObjPool().Recycle(resObj);
}

void ObjectManager::ReleaseObject(engine::GameObject* obj, bool destoryCache, int32_t maxCacheCount,
                                  bool recycleParent) {
  if (!engine::Object::IsAlive(obj)) return;
  auto it = m_ResouceObjDic.find(obj->GetInstanceID());
  if (it == m_ResouceObjDic.end()) {
    Debug::Log(obj->name() + "对象不是ObjectManager创建的！");
    return;
  }
  auto resObj = it->second;
  if (!resObj) {
    Debug::LogError("缓存的ResouceObj为空！");
    return;
  }
  // Pooled records stay registered, so a second release gets this far; without the flag the same
  // record would enter the pool twice and be handed to two owners.
  if (resObj->m_Already) {
    Debug::LogError("该对象已经放回对象池了，检测自己是否情况引用!");
    return;
  }
  if (maxCacheCount == 0) {
    ReleaseToDestroy(resObj, destoryCache);
    return;
  }
  auto& st = m_ObjectPoolDic[resObj->m_Crc];
  if (recycleParent)
    obj->transform()->SetParent(RecyclePoolTrs.Get(), true);
  else
    obj->SetActive(false);
  // With maxCacheCount 2, a third object is not pooled while two still wait; a negative value
  // passes the first test, so the size does not matter.
  if (maxCacheCount < 0 || static_cast<int32_t>(st.size()) < maxCacheCount) {
    st.push_back(resObj);
    resObj->m_Already = true;
    ResourceManager::Instance().DecreaseResoucerRef(resObj);
  } else {
    ReleaseToDestroy(resObj, destoryCache);
  }
}

void ObjectManager::PreloadSceneObject(const std::string& path, int32_t count, bool clear) {
  // Released only after the loop: released inside it, an object would go straight back out on the
  // next turn, and count 3 could leave one pooled object instead of three.
  std::vector<engine::GameObject*> made;
  for (int32_t i = 0; i < count; ++i)
    if (auto* go = InstantiateObject(path, false, clear)) made.push_back(go);
  for (auto* go : made) ReleaseObject(go, false, -1, true);
}

// The template reference was given back on pooling, so none is released here. Walking from the end
// keeps the remaining indexes valid after an erase. Records whose object is gone are passed over;
// GetObjectFromPool drops them.
void ObjectManager::ClearPoolList(std::vector<std::shared_ptr<ResouceObj>>& list) {
  for (size_t i = list.size(); i-- > 0;) {
    auto resObj = list[i];
    engine::GameObject* go = resObj ? resObj->m_CloneObj.Get() : nullptr;
    if (!go || !resObj->m_bClear) continue;
    engine::Object::Destroy(go);
    m_ResouceObjDic.erase(resObj->m_CloneObjId);
    resObj->Reset();
    ResObjPool().Recycle(resObj);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ObjectManager::ClearCache() {
  for (auto it = m_ObjectPoolDic.begin(); it != m_ObjectPoolDic.end();) {
    ClearPoolList(it->second);
    it = it->second.empty() ? m_ObjectPoolDic.erase(it) : std::next(it);
  }
}

void ObjectManager::ClearPoolObject(uint32_t crc) {
  auto it = m_ObjectPoolDic.find(crc);
  if (it == m_ObjectPoolDic.end()) return;
  ClearPoolList(it->second);
  if (it->second.empty()) m_ObjectPoolDic.erase(it);
}

OriginData* ObjectManager::FindOfflineData(const engine::GameObject* obj) const {
  if (!engine::Object::IsAlive(obj)) return nullptr;
  auto it = m_ResouceObjDic.find(obj->GetInstanceID());
  return it != m_ResouceObjDic.end() && it->second ? it->second->m_OriginData.Get() : nullptr;
}

bool ObjectManager::IsObjectManagerCreat(const engine::GameObject* obj) const {
  if (!engine::Object::IsAlive(obj)) return false;
  auto it = m_ResouceObjDic.find(obj->GetInstanceID());
  return it != m_ResouceObjDic.end() && it->second != nullptr;
}

}  // namespace Trelm::AssetFramework
