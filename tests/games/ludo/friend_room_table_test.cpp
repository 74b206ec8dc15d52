// The Ludo table in a friend room, with the room known to the friend-room managers as the
// client learns it: the entry answer and a rule change run through the room's queue as bytes.
// The table reads the owner, tells the start button and shows or hides the room's controls.
#include "games/ludo/ludo_fixture.h"
#include "hall/game_data.h"
#include "social/friendroom/friend_room_records.h"

namespace ludonettest {
namespace {

namespace FR = KorvelDomino::FriendRoom;

class LudoFriendRoomTest : public LudoTest {
 protected:
  void SetUp() override {
    // Matched into the Ludo world and logged in; the room state comes in each test.
    LudoTest::SetUp();
    if (!HasFatalFailure()) EnterByMatch();
    if (HasFatalFailure()) return;
    Login();
    ASSERT_TRUE(Until([&] { return gm()->m_mePlayerId == kUserId; }));
    gm()->roomType = 1;
  }
  Game::Hall::FriendRoomDataMgr* room() const { return Game::Hall::FindFriendRoomData(); }
  std::vector<bool> StartButton() const {
    std::vector<bool> out;
    for (const auto& a : Heard(UIEventEnum::FriendRoomStartBtnhandle)) out.push_back(std::any_cast<bool>(a));
    return out;
  }
};

TEST_F(LudoFriendRoomTest, TheRoomsDetailsFillTheRoomRecordWhenTheRoomIsEnteredOrItsRulesChange) {
  FR::FriendRoomInfo details;
  details.set_ludogroup(KorvelDomino::Dictionary::GameGroup(0));
  details.mutable_friendroomconfig()->set_gametype(KorvelDomino::Dictionary::GameType(1));
  details.mutable_friendroomconfig()->set_basebets(2500);
  LDRoomInfo& r = GameData::Instance().m_ldRoomInfo;
  r.isLocal = true;
  r.isPropMode = true;
  ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(2002, 8123, "8123", &details));
  EXPECT_EQ(r.showRoomId, 8123);
  EXPECT_EQ(r.gameType, 1);
  EXPECT_EQ(r.gameGroup, 0);
  EXPECT_EQ(r.cost, 2500);
  EXPECT_FALSE(r.isLocal);
  EXPECT_FALSE(r.isPropMode);

  // The owner changes the rules: the broadcast carries the new room.
  FR::UpdateFriendRoomInfoPub pub;
  pub.set_friendroomid(8123);
  pub.set_operatoridx(2002);
  *pub.mutable_friendroominfo() = *room()->roomInfo;
  pub.mutable_friendroominfo()->set_ludogroup(KorvelDomino::Dictionary::GameGroup(1));
  pub.mutable_friendroominfo()->mutable_friendroomconfig()->set_basebets(4000);
  ASSERT_NO_FATAL_FAILURE(friendroomtest::RunRoomMessage(KorvelDomino::Dictionary::UpdateFriendRoomInfoPub, pub));
  EXPECT_EQ(r.cost, 4000);
  EXPECT_TRUE(r.isPropMode);
  // A change for another room leaves the record.
  pub.set_friendroomid(9999);
  pub.mutable_friendroominfo()->mutable_friendroomconfig()->set_basebets(7000);
  ASSERT_NO_FATAL_FAILURE(friendroomtest::RunRoomMessage(KorvelDomino::Dictionary::UpdateFriendRoomInfoPub, pub));
  EXPECT_EQ(r.cost, 4000);
}

TEST_F(LudoFriendRoomTest, TheOwnersSeatIsReadyTheStartButtonWaitsForTheOthersAndTheControlsFollowTheGame) {
  ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(kUserId));
  Listen(UIEventEnum::FriendRoomStartBtnhandle);
  Listen(UIEventEnum::FriendRoomControlBtnsShow);
  PushLudo(L::LudoQuickstart, RoomState({Player(kUserId, 0, L::Red), Player(2002, 1, L::Yellow),
                                         Player(3003, 2, L::Blue)}));
  PushLudo(L::LudoGamePlayerColorSelect, Colours({{kUserId, L::Red}, {2002, L::Yellow}, {3003, L::Blue}}));
  ASSERT_TRUE(Until([&] { return gm()->m_mvpInfos.size() == 3; }));
  // The records know the room's owner from the room the friend-room managers hold.
  for (const auto& [colour, info] : gm()->m_mvpInfos) EXPECT_EQ(info.isOwner, info.playerId == kUserId) << info.playerId;
  // The owner is ready, the others not yet: every seat filled tells the start button "not yet".
  const auto told = StartButton();
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told, std::vector<bool>(told.size(), false));
  EXPECT_FALSE(gm()->IsReady());
  gm()->SetLDReady(2002, true);
  EXPECT_FALSE(gm()->IsReady());
  gm()->SetLDReady(3003, true);
  EXPECT_TRUE(gm()->IsReady()) << "the owner counts as ready";

  // Sign-up shows the room's controls; the start hides them.
  room()->ShowPage = false;
  const size_t shown = Heard(UIEventEnum::FriendRoomControlBtnsShow).size();
  gm()->GameSign(false);
  EXPECT_EQ(Heard(UIEventEnum::FriendRoomControlBtnsShow).size(), shown) << "only the entry's sign-up shows them";
  EXPECT_FALSE(room()->ShowPage);
  gm()->GameSign(true);
  ASSERT_EQ(Heard(UIEventEnum::FriendRoomControlBtnsShow).size(), shown + 1);
  EXPECT_TRUE(room()->ShowPage);
  gm()->GameStart();
  EXPECT_EQ(Heard(UIEventEnum::FriendRoomControlBtnsShow).size(), shown + 2);
  EXPECT_FALSE(room()->ShowPage);
  EXPECT_TRUE(gm()->isFriendRoomGaming);
  friendroomtest::ExpectNoFriendRoomStandIn(log);
}

struct ReadyCase {
  const char* name;
  std::vector<std::pair<int32_t, bool>> records;  // player id (colour = index), ready
  bool expected;
};

TEST_F(LudoFriendRoomTest, TheStartButtonNeedsTwoRecordsAllReadyAndTheOwnerIsAlwaysReady) {
  ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(2002));
  const ReadyCase cases[] = {
      {"one ready record", {{2002, true}}, false},
      {"three, one not ready", {{2002, true}, {3003, true}, {4004, false}}, false},
      {"three ready", {{2002, true}, {3003, true}, {4004, true}}, true},
      {"owner marked not ready", {{2002, false}, {3003, true}}, true},
      {"a player other than the owner not ready", {{2002, true}, {3003, false}}, false},
      {"none", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gm()->m_mvpInfos.clear();
    int32_t colour = 0;
    for (const auto& [id, ready] : c.records) {
      gm()->SetLDMvp(colour, std::make_shared<L::PlayerShowInfo>(Player(id, colour, L::ChessMapArea(colour))), colour);
      ++colour;
    }
    for (const auto& [id, ready] : c.records) gm()->SetLDReady(id, ready);
    EXPECT_EQ(gm()->IsReady(), c.expected);
  }
}

}  // namespace
}  // namespace ludonettest
