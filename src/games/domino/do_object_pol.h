#pragma once
// The idle tile objects of the Domino table, filed by object name, that the hands and the line
// of play take and give back between plays and games. Objects go back to the assets manager
// only when the Domino world is left. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Domino {

class CardItem;

class DoObjectPol {
 public:
  static inline DoObjectPol* Inst = nullptr;
  static constexpr const char* kTileTemplate = "Assets/GameData/Domino/Prefabs/DominoItem1";

  explicit DoObjectPol(engine::Transform* idleParent = nullptr) : parent(idleParent) {}

  // The first idle object of that name, active; null when none is idle.
  engine::GameObject* GetObj(const std::string& name);
  // Files an object as idle: tweens killed, under the idle container, inactive, reset.
  void SetObj(const std::string& name, engine::GameObject* obj);
  // Hands every idle object back to the assets manager.
  void ReleasePool();
  size_t IdleCount(const std::string& name) const;

  // A table tile: an idle one, or a new one from the template, under `parentOf`; null (logged)
  // when the template cannot be made.
  CardItem* TakeTile(engine::Transform* parentOf);

  std::map<std::string, std::vector<engine::Weak<engine::GameObject>>> m_objPool;
  engine::Transform* parent = nullptr;
};

}  // namespace Game::Domino
