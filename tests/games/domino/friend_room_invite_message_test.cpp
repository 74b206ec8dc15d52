// The friend-room invitation as the friend receives it: the private Battle message the owner's
// client sends over the hall connection (enciphered with the chat key, read back here with
// OpenSSL) beside the room's invite request, from the invite window's row and from a jump out
// of a private chat.
#include "friend_room_invite_fixture.h"
#include "social/chat/private/chat_data_mgr.h"

namespace dominotest {
namespace {

using namespace friendroompanel;
using Game::Hall::InvitesItem;
using Game::Hall::InvitesWindow;

class FriendRoomInviteMessageTest : public FriendRoomInviteTest {
 protected:
  // The Battle message carries the room as the handle describes it.
  void ExpectRoomInvitation(const Message& m) {
    EXPECT_EQ(m.target, 3001);
    EXPECT_EQ(m.body.toId, 3001);
    EXPECT_EQ(m.body.fromId, kUserId);
    EXPECT_EQ(m.body.msgType, static_cast<int32_t>(Game::Hall::PriMsgType::Battle));
    ASSERT_TRUE(m.battle.is_object()) << m.body.msgCont;
    const auto& room = *Game::Hall::FindFriendRoomData()->roomInfo;
    EXPECT_EQ(m.battle.value("gType", 0), 10021);
    EXPECT_EQ(m.battle.value("rmKey", std::string()), "415263");
    EXPECT_EQ(m.battle.value("rmId", int64_t{0}), room.friendroomid());
    EXPECT_NE(room.friendroomid(), 0);
    EXPECT_EQ(m.battle.value("pNum", 0), 4);
    EXPECT_EQ(m.battle.value("pay", int64_t{0}), 100);
    EXPECT_EQ(m.battle.value("minCoin", int64_t{0}), 5000);
  }
};

// A tap on a friend's row sends the Battle message with the room's fields, then 21305.
TEST_F(FriendRoomInviteMessageTest, TheRowsInviteSendsTheBattleMessageWithTheRoom) {
  Serve(20);
  ServeFriend(3001, "Ayu");
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  ASSERT_TRUE(World::GetExitsDataCtrl<Game::Hall::ChatDataMgr>() && World::GetExitsDataCtrl<Game::Hall::ChatDataMgr>()->IsOpen());
  InvitesItem* row = InvitableRow(3001);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Messages().empty());
  Tap(row->inviteBtn.Get());
  ASSERT_TRUE(Until([&] { return !Invites().empty() && !Messages().empty(); }));
  ASSERT_EQ(Messages().size(), 1u);
  ExpectRoomInvitation(Messages().front());
  EXPECT_EQ(Invites().front().friendidx(), 3001);
}

// From a private chat's invite button the owner's room sends its invitation to that friend by
// itself once the panel is there, once: a second entry answer sends nothing more.
TEST_F(FriendRoomInviteMessageTest, AChatJumpInvitesTheFriendOnce) {
  Serve(20);
  Game::Hall::ChatStaticData::SetFriId(3001);
  ASSERT_TRUE(Game::Hall::ChatStaticData::TrySendInvite());
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  ASSERT_TRUE(Until([&] { return !Invites().empty() && !Messages().empty(); }));
  ASSERT_EQ(Messages().size(), 1u);
  ExpectRoomInvitation(Messages().front());
  ASSERT_EQ(Invites().size(), 1u);
  EXPECT_EQ(Invites().front().friendidx(), 3001);
  EXPECT_FALSE(Game::Hall::ChatStaticData::TrySendInvite());

  // The room's entry answered again (a real 21303 frame): the panel is reused, no second invite.
  FR::FriendRoomEnterRsp again;
  *again.mutable_friendroominfo() = *server->Room();
  again.mutable_friendroominfo()->set_owneridx(kUserId);
  again.mutable_friendroominfo()->set_epochcount(1);
  again.set_ts(kTs);
  server->Broadcast(Dic::FriendRoomEnter, again);
  ASSERT_TRUE(Until([&] { return Game::Hall::FindFriendRoomData()->roomInfo->epochcount() == 1; }));
  Run(0.5f);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Invites().size(), 1u);
}

}  // namespace
}  // namespace dominotest
