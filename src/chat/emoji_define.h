#pragma once
// The emoji catalogue (the goods ids the player may use at a table, as the room's entry names
// them) lives with quick chat; the tables use it by its short name.
#include "chat/quick/emoji_define.h"

using Trelm::Chat::EmojiDefine;
