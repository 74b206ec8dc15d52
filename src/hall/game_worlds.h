#pragma once
// The game worlds as the hall creates them from room answers and match starts. Their
// managers belong to the game features, which add them to the class tables in
// game_worlds.cpp; what the hall hands them goes through HallHooks. The QiuQiu world is
// defined by its own layer (games/qiuqiu), which the hall creates by class name.
#include <functional>

#include "core/world.h"

namespace Game::Domino {
class DominoDataMgr;
// The Domino table's area. Its steps belong to the Domino feature, a layer above the hall,
// which fills `steps` when it is installed; without it the world is an empty area.
class DominoWorld : public World {
 public:
  struct Steps {
    std::function<void(DominoWorld&)> create;
    std::function<void(DominoWorld&)> destroy;
    std::function<void(DominoWorld&, bool playAgain, bool backToHall)> destroyPostProcess;
  };
  static inline Steps steps;

  DominoDataMgr* dataMgr = nullptr;

  void OnCreate() override {
    if (steps.create) steps.create(*this);
  }
  void OnDestroy() override {
    if (steps.destroy) steps.destroy(*this);
  }
  void OnDestroyPostProcess(bool playAgain, bool backToHall) override {
    if (steps.destroyPostProcess) steps.destroyPostProcess(*this, playAgain, backToHall);
  }
};
}  // namespace Game::Domino

namespace Game::Ludo {
class LudoDataMgr;
// The Ludo table's area. Its steps belong to the Ludo feature, a layer above the hall, which
// fills `steps` when it is installed; without it the world is an empty area.
class LudoWorld : public World {
 public:
  struct Steps {
    std::function<void(LudoWorld&)> create;
    std::function<void(LudoWorld&)> destroy;
    std::function<void(LudoWorld&, bool playAgain, bool backToHall)> destroyPostProcess;
  };
  static inline Steps steps;

  LudoDataMgr* dataMgr = nullptr;

  void OnCreate() override {
    if (steps.create) steps.create(*this);
  }
  void OnDestroy() override {
    if (steps.destroy) steps.destroy(*this);
  }
  void OnDestroyPostProcess(bool playAgain, bool backToHall) override {
    if (steps.destroyPostProcess) steps.destroyPostProcess(*this, playAgain, backToHall);
  }
};
}  // namespace Game::Ludo

namespace Game::Hall {
// References the class tables' translation unit so a static link never drops it.
void LinkGameWorlds();
}  // namespace Game::Hall
