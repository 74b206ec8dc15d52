#include "social/install_social.h"

namespace Game::Hall {

void InstallSocial() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Each folder of the layer adds its link function and install steps here.
}

}  // namespace Game::Hall
