/*
 * Holds the Domino and Ludo class tables, plus an empty function whose call keeps them linked.
 */
#include "hall/game_worlds.h"

#include "core/type_manager.h"

namespace Game::Hall {
void LinkGameWorlds() {}
}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Domino::DominoWorld);
KORVEL_WORLD_CLASSES(Game::Ludo::LudoWorld);
