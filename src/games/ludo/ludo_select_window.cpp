#include "games/ludo/ludo_select_window.h"

#include "games/ludo/ludo_head.h"

namespace Game::Ludo {

void RegisterLudoSideWindows() { RegisterLudoHeadTemplateReaders(); }

}  // namespace Game::Ludo
