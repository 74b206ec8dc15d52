/*
 * Turns the entries of one container into assets and caches them, so that repeated loads share an
 * object. Load and LoadAsync take an entry through the same stages: cache check, Decode, a
 * finishing step that may call the resolver, and Store. In LoadAsync the reading and decoding run
 * on the task pool, while the cache, the finishing step and the callback stay on the main thread.
 * Sprites are built over the texture of the same entry, which is cached under its own key.
 */
#include "engine/resources/asset_store.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/resources/audio_clip.h"
#include "engine/resources/font_asset.h"
#include "engine/resources/scriptable_object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/sprite_atlas.h"
#include "engine/resources/text_asset.h"
#include "engine/resources/texture2d.h"

namespace engine::detail {

namespace {
// The main-thread half of a load: most kinds are complete after decoding; a template still has
// to run its component readers, which may load what it refers to.
using Finisher = std::function<std::shared_ptr<Asset>(const AssetResolver&)>;

Finisher Ready(std::shared_ptr<Asset> a) {
  return [a = std::move(a)](const AssetResolver&) { return a; };
}

std::string_view AsText(const std::vector<uint8_t>& b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// Any thread: reads and decodes one entry of a kind other than Sprite.
Finisher Decode(const StoreEntry& e, const EntryReader& read, const std::string& what) {
  auto bytes = read(e.name);
  if (!bytes) return Ready(nullptr);
  const std::string name = AssetNameOf(e.name);
  switch (e.kind) {
    case AssetKind::TextAsset:
      return Ready(std::make_shared<TextAsset>(name, std::move(*bytes)));
    case AssetKind::Texture2D:
      return Ready(Texture2D::Decode(name, *bytes));
    case AssetKind::AudioClip:
      return Ready(AudioClip::Decode(name, *bytes));
    case AssetKind::Font:
      return Ready(FontAsset::Decode(name, *bytes));
    case AssetKind::Settings: {
      // nlohmann throws on bad JSON and on missing or mistyped members; catching here turns that
      // into a null asset instead of letting it escape into a pool thread.
      try {
        auto j = nlohmann::json::parse(AsText(*bytes));
        const std::string type = j.at(ScriptableObject::kTypeMember).get<std::string>();
        auto obj = SettingsRegistry::Create(type);
        obj->SetName(name);
        if (!obj->Read(type, j)) return Ready(nullptr);
        return Ready(obj);
      } catch (const std::exception& ex) {
        Debug::LogError("settings asset '" + e.name + "' in " + what + " does not read: " + ex.what());
        return Ready(nullptr);
      }
    }
    case AssetKind::SpriteAtlas: {
      try {
        auto j = nlohmann::json::parse(AsText(*bytes));
        const std::string texEntry = j.at("texture").get<std::string>();
        auto texBytes = read(texEntry);
        if (!texBytes) return Ready(nullptr);
        auto tex = Texture2D::Decode(AssetNameOf(texEntry), *texBytes);
        return Ready(SpriteAtlas::FromRecord(name, AsText(*bytes), std::move(tex)));
      } catch (const std::exception& ex) {
        Debug::LogError("sprite atlas '" + e.name + "' in " + what + " does not read: " + ex.what());
        return Ready(nullptr);
      }
    }
    case AssetKind::Template: {
      auto j = std::make_shared<nlohmann::json>();
      try {
        *j = nlohmann::json::parse(AsText(*bytes));
      } catch (const std::exception& ex) {
        Debug::LogError("template '" + e.name + "' in " + what + " is not JSON: " + ex.what());
        return Ready(nullptr);
      }
      // Build waits for the main thread because the resolver may load further assets. The parsed
      // document is shared, so copying the finisher does not copy the JSON.
      return [j, name](const AssetResolver& resolve) -> std::shared_ptr<Asset> {
        return Template::Build(name, *j, resolve);
      };
    }
    case AssetKind::Sprite:
    case AssetKind::Any:
      break;
  }
  return Ready(nullptr);
}
}  // namespace

// Folders go first, so a dot in a folder name cannot cut the result. Just the last extension is
// dropped, and a leading dot is kept: "ui.v2/star.big.png" gives "star.big", "ui/.png" gives
// ".png".
std::string AssetNameOf(std::string_view entry) {
  auto slash = entry.find_last_of('/');
  if (slash != std::string_view::npos) entry.remove_prefix(slash + 1);
  auto dot = entry.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) entry = entry.substr(0, dot);
  return std::string(entry);
}

AssetStore::AssetStore(std::string what, EntryReader reader, AssetResolver resolve)
    : what_(std::move(what)), reader_(std::move(reader)), resolve_(std::move(resolve)) {}

// Keys hold indexes rather than pointers because `entries_` may move as it grows. Pointers from
// Find go stale for the same reason, so add entries before handing any out.
void AssetStore::AddEntry(StoreEntry entry, const std::vector<std::string>& keys) {
  const size_t index = entries_.size();
  entries_.push_back(std::move(entry));
  for (const auto& k : keys) keys_.emplace(k, index);
}

const StoreEntry* AssetStore::Find(std::string_view key, AssetKind requested) const {
  auto [lo, hi] = keys_.equal_range(std::string(key));
  const StoreEntry* best = nullptr;
  size_t bestIndex = SIZE_MAX;
  for (auto it = lo; it != hi; ++it) {
    // The earliest entry wins so that lookups do not depend on hash order.
    if (it->second < bestIndex && AssetKindServes(entries_[it->second].kind, requested)) {
      best = &entries_[it->second];
      bestIndex = it->second;
    }
  }
  return best;
}

// Pointer arithmetic: `e` must be an element of `entries_`, as Find returns it. A copy of an entry
// would give a meaningless index.
size_t AssetStore::IndexOf(const StoreEntry& e) const { return static_cast<size_t>(&e - entries_.data()); }

// Any becomes the entry's own kind, so that asking for Any and for that kind share one cache slot.
AssetKind AssetStore::Effective(const StoreEntry& e, AssetKind requested) const {
  return requested == AssetKind::Any ? e.kind : requested;
}

std::shared_ptr<Asset> AssetStore::Cached(size_t index, AssetKind kind) const {
  auto it = cache_.find({index, kind});
  if (it == cache_.end() || !Alive(it->second)) return nullptr;
  return it->second;
}

// The first live asset under a key wins, so the caller must use the returned one and not its own.
// Null is not cached, so a failed load is tried again next time.
std::shared_ptr<Asset> AssetStore::Store(size_t index, AssetKind kind, std::shared_ptr<Asset> asset) {
  if (auto existing = Cached(index, kind)) return existing;  // a concurrent load got there first
  if (asset) cache_[{index, kind}] = asset;
  return asset;
}

std::shared_ptr<Asset> AssetStore::MakeSprite(const StoreEntry& e, const std::shared_ptr<Asset>& texture,
                                              const std::optional<std::vector<uint8_t>>& meta) {
  auto tex = AssetCast<Texture2D>(texture);
  if (!tex) return nullptr;
  SpriteImport import;
  if (meta) {
    auto parsed = SpriteImport::Parse(AsText(*meta), e.name);
    if (!parsed) return nullptr;
    import = *parsed;
  }
  auto sprite = Sprite::FromTexture(tex, import);
  if (sprite) sprite->SetName(AssetNameOf(e.name));
  return sprite;
}

std::shared_ptr<Asset> AssetStore::Load(const StoreEntry& e, AssetKind requested) {
  if (!open_) {
    Debug::LogError("cannot load '" + e.name + "': " + what_ + " is unloaded");
    return nullptr;
  }
  const size_t index = IndexOf(e);
  const AssetKind kind = Effective(e, requested);
  if (auto hit = Cached(index, kind)) return hit;
  if (kind == AssetKind::Sprite) {
    auto tex = Load(e, AssetKind::Texture2D);
    if (!tex) return nullptr;
    std::optional<std::vector<uint8_t>> meta;
    if (!e.meta.empty()) meta = reader_(e.meta);
    return Store(index, kind, MakeSprite(e, tex, meta));
  }
  auto finish = Decode(e, reader_, what_);
  return Store(index, kind, finish(resolve_));
}

void AssetStore::LoadAsync(const StoreEntry& e, AssetKind requested, Done done) {
  // Keeps the store alive until the queued steps have run, even if its owner lets go; the store
  // must therefore be held by a shared_ptr.
  auto self = shared_from_this();
  const size_t index = IndexOf(e);
  const AssetKind kind = Effective(e, requested);
  auto& queue = MainThreadQueue::Instance();
  if (!open_) {
    Debug::LogError("cannot load '" + e.name + "': " + what_ + " is unloaded");
    queue.Post([done] { done(nullptr); });
    return;
  }
  if (auto hit = Cached(index, kind)) {
    queue.Post([done, hit] { done(hit); });
    return;
  }
  if (kind == AssetKind::Sprite) {
    // The texture first (shared with texture loads of the same image), then the sprite over it.
    StoreEntry entry = e;
    TaskPool::Shared().Run([self, index, entry, done] {
      std::optional<std::vector<uint8_t>> meta;
      if (!entry.meta.empty() && self->open_) meta = self->reader_(entry.meta);
      MainThreadQueue::Instance().Post([self, index, entry, done, meta = std::move(meta)] {
        // Passes the element itself and not the copy, since IndexOf needs an address inside
        // `entries_`.
        self->LoadAsync(self->entries_[index], AssetKind::Texture2D, [self, index, done, meta](std::shared_ptr<Asset> tex) {
          if (!tex || !self->open_) return done(nullptr);
          if (auto hit = self->Cached(index, AssetKind::Sprite)) return done(hit);
          done(self->Store(index, AssetKind::Sprite, self->MakeSprite(self->entries_[index], tex, meta)));
        });
      });
    });
    return;
  }
  // The pool task gets its own copy of the entry and touches neither `entries_` nor `cache_`,
  // which have no lock.
  StoreEntry entry = e;
  TaskPool::Shared().Run([self, index, kind, entry, done] {
    // A store closed before this point skips the reading. The test is repeated on the main thread
    // because the store may close during decoding.
    Finisher finish = self->open_ ? Decode(entry, self->reader_, self->what_) : Ready(nullptr);
    MainThreadQueue::Instance().Post([self, index, kind, done, finish = std::move(finish)] {
      if (!self->open_) {
        Debug::LogError("load of '" + self->entries_[index].name + "' ended: " + self->what_ + " was unloaded");
        return done(nullptr);
      }
      // Two loads of one asset may both have decoded it; the later one drops its result here,
      // before its finisher would build a second template.
      if (auto hit = self->Cached(index, kind)) return done(hit);
      done(self->Store(index, kind, finish(self->resolve_)));
    });
  });
}

size_t AssetStore::UnloadUnused() {
  // Assets hold each other (a sprite its texture, a template what it refers to): repeat until
  // nothing more falls free.
  size_t total = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = cache_.begin(); it != cache_.end();) {
      // A count of 1 is the cache's own reference. Example: of an unused sprite and its texture,
      // the texture counts 2 until the sprite is erased, so it may take a second pass; `total`
      // ends at 2. Destroyed assets go even while held.
      if (!it->second || it->second.use_count() == 1 || it->second->IsDestroyed()) {
        it = cache_.erase(it);
        ++total;
        changed = true;
      } else {
        ++it;
      }
    }
  }
  return total;
}

bool AssetStore::Forget(const Asset* asset) {
  bool found = false;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.get() == asset) {
      it = cache_.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  return found;
}

// The cache is emptied before the first Destroy, so code that runs during destruction finds
// nothing in it and cannot disturb this loop. A moved-from map has no guaranteed content, hence
// the clear.
void AssetStore::DestroyAll() {
  auto cache = std::move(cache_);
  cache_.clear();
  for (auto& [key, asset] : cache)
    if (asset) asset->Destroy();
}

}  // namespace engine::detail

