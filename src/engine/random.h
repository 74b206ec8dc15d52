#pragma once
// The engine's shared random numbers: one generator for the whole game, seedable so a test
// can replay a sequence. Main thread only.
#include <cstdint>

namespace engine {

class Random {
 public:
  // Restarts the sequence from `seed`.
  static void InitState(uint32_t seed);
  // A real number in [min, max], both ends included (the ends may come in either order).
  static float Range(float min, float max);
  // An integer in [min, max): the maximum is excluded; min when max is not above it.
  static int32_t Range(int32_t min, int32_t max);
  // A real number in [0, 1].
  static float value() { return Range(0.0f, 1.0f); }
};

}  // namespace engine
