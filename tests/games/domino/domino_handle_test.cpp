// Domino's game handle as the hall's shared friend-room and championship screens see it, from
// real settlement bytes, and its settlement row.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "account/user_data_mgr.h"
#include "assets/config/config_conter.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "games/domino/domino_fixture.h"
#include "games/domino/domino_handle.h"
#include "hall/create_room_window.h"
#include "hall/hall_world.h"
#include "hall/handle_manager.h"
#include "net/protocol/championship_domino_game.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "social/friendroom/friend_room_records.h"
#include "support/drawn_text.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "ui/window_fixture.h"

namespace dominotest {
namespace {

using Game::Domino::DominoHandle;
using Game::Domino::DominoSettleItem;
using Game::Hall::BaseHandle;
using Game::Hall::CreateRoomBase;
using Game::Hall::HandleManager;
namespace D = KorvelDomino::Domino;
namespace C = KorvelDomino::ChampionshipDominoGame;

// The user's id in these tests. SetUp sets it on the user before any settlement is read, because
// the handle picks the user's entry by it; the window test checks that its own fixture's kUserId
// is the same number.
constexpr int32_t kSelf = 1001;

// Gives the handle what a server body would be, plain bytes, so the tests run its real protobuf
// parsing instead of passing it a message object.
template <class M>
std::vector<uint8_t> Bytes(const M& message) {
  std::string s = message.SerializeAsString();
  return {s.begin(), s.end()};
}

// An entry of either settlement: id, games won, score.
struct EntrySpec {
  int32_t idx, wins;
  // Signed: below zero is a loss, and exactly zero counts as no win.
  int64_t score;
};

// Serves both the friend-room and the championship entry, which are unrelated message types with
// the same setters. The counts are derived from the id, so a test can work out what a row should
// show: 3003 gives a passedcardcount of 3003 % 5 = 3.
template <class Entry>
void FillEntry(Entry& e, const EntrySpec& s) {
  e.set_idx(s.idx);
  e.set_nickname("P" + std::to_string(s.idx));
  e.set_winepochcount(s.wins);
  e.set_winscore(s.score);
  e.set_passcardcount(s.idx % 7);
  e.set_passedcardcount(s.idx % 5);
  e.set_currentsegment(2);
}

// Adds the entries in the order given, so any sorting seen in the result is the handle's work. The
// winner is set apart from the scores and need not be the entry with the best one.
std::vector<uint8_t> FriendBody(const std::vector<EntrySpec>& entries, int32_t winner = 4004) {
  D::FriendRoomSettlementPanelPub pub;
  pub.set_winneridx(winner);
  // Too large for 32 bits, so a close time narrowed on its way through the handle would fail the
  // comparison.
  pub.set_panelclosetime(1'790'000'009'000);
  for (const auto& s : entries) FillEntry(*pub.add_settlementplayerinfo(), s);
  return Bytes(pub);
}

// Each settlement row is itself a serialized entry, so it is parsed again to reach its id. Entry
// can't be deduced from the byte vectors and has to be named by the caller. A row that fails to
// parse marks the test failed, but the loop goes on.
template <class Entry>
std::vector<int32_t> RowIds(const std::vector<std::vector<uint8_t>>& rows) {
  std::vector<int32_t> ids;
  for (const auto& r : rows) {
    Entry e;
    EXPECT_TRUE(e.ParseFromArray(r.data(), static_cast<int>(r.size())));
    ids.push_back(e.idx());
  }
  return ids;
}

// The hall world is made (not signed in), so the friend-room managers the handle reads exist.
class DominoHandleTest : public halltest::HallTest {
 protected:
  void SetUp() override {
    // The packaged game configuration table has Domino rows of its own; the room's options are
    // the service's friend-room configuration, never these.
    content.Write(ConfigConter::kGameConfigPath, R"({"QiuQiu": [], "DOMINO": [
      {"showType": 1, "name": "Score", "Choice": ["100", "150"]},
      {"showType": 2, "name": "Players", "Choice": ["2", "4"]}], "LUDO": []})");
    // Supplies the word the room lines show for a round threshold of 0. Like the table above, it
    // is set before the base SetUp runs.
    moreTexts = R"({"Key": "UnlimitedKey", "value": "Unlimited"})";
    halltest::HallTest::SetUp();
    CreateHall();
    ASSERT_NE(ConfigConter::GetGameConfigs(), nullptr);
    // The handle registry is static and outlives a test, so it is emptied before Domino's handle
    // is registered and looked up again.
    HandleManager::ResetState();
    Game::Domino::RegisterDominoHandle();
    HandleManager::RegisterHandles();
    // The friend room the rows are shown for, owned by 2002.
    ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(2002));
    ASSERT_NE(user(), nullptr);
    // Has to come before any settlement is read: whose row goes first and whose score decides
    // isWin both depend on this id.
    user()->SetId(kSelf);
    handle = HandleManager::GetHandle(GameID::DOMINO);
    ASSERT_NE(handle, nullptr);
  }
  void TearDown() override {
    // Both resets drop static state, so the next test doesn't start with this one's configuration
    // or handles.
    ConfigConter::ResetState();
    HandleManager::ResetState();
    halltest::HallTest::TearDown();
  }

  // A creation panel with its two value labels and one selection per option row.
  CreateRoomBase* Panel() {
    // Call it once per test: the labels are appended to the panel_ member, so a second call would
    // leave four of them. Label 0 belongs to the take row and label 1 to the base bet row.
    engine::GameObject* go = engine::GameObject::CreateUI("CreatePanel", uiRoot->transform());
    for (const char* name : {"Take", "Base"}) {
      auto* label = engine::GameObject::CreateUI(name, go->transform())->AddComponent<engine::Text>();
      label->SetText("-");
      panel_.valueLabels.emplace_back(label);
    }
    // One entry per option row: rounds, take, base bet and the check box. The handle's selections
    // use the same order.
    panel_.selection = {0, 0, 0, 0};
    return &panel_;
  }

  // The two parameters are the values that change which lines are shown: a threshold of 0 means
  // unlimited rounds, and a cost of 0 leaves the cost line out. The rest is fixed so that expected
  // texts can be written out, such as "3 / 8" from an epochcount of 3 and a threshold of 8.
  static KorvelDomino::FriendRoom::FriendRoomInfo Room(int32_t threshold, int64_t diamondCost) {
    KorvelDomino::FriendRoom::FriendRoomInfo room;
    room.set_friendroomid(9001);
    room.set_friendroomno("482913");
    room.set_epochthreshold(threshold);
    room.set_epochcount(3);
    room.set_owneridx(2002);
    auto* config = room.mutable_friendroomconfig();
    config->set_basebets(5000);
    config->set_diamondcost(diamondCost);
    config->set_init(300000);
    return room;
  }

  // The service's configuration answer: Domino's grades (takes 20K and 100K at bets 100 and 500)
  // and round counts 4, 8 and 16, beside another game's.
  void AnswerRows() {
    // The grades and round counts are handed over out of order, with game 10019's mixed in, so the
    // ascending rows the tests expect show that the handle filters by game and sorts.
    auto low = friendroomtest::GradeOf(30, 10021, 100), high = friendroomtest::GradeOf(31, 10021, 500);
    low.set_init(20000);
    high.set_init(100000);
    ASSERT_NO_FATAL_FAILURE(friendroomtest::AnswerConfig(
        {high, friendroomtest::GradeOf(10, 10019, 100), low},
        {friendroomtest::RoundsOf(10019, {1}), friendroomtest::RoundsOf(10021, {16, 4, 8})}));
  }

  BaseHandle* handle = nullptr;

 private:
  CreateRoomBase panel_;
};

TEST_F(DominoHandleTest, TheHallFindsTheRegisteredHandleWithItsNameLayoutAndRows) {
  EXPECT_EQ(handle->gameName, "Domino");
  // Compared as one vector, so a failure prints the whole layout rather than the first value that
  // differs.
  EXPECT_EQ(std::vector<float>({handle->toggleLineHeight, handle->ruleRowHeight, handle->toggleColumnStep,
                                handle->infoRowHeight, handle->infoColumnStep, handle->acceptColumnStep,
                                handle->bottomY, handle->leftTopShiftX}),
            std::vector<float>({80, 130, 165, 110, 466, 386, -287, 0}));
  // Either form is accepted: no rows at all, or a first row without choices. What must not appear
  // is the packaged table's "100" and "150".
  EXPECT_TRUE(handle->GetConfigRows().empty() || handle->GetConfigRows()[0].Choice.empty())
      << "no options before the service's configuration";
  // An ASSERT inside a helper returns from the helper alone. The wrapper stops the test here,
  // before rows that were not delivered are read.
  ASSERT_NO_FATAL_FAILURE(AnswerRows());
  const auto rows = handle->GetConfigRows();
  // The size is asserted first because the lines below index up to rows[3].
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].showType, 0);
  EXPECT_EQ(rows[0].Choice, (std::vector<std::string>{"4", "8", "16"}));
  EXPECT_EQ(rows[1].showType, 1);
  EXPECT_EQ(rows[1].Choice, (std::vector<std::string>{"20K", "100K"}));
  EXPECT_EQ(rows[2].Choice, (std::vector<std::string>{"100", "500"}));
  EXPECT_EQ(rows[3].showType, 2);
  EXPECT_TRUE(handle->GetHiddenRows({2, 1, 0, 1}).empty());
  EXPECT_TRUE(handle->GetHideRows({}).empty());
}

TEST_F(DominoHandleTest, AFriendRoomSettlementPutsTheUserFirstAndSortsTheOthersByScoreWinsAndId) {
  // Sorting trace: the user goes first despite a score of 0. Three others tie at 500; 3 wins put
  // 2002 and 4004 ahead of 3003 with 2, and the lower id puts 2002 before 4004. 5005 comes last
  // with -1500.
  const std::vector<EntrySpec> entries{{3003, 2, 500}, {kSelf, 1, 0}, {4004, 3, 500}, {2002, 3, 500}, {5005, 0, -1500}};
  auto settle = handle->GetGameSettleInfo(FriendBody(entries));
  ASSERT_NE(settle, nullptr);
  // The winner is copied from the message, not taken from the sorted rows, where 2002 stands ahead
  // of 4004.
  EXPECT_EQ(settle->winnerIdx, 4004);
  EXPECT_EQ(settle->closeTime, 1'790'000'009'000);
  EXPECT_FALSE(settle->isWin) << "a score of 0 is no win";
  EXPECT_EQ(RowIds<D::FriendRoomSettlementPlayerInfo>(settle->rows),
            (std::vector<int32_t>{kSelf, 2002, 4004, 3003, 5005}));

  struct Case {
    const char* name;
    std::vector<EntrySpec> entries;
    bool isWin;
    std::vector<int32_t> order;
  } cases[] = {
      {"the user won 1", {{2002, 0, 9}, {kSelf, 0, 1}}, true, {kSelf, 2002}},
      {"the user lost", {{2002, 0, 9}, {kSelf, 4, -5}}, false, {kSelf, 2002}},
      {"the user is first and ahead", {{kSelf, 1, 300}, {2002, 0, -300}}, true, {kSelf, 2002}},
      {"the user is not listed: the first stays first", {{3003, 0, -20}, {2002, 0, 40}, {4004, 0, 10}}, false,
       {3003, 2002, 4004}},
      {"no entries", {}, false, {}},
  };
  // isWin follows the user's own score being above 0, even when another player scored more: 1
  // against 9 is still a win. When the user is not listed, the first entry keeps its place
  // whatever its score, so 3003 with -20 stays ahead of 40 and 10, and sorting starts from the
  // second entry.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = handle->GetGameSettleInfo(FriendBody(c.entries));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->isWin, c.isWin);
    EXPECT_EQ(RowIds<D::FriendRoomSettlementPlayerInfo>(s->rows), c.order);
  }
}

TEST_F(DominoHandleTest, AChampionshipSettlementSortsTheSameWayAndCarriesTheChampionshipState) {
  C::ChampionshipSettlementPanelPub pub;
  pub.set_championshipid("cg-77");
  pub.set_winneridx(2002);
  pub.set_panelclosetime(1'790'000'005'000);
  pub.set_championshipcompleted(true);
  pub.set_islastepoch(true);
  pub.set_eliminated(false);
  // The three others tie at 100, so their wins of 2, 1 and 0 decide the order 2002, 4004, 3003.
  for (const EntrySpec& s : std::vector<EntrySpec>{{4004, 1, 100}, {2002, 2, 100}, {kSelf, 0, 250}, {3003, 0, 100}})
    FillEntry(*pub.add_settlementplayerinfo(), s);
  auto settle = handle->GetChampSettleInfo(Bytes(pub));
  ASSERT_NE(settle, nullptr);
  // True although the winner is 2002: the user's score of 250 decides it, not winnerIdx.
  EXPECT_TRUE(settle->isWin);
  EXPECT_EQ(settle->winnerIdx, 2002);
  EXPECT_EQ(settle->closeTime, 1'790'000'005'000);
  EXPECT_EQ(settle->championshipId, "cg-77");
  EXPECT_TRUE(settle->championshipCompleted);
  EXPECT_TRUE(settle->isLastEpoch);
  EXPECT_FALSE(settle->eliminated);
  EXPECT_EQ(RowIds<C::ChampionshipSettlementPlayerInfo>(settle->rows), (std::vector<int32_t>{kSelf, 2002, 4004, 3003}));
  // Changing this one flag and serializing again shows that it is read from the message and not
  // worked out from the other two.
  pub.set_eliminated(true);
  EXPECT_TRUE(handle->GetChampSettleInfo(Bytes(pub))->eliminated);
}

TEST_F(DominoHandleTest, ASettlementBodyThatDoesNotReadGivesAnEmptyRecordAndALine) {
  testsupport::LogCapture log;
  const std::vector<uint8_t> broken{0x0a, 0xff, 0x01};
  auto settle = handle->GetGameSettleInfo(broken);
  // A body that fails to parse still gives a record with default values, so a caller gets an
  // object and not null. The log line, with the byte count, is what tells it from a settlement
  // with no entries.
  ASSERT_NE(settle, nullptr);
  EXPECT_TRUE(settle->rows.empty());
  EXPECT_FALSE(settle->isWin);
  EXPECT_EQ(settle->winnerIdx, 0);
  EXPECT_TRUE(log.Contains("the friend-room settlement (3 bytes) does not read"));
  auto champ = handle->GetChampSettleInfo(broken);
  ASSERT_NE(champ, nullptr);
  EXPECT_TRUE(champ->rows.empty());
  EXPECT_TRUE(champ->championshipId.empty());
  EXPECT_TRUE(log.Contains("the championship settlement (3 bytes) does not read"));
}

TEST_F(DominoHandleTest, TheSettleRowShowsCountsAndTheSignedScoreInTheWinOrLoseColour) {
  // The picture parts start inactive, so finding one active later means the row code turned it on.
  engine::GameObject* row = engine::GameObject::CreateUI("Domino_Win", uiRoot->transform());
  for (const char* part : {"SelfBg", "Head", "HeadFrame", "Host", "WinIcon"})
    engine::GameObject::CreateUI(part, row->transform())->SetActive(false);
  auto text = [row](const char* part) {
    return engine::GameObject::CreateUI(part, row->transform())->AddComponent<engine::Text>();
  };
  engine::Text* name = text("Name");
  engine::Text* wins = text("WinCount");
  engine::Text* lewat = text("LewatOther");
  engine::Text* lewated = text("BeLewated");
  engine::Text* num = text("Num");
  // As the list template would: the parts by field path, set before the row wakes.
  row->SetActive(false);
  // Added while the row is inactive, which leaves time to fill fieldPaths. Each path equals the
  // part's name because the parts are direct children of the row.
  auto* item = row->AddComponent<DominoSettleItem>();
  for (const char* part : {"SelfBg", "Head", "HeadFrame", "Name", "Host", "WinIcon", "WinCount", "LewatOther",
                           "BeLewated", "Num"})
    item->fieldPaths[part] = part;
  row->SetActive(true);

  struct Case {
    int32_t idx;
    int64_t score;
    std::string num;
    engine::Color32 colour;
    bool host, self;
  } cases[] = {
      {2002, 2500, "+" + VantHelper::OptimizeMoney(2500), DominoSettleItem::WinColor, true, false},
      {kSelf, 0, "+0", DominoSettleItem::LoseColor, false, true},
      {3003, -1500, "-" + VantHelper::OptimizeMoney(1500), DominoSettleItem::LoseColor, false, false},
      {4004, 1, "+1", DominoSettleItem::WinColor, false, false},
  };
  // The same settlement goes with each row; a row compares its own id with this winner to decide
  // on the winner's mark.
  Game::Hall::GameSettle settle;
  settle.winnerIdx = 2002;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idx);
    D::FriendRoomSettlementPlayerInfo player;
    // One item is filled again for each case, as a recycled list row would be, so the marks set
    // for one player must be cleared for the next: Host is on for 2002 and has to be off for 1001.
    FillEntry(player, {c.idx, 6, c.score});
    player.set_facedynamicid(12);
    player.set_ornamentid(34);
    item->SetItemData(Bytes(player), settle);
    EXPECT_EQ(item->gameid, c.idx);
    EXPECT_EQ(item->segmentId, 2);
    EXPECT_EQ(item->faceDynamicID, 12);
    EXPECT_EQ(item->ornamentID, 34);
    EXPECT_EQ(name->text(), "P" + std::to_string(c.idx));
    EXPECT_EQ(wins->text(), "6");
    // LewatOther shows passedcardcount and BeLewated shows passcardcount. For 4004 the first is
    // 4004 % 5 = 4 and the second 4004 % 7 = 0, so exchanging the two fields would fail here.
    EXPECT_EQ(lewat->text(), std::to_string(c.idx % 5));
    EXPECT_EQ(lewated->text(), std::to_string(c.idx % 7));
    // The sign is written apart from the amount, which is formatted from the absolute value. A
    // score of 0 gets a plus but the lose colour, because the colour asks for more than 0.
    EXPECT_EQ(num->text(), c.num);
    const engine::Color32 shown(num->color());
    // Red, green and blue are compared; alpha is left out.
    EXPECT_EQ(std::tie(shown.r, shown.g, shown.b), std::tie(c.colour.r, c.colour.g, c.colour.b));
    EXPECT_EQ(row->transform()->Find("Host")->gameObject()->activeSelf(), c.host) << "the room's owner is marked";
    EXPECT_EQ(row->transform()->Find("SelfBg")->gameObject()->activeSelf(), c.self);
  }
  // The winner's mark comes a moment later for the winner only.
  D::FriendRoomSettlementPlayerInfo winner;
  FillEntry(winner, {2002, 1, 10});
  item->SetItemData(Bytes(winner), settle);
  // Lets enough time pass for the delayed mark. Checked straight after SetItemData, the icon could
  // still be off.
  Run(0.35f);
  EXPECT_TRUE(row->transform()->Find("WinIcon")->gameObject()->activeSelf());
}

TEST_F(DominoHandleTest, OptionTogglesFollowTheRowKindAndAGameCountResetsTheValueLabels) {
  ASSERT_NO_FATAL_FAILURE(AnswerRows());
  CreateRoomBase* panel = Panel();
  // A one-toggle row is a check box.
  handle->OnOptionToggle(true, 3, 0, 1, panel);
  // For a check box the selection holds the on or off state itself, 1 or 0, and not a choice
  // index. OnRuleToggle follows the same rule as OnOptionToggle.
  EXPECT_EQ(panel->selection[3], 1);
  handle->OnRuleToggle(false, 3, 0, 1, panel);
  EXPECT_EQ(panel->selection[3], 0);
  // A choice row takes the choice turning on; turning off changes nothing.
  panel->SetValueLabel(0, "x");
  panel->SetValueLabel(1, "y");
  // The arguments are the new state, the row, the choice, the number of toggles in the row, and
  // the panel.
  handle->OnOptionToggle(true, 1, 1, 2, panel);
  EXPECT_EQ(panel->selection[1], 1);
  // In a group the toggle losing its mark reports too. If that were stored, choice 0 turning off
  // would overwrite the choice 1 just made.
  handle->OnOptionToggle(false, 1, 0, 2, panel);
  EXPECT_EQ(panel->selection[1], 1);
  EXPECT_EQ(panel->ValueLabel(0), "x") << "other rows leave the labels";
  // A game count resets both labels to their rows' first values, even when already chosen.
  handle->OnOptionToggle(true, 0, 0, 3, panel);
  EXPECT_EQ(panel->selection[0], 0);
  // Only the label texts go back to the first values; the stored selection of row 1 remains 1, as
  // the last check of this test shows.
  EXPECT_EQ(panel->ValueLabel(0), "20K");
  EXPECT_EQ(panel->ValueLabel(1), "100");
  handle->OnOptionToggle(true, 0, 2, 3, panel);
  EXPECT_EQ(panel->selection[0], 2);
  handle->OnOptionToggle(false, 0, 1, 3, panel);
  EXPECT_EQ(panel->selection[0], 2);
  // A row the panel does not have changes nothing.
  handle->OnOptionToggle(true, 9, 0, 2, panel);
  // Row 9 lies past the four selections, so it must be ignored rather than written out of bounds
  // or grown into.
  EXPECT_EQ(panel->selection, (std::vector<int32_t>{2, 1, 0, 0}));
}

TEST_F(DominoHandleTest, CreateParamsInviteAndFourSelectedValuesEvenWithoutAMatch) {
  // Before the configuration answer there is no grade to create with.
  EXPECT_EQ(handle->GetCreateParams({1, 0, 0, 0}).configId, -1);
  EXPECT_TRUE(log.Contains("no friend-room grade of game 10021"));
  // The configuration id is Domino's grade of the smallest bets, never another game's.
  ASSERT_NO_FATAL_FAILURE(friendroomtest::AnswerConfig(
      {friendroomtest::GradeOf(20, 10023, 50), friendroomtest::GradeOf(31, 10021, 500),
       friendroomtest::GradeOf(30, 10021, 100), friendroomtest::GradeOf(10, 10019, 100)},
      {friendroomtest::RoundsOf(10021, {4, 8, 16})}));
  // Index 1 of the rounds 4, 8 and 16 gives 8. Grade 20 has the smallest bet of all, 50, but
  // belongs to game 10023, so the game has to be filtered before the minimum is taken; of Domino's
  // own grades, 30 at 100 beats 31 at 500.
  const auto params = handle->GetCreateParams({1, 0, 0, 0});
  EXPECT_EQ(params.gameId, 10021);
  EXPECT_EQ(params.rounds, 8);
  EXPECT_EQ(params.configId, 30);
  EXPECT_EQ(params.group, KorvelDomino::Dictionary::SportsMode);
  // Index 7 lies past the three round counts, and the selection has one entry instead of four;
  // neither may be read out of range.
  EXPECT_EQ(handle->GetCreateParams({7}).rounds, 0) << "a stale selection gives no rounds";

  const auto invite = handle->GetInviteJson(Room(16, 20));
  EXPECT_EQ(invite.gType, 10021);
  EXPECT_EQ(invite.rmId, 9001);
  EXPECT_EQ(invite.rmKey, "482913");
  // pNum carries the round threshold, pay the base bet and minCoin the room's init value.
  EXPECT_EQ(invite.pNum, 16);
  EXPECT_EQ(invite.pay, 5000);
  EXPECT_EQ(invite.minCoin, 300000);

  struct Case {
    int32_t threshold;
    std::vector<int32_t> selected;
  } cases[] = {{4, {0, 0, 0, 0}}, {16, {2, 0, 0, 0}}, {8, {1, 0, 0, 0}}, {12, {0, 0, 0, 0}}, {0, {0, 0, 0, 0}}};
  // The reverse of GetCreateParams: the threshold is looked up among 4, 8 and 16, so 16 gives
  // index 2. Values not in that list, 12 and 0, fall back to index 0, and the result still has
  // four entries.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threshold);
    EXPECT_EQ(handle->GetSelectedOptions(Room(c.threshold, 0)), c.selected);
    EXPECT_EQ(handle->GetRoomSelect(Room(c.threshold, 0)), c.selected);
  }
}

TEST_F(DominoHandleTest, RoomLinesShowUnlimitedCountsTheCostOnlyAboveZeroAndTheNumberOnlyWhenAsked) {
  auto lines = handle->GetRoomRule(Room(8, 20), true);
  // The first line joins the rounds played with the threshold. Order matters here, because
  // costIndex and copyIndex are positions in these lists.
  const std::vector<std::pair<std::string, std::string>> top{{"RoomJuCountKey", "3 / 8"}, {"RoomCostKey", "20"}};
  EXPECT_EQ(lines.topInfos.entries(), top);
  const std::vector<std::pair<std::string, std::string>> rules{
      {"RoomIdKey", "482913"},
      {"RoomJuCountKey", "8"},
      {"TakeScoreKey", VantHelper::OptimizeMoney(300000)},
      {"RoomBaseScoreKey", VantHelper::OptimizeMoney(5000)}};
  EXPECT_EQ(lines.ruleInfos.entries(), rules);
  // costIndex points at the cost line in topInfos, and copyIndex at the room number in ruleInfos.
  EXPECT_EQ(lines.costIndex, 1);
  EXPECT_EQ(lines.copyIndex, 0);

  // With no threshold the played count is dropped too, leaving just the word. A cost of 0 adds no
  // line, and without the room number copyIndex is -1.
  lines = handle->GetRoomConfig(Room(0, 0), false);
  const std::vector<std::pair<std::string, std::string>> unlimitedTop{{"RoomJuCountKey", "Unlimited"}};
  EXPECT_EQ(lines.topInfos.entries(), unlimitedTop);
  EXPECT_EQ(lines.ruleInfos.Find("RoomIdKey"), nullptr);
  // Find gives null for a missing key, so this has to hold before the next line dereferences it.
  ASSERT_NE(lines.ruleInfos.Find("RoomJuCountKey"), nullptr);
  EXPECT_EQ(*lines.ruleInfos.Find("RoomJuCountKey"), "Unlimited");
  EXPECT_EQ(lines.copyIndex, -1);
}

}  // namespace
}  // namespace dominotest

namespace dominotest {
namespace {

// The settlement push over the loopback room, shown by the hall's window with Domino's rows.
class DominoSettlementWindowTest : public DominoTest {
 protected:
  void SetUp() override {
    DominoTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so it is checked here
    // before the room is entered on a half-built fixture.
    if (HasFatalFailure()) return;
    Game::Domino::RegisterDominoHandle();
    HandleManager::RegisterHandles();
    Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, D::Gaming, Dic::RoomFriend));
    ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(2002));
  }
};

TEST_F(DominoSettlementWindowTest, APushedSettlementShowsDominoRowsWithTheUserFirstAndSignedScores) {
  // The entries below use kSelf while this fixture signs in kUserId; with different ids no row
  // would count as the user's.
  ASSERT_EQ(kUserId, kSelf);
  PushDomino(D::DominoCommand_FriendRoomSettlementPanelPub,
             [] {
               D::FriendRoomSettlementPanelPub pub;
               pub.set_winneridx(2002);
               for (const EntrySpec& s : std::vector<EntrySpec>{{3003, 0, -1500}, {kSelf, 1, 0}, {2002, 3, 1500}})
                 FillEntry(*pub.add_settlementplayerinfo(), s);
               return pub;
             }());
  auto* window = ui().GetWindw<Game::Hall::GameSettleWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Visible);
  Frame();
  // The user's score is 0, so the window takes the losing side, which also picks the row template
  // checked below.
  EXPECT_FALSE(window->settle()->isWin);
  engine::LoopListView2* list = window->dataComponent()->LoopLoopListView2.Get();
  ASSERT_NE(list, nullptr);
  std::vector<DominoSettleItem*> rows;
  for (int32_t i = 0; i < list->ShownItemCount(); ++i)
    if (auto* item = list->GetShownItemByIndex(i)) rows.push_back(item->gameObject()->GetComponent<DominoSettleItem>());
  // An item without Domino's component is still pushed, as null, so the count holds and the loop
  // below reports which row is wrong.
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<std::pair<int32_t, std::string>> expected{
      {kSelf, "+0"}, {2002, "+" + VantHelper::OptimizeMoney(1500)}, {3003, "-" + VantHelper::OptimizeMoney(1500)}};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(rows[i], nullptr) << "the row is Domino's own";
    // rfind with position 0 tests for a prefix, so anything after the template's name is allowed.
    // All three rows use the losing template, the winner 2002's included: it follows the user's
    // result, not the row's own score.
    EXPECT_EQ(rows[i]->gameObject()->name().rfind("Domino_Lose", 0), 0u) << rows[i]->gameObject()->name();
    EXPECT_EQ(rows[i]->gameid, expected[i].first);
    ASSERT_NE(rows[i]->Num.Get(), nullptr);
    EXPECT_EQ(rows[i]->Num->text(), expected[i].second);
  }
  const engine::Color32 lose(rows[0]->Num->color()), win(rows[1]->Num->color());
  EXPECT_EQ(std::tie(lose.r, lose.g, lose.b),
            std::tie(DominoSettleItem::LoseColor.r, DominoSettleItem::LoseColor.g, DominoSettleItem::LoseColor.b));
  EXPECT_EQ(std::tie(win.r, win.g, win.b),
            std::tie(DominoSettleItem::WinColor.r, DominoSettleItem::WinColor.g, DominoSettleItem::WinColor.b));
  // On screen: "+0" of the user's row in the lose colour, the winner's score in the win colour.
  auto shot = testsupport::Screenshot("domino_friend_room_settlement");
  ASSERT_NE(shot, nullptr);
  // Counts the pixels in the label's rectangle that lie within 39 of the colour on each channel.
  // The margin lets in slightly blended pixels, while a wrongly coloured text gives next to none.
  auto inkOf = [&shot](const engine::Text* label, engine::Color32 colour) {
    const engine::RectInt r = testsupport::ScreenRectOf(label);
    int ink = 0;
    for (int y = r.y; y < r.yMax(); ++y)
      for (int x = r.x; x < r.xMax(); ++x) {
        const engine::Color32 p = shot->GetPixel32(x, y);
        ink += std::abs(p.r - colour.r) < 40 && std::abs(p.g - colour.g) < 40 && std::abs(p.b - colour.b) < 40;
      }
    return ink;
  };
  EXPECT_GT(inkOf(rows[0]->Num.Get(), lose), 10);
  // Exactly zero, so the "+0" must not be drawn in the win colour at all; the colour check above
  // reads the label's property, and this one reads what reached the screen.
  EXPECT_EQ(inkOf(rows[0]->Num.Get(), win), 0);
  EXPECT_GT(inkOf(rows[1]->Num.Get(), win), 10);
  EXPECT_GT(inkOf(rows[2]->Num.Get(), lose), 10);
}

}  // namespace
}  // namespace dominotest
