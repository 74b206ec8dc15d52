#pragma once
// The friend-room managers as a Domino table reaches them: the open room's owner and the kick
// request. The friend-room feature is not part of this program yet: the owner is whatever the
// room's answer set, and each kick is kept.
#include <cstdint>
#include <vector>

#include "net/net_context.h"

class FriendRoomDataMgr {
 public:
  // roomInfo.ownerIdx of the open friend room; 0 when none.
  static inline int32_t ownerIdx = 0;
  static bool IsRoomOwner() { return ownerIdx != 0 && ownerIdx == net::NetContext::userId(); }
};

class FriendRoomMsgMgr {
 public:
  static inline std::vector<int32_t> kicked;
  static void KickOutPlayer(int32_t playerId) { kicked.push_back(playerId); }
  static void Reset() {
    kicked.clear();
    FriendRoomDataMgr::ownerIdx = 0;
  }
};
