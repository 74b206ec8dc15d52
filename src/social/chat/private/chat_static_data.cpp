/*
 * Switches the friend-room mode and the jump from a chat's invite button: SetFriId starts the
 * jump, SetFriMode(false) or Reset ends it, and a token is asked for only while a ChatMsgMgr can
 * be found.
 */
#include "social/chat/private/chat_static_data.h"

#include "core/world.h"
#include "social/chat/private/chat_msg_mgr.h"

namespace Game::Hall {

void ChatStaticData::SetFriMode(bool isFriend) {
  if (isFriend) {
    IsFriendMode = true;
    if (!SendIMToken) {
      if (auto* msg = World::GetExitsMsg<ChatMsgMgr>()) msg->GetIMToken();
    }
  } else if (IsFriendMode) {
    IsFriendMode = false;
    SendIMToken = false;
  }
  if (!isFriend) {
    IsChatJump = false;
    IsSendInvite = true;
    FreindId = 0;
  }
}

void ChatStaticData::SetFriId(int64_t userId) {
  IsChatJump = true;
  IsSendInvite = false;
  FreindId = userId;
}

void ChatStaticData::Reset() {
  SendIMToken = false;
  IsChatJump = false;
  IsSendInvite = true;
  IsFriendMode = false;
  FreindId = 0;
}

}  // namespace Game::Hall
