#pragma once
// The signed-in hall with the friend-room settlement, share and room-creation windows, the
// segment atlas, fixture game handles and a fixture settlement row (component type
// "DominoSettleItem" of the test rows "Domino_Win" / "Domino_Lose"), and recorders on the
// friend-room hooks.
#include <memory>
#include <string>
#include <vector>

#include "hall/base_handle.h"
#include "hall/game_settle_window.h"
#include "hall/hall_fixture.h"
#include "support/screenshot.h"

namespace engine {
class EventSystem;
class Texture2D;
}
namespace KorvelDomino::Domino {
class FriendRoomSettlementPlayerInfo;
}

namespace friendroomtest {

using testsupport::Screenshot;

// Reads a real FriendRoomSettlementPanelPub: the signed-in player's entry first, the others
// in their order; null for a body that does not decode.
class SettleHandle : public Game::Hall::BaseHandle {
 public:
  SettleHandle() { gameName = "Domino"; }
  std::vector<Game::Hall::Row> GetRuleRows() override { return {}; }
  std::vector<int32_t> GetDefaultChoices(const std::vector<int32_t>&) override { return {}; }
  void OnRuleChoiceChanged(bool, int32_t, int32_t, int32_t, Game::Hall::CreateRoomBase*) override {}
  Game::Hall::roomConfig GetRoomConfig(const KorvelDomino::FriendRoom::FriendRoomInfo&, bool) override { return {}; }
  Game::Hall::CreateParams GetCreateParams(const std::vector<int32_t>&) override { return {}; }
  ChatRriRMJson GetInviteJson(const KorvelDomino::FriendRoom::FriendRoomInfo&) override { return {}; }
  std::shared_ptr<Game::Hall::GameSettle> GetGameSettleInfo(const std::vector<uint8_t>& body) override;
  std::vector<int32_t> GetRoomChoices(const KorvelDomino::FriendRoom::FriendRoomInfo&) override { return {}; }
  std::shared_ptr<Game::Hall::ChampSettle> GetChampSettleInfo(const std::vector<uint8_t>&) override { return nullptr; }
  int32_t selfId = 0;
};

// Option rows set by the test; a one-toggle row is a check box (1 on, 0 off), any other row
// takes the choice that turns on. Every change is recorded.
class OptionsHandle : public SettleHandle {
 public:
  struct Change {
    bool on;
    int32_t row, choice, count;
  };
  OptionsHandle(std::string name, float lineHeight, float rowHeight, float columnWidth) {
    gameName = std::move(name);
    toggleLineHeight = lineHeight;
    ruleRowHeight = rowHeight;
    toggleColumnStep = columnWidth;
  }
  std::vector<Game::Hall::Row> GetRuleRows() override { return rows; }
  std::vector<int32_t> GetDefaultChoices(const std::vector<int32_t>&) override { return hidden; }
  void OnRuleChoiceChanged(bool on, int32_t row, int32_t choice, int32_t count, Game::Hall::CreateRoomBase* panel) override;
  Game::Hall::roomConfig GetRoomConfig(const KorvelDomino::FriendRoom::FriendRoomInfo&, bool) override { return {}; }
  Game::Hall::CreateParams GetCreateParams(const std::vector<int32_t>& selections) override;
  ChatRriRMJson GetInviteJson(const KorvelDomino::FriendRoom::FriendRoomInfo&) override { return {}; }

  std::vector<Game::Hall::Row> rows;
  std::vector<int32_t> hidden;
  std::vector<Change> changes;
  std::vector<std::vector<int32_t>> createdWith;
};

// The row component of the test rows: it decodes its entry and fills the common part.
class FixtureSettleItem : public Game::Hall::SettleBaseItem {
 public:
  void SetItemData(const std::vector<uint8_t>& row, const Game::Hall::GameSettle& settle) override;
  std::vector<uint8_t> bytes;
  static inline int32_t hostIdx = 0;
};

class FriendRoomTest : public halltest::SignedInHallTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A settlement body: the players (id, name, score, segment) and the close time.
  static std::vector<uint8_t> Body(const std::vector<KorvelDomino::Domino::FriendRoomSettlementPlayerInfo>& players,
                                   int32_t winner, int64_t closeTime);
  static KorvelDomino::Domino::FriendRoomSettlementPlayerInfo Player(int32_t id, const std::string& name, int64_t score,
                                                                     int32_t segment = 0);
  // Clicks the middle of an element through the event system.
  void ClickOn(engine::GameObject* obj);
  void ClickOn(engine::Component* c);
  // The colour of the screen in the middle of an element, or that many screen pixels beside it.
  engine::Color32 PixelAt(engine::GameObject* obj, float dx = 0, float dy = 0);

  OptionsHandle* domino = nullptr;
  OptionsHandle* ludo = nullptr;
  OptionsHandle* qiuqiu = nullptr;
  std::vector<std::string> roomCalls;
  int64_t serverStamp = 0;
  engine::EventSystem* es = nullptr;
};

}  // namespace friendroomtest
