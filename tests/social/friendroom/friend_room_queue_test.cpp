// The friend-room queue: arrival order, holding until the panel host exists, entry errors past
// the queue, releases made inside handlers, bad bodies, and the in-room requests.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/world_manager.h"
#include "net/net_context.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "social/friendroom/friend_room_fixture.h"
#include "support/world_reset.h"

namespace friendroomtest {
namespace {

// Feeds friend-room messages to the queue and checks when and in which order they run, and what
// its requests put on the wire. Messages come in through Push, as from the server, or straight
// through AddMsgList; they collect in MsgAry until a PanelHost exists, whose construction runs
// them one after another. isWait tells whether the queue is held, and a handler has to release it
// even when it fails. Tests therefore drop the host to build up a backlog and create a new one to
// run it. The rest covers the request bodies, the listeners' life with the hall world, and a lost
// connection.
FR::FriendRoomEnterRsp Entry(std::int32_t owner) {
  FR::FriendRoomEnterRsp rsp;
  auto* info = rsp.mutable_friendroominfo();
  info->set_friendroomid(kRoomId);
  info->set_friendroomno("415263");
  info->set_owneridx(owner);
  rsp.set_ts(1767000000000);
  return rsp;
}

// A false ready builds the withdrawal of readiness, which is what turns SelfReady off after an
// entry has turned it on.
FR::FriendRoomPlayerProgressPub Ready(std::vector<std::int32_t> ids, bool ready = true, std::int64_t room = kRoomId) {
  FR::FriendRoomPlayerProgressPub pub;
  pub.set_friendroomid(room);
  for (auto id : ids) pub.add_idxes(id);
  pub.set_type(ready ? FR::PlayerProgressPrepare : FR::PlayerProgressNoPrepare);
  return pub;
}

// The number doubles as a mark: each test pushes different counts, so the epochcount in the room
// shows which message ran last.
FR::RefreshFriendRoomEpochCountPub Count(std::int32_t n, std::int64_t room = kRoomId) {
  FR::RefreshFriendRoomEpochCountPub pub;
  pub.set_friendroomid(room);
  pub.set_epochcount(n);
  return pub;
}

FR::FriendRoomProgressPub Progress(FR::FriendRoomProgressType type, std::int64_t room = kRoomId) {
  FR::FriendRoomProgressPub pub;
  pub.set_friendroomid(room);
  pub.set_type(type);
  return pub;
}

class FriendRoomQueueTest : public FriendRoomTest {
 protected:
  void SetUp() override {
    FriendRoomTest::SetUp();
    // FriendRoomEnter is listened to here, so a test that calls EnterRoom has to clear heardOrder
    // before it compares the whole list.
    for (auto id : {UIEventEnum::FriendRoomEnter, UIEventEnum::FriendRoomPlayerState, UIEventEnum::FriendRoomJuCountChange,
                    UIEventEnum::FriendRoomState, UIEventEnum::GameSelfUnderMoney, UIEventEnum::UpdateFriendRoomRule,
                    UIEventEnum::CloseGameSettleWin})
      Listen(id);
  }
};

TEST_F(FriendRoomQueueTest, MessagesWaitForThePanelHostAndRunInArrivalOrder) {
  // No host exists yet, so even the entry waits, and roomInfo stays null until the host comes.
  Push(halltest::kGameMsg, D::FriendRoomEnter, Entry(kUserId));
  Push(halltest::kGameMsg, D::FriendRoomPlayerProgressPub, Ready({kUserId}, false));
  Push(halltest::kGameMsg, D::RefreshFriendRoomEpochCountPub, Count(3));
  Push(halltest::kGameMsg, D::FriendRoomProgressPub, Progress(FR::RoomProgressConfirmGame));
  EXPECT_TRUE(heardOrder.empty());
  EXPECT_EQ(queue()->MsgAry.size(), 4u);
  EXPECT_EQ(room()->roomInfo, nullptr);

  host = std::make_unique<PanelHost>(queue());
  // The entry has to run first: the three messages after it belong to its room and would find none
  // if they overtook it.
  EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::FriendRoomEnter, UIEventEnum::FriendRoomPlayerState,
                                                  UIEventEnum::FriendRoomJuCountChange, UIEventEnum::FriendRoomState}));
  ASSERT_NE(room()->roomInfo, nullptr);
  EXPECT_EQ(room()->roomInfo->epochcount(), 3);
  EXPECT_EQ(room()->roomStateType, FR::RoomProgressConfirmGame);
  // The entry sets SelfReady and the second message takes it back, so false shows that both ran,
  // and in that order.
  EXPECT_FALSE(room()->SelfReady);
  EXPECT_TRUE(room()->IsRoomOwner);
  EXPECT_FALSE(queue()->isWait);
  EXPECT_TRUE(queue()->MsgAry.empty());

  // Idle: the next message runs as it arrives; the host going holds the queue again.
  Push(halltest::kGameMsg, D::RefreshFriendRoomEpochCountPub, Count(4));
  EXPECT_EQ(room()->roomInfo->epochcount(), 4);
  host.reset();
  Push(halltest::kGameMsg, D::RefreshFriendRoomEpochCountPub, Count(5));
  // The count of 5 is held and not lost: the room keeps 4 while one message sits in the queue.
  EXPECT_EQ(room()->roomInfo->epochcount(), 4);
  EXPECT_EQ(queue()->MsgAry.size(), 1u);
}

TEST_F(FriendRoomQueueTest, ARefusedEntryIsHandledAtOnceAndEmptiesTheQueue) {
  Push(halltest::kGameMsg, D::FriendRoomPlayerProgressPub, Ready({kUserId}));
  Push(halltest::kGameMsg, D::RefreshFriendRoomEpochCountPub, Count(3));
  ASSERT_EQ(queue()->MsgAry.size(), 2u);
  FR::FriendRoomEnterRsp full;
  full.set_code(D::FriendRoomEnterPlayerFull);
  // There is still no host, yet the refusal must not wait for one: it goes past the two held
  // messages, shows its toast and discards them.
  Push(halltest::kGameMsg, D::FriendRoomEnter, full);
  EXPECT_EQ(ToastText(), "Room full");
  EXPECT_TRUE(queue()->MsgAry.empty());
  // Emptying the queue does not open it; it stays held, with no host to run anything.
  EXPECT_TRUE(queue()->isWait);
  EXPECT_TRUE(heardOrder.empty());
}

TEST_F(FriendRoomQueueTest, EventsOfOneMessageComeBeforeThoseOfTheNext) {
  // The ready answer releases before it raises its event: the next message still waits for it.
  EnterRoom();
  host.reset();
  FR::PrepareFriendRoomGameRsp poor;
  poor.set_code(D::FriendRoomPlayerGoldTooLow);
  // Both messages are pushed without a host, so they lie in the queue together and the second is
  // ready to start at the moment the first releases.
  Push(halltest::kGameMsg, D::PrepareFriendRoomGame, poor);
  Push(halltest::kGameMsg, D::FriendRoomPlayerProgressPub, Ready({kUserId}));
  // Removes the event of the entry above from the list.
  heardOrder.clear();
  host = std::make_unique<PanelHost>(queue());
  // If a release started the next message on the spot, FriendRoomPlayerState would come first,
  // ahead of the event that the refused answer raises after its release.
  EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::GameSelfUnderMoney, UIEventEnum::FriendRoomPlayerState}));
  EXPECT_EQ(std::any_cast<int>(Heard(UIEventEnum::GameSelfUnderMoney).back()), 1);
}

TEST_F(FriendRoomQueueTest, ALongQueueRunsWithoutDeepeningTheStack) {
  EnterRoom();
  host.reset();
  // Where on the stack each message's event runs: the same place for all of them when the
  // queue runs in a loop, ever deeper when each release starts the next message itself.
  std::vector<std::uintptr_t> where;
  // The frame address, not a local's: under the address sanitizer locals may live on a heap
  // stand-in for the stack.
  UIEventControl::EventHandler probe = [&](const std::any&) {
    where.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
  };
  // Added after EnterRoom, so where gets one address for each of the 200 counts and nothing else.
  UIEventControl::AddListener(UIEventEnum::FriendRoomJuCountChange, probe);
  for (int i = 1; i <= 200; ++i) {
    const std::string body = Count(i).SerializeAsString();
    // Handed to the queue directly, which keeps the network out of the measurement.
    queue()->AddMsgList(D::RefreshFriendRoomEpochCountPub, std::vector<uint8_t>(body.begin(), body.end()));
  }
  host = std::make_unique<PanelHost>(queue());
  // The probe holds a reference to the local vector, so it must be gone before the test returns.
  UIEventControl::RemoveListener(UIEventEnum::FriendRoomJuCountChange, probe);
  // Fatal on purpose: front and back of an empty vector are undefined.
  ASSERT_EQ(where.size(), 200u);
  // With nested calls the last message would run some 200 levels below the first and the two
  // addresses would differ.
  EXPECT_EQ(where.front(), where.back());
  EXPECT_TRUE(queue()->MsgAry.empty());
  EXPECT_FALSE(queue()->isWait);
  EXPECT_EQ(room()->roomInfo->epochcount(), 200);
}

TEST_F(FriendRoomQueueTest, BadBodiesThrowingHandlersAndUnknownCommandsReleaseTheQueue) {
  EnterRoom();
  // A body that does not parse: one line, then the next message runs.
  log.Clear();
  // In the protobuf wire format a set high bit says that more bytes of the number follow, so three
  // bytes of 0xff end in the middle of a field tag and cannot parse.
  queue()->AddMsgList(D::RefreshFriendRoomEpochCountPub, {0xff, 0xff, 0xff});
  EXPECT_TRUE(log.Contains("RefreshFriendRoomEpochCountPub: the body does not decode"));
  // A queue left waiting after a failure would hold back all later messages; the count of 6 that
  // follows shows that it still runs.
  EXPECT_FALSE(queue()->isWait);
  Push(halltest::kGameMsg, D::RefreshFriendRoomEpochCountPub, Count(6));
  EXPECT_EQ(room()->roomInfo->epochcount(), 6);

  // A listener that throws.
  UIEventControl::EventHandler thrower = [](const std::any&) { throw std::runtime_error("panel broke"); };
  UIEventControl::AddListener(UIEventEnum::FriendRoomJuCountChange, thrower);
  Push(halltest::kGameMsg, D::RefreshFriendRoomEpochCountPub, Count(7));
  // Removed before the next count is pushed, which would otherwise fail in the same way.
  UIEventControl::RemoveListener(UIEventEnum::FriendRoomJuCountChange, thrower);
  // The exception stops inside the queue and becomes a log line with the command's name and its
  // text; it does not reach the code that pushed the message.
  EXPECT_TRUE(log.Contains("RefreshFriendRoomEpochCountPub failed: panel broke"));
  EXPECT_FALSE(queue()->isWait);
  Push(halltest::kGameMsg, D::RefreshFriendRoomEpochCountPub, Count(8));
  EXPECT_EQ(room()->roomInfo->epochcount(), 8);

  // The kick and rule-answer broadcasts are not read here; an unknown command is logged.
  const auto before = *room()->roomInfo;
  Push(halltest::kGameMsg, D::FriendRoomKickOutPlayerPub, std::string("\x01\x02", 2));
  Push(halltest::kGameMsg, D::UpdateFriendRoomInfoFeedbackPub, std::string("\x07", 1));
  queue()->AddMsgList(static_cast<D::Command>(21399), {});
  EXPECT_TRUE(log.Contains("no handler for room command 21399"));
  // Protobuf messages have no equality operator, so the two are compared by their bytes.
  EXPECT_EQ(room()->roomInfo->SerializeAsString(), before.SerializeAsString());
  EXPECT_FALSE(queue()->isWait);
  Push(halltest::kGameMsg, D::RefreshFriendRoomEpochCountPub, Count(9));
  EXPECT_EQ(room()->roomInfo->epochcount(), 9);
}

// One request and the exact bytes it must put on the wire. send gets the queue but may also go
// through a hook, as the settlement case does; expected builds its message when it is called.
struct RequestCase {
  std::string name;
  std::int32_t command;
  std::function<void(FriendRoomMsgMgr&)> send;
  std::function<std::string()> expected;
};

TEST_F(FriendRoomQueueTest, InRoomRequestsCarryTheRoomAsGameMessages) {
  // Outside a room nothing goes out.
  queue()->KickOutPlayer(2002);
  EXPECT_TRUE(log.Contains("KickOutPlayer outside a friend room; nothing sent"));
  EnterRoom();
  // The invitation states go out only while a game world runs.
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  // This call must send nothing, and the proof comes at the end of the test, where one such
  // request in all is counted.
  queue()->FindInviteFriendsRequest();
  auto o = server->Options();
  o.inRoomCode = 0;
  server->SetOptions(o);
  const std::vector<RequestCase> cases = {
      {"kick", D::FriendRoomKickOutPlayer, [](auto& q) { q.KickOutPlayer(2002); },
       [] { FR::KickOutPlayerReq r; r.set_friendroomid(kRoomId); r.set_targetidx(2002); return r.SerializeAsString(); }},
      {"ready", D::PrepareFriendRoomGame, [](auto& q) { q.GamePrepareRequest(false); },
       [] { FR::PrepareFriendRoomGameReq r; r.set_friendroomid(kRoomId); r.set_cancelled(false); return r.SerializeAsString(); }},
      {"withdraw", D::PrepareFriendRoomGame, [](auto& q) { q.GamePrepareRequest(true); },
       [] { FR::PrepareFriendRoomGameReq r; r.set_friendroomid(kRoomId); r.set_cancelled(true); return r.SerializeAsString(); }},
      {"start", D::ConfirmFriendRoomGame, [](auto& q) { q.GameStartRequest(); },
       [] { FR::ConfirmFriendRoomGameReq r; r.set_friendroomid(kRoomId); return r.SerializeAsString(); }},
      {"update", D::UpdateFriendRoomInfo, [](auto& q) { q.UpdateRoomInfoRequest(41, 12, 1); },
       [] {
         // The arguments 41, 12 and 1 must arrive as the configuration id, the epoch threshold and
         // the group PropMode.
         FR::UpdateFriendRoomInfoReq r;
         r.set_friendroomid(kRoomId);
         r.set_friendroomconfigid(41);
         r.set_epochthreshold(12);
         r.set_ludogroup(D::PropMode);
         return r.SerializeAsString();
       }},
      {"agree", D::UpdateFriendRoomInfoFeedback, [](auto& q) { q.AcceptUpdateRule(true); },
       [] { FR::UpdateFriendRoomInfoFeedbackReq r; r.set_friendroomid(kRoomId); r.set_agreed(true); return r.SerializeAsString(); }},
      {"settle", D::ConfirmFriendRoomSettlementPanel, [](auto& q) { Game::Hall::FriendRoomHooks::closeGameSettle(); },
       [] { FR::ConfirmFriendRoomSettlementPanelReq r; r.set_friendroomid(kRoomId); return r.SerializeAsString(); }},
      {"invite", D::FriendRoomInviteFriend, [](auto& q) { q.InvitePlayerRequest(2003); },
       [] { FR::InviteFriendReq r; r.set_friendroomid(kRoomId); r.set_friendidx(2003); return r.SerializeAsString(); }},
      {"states in a game", D::FriendRoomFindInviteFriendInfo,
       [](auto& q) {
         // The game world is set just around the call, since the request is dropped in the hall,
         // and the hall is put back at once.
         WorldManager::RestSetWorld(WorldEnum::DominoWorld);
         q.FindInviteFriendsRequest();
         WorldManager::RestSetWorld(WorldEnum::HallWorld);
       },
       [] { FR::FindInviteFriendInfoReq r; r.set_friendroomid(kRoomId); return r.SerializeAsString(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    size_t before = 0;
    // Cases can share a command: when withdraw runs, the ready case has already left one frame, so
    // it has to wait for the second and not be content with the first.
    for (const auto& f : server->Requests()) before += f.frame.command == c.command ? 1 : 0;
    c.send(*queue());
    ASSERT_TRUE(Requested(c.command, before + 1));
    const auto& frames = server->Requests();
    const loopback::ReceivedGameFrame* last = nullptr;
    // Goes through to the end to find the newest frame of this command, which is the one this case
    // sent.
    for (const auto& f : frames)
      if (f.frame.command == c.command) last = &f;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->frame.type, halltest::kGameMsg);
    // Compares the bytes, so a missing room id or an extra field fails as surely as a wrong value.
    EXPECT_EQ(std::string(last->frame.body.begin(), last->frame.body.end()), c.expected());
  }
  // The hall-world state request was never sent: the only one is the game world's.
  EXPECT_EQ(Requests<FR::FindInviteFriendInfoReq>(D::FriendRoomFindInviteFriendInfo).size(), 1u);
}

TEST_F(FriendRoomQueueTest, TheSeventeenListenersGoWithTheHallWorldAndComeBack) {
  for (auto cmd : FriendRoomMsgMgr::Commands()) EXPECT_TRUE(GameNetEventCtrl::HasListener(cmd)) << cmd;
  // Taking the worlds down must remove the listeners of all these commands; one left behind would
  // meet its own second registration when the hall is created again.
  testsupport::ResetWorlds();
  for (auto cmd : FriendRoomMsgMgr::Commands()) EXPECT_FALSE(GameNetEventCtrl::HasListener(cmd)) << cmd;
  // Earlier lines are dropped so that the last check speaks about the second creation of the hall
  // alone. The text it looks for is Chinese for "do not add again".
  log.Clear();
  CreateHall();
  for (auto cmd : FriendRoomMsgMgr::Commands()) EXPECT_TRUE(GameNetEventCtrl::HasListener(cmd)) << cmd;
  EXPECT_FALSE(log.Contains("请勿重复添加"));
}

}  // namespace
}  // namespace friendroomtest

namespace friendroomtest {
namespace {

TEST_F(FriendRoomQueueTest, ADroppedConnectionDropsTheRequestsForGoodAndKeepsTheHeldMessagesInOrder) {
  EnterRoom();
  // The panel goes: what comes now is held.
  host.reset();
  Push(halltest::kGameMsg, D::RefreshFriendRoomEpochCountPub, Count(3));
  Push(halltest::kGameMsg, D::FriendRoomProgressPub, Progress(FR::RoomProgressConfirmGame));
  ASSERT_EQ(queue()->MsgAry.size(), 2u);
  heardOrder.clear();

  // The connection goes and new ones are refused.
  peer->service.SetDropConnections(true);
  peer->service.CloseAllWs();
  // The client learns of the closed socket only while the loop runs; requests made before that
  // would still count as sent on a live connection.
  ASSERT_TRUE(Until([&] { return !net()->IsConnected(); }));
  const auto kicks = [&] { return Requests<FR::KickOutPlayerReq>(D::FriendRoomKickOutPlayer); };
  // Reads the server's record anew on each call, and must be empty here so that a kick found later
  // can be blamed on what follows.
  ASSERT_TRUE(kicks().empty());
  // Made while disconnected, these two must be dropped for good and not kept for the next
  // connection.
  queue()->KickOutPlayer(2002);
  queue()->GamePrepareRequest(false);
  // The held messages stay, in their order, and run once the panel is back.
  EXPECT_EQ(queue()->MsgAry.size(), 2u);
  EXPECT_TRUE(heardOrder.empty());
  // Running the held messages needs the panel and not the connection, which is still down here.
  host = std::make_unique<PanelHost>(queue());
  EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::FriendRoomJuCountChange, UIEventEnum::FriendRoomState}));
  EXPECT_EQ(room()->roomInfo->epochcount(), 3);
  EXPECT_EQ(room()->roomStateType, FR::RoomProgressConfirmGame);

  // Connected again: what was asked while away never goes out; a new request does.
  peer->service.SetDropConnections(false);
  // Taken before connecting, so a larger number means a new sign-in and not the one from the start
  // of the test.
  const size_t logins = script->hall().Logins().size();
  NetWorkManager::Instance()->StartConnect(
      [] { net::NetContext::hallLogin(net::NetContext::accountId(), net::NetContext::token(), false); }, nullptr,
      nullptr);
  ASSERT_TRUE(Until([&] { return net()->IsConnected() && script->hall().Logins().size() > logins; }));
  // The new sign-in empties the room record; the room's entry comes again.
  ASSERT_TRUE(Until([&] { return room()->roomInfo == nullptr; })) << "the sign-in's answer was handled";
  // Entering before the sign-in's answer was handled would let that answer wipe the new room, and
  // the kick below would find no room to name.
  EnterRoom();
  // Another player than the 2002 asked for while away, so the target tells the new request from
  // the old one.
  queue()->KickOutPlayer(3003);
  ASSERT_TRUE(Until([&] { return !kicks().empty(); }));
  // A kick kept from the time away could arrive after the new one, so the count is taken a second
  // later.
  RunLive(1.0f);
  ASSERT_EQ(kicks().size(), 1u);
  EXPECT_EQ(kicks()[0].targetidx(), 3003);
  EXPECT_TRUE(Requests<FR::PrepareFriendRoomGameReq>(D::PrepareFriendRoomGame).empty());
}

}  // namespace
}  // namespace friendroomtest
