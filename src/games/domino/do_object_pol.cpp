/*
 * Keeps tiles that are off the table in lists by name and lends them out again, so TakeTile builds
 * a new one only when GetObj finds none. SetObj resets a tile as it is filed; GetObj only
 * activates it, so the taker sets parent and content. The lists hold weak references and may
 * contain dead entries, which the readers here skip.
 */
#include "games/domino/do_object_pol.h"

#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "games/domino/card_item.h"

namespace Game::Domino {

engine::GameObject* DoObjectPol::GetObj(const std::string& name) {
  auto it = m_objPool.find(name);
  if (it == m_objPool.end()) return nullptr;
  auto& idle = it->second;
  while (!idle.empty()) {
    engine::GameObject* go = idle.front().Get();
    // The entry leaves the list before it is checked, so dead references are dropped on the way:
    // with [dead, A, B], A is returned and [B] remains.
    idle.erase(idle.begin());
    if (!go) continue;
    go->SetActive(true);
    return go;
  }
  return nullptr;
}

void DoObjectPol::SetObj(const std::string& name, engine::GameObject* obj) {
  if (!obj || !engine::Object::IsAlive(obj)) return;
  auto& idle = m_objPool[name];
  for (const auto& w : idle)
    if (w.Get() == obj) return;  // filed once, however often it is given back
  idle.emplace_back(obj);
  engine::Tweens::Kill(obj->transform());
  if (parent) obj->transform()->SetParent(parent, false);
  obj->SetActive(false);
  obj->transform()->SetLocalEulerAngles({0, 0, 0});
  if (auto* card = obj->GetComponent<CardItem>()) {
    card->SetCardStatus(true);
    card->SetSelectHide();
    card->boxCount = 0;
    card->hasClicked = false;
    card->SetClickBtn(true);
    obj->transform()->SetLocalScale({1, 1, 1});
    card->Clear();
  }
}

size_t DoObjectPol::IdleCount(const std::string& name) const {
  auto it = m_objPool.find(name);
  if (it == m_objPool.end()) return 0;
  // Counts living objects only, so the result can be smaller than the list.
  size_t n = 0;
  for (const auto& w : it->second) n += w.Get() != nullptr;
  return n;
}

void DoObjectPol::ReleasePool() {
  // An object destroyed while idle has nothing left to release; its entry goes with the map.
  for (auto& [name, idle] : m_objPool)
    for (auto& w : idle)
      if (engine::GameObject* go = w.Get()) AssetsManager::Instance().ReleaseObj(go);
  m_objPool.clear();
}

CardItem* DoObjectPol::TakeTile(engine::Transform* parentOf) {
  engine::GameObject* go = GetObj(CardItem::kTileName);
  if (go) {
    go->transform()->SetParent(parentOf, false);
  } else {
    go = AssetsManager::Instance().InstansObj(kTileTemplate, parentOf, true, true, false);
    if (!go) {
      Debuger::Error("DoObjectPol: the tile template {0} could not be made", kTileTemplate);
      return nullptr;
    }
    go->SetName(CardItem::kTileName);
  }
  CardItem* card = go->GetComponent<CardItem>();
  if (!card) card = go->AddComponent<CardItem>();
  return card;
}

}  // namespace Game::Domino
