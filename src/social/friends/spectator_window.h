#pragma once
// The list of a Ludo table's spectators and seated players, opened from the table. Its screen
// comes with the friends feature, which registers it; until then nothing opens it, so the
// table's calls below find no open window. Main thread only.
#include <cstdint>
#include <vector>

#include "ui/framework/window_base.h"

namespace KorvelDomino::Ludo {
class PlayerShowInfo;
}  // namespace KorvelDomino::Ludo

namespace Game::Hall {

class SpectatorWindow : public Trelm::UIFramwork::WindowBase {
 public:
  // A spectator came (entered true, with its show info) or went (entered false, info null).
  virtual void AddSpectator(bool entered, int32_t playerId, const KorvelDomino::Ludo::PlayerShowInfo* info) = 0;
  // The players seated at the table, in seat order.
  virtual void AddWatchers(const std::vector<const KorvelDomino::Ludo::PlayerShowInfo*>& seated) = 0;
};

}  // namespace Game::Hall
