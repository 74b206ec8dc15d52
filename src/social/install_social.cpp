#include "social/install_social.h"

#include "social/chat/world/world_chat_install.h"

namespace Game::Hall {

void InstallSocial() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Each folder of the layer adds its link function and install steps here.
  LinkWorldChat();
  InstallWorldChat();
}

}  // namespace Game::Hall
