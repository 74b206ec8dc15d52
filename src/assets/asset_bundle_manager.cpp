/*
 * Finds assets by CRC in lists read from each module's config bundle and keeps the bundles they
 * need open by reference count. LoadAssetBundleConfig must have filled the asset map before
 * LoadResouceAssetBundle can find anything. Loading an asset takes one reference on its own bundle
 * and one on each dependency, and ReleaseAsset gives them back. Open bundles are keyed by the CRC
 * of their name, and a bundle is unloaded when its count reaches 0.
 */
#include "assets/asset_bundle_manager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "assets/asset_bundle_setting.h"
#include "assets/crc32.h"
#include "assets/object_manager.h"
#include "core/crypto/encryption_helper.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources/bundle_format.h"
#include "engine/resources/text_asset.h"

namespace Trelm::AssetFramework {

namespace fs = std::filesystem;
using engine::Debug;

namespace {
// Bundle names come from configuration lists that arrive with the hot update; a name is only
// ever a file name inside its module's folder.
bool PlainFileName(const std::string& name) {
  // Refusing separators and the two dot names keeps a path such as "../x" from leaving the
  // module's folder, while "a..b" is allowed. A NUL is refused because C file calls would end the
  // name there.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}
}  // namespace

AssetBundleManager::AssetBundleManager()
    : m_AssetBundleItemPool(ObjectManager::Instance().GetOrCreatClassPool<AssetBundleItem>(kBundleItemPoolSize)) {}

std::string AssetBundleManager::ABLoadPath(BundleModuleEnum module) {
  // The trailing slash matters: BundlePath appends the bundle name directly.
  return engine::Application::persistentDataPath + "/Origin/" + BundleModuleName(module) + "/";
}

void AssetBundleManager::GenerateABConfigName(BundleModuleEnum module) {
  m_ABConfigABName = engine::bundle_format::ConfigBundleName(BundleModuleName(module));
}

std::string AssetBundleManager::BundlePath(BundleModuleEnum module, const std::string& name) const {
  // The hook goes first; if it is unset or returns an empty path, the default folder is used.
  std::string path = ComputeABPath ? ComputeABPath(module, name) : std::string();
  if (path.empty()) path = ABLoadPath(module) + name;
  return path;
}

std::shared_ptr<engine::AssetBundle> AssetBundleManager::OpenBundle(const std::string& path) {
  std::error_code ec;
  // A missing file gives null without a log line; the error_code overload keeps file system errors
  // from throwing.
  if (!fs::is_regular_file(path, ec)) return nullptr;
  auto setting = AssetBundleSetting::define();
  if (!setting->IsEncryption) return engine::AssetBundle::LoadFromFile(path);
  std::ifstream in(path, std::ios::binary);
  core::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open sets failbit without eofbit, the state caught here, so the empty buffer is not
  // passed on to decryption.
  if (!in.good() && !in.eof()) {
    Debug::LogError("cannot read the bundle file " + path);
    return nullptr;
  }
  try {
    return engine::AssetBundle::LoadFromMemory(EncryptionHelper::AESFileByteDecrypt(bytes, setting->EncryptionKey));
  } catch (const std::exception& e) {
    // The reason only: the key stays out of the log.
    Debug::LogError("cannot decipher the bundle file " + path + ": " + e.what());
    return nullptr;
  }
}

bool AssetBundleManager::LoadAssetBundleConfig(BundleModuleEnum module, bool directLoad) {
  (void)directLoad;
  Debug::Log(std::string("LoadAssetBundleConfig BundleMudule:") + BundleModuleName(module));
  GenerateABConfigName(module);
  const std::string configPath = BundlePath(module, m_ABConfigABName);
  Debug::Log("LoadAssetBundleConfig configPath:" + configPath);
  // Opened directly, not through LoadAssetBundle, so the config bundle is never counted and each
  // path after this has to unload it itself.
  auto configAB = OpenBundle(configPath);
  if (!configAB) {
    Debug::LogError("configAB load fialed" + configPath);
    return false;
  }
  auto textAsset = configAB->LoadAsset<engine::TextAsset>(m_ABConfigABName);
  if (!textAsset) {
    Debug::LogError("AssetBundleConfig is no exist!" + m_ABConfigABName);
    configAB->Unload(false);
    return false;
  }
  std::string error;
  auto records = engine::bundle_format::ReadConfigList(textAsset->text(), &error);
  configAB->Unload(false);
  if (!records) {
    Debug::LogError("AssetBundleConfig of " + m_ABConfigABName + " does not read: " + error);
    return false;
  }
  for (const auto& abBase : *records) {
    auto item = std::make_shared<ResouceItem>();
    item->m_Crc = abBase.Crc;
    item->m_AssetName = abBase.AssetName;
    item->m_ABName = abBase.ABName;
    item->m_BundleModule = module;
    item->m_DependAssetBundle = abBase.ABDependce;
    // emplace does not replace, so loading a config again leaves the items already handed out in
    // place.
    m_ResouceItemDic.emplace(item->m_Crc, std::move(item));  // the first module to list a key keeps it
  }
  return true;
}

bool AssetBundleManager::TryLoadBundleConfigByModule(BundleModuleEnum module) {
  (void)module;
  return true;
}

std::shared_ptr<ResouceItem> AssetBundleManager::LoadResouceAssetBundle(uint32_t crc) {
  auto it = m_ResouceItemDic.find(crc);
  if (it == m_ResouceItemDic.end() || !it->second) return nullptr;
  auto item = it->second;
  // The item's own bundle comes first: if it fails, no dependency has been counted yet and nothing
  // needs undoing. Two loads of an asset with dependency B leave both bundles at 2, and one
  // ReleaseAsset brings both to 1.
  item->m_AssetBundle = LoadAssetBundle(item->m_BundleModule, item->m_ABName);
  if (!item->m_AssetBundle) return nullptr;
  for (const auto& dep : item->m_DependAssetBundle) LoadAssetBundle(item->m_BundleModule, dep);
  return item;
}

// The module is not part of the key, so a bundle name has to be unique across modules: a second
// module asking for the same name gets the bundle already open. A failed load stores nothing, so
// the next call tries again.
std::shared_ptr<engine::AssetBundle> AssetBundleManager::LoadAssetBundle(BundleModuleEnum module,
                                                                         const std::string& name) {
  const uint32_t crc = Crc32::GetCrc32(name);
  if (auto it = m_AssetBundleItemDic.find(crc); it != m_AssetBundleItemDic.end()) {
    it->second->RefCount++;
    return it->second->assetBundle;
  }
  if (!PlainFileName(name)) {
    Debug::LogError("refused bundle name '" + name + "': not a file name");
    return nullptr;
  }
  auto bundle = OpenBundle(BundlePath(module, name));
  if (!bundle) return nullptr;
  auto item = m_AssetBundleItemPool.Spawn(true);
  item->assetBundle = bundle;
  item->RefCount = 1;
  m_AssetBundleItemDic[crc] = std::move(item);
  return bundle;
}

void AssetBundleManager::UnLoadAssetBundle(const std::string& name) {
  const uint32_t crc = Crc32::GetCrc32(name);
  auto it = m_AssetBundleItemDic.find(crc);
  if (it == m_AssetBundleItemDic.end() || !it->second) return;
  // This copy keeps the item alive while it is reset, recycled and erased. A count of 2 only drops
  // to 1; a count of 1 reaches 0 and closes the bundle.
  auto item = it->second;
  if (--item->RefCount <= 0) {
    if (item->assetBundle) item->assetBundle->Unload(false);
    item->Rest();
    m_AssetBundleItemPool.Recycle(item);
    m_AssetBundleItemDic.erase(it);
  }
}

// Drops one reference per bundle, to be called once for each successful load. The item stays in
// the asset map and can be loaded again.
void AssetBundleManager::ReleaseAsset(const std::shared_ptr<ResouceItem>& item) {
  if (!item) return;
  for (const auto& dep : item->m_DependAssetBundle) UnLoadAssetBundle(dep);
  UnLoadAssetBundle(item->m_ABName);
}

std::shared_ptr<ResouceItem> AssetBundleManager::FindResourceItme(uint32_t crc) const {
  auto it = m_ResouceItemDic.find(crc);
  return it == m_ResouceItemDic.end() ? nullptr : it->second;
}

// Adds no reference, so the pointer is good only while the bundle stays loaded.
const AssetBundleItem* AssetBundleManager::FindLoadedBundle(const std::string& name) const {
  auto it = m_AssetBundleItemDic.find(Crc32::GetCrc32(name));
  return it == m_AssetBundleItemDic.end() ? nullptr : it->second.get();
}

// Unloads every bundle whatever its count and forgets the asset lists, so configs must be loaded
// again before any asset is found. The path hook is dropped too, which brings back the default
// folder.
void AssetBundleManager::ResetState() {
  for (auto& [crc, item] : m_AssetBundleItemDic)
    if (item && item->assetBundle) item->assetBundle->Unload(true);
  m_AssetBundleItemDic.clear();
  m_ResouceItemDic.clear();
  m_ABConfigABName = "assetbundleconfig";
  ComputeABPath = nullptr;
}

}  // namespace Trelm::AssetFramework
