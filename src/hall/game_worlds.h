#pragma once
// The game worlds as the hall creates them from room answers and match starts. Their
// managers belong to the game features, which add them to the class tables in
// game_worlds.cpp; what the hall hands them goes through HallHooks. The QiuQiu world is
// defined by its own layer (games/qiuqiu), which the hall creates by class name.
#include <functional>

#include "core/world.h"

// A game world whose steps belong to its game feature, a layer above the hall, which fills
// `steps` when it is installed; without it the world is an empty area.
template <class W>
class SteppedWorld : public World {
 public:
  struct Steps {
    std::function<void(W&)> create;
    std::function<void(W&)> destroy;
    std::function<void(W&, bool playAgain, bool backToHall)> destroyPostProcess;
  };
  static inline Steps steps;

  void OnCreate() override {
    if (steps.create) steps.create(static_cast<W&>(*this));
  }
  void OnDestroy() override {
    if (steps.destroy) steps.destroy(static_cast<W&>(*this));
  }
  void OnDestroyPostProcess(bool playAgain, bool backToHall) override {
    if (steps.destroyPostProcess) steps.destroyPostProcess(static_cast<W&>(*this), playAgain, backToHall);
  }
};

namespace Game::Domino {
class DominoDataMgr;
// The Domino table's area.
class DominoWorld : public SteppedWorld<DominoWorld> {
 public:
  DominoDataMgr* dataMgr = nullptr;
};
}  // namespace Game::Domino

namespace Game::Ludo {
class LudoDataMgr;
// The Ludo table's area.
class LudoWorld : public SteppedWorld<LudoWorld> {
 public:
  LudoDataMgr* dataMgr = nullptr;
};
}  // namespace Game::Ludo

namespace Game::Hall {
// References the class tables' translation unit so a static link never drops it.
void LinkGameWorlds();
}  // namespace Game::Hall
