/*
 * Opens asset bundles from zip archives, keeps the list of loaded ones and serves their assets by
 * name. Loading has two halves: Open reads and checks the manifest without touching shared state,
 * then Register adds the bundle to the list. The asynchronous loaders run the first half on the
 * task pool and the second on the main thread, because the list has no lock. After that a bundle
 * passes lookups to its store, which reads bytes through the archive and resolves references
 * through the callback it got in Register. Unload closes both and takes the bundle off the list.
 */
#include "engine/resources/asset_bundle.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/resources/asset_store.h"
#include "engine/resources/bundle_format.h"
#include "engine/resources/resources.h"
#include "engine/resources/zip_archive.h"

namespace engine {

namespace {
// 16 MiB (16,777,216 bytes), the limit passed when reading the manifest entry.
constexpr uint64_t kMaxManifestBytes = 16u << 20;

// Store keys are made with this and looked up with it, which is what makes asset names ignore
// letter case. A new lookup must use it too.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The list owns its bundles, so one stays loaded after the caller drops its pointer, until Unload.
// Its order is load order, which decides which bundle answers first in FindLoadedAsset.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
  static std::vector<std::shared_ptr<AssetBundle>> loaded;
  return loaded;
}
}  // namespace

// What Open hands to Register: the archive, the parsed manifest and the label used in log
// messages.
struct AssetBundle::Opened {
  std::shared_ptr<detail::ZipArchive> archive;
  bundle_format::Manifest manifest;
  std::string what;
};

AssetBundle::~AssetBundle() {
  if (store_) store_->Close();
  if (archive_) archive_->Close();
}

// Returns null after logging on failure. Each listed asset, and its meta entry if it names one,
// must be in the archive, so an incomplete bundle is refused whole instead of failing at some
// later load.
std::shared_ptr<AssetBundle::Opened> AssetBundle::Open(std::shared_ptr<detail::ZipArchive> archive,
                                                       const std::string& what) {
  std::string error;
  auto text = archive->Read(bundle_format::kManifestEntry, kMaxManifestBytes, &error);
  if (!text) {
    Debug::LogError("AssetBundle " + what + " is not a bundle: " + error);
    return nullptr;
  }
  auto manifest = bundle_format::ReadManifest({reinterpret_cast<const char*>(text->data()), text->size()}, &error);
  if (!manifest) {
    Debug::LogError("AssetBundle " + what + " has an unreadable manifest: " + error);
    return nullptr;
  }
  for (const auto& e : manifest->assets) {
    if (!archive->Has(e.name) || (!e.meta.empty() && !archive->Has(e.meta))) {
      Debug::LogError("AssetBundle " + what + " lists '" + e.name + "', which it does not hold");
      return nullptr;
    }
  }
  auto opened = std::make_shared<Opened>();
  opened->archive = std::move(archive);
  opened->manifest = std::move(*manifest);
  opened->what = what;
  return opened;
}

// Takes the null of a failed Open and passes it on. Bundles are told apart by the manifest's name,
// not by path, so the same bundle from a file and from memory counts as a duplicate; the
// newcomer's archive is closed and the first stays.
std::shared_ptr<AssetBundle> AssetBundle::Register(std::shared_ptr<Opened> opened) {
  if (!opened) return nullptr;
  const std::string& name = opened->manifest.name;
  for (const auto& b : Loaded()) {
    if (b->name_ == name) {
      Debug::LogError("AssetBundle " + opened->what + " cannot be loaded: the bundle '" + name +
                      "' is already loaded");
      opened->archive->Close();
      return nullptr;
    }
  }
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->name_ = name;
  bundle->archive_ = opened->archive;
  // The store keeps the callback below and the bundle owns the store, so a strong pointer here
  // would form a cycle and the bundle would never be freed.
  std::weak_ptr<AssetBundle> weak = bundle;
  auto archive = opened->archive;
  const std::string what = "bundle '" + name + "'";
  bundle->store_ = std::make_shared<detail::AssetStore>(
      what,
      [archive, what](const std::string& entry) {
        std::string error;
        auto bytes = archive->Read(entry, kMaxEntryBytes, &error);
        if (!bytes) Debug::LogError("cannot read from " + what + ": " + error);
        return bytes;
      },
      [weak](const std::string& path, AssetKind kind) -> std::shared_ptr<Asset> {
        // References resolve in this order: the bundle itself, the other loaded bundles, then
        // Resources. If the bundle is gone or unloaded, the first step is skipped.
        auto self = weak.lock();
        if (self && self->isLoaded()) {
          if (const auto* e = self->store_->Find(Lower(path), kind)) return self->store_->Load(*e, kind);
        }
        if (auto a = FindLoadedAsset(path, kind, self.get())) return a;
        return Resources::Load(path, kind);
      });
  for (auto& e : opened->manifest.assets) {
    // Each asset is found by full path, file name or bare name: "Art/UI/Icon.png" gets the keys
    // "art/ui/icon.png", "icon.png" and "icon". The dot > 0 test keeps a name such as ".txt" from
    // adding an empty key.
    const std::string lower = Lower(e.name);
    std::vector<std::string> keys{lower};
    const auto slash = lower.find_last_of('/');
    const std::string file = slash == std::string::npos ? lower : lower.substr(slash + 1);
    if (file != lower) keys.push_back(file);
    const auto dot = file.find_last_of('.');
    if (dot != std::string::npos && dot > 0) keys.push_back(file.substr(0, dot));
    bundle->store_->AddEntry({e.name, e.kind, e.meta}, keys);
  }
  // Listed only once the store is filled, so lookups across bundles never meet a half-built one.
  Loaded().push_back(bundle);
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Debug::LogError("AssetBundle file " + path + " does not exist");
    return nullptr;
  }
  std::string error;
  auto archive = detail::ZipArchive::OpenFile(path, &error);
  if (!archive) {
    Debug::LogError("AssetBundle " + path + " does not open: " + error);
    return nullptr;
  }
  return Register(Open(std::move(archive), path));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes) {
  std::string error;
  auto archive = detail::ZipArchive::OpenMemory(std::move(bytes), &error);
  if (!archive) {
    Debug::LogError("AssetBundle from memory does not open: " + error);
    return nullptr;
  }
  return Register(Open(std::move(archive), "from memory"));
}

namespace {
// `open` runs on the pool and returns a second function, which runs on the main thread and yields
// the bundle. Finish is called after either outcome, so a waiting caller is released even when the
// bundle is null.
template <class OpenFn>
std::shared_ptr<AssetBundleCreateRequest> OpenAsync(OpenFn open) {
  auto req = std::make_shared<AssetBundleCreateRequest>();
  TaskPool::Shared().Run([req, open = std::move(open)]() mutable {
    auto opened = open();
    MainThreadQueue::Instance().Post([req, opened = std::move(opened)]() mutable {
      req->assetBundle = opened();
      req->Finish();
    });
  });
  return req;
}
}  // namespace

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
  return OpenAsync([path]() -> std::function<std::shared_ptr<AssetBundle>()> {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      Debug::LogError("AssetBundle file " + path + " does not exist");
      // Failure also returns a function, so it takes the same route through the main thread and
      // the request still finishes.
      return [] { return nullptr; };
    }
    std::string error;
    auto archive = detail::ZipArchive::OpenFile(path, &error);
    if (!archive) {
      Debug::LogError("AssetBundle " + path + " does not open: " + error);
      return [] { return nullptr; };
    }
    auto opened = Open(std::move(archive), path);
    return [opened] { return Register(opened); };
  });
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> bytes) {
  // Held by shared pointer so that copying the callable does not copy the bundle's bytes; the
  // single run moves them out.
  auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
  return OpenAsync([shared]() -> std::function<std::shared_ptr<AssetBundle>()> {
    std::string error;
    auto archive = detail::ZipArchive::OpenMemory(std::move(*shared), &error);
    if (!archive) {
      Debug::LogError("AssetBundle from memory does not open: " + error);
      return [] { return nullptr; };
    }
    auto opened = Open(std::move(archive), "from memory");
    return [opened] { return Register(opened); };
  });
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  // Works on a copy because Unload erases from the list being walked. The copy also keeps each
  // bundle alive during its own Unload.
  auto all = Loaded();
  for (auto& b : all) b->Unload(unloadAllObjects);
}

// The first bundle in load order with a matching entry decides the result, even if its load
// returns null. `skip` may be null, which leaves none out.
std::shared_ptr<Asset> AssetBundle::FindLoadedAsset(std::string_view name, AssetKind kind, const AssetBundle* skip) {
  const std::string key = Lower(name);
  for (const auto& b : Loaded()) {
    if (b.get() == skip) continue;
    if (const auto* e = b->store_->Find(key, kind)) return b->store_->Load(*e, kind);
  }
  return nullptr;
}

bool AssetBundle::isLoaded() const { return store_ && store_->open(); }

bool AssetBundle::Contains(std::string_view name) const {
  return isLoaded() && store_->Find(Lower(name), AssetKind::Any) != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  if (!isLoaded()) return out;
  for (const auto& e : store_->entries()) out.push_back(e.name);
  return out;
}

// An unloaded bundle is logged as an error, while an unknown name just gives null.
std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, AssetKind kind) {
  if (!isLoaded()) {
    Debug::LogError("AssetBundle '" + name_ + "' is unloaded; cannot load '" + std::string(name) + "'");
    return nullptr;
  }
  const auto* e = store_->Find(Lower(name), kind);
  return e ? store_->Load(*e, kind) : nullptr;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, AssetKind kind) {
  auto req = std::make_shared<AssetBundleRequest>();
  const detail::StoreEntry* e = isLoaded() ? store_->Find(Lower(name), kind) : nullptr;
  if (!e) {
    if (!isLoaded())
      Debug::LogError("AssetBundle '" + name_ + "' is unloaded; cannot load '" + std::string(name) + "'");
    // With no entry there is no load to call Finish, so it is posted here.
    MainThreadQueue::Instance().Post([req] { req->Finish(); });
    return req;
  }
  store_->LoadAsync(*e, kind, [req](std::shared_ptr<Asset> a) {
    req->asset = a;
    if (a) req->allAssets.push_back(std::move(a));
    req->Finish();
  });
  return req;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(AssetKind kind) {
  std::vector<std::shared_ptr<Asset>> out;
  if (!isLoaded()) {
    Debug::LogError("AssetBundle '" + name_ + "' is unloaded");
    return out;
  }
  // The filter lets a Sprite request take Texture2D entries as well, and Any takes all. Entries
  // that fail to load are left out, so the result can be shorter than the match count.
  for (const auto& e : store_->entries()) {
    if (!AssetKindServes(e.kind, kind)) continue;
    if (auto a = store_->Load(e, kind)) out.push_back(std::move(a));
  }
  return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(AssetKind kind) {
  auto req = std::make_shared<AssetBundleRequest>();
  std::vector<const detail::StoreEntry*> todo;
  if (isLoaded()) {
    for (const auto& e : store_->entries())
      if (AssetKindServes(e.kind, kind)) todo.push_back(&e);
  } else {
    Debug::LogError("AssetBundle '" + name_ + "' is unloaded");
  }
  // With nothing to load no callback would ever run, and the request would stay unfinished.
  if (todo.empty()) {
    MainThreadQueue::Instance().Post([req] { req->Finish(); });
    return req;
  }
  // Results land in bundle order whatever order the loads finish in.
  auto results = std::make_shared<std::vector<std::shared_ptr<Asset>>>(todo.size());
  // A plain counter shared by the callbacks, so they must not run at the same time as each other.
  auto left = std::make_shared<size_t>(todo.size());
  for (size_t i = 0; i < todo.size(); ++i) {
    store_->LoadAsync(*todo[i], kind, [req, results, left, i, total = todo.size()](std::shared_ptr<Asset> a) {
      (*results)[i] = std::move(a);
      // Computed before the decrement, hence the + 1: with four assets the first callback reports
      // 0.25 and the last 1.0.
      req->SetProgress(static_cast<float>(total - *left + 1) / static_cast<float>(total));
      if (--*left > 0) return;
      for (auto& r : *results)
        if (r) req->allAssets.push_back(std::move(r));
      if (!req->allAssets.empty()) req->asset = req->allAssets.front();
      req->Finish();
    });
  }
  return req;
}

// A second call does nothing. With true the store destroys its loaded assets, so holders see them
// as gone; with false it only forgets them.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (!isLoaded()) return;
  if (unloadAllLoadedObjects) {
    store_->DestroyAll();
  } else {
    store_->ForgetAll();
  }
  store_->Close();
  archive_->Close();
  // Keep this last: the list may hold the final reference, so erasing can delete this very object,
  // and no member may be used afterwards.
  auto& loaded = Loaded();
  loaded.erase(std::remove_if(loaded.begin(), loaded.end(), [this](const auto& b) { return b.get() == this; }),
               loaded.end());
}

void AssetBundle::Forget(const Asset* asset) {
  if (store_) store_->Forget(asset);
}

size_t AssetBundle::UnloadUnused() { return store_ ? store_->UnloadUnused() : 0; }

}  // namespace engine
