#pragma once
// The friend-room settlement window as the tables hand it a settlement. The per-game handlers
// that read the body come with the settlement window itself; until then the last body is kept
// (and logged).
#include <cstdint>
#include <vector>

class GameSettleWindow {
 public:
  static inline std::vector<uint8_t> shownBody;
  static inline int32_t shownGameId = 0;
  static void ShowSettle(const std::vector<uint8_t>& body, int32_t gameId);
};
