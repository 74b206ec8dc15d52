#pragma once
// What differs between the games on the screens they share (friend-room creation and rules,
// room lines, invitations, friend-room and championship settlements): one handle object per
// game, kept by HandleManager under the game's id. Each game derives its own handle and
// overrides every operation; the shared screens only ever see this interface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chat/chat_rri_rm_json.h"
#include "hall/friendroom/room_config.h"
#include "hall/game_settle.h"
#include "hall/rank/champ_settle.h"

namespace KorvelDomino::FriendRoom {
class FriendRoomInfo;
}
namespace KorvelDomino::Dictionary {
enum GameGroup : int;
}

namespace Game::Hall {

class CreateRoomBase;

// One option row of a room-creation or rules panel.
struct Row {
  // 0: the choices as toggles; 1: a value label; 2: a cost tag.
  int32_t showType = 0;
  // The row title, already localised; empty: the row continues the previous row's grid.
  std::string name;
  // The choices (type 0), the label values (type 1) or the cost text in the first entry
  // (type 2). An empty choice gets no toggle.
  std::vector<std::string> Choice;
};

// What a room-creation request carries.
struct CreateParams {
  int32_t gameId = 0;
  int32_t configId = 0;
  // Rounds (Domino, QiuQiu) or the chosen value of the game.
  int32_t rounds = 0;
  KorvelDomino::Dictionary::GameGroup group{};
};

class BaseHandle {
 public:
  virtual ~BaseHandle() = default;

  // The friend-room option rows of the game.
  virtual std::vector<Row> GetRuleRows() = 0;
  // The indexes of option rows a creation panel leaves out, given its current selections.
  virtual std::vector<int32_t> GetDefaultChoices(const std::vector<int32_t>& selections) = 0;
  // One toggle of a creation panel changed: the handle updates the panel's selections (one
  // per row) and, where its rules say so, the panel's value labels.
  virtual void OnRuleChoiceChanged(bool isOn, int32_t row, int32_t choice, int32_t choiceCount,
                                   CreateRoomBase* panel) = 0;
  // The display lines of a friend room, with or without its room number.
  virtual roomConfig GetRoomConfig(const KorvelDomino::FriendRoom::FriendRoomInfo& room, bool withRoomNo) = 0;
  // The creation request of the chosen option indexes.
  virtual CreateParams GetCreateParams(const std::vector<int32_t>& selections) = 0;
  // The private-chat invitation to a room.
  virtual ChatRriRMJson GetInviteJson(const KorvelDomino::FriendRoom::FriendRoomInfo& room) = 0;
  // The friend-room settlement push body; null (or a thrown error) when it does not read.
  virtual std::shared_ptr<GameSettle> GetGameSettleInfo(const std::vector<uint8_t>& body) = 0;
  // The option indexes that describe an existing room.
  virtual std::vector<int32_t> GetRoomChoices(const KorvelDomino::FriendRoom::FriendRoomInfo& room) = 0;
  // The championship settlement push body; null (or a thrown error) when it does not read.
  virtual std::shared_ptr<ChampSettle> GetChampSettleInfo(const std::vector<uint8_t>& body) = 0;

  // Second names of the same slots, as the friend-room screens of each game call them.
  std::vector<Row> GetConfigRows() { return GetRuleRows(); }
  std::vector<int32_t> GetHiddenRows(const std::vector<int32_t>& selections) { return GetDefaultChoices(selections); }
  std::vector<int32_t> GetHideRows(const std::vector<int32_t>& selections) { return GetDefaultChoices(selections); }
  void OnOptionToggle(bool isOn, int32_t row, int32_t choice, int32_t choiceCount, CreateRoomBase* panel) {
    OnRuleChoiceChanged(isOn, row, choice, choiceCount, panel);
  }
  void OnRuleToggle(bool isOn, int32_t row, int32_t choice, int32_t choiceCount, CreateRoomBase* panel) {
    OnRuleChoiceChanged(isOn, row, choice, choiceCount, panel);
  }
  roomConfig GetRoomRule(const KorvelDomino::FriendRoom::FriendRoomInfo& room, bool withRoomNo) {
    return GetRoomConfig(room, withRoomNo);
  }
  std::vector<int32_t> GetSelectedOptions(const KorvelDomino::FriendRoom::FriendRoomInfo& room) {
    return GetRoomChoices(room);
  }
  std::vector<int32_t> GetRoomSelect(const KorvelDomino::FriendRoom::FriendRoomInfo& room) {
    return GetRoomChoices(room);
  }

  // The game's name as its templates are named ("Domino", "Ludo", "QiuQiu").
  std::string gameName;
  // Layout measures of the friend-room screens, in this order; 0 unless the game sets one.
  // The creation page reads ruleRowHeight, toggleLineHeight and toggleColumnStep.
  float toggleLineHeight = 0;
  float ruleRowHeight = 0;
  float toggleColumnStep = 0;
  float infoRowHeight = 0;
  float infoColumnStep = 0;
  float acceptColumnStep = 0;
  float bottomY = 0;
  float leftTopShiftX = 0;
};

}  // namespace Game::Hall
