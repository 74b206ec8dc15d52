#pragma once
// Ludo's answers to the shared friend-room and championship screens: its option rows (from
// the friend-room configuration), the request values of a new room, the lines and the
// invitation of a room, and the friend-room settlement read into a record with the user's row
// first and the others by place. LudoSettleItem is its settlement-list row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "hall/base_handle.h"
#include "hall/game_settle_window.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Game::Ludo {

class LudoHandle : public Game::Hall::BaseHandle {
 public:
  static constexpr int32_t kGameId = 10019;
  static constexpr const char* kFriendRoomAtlas = "Assets/GameData/GameHall/Texture/FriendRoom/_friendroom";
  // Localisation keys of the configuration's game types.
  static inline const std::vector<std::string> gameTypeNames{"Classic", "Master", "Quick", "Fire"};

  LudoHandle();

  std::vector<Game::Hall::Row> GetRuleRows() override;
  std::vector<int32_t> GetDefaultChoices(const std::vector<int32_t>& selections) override;
  void OnRuleChoiceChanged(bool isOn, int32_t row, int32_t choice, int32_t choiceCount,
                           Game::Hall::CreateRoomBase* panel) override;
  Game::Hall::roomConfig GetRoomConfig(const KorvelDomino::FriendRoom::FriendRoomInfo& room, bool withRoomNo) override;
  Game::Hall::CreateParams GetCreateParams(const std::vector<int32_t>& selections) override;
  ChatRriRMJson GetInviteJson(const KorvelDomino::FriendRoom::FriendRoomInfo& room) override;
  std::shared_ptr<Game::Hall::GameSettle> GetGameSettleInfo(const std::vector<uint8_t>& body) override;
  // Always four values: the index of the room's game type among the first row's choices (0
  // when none matches), whether the room is in prop mode, 0, 0.
  std::vector<int32_t> GetRoomChoices(const KorvelDomino::FriendRoom::FriendRoomInfo& room) override;
  std::shared_ptr<Game::Hall::ChampSettle> GetChampSettleInfo(const std::vector<uint8_t>& body) override;

  // The localised name of a configuration game type (empty outside the table).
  static std::string GameTypeName(int32_t gameType);
  // The place sprite of a row: "Settle_<n>" for places 1 and 2, else "Settle_<n>_<user won>".
  static std::string PlaceSprite(int64_t winScore, bool userWon);
};

// The Ludo row of the friend-room settlement list: pieces home, hits made and suffered, and
// the place picture.
class LudoSettleItem : public Game::Hall::SettleBaseItem {
 public:
  engine::Weak<engine::Text> FinshCount;
  engine::Weak<engine::Text> KillCount;
  engine::Weak<engine::Text> BeKilled;
  engine::Weak<engine::Image> Num;
  // The place sprite the row shows (empty before a row was set).
  std::string numSprite;

  void SetItemData(const std::vector<uint8_t>& row, const Game::Hall::GameSettle& settle) override;

 protected:
  void Bind() override;
};

// Puts Ludo's handle maker under its game id in the hall's HandleManager and the row's
// template reader ("LudoSettleItem") in place. Start-up wiring calls it before the modules are
// ready; calling it again only replaces the maker.
void RegisterLudoHandle();

}  // namespace Game::Ludo
