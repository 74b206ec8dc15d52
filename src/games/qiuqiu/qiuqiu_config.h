#pragma once
// The layout and presentation constants of the QiuQiu table: positions and scales in the local
// coordinates of each element's parent, colours (0 to 1), animation names, timer lengths, the
// raise multiples and the chip values. Compiled in; the table layout is built for these values.
#include <array>
#include <cstdint>

#include "engine/math.h"

namespace Game::QiuQiu {

struct QiuQiuConfig {
  static constexpr int32_t kSeatCount = 7;

  static const engine::Vector3 WinTextStartPos;
  static const engine::Vector3 DeckCardScale;
  static const engine::Vector3 SelfCardScale;
  static const engine::Vector3 OtherCardScale;
  static const engine::Vector3 DealStartRotation;
  // By local seat.
  static const std::array<engine::Vector3, kSeatCount> SeatCardPos;
  static const engine::Vector3 SelfCardPos;
  static const engine::Vector3 OtherCardPos;
  static const engine::Vector3 PotPos;
  // By local seat.
  static const std::array<engine::Vector3, kSeatCount> BankerIconPos;
  static const engine::Vector3 SelfSeatPosSeated;
  static const engine::Vector3 SelfSeatPosStanding;
  static const engine::Vector3 SelfCardHolderSeated;
  static const engine::Vector3 SelfCardHolderStanding;
  static const engine::Vector3 SelfHandInfoSeated;
  static const engine::Vector3 SelfHandInfoStanding;
  static const engine::Vector3 SelfStatusAnimSeated;
  static const engine::Vector3 SelfStatusAnimStanding;
  static const engine::Vector3 BankerIconPosStanding;
  // In multiples of the room's base bet.
  static constexpr std::array<int32_t, 4> RaiseMultiples{5, 10, 20, 50};
  // By the number of a pool's winners minus one; each entry is a multiple of its winner count.
  static constexpr std::array<int32_t, kSeatCount> WinnerCoinCounts{5, 6, 6, 8, 5, 6, 7};
  static constexpr int32_t BubbleSeconds = 3;
  static constexpr int32_t BubbleSecondsShowdown = 1;
  // Ascending.
  static constexpr std::array<int64_t, 21> ChipValues{1,      2,      5,      10,      20,      50,      100,
                                                      200,    500,    1000,   2000,    5000,    10000,   20000,
                                                      50000,  100000, 200000, 500000,  1000000, 2000000, 5000000};
  // By local seat.
  static const std::array<engine::Vector3, kSeatCount> PlayerInfoPopupPos;
  static const engine::Color PointsColorNine;
  static const engine::Color PointsColor;
  static const engine::Color SidePoolImageColor;
  static const engine::Color SidePoolTextColor;
  static constexpr const char* BubbleShowAnim = "qipao";
  static constexpr const char* BubbleHideAnim = "qipao_out";
  static constexpr const char* DealerIdleAnim = "idle";
  static constexpr const char* DealerDealAnim = "deal";
  static constexpr const char* StatusWaitAnim = "zt_dian";
  static constexpr const char* StatusDoneAnim = "zt_gou";
  static const engine::Vector3 PointsPopScale;

  static constexpr const char* CoinTemplate = "Assets/GameData/QiuQiu/Prefabs/DynamicItem/Coin";
  static constexpr const char* CardTemplate = "Assets/GameData/QiuQiu/Prefabs/DynamicItem/QQCard";
  static constexpr const char* PoolItemTemplate = "Assets/GameData/QiuQiu/Prefabs/DynamicItem/Item";
  static constexpr const char* BattleAtlas = "Assets/GameData/Common/Texture/Battle/_BattleCommon";
  static constexpr const char* LoadAtlas = "Assets/GameData/QiuQiu/Texture/Load/_load";

  // Tile spacings and the tilt step of the tiles dealt to other seats.
  static constexpr float kSelfCardSpacing = 94;
  static constexpr float kOtherFaceSpacing = 64;
  static constexpr float kOtherBackSpacing = 9;
  static constexpr float kPairGap = 12;
  static constexpr float kDeckStackSpacing = 22;
  static constexpr float kTiltStep = 7;
};

}  // namespace Game::QiuQiu
