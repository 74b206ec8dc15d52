#pragma once
// The sticker goods ids the player may use at a table, as the room's entry names them.
#include <cstdint>
#include <vector>

class EmojiDefine {
 public:
  static void SetUsingEmojiIds(const std::vector<int32_t>& ids) { usingEmojiIds() = ids; }
  static std::vector<int32_t>& usingEmojiIds() {
    static std::vector<int32_t> ids;
    return ids;
  }
};
