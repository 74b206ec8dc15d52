/*
 * Draws whole numbers from one generator that lives for the process.
 */
#include "games/qiuqiu/table_random.h"

#include <random>

namespace Game::QiuQiu {

namespace {
std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
}  // namespace

void TableRandom::Seed(uint32_t seed) { Engine().seed(seed); }

int32_t TableRandom::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // This distribution includes both ends, so the upper one is max - 1.
  std::uniform_int_distribution<int32_t> pick(min, max - 1);
  return pick(Engine());
}

}  // namespace Game::QiuQiu
