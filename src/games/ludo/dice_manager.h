#pragma once
// The seats' dice as the Ludo room's message component and game manager drive them. The dice
// come later: until then there is no instance (Inst stays null). A die that shows a thrown
// value calls LudoNet::NextMsg when its roll ends. Main thread only.
#include <cstdint>
#include <vector>

namespace Game::Ludo {

class DiceManager {
 public:
  static inline DiceManager* Inst = nullptr;
  virtual ~DiceManager() = default;

  // The seat's gold (luck) die is used up.
  virtual void UseGold(int32_t seat) = 0;
  // The seat's gold die as the restored buffs say.
  virtual void RevertGold(int32_t seat, bool hasLuckDice) = 0;
  virtual void HideAllDices(int32_t seat) = 0;
  virtual void ShowDiceNums(const std::vector<int32_t>& nums, int32_t seat) = 0;
  virtual void SetDiceSkin(int32_t seat, int32_t skinId) = 0;
  virtual void SetDiceInfo(int32_t seat, int32_t colour, int32_t playerId, bool local) = 0;
  virtual void ResetDice(int32_t seat) = 0;
  virtual void Release() = 0;

  // What the game manager drives; empty until the dice give them bodies.
  // The seat's die takes (or leaves) the turn.
  virtual void SetDiceActive(int32_t seat, bool active) { (void)seat, (void)active; }
  virtual void AddGoldDice(int32_t seat) { (void)seat; }
  virtual void ShowGoldDice(int32_t seat) { (void)seat; }
};

}  // namespace Game::Ludo
