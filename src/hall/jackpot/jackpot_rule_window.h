#pragma once
// The jackpot rules window in its least form: the entries ask it for the rules of one jackpot
// type. Until the window exists the request goes to `open`, which the window will install.
#include <cstdint>
#include <functional>

namespace Game::Jackpot {

enum class JackpotRuleType : int32_t { JackpotQiuqiu = 40007, JackpotDomino = 40006 };

class JackpotRuleWindow {
 public:
  static inline std::function<void(int32_t ruleType)> open;
  static void ShowRules(int32_t ruleType) {
    if (open) open(ruleType);
  }
};

}  // namespace Game::Jackpot
