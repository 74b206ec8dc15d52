#pragma once
// The friend-room invitation carried as the JSON body of a private "Battle" message: the game,
// the room's id and number, and the figures shown on the invitation card. Each game's handle
// fills it from the room; private chat sends and shows it.
#include <cstdint>
#include <string>

struct ChatRriRMJson {
  int32_t gType = 0;      // game id: 10019 Ludo, 10021 Domino, 10023 QiuQiu
  std::string rmKey;      // room number
  int64_t rmId = 0;       // room id
  int32_t pNum = 0;       // Domino, QiuQiu: round threshold; Ludo: game type
  int64_t pay = 0;        // Domino, QiuQiu: base bet; Ludo: Ludo group
  int64_t minCoin = 0;    // coins needed to enter
};
