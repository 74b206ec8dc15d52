#pragma once
// The hall world: the area the player reaches after sign-in. It gathers the hall's own
// managers and those of the account and social features, listed in its class table in
// hall_world.cpp; features add their managers there.
#include "account/user_data_mgr.h"
#include "core/world.h"

namespace Game::Hall {

class HallWorld : public World {
 public:
  // The account record, from the world's creation to its destruction; null otherwise.
  static inline UserDataMgr* UserData = nullptr;

  void OnCreate() override;
  void OnDestroy() override;
};

// References the class table's translation unit so a static link never drops it.
void LinkHallWorld();

}  // namespace Game::Hall
