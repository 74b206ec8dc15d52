#pragma once
// The championship rules window as the Domino menu opens it: the rules of one rule group.
// Its drawing is not part of this program yet: the last group asked for is kept (and logged).
#include <cstdint>

class ChampGameRuleWindow {
 public:
  static inline int32_t shownGroup = 0;
  static void ShowRules(int32_t ruleGroup);
};
