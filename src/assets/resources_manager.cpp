/*
 * Loads sprites and templates through the engine's resources and keeps sprite sheets in a table by
 * key. Sheet fills that table on first use and HasSprite searches it. DelayLoadObj waits for its
 * delay, then has ResourcesManager make an instance and places it under its own transform.
 */
#include "assets/resources_manager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources/sprite_atlas.h"
#include "engine/resources/template.h"
#include "engine/transform.h"

// The last folder name is repeated: "a/b/" gives "a/b/b", and "b" gives "b/b".
std::string ResourcesManager::SheetKey(const std::string& rawFolder) {
  std::string folder = rawFolder;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  const auto slash = folder.rfind('/');
  const std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
  return folder + "/" + last;
}

const std::vector<std::shared_ptr<engine::Asset>>& ResourcesManager::Sheet(const std::string& folder) {
  const std::string key = SheetKey(folder);
  auto it = m_SheetTable.find(key);
  if (it != m_SheetTable.end()) return it->second;
  // A sheet is a folder of images, or an atlas of that name; both give their sprites.
  std::vector<std::shared_ptr<engine::Asset>> objects = engine::Resources::LoadAll(key, engine::AssetKind::Sprite);
  if (objects.empty())
    if (auto atlas = engine::Resources::Load<engine::SpriteAtlas>(key))
      for (const auto& s : atlas->GetSprites()) objects.push_back(s);
  // An empty result is stored too, so a missing sheet is looked for only once.
  return m_SheetTable.emplace(key, std::move(objects)).first->second;
}

void ResourcesManager::LogMissing(const std::string& name) {
  engine::Debug::LogError("没有找到名字为" + name + "的图片 请检查图片名称是否正确！");
}

engine::GameObject* ResourcesManager::LoadAndInstantiate(const std::string& path, bool cache) {
  auto tmpl = Load<engine::Template>(path, cache);
  return tmpl ? tmpl->Instantiate(nullptr, false) : nullptr;
}

std::shared_ptr<engine::Sprite> ResourcesManager::LoadLudoSprite(const std::string& rawName) {
  std::string name = rawName;
  // Removes the first ".png" wherever it stands: "a.png" becomes "a".
  if (const auto pos = name.find(".png"); pos != std::string::npos) name.erase(pos, 4);
  return Load<engine::Sprite>(std::string(ResourceDefine::LudoImgs) + name, true);
}

// Searches only sheets that Sheet has already loaded; it loads nothing itself.
bool ResourcesManager::HasSprite(const std::string& name) const {
  for (const auto& [key, objects] : m_SheetTable)
    for (const auto& obj : objects)
      if (obj && obj->name() == name && obj->kind() == engine::AssetKind::Sprite) return true;
  return false;
}

void DelayLoadObj::Start() { StartCoroutine(LoadLater()); }

engine::Coroutine DelayLoadObj::LoadLater() {
  co_await engine::WaitForSeconds(delayTime);
  Load();
}

void DelayLoadObj::Load() {
  engine::GameObject* go = ResourcesManager::Instance().LoadAndInstantiate(path, true);
  if (!go) return;
  // Parented first, so that the scale and position set below are relative to this object.
  go->transform()->SetParent(transform(), false);
  go->transform()->SetLocalScale(engine::Vector3::one());
  go->transform()->SetLocalPosition(m_pos);
}
