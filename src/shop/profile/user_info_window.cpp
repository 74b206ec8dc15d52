#include "shop/profile/user_info_window.h"

#include "core/log/debuger.h"

namespace Game::Hall {

void UserInfoWindow::ShowUserInfo(int32_t userId, int32_t type, int32_t gameId) {
  static bool told = false;
  if (told) return;
  told = true;
  Debuger::Warn("UserInfoWindow::ShowUserInfo({0}, {1}, {2}): the profile card is not available yet", userId, type,
                gameId);
}

}  // namespace Game::Hall
