// QiuQiu's game handle as the hall's shared friend-room screens see it, and its settlement row.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "assets/config/config_conter.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "games/qiuqiu/qiuqiu_handle.h"
#include "hall/create_room_window.h"
#include "hall/handle_manager.h"
#include "net/protocol/championship_domino_game.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "hall/hall_fixture.h"
#include "social/friendroom/friend_room_records.h"
#include "ui/window_fixture.h"

namespace qiuqiutest {
namespace {

using Game::Hall::BaseHandle;
using Game::Hall::CreateRoomBase;
using Game::Hall::HandleManager;
using Game::QiuQiu::QiuQiuHandle;
using Game::QiuQiu::QiuQiuSettleItem;

// Serializes a message into the byte vector that the settlement calls and the settle row take in
// place of a decoded message.
template <class M>
std::vector<uint8_t> Bytes(const M& message) {
  std::string s = message.SerializeAsString();
  return {s.begin(), s.end()};
}

// The hall world is made (not signed in), so the friend-room managers the handle reads exist.
class QiuQiuHandleTest : public halltest::HallTest {
 protected:
  // The order matters. The table is written before the hall comes up, and the assert confirms that
  // it was read. The handle registry is emptied before the registration, and the handle is looked
  // up last, once there is something to find.
  void SetUp() override {
    // The option rows come through the packaged game configuration table, as in the client.
    content.Write(ConfigConter::kGameConfigPath, R"({"QiuQiu": [
      {"showType": 0, "name": "Games", "Choice": ["5", "10", "100"]},
      {"showType": 0, "name": "Bets", "Choice": ["1K", "5K", "10K"]},
      {"showType": 1, "name": "Min", "Choice": ["2K", "10K", "20K"]},
      {"showType": 1, "name": "Max", "Choice": ["20K", "100K", "200K"]}], "DOMINO": [], "LUDO": []})");
    halltest::HallTest::SetUp();
    CreateHall();
    ASSERT_NE(ConfigConter::GetGameConfigs(), nullptr);
    HandleManager::ResetState();
    Game::QiuQiu::RegisterQiuQiuHandle();
    HandleManager::RegisterHandles();
    handle = HandleManager::GetHandle(GameID::QiuQiu);
  }
  // The configuration table and the handle registry are static state that outlives the fixture, so
  // both are reset here to keep one test's rows and handles out of the next.
  void TearDown() override {
    ConfigConter::ResetState();
    HandleManager::ResetState();
    halltest::HallTest::TearDown();
  }

  // A creation panel with its two value labels and one selection per option row.
  CreateRoomBase* Panel() {
    // Returns the fixture's own panel_, so the pointer is good for the length of the test. Call it
    // once per test: a second call would append two more labels, although the selection would be
    // set back to four zeros.
    engine::GameObject* go = engine::GameObject::CreateUI("CreatePanel", uiRoot->transform());
    CreateRoomBase* panel = &panel_;
    for (const char* name : {"Min", "Max"}) {
      auto* label = engine::GameObject::CreateUI(name, go->transform())->AddComponent<engine::Text>();
      // The dash differs from the configured texts, so a label that was never written can be told
      // from one that was.
      label->SetText("-");
      panel->valueLabels.emplace_back(label);
    }
    panel->selection = {0, 0, 0, 0};
    return panel;
  }

  // Builds a room at game 3 of 10, with the diamond cost left to the caller. The minimum of 250000
  // and the initial 300000 differ, so a check shows which of the two fields was read.
  static KorvelDomino::FriendRoom::FriendRoomInfo Room(int64_t diamondCost) {
    KorvelDomino::FriendRoom::FriendRoomInfo room;
    room.set_friendroomid(9001);
    room.set_friendroomno("482913");
    room.set_epochthreshold(10);
    room.set_epochcount(3);
    auto* config = room.mutable_friendroomconfig();
    config->set_basebets(5000);
    config->set_minclamp(250000);
    config->set_diamondcost(diamondCost);
    config->set_init(300000);
    return room;
  }

  // Null until SetUp has registered the handles and looked this one up.
  BaseHandle* handle = nullptr;

 private:
  CreateRoomBase panel_;
};

TEST_F(QiuQiuHandleTest, TheHallFindsTheRegisteredHandleWithItsRowsLayoutAndEmptyRecords) {
  ASSERT_NE(handle, nullptr);
  // The lookup returns the base type; the cast shows that the registry holds QiuQiu's own handle
  // under this id.
  ASSERT_NE(dynamic_cast<QiuQiuHandle*>(handle), nullptr);
  EXPECT_EQ(handle->gameName, "QiuQiu");
  EXPECT_EQ((std::vector<float>{handle->toggleLineHeight, handle->ruleRowHeight, handle->toggleColumnStep,
                                handle->infoRowHeight, handle->infoColumnStep, handle->acceptColumnStep,
                                handle->bottomY, handle->leftTopShiftX}),
            (std::vector<float>{0, 100, 260, 80, 413, 0, -468, 0}));

  std::vector<Game::Hall::Row> rows = handle->GetRuleRows();
  // The rows keep the order of the configuration table, which the tests below rely on when they
  // address them as 0 to 3.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].name, "Bets");
  EXPECT_EQ(rows[3].showType, 1);
  EXPECT_EQ(rows[3].Choice, (std::vector<std::string>{"20K", "100K", "200K"}));
  EXPECT_TRUE(handle->GetDefaultChoices({2, 1, 1, 1}).empty());
  EXPECT_TRUE(handle->GetRoomChoices(Room(20)).empty());

  // Real settlement pushes read as empty records: QiuQiu keeps no settlement of its own.
  KorvelDomino::Domino::FriendRoomSettlementPanelPub pub;
  auto* player = pub.add_settlementplayerinfo();
  player->set_idx(1001);
  player->set_nickname("Winner");
  player->set_winscore(900);
  auto settle = handle->GetGameSettleInfo(Bytes(pub));
  ASSERT_NE(settle, nullptr);
  // The push names winner 1001 with a score of 900, yet the record holds 0 and no rows, so nothing
  // is taken from the bytes.
  EXPECT_EQ(settle->winnerIdx, 0);
  EXPECT_EQ(settle->closeTime, 0);
  EXPECT_FALSE(settle->isWin);
  EXPECT_TRUE(settle->rows.empty());
  KorvelDomino::ChampionshipDominoGame::ChampionshipSettlementPanelPub champ;
  auto champSettle = handle->GetChampSettleInfo(Bytes(champ));
  ASSERT_NE(champSettle, nullptr);
  EXPECT_TRUE(champSettle->rows.empty());
  EXPECT_TRUE(champSettle->championshipId.empty());
  // The bytes 0xff 0x01 read as tag 255, which is field 31 with wire type 7, a type protobuf does
  // not have. The caller still gets a record instead of null.
  EXPECT_NE(handle->GetGameSettleInfo({0xff, 0x01}), nullptr);
}

TEST_F(QiuQiuHandleTest, ABetChoiceCarriesTheValueRowsAlongAndOtherTogglesFollowTheirRowKind) {
  CreateRoomBase* panel = Panel();
  // The arguments are the toggle's state, the option row, the chosen index, the number of toggles
  // in the row and the panel. Choice 2 of the bet row is copied to rows 2 and 3, and the labels
  // show the third text of each, "20K" and "200K".
  handle->OnRuleChoiceChanged(true, 1, 2, 3, panel);
  EXPECT_EQ(panel->selection, (std::vector<int32_t>{0, 2, 2, 2}));
  EXPECT_EQ(panel->ValueLabel(0), "20K");
  EXPECT_EQ(panel->ValueLabel(1), "200K");

  // Turning a toggle off, or choosing the value in force, changes nothing.
  handle->OnRuleChoiceChanged(false, 1, 0, 3, panel);
  handle->OnRuleChoiceChanged(true, 1, 2, 3, panel);
  EXPECT_EQ(panel->selection, (std::vector<int32_t>{0, 2, 2, 2}));

  // A game-count choice moves only its own row.
  handle->OnRuleChoiceChanged(true, 0, 1, 3, panel);
  EXPECT_EQ(panel->selection, (std::vector<int32_t>{1, 2, 2, 2}));
  EXPECT_EQ(panel->ValueLabel(0), "20K");

  // A row of one toggle is a check box.
  handle->OnRuleChoiceChanged(true, 3, 0, 1, panel);
  // A lone toggle has index 0 whether it goes on or off, so the row stores its state instead: 1
  // for on, 0 for off.
  EXPECT_EQ(panel->selection[3], 1);
  handle->OnRuleChoiceChanged(false, 3, 0, 1, panel);
  EXPECT_EQ(panel->selection[3], 0);

  // Bad input: a row the panel lacks, a bet beyond the value rows, no panel.
  log.Clear();
  handle->OnRuleChoiceChanged(true, 7, 1, 3, panel);
  EXPECT_EQ(panel->selection, (std::vector<int32_t>{1, 2, 2, 0}));
  EXPECT_EQ(log.Count("the panel has no option row 7"), 1u);
  // The bet row takes the 5, but the value rows have three choices each. Each of them logs a line
  // and keeps what it had, 2 in row 2 and 0 in row 3, and the labels keep their text.
  handle->OnRuleChoiceChanged(true, 1, 5, 6, panel);
  EXPECT_EQ(panel->selection, (std::vector<int32_t>{1, 5, 2, 0}));
  EXPECT_EQ(panel->ValueLabel(0), "20K");
  EXPECT_EQ(log.Count("option row 2 has no choice 5"), 1u);
  EXPECT_EQ(log.Count("option row 3 has no choice 5"), 1u);
  // No expectation follows, because there is no panel to inspect: the call passes by returning.
  handle->OnRuleChoiceChanged(true, 1, 0, 3, nullptr);
}

TEST_F(QiuQiuHandleTest, CreateParamsReadRoundsFromTheCountTextAndLookTheConfigurationUpByBet) {
  // One selection with the rounds and the bet text expected from it.
  struct Case {
    std::vector<int32_t> selection;
    int32_t rounds;
    std::string bets;
  };
  // The first entry picks from "5", "10" and "100": index 1 gives 10 and index 0 gives 5, while
  // index 2 gives "100", whose three characters mean one game, so 1 round. The second entry picks
  // the bet text, such as "5K" for index 1.
  const std::vector<Case> cases{{{1, 0, 0, 0}, 10, "1K"}, {{0, 1, 1, 1}, 5, "5K"}, {{2, 2, 2, 2}, 1, "10K"}};
  // A configuration without QiuQiu grades: no id, and the line names the bet looked up.
  ASSERT_NO_FATAL_FAILURE(friendroomtest::AnswerConfig({friendroomtest::GradeOf(30, 10021, 100)}, {}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bets);
    log.Clear();
    // A configId of -1 says that no grade was found.
    EXPECT_EQ(handle->GetCreateParams(c.selection).configId, -1);
    EXPECT_TRUE(log.Contains("no friend-room grade of game 10023 for bets '" + c.bets + "'"));
  }
  // No selection looks up no bet.
  log.Clear();
  handle->GetCreateParams({});
  EXPECT_TRUE(log.Contains("no friend-room grade of game 10023 for bets ''"));
  // With QiuQiu grades the id is that of QiuQiu's smallest bets.
  ASSERT_NO_FATAL_FAILURE(friendroomtest::AnswerConfig(
      {friendroomtest::GradeOf(30, 10021, 100), friendroomtest::GradeOf(46, 10023, 5000),
       friendroomtest::GradeOf(45, 10023, 1000)},
      {friendroomtest::RoundsOf(10023, {5, 10})}));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Game::Hall::CreateParams p = handle->GetCreateParams(cases[i].selection);
    EXPECT_EQ(p.gameId, 10023);
    // Grade 30 has the lowest bets but belongs to game 10021, and grade 46 is listed before 45
    // with bets of 5000. Getting 45 shows that other games are left out and that the first grade
    // listed is not simply taken.
    EXPECT_EQ(p.configId, 45);
    EXPECT_EQ(p.rounds, cases[i].rounds);
    EXPECT_EQ(p.group, KorvelDomino::Dictionary::SportsMode);
  }

  // Three characters of any script mean one game; a two-character text that is no number, or
  // selections the table cannot answer, give no rounds and a log line instead of a crash.
  ConfigConter::GetGameConfigs()->QiuQiu[0].Choice = {"一局次", "AB"};
  // The first text has three characters but nine bytes in UTF-8, so the answer 1 depends on
  // counting characters. Two selection entries are enough here, one for the count and one for the
  // bets.
  EXPECT_EQ(handle->GetCreateParams({0, 0}).rounds, 1);
  log.Clear();
  // "AB" has two characters, so the rule for three does not apply; it is read as a number, fails,
  // and leaves 0 rounds.
  EXPECT_EQ(handle->GetCreateParams({1, 0}).rounds, 0);
  EXPECT_EQ(log.Count("game count \"AB\" is no number"), 1u);
  Game::Hall::CreateParams none = handle->GetCreateParams({});
  EXPECT_EQ(none.rounds, 0);
  EXPECT_EQ(log.Count("no selection for option row 1"), 1u);
}

TEST_F(QiuQiuHandleTest, RoomLinesAlwaysShowTheCostAndTheRoomNumberOnlyWhenAsked) {
  Game::Hall::roomConfig shown = handle->GetRoomConfig(Room(0), true);
  using Entries = std::vector<std::pair<std::string, std::string>>;
  // "3 / 10" is epochcount over epochthreshold. The entries are compared in order, and a cost of 0
  // still has its line.
  EXPECT_EQ(shown.topInfos.entries(), (Entries{{"RoomJuCountKey", "3 / 10"}, {"RoomCostKey", "0"}}));
  // costIndex is the place of the cost line within topInfos, as copyIndex is the place of the room
  // number within ruleInfos. Both have to follow when lines are added or moved.
  EXPECT_EQ(shown.costIndex, 1);
  EXPECT_EQ(shown.ruleInfos.entries(),
            (Entries{{"RoomIdKey", "482913"}, {"RoomJuCountKey", "10"},
                     {"RoomBetsKey", VantHelper::OptimizeMoney(5000)}, {"MinTakeGoldsKey", VantHelper::OptimizeMoney(250000)}}));
  EXPECT_EQ(shown.copyIndex, 0);

  Game::Hall::roomConfig hidden = handle->GetRoomConfig(Room(20), false);
  EXPECT_EQ(*hidden.topInfos.Find("RoomCostKey"), "20");
  EXPECT_EQ(hidden.ruleInfos.Find("RoomIdKey"), nullptr);
  EXPECT_EQ(hidden.ruleInfos.size(), 3u);
  // Without the room number there is nothing to copy, so the index is -1 and not 0, which would
  // point at the game count.
  EXPECT_EQ(hidden.copyIndex, -1);

  ChatRriRMJson invite = handle->GetInviteJson(Room(20));
  EXPECT_EQ(invite.gType, 10023);
  EXPECT_EQ(invite.rmId, 9001);
  EXPECT_EQ(invite.rmKey, "482913");
  // pNum carries the number of games, the epochthreshold of 10.
  EXPECT_EQ(invite.pNum, 10);
  EXPECT_EQ(invite.pay, 5000);
  // The invite takes init, 300000, while the room lines above show minclamp, 250000.
  EXPECT_EQ(invite.minCoin, 300000);
}

TEST_F(QiuQiuHandleTest, TheSettleRowShowsTheBaseRowAsTheOwnersWinAndLeavesTheBytesUnread) {
  engine::GameObject* row = engine::GameObject::CreateUI("QiuQiu_Win", uiRoot->transform());
  // The parts start hidden, so one found active later was switched on by the row.
  for (const char* part : {"SelfBg", "Head", "HeadFrame", "Host", "WinIcon"}) {
    engine::GameObject::CreateUI(part, row->transform())->SetActive(false);
  }
  auto* name = engine::GameObject::CreateUI("Name", row->transform())->AddComponent<engine::Text>();
  // As the list template would: the parts by field path, set before the row wakes.
  row->SetActive(false);
  auto* item = row->AddComponent<QiuQiuSettleItem>();
  // The parts are direct children of the row, so a path is just the child's name.
  for (const char* part : {"SelfBg", "Head", "HeadFrame", "Name", "Host", "WinIcon"}) item->fieldPaths[part] = part;
  row->SetActive(true);
  // This name and the one in the bytes differ, so the label shows which of them the row used.
  item->nickName = "Budi";

  KorvelDomino::Domino::FriendRoomSettlementPlayerInfo player;
  player.set_idx(2002);
  player.set_nickname("FromTheBytes");
  player.set_currentsegment(3);
  Game::Hall::GameSettle settle;
  settle.winnerIdx = 2002;
  item->SetItemData(Bytes(player), settle);

  EXPECT_EQ(name->text(), "Budi");
  // The bytes hold idx 2002 and segment 3; the zeros show that the row took neither.
  EXPECT_EQ(item->gameid, 0);
  EXPECT_EQ(item->segmentId, 0);
  engine::Transform* host = row->transform()->Find("Host");
  engine::Transform* win = row->transform()->Find("WinIcon");
  ASSERT_NE(host, nullptr);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(host->gameObject()->activeSelf());
  // The win icon comes late: it is still hidden right after the call, when the host mark is
  // already on, and it is shown by the time 0.35 seconds have run.
  EXPECT_FALSE(win->gameObject()->activeSelf());
  Run(0.35f);
  EXPECT_TRUE(win->gameObject()->activeSelf());
}

}  // namespace
}  // namespace qiuqiutest
