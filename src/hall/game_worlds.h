#pragma once
// The game worlds as the hall creates them from room answers and match starts. Their
// managers belong to the game features, which add them to the class tables in
// game_worlds.cpp; what the hall hands them goes through HallHooks. The QiuQiu world is
// defined by its own layer (games/qiuqiu), which the hall creates by class name.
#include "core/world.h"

namespace Game::Domino {
class DominoWorld : public World {};
}  // namespace Game::Domino

namespace Game::Ludo {
class LudoWorld : public World {};
}  // namespace Game::Ludo

namespace Game::Hall {
// References the class tables' translation unit so a static link never drops it.
void LinkGameWorlds();
}  // namespace Game::Hall
