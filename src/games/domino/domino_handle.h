#pragma once
// Domino's answers to the shared friend-room and championship screens: its option rows (game
// counts first) from the packaged game configuration table, the request values of a new room,
// the lines and the invitation of a room, and the two settlement bodies read into records with
// the user's row first and the others by score. DominoSettleItem is its settlement-list row.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "hall/base_handle.h"
#include "hall/game_settle_window.h"

namespace engine {
class Text;
}

namespace Game::Domino {

class DominoHandle : public Game::Hall::BaseHandle {
 public:
  static constexpr int32_t kGameId = 10021;
  // The option row of the game counts, and the two rows whose first choices the panel's value
  // labels show.
  static constexpr int32_t kCountRow = 0;
  static constexpr int32_t kFirstLabelRow = 1;
  static constexpr int32_t kSecondLabelRow = 2;

  DominoHandle();

  std::vector<Game::Hall::Row> GetRuleRows() override;
  std::vector<int32_t> GetDefaultChoices(const std::vector<int32_t>& selections) override;
  void OnRuleChoiceChanged(bool isOn, int32_t row, int32_t choice, int32_t choiceCount,
                           Game::Hall::CreateRoomBase* panel) override;
  Game::Hall::roomConfig GetRoomConfig(const KorvelDomino::FriendRoom::FriendRoomInfo& room, bool withRoomNo) override;
  Game::Hall::CreateParams GetCreateParams(const std::vector<int32_t>& selections) override;
  ChatRriRMJson GetInviteJson(const KorvelDomino::FriendRoom::FriendRoomInfo& room) override;
  std::shared_ptr<Game::Hall::GameSettle> GetGameSettleInfo(const std::vector<uint8_t>& body) override;
  // Always four values: the index of the game count among the first row's choices (0 when no
  // choice matches), then 0, 0, 0.
  std::vector<int32_t> GetRoomChoices(const KorvelDomino::FriendRoom::FriendRoomInfo& room) override;
  std::shared_ptr<Game::Hall::ChampSettle> GetChampSettleInfo(const std::vector<uint8_t>& body) override;
};

// The Domino row of the friend-room settlement list: games won, passes forced and suffered,
// and the score, signed, in the win or lose colour.
class DominoSettleItem : public Game::Hall::SettleBaseItem {
 public:
  engine::Weak<engine::Text> WinCount;
  engine::Weak<engine::Text> LewatOther;
  engine::Weak<engine::Text> BeLewated;
  engine::Weak<engine::Text> Num;

  void SetItemData(const std::vector<uint8_t>& row, const Game::Hall::GameSettle& settle) override;

 protected:
  void Bind() override;
};

// Puts Domino's handle maker under its game id in the hall's HandleManager and the row's
// template reader ("DominoSettleItem") in place. Start-up wiring calls it before the modules
// are ready; calling it again only replaces the maker.
void RegisterDominoHandle();

}  // namespace Game::Domino
