#pragma once
// Base of every loadable asset (text, settings, texture, sprite, atlas, audio clip, template,
// font).
// Assets are shared: whoever loads one holds a std::shared_ptr. Destroying an asset frees what
// it holds and makes every holder see it as gone, which is what "unload, destroying loaded
// objects" means for a bundle.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AssetKind : uint8_t {
  Any = 0,  // a request for whatever the file is
  TextAsset,
  Settings,
  Texture2D,
  Sprite,
  SpriteAtlas,
  AudioClip,
  Template,
  Font,
};

const char* AssetKindName(AssetKind kind);
std::optional<AssetKind> AssetKindFromName(std::string_view name);
// The kind a source file holds, by its extension (letter case ignored); nullopt for files that
// are no asset (sidecars, unknown extensions).
std::optional<AssetKind> AssetKindForFile(std::string_view path);
// Whether an entry stored as `stored` can be loaded as `requested` (an image serves both a
// texture and a sprite; Any takes everything).
bool AssetKindServes(AssetKind stored, AssetKind requested);
// The sidecar file that carries import settings of an asset (sprite pivot, border...).
std::string MetaFileFor(std::string_view path);

class Asset : public std::enable_shared_from_this<Asset> {
 public:
  static constexpr AssetKind kKind = AssetKind::Any;

  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  virtual AssetKind kind() const = 0;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int32_t GetInstanceID() const { return instanceId_; }

  bool IsDestroyed() const { return destroyed_; }
  // Frees the asset's contents; holders then see it as gone (Alive() is false). Main thread.
  void Destroy();

 protected:
  explicit Asset(std::string name);
  // Releases the payload (pixels, bytes...). Called once.
  virtual void OnDestroy() {}

 private:
  std::string name_;
  int32_t instanceId_;
  bool destroyed_ = false;
};

// The engine's "object != null": set and not destroyed.
inline bool Alive(const Asset* a) { return a != nullptr && !a->IsDestroyed(); }
template <class T>
bool Alive(const std::shared_ptr<T>& a) {
  return Alive(static_cast<const Asset*>(a.get()));
}

// A typed view of a loaded asset; null when it is of another type or destroyed.
template <class T>
std::shared_ptr<T> AssetCast(const std::shared_ptr<Asset>& a) {
  if (!Alive(a)) return nullptr;
  return std::dynamic_pointer_cast<T>(a);
}

}  // namespace engine
