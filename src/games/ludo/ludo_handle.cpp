#include "games/ludo/ludo_handle.h"

namespace Game::Ludo {

void RegisterLudoHandle() {}

}  // namespace Game::Ludo
