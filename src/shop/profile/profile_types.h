#pragma once
// Why a player card is opened, and the gender of a player record. Shared by the profile windows
// and their callers in the layers above.
#include <cstdint>

namespace Game::Hall {

enum class PlayerInfoType : int32_t {
  Default = 0,
  FaceBookFriendInfo = 1,
  FriendInfo = 2,
  StrangerInfo = 3,
  Self = 4,
  Rank = 5,
  Segment = 6,
  GamePlayer = 7,
};

enum class Gender : int32_t { None = 0, Man = 1, Woman = 2, Secret = 3 };

}  // namespace Game::Hall
