#pragma once
// The records of the asset framework: an asset known from a bundle configuration and its
// cache state, a loaded bundle with its count, an object made from a template, and the queued
// loads with their waiters and callbacks.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_enums.h"
#include "engine/delegate.h"
#include "engine/game_object.h"
#include "engine/resources/asset.h"
#include "engine/resources/asset_bundle.h"

namespace Trelm::AssetFramework {

class OriginData;
class ResouceObj;

// What a finished load hands over: the loaded asset, or the scene object made from a template.
struct LoadedObject {
  std::shared_ptr<engine::Asset> asset;
  engine::GameObject* gameObject = nullptr;
  // The made object's instance id: a record read after the object went tells it apart from
  // a new object at the same address.
  int32_t gameObjectId = 0;

  LoadedObject() = default;
  LoadedObject(std::shared_ptr<engine::Asset> a) : asset(std::move(a)) {}
  LoadedObject(engine::GameObject* go) : gameObject(go), gameObjectId(go ? go->InstanceId() : 0) {}
  // The made object while it lives, else null.
  engine::GameObject* liveGameObject() const {
    return engine::Object::IsAlive(gameObject, gameObjectId) ? gameObject : nullptr;
  }
  explicit operator bool() const { return engine::Alive(asset) || liveGameObject() != nullptr; }
};

// Opaque values a caller passes through a queued load to its callback.
using AssetParam = std::any;

// (path, loaded asset or made object, param1, param2, param3)
using OnAsyncObjFinish = engine::Delegate<void(const std::string& path, const LoadedObject& obj,
                                               const AssetParam& param1, const AssetParam& param2,
                                               const AssetParam& param3)>;
// (path, instance record, param1, param2, param3)
using OnAsyncFinsih = engine::Delegate<void(const std::string& path, const std::shared_ptr<ResouceObj>& obj,
                                            const AssetParam& param1, const AssetParam& param2,
                                            const AssetParam& param3)>;

class ResouceItem {
 public:
  // CRC-32 of the asset path: the key.
  uint32_t m_Crc = 0;
  // The asset's name inside its bundle.
  std::string m_AssetName;
  // The bundle file that holds it.
  std::string m_ABName;
  // The module whose configuration listed it.
  BundleModuleEnum m_BundleModule = BundleModuleEnum::AllGame;
  std::vector<std::string> m_DependAssetBundle;
  // Set when the bundle is loaded for it.
  std::shared_ptr<engine::AssetBundle> m_AssetBundle;
  // The loaded asset; null until loaded.
  std::shared_ptr<engine::Asset> m_Obj;
  // The engine's instance id of m_Obj.
  int32_t m_Guid = 0;
  // Seconds since start-up at the last load or reference.
  float m_LastUseTime = 0.0f;
  // Whether a full cache clear may free it.
  bool m_Clear = true;

  int32_t RefCount() const { return m_RefCount; }
  // A value below 0 is stored and logged as an error.
  void SetRefCount(int32_t value);

 private:
  int32_t m_RefCount = 0;
};

class AssetBundleItem {
 public:
  std::shared_ptr<engine::AssetBundle> assetBundle;
  int32_t RefCount = 0;
  void Rest() {
    assetBundle.reset();
    RefCount = 0;
  }
};

// One object made from a template by the object manager.
class ResouceObj {
 public:
  // Key of its template.
  uint32_t m_Crc = 0;
  // The resource manager's cached template item.
  std::shared_ptr<ResouceItem> m_ResItem;
  // The scene object made from the template.
  engine::Weak<engine::GameObject> m_CloneObj;
  // Whether a pool clear may destroy it.
  bool m_bClear = true;
  // Id of the asynchronous request that made it; 0 for a synchronous one.
  int64_t m_Guid = 0;
  // In its pool now.
  bool m_Already = false;
  // Put it under the scene root when made.
  bool m_SetSceneParent = false;
  OnAsyncObjFinish m_DealFinish;
  AssetParam m_Param1, m_Param2, m_Param3;
  // The template's origin-data component on the object, or null.
  engine::Weak<OriginData> m_OriginData;
  // The engine's instance id of m_CloneObj while it is made (0 before), so the record can
  // leave the registry even after the object was destroyed by someone else.
  int32_t m_CloneObjId = 0;

  void Reset() {
    m_Crc = 0;
    m_Guid = 0;
    m_ResItem.reset();
    m_CloneObj.Reset();
    m_CloneObjId = 0;
    m_DealFinish = nullptr;
    m_Param1.reset();
    m_Param2.reset();
    m_Param3.reset();
    m_OriginData.Reset();
    m_Already = false;
    m_SetSceneParent = false;
    m_bClear = true;
  }
};

// One waiter of a queued load.
class AsyncCallBack {
 public:
  OnAsyncFinsih m_DealFinish;
  std::shared_ptr<ResouceObj> m_ResObj;
  OnAsyncObjFinish m_DealObjFinish;
  AssetParam m_Param1, m_Param2, m_Param3;
  void Reset() {
    m_DealFinish = nullptr;
    m_ResObj.reset();
    m_DealObjFinish = nullptr;
    m_Param1.reset();
    m_Param2.reset();
    m_Param3.reset();
  }
};

// One queued asset load.
class AsyncLoadResParam {
 public:
  std::vector<std::shared_ptr<AsyncCallBack>> m_CallBackList;
  uint32_t m_Crc = 0;
  std::string m_Path;
  // Load the sprite of an image.
  bool m_Sprite = false;
  LoadResPriority m_Priority = LoadResPriority::RES_SLOW;
  void Reset() {
    m_CallBackList.clear();
    m_Crc = 0;
    m_Path.clear();
    m_Sprite = false;
    m_Priority = LoadResPriority::RES_SLOW;
  }
};

}  // namespace Trelm::AssetFramework
