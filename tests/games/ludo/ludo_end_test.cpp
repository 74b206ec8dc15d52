// The end of a Ludo table over the loopback connection: removals by the server, the forced
// end, the game result with its kept file and win rule, and the friend-room settlement read by
// the Ludo handle.
#include "games/ludo/ludo_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/ludo/ludo_handle.h"
#include "social/friendroom/friend_room_records.h"
#include "hall/game_settle_window.h"
#include "hall/handle_manager.h"
#include "ui/framework/ui_manager.h"

namespace ludonettest {
namespace {

using namespace Game::Ludo;
using Trelm::UIFramwork::UIManager;

// Each test starts inside a running game of two, the user against 2002. The setup stops after a
// failed step, because an ASSERT inside a helper only leaves that helper and the next step would
// run on a half-built table.
class LudoEndTest : public LudoTest {
 protected:
  void SetUp() override {
    // Set before LudoTest::SetUp, which appends this text to its own entries with a comma; set
    // later it would miss the tables. The fragment therefore neither starts nor ends with a comma.
    moreTexts = R"({"Key": "Classic", "value": "Klasik"}, {"Key": "Master", "value": "Ahli"},
      {"Key": "Quick", "value": "Cepat"}, {"Key": "Fire", "value": "Api"})";
    LudoTest::SetUp();
    if (HasFatalFailure()) return;
    EnterByMatch();
    if (HasFatalFailure()) return;
    StartGame();
  }
  // Counts the toast lines of the whole log so far, so a caller compares a count from before with
  // one from after.
  size_t Toasts() const {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.message.find("Tost key:") != std::string::npos ? 1 : 0;
    return n;
  }
  // The order of the ids is the order of places: the first id is the winner. Seat and colour are
  // the same for all, so nothing but the order can decide the outcome.
  L::GameResultResponse Result(const std::vector<int32_t>& order) const {
    L::GameResultResponse r;
    r.set_command(L::LudoGameresult);
    r.set_winmoney1(900);
    r.set_winmoney2(300);
    for (int32_t id : order) *r.add_player() = Player(id, 0, L::Red);
    return r;
  }
};

// The three reasons that bring no dialog: the client is back in the hall one frame after the push.
TEST_F(LudoEndTest, RemovalsByTheOwnerOrTheServerReturnToTheHallWithTheirToast) {
  struct Case {
    L::OutReason reason;
    const char* toast;
  } cases[] = {{L::Dissolve, "OwnerDisbandRoom"}, {L::Kicked, "KickOutRoom"}, {L::ServerStop, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // The first case uses the game from SetUp. It ends by leaving the Ludo world, so the later
    // cases match again, and they stand at a table whose game has not been started.
    if (!WorldManager::IsLudoWorld()) {
      EnterByMatch();
      ASSERT_FALSE(HasFatalFailure());
    }
    // Taken after the new match, so a toast raised on the way in is not counted as the removal's.
    const size_t before = Toasts();
    L::OutGameResponse out;
    out.set_command(L::LudoOutGame);
    out.set_reason(c.reason);
    PushLudo(L::LudoOutGame, out);
    Frame();
    EXPECT_FALSE(WorldManager::IsLudoWorld());
    // An empty key means that no toast may appear. For the others the key alone could come from an
    // older line, so the count must also grow by exactly one.
    if (*c.toast) {
      EXPECT_TRUE(log.Contains(std::string("Tost key:") + c.toast));
      EXPECT_EQ(Toasts(), before + 1);
    } else {
      EXPECT_EQ(Toasts(), before);
    }
  }
}

struct OutCase {
  int32_t reason;
  const char* text;
};

// Inherits the started game of LudoEndTest, so each reason gets a fresh table and a fresh dialog.
class LudoOutReasonTest : public LudoEndTest, public ::testing::WithParamInterface<OutCase> {};

// The hall reads its own numbering (no gap at 1): 2 would read as a staff removal.
TEST_P(LudoOutReasonTest, OtherRemovalsReachTheHallsDisconnectDialogInItsOwnNumbering) {
  L::OutGameResponse out;
  out.set_command(L::LudoOutGame);
  out.set_reason(static_cast<L::OutReason>(GetParam().reason));
  PushLudo(L::LudoOutGame, out);
  EXPECT_EQ(DialogText(), GetParam().text);
  ConfirmDialog();
  Run(0.5f);
  EXPECT_FALSE(WorldManager::IsLudoWorld());
  EXPECT_EQ(LudoNet::HallDisconnectReason(7), 7) << "an unknown reason passes unchanged";
}

// The texts are the values that LudoTest::SetUp gives to RemoteLogin, ServerMaintenance and
// GMKickOut; a change there has to be made here too.
INSTANTIATE_TEST_SUITE_P(Reasons, LudoOutReasonTest,
                         ::testing::Values(OutCase{L::LoginOther, "Signed in elsewhere"},
                                           OutCase{L::ServerMaintain, "Under maintenance"},
                                           OutCase{L::GmOut, "Removed by staff"}));

// The push has no body, so the command alone must bring up the dialog. The world is left after the
// confirmation.
TEST_F(LudoEndTest, TheForcedEndShowsTheServerCloseDialogAndLeaves) {
  PushLudo(L::LudoGameEndForce, std::string());
  EXPECT_EQ(DialogText(), "Server closes");
  ConfirmDialog();
  Frame();
  EXPECT_FALSE(WorldManager::IsLudoWorld());
}

// With four players listed the first two places win, with two or three only the first. Second of
// four, {2002, user, 2003, 2004}, is a win, while second of three, {2002, user, 2003}, is a loss.
// A user who is not listed loses.
TEST_F(LudoEndTest, TheResultIsKeptByteForByteAndPlacesWinByTableSize) {
  struct Case {
    std::vector<int32_t> order;
    bool won;
  } cases[] = {
      {{2002, kUserId, 2003, 2004}, true},  {{2002, 2003, kUserId, 2004}, false}, {{kUserId, 2002, 2003}, true},
      {{2002, kUserId, 2003}, false},       {{kUserId, 2002}, true},              {{2002, kUserId}, false},
      {{2002, 2003, 2004}, false},  // the user is not listed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.order));
    // The previous round left the flag set, and a result that arrives while it is set is ignored,
    // so without this reset every round after the first would show nothing. Clearing the parts
    // keeps the count below at this round's single call.
    gm()->m_isShowEnd = false;
    parts.Clear();
    // Serialised once, so the bytes pushed and the bytes compared with the file are the same
    // string.
    const std::string body = Result(c.order).SerializeAsString();
    PushLudo(L::LudoGameresult, body);
    ASSERT_EQ(parts.With("ShowGameResult").size(), 1u);
    // The recorded call holds the outcome and the number of players listed, which is 4, 3 or 2
    // here.
    EXPECT_EQ(parts.With("ShowGameResult")[0],
              std::string("ShowGameResult ") + (c.won ? "win " : "loss ") + N(c.order.size()));
    EXPECT_TRUE(gm()->m_isShowEnd);
    EXPECT_FALSE(gm()->isStart);
    // Binary mode keeps the platform from translating line ends inside the message. The file must
    // hold this round's body alone: one that grew from round to round would already differ in the
    // second.
    std::ifstream in(engine::Application::persistentDataPath + "/NoDelete/Result.txt", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, body);
  }
  EXPECT_TRUE(log.Contains("does not list the user"));
  // A second result while the end shows is ignored.
  parts.Clear();
  PushLudo(L::LudoGameresult, Result({kUserId, 2002}));
  EXPECT_TRUE(parts.With("ShowGameResult").empty());
}

// The user is listed first, which would be a win for a player; only the watching flag turns it
// into the dialog.
TEST_F(LudoEndTest, AWatcherGetsTheEndDialogInsteadOfAResult) {
  gm()->m_isWatching = true;
  PushLudo(L::LudoGameresult, Result({kUserId, 2002}));
  EXPECT_TRUE(parts.With("ShowGameResult").empty());
  EXPECT_EQ(DialogText(), "The game has ended");
}

// A settlement row. The win score serves as the place, 1 being the best, and the reach count is
// always 4, which the row test below expects as its finished count.
L::PlayerSimpleInfo Row(int32_t idx, int64_t winScore, int32_t left = 0) {
  L::PlayerSimpleInfo r;
  r.set_idx(idx);
  r.set_nickname("P" + std::to_string(idx));
  r.set_winscore(winScore);
  r.set_reachcnt(4);
  r.set_isleft(left);
  return r;
}

// Reads the ids back out of the serialised rows in their order, so a test can compare the sorting
// as a plain list.
std::vector<int32_t> RowIds(const std::vector<std::vector<uint8_t>>& rows) {
  std::vector<int32_t> ids;
  for (const auto& r : rows) {
    L::PlayerSimpleInfo p;
    EXPECT_TRUE(p.ParseFromArray(r.data(), static_cast<int>(r.size())));
    ids.push_back(p.idx());
  }
  return ids;
}

// The rows arrive as 2004, 2003, user, 2002 with places 3, 1, 2, 3. The user goes first whatever
// the place, then 2003 by place; 2002 and 2004 share place 3 and are ordered by id, against their
// order of arrival.
TEST_F(LudoEndTest, AFriendRoomSettlementOpensTheSettleWindowWithTheUserFirst) {
  RegisterLudoHandle();
  Game::Hall::HandleManager::RegisterHandles();
  L::GameResultFriendRoomPub pub;
  *pub.add_player() = Row(2004, 3);
  *pub.add_player() = Row(2003, 1);
  *pub.add_player() = Row(kUserId, 2);
  *pub.add_player() = Row(2002, 3, 1);
  // The winner is 2003, and yet isWin is expected below: it tells whether the user's own place
  // counts as a win, and the user is second.
  pub.set_winidx(2003);
  pub.set_closetimestamp(123456);
  PushLudo(L::LudoGameFriendRoomResult, pub);
  auto* settle = UIManager::Instance().GetWindw<Game::Hall::GameSettleWindow>();
  ASSERT_NE(settle, nullptr);
  ASSERT_NE(settle->settle(), nullptr);
  EXPECT_EQ(settle->settle()->winnerIdx, 2003);
  EXPECT_EQ(settle->settle()->closeTime, 123456);
  EXPECT_TRUE(settle->settle()->isWin);
  EXPECT_EQ(RowIds(settle->settle()->rows), (std::vector<int32_t>{kUserId, 2003, 2002, 2004}));
  // The player who left is shown left; the board is released for the next game.
  EXPECT_TRUE(parts.Has("SetPlayerLeft 2 2002"));
  for (const char* step : {"ResetEffect", "PiecesRelease", "DiceRelease"}) EXPECT_TRUE(parts.Has(step)) << step;
  EXPECT_FALSE(ludoNet()->m_colorSelected);
}

// Unlike the game result, the place limit does not depend on the number of players: second of
// three wins here. In the last case the user is missing, so the rows are ordered by place alone,
// 2004 with 1 before 2003 with 2, though its id is higher.
TEST_F(LudoEndTest, TheHandleCountsPlacesOneAndTwoAsWinsAndALossWhenTheUserIsMissing) {
  LudoHandle handle;
  struct Case {
    // Pairs of player id and place, in the order in which they are sent.
    std::vector<std::pair<int32_t, int64_t>> rows;
    bool win;
    std::vector<int32_t> order;
  } cases[] = {
      {{{2002, 1}, {kUserId, 1}}, true, {kUserId, 2002}},
      {{{2002, 1}, {kUserId, 2}, {2003, 3}}, true, {kUserId, 2002, 2003}},
      {{{2002, 1}, {kUserId, 3}, {2003, 2}}, false, {kUserId, 2002, 2003}},
      {{{2004, 2}, {2003, 2}, {kUserId, 4}}, false, {kUserId, 2003, 2004}},
      {{{2004, 1}, {2003, 2}}, false, {2004, 2003}},
  };
  for (const auto& c : cases) {
    L::GameResultFriendRoomPub pub;
    for (const auto& [id, score] : c.rows) *pub.add_player() = Row(id, score);
    const std::string bytes = pub.SerializeAsString();
    const auto s = handle.GetGameSettleInfo(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(s->isWin, c.win) << ::testing::PrintToString(c.rows);
    EXPECT_EQ(RowIds(s->rows), c.order) << ::testing::PrintToString(c.rows);
  }
  // Neither empty nor unreadable bytes may give null: the caller gets a settlement without rows.
  // The junk is a protobuf tag that never ends, so its parsing fails.
  EXPECT_TRUE(handle.GetGameSettleInfo({}).get()->rows.empty());
  const std::vector<uint8_t> junk{0xff, 0xff, 0xff};
  EXPECT_TRUE(handle.GetGameSettleInfo(junk)->rows.empty());

  // Only the third place has its picture chosen by the user's result here. The row test below
  // shows places 1 and 2 with the opposite flag and the same names.
  struct Sprite {
    int64_t score;
    bool userWon;
    const char* name;
  } sprites[] = {{1, false, "Settle_1"}, {2, true, "Settle_2"}, {3, true, "Settle_3_true"}, {3, false, "Settle_3_false"},
                 {4, false, "Settle_4_false"}};
  for (const auto& s : sprites) EXPECT_EQ(LudoHandle::PlaceSprite(s.score, s.userWon), s.name);
}


}  // namespace
}  // namespace ludonettest

namespace ludonettest {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The handle is asked directly and no table is entered; being signed in to the hall is enough.
class LudoHandleRoomTest : public LudoTest {
 protected:
  void SetUp() override {
    moreTexts = R"({"Key": "Classic", "value": "Klasik"}, {"Key": "Master", "value": "Ahli"},
      {"Key": "Quick", "value": "Cepat"}, {"Key": "Fire", "value": "Api"}, {"Key": "UnlimitedKey", "value": "No limit"},
      {"Key": "Magic", "value": "Sihir"})";
    LudoTest::SetUp();
  }
  // Builds a room with a fixed id, number and starting coins of 5000; the arguments are what the
  // room lines vary by. A zero count, threshold or cost stands for a value that is not set.
  static KorvelDomino::FriendRoom::FriendRoomInfo Room(int32_t gameType, int32_t group, int32_t count,
                                                       int32_t threshold, int64_t diamonds) {
    KorvelDomino::FriendRoom::FriendRoomInfo room;
    room.set_friendroomid(880011);
    room.set_friendroomno("4412");
    room.set_ludogroup(static_cast<Dic::GameGroup>(group));
    room.set_epochcount(count);
    room.set_epochthreshold(threshold);
    auto* c = room.mutable_friendroomconfig();
    c->set_gametype(static_cast<Dic::GameType>(gameType));
    c->set_diamondcost(diamonds);
    c->set_init(5000);
    return room;
  }
  // A configuration answer with the three Ludo modes (ids 60, 66, 61 for types 0, 1, 2) and a
  // Domino grade.
  static void AnswerLudoConfig() {
    // The grades are listed out of type order, 61 (type 2) before 60 and 66, with the Domino grade
    // in front. Rows and ids that come out right must have been picked by game and type, not by
    // position.
    friendroomtest::AnswerConfig({friendroomtest::GradeOf(30, 10021, 100), friendroomtest::GradeOf(61, 10019, 200, 2),
                                  friendroomtest::GradeOf(60, 10019, 200, 0), friendroomtest::GradeOf(66, 10019, 200, 1)},
                                 {friendroomtest::RoundsOf(10019, {1})});
  }
};

TEST_F(LudoHandleRoomTest, TheSelectedOptionsAreAlwaysFourValues) {
  ASSERT_NO_FATAL_FAILURE(AnswerLudoConfig());
  LudoHandle handle;
  // The first option is the mode and the second the group. Types 3 and 9 have no grade in the
  // answer, so their mode falls back to 0 while the group is kept: {3, 1} gives {0, 1, 0, 0}.
  struct Case {
    int32_t gameType;
    int32_t group;
    std::vector<int32_t> options;
  } cases[] = {{1, 0, {1, 0, 0, 0}}, {2, 1, {2, 1, 0, 0}}, {3, 1, {0, 1, 0, 0}}, {9, 0, {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    KorvelDomino::FriendRoom::FriendRoomInfo room;
    room.mutable_friendroomconfig()->set_gametype(static_cast<Dic::GameType>(c.gameType));
    room.set_ludogroup(static_cast<Dic::GameGroup>(c.group));
    EXPECT_EQ(handle.GetSelectedOptions(room), c.options) << c.gameType;
  }
}

TEST_F(LudoHandleRoomTest, TheRoomLinesTheCreateRequestAndTheInvitation) {
  LudoHandle handle;
  EXPECT_EQ(handle.gameName, "Ludo");
  // In the first room 2 of 5 rounds read "2 / 5", and the room number leads the rules, which makes
  // 0 its copy index. In the second a threshold of 0 reads "No limit", the free room has no cost
  // line, group 0 adds no rule, and without the number the copy index is -1.
  struct Case {
    KorvelDomino::FriendRoom::FriendRoomInfo room;
    bool withNo;
    Pairs top, rules;
    int32_t copyIndex;
  } cases[] = {
      {Room(1, 1, 2, 5, 30), true, {{"RoomJuCountKey", "2 / 5"}, {"RoomCostKey", "30"}},
       {{"RoomIdKey", "4412"}, {"ModeTitleKey", "Ahli"}, {"OtherTitleKey", "Sihir"}}, 0},
      {Room(0, 0, 0, 0, 0), false, {{"RoomJuCountKey", "No limit"}}, {{"ModeTitleKey", "Klasik"}}, -1},
  };
  // Runs before the configuration is answered: the room lines need only the room and the texts.
  for (const auto& c : cases) {
    const auto config = handle.GetRoomConfig(c.room, c.withNo);
    EXPECT_EQ(config.topInfos.entries(), c.top);
    EXPECT_EQ(config.ruleInfos.entries(), c.rules);
    EXPECT_EQ(config.costIndex, 1);
    EXPECT_EQ(config.copyIndex, c.copyIndex);
  }

  // The option rows and the configuration id come from the configuration answer: the third
  // mode is "Cepat" (type 2), whose grade is 61.
  ASSERT_NO_FATAL_FAILURE(AnswerLudoConfig());
  const auto rows = handle.GetRuleRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().Choice, (std::vector<std::string>{"Klasik", "Ahli", "Cepat"}));
  // Mode 2 finds grade 61 and group 1 gives PropMode; below, mode 1 finds 66 and group 0 gives
  // SportsMode.
  const auto params = handle.GetCreateParams({2, 1, 0, 0});
  EXPECT_EQ(params.gameId, 10019);
  EXPECT_EQ(params.configId, 61);
  EXPECT_EQ(params.rounds, 1);
  EXPECT_EQ(params.group, Dic::PropMode);
  EXPECT_EQ(handle.GetCreateParams({1, 0, 0, 0}).configId, 66);
  EXPECT_EQ(handle.GetCreateParams({0, 0, 0, 0}).group, Dic::SportsMode);

  // The type in the invitation is the game's id 10019, not the room's mode 2, and the minimum
  // coins are the room's starting 5000.
  const auto invite = handle.GetInviteJson(Room(2, 1, 0, 4, 0));
  EXPECT_EQ(invite.gType, 10019);
  EXPECT_EQ(invite.rmId, 880011);
  EXPECT_EQ(invite.rmKey, "4412");
  EXPECT_EQ(invite.pNum, 2);
  EXPECT_EQ(invite.pay, 1);
  EXPECT_EQ(invite.minCoin, 5000);
  EXPECT_TRUE(handle.GetDefaultChoices({1, 0}).empty());
  EXPECT_NE(handle.GetChampSettleInfo({0x08, 0x01}), nullptr);
}

}  // namespace
}  // namespace ludonettest

namespace ludonettest {
namespace {

class LudoSettleRowTest : public LudoTest {};

TEST_F(LudoSettleRowTest, TheRowShowsCountsThePlacePictureAndTheOwner) {
  engine::GameObject* row = engine::GameObject::CreateUI("Ludo_Win", uiRoot->transform());
  // These parts start hidden, so a mark seen later was switched on by the row itself.
  for (const char* part : {"SelfBg", "Head", "HeadFrame", "Host", "WinIcon"})
    engine::GameObject::CreateUI(part, row->transform())->SetActive(false);
  auto text = [row](const char* part) {
    return engine::GameObject::CreateUI(part, row->transform())->AddComponent<engine::Text>();
  };
  engine::Text* name = text("Name");
  engine::Text* finished = text("FinshCount");
  engine::Text* kills = text("KillCount");
  engine::Text* killed = text("BeKilled");
  engine::GameObject::CreateUI("Num", row->transform())->AddComponent<engine::Image>();
  // The row is off while the component is added and its paths are filled, and on again only
  // afterwards, so the paths are in place before the component is active.
  row->SetActive(false);
  auto* item = row->AddComponent<LudoSettleItem>();
  for (const char* part : {"SelfBg", "Head", "HeadFrame", "Name", "Host", "WinIcon", "FinshCount", "KillCount",
                           "BeKilled", "Num"})
    item->fieldPaths[part] = part;
  row->SetActive(true);
  // The room the settlement is for, owned by 2003.
  ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(2003));

  // One row is used for all cases, so marks must also go out again: Host is on for 2003 and off
  // for 2004, SelfBg on for the user and off after that. The owner, not the winner, gets Host.
  struct Case {
    int32_t idx;
    int64_t winScore;
    bool userWon;
    const char* sprite;
    bool host, self;
  } cases[] = {
      {kUserId, 1, true, "Settle_1", false, true},
      {2003, 3, true, "Settle_3_true", true, false},
      {2004, 4, false, "Settle_4_false", false, false},
      {2002, 2, false, "Settle_2", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idx);
    Game::Hall::GameSettle settle;
    settle.winnerIdx = kUserId;
    settle.isWin = c.userWon;
    L::PlayerSimpleInfo info = Row(c.idx, c.winScore);
    // The counts differ from each other and from the reach count of 4, so two swapped fields would
    // show in the texts below.
    info.set_fightcnt(3);
    info.set_befightcnt(5);
    info.set_segment(7);
    info.set_facedynamicid(12);
    info.set_ornamentid(34);
    const std::string bytes = info.SerializeAsString();
    item->SetItemData(std::vector<uint8_t>(bytes.begin(), bytes.end()), settle);
    EXPECT_EQ(item->gameid, c.idx);
    EXPECT_EQ(item->segmentId, 7);
    EXPECT_EQ(item->faceDynamicID, 12);
    EXPECT_EQ(item->ornamentID, 34);
    EXPECT_EQ(name->text(), "P" + std::to_string(c.idx));
    EXPECT_EQ(finished->text(), "4");
    EXPECT_EQ(kills->text(), "3");
    EXPECT_EQ(killed->text(), "5");
    EXPECT_EQ(item->numSprite, c.sprite);
    EXPECT_EQ(row->transform()->Find("Host")->gameObject()->activeSelf(), c.host) << "the room's owner is marked";
    EXPECT_EQ(row->transform()->Find("SelfBg")->gameObject()->activeSelf(), c.self);
  }
}

}  // namespace
}  // namespace ludonettest
