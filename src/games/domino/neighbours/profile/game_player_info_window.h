#pragma once
// The in-game player card as the Domino seat heads open it. Its drawing is not part of this
// program yet: each opening is kept with what it was asked to show.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math.h"

enum class PlayerInfoType : int32_t { GamePlayer = 7 };

class GamePlayerInfoWindow {
 public:
  // The card's size, with which a head places the card beside itself.
  static constexpr float width = 560.0f;
  static constexpr float height = 320.0f;

  struct Shown {
    int32_t gameId = 0;
    int32_t userId = 0;
    engine::Vector3 position;
    bool muted = false;
    std::function<void(bool)> onMuteChanged;
    bool showMute = false;
    int64_t money = 0;
    PlayerInfoType type = PlayerInfoType::GamePlayer;
    int64_t extra = 0;
  };
  static inline std::vector<Shown> shown;

  static void ShowPlayerInfo(int32_t gameId, int32_t userId, const engine::Vector3& position, bool muted,
                             std::function<void(bool)> onMuteChanged, bool showMute, int64_t money,
                             PlayerInfoType type, int64_t extra) {
    shown.push_back({gameId, userId, position, muted, std::move(onMuteChanged), showMute, money, type, extra});
  }
  static void Reset() { shown.clear(); }
};
