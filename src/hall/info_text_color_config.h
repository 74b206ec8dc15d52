#pragma once
// Text colours of the player-information window by game.
#include <cstdint>
#include <string>

namespace Game::Hall {

class InfoTextColorConfig {
 public:
  // "#rrggbb" of a game's information text and of its name text; "" (logged) for a game
  // outside the table.
  static std::string GetInfoColor(int32_t gameId);
  static std::string GetNameColor(int32_t gameId);
};

}  // namespace Game::Hall
