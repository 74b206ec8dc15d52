#pragma once
// QiuQiu's answers to the shared friend-room and championship screens: its option rows come
// from the packaged game configuration table, a bet choice carries the values at the same
// position along, and QiuQiu has no friend-room or championship settlement of its own, so the
// settlement readers give empty records. QiuQiuSettleItem is its settlement-list row.
#include <cstdint>
#include <memory>
#include <vector>

#include "hall/base_handle.h"
#include "hall/game_settle_window.h"

namespace Game::QiuQiu {

class QiuQiuHandle : public Game::Hall::BaseHandle {
 public:
  static constexpr int32_t kGameId = 10023;
  // Row indexes of the option table: game counts, bets, and the two values that go with a bet.
  static constexpr int32_t kCountRow = 0;
  static constexpr int32_t kBetRow = 1;
  static constexpr int32_t kFirstValueRow = 2;
  static constexpr int32_t kSecondValueRow = 3;

  QiuQiuHandle();

  std::vector<Game::Hall::Row> GetRuleRows() override;
  std::vector<int32_t> GetDefaultChoices(const std::vector<int32_t>& selections) override;
  void OnRuleChoiceChanged(bool isOn, int32_t row, int32_t choice, int32_t choiceCount,
                           Game::Hall::CreateRoomBase* panel) override;
  Game::Hall::roomConfig GetRoomConfig(const KorvelDomino::FriendRoom::FriendRoomInfo& room, bool withRoomNo) override;
  Game::Hall::CreateParams GetCreateParams(const std::vector<int32_t>& selections) override;
  ChatRriRMJson GetInviteJson(const KorvelDomino::FriendRoom::FriendRoomInfo& room) override;
  std::shared_ptr<Game::Hall::GameSettle> GetGameSettleInfo(const std::vector<uint8_t>& body) override;
  std::vector<int32_t> GetRoomChoices(const KorvelDomino::FriendRoom::FriendRoomInfo& room) override;
  std::shared_ptr<Game::Hall::ChampSettle> GetChampSettleInfo(const std::vector<uint8_t>& body) override;
};

// The QiuQiu row of the friend-room settlement list: QiuQiu settlements carry no rows of their
// own, so a row shows whatever the base row holds, as the owner's winning row.
class QiuQiuSettleItem : public Game::Hall::SettleBaseItem {
 public:
  void SetItemData(const std::vector<uint8_t>& row, const Game::Hall::GameSettle& settle) override;
};

// Puts QiuQiu's handle maker under its game id in the hall's HandleManager and the row's
// template reader ("QiuQiuSettleItem") in place. Start-up wiring calls it before the modules
// are ready; calling it again only replaces the maker.
void RegisterQiuQiuHandle();

}  // namespace Game::QiuQiu
