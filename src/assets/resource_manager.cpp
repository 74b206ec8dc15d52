/*
 * Loads assets out of bundles, at once or through a queue, and counts who uses them. Both ways
 * look in the cache first; on a miss they fetch the bundle item, load its asset and let
 * CacheResource store it, while a failed load gives its bundle references back. Queued requests
 * sit in a map by key and in a list by priority until the coroutine started by Init serves them
 * and calls their waiters. Releasing lowers the count, and at 0 DestoryResouceItme parks or frees
 * the item. Init and ResetState raise a generation number, so a coroutine of an earlier start
 * quits when it resumes.
 */
#include "assets/resource_manager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "assets/crc32.h"
#include "assets/object_manager.h"
#include "engine/coroutine.h"
#include "engine/log.h"
#include "engine/resources/requests.h"
#include "engine/resources/resources.h"
#include "engine/time.h"

namespace Trelm::AssetFramework {

using engine::Debug;

namespace {
float Now() { return engine::Time::realtimeSinceStartup(); }
const std::string& NameOf(const std::shared_ptr<ResouceObj>& resObj) {
  // Static, so that the returned reference stays valid when there is no record or no clone to
  // name.
  static const std::string empty;
  auto* go = resObj ? resObj->m_CloneObj.Get() : nullptr;
  return go ? go->name() : empty;
}
}  // namespace

ResourceManager::ResourceManager()
    : m_AsyncLoadResParamPool(ObjectManager::Instance().GetOrCreatClassPool<AsyncLoadResParam>(kLoadParamPoolSize)),
      m_AsyncCallBackPool(ObjectManager::Instance().GetOrCreatClassPool<AsyncCallBack>(kCallBackPoolSize)) {}

int64_t ResourceManager::NowTicks() {
  // Seconds times 1e7 gives ticks of 100 ns: 0.02 s becomes 200000, which is MAXLOADRESTIME.
  return static_cast<int64_t>(std::llround(engine::Time::clock().Seconds() * 1e7));
}

void ResourceManager::Init(engine::MonoBehaviour* mono) {
  if (auto* old = m_Startmono.Get(); old && m_LoadRoutine.IsRunning()) old->StopCoroutine(m_LoadRoutine);
  // The routine of an earlier start is gone with whatever it was loading: every queued or
  // half-loaded request ends now, its waiters called with nothing, so none waits for ever and
  // a later request for the same key starts afresh.
  ++m_Generation;
  // Runs before the new routine starts, so loads queued by the abandoned waiters' callbacks land
  // in clean lists and are served by that routine.
  AbandonQueuedLoads();
  m_Startmono = mono;
  if (mono) m_LoadRoutine = mono->StartCoroutine(AsyncLoadCor());
}

void ResourceManager::AbandonQueuedLoads() {
  if (m_InFlightItem) {
    DropBundleLoad(m_InFlightItem);
    m_InFlightItem = nullptr;
  }
  // In the order they would have been served: the one under way (known to the map only), then
  // the lists by priority.
  std::vector<std::shared_ptr<AsyncLoadResParam>> requests;
  for (auto& [crc, request] : m_LoadingAssetDic) {
    const auto& list = m_LoadingAssetList[static_cast<size_t>(request->m_Priority)];
    if (std::find(list.begin(), list.end(), request) == list.end()) requests.push_back(request);
  }
  for (auto& list : m_LoadingAssetList) {
    requests.insert(requests.end(), list.begin(), list.end());
    list.clear();
  }
  // Map and lists are both empty before the first waiter is called; a callback that asks for the
  // same key again therefore makes a new request instead of joining one that is ending.
  m_LoadingAssetDic.clear();
  for (const auto& request : requests) {
    Debug::LogWarning("the load of " + request->m_Path + " was abandoned: the loader started again");
    CallWaiters(request, nullptr, nullptr);
  }
}

// Unlike Init, this calls no waiter and gives no bundle reference back: queues, cache and the item
// in flight are simply forgotten, and CreatGuid counts from 0 again.
void ResourceManager::ResetState() {
  if (auto* host = m_Startmono.Get(); host && m_LoadRoutine.IsRunning()) host->StopCoroutine(m_LoadRoutine);
  ++m_Generation;
  m_Startmono.Reset();
  m_LoadRoutine = {};
  m_NoRefrenceAssetMapList.Clear();
  m_AssetDic.clear();
  for (auto& list : m_LoadingAssetList) list.clear();
  m_LoadingAssetDic.clear();
  m_InFlightItem = nullptr;
  m_AllAtlasDic.clear();
  m_Guid = 0;
}

void ResourceManager::AddRef(const std::shared_ptr<ResouceItem>& item, int32_t n) {
  item->SetRefCount(item->RefCount() + n);
  // Referenced again: the trim of the unreferenced list must never meet it.
  if (item->RefCount() > 0) m_NoRefrenceAssetMapList.Remove(item);
}

// With addrefcount 0 this is a lookup that leaves the count alone, though it still refreshes the
// last use time. Callers that may yet reject the asset use 0 and count afterwards.
std::shared_ptr<ResouceItem> ResourceManager::GetCacheResouceItem(uint32_t crc, int32_t addrefcount) {
  auto it = m_AssetDic.find(crc);
  if (it == m_AssetDic.end() || !it->second) return nullptr;
  auto& item = it->second;
  if (addrefcount != 0) AddRef(item, addrefcount);
  item->m_LastUseTime = Now();
  return item;
}

// Stores a loaded asset under the item's own m_Crc and adds the references. With a null item or
// asset it only trims and logs, so the caller still has to return the bundle references through
// DropBundleLoad.
void ResourceManager::CacheResource(const std::string& path, std::shared_ptr<ResouceItem>& item, uint32_t crc,
                                    std::shared_ptr<engine::Asset> obj, int32_t addrefcount) {
  (void)crc;
  // Trimmed before the new entry goes in, and also on a failed load.
  WashOut();
  if (!item) {
    Debug::LogError("ResouceItem is null, path: " + path);
    return;
  }
  if (!obj) {
    Debug::LogError("ResouceLoad Fail :  " + path);
    return;
  }
  item->m_Obj = std::move(obj);
  // The instance id is what ReleaseResouce searches for when it is given an asset instead of a
  // key.
  item->m_Guid = item->m_Obj->GetInstanceID();
  item->m_LastUseTime = Now();
  AddRef(item, addrefcount);
  m_AssetDic[item->m_Crc] = item;
}

// Does nothing while references remain. Without destroyCache the item stays cached and goes to the
// head of the unreferenced list, which leaves the one released longest ago at the tail, where
// WashOut takes from.
void ResourceManager::DestoryResouceItme(const std::shared_ptr<ResouceItem>& item, bool destroyCache) {
  if (!item || item->RefCount() > 0) return;
  if (!destroyCache) {
    m_NoRefrenceAssetMapList.InsertToHead(item);
    return;
  }
  auto it = m_AssetDic.find(item->m_Crc);
  // The key may be gone or may belong to a different item by now; then nothing is released, so the
  // bundles are not given back twice.
  if (it == m_AssetDic.end() || it->second != item) return;
  // The caller must pass a pointer of its own, not a reference to the map's slot: this erase
  // destroys the slot, and item is still used below.
  m_AssetDic.erase(it);
  m_NoRefrenceAssetMapList.Remove(item);
  ObjectManager::Instance().ClearPoolObject(item->m_Crc);
  AssetBundleManager::Instance().ReleaseAsset(item);
  item->m_Obj = nullptr;
}

// Releases do not trim, so the list can pass 500 until the next CacheResource. Each round takes up
// to 250 from the tail and the size is then checked again: 500 ends at 250, and 760 goes to 510
// and then 260.
void ResourceManager::WashOut() {
  while (m_NoRefrenceAssetMapList.Size() >= MAXCACHECOUNT) {
    for (int32_t i = 0; i < MAXCACHECOUNT / 2; ++i) {
      auto item = m_NoRefrenceAssetMapList.Back();
      if (!item) break;
      // Every step takes the tail off the list, so the trim always ends: an entry that is
      // referenced again, or no longer cached, only leaves the list.
      if (item->RefCount() <= 0) DestoryResouceItme(item, true);
      m_NoRefrenceAssetMapList.Remove(item);
    }
  }
}

std::shared_ptr<engine::Asset> ResourceManager::LoadTyped(const std::string& path, engine::AssetKind kind,
                                                          IsType isType) {
  if (path.empty()) return nullptr;
  const uint32_t crc = Crc32::GetCrc32(path);
  // Looked up without counting, because the type has to match before the caller owns a reference.
  if (auto item = GetCacheResouceItem(crc, 0)) {
    // One cached object serves a path; a request for another type gets nothing and counts nothing.
    if (!isType(item->m_Obj.get())) return nullptr;
    AddRef(item, 1);
    return item->m_Obj;
  }
  std::shared_ptr<engine::Asset> obj;
  auto item = AssetBundleManager::Instance().LoadResouceAssetBundle(crc);
  if (item && item->m_AssetBundle) {
    // The item may already hold its asset, which is then used instead of loading it again.
    obj = item->m_Obj ? item->m_Obj : item->m_AssetBundle->LoadAsset(item->m_AssetName, kind);
    // An asset of the wrong type is treated as a failed load: CacheResource logs it and stores
    // nothing, and the bundle references go back below.
    if (obj && !isType(obj.get())) obj = nullptr;
  }
  CacheResource(path, item, crc, obj, 1);
  if (!obj) DropBundleLoad(item);
  return obj;
}

void ResourceManager::DropBundleLoad(const std::shared_ptr<ResouceItem>& item) {
  if (item) AssetBundleManager::Instance().ReleaseAsset(item);
}

std::shared_ptr<ResouceObj> ResourceManager::LoadResource(const std::string& path,
                                                          const std::shared_ptr<ResouceObj>& resObj) {
  if (!resObj) return nullptr;
  // A key already set in the record wins over the path; the CRC is worked out only when the key is
  // 0.
  const uint32_t crc = resObj->m_Crc == 0 ? Crc32::GetCrc32(path) : resObj->m_Crc;
  if (auto item = GetCacheResouceItem(crc, 1)) {
    resObj->m_ResItem = item;
    return resObj;
  }
  auto item = AssetBundleManager::Instance().LoadResouceAssetBundle(crc);
  if (!item) return nullptr;
  auto obj = item->m_Obj ? item->m_Obj : item->m_AssetBundle->LoadAsset(item->m_AssetName);
  if (!obj) {
    DropBundleLoad(item);
    return nullptr;
  }
  CacheResource(path, item, crc, obj, 1);
  // The record that causes the load decides whether ClearCache may free the asset. A cache hit
  // above leaves the flag as it is.
  item->m_Clear = resObj->m_bClear;
  resObj->m_ResItem = item;
  return resObj;
}

void ResourceManager::PreloadRes(const std::string& path) {
  if (path.empty()) return;
  const uint32_t crc = Crc32::GetCrc32(path);
  if (GetCacheResouceItem(crc, 0)) return;
  auto item = AssetBundleManager::Instance().LoadResouceAssetBundle(crc);
  if (!item) {
    // The null item makes this call log the failure; nothing is cached.
    CacheResource(path, item, crc, nullptr, 1);
    return;
  }
  auto obj = item->m_Obj ? item->m_Obj : item->m_AssetBundle->LoadAsset(item->m_AssetName);
  CacheResource(path, item, crc, obj, 1);
  if (!obj) {
    DropBundleLoad(item);
    return;
  }
  item->m_Clear = true;
  // CacheResource added one reference and this takes it off again. The detour matters: the release
  // is what puts the item in the unreferenced list, where the trim can find it. An item cached
  // with a count of 0 would not be in that list.
  ReleaseResouce(obj, false);
}

void ResourceManager::AsyncLoadResource(const std::string& path, OnAsyncObjFinish dealFinish,
                                        LoadResPriority priority, bool isSprite, AssetParam param1,
                                        AssetParam param2, AssetParam param3, uint32_t crc) {
  if (crc == 0) crc = Crc32::GetCrc32(path);
  if (auto item = GetCacheResouceItem(crc, 1)) {
    // A hit calls back before this function returns, so the caller's own state must be ready by
    // then. A miss calls back later, from the load routine.
    if (dealFinish) dealFinish(path, LoadedObject(item->m_Obj), param1, param2, param3);
    return;
  }
  auto callBack = Queue(crc, path, isSprite, priority);
  callBack->m_DealObjFinish = std::move(dealFinish);
  callBack->m_Param1 = std::move(param1);
  callBack->m_Param2 = std::move(param2);
  callBack->m_Param3 = std::move(param3);
}

std::shared_ptr<AsyncCallBack> ResourceManager::Queue(uint32_t crc, const std::string& path, bool isSprite,
                                                      LoadResPriority priority) {
  // The map keeps a request until it finishes, even after the routine has taken it off its list. A
  // waiter arriving during the load therefore joins it and is still counted, since FinishRequest
  // counts the waiters after the load.
  auto& para = m_LoadingAssetDic[crc];
  if (!para) {
    para = m_AsyncLoadResParamPool.Spawn(true);
    para->m_Crc = crc;
    para->m_Path = path;
    para->m_Sprite = isSprite;
    // Must keep naming the list the request is in, because CancleLoad and AbandonQueuedLoads look
    // for it there.
    para->m_Priority = priority;
    m_LoadingAssetList[static_cast<size_t>(priority)].push_back(para);
  }
  auto callBack = m_AsyncCallBackPool.Spawn(true);
  para->m_CallBackList.push_back(callBack);
  return callBack;
}

void ResourceManager::AsyncLoadResource(const std::string& path, const std::shared_ptr<ResouceObj>& resObj,
                                        OnAsyncFinsih dealFinish, LoadResPriority priority) {
  if (!resObj) return;
  // The record's key is used as it stands; the path goes only into messages and callbacks.
  const uint32_t crc = resObj->m_Crc;
  if (auto item = GetCacheResouceItem(crc, 1)) {
    resObj->m_ResItem = item;
    if (dealFinish) dealFinish(path, resObj, {}, {}, {});
    return;
  }
  auto callBack = Queue(crc, path, false, priority);
  callBack->m_DealFinish = std::move(dealFinish);
  callBack->m_ResObj = resObj;
}

// True means that the whole request was dropped. False can also mean that this record's waiters
// were removed while others still wait for the same key.
bool ResourceManager::CancleLoad(const std::shared_ptr<ResouceObj>& res) {
  if (!res) return false;
  auto it = m_LoadingAssetDic.find(res->m_Crc);
  if (it == m_LoadingAssetDic.end()) return false;
  auto para = it->second;
  auto& list = m_LoadingAssetList[static_cast<size_t>(para->m_Priority)];
  auto pos = std::find(list.begin(), list.end(), para);
  if (pos == list.end()) return false;  // being loaded now
  auto& callBacks = para->m_CallBackList;
  // Walks backwards so that an erase does not shift the entries still to be visited.
  for (size_t i = callBacks.size(); i-- > 0;) {
    auto callBack = callBacks[i];
    if (callBack && callBack->m_ResObj == res) {
      callBack->Reset();
      m_AsyncCallBackPool.Recycle(callBack);
      callBacks.erase(callBacks.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (!callBacks.empty()) return false;
  // The list and the position in it were found before this Reset, so the erase below does not
  // depend on what is left in the request.
  para->Reset();
  list.erase(pos);
  m_AsyncLoadResParamPool.Recycle(para);
  m_LoadingAssetDic.erase(it);
  return true;
}

// Also finds the request being loaded now. The pointer is borrowed: the request goes back to its
// pool when it is finished or cancelled.
const AsyncLoadResParam* ResourceManager::FindLoading(uint32_t crc) const {
  auto it = m_LoadingAssetDic.find(crc);
  return it == m_LoadingAssetDic.end() ? nullptr : it->second.get();
}

// Leaves out the request being loaded, which has already been taken off its list.
size_t ResourceManager::QueuedCount(LoadResPriority priority) const {
  return m_LoadingAssetList[static_cast<size_t>(priority)].size();
}

void ResourceManager::FinishRequest(const std::shared_ptr<AsyncLoadResParam>& loadingItem,
                                    std::shared_ptr<ResouceItem> item, std::shared_ptr<engine::Asset> obj) {
  // One reference per waiter is added in a single step: three waiters raise the count by 3 before
  // the first of them is called, so a callback that releases at once cannot free the asset under
  // the others.
  CacheResource(loadingItem->m_Path, item, loadingItem->m_Crc, obj,
                static_cast<int32_t>(loadingItem->m_CallBackList.size()));
  if (!obj) {
    DropBundleLoad(item);
    // The waiters learn of the failure from a record without item: nothing was counted for them.
    item = nullptr;
  }
  // The key leaves the queue before any callback runs: a callback that asks for the same path
  // again then finds the cached asset (and counts its own reference) instead of joining a list
  // that has already been counted.
  m_LoadingAssetDic.erase(loadingItem->m_Crc);
  CallWaiters(loadingItem, std::move(item), std::move(obj));
}

void ResourceManager::CallWaiters(const std::shared_ptr<AsyncLoadResParam>& loadingItem,
                                  std::shared_ptr<ResouceItem> item, std::shared_ptr<engine::Asset> obj) {
  const std::string path = loadingItem->m_Path;
  // Taken off the request before any callback runs, which may queue loads of its own.
  std::vector<std::shared_ptr<AsyncCallBack>> callBacks;
  callBacks.swap(loadingItem->m_CallBackList);
  const LoadedObject loaded(obj);
  for (auto& callBack : callBacks) {
    if (!callBack) continue;
    // Caught per waiter: a callback that throws is logged and the remaining waiters are still
    // called.
    try {
      bool called = false;
      if (callBack->m_DealFinish && callBack->m_ResObj) {
        auto& resObj = callBack->m_ResObj;
        // Set before the callback so that it can read the result from the record; after a failed
        // load this is null.
        resObj->m_ResItem = item;
        callBack->m_DealFinish(path, resObj, resObj->m_Param1, resObj->m_Param2, resObj->m_Param3);
        called = true;
      }
      if (callBack->m_DealObjFinish) {
        callBack->m_DealObjFinish(path, loaded, callBack->m_Param1, callBack->m_Param2, callBack->m_Param3);
        called = true;
      }
      if (!called) Debug::LogError("资源加载失败，回调或者对象为空！" + path);
      callBack->Reset();
      m_AsyncCallBackPool.Recycle(callBack);
    } catch (const std::exception& e) {
      const std::string what = e.what();
      Debug::LogError("异步加载出现异常，请根据错误日志进行排查：" + (what.empty() ? std::string("异常信息为空") : what));
    } catch (...) {
      Debug::LogError(std::string("异步加载出现异常，请根据错误日志进行排查：") + "异常信息为空");
    }
  }
  // Recycled only after the last callback, so a load queued by one of them is not handed this same
  // object while it is still in use.
  loadingItem->Reset();
  m_AsyncLoadResParamPool.Recycle(loadingItem);
}

engine::Coroutine ResourceManager::AsyncLoadCor() {
  // Kept in the coroutine and compared after each wait. On a mismatch it returns before touching
  // any member, because the queues and the item in flight then belong to a later start.
  const uint64_t generation = m_Generation;
  int64_t lastYiledTime = NowTicks();
  for (;;) {
    bool haveYield = false;
    for (int32_t i = 0; i < static_cast<int32_t>(LoadResPriority::RES_NUM); ++i) {
      // Urgent work is looked for again before each request, so lists 0 and 1 are drained before
      // list 2 gets a turn. If serving list 2 queues something in list 0, that goes first on the
      // next turn.
      if (!m_LoadingAssetList[0].empty())
        i = 0;
      else if (!m_LoadingAssetList[1].empty())
        i = 1;
      auto& loadingList = m_LoadingAssetList[static_cast<size_t>(i)];
      if (loadingList.empty()) continue;
      auto loadingItem = loadingList.front();
      // Off the list but still in the map: this is how CancleLoad and AbandonQueuedLoads tell that
      // loading has begun.
      loadingList.pop_front();

      std::shared_ptr<engine::Asset> obj;
      auto item = AssetBundleManager::Instance().LoadResouceAssetBundle(loadingItem->m_Crc);
      if (item && item->m_AssetBundle) {
        auto request = item->m_AssetBundle->LoadAssetAsync(
            item->m_AssetName, loadingItem->m_Sprite ? engine::AssetKind::Sprite : engine::AssetKind::Any);
        // Its bundle references are given back by a new start if this routine dies waiting.
        m_InFlightItem = item;
        co_await request;
        if (generation != m_Generation) co_return;
        m_InFlightItem = nullptr;
        obj = request->asset;
        // Time spent waiting for the bundle is not this routine's work, so the 20 ms start again
        // here.
        lastYiledTime = NowTicks();
      }
      FinishRequest(loadingItem, std::move(item), std::move(obj));

      if (NowTicks() - lastYiledTime > MAXLOADRESTIME) {
        co_await engine::NextFrame{};
        if (generation != m_Generation) co_return;
        lastYiledTime = NowTicks();
        haveYield = true;
      }
    }
    // A pass that did not yield must wait for a frame here; with empty queues the outer loop would
    // otherwise spin without ever giving control back. A pass that has yielded goes straight on
    // unless its 20 ms are used up again.
    if (!haveYield || NowTicks() - lastYiledTime > MAXLOADRESTIME) {
      lastYiledTime = NowTicks();
      co_await engine::NextFrame{};
      if (generation != m_Generation) co_return;
    }
  }
}

// Returns the new count, or 0 when the key is not cached.
int32_t ResourceManager::IncreaseResouceRef(uint32_t crc, int32_t count) {
  auto it = m_AssetDic.find(crc);
  if (it == m_AssetDic.end() || !it->second) return 0;
  AddRef(it->second, count);
  it->second->m_LastUseTime = Now();
  return it->second->RefCount();
}

int32_t ResourceManager::IncreaseResouceRef(const std::shared_ptr<ResouceObj>& resObj, int32_t count) {
  return resObj ? IncreaseResouceRef(resObj->m_Crc, count) : 0;
}

// Changes the number only: reaching 0 here neither frees the asset nor puts it in the unreferenced
// list, as ReleaseResouce does.
int32_t ResourceManager::DecreaseResoucerRef(uint32_t crc, int32_t count) {
  auto it = m_AssetDic.find(crc);
  if (it == m_AssetDic.end() || !it->second) return 0;
  it->second->SetRefCount(it->second->RefCount() - count);
  return it->second->RefCount();
}

int32_t ResourceManager::DecreaseResoucerRef(const std::shared_ptr<ResouceObj>& resObj, int32_t count) {
  return resObj ? DecreaseResoucerRef(resObj->m_Crc, count) : 0;
}

bool ResourceManager::ReleaseResouce(const std::shared_ptr<ResouceObj>& resObj, bool destoryObj) {
  if (!resObj) return false;
  auto it = m_AssetDic.find(resObj->m_Crc);
  if (it == m_AssetDic.end() || !it->second) {
    Debug::LogError("AssetDic里不存在改资源：" + NameOf(resObj) + "  可能释放了多次");
    return false;
  }
  auto item = it->second;
  // The clone is destroyed before the asset it was made from can be freed. When the key is not
  // cached, the function has returned above and the clone is left alone.
  if (auto* go = resObj->m_CloneObj.Get()) engine::Object::Destroy(go);
  item->SetRefCount(item->RefCount() - 1);
  DestoryResouceItme(item, destoryObj);
  return true;
}

bool ResourceManager::ReleaseResouce(const std::shared_ptr<engine::Asset>& obj, bool destoryObj) {
  if (!obj) return false;
  const int32_t guid = obj->GetInstanceID();
  std::shared_ptr<ResouceItem> item;
  // An asset does not carry its cache key, so the whole cache is searched by instance id; the cost
  // grows with the number of cached assets.
  for (const auto& [crc, res] : m_AssetDic)
    if (res && res->m_Guid == guid) item = res;
  if (!item) {
    Debug::LogError("AssetDic里不存在改资源：" + obj->name() + "  可能释放了多次");
    return false;
  }
  item->SetRefCount(item->RefCount() - 1);
  DestoryResouceItme(item, destoryObj);
  return true;
}

bool ResourceManager::ReleaseResouce(const std::string& path, bool destoryObj) {
  if (path.empty()) return false;
  auto it = m_AssetDic.find(Crc32::GetCrc32(path));
  if (it == m_AssetDic.end() || !it->second) {
    Debug::LogError("AssetDic里不存在改资源：" + path + "  可能释放了多次");
    return false;
  }
  // A copy of the pointer keeps the item alive while DestoryResouceItme erases its map entry.
  auto item = it->second;
  item->SetRefCount(item->RefCount() - 1);
  DestoryResouceItme(item, destoryObj);
  return true;
}

void ResourceManager::ClearCache() {
  // Collected first because DestoryResouceItme erases from m_AssetDic, which would break a loop
  // running over it. Items still referenced are collected too, but that call skips them.
  std::vector<std::shared_ptr<ResouceItem>> clearable;
  for (const auto& [crc, item] : m_AssetDic)
    if (item && item->m_Clear) clearable.push_back(item);
  for (const auto& item : clearable) DestoryResouceItme(item, true);
  m_AllAtlasDic.clear();
  if (auto* host = m_Startmono.Get()) host->StartCoroutine(UnloadUnusedLater());
}

// Uses no member of the manager, so it needs no generation check after the wait.
engine::Coroutine ResourceManager::UnloadUnusedLater() {
  co_await engine::WaitForSeconds(4.0f);
  engine::Resources::UnloadUnusedAssets();
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadAtlasSprite(const std::string& atlasPath,
                                                                 const std::string& name) {
  if (atlasPath.empty()) return nullptr;
  std::string path = atlasPath;
  // Completed before the table lookup, so "ui/main" and "ui/main.spriteatlas" share one entry.
  if (!path.ends_with(".spriteatlas")) path += ".spriteatlas";
  std::shared_ptr<engine::SpriteAtlas> atlas;
  // An entry whose atlas is no longer alive counts as missing and is loaded again.
  if (auto it = m_AllAtlasDic.find(path); it != m_AllAtlasDic.end() && engine::Alive(it->second)) atlas = it->second;
  if (!atlas) {
    const uint32_t crc = Crc32::GetCrc32(path);
    auto item = GetCacheResouceItem(crc, 1);
    if (item && item->m_AssetBundle) {
      atlas = item->m_AssetBundle->LoadAsset<engine::SpriteAtlas>(path);
    } else {
      item = AssetBundleManager::Instance().LoadResouceAssetBundle(crc);
      if (!item || !item->m_AssetBundle) return nullptr;
      atlas = item->m_AssetBundle->LoadAsset<engine::SpriteAtlas>(path);
      if (!atlas) DropBundleLoad(item);
    }
    // A null atlas is ignored here and then logged by LoadSpriteFormAltas, which returns null for
    // it.
    CacheSpriteAtlas(path, atlas);
  }
  return LoadSpriteFormAltas(atlas, name);
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadSpriteFormAltas(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                                     const std::string& name) {
  if (!engine::Alive(atlas)) {
    Debug::LogError("没有找到该图集 请检查图集路径是否正确！ 图片名：" + name);
    return nullptr;
  }
  auto sprite = atlas->GetSprite(name);
  if (!sprite) Debug::LogError("没有找到名字为" + name + "的图片 请检查图片名称是否正确！");
  return sprite;
}

void ResourceManager::CacheSpriteAtlas(const std::string& path, const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  if (!atlas) return;
  auto& slot = m_AllAtlasDic[path];
  // A live entry is kept; only a new or dead slot takes the given atlas.
  if (!engine::Alive(slot)) slot = atlas;
}

}  // namespace Trelm::AssetFramework
