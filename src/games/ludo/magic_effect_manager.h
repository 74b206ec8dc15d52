#pragma once
// The board's prop effects (weather, rockets, shields). They come later: until then there is
// no instance (Inst stays null). Main thread only.
#include <cstdint>
#include <functional>

#include "games/ludo/move_records.h"

class Piece;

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
  // A rocket flies the piece from one place to another: onStart when it takes off, onLanded
  // once the piece stands at its target. Without the flight the piece lands at once.
  virtual void MoveRocket(float timeMs, const MoveInfo& from, const MoveInfo& to, Piece* piece,
                          std::function<void()> onLanded, std::function<void()> onStart) {
    (void)timeMs, (void)from, (void)to, (void)piece;
    if (onStart) onStart();
    if (onLanded) onLanded();
  }
};

}  // namespace Game::Ludo
