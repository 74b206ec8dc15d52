#pragma once
// Internal to the resource loaders: the entries of one container (a bundle file or the packaged
// folder), how to read their bytes, and the assets loaded from them. A loaded asset is cached so
// that loading it again gives the same object, until the container forgets it (unload, unload
// unused assets). Main thread, except the entry reader, which async loads call on the task pool.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/resources/template.h"

namespace engine::detail {

// The bytes of one entry; nullopt (after logging why) when it cannot be read. Thread-safe.
using EntryReader = std::function<std::optional<std::vector<uint8_t>>(const std::string& entry)>;

struct StoreEntry {
  std::string name;
  AssetKind kind = AssetKind::Any;
  std::string meta;  // sidecar entry, or empty
};

// The file name of an entry without folders and extension: an asset's own name.
std::string AssetNameOf(std::string_view entry);

class AssetStore : public std::enable_shared_from_this<AssetStore> {
 public:
  using Done = std::function<void(std::shared_ptr<Asset>)>;

  // `what` names the container in log lines; `resolve` finds what templates refer to.
  AssetStore(std::string what, EntryReader reader, AssetResolver resolve);

  void AddEntry(StoreEntry entry, const std::vector<std::string>& keys);
  const std::vector<StoreEntry>& entries() const { return entries_; }
  // The first entry under `key` that serves the requested kind.
  const StoreEntry* Find(std::string_view key, AssetKind requested) const;
  const std::string& what() const { return what_; }

  std::shared_ptr<Asset> Load(const StoreEntry& e, AssetKind requested);
  // `done` runs on the main thread at a later drain of the main-thread queue, also for a cached
  // asset; with null when the load failed or the container closed meanwhile.
  void LoadAsync(const StoreEntry& e, AssetKind requested, Done done);

  // Forgets cached assets that nobody else holds; returns how many.
  size_t UnloadUnused();
  // Forgets one asset; true when it was cached here.
  bool Forget(const Asset* asset);
  // Destroys every loaded asset and forgets them.
  void DestroyAll();
  // Forgets every loaded asset; holders keep theirs.
  void ForgetAll() { cache_.clear(); }
  // Entries can no longer be read; pending async loads finish with null.
  void Close() { open_ = false; }
  bool open() const { return open_; }
  const EntryReader& reader() const { return reader_; }
  const AssetResolver& resolver() const { return resolve_; }

 private:
  using Key = std::pair<size_t, AssetKind>;
  size_t IndexOf(const StoreEntry& e) const;
  AssetKind Effective(const StoreEntry& e, AssetKind requested) const;
  std::shared_ptr<Asset> Cached(size_t index, AssetKind kind) const;
  std::shared_ptr<Asset> Store(size_t index, AssetKind kind, std::shared_ptr<Asset> asset);
  std::shared_ptr<Asset> MakeSprite(const StoreEntry& e, const std::shared_ptr<Asset>& texture,
                                    const std::optional<std::vector<uint8_t>>& meta);

  std::string what_;
  EntryReader reader_;
  AssetResolver resolve_;
  std::atomic<bool> open_{true};
  std::vector<StoreEntry> entries_;
  std::unordered_multimap<std::string, size_t> keys_;
  std::map<Key, std::shared_ptr<Asset>> cache_;
};

}  // namespace engine::detail
