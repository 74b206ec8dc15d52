/*
 * Keeps one lazily created holder for the tiles and one for the chips, each in a function-local
 * static that its own accessors share. Instance creates the holder on demand, Existing only looks,
 * and Release empties it.
 */
#include "games/qiuqiu/qiuqiu_records.h"

namespace Game::QiuQiu {

std::unique_ptr<CardBehaviour>& CardBehaviour::Slot() {
  static std::unique_ptr<CardBehaviour> instance;
  return instance;
}
CardBehaviour* CardBehaviour::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<CardBehaviour>();
  return slot.get();
}
CardBehaviour* CardBehaviour::Existing() { return Slot().get(); }
// Does nothing when no holder exists; afterwards Existing returns null and the next Instance
// starts with fresh, empty records.
void CardBehaviour::Release() {
  if (auto& slot = Slot()) {
    slot->seatCards.clear();
    slot->deck.clear();
    slot.reset();
  }
}

std::unique_ptr<CoinBehaviour>& CoinBehaviour::Slot() {
  static std::unique_ptr<CoinBehaviour> instance;
  return instance;
}
CoinBehaviour* CoinBehaviour::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<CoinBehaviour>();
  return slot.get();
}
CoinBehaviour* CoinBehaviour::Existing() { return Slot().get(); }
void CoinBehaviour::Release() {
  if (auto& slot = Slot()) {
    slot->deskCoins.clear();
    slot->poolCoins.clear();
    slot.reset();
  }
}

}  // namespace Game::QiuQiu
