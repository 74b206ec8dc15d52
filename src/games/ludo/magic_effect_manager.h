#pragma once
// The board's prop effects (weather, rockets, shields). They come later: until then there is
// no instance (Inst stays null). Main thread only.
#include <cstdint>
#include <functional>

namespace Game::Ludo {

class MagicEffectManager {
 public:
  static inline MagicEffectManager* Inst = nullptr;
  virtual ~MagicEffectManager() = default;
  // Stops and drops every running effect (the end of a friend-room game).
  virtual void ResetEffect() = 0;

  // A magic die flies from the piece to the seat's head; landed runs when it arrives.
  virtual void FlyMagicDice(int32_t chessId, int32_t seat, std::function<void()> landed) {
    (void)chessId, (void)seat, (void)landed;
  }
};

}  // namespace Game::Ludo
