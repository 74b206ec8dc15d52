#pragma once
// One rule of the stake chooser: the stake proposed for a gold balance in a range.
#include <cstdint>

namespace Game::Hall {

class MatchRule {
 public:
  // `lower` is exclusive, `upper` inclusive; an upper bound of -1 means none.
  constexpr MatchRule(int64_t lower, int64_t upper, int64_t bet) : lower_(lower), upper_(upper), bet_(bet) {}

  constexpr bool Holds(int64_t gold) const { return gold > lower_ && (upper_ == -1 || gold <= upper_); }
  constexpr int64_t lower() const { return lower_; }
  constexpr int64_t upper() const { return upper_; }
  constexpr int64_t bet() const { return bet_; }

 private:
  int64_t lower_;
  int64_t upper_;
  int64_t bet_;
};

}  // namespace Game::Hall
