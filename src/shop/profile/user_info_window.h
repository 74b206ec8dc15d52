#pragma once
// The player's profile card. Its screen comes with the profile feature, which registers it and
// gives ShowUserInfo its body here; until then nobody registers the window and ShowUserInfo
// only writes one line (once). Main thread only.
#include <cstdint>

#include "ui/framework/window_base.h"

namespace Game::Hall {

class UserInfoWindow : public Trelm::UIFramwork::WindowBase {
 public:
  // Opens the card of a player: `type` is a PlayerInfoType, `gameId` -1 outside a game.
  static void ShowUserInfo(int32_t userId, int32_t type, int32_t gameId);
};

}  // namespace Game::Hall
