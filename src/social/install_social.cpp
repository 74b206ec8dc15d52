#include "social/install_social.h"

#include "social/chat/private/chat_msg_mgr.h"
#include "social/chat/private/msg_page.h"
#include "social/chat/room/ui_ld_msg.h"
#include "social/chat/world/world_chat_install.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_windows.h"
#include "social/friends/add_friend_windows.h"
#include "social/friends/teman_logic.h"
#include "social/friends/spectator_window.h"
#include "social/friends/teman_window.h"
#include "social/mail/mail_data.h"
#include "social/mail/mail_page.h"

namespace Game::Hall {

void InstallSocial() {
  // Each folder's managers join the hall world and its hooks are set on every call, so a caller
  // that put the hall's hooks back finds them again.
  LinkPrivateChat();
  InstallPrivateChatHooks();
  RegisterMessagePage();
  LinkWorldChat();
  InstallWorldChat();
  RegisterRoomChatWindow();
  LinkFriendRoom();
  RegisterFriendRoomTableWindows();
  LinkFriends();
  InstallFriendsHooks();
  RegisterTemanWindow();
  RegisterAddFriendWindows();
  RegisterSpectatorWindow();
  LinkMail();
  InstallMailHooks();
  RegisterMailPage();
}

}  // namespace Game::Hall
