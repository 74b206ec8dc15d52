/*
 * Carries asset requests from features to the resource and object managers in two layers.
 * AssetsManager is the front: its loading calls fetch the installed loader through Loader, and
 * without one they log an error and give an empty result, so SetResourceInterface has to run
 * first. AssetsLoader does the work, sending plain assets to ResourceManager and scene objects to
 * ObjectManager. Asynchronous calls pack the caller's callback or target into AssetParam values,
 * which a matching finish method unpacks when the load ends.
 */
#include "assets/assets_manager.h"

#include "assets/crc32.h"
#include "assets/resource_manager.h"
#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources/resources.h"

namespace Trelm::AssetFramework {

void AssetsLoader::PreLoadObj(const std::string& path, int32_t count, bool clear) {
  ObjectManager::Instance().PreloadSceneObject(path, count, clear);
}

void AssetsLoader::PreLoadRes(const std::string& path) { ResourceManager::Instance().PreloadRes(path); }

std::shared_ptr<engine::TextAsset> AssetsLoader::LoadTextAsset(const std::string& path) {
  return ResourceManager::Instance().LoadResource<engine::TextAsset>(path);
}

std::shared_ptr<engine::ScriptableObject> AssetsLoader::LoadScriptbleObject(const std::string& path) {
  return ResourceManager::Instance().LoadResource<engine::ScriptableObject>(path);
}

std::shared_ptr<engine::AudioClip> AssetsLoader::LoadAudio(const std::string& path) {
  return ResourceManager::Instance().LoadResource<engine::AudioClip>(path);
}

std::shared_ptr<engine::FontAsset> AssetsLoader::LoadFont(const std::string& path) {
  return ResourceManager::Instance().LoadResource<engine::FontAsset>(path);
}

// Reads the file as a text asset and copies its characters one by one into bytes. An asset that
// does not load gives nullopt, while an empty one gives an empty vector, so callers can tell the
// two apart.
std::optional<std::vector<uint8_t>> AssetsLoader::LoadBytes(const std::string& path) {
  auto text = ResourceManager::Instance().LoadResource<engine::TextAsset>(path);
  if (!text) return std::nullopt;
  const std::string s = text->text();
  return std::vector<uint8_t>(s.begin(), s.end());
}

std::shared_ptr<engine::Sprite> AssetsLoader::LoadSprite(const std::string& path) {
  // "Icon" becomes "Icon.png" and "Icon.png" stays as it is. The test is case-sensitive and knows
  // no other suffix, so "Icon.jpg" would become "Icon.jpg.png".
  return ResourceManager::Instance().LoadResource<engine::Sprite>(path.ends_with(".png") ? path : path + ".png");
}

std::shared_ptr<engine::Sprite> AssetsLoader::LoadAtlasSprite(const std::string& atlasPath,
                                                              const std::string& spriteName) {
  return ResourceManager::Instance().LoadAtlasSprite(atlasPath, spriteName);
}

std::shared_ptr<engine::Texture2D> AssetsLoader::LoadTexture(const std::string& path) {
  // Both picture suffixes are accepted here, but a bare name gets ".jpg", not the ".png" of
  // LoadSprite. A PNG texture therefore has to be asked for with its suffix.
  const bool suffixed = path.ends_with(".jpg") || path.ends_with(".png");
  return ResourceManager::Instance().LoadResource<engine::Texture2D>(suffixed ? path : path + ".jpg");
}

// Creates the view under ObjectManager's WindowRoot, with its local position at zero and its local
// scale at one.
engine::GameObject* AssetsLoader::LoadView(const std::string& path) {
  auto& objects = ObjectManager::Instance();
  return objects.InstantiateObject(path, objects.WindowRoot.Get(), true, true, true);
}

engine::GameObject* AssetsLoader::InstansObj(const std::string& path, engine::Transform* parent, bool LocalPosIsZroe,
                                             bool localScaleIsOne, bool bClear) {
  return ObjectManager::Instance().InstantiateObject(path, parent, LocalPosIsZroe, localScaleIsOne, bClear);
}

int64_t AssetsLoader::InstansObjAsync(const std::string& path, InstansObjCallback callback, LoadResPriority priority,
                                      AssetParam param, bool bClear) {
  // The callback travels as the first parameter and the caller's own value as the second;
  // OnInstansObjFinish relies on this order.
  return ObjectManager::Instance().InstantiateObjectAsync(path, OnAsyncObjFinish(this, &AssetsLoader::OnInstansObjFinish),
                                                          priority, false, AssetParam(std::move(callback)),
                                                          std::move(param), {}, bClear);
}

void AssetsLoader::OnInstansObjFinish(const std::string&, const LoadedObject& obj, const AssetParam& param1,
                                      const AssetParam& param2, const AssetParam&) {
  // The pointer form of any_cast gives null instead of throwing when the stored type differs, so
  // the type has to be exactly the InstansObjCallback that was packed.
  const auto* callback = std::any_cast<InstansObjCallback>(&param1);
  if (!callback || !*callback) return;
  // Passed on without a null test, so the callback tests the object itself.
  engine::GameObject* go = obj.liveGameObject();
  (*callback)(go, param2);
}

// The image is held through a weak reference, because it may be destroyed while the sprite is
// still loading. setNativeSize is packed as a plain bool, the type the finish method asks for.
void AssetsLoader::LoadSpriteAsync(const std::string& path, core::IImageTarget* image, bool setNativeSize) {
  ResourceManager::Instance().AsyncLoadResource(path, OnAsyncObjFinish(this, &AssetsLoader::OnLoadSpriteFinish),
                                                LoadResPriority::RES_MIDDLE, true,
                                                AssetParam(engine::Weak<core::IImageTarget>(image)),
                                                AssetParam(setNativeSize));
}

void AssetsLoader::OnLoadSpriteFinish(const std::string&, const LoadedObject& obj, const AssetParam& param1,
                                      const AssetParam& param2, const AssetParam&) {
  // A failed load leaves the image with the sprite it already shows.
  if (!engine::Alive(obj.asset)) return;
  const auto* weak = std::any_cast<engine::Weak<core::IImageTarget>>(&param1);
  // Null when the target went away during the load; the result is then dropped.
  core::IImageTarget* image = weak ? weak->Get() : nullptr;
  if (!image) return;
  if (image->sprite()) image->SetSprite(nullptr);
  image->SetSprite(engine::AssetCast<engine::Sprite>(obj.asset));
  const auto* setNativeSize = std::any_cast<bool>(&param2);
  // Comes after SetSprite, so that the size is taken from the new sprite and not from the previous
  // one.
  if (setNativeSize && *setNativeSize) image->SetNativeSize();
}

void AssetsLoader::LoadTextureAsync(const std::string& path, TextureCallback callback) {
  ResourceManager::Instance().AsyncLoadResource(path, OnAsyncObjFinish(this, &AssetsLoader::OnLoadTextureFinish),
                                                LoadResPriority::RES_MIDDLE, false, AssetParam(std::move(callback)));
}

void AssetsLoader::OnLoadTextureFinish(const std::string&, const LoadedObject& obj, const AssetParam& param1,
                                       const AssetParam&, const AssetParam&) {
  // On a failed load the callback is not called at all, so a caller must not wait for it to learn
  // of the failure.
  if (!engine::Alive(obj.asset)) return;
  const auto* callback = std::any_cast<TextureCallback>(&param1);
  if (callback && *callback) (*callback)(engine::AssetCast<engine::Texture2D>(obj.asset));
}

void AssetsLoader::ReleaseObj(engine::GameObject* obj, bool destoryCache, int32_t maxCacheCount, bool recycleParent) {
  ObjectManager::Instance().ReleaseObject(obj, destoryCache, maxCacheCount, recycleParent);
}

void AssetsLoader::CleraObjectPool(const std::string& path) {
  // The pool is addressed by the CRC-32 of the path, so the path has to be the full one the
  // objects were created with. An empty path is ignored.
  if (!path.empty()) ObjectManager::Instance().ClearPoolObject(Crc32::GetCrc32(path));
}

void AssetsLoader::CleraPool() { ObjectManager::Instance().ClearCache(); }

// Empties the object pools before the resource cache, so the pooled objects are dealt with before
// the assets are.
void AssetsLoader::ClearAssetsCache() {
  ObjectManager::Instance().ClearCache();
  ResourceManager::Instance().ClearCache();
}

}  // namespace Trelm::AssetFramework

using Trelm::AssetFramework::AssetParam;
using Trelm::AssetFramework::LoadResPriority;

void AssetsManager::SetResourceInterface(std::shared_ptr<IResourceInterface> loader) {
  m_ResourceInterface = std::move(loader);
  // A text loader set earlier is kept. The one installed here looks up AssetsManager at each call
  // instead of capturing the loader, so it follows a later change of loader.
  if (!LocalizationDataConfig::textLoader)
    LocalizationDataConfig::textLoader = [](const std::string& path) -> std::optional<std::string> {
      auto text = AssetsManager::Instance().LoadTextAsset(path);
      if (!text) return std::nullopt;
      return text->text();
    };
}

// Gives the loader for one call, or null after logging the operation's name. The pointer does not
// own the loader, so callers use it at once and do not store it.
IResourceInterface* AssetsManager::Loader(const char* operation) const {
  if (!m_ResourceInterface) engine::Debug::LogError(std::string("AssetsManager.") + operation + ": no loader is set");
  return m_ResourceInterface.get();
}

void AssetsManager::PreLoadObj(const std::string& path, int32_t count, bool clear) {
  if (auto* l = Loader("PreLoadObj")) l->PreLoadObj(path, count, clear);
}

void AssetsManager::PreLoadRes(const std::string& path) {
  if (auto* l = Loader("PreLoadRes")) l->PreLoadRes(path);
}

std::shared_ptr<engine::TextAsset> AssetsManager::LoadTextAsset(const std::string& path) {
  auto* l = Loader("LoadTextAsset");
  return l ? l->LoadTextAsset(path) : nullptr;
}

std::shared_ptr<engine::ScriptableObject> AssetsManager::LoadScriptbleObject(const std::string& path) {
  auto* l = Loader("LoadScriptbleObject");
  return l ? l->LoadScriptbleObject(path) : nullptr;
}

// The ".mp3" suffix is added in this layer, unlike the picture suffixes: "Click" reaches the
// loader as "Click.mp3". Code that calls AssetsLoader::LoadAudio directly has to give the full
// name.
std::shared_ptr<engine::AudioClip> AssetsManager::LoadAudio(const std::string& path) {
  auto* l = Loader("LoadAudio");
  // A path that already names the clip keeps its single suffix.
  return l ? l->LoadAudio(path.ends_with(".mp3") ? path : path + ".mp3") : nullptr;
}

std::shared_ptr<engine::FontAsset> AssetsManager::LoadFont(const std::string& path) {
  auto* l = Loader("LoadFont");
  return l ? l->LoadFont(path) : nullptr;
}

std::optional<std::vector<uint8_t>> AssetsManager::LoadBytes(const std::string& path) {
  auto* l = Loader("LoadBytes");
  return l ? l->LoadBytes(path) : std::nullopt;
}

std::shared_ptr<engine::Sprite> AssetsManager::LoadSprite(const std::string& path) {
  auto* l = Loader("LoadSprite");
  return l ? l->LoadSprite(path) : nullptr;
}

std::shared_ptr<engine::Sprite> AssetsManager::LoadAtlasSprite(const std::string& atlasPath,
                                                               const std::string& spriteName) {
  auto* l = Loader("LoadAtlasSprite");
  return l ? l->LoadAtlasSprite(atlasPath, spriteName) : nullptr;
}

std::shared_ptr<engine::Texture2D> AssetsManager::LoadTexture(const std::string& path) {
  auto* l = Loader("LoadTexture");
  return l ? l->LoadTexture(path) : nullptr;
}

engine::GameObject* AssetsManager::LoadView(const std::string& path) {
  auto* l = Loader("LoadView");
  return l ? l->LoadView(path) : nullptr;
}

engine::GameObject* AssetsManager::InstansObj(const std::string& path, engine::Transform* parent, bool LocalPosIsZroe,
                                              bool localScaleIsOne, bool bClear) {
  auto* l = Loader("InstansObj");
  return l ? l->InstansObj(path, parent, LocalPosIsZroe, localScaleIsOne, bClear) : nullptr;
}

int64_t AssetsManager::InstansObjAsync(const std::string& path, InstansObjCallback callback, LoadResPriority priority,
                                       AssetParam param, bool bClear) {
  auto* l = Loader("InstansObjAsync");
  // Without a loader the result is 0 and the callback is dropped without being called.
  return l ? l->InstansObjAsync(path, std::move(callback), priority, std::move(param), bClear) : 0;
}

void AssetsManager::LoadSpriteAsync(const std::string& path, core::IImageTarget* image, bool setNativeSize) {
  if (auto* l = Loader("LoadSpriteAsync")) l->LoadSpriteAsync(path, image, setNativeSize);
}

void AssetsManager::LoadTextureAsync(const std::string& path, TextureCallback callback) {
  if (auto* l = Loader("LoadTextureAsync")) l->LoadTextureAsync(path, std::move(callback));
}

void AssetsManager::ReleaseObj(engine::GameObject* obj, bool destoryCache, int32_t maxCacheCount, bool recycleParent) {
  // Destroying overrides the cache limit: a call with destoryCache set and maxCacheCount 5 reaches
  // the loader with 0.
  if (auto* l = Loader("ReleaseObj")) l->ReleaseObj(obj, destoryCache, destoryCache ? 0 : maxCacheCount, recycleParent);
}

void AssetsManager::CleraObjectPool(const std::string& path) {
  if (auto* l = Loader("CleraObjectPool")) l->CleraObjectPool(path);
}

void AssetsManager::CleraPool() {
  if (auto* l = Loader("CleraPool")) l->CleraPool();
}

void AssetsManager::ClearAssetsCache() {
  if (auto* l = Loader("ClearAssetsCache")) l->ClearAssetsCache();
}

// Hands the component's own object back through ReleaseObj. An object that is missing or already
// destroyed is skipped, so a late call does nothing.
void SkinComponentBase::Release() {
  if (engine::GameObject* go = gameObject(); go && !go->destroyed()) AssetsManager::Instance().ReleaseObj(go);
}

// Creates the common skin template under the parent and leaves the loading of the skin itself to
// the component on it. Null means that the template could not be created, and the callback is then
// not called.
engine::GameObject* AssetsManager::LoadSkinObject(int32_t skinId, engine::Transform* parent,
                                                  SkinComponentBase::Callback callback) {
  engine::GameObject* go = InstansObj(kSkinTemplatePath, parent, true, true, true);
  if (!go) return nullptr;
  if (auto* skin = go->GetComponent<SkinComponentBase>())
    skin->LoadSkinObject(skinId, std::move(callback));
  else
    engine::Debug::LogError(std::string(kSkinTemplatePath) + " carries no skin component");
  return go;
}

// Works like LoadSkinObject on the same template, but asks the component for the icon and passes
// it the width and height.
engine::GameObject* AssetsManager::LoadSkinIcon(int32_t skinId, engine::Transform* parent,
                                                SkinComponentBase::Callback callback, float width, float height) {
  engine::GameObject* go = InstansObj(kSkinTemplatePath, parent, true, true, true);
  if (!go) return nullptr;
  if (auto* skin = go->GetComponent<SkinComponentBase>())
    skin->LoadSkinIcon(skinId, std::move(callback), width, height);
  else
    engine::Debug::LogError(std::string(kSkinTemplatePath) + " carries no skin component");
  return go;
}

// Goes straight to the engine, so it works without a loader and does not pass through
// ResourceManager.
void AssetsManager::UnloadTexture(const std::shared_ptr<engine::Texture2D>& texture) {
  engine::Resources::UnloadAsset(texture);
}
