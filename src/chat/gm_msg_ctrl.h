#pragma once
// The in-room chat flood guard shared by the table games. Main thread.
#include <cstdint>

class GMMsgCtrl {
 public:
  // Allows a send unless more than four sends followed each other less than 500 ms apart; then
  // refuses until 3000 ms after the last allowed send. Records every allowed send.
  static bool TryPassSendInterval();
  // Forgets the sends recorded (a new sign-in, tests).
  static void ResetSendInterval();

  static constexpr int64_t kQuickGapMs = 500;
  static constexpr int32_t kQuickSendsAllowed = 4;
  static constexpr int64_t kBlockMs = 3000;
};
