#pragma once

namespace Game::Hall {

// Links the invite-new event's managers into the hall world.
void LinkDrawNewWorld();
// Everything the invite-new event needs at start; safe to call again.
void InstallDrawNew();

}  // namespace Game::Hall
