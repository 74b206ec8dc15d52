#include "social/install_social.h"

#include "social/chat/private/chat_msg_mgr.h"

namespace Game::Hall {

void InstallSocial() {
  // Private chat: its managers join the hall world; its hooks are set on every call, so a
  // caller that put the hall's hooks back finds them again.
  LinkPrivateChat();
  InstallPrivateChatHooks();
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Each folder of the layer adds its link function and install steps here.
}

}  // namespace Game::Hall
