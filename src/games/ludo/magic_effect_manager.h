#pragma once
// The board's prop effects (weather, rockets, shields). They come later: until then there is
// no instance (Inst stays null). Main thread only.
namespace Game::Ludo {

class MagicEffectManager {
 public:
  static inline MagicEffectManager* Inst = nullptr;
  virtual ~MagicEffectManager() = default;
  // Stops and drops every running effect (the end of a friend-room game).
  virtual void ResetEffect() = 0;
};

}  // namespace Game::Ludo
