#pragma once
// The in-room chat send limit shared by the table games lives with quick chat; the tables use
// it by its short name.
#include "chat/quick/quick_chat.h"

using Trelm::Chat::GMMsgCtrl;
