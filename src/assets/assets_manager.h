#pragma once
// The assets facade: what game code calls to load assets and make objects. It forwards every
// call to a loader (IResourceInterface); the entry object gives it the asset framework's
// AssetsLoader at creation. The facade adds the suffix rules of each asset kind, callbacks in
// the caller's terms and two skin helpers. Main thread only.
//
// Suffix rules (they decide the key, the CRC-32 of the full path): sprites end in ".png",
// textures in ".jpg" or ".png" (".jpg" added when neither), audio clips in ".mp3", atlases in
// ".spriteatlas", templates in ".prefab"; text, settings, font and byte loads take the path as
// given.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_enums.h"
#include "assets/object_manager.h"
#include "assets/resource_item.h"
#include "core/singleton.h"
#include "core/ui_targets.h"
#include "engine/delegate.h"
#include "engine/resources/audio_clip.h"
#include "engine/resources/font_asset.h"
#include "engine/resources/scriptable_object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/text_asset.h"
#include "engine/resources/texture2d.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// (the made object, or null when it is no scene object; the caller's value)
using InstansObjCallback = engine::Delegate<void(engine::GameObject* obj, const Trelm::AssetFramework::AssetParam& param)>;
using TextureCallback = engine::Delegate<void(std::shared_ptr<engine::Texture2D> texture)>;

class IResourceInterface {
 public:
  virtual ~IResourceInterface() = default;
  virtual void PreLoadObj(const std::string& path, int32_t count, bool clear) = 0;
  virtual void PreLoadRes(const std::string& path) = 0;
  virtual std::shared_ptr<engine::TextAsset> LoadTextAsset(const std::string& path) = 0;
  virtual std::shared_ptr<engine::ScriptableObject> LoadScriptbleObject(const std::string& path) = 0;
  virtual std::shared_ptr<engine::AudioClip> LoadAudio(const std::string& path) = 0;
  virtual std::shared_ptr<engine::FontAsset> LoadFont(const std::string& path) = 0;
  // The text asset's text as UTF-8 bytes; nullopt when it does not load.
  virtual std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path) = 0;
  virtual std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) = 0;
  virtual std::shared_ptr<engine::Sprite> LoadAtlasSprite(const std::string& atlasPath, const std::string& spriteName) = 0;
  virtual std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& path) = 0;
  virtual engine::GameObject* LoadView(const std::string& path) = 0;
  virtual engine::GameObject* InstansObj(const std::string& path, engine::Transform* parent, bool LocalPosIsZroe,
                                         bool localScaleIsOne, bool bClear) = 0;
  virtual int64_t InstansObjAsync(const std::string& path, InstansObjCallback callback,
                                  Trelm::AssetFramework::LoadResPriority priority,
                                  Trelm::AssetFramework::AssetParam param, bool bClear) = 0;
  virtual void LoadSpriteAsync(const std::string& path, core::IImageTarget* image, bool setNativeSize) = 0;
  virtual void LoadTextureAsync(const std::string& path, TextureCallback callback) = 0;
  virtual void ReleaseObj(engine::GameObject* obj, bool destoryCache, int32_t maxCacheCount, bool recycleParent) = 0;
  virtual void CleraObjectPool(const std::string& path) = 0;
  virtual void CleraPool() = 0;
  virtual void ClearAssetsCache() = 0;
};

namespace Trelm::AssetFramework {

// The asset framework's loader: the resource and object managers behind the facade.
class AssetsLoader : public IResourceInterface {
 public:
  void PreLoadObj(const std::string& path, int32_t count, bool clear) override;
  void PreLoadRes(const std::string& path) override;
  std::shared_ptr<engine::TextAsset> LoadTextAsset(const std::string& path) override;
  std::shared_ptr<engine::ScriptableObject> LoadScriptbleObject(const std::string& path) override;
  std::shared_ptr<engine::AudioClip> LoadAudio(const std::string& path) override;
  std::shared_ptr<engine::FontAsset> LoadFont(const std::string& path) override;
  std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path) override;
  std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) override;
  std::shared_ptr<engine::Sprite> LoadAtlasSprite(const std::string& atlasPath, const std::string& spriteName) override;
  std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& path) override;
  engine::GameObject* LoadView(const std::string& path) override;
  engine::GameObject* InstansObj(const std::string& path, engine::Transform* parent, bool LocalPosIsZroe,
                                 bool localScaleIsOne, bool bClear) override;
  int64_t InstansObjAsync(const std::string& path, InstansObjCallback callback, LoadResPriority priority,
                          AssetParam param, bool bClear) override;
  void LoadSpriteAsync(const std::string& path, core::IImageTarget* image, bool setNativeSize) override;
  void LoadTextureAsync(const std::string& path, TextureCallback callback) override;
  void ReleaseObj(engine::GameObject* obj, bool destoryCache, int32_t maxCacheCount, bool recycleParent) override;
  void CleraObjectPool(const std::string& path) override;
  void CleraPool() override;
  void ClearAssetsCache() override;

 private:
  void OnInstansObjFinish(const std::string& path, const LoadedObject& obj, const AssetParam& param1,
                          const AssetParam& param2, const AssetParam& param3);
  void OnLoadSpriteFinish(const std::string& path, const LoadedObject& obj, const AssetParam& param1,
                          const AssetParam& param2, const AssetParam& param3);
  void OnLoadTextureFinish(const std::string& path, const LoadedObject& obj, const AssetParam& param1,
                           const AssetParam& param2, const AssetParam& param3);
};

}  // namespace Trelm::AssetFramework

// The skin preview component on the template "Assets/GameData/GameHall/Prefabs/DynamicItem/Skin".
// The shop's skin component derives from it.
class SkinComponentBase : public engine::MonoBehaviour {
 public:
  using Callback = engine::Delegate<void(SkinComponentBase* skin)>;
  virtual void LoadSkinObject(int32_t skinId, Callback callback) = 0;
  virtual void LoadSkinIcon(int32_t skinId, Callback callback, float width, float height) = 0;
  // Hands what the preview loaded back to the assets manager; the base gives back the preview
  // object itself.
  virtual void Release();
};

class AssetsManager : public Singleton<AssetsManager> {
 public:
  static constexpr const char* kSkinTemplatePath = "Assets/GameData/GameHall/Prefabs/DynamicItem/Skin";

  // Replaces the loader. The first call also connects the language tables to it.
  void SetResourceInterface(std::shared_ptr<IResourceInterface> loader);
  const std::shared_ptr<IResourceInterface>& ResourceInterface() const { return m_ResourceInterface; }

  void PreLoadObj(const std::string& path, int32_t count = 1, bool clear = false);
  void PreLoadRes(const std::string& path);
  std::shared_ptr<engine::TextAsset> LoadTextAsset(const std::string& path);
  std::shared_ptr<engine::ScriptableObject> LoadScriptbleObject(const std::string& path);
  // ".mp3" is added unless the path ends with it.
  std::shared_ptr<engine::AudioClip> LoadAudio(const std::string& path);
  // A font by its full path (".ttf" or ".otf" as given); null (logged) when it is missing.
  std::shared_ptr<engine::FontAsset> LoadFont(const std::string& path);
  std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
  std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
  std::shared_ptr<engine::Sprite> LoadAtlasSprite(const std::string& atlasPath, const std::string& spriteName);
  std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& path);
  engine::GameObject* LoadView(const std::string& path);
  engine::GameObject* InstansObj(const std::string& path, engine::Transform* parent = nullptr,
                                 bool LocalPosIsZroe = true, bool localScaleIsOne = true, bool bClear = true);
  int64_t InstansObjAsync(const std::string& path, InstansObjCallback callback,
                          Trelm::AssetFramework::LoadResPriority priority =
                              Trelm::AssetFramework::LoadResPriority::RES_MIDDLE,
                          Trelm::AssetFramework::AssetParam param = {}, bool bClear = true);
  // No suffix is added.
  void LoadSpriteAsync(const std::string& path, core::IImageTarget* image, bool setNativeSize = false);
  void LoadTextureAsync(const std::string& path, TextureCallback callback);
  // With destoryCache the object is destroyed (never pooled) and its template freed.
  void ReleaseObj(engine::GameObject* obj, bool destoryCache = false, int32_t maxCacheCount = -1,
                  bool recycleParent = true);
  void CleraObjectPool(const std::string& path);
  void CleraPool();
  void ClearAssetsCache();

  engine::GameObject* LoadSkinObject(int32_t skinId, engine::Transform* parent, SkinComponentBase::Callback callback);
  engine::GameObject* LoadSkinIcon(int32_t skinId, engine::Transform* parent, SkinComponentBase::Callback callback,
                                   float width = 0, float height = 0);
  // Asks the engine to forget that one texture.
  void UnloadTexture(const std::shared_ptr<engine::Texture2D>& texture);

  template <class T>
  Trelm::AssetFramework::ClassObjectPool<T>& GetOrCreatClassPool(int32_t maxcount) {
    return Trelm::AssetFramework::ObjectManager::Instance().GetOrCreatClassPool<T>(maxcount);
  }

 private:
  friend class Singleton<AssetsManager>;
  AssetsManager() = default;
  // The loader, or null with an error logged.
  IResourceInterface* Loader(const char* operation) const;

  std::shared_ptr<IResourceInterface> m_ResourceInterface;
};
