/*
 * Tears down the live worlds and then resets the world manager's static state, so one test doesn't
 * inherit it from another.
 */
#include "support/world_reset.h"

#include "core/world_manager.h"

namespace testsupport {

void ResetWorlds() {
  while (!WorldManager::mWorldList.empty()) {
    // Read afresh each turn; DestroyWorld has to shrink the list.
    World* w = WorldManager::mWorldList.back();
    WorldManager::DestroyWorld(w, w->NameSpace(), false, false);
  }
  WorldManager::ReleaseDestroyed();
  WorldManager::curWorldEnum = WorldEnum::LoginWorld;
  WorldManager::DefaultGameWorld = nullptr;
  WorldManager::InitLogicBeforAction = nullptr;
  WorldManager::Builder = false;
}

}  // namespace testsupport
