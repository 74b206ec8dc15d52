// The friend-room logic: what each answer and broadcast changes in the room and which window
// events it raises, the invite candidates and the invitation, and the panel switches.
#include <gtest/gtest.h>

#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "net/protocol/friend.pb.h"
#include "social/friendroom/friend_room_fixture.h"
#include "social/social_context.h"

namespace friendroomtest {
namespace {

// Puts the client into a room or a world, hands the friend-room logic a message or a direct call,
// and compares the outcome with exact expectations. Messages go in through Push as serialized
// protobuf bodies; what comes out is read from the room record, from heardOrder, which keeps the
// raised window events in order, and from the toast and the log. The current world and the player
// counters are static, so tests that change them put them back. The last tests need no messages:
// they check the sort key, the invitation guard and the player counts through direct calls.
constexpr std::int32_t kOther = 2002;

// Turns a message into its wire bytes, so that cases built from different message types fit the
// one string field of LogicCase.
template <class M>
std::string Bytes(const M& m) {
  return m.SerializeAsString();
}

// The table's checks get the test as a FriendRoomLogicTest&, and the class TEST_F derives from it
// may not reach protected members through a reference to its base. The using lines make those
// names public for that reason; a new check that needs another fixture member needs another line
// here.
class FriendRoomLogicTest : public FriendRoomTest {
 public:
  // For the case table's checks.
  using FriendRoomTest::Heard;
  using FriendRoomTest::log;
  using FriendRoomTest::Requested;
  using FriendRoomTest::room;
  using FriendRoomTest::ToastText;

 protected:
  void SetUp() override {
    FriendRoomTest::SetUp();
    // A fatal assertion in the base SetUp leaves that function only, so without this test the
    // listeners would be added to a fixture that is half built.
    if (HasFatalFailure()) return;
    // An event missing from this list does not reach heardOrder, so a case that expects no events
    // proves nothing about it. FriendRoomEnter is left out: tests that compare the whole list
    // after EnterRoom without clearing it rely on the entry adding nothing.
    for (auto id : {UIEventEnum::FriendRoomPlayerState, UIEventEnum::FriendRoomJuCountChange, UIEventEnum::FriendRoomState,
                    UIEventEnum::GameSelfUnderMoney, UIEventEnum::UpdateFriendRoomRule, UIEventEnum::CloseGameSettleWin,
                    UIEventEnum::FriendRoomBankruptGold, UIEventEnum::FriendRoomControlBtnsShow,
                    UIEventEnum::FriendRoomStartBtnhandle, UIEventEnum::FriendRoomCanInvitePlayers,
                    UIEventEnum::FriendRoomInvitePlayer})
      Listen(id);
  }
  void TearDown() override {
    // The counters are static and would outlive the test, so a count registered here would show up
    // in a later one.
    social::SocialContext::gamePlayerCount.clear();
    FriendRoomTest::TearDown();
  }
};

TEST_F(FriendRoomLogicTest, TheEntrySetsTheRoomTheClocksAndTheOwner) {
  // Starting from zero shows that the entry itself writes the local clock; a value left by an
  // earlier entry could pass the comparison below.
  TimeHelper::roomSyncLocalMs = 0;
  EnterRoom();
  EXPECT_EQ(room()->SeverTimeStamp, 1767000000000);
  EXPECT_EQ(Game::Hall::FriendRoomHooks::severTimeStamp(), 1767000000000);
  // The local clock is read again here, later than the entry read it, so the two are compared
  // within 5000 ms and not for equality.
  EXPECT_NEAR(static_cast<double>(TimeHelper::roomSyncLocalMs), static_cast<double>(TimeHelper::GetLocalTimestampMs()), 5000.0);
  EXPECT_TRUE(room()->IsRoomOwner);
  EXPECT_TRUE(room()->SelfReady);
  EXPECT_EQ(room()->roomInfo->friendroomno(), "415263");
  // Another owner's room.
  EnterRoom(kOther);
  EXPECT_FALSE(room()->IsRoomOwner);
}

// One message and its whole expected effect. The body is pushed under the command, events is the
// exact list in order, where an empty list means that none of the listened events may come, and
// check may be null when the events say enough.
struct LogicCase {
  std::string name;
  std::int32_t command;
  std::string body;
  std::vector<UIEventEnum> events;
  std::function<void(FriendRoomLogicTest&)> check;
};

TEST_F(FriendRoomLogicTest, AnswersAndBroadcastsByCase) {
  using T = FriendRoomLogicTest;
  // The room is a parameter so that a case can name a foreign one: kRoomId + 1 must leave
  // SelfReady true and raise nothing, even though the player is in the list.
  auto ready = [](std::vector<std::int32_t> ids, FR::FriendRoomPlayerProgressType type, std::int64_t room) {
    FR::FriendRoomPlayerProgressPub p;
    p.set_friendroomid(room);
    for (auto i : ids) p.add_idxes(i);
    p.set_type(type);
    return Bytes(p);
  };
  // The cases pair type 1 with the event value 1 for gold and type 2 with 2 for diamonds, the same
  // values that the refused updates raise from their error codes.
  auto under = [](std::int32_t idx, std::int32_t type) {
    FR::FriendRoomPlayerUnderQualificationPub p;
    p.set_friendroomid(kRoomId);
    p.set_idx(idx);
    p.set_type(type);
    return Bytes(p);
  };
  auto bankrupt = [](std::int32_t idx) {
    FR::ReceiveFriendRoomBankruptProtectGoldPub p;
    p.set_friendroomid(kRoomId);
    p.set_idx(idx);
    p.set_rewardgold(3000);
    return Bytes(p);
  };
  // Takes the message by value, so a temporary answer of whatever type can be passed and given its
  // code before it is serialized.
  auto code = [](auto message, D::ErrorCode c) {
    message.set_code(c);
    return Bytes(message);
  };
  FR::UpdateFriendRoomInfoPub rule;
  rule.set_friendroomid(kRoomId);
  rule.set_operatoridx(kOther);
  rule.mutable_friendroominfo()->set_friendroomid(kRoomId);
  // The room entered before each case has a threshold of 8, so 16 can come from this message
  // alone.
  rule.mutable_friendroominfo()->set_epochthreshold(16);
  rule.mutable_friendroominfo()->set_owneridx(kUserId);
  // Copied while the rule is complete and stripped afterwards: the outer room id still matches the
  // current room, so the message gets past the room test and fails for its missing room info.
  FR::UpdateFriendRoomInfoPub bareRule = rule;
  bareRule.clear_friendroominfo();
  FR::FriendRoomProgressPub progress;
  progress.set_friendroomid(kRoomId);
  progress.set_type(FR::RoomProgressDissolved);
  FR::CloseFriendRoomSettlementPanelPub close;
  close.set_friendroomid(kRoomId);
  FR::CloseFriendRoomSettlementPanelPub foreignClose;
  foreignClose.set_friendroomid(kRoomId + 1);

  const std::vector<LogicCase> cases = {
      {"readiness without the player", D::FriendRoomPlayerProgressPub,
       ready({kOther}, FR::PlayerProgressNoPrepare, kRoomId), {UIEventEnum::FriendRoomPlayerState},
       [](T& t) { EXPECT_TRUE(t.room()->SelfReady); }},
      {"readiness of the player", D::FriendRoomPlayerProgressPub,
       ready({kOther, kUserId}, FR::PlayerProgressNoPrepare, kRoomId), {UIEventEnum::FriendRoomPlayerState},
       [](T& t) { EXPECT_FALSE(t.room()->SelfReady); }},
      {"readiness of another room", D::FriendRoomPlayerProgressPub,
       ready({kUserId}, FR::PlayerProgressNoPrepare, kRoomId + 1), {},
       [](T& t) { EXPECT_TRUE(t.room()->SelfReady); }},
      {"bankruptcy aid for another", D::ReceiveFriendRoomBankruptProtectGoldPub, bankrupt(kOther), {},
       [](T& t) { EXPECT_EQ(t.room()->BankruptGold.rewardgold(), 0); }},
      {"bankruptcy aid for the player", D::ReceiveFriendRoomBankruptProtectGoldPub, bankrupt(kUserId),
       {UIEventEnum::FriendRoomBankruptGold}, [](T& t) { EXPECT_EQ(t.room()->BankruptGold.rewardgold(), 3000); }},
      {"update refused: rules changed", D::UpdateFriendRoomInfo, code(FR::UpdateFriendRoomInfoRsp{}, D::FriendRoomConfigInvalid),
       {},
       [](T& t) {
         // Besides the toast, this refusal makes the client ask for the room configuration again,
         // which the server must see as a request.
         EXPECT_TRUE(t.Requested(D::FriendRoomConfig));
         EXPECT_EQ(t.ToastText(), "Rules changed");
       }},
      {"update refused: gold", D::UpdateFriendRoomInfo, code(FR::UpdateFriendRoomInfoRsp{}, D::FriendRoomPlayerGoldTooLow),
       {UIEventEnum::GameSelfUnderMoney},
       [](T& t) { EXPECT_EQ(std::any_cast<int>(t.Heard(UIEventEnum::GameSelfUnderMoney).back()), 1); }},
      {"update refused: diamonds", D::UpdateFriendRoomInfo,
       code(FR::UpdateFriendRoomInfoRsp{}, D::FriendRoomPlayerDiamondTooLow), {UIEventEnum::GameSelfUnderMoney},
       [](T& t) { EXPECT_EQ(std::any_cast<int>(t.Heard(UIEventEnum::GameSelfUnderMoney).back()), 2); }},
      {"under money: gold", D::FriendRoomPlayerUnderQualificationPub, under(kUserId, 1), {UIEventEnum::GameSelfUnderMoney},
       [](T& t) { EXPECT_EQ(std::any_cast<int>(t.Heard(UIEventEnum::GameSelfUnderMoney).back()), 1); }},
      {"under money: diamonds", D::FriendRoomPlayerUnderQualificationPub, under(kUserId, 2),
       {UIEventEnum::GameSelfUnderMoney},
       [](T& t) { EXPECT_EQ(std::any_cast<int>(t.Heard(UIEventEnum::GameSelfUnderMoney).back()), 2); }},
      {"under money of another", D::FriendRoomPlayerUnderQualificationPub, under(kOther, 1), {}, nullptr},
      {"rule change", D::UpdateFriendRoomInfoPub, Bytes(rule), {UIEventEnum::UpdateFriendRoomRule},
       [](T& t) {
         EXPECT_EQ(t.room()->roomInfo->epochthreshold(), 16);
         EXPECT_EQ(t.room()->OperateIdx, kOther);
       }},
      {"rule change without its room", D::UpdateFriendRoomInfoPub, Bytes(bareRule), {},
       [](T& t) {
         // Still the entry's 8: the message is logged and leaves the rules alone.
         EXPECT_EQ(t.room()->roomInfo->epochthreshold(), 8);
         EXPECT_TRUE(t.log.Contains("a rule change without its room"));
       }},
      {"room progress", D::FriendRoomProgressPub, Bytes(progress), {UIEventEnum::FriendRoomState},
       [](T& t) {
         EXPECT_EQ(t.room()->roomStateType, FR::RoomProgressDissolved);
         // The event carries the whole broadcast, and std::any_cast throws unless the type named
         // here is exactly the stored one.
         EXPECT_EQ(std::any_cast<FR::FriendRoomProgressPub>(t.Heard(UIEventEnum::FriendRoomState).back()).type(),
                   FR::RoomProgressDissolved);
       }},
      {"settlement closed", D::CloseFriendRoomSettlementPanelPub, Bytes(close), {UIEventEnum::CloseGameSettleWin}, nullptr},
      {"settlement closed elsewhere", D::CloseFriendRoomSettlementPanelPub, Bytes(foreignClose), {}, nullptr},
      {"kick refused", D::FriendRoomKickOutPlayer, code(FR::KickOutPlayerRsp{}, D::FriendRoomNoOperationAuthority), {},
       [](T& t) { EXPECT_EQ(t.ToastText(), "Owner only"); }},
      {"ready refused: gold", D::PrepareFriendRoomGame, code(FR::PrepareFriendRoomGameRsp{}, D::FriendRoomPlayerGoldTooLow),
       {UIEventEnum::GameSelfUnderMoney}, [](T& t) { EXPECT_EQ(t.ToastText(), ""); }},
      {"start refused", D::ConfirmFriendRoomGame, code(FR::ConfirmFriendRoomGameRsp{}, D::FriendRoomNotExists), {},
       [](T& t) { EXPECT_EQ(t.ToastText(), "Room gone"); }},
      {"rule answer refused: gold", D::UpdateFriendRoomInfoFeedback,
       code(FR::UpdateFriendRoomInfoFeedbackRsp{}, D::FriendRoomPlayerGoldTooLow), {UIEventEnum::GameSelfUnderMoney},
       nullptr},
      {"invitation answer without its friend", D::FriendRoomInviteFriend, Bytes(FR::InviteFriendRsp{}), {},
       [](T& t) { EXPECT_TRUE(t.log.Contains("an invitation answer without its friend")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new entry undoes the previous case, for example a SelfReady turned false or a threshold of
    // 16, so the order of the cases does not matter.
    EnterRoom();
    // A toast left from the case before, such as the one about changed rules, would otherwise
    // satisfy or break a check of ToastText.
    HideToast();
    // Cleared after the entry and before the push, so the list compared below holds just what this
    // message raised.
    heardOrder.clear();
    Push(halltest::kGameMsg, c.command, c.body);
    // Calling an empty std::function throws, and some cases have no check.
    if (c.check) c.check(*this);
    EXPECT_EQ(heardOrder, c.events);
    // Holds for ignored, refused and incomplete messages too: a handler that returned without
    // releasing would block whatever comes after it.
    EXPECT_FALSE(queue()->isWait);
  }
}

TEST_F(FriendRoomLogicTest, TheTwoPanelSwitches) {
  roomLogic()->FriendroomStartBtn(true);
  // This switch goes through the hook and the next through the logic object; both must set
  // ShowPage and raise the same event, which is why it appears twice below.
  Game::Hall::FriendRoomHooks::controlBtnsShow(false);
  EXPECT_FALSE(room()->ShowPage);
  roomLogic()->FriendRoomControlBtnsShow(true);
  EXPECT_TRUE(room()->ShowPage);
  EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::FriendRoomStartBtnhandle, UIEventEnum::FriendRoomControlBtnsShow,
                                                  UIEventEnum::FriendRoomControlBtnsShow}));
  // The event's value has to be stored as a bool, as any_cast does not convert from int.
  EXPECT_TRUE(std::any_cast<bool>(Heard(UIEventEnum::FriendRoomStartBtnhandle).back()));
}

TEST_F(FriendRoomLogicTest, AfterTheDominoTableIsGoneAStaleBroadcastReadsNoRoom) {
  EnterRoom();
  // RestSetWorld changes the current world and the Invoke after it tells the listeners, so they
  // already see the new world when they run.
  WorldManager::RestSetWorld(WorldEnum::DominoWorld);
  WorldManager::OnCreateWorldSuccessListener().Invoke(WorldEnum::DominoWorld);
  // Arriving at the table keeps the room; it is the hall created after the table that clears it.
  ASSERT_NE(room()->roomInfo, nullptr);
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  WorldManager::OnCreateWorldSuccessListener().Invoke(WorldEnum::HallWorld);
  EXPECT_EQ(room()->roomInfo, nullptr);
  // Left over in the queue ahead of the next entry: logged and released.
  host.reset();
  FR::RefreshFriendRoomEpochCountPub count;
  count.set_friendroomid(kRoomId);
  count.set_epochcount(2);
  Push(halltest::kGameMsg, D::RefreshFriendRoomEpochCountPub, count);
  FR::ReceiveFriendRoomBankruptProtectGoldPub aid;
  aid.set_friendroomid(kRoomId);
  aid.set_idx(kUserId);
  Push(halltest::kGameMsg, D::ReceiveFriendRoomBankruptProtectGoldPub, aid);
  // The new host runs both held messages while roomInfo is null. Neither handler may read through
  // it: they log the room id, raise nothing and release the queue.
  host = std::make_unique<PanelHost>(queue());
  EXPECT_TRUE(log.Contains("a broadcast of room 880001 outside a room; ignored"));
  EXPECT_TRUE(heardOrder.empty());
  EXPECT_FALSE(queue()->isWait);
  // Requests have no room to name.
  const size_t sent = server->Requests().size();
  queue()->GameStartRequest();
  EXPECT_TRUE(log.Contains("GameStartRequest outside a friend room; nothing sent"));
  // Gives a frame that was sent by mistake time to reach the server; without the wait the count
  // could match too early.
  RunLive(0.3f);
  EXPECT_EQ(server->Requests().size(), sent);
}

// The chat bubble follows from the index, so a lookup that returned the wrong friend would show:
// 3009 % 5 gives 4.
KorvelDomino::User::PlayerSimpleInfo Friend(std::int32_t idx, D::FriendType type, std::int32_t place) {
  KorvelDomino::User::PlayerSimpleInfo p;
  p.set_idx(idx);
  p.set_nickname("F" + std::to_string(idx));
  p.set_ftype(type);
  p.set_placeid(place);
  p.set_chatbubble(idx % 5);
  return p;
}

TEST_F(FriendRoomLogicTest, InviteCandidatesTheirStatesAndOrder) {
  EnterRoom();
  KorvelDomino::Friend::FriendListResponse list;
  *list.add_playerlist() = Friend(3005, static_cast<D::FriendType>(3), 10021);
  *list.add_playerlist() = Friend(3001, static_cast<D::FriendType>(1), 0);
  *list.add_playerlist() = Friend(3009, D::FRIENDFacebook, 10019);
  *list.add_playerlist() = Friend(3002, static_cast<D::FriendType>(3), -1);
  *list.add_playerlist() = Friend(3003, static_cast<D::FriendType>(1), 10023);
  *list.add_playerlist() = Friend(3004, D::FRIENDFacebook, 0);
  // In the hall: the candidates without the offline friend, and no state request.
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  roomLogic()->HandleAllFriends(list);
  std::vector<std::int32_t> ids;
  for (const auto& f : room()->InvitePlayers) ids.push_back(f.idx);
  // The list's own order with 3002 left out, whose place is -1. Place 0 does not exclude a friend,
  // as 3001 and 3004 stay.
  EXPECT_EQ(ids, (std::vector<std::int32_t>{3005, 3001, 3009, 3003, 3004}));
  ASSERT_NE(room()->GetFriendInfo(3009), nullptr);
  EXPECT_EQ(room()->GetFriendInfo(3009)->chatBubble, 4);
  EXPECT_EQ(room()->GetFriendInfo(3002), nullptr);
  // At a Domino table the states are asked for; the answer orders the candidates.
  WorldManager::RestSetWorld(WorldEnum::DominoWorld);
  roomLogic()->HandleAllFriends(list);
  ASSERT_TRUE(Requested(D::FriendRoomFindInviteFriendInfo));
  // Exactly one request after two calls of HandleAllFriends, so the call made in the hall sent
  // none.
  EXPECT_EQ(Requests<FR::FindInviteFriendInfoReq>(D::FriendRoomFindInviteFriendInfo).size(), 1u);
  FR::FindInviteFriendInfoRsp states;
  auto* s = states.add_invitefriendinfos();
  s->set_idx(3003);
  s->set_invitestatus(2);
  s->set_coolingendtime(1767000090000);
  Push(halltest::kGameMsg, D::FriendRoomFindInviteFriendInfo, states);
  ids.clear();
  for (const auto& f : room()->InvitePlayers) ids.push_back(f.idx);
  // Sorted by type first and index second: the Facebook friends 3004 and 3009, then 3001 and 3003
  // of type 1, then 3005 of type 3.
  EXPECT_EQ(ids, (std::vector<std::int32_t>{3004, 3009, 3001, 3003, 3005}));
  EXPECT_EQ(room()->GetFriendInfo(3003)->inviteStatus, 2);
  EXPECT_EQ(room()->GetFriendInfo(3003)->coolingEndTime, 1767000090000);
  // The answer names 3003 alone; a candidate it leaves out has status 1.
  EXPECT_EQ(room()->GetFriendInfo(3001)->inviteStatus, 1);
  // The candidates' event comes once, with the answer. Neither call of HandleAllFriends has raised
  // it by itself.
  EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::FriendRoomCanInvitePlayers}));

  // An invitation's answer puts the cooldown on its friend.
  queue()->InvitePlayerRequest(3001);
  ASSERT_TRUE(Requested(D::FriendRoomInviteFriend));
  ASSERT_TRUE(Until([&] { return room()->GetFriendInfo(3001)->inviteStatus == 2; }));
  // This is 60000 ms after the room's entry time of 1767000000000, and differs from the end time
  // given to 3003 above.
  EXPECT_EQ(room()->GetFriendInfo(3001)->coolingEndTime, 1767000060000);
  EXPECT_EQ(heardOrder.back(), UIEventEnum::FriendRoomInvitePlayer);
  // The world is static, so it is set back to the hall for whatever test runs next.
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
}

// std::sort is undefined for a comparison that contradicts itself, so the key is tested on all
// pairs of a small set that repeats types with different indexes.
TEST(FriendSortKeyTest, IsATotalOrderWithFacebookFriendsFirst) {
  // Every pair is ordered one way only: sorting by it is defined whatever the types.
  const std::vector<std::pair<std::int32_t, std::int64_t>> friends = {{1, 9}, {3, 2}, {2, 7}, {0, 4}, {2, 1}, {3, 1}, {1, 3}};
  for (const auto& a : friends)
    for (const auto& b : friends) {
      const auto ka = Game::Hall::FriendSortKey(a.first, a.second);
      const auto kb = Game::Hall::FriendSortKey(b.first, b.second);
      EXPECT_FALSE(ka < kb && kb < ka);
      // The seven entries are all different, so two that are unequal must be ordered; a tie would
      // leave their places in the list open.
      if (a != b) EXPECT_TRUE(ka < kb || kb < ka);
    }
  // The type outweighs the index: 900 with type 2 still comes before 1 with type 0.
  EXPECT_LT(Game::Hall::FriendSortKey(2, 900), Game::Hall::FriendSortKey(0, 1));
  EXPECT_LT(Game::Hall::FriendSortKey(1, 900), Game::Hall::FriendSortKey(3, 1));
  EXPECT_LT(Game::Hall::FriendSortKey(3, 1), Game::Hall::FriendSortKey(3, 2));
}

TEST_F(FriendRoomLogicTest, InvitationsNeedAGameAndARoom) {
  EnterRoom();
  // The room stays entered, so it is the missing game that stops the invitation here.
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  // Counts all frames the hall has received and not just invitations, so a message of another kind
  // would be noticed as well.
  const size_t sent = script->hall().Frames().size();
  roomLogic()->InviteFriend(3001);
  RunLive(0.3f);
  EXPECT_EQ(script->hall().Frames().size(), sent);
  EXPECT_TRUE(log.Contains("no game or no room to invite 3001 to"));
}

TEST_F(FriendRoomLogicTest, PlayerCountsComeFromTheGames) {
  WorldManager::RestSetWorld(WorldEnum::DominoWorld);
  // With no counter registered the first number is 0 and not an error; the second is 4 in each
  // world tried here.
  EXPECT_EQ(roomLogic()->GetGamePlayerNum(), (std::pair<std::int32_t, std::int32_t>{0, 4}));
  // The counters are functions, looked up by the game of the current world: 10021 answers 3 at the
  // Domino table and 10019 answers 2 at the Ludo table.
  social::SocialContext::gamePlayerCount[10021] = [] { return 3; };
  social::SocialContext::gamePlayerCount[10019] = [] { return 2; };
  EXPECT_EQ(roomLogic()->GetGamePlayerNum(), (std::pair<std::int32_t, std::int32_t>{3, 4}));
  WorldManager::RestSetWorld(WorldEnum::LudoWorld);
  EXPECT_EQ(roomLogic()->GetGamePlayerNum(), (std::pair<std::int32_t, std::int32_t>{2, 4}));
  WorldManager::RestSetWorld(WorldEnum::QiuQiuWorld);
  // Counters for the other two games are still registered, and none of their counts may leak into
  // a game without its own.
  EXPECT_EQ(roomLogic()->GetGamePlayerNum(), (std::pair<std::int32_t, std::int32_t>{0, 4}));
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
}

}  // namespace
}  // namespace friendroomtest
