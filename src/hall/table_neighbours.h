#pragma once
// The in-game player card of the tables, in its least form: the tables ask for it through these
// calls; until the feature arrives each request goes to its hook, which the feature will install
// (unset: nothing happens).
#include <cstdint>
#include <functional>

#include "engine/math.h"
#include "hall/hall_window_hooks.h"

namespace engine {
class Button;
}

namespace Game::Hall {

enum class PlayerInfoType : int32_t { FriendInfo = 2, Rank = 5, GamePlayer = 7 };

class GamePlayerInfoWindow {
 public:
  // The card's size, by which a table head places the card beside itself.
  static constexpr float CardWidth = 648.0f;
  static constexpr float CardHeight = 320.0f;
  // What a table passes when it opens the card of a seated player.
  struct Args {
    int32_t gameId = 0;
    int32_t userId = 0;
    engine::Vector3 position;
    bool muted = false;
    // (user id, mute): adds the player to the mute list or takes them off it.
    std::function<void(int32_t, bool)> onMute;
    bool flag = true;
    int32_t index = -1;
    PlayerInfoType type = PlayerInfoType::GamePlayer;
    int32_t extra = 0;
    // The seated player's money, which the card shows.
    int64_t money = 0;
  };
  static inline std::function<void(const Args&)> open;
  static inline std::function<void()> hide;

  static void Open(const Args& args) {
    if (open) open(args);
  }
  static void HideWindow() {
    if (hide) hide();
  }
};

}  // namespace Game::Hall
