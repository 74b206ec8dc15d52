#pragma once
// One seated player of a Domino table as the game manager keeps it.
#include <cstdint>
#include <memory>
#include <string>

namespace KorvelDomino::Domino {
class PlayerShowInfo;
}  // namespace KorvelDomino::Domino

namespace Game::Domino {

struct DominoPlayerInfo {
  std::shared_ptr<KorvelDomino::Domino::PlayerShowInfo> showInfo;
  int32_t localSeat = -1;
  bool isMuted = false;

  int32_t Idx() const;
  std::string GetFaceUrl() const;
};

}  // namespace Game::Domino
