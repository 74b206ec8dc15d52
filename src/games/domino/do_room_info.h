#pragma once
// The kept summaries of a Domino table that outlive its world: the room summary the shared
// table data holds, and one seated player as the game manager keeps it.
#include <cstdint>
#include <memory>
#include <string>

namespace KorvelDomino::Domino {
class RoomInfo;
class RoomInfoPlayerInfo;
class PlayerShowInfo;
}  // namespace KorvelDomino::Domino

namespace Game::Domino {

struct DoRoomInfo {
  int32_t playerCount = 0;
  int64_t baseBets = 0;
  int64_t roomId = 0;
  // The room's player list; the two fields hold the same value.
  std::shared_ptr<const KorvelDomino::Domino::RoomInfoPlayerInfo> players;
  std::shared_ptr<const KorvelDomino::Domino::RoomInfoPlayerInfo> playerInfo;
  // -1 until a room is applied; 1 would select the all-fives layout of the line.
  int32_t allFivesMode = -1;
  // Not written by Apply; the current-mode query reads it.
  int32_t modeFlag = 0;
  int32_t status = 0;

  void Apply(const KorvelDomino::Domino::RoomInfo& room);
};

struct DominoPlayerInfo {
  std::shared_ptr<KorvelDomino::Domino::PlayerShowInfo> showInfo;
  int32_t localSeat = -1;
  bool isMuted = false;

  int32_t Idx() const;
  std::string GetFaceUrl() const;
};

}  // namespace Game::Domino
