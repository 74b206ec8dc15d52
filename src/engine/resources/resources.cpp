/*
 * Serves packaged assets from a single AssetStore that is built on first need. Store() scans the
 * root folder and registers what it finds; Load, LoadAll and LoadAsync look entries up there and
 * let the store do the loading. SetRoot drops the store, so the next call scans the new folder.
 * The unload calls cover this store and the open bundles alike. The shared state has no lock, so
 * these calls must stay on one thread.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/resources/asset_bundle.h"
#include "engine/resources/asset_store.h"
#include "engine/resources/bundle_format.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
#ifndef KORVEL_PACKAGED_DIR
// Used when the build defines no folder; being relative, it depends on the working directory.
#define KORVEL_PACKAGED_DIR "packaged"
#endif

// An empty file gives an empty vector, not nullopt. The second check is needed because the stream
// iterators simply stop at a read error.
std::optional<std::vector<uint8_t>> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    Debug::LogError("cannot read packaged file " + p.string());
    return std::nullopt;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Debug::LogError("cannot read packaged file " + p.string());
    return std::nullopt;
  }
  return bytes;
}

// A null `store` means the index is not built yet. `rootSet` tells a folder chosen through SetRoot
// from the default one.
struct State {
  fs::path root;
  bool rootSet = false;
  std::shared_ptr<detail::AssetStore> store;
};

State& S() {
  static State s;
  return s;
}

// Builds the index of the packaged folder once: every file of a known asset kind under its
// path without extension, with its ".meta" sidecar when there is one.
detail::AssetStore& Store() {
  auto& s = S();
  if (s.store) return *s.store;
  if (!s.rootSet) s.root = Resources::DefaultPackagedFolder() / bundle_format::kResourcesFolder;
  // The reader below captures this copy, so a store keeps reading from its own folder even after
  // SetRoot changes the state.
  const fs::path root = s.root;
  s.store = std::make_shared<detail::AssetStore>(
      "packaged resources", [root](const std::string& rel) { return ReadFile(root / rel); },
      [](const std::string& path, AssetKind kind) {
        // Templates in the packaged folder refer to bundle assets by full path or to packaged
        // ones by their short path.
        if (auto a = AssetBundle::FindLoadedAsset(path, kind, nullptr)) return a;
        // Goes through Load and thus through Store(), which returns the store already assigned
        // here and does not build another.
        return Resources::Load(path, kind);
      });
  std::error_code ec;
  std::vector<std::string> files;
  if (fs::is_directory(root, ec)) {
    // The error_code overloads keep the walk from throwing; an error in advancing ends it, and the
    // files found so far are still indexed.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
  } else {
    Debug::LogWarning("packaged resources folder " + root.string() + " is missing");
  }
  // Directory order is unspecified. Sorting makes the order of entries repeatable and is required
  // by the binary_search for sidecars below.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    auto kind = AssetKindForFile(f);
    if (!kind) continue;
    const std::string meta = MetaFileFor(f);
    const bool hasMeta = std::binary_search(files.begin(), files.end(), meta);
    auto dot = f.find_last_of('.');
    // "Imgs/Plaza/coin.png" is registered under "Imgs/Plaza/coin", while the entry keeps the full
    // name for reading.
    std::string key = f.substr(0, dot);
    s.store->AddEntry({f, *kind, hasMeta ? meta : std::string()}, {key});
  }
  return *s.store;
}
}  // namespace

void Resources::SetRoot(const fs::path& folder) {
  auto& s = S();
  // Closes the old store before letting go of it, as this may not be its last holder.
  if (s.store) s.store->Close();
  s.store.reset();
  s.root = folder;
  s.rootSet = true;
}

fs::path Resources::Root() {
  auto& s = S();
  return s.rootSet ? s.root : DefaultPackagedFolder() / bundle_format::kResourcesFolder;
}

fs::path Resources::DefaultPackagedFolder() { return fs::path(KORVEL_PACKAGED_DIR); }

std::shared_ptr<Asset> Resources::Load(std::string_view path, AssetKind kind) {
  auto& store = Store();
  const auto* e = store.Find(path, kind);
  if (!e) return nullptr;
  return store.Load(*e, kind);
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAll(std::string_view folder, AssetKind kind) {
  auto& store = Store();
  std::string prefix(folder);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  // The closing slash keeps "Imgs" from matching "Imgs2/coin.png". An empty prefix stays empty and
  // matches every entry.
  if (!prefix.empty()) prefix += '/';
  std::vector<std::shared_ptr<Asset>> out;
  for (const auto& e : store.entries()) {
    if (e.name.compare(0, prefix.size(), prefix) != 0 || !AssetKindServes(e.kind, kind)) continue;
    // Assets that fail to load are left out, so the result can be shorter than the list of
    // matches.
    if (auto a = store.Load(e, kind)) out.push_back(std::move(a));
  }
  return out;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, AssetKind kind) {
  auto req = std::make_shared<ResourceRequest>();
  auto& store = Store();
  const auto* e = store.Find(path, kind);
  if (!e) {
    // A miss finishes at a later drain, not inside this call, with `asset` still null.
    MainThreadQueue::Instance().Post([req] { req->Finish(); });
    return req;
  }
  store.LoadAsync(*e, kind, [req](std::shared_ptr<Asset> a) {
    // The asset is stored before Finish, so whoever is told of the end already finds it.
    req->asset = std::move(a);
    req->Finish();
  });
  return req;
}

void Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
  if (!asset) return;
  // The asset does not say which loader it came from, so the packaged store and each open bundle
  // are asked to forget it.
  Store().Forget(asset.get());
  for (auto& b : AssetBundle::GetAllLoadedAssetBundles()) b->Forget(asset.get());
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
  auto op = std::make_shared<AsyncOperation>();
  // Bundles first: what they drop may be the last holder of a packaged asset.
  for (auto& b : AssetBundle::GetAllLoadedAssetBundles()) b->UnloadUnused();
  Store().UnloadUnused();
  // The unloading is already done here; only the completion waits for the queue.
  MainThreadQueue::Instance().Post([op] { op->Finish(); });
  return op;
}

}  // namespace engine
