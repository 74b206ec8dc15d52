// The friends' requests as the hall server reads them, and the friend list answer: its order,
// its counters, the friend room's invite candidates rebuilt from the same frame.
#include <algorithm>
#include <array>
#include <functional>
#include <numeric>

#include "friends_fixture.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"

namespace friendstest {
namespace {

// Checks both directions of the friends' traffic: calls on the message manager and logic
// controllers are read back as the frames the server received, and pushed answers are checked in
// the data manager, the user's counters and the raised events. A friend list answer is also
// followed into the friend room's invite list. Outgoing frames need a wait before they are
// counted, while an answer is handled before the push returns, so its effects can be read at once.
TEST_F(FriendsTest, EveryRequestGoesAsAHallFrameWithItsCommandAndFields) {
  const std::int64_t pretty = (std::int64_t{1} << 31) + 77;  // above the 32-bit range
  auto* m = msgMgr();
  ASSERT_NE(m, nullptr);
  // The hall window asked for the request list when it showed at login.
  const size_t listsBefore = FramesOf(halltest::kHallMsg, D::FriendAddmsgList);
  m->SendFriendListServerRequest();
  m->SendFriendAddListServerRequest();
  m->SendGetRecentList();
  m->SendAddFriendMsgRequest(kUserId, 2002);
  // 2147483725 does not fit a signed 32-bit id, whose maximum is 2147483647, so this call must
  // fill prettyid and leave toidx at 0; the call with 2002 does the reverse.
  m->SendAddFriendMsgRequest(kUserId, pretty);
  m->AgreeAddFriend(Player(3003, 0, D::FRIENDFacebook, "Ana"));
  m->RejectAddFriend(4004);
  m->DelFriendRequest(5005);
  m->SendMatchWatch(kUserId, 6006);
  // The watch request was sent last, so once the server has read it the earlier frames are in as
  // well and the exact counts below are stable.
  ASSERT_TRUE(Requested(D::MatchWatch));

  // Each command's frames arrive as hall messages and carry their command inside.
  struct Row {
    D::Command cmd;
    size_t count;
  };
  for (const Row& r : std::array<Row, 8>{{{D::FriendList, 1}, {D::FriendAddmsgList, listsBefore + 1}, {D::PlayerRecent, 1},
                                          {D::FriendAddMsg, 2}, {D::FriendAdd, 1}, {D::FriendReject, 1},
                                          {D::FriendDel, 1}, {D::MatchWatch, 1}}}) {
    SCOPED_TRACE(D::Command_Name(r.cmd));
    EXPECT_EQ(FramesOf(halltest::kHallMsg, r.cmd), r.count);
    // The same command under the login or game message type would be a routing mistake, so both
    // must show no frame.
    for (std::int32_t type : {halltest::kLoginMsg, halltest::kGameMsg}) EXPECT_EQ(FramesOf(type, r.cmd), 0u);
  }
  EXPECT_EQ(Requests<F::FriendListRequest>(D::FriendList).at(0).command(), D::FriendList);
  // The last one is taken, because the frame sent at login comes first in this list.
  EXPECT_EQ(Requests<F::FriendAddListRequest>(D::FriendAddmsgList).back().command(), D::FriendAddmsgList);
  EXPECT_EQ(Requests<F::PlayerRecentRequest>(D::PlayerRecent).at(0).command(), D::PlayerRecent);

  auto adds = Requests<F::AddFriendMsgRequest>(D::FriendAddMsg);
  ASSERT_EQ(adds.size(), 2u);
  EXPECT_EQ(adds[0].command(), D::FriendAddMsg);
  EXPECT_EQ(adds[0].fromidx(), kUserId);
  EXPECT_EQ(adds[0].toidx(), 2002);
  EXPECT_EQ(adds[0].prettyid(), 0);
  EXPECT_EQ(adds[1].fromidx(), kUserId);
  EXPECT_EQ(adds[1].toidx(), 0);
  EXPECT_EQ(adds[1].prettyid(), pretty);

  auto agree = Requests<F::AddFriendRequest>(D::FriendAdd).at(0);
  EXPECT_EQ(agree.command(), D::FriendAdd);
  EXPECT_EQ(agree.idx(), 3003);
  // Accepting sends the whole player record along with the id, so name and friend type must
  // survive the trip.
  EXPECT_EQ(agree.player().nickname(), "Ana");
  EXPECT_EQ(agree.player().ftype(), D::FRIENDFacebook);
  auto reject = Requests<F::RejectFriendRequest>(D::FriendReject).at(0);
  EXPECT_EQ(reject.command(), D::FriendReject);
  EXPECT_EQ(reject.idx(), 4004);
  auto del = Requests<F::DelFriendRequest>(D::FriendDel).at(0);
  EXPECT_EQ(del.command(), D::FriendDel);
  EXPECT_EQ(del.idx(), 5005);
  auto watch = Requests<KorvelDomino::Hall::WatchGameRequest>(D::MatchWatch).at(0);
  EXPECT_EQ(watch.command(), D::MatchWatch);
  EXPECT_EQ(watch.idx(), kUserId);
  EXPECT_EQ(watch.toid(), 6006);
  EXPECT_EQ(watch.roomid(), 0);
}

TEST_F(FriendsTest, LogicControllersSendWithTheOwnIdAndKeepTheMark) {
  // The caller gives just the player to watch; the controller adds the signed-in player's id.
  teman()->SendMatchWatch(6006);
  adder()->SendAddFriendRequest(kUserId, 2002, AddFriendType::socialRecent);
  ASSERT_TRUE(Requested(D::FriendAddMsg));
  ASSERT_TRUE(Requested(D::MatchWatch));
  EXPECT_EQ(Requests<KorvelDomino::Hall::WatchGameRequest>(D::MatchWatch).at(0).idx(), kUserId);
  // The mark stays on the client to remember where the add came from; each new request overwrites
  // it.
  EXPECT_EQ(data()->mRecord, AddFriendType::socialRecent);
  adder()->SendAddFriendRequest(kUserId, std::int64_t{9000000001}, AddFriendType::normal);
  // Counts from the start of the test, so 2 covers the first add and this one; at(1) below is then
  // present.
  ASSERT_TRUE(Requested(D::FriendAddMsg, 2));
  EXPECT_EQ(Requests<F::AddFriendMsgRequest>(D::FriendAddMsg).at(1).prettyid(), 9000000001);
  EXPECT_EQ(data()->mRecord, AddFriendType::normal);
}

TEST_F(FriendsTest, FriendListAnswerFeedsTheFriendRoomThenSortsAndRaisesTheFriendPage) {
  Listen(UIEventEnum::InitFriendView);
  auto* room = World::GetExitsDataCtrl<Game::Hall::FriendRoomDataMgr>();
  ASSERT_NE(room, nullptr);
  // The ids arrive unsorted, and 12 is a Facebook friend who is offline (place -1). Being online
  // weighs more than the type: 20 leads as online Facebook, 10 and 30 follow by id, and 12 ends
  // last.
  GiveFriends({Player(30, 0), Player(12, -1, D::FRIENDFacebook), Player(20, 5, D::FRIENDFacebook), Player(10, 0)}, 4, 150);
  EXPECT_EQ(FriendIds(), (std::vector<std::int32_t>{20, 10, 30, 12}));
  EXPECT_EQ(user()->FriendCurrentCount, 4);
  EXPECT_EQ(user()->FriendLimitCount, 150);
  auto heard = Heard(UIEventEnum::InitFriendView);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(std::any_cast<SocialPageName>(heard[0]), SocialPageName::friend_);
  // The friend room took the same answer: the offline friend cannot be invited.
  std::vector<std::int32_t> invitable;
  for (const auto& f : room->InvitePlayers) invitable.push_back(f.idx);
  // Sorted here because the test fixes who can be invited, not the order in which the room keeps
  // them.
  std::sort(invitable.begin(), invitable.end());
  EXPECT_EQ(invitable, (std::vector<std::int32_t>{10, 20, 30}));
}

TEST_F(FriendsTest, FriendListOrderTable) {
  struct Case {
    const char* name;
    std::vector<PlayerSimpleInfo> given;
    std::vector<std::int32_t> order;
  };
  // In the last case all are online and the type decides before the id: account 6, then Google 5,
  // then service 1, although 1 is the smallest id.
  const std::vector<Case> cases{
      {"empty", {}, {}},
      {"two online Facebook friends and an offline account friend",
       {Player(7, -1, D::FRIENDAccount), Player(9, 0, D::FRIENDFacebook), Player(4, 3, D::FRIENDFacebook)},
       {4, 9, 7}},
      {"offline Facebook after online account",
       {Player(2, -1, D::FRIENDFacebook), Player(8, 0, D::FRIENDAccount)},
       {8, 2}},
      {"three non-Facebook types", {Player(5, 0, D::FRIENDGoogle), Player(6, 0, D::FRIENDAccount), Player(1, 0, D::FRIENDService)},
       {6, 5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Indices are permuted because the messages have no ordering of their own. Starting from the
    // sorted 0, 1, 2 lets next_permutation reach all 6 orders of three players, and the do loop
    // still runs once for the empty case.
    std::vector<size_t> perm(c.given.size());
    std::iota(perm.begin(), perm.end(), 0);
    // Every arrival order gives the same list.
    do {
      std::vector<PlayerSimpleInfo> in;
      for (size_t i : perm) in.push_back(c.given[i]);
      GiveFriends(in, 0, 0);
      EXPECT_EQ(FriendIds(), c.order);
    } while (std::next_permutation(perm.begin(), perm.end()));
  }
  // An empty answer still raises the page and takes the counters.
  Listen(UIEventEnum::InitFriendView);
  // A value the answer does not hold, so the 0 read afterwards must have come from the frame.
  user()->FriendCurrentCount = 9;
  GiveFriends({}, 0, 120);
  EXPECT_TRUE(FriendIds().empty());
  EXPECT_EQ(user()->FriendCurrentCount, 0);
  EXPECT_EQ(user()->FriendLimitCount, 120);
  EXPECT_EQ(Heard(UIEventEnum::InitFriendView).size(), 1u);
}

TEST_F(FriendsTest, AddedFriendGoesInPlaceAndLookupsFindIt) {
  GiveFriends({Player(30, 0), Player(10, -1)});
  data()->AddFriendInfo(Player(20, 0));
  // Facebook type would put 30 ahead of 20, so both the order and the unchanged account type below
  // show that the duplicate was ignored and not merged.
  data()->AddFriendInfo(Player(30, 0, D::FRIENDFacebook));  // already a friend: nothing
  EXPECT_EQ(FriendIds(), (std::vector<std::int32_t>{20, 30, 10}));
  ASSERT_NE(data()->GetFriendInfo(30), nullptr);
  EXPECT_EQ(data()->GetFriendInfo(30)->ftype(), D::FRIENDAccount);
  EXPECT_EQ(data()->GetFriendInfo(99), nullptr);
  // Turns the offline friend's place from -1 to 0 without sorting again: 10 is still behind 30 at
  // the end, though a new list answer would put it first.
  data()->SetFriendState(10);
  EXPECT_EQ(data()->GetFriendInfo(10)->placeid(), 0);
  EXPECT_TRUE(data()->DeleteFriendInfo(20));
  // The second delete finds nothing and reports false, leaving the list alone.
  EXPECT_FALSE(data()->DeleteFriendInfo(20));
  EXPECT_EQ(FriendIds(), (std::vector<std::int32_t>{30, 10}));
}

TEST_F(FriendsTest, FrameThatDoesNotParseChangesNothing) {
  GiveFriends({Player(30, 0)});
  Listen(UIEventEnum::InitFriendView);
  // Each byte has its continuation bit set, so the protobuf field tag never ends and parsing
  // fails. The length is passed explicitly to fix the payload at three bytes.
  Push(halltest::kHallMsg, D::FriendList, std::string("\xff\xff\xff", 3));
  EXPECT_EQ(FriendIds(), (std::vector<std::int32_t>{30}));
  EXPECT_TRUE(Heard(UIEventEnum::InitFriendView).empty());
  EXPECT_GE(LogIndex("does not decode"), 0);
}

}  // namespace
}  // namespace friendstest
