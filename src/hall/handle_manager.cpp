/*
 * Keeps factories and the handles built from them in two static maps keyed by game id.
 */
#include "hall/handle_manager.h"

#include "core/log/debuger.h"

namespace Game::Hall {

void HandleManager::RegisterFactory(GameID id, Factory factory) {
  Instance();
  factories[id] = std::move(factory);
}

void HandleManager::RegisterHandles() {
  Instance();
  for (const auto& [id, factory] : factories) {
    // An id with a handle is skipped before its factory runs; a null result is not stored, so a
    // later call tries again.
    if (handles.count(id) || !factory) continue;
    if (auto handle = factory()) handles.emplace(id, std::move(handle));
  }
}

BaseHandle* HandleManager::GetHandle(GameID id) {
  Instance();
  if (auto it = handles.find(id); it != handles.end()) return it->second.get();
  Debuger::Error("没有找到指定的对象:{0}", GameIDName(id));
  return nullptr;
}

void HandleManager::ResetState() {
  handles.clear();
  factories.clear();
}

}  // namespace Game::Hall
