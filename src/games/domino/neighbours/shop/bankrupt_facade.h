#pragma once
// The bankrupt help as the tables ask for it. The bankrupt-help request and its window are
// not part of this program yet: no account qualifies, so the refusal runs at once.
#include <cstdint>
#include <functional>

class BankruptFacade {
 public:
  // Whether the account qualifies for help at that amount (none does until the help exists).
  static inline std::function<bool(int64_t gold)> qualifies;
  // Whether the bankrupt window is open.
  static inline bool windowOpen = false;

  // Keeps both actions; true when the help request went out (onGranted then runs from its
  // window), otherwise runs onRefused and answers false.
  static bool TryBankruptProtect(int64_t gold, std::function<void()> onGranted, std::function<void()> onRefused) {
    if (qualifies && qualifies(gold)) {
      granted_ = std::move(onGranted);
      return true;
    }
    if (onRefused) onRefused();
    return false;
  }
  // The help was granted (the window's flow ran to its end).
  static void Granted() {
    auto f = std::move(granted_);
    granted_ = nullptr;
    if (f) f();
  }
  static void Reset() {
    qualifies = nullptr;
    windowOpen = false;
    granted_ = nullptr;
  }

 private:
  static inline std::function<void()> granted_;
};
