/*
 * Limits how often chat is sent, using one process-wide state, and finds the current world's chat
 * list through registered getters.
 */
#include "chat/gm_msg_ctrl.h"

#include <cmath>

#include "engine/time.h"

namespace {

struct SendState {
  bool any = false;
  int64_t lastAllowedMs = 0;
  int32_t quickSends = 0;
  int64_t blockedUntilMs = 0;
};

SendState& State() {
  static SendState state;
  return state;
}

int64_t NowMs() { return static_cast<int64_t>(std::llround(engine::Time::realtimeSinceStartupAsDouble() * 1000.0)); }

}  // namespace

bool GMMsgCtrl::TryPassSendInterval() {
  SendState& s = State();
  const int64_t now = NowMs();
  if (now < s.blockedUntilMs) return false;
  if (s.any && now - s.lastAllowedMs < kQuickGapMs) {
    if (s.quickSends + 1 > kQuickSendsAllowed) {
      // The block is counted from the last allowed send, so refused tries do not lengthen it.
      s.blockedUntilMs = s.lastAllowedMs + kBlockMs;
      s.quickSends = 0;
      return false;
    }
    ++s.quickSends;
  } else {
    s.quickSends = 0;
  }
  s.any = true;
  s.lastAllowedMs = now;
  return true;
}

void GMMsgCtrl::ResetSendInterval() { State() = SendState{}; }

GMMsgCtrl::RoomChats* GMMsgCtrl::GetRoomChats() {
  auto it = roomChats_.find(WorldManager::curWorldEnum);
  // A getter can be registered empty, and calling an empty std::function would throw, so it is
  // tested first.
  return it != roomChats_.end() && it->second ? it->second() : nullptr;
}

void GMMsgCtrl::SetRoomChatsOf(WorldEnum world, std::function<RoomChats*()> list) { roomChats_[world] = std::move(list); }
