#pragma once
// One in-room chat line of a table game: built from the broadcast and the sender's name.
#include <cstdint>
#include <string>

namespace KorvelDomino::Domino {
class GameRoomPlayerChatToAllPub;
}

struct GMMsg {
  GMMsg(const KorvelDomino::Domino::GameRoomPlayerChatToAllPub& pub, std::string name);
  int32_t idx = 0;
  std::string name;
  // The filtered text when the server gave one, else the sent text. Player text: shown with
  // markup off.
  std::string text;
};
