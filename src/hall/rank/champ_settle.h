#pragma once
// The result of one championship game: the settlement record and the championship's state.
#include <string>

#include "hall/game_settle.h"

namespace Game::Hall {

struct ChampSettle : GameSettle {
  std::string championshipId;
  bool championshipCompleted = false;
  bool isLastEpoch = false;
  bool eliminated = false;
};

}  // namespace Game::Hall
