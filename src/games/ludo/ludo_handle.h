#pragma once
// The Ludo member of the per-game handlers: friend-room option rows, room lines, the
// invitation and the friend-room settlement rows ("LudoSettleItem").
#include <cstdint>
#include <string>
#include <vector>

#include "hall/base_handle.h"

namespace Game::Ludo {

// Registers the handler's factory under the Ludo game id and the settlement row's reader.
void RegisterLudoHandle();

}  // namespace Game::Ludo
