#pragma once
// Start-up constants that several areas of the client read.
#include <cstdint>

namespace Game::Hall {

struct GameDefine {
  // A Ludo piece's move along one grid, in seconds.
  static constexpr float PieceMoveStep = 0.165f;
  // The Domino table hides its prompts after this many seconds.
  static constexpr float AutoHideDelay = 3.0f;
  // Game frames with the receive queue (the connection layer's framing switch).
  static constexpr bool IsNewFraming = true;
  // The dialling code whose phone-number rules the mobile binding and sign-up apply.
  static constexpr int32_t CountryCode = 62;
  // The room grade of the Domino free-task mode.
  static constexpr int32_t DominoFreeTaskGrade = 5;
  // Paths of the help, FAQ and rule pages under the activity host.
  static constexpr const char* HelpPagePath = "/plovHelp/";
  static constexpr const char* FaqPagePath = "/plovFAQ3/";
  static constexpr const char* RulePagePath = "/plovRules/";
};

}  // namespace Game::Hall
