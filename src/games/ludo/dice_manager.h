#pragma once
// The four seats' dice of the Ludo table, by view seat 0-3 (0 is the local or watched player),
// as the room's message component, the game manager and the board drive them. The table
// window makes the instance and hands its root to InitDiceCtrls. A die that shows a thrown
// value calls LudoNet::NextMsg when its roll ends. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {
class Transform;
}

namespace Game::Ludo {

class Dice;

class DiceManager {
 public:
  static inline DiceManager* Inst = nullptr;
  virtual ~DiceManager() = default;

  // Finds the four dice under "Game/Heads/0".."3/Dice" of the table's root, in seat order.
  void InitDiceCtrls(engine::Transform* tableRoot);
  Dice* GetDice(int32_t seat) const;
  int32_t curSeat() const { return m_curSeat; }

  void SetDiceStatus(int32_t seat);
  void DisactiveDice(int32_t seat);
  void ShowGold(int32_t seat);
  void HideGold(int32_t seat) { RevertGoldCount(seat, 0); }
  void RevertGoldCount(int32_t seat, int32_t count);
  void SetDefault(int32_t seat);
  void OnLocalPlayerLeft(int32_t seat);
  void OnLocalPlayerWin(int32_t seat);

  // The seat's gold (luck) die is used up.
  virtual void UseGold(int32_t seat) { HideGold(seat); }
  // The seat's gold die as the restored buffs say.
  virtual void RevertGold(int32_t seat, bool hasLuckDice) { RevertGoldCount(seat, hasLuckDice ? 1 : 0); }
  virtual void HideAllDices(int32_t seat);
  virtual void ShowDiceNums(const std::vector<int32_t>& nums, int32_t seat);
  virtual void SetDiceSkin(int32_t seat, int32_t skinId);
  virtual void SetDiceInfo(int32_t seat, int32_t colour, int32_t playerId, bool local);
  // A friend room's seat taken again while the room waits for its game.
  virtual void ResetDice(int32_t seat) { SetDefault(seat); }
  virtual void Release();

  // The seat's die takes (or leaves) the turn.
  virtual void SetDiceActive(int32_t seat, bool active) {
    if (active) SetDiceStatus(seat);
    else DisactiveDice(seat);
  }
  virtual void AddGoldDice(int32_t seat);
  virtual void ShowGoldDice(int32_t seat) { ShowGold(seat); }
  // Whether a die will show this player's thrown value (and so finish the queue's step).
  virtual bool ShowsThrowOf(int32_t playerId) const;

 private:
  Dice* At(int32_t seat, const char* what) const;

  std::vector<engine::Weak<Dice>> m_diceCtrls;
  std::vector<std::string> m_headPaths{"Heads/0", "Heads/1", "Heads/2", "Heads/3"};
  int32_t m_curSeat = -1;
};

}  // namespace Game::Ludo
