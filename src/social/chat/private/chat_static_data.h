#pragma once
// What ties private chat to friend rooms for the whole run: whether a token was asked for in
// this stay, whether the player is in a friend room (private chat stays connected inside the
// games then), and the jump from a private chat's invite button into room creation. Main
// thread only.
#include <cstdint>

namespace Game::Hall {

struct ChatStaticData {
  static inline bool SendIMToken = false;
  static inline bool IsChatJump = false;
  static inline bool IsSendInvite = true;
  static inline bool IsFriendMode = false;
  static inline int64_t FreindId = 0;

  // Entering a friend room (true) asks for a token when none was asked for in this stay;
  // leaving it (false) clears the mode and the token flag. Either way the jump state resets.
  static void SetFriMode(bool isFriend);
  static void SetFriId(int64_t userId);
  static bool TrySendInvite() { return IsChatJump && !IsSendInvite; }
  // Every value back to its start.
  static void Reset();
};

}  // namespace Game::Hall
