/*
 * Draws numbers from one Mersenne Twister generator, which starts from a random seed until
 * InitState sets one.
 */
#include "engine/random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits over [0, 1] with both ends reachable.
  const float unit = static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * unit;
}

int32_t Random::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // This distribution includes both bounds, hence the - 1: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int64_t> pick(min, static_cast<int64_t>(max) - 1);
  return static_cast<int32_t>(pick(Generator()));
}

}  // namespace engine
