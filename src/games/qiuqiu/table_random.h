#pragma once
// The one random source of the QiuQiu table (chip scatter, chip values, the tile reversal and
// the switch position): a generator of its own so a test can seed it and replay a table
// without touching the engine's shared sequence. Main thread only.
#include <cstdint>

namespace Game::QiuQiu {

class TableRandom {
 public:
  // Restarts the sequence from `seed`.
  static void Seed(uint32_t seed);
  // A whole number in [min, max): the maximum is excluded; min when max is not above it.
  static int32_t Range(int32_t min, int32_t max);
};

}  // namespace Game::QiuQiu
