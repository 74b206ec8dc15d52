#pragma once
// The result of one friend-room game as a game's handle reads it from the settlement push.
#include <cstdint>
#include <vector>

namespace Game::Hall {

struct GameSettle {
  virtual ~GameSettle() = default;
  // User id of the winner.
  int32_t winnerIdx = 0;
  // Server time (ms) at which the settlement panel closes.
  int64_t closeTime = 0;
  // The signed-in player won.
  bool isWin = false;
  // One encoded player row per player, the signed-in player's first.
  std::vector<std::vector<uint8_t>> rows;
};

}  // namespace Game::Hall
