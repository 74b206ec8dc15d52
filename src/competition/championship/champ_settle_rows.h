#pragma once
// The rows of the championship result list, one component per game on the row templates
// "{game}_Win" / "{game}_Lose". Each reads its encoded player row and fills the common part of
// SettleBaseItem (no host mark; the winner mark on the settlement's winner). Main thread only.
#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "hall/game_settle_window.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Game::Hall {

// The championship's name for the shared settlement row: the same parts, colours and common
// step. The championship rows below derive from SettleBaseItem itself, so a second copy of it
// would only drift from the one the lists use.
using ChampionshipSettleBaseItem = SettleBaseItem;

class ChampionshipDominoSettleItem : public SettleBaseItem {
 public:
  engine::Weak<engine::Text> WinCount, LewatOther, BeLewated, Num;
  void SetItemData(const std::vector<uint8_t>& row, const GameSettle& settle) override;

 protected:
  void Bind() override;
};

class ChampionshipLudoSettleItem : public SettleBaseItem {
 public:
  static constexpr const char* kAtlas = "Assets/GameData/GameHall/Texture/FriendRoom/_friendroom";
  engine::Weak<engine::Text> FinshCount, KillCount, BeKilled;
  engine::Weak<engine::Image> Num;
  void SetItemData(const std::vector<uint8_t>& row, const GameSettle& settle) override;

 protected:
  void Bind() override;
};

class ChampionshipQiuQiuSettleItem : public SettleBaseItem {
 public:
  void SetItemData(const std::vector<uint8_t>& row, const GameSettle& settle) override;
};

// The sprite of a Ludo row's score: "Settle_{n}" up to 2, "Settle_{n}_{true|false}" from 3.
std::string LudoSettleSprite(int64_t winScore, bool isWin);

void RegisterChampSettleRows();

}  // namespace Game::Hall
