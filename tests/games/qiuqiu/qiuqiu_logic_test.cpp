// The logic manager's rules and edge cases, on a room entered from bytes; later steps call the
// handlers with the decoded messages, as the message manager does.
#include <gtest/gtest.h>

#include "games/qiuqiu/qiuqiu_fixture.h"
#include "hall/hall_window.h"
#include "hall/mode_select_window.h"
#include "net/net_event_ctrl.h"

namespace qiuqiutest {
namespace {

using E = UIEventEnum;
namespace D = KorvelDomino::Dictionary;

// Starts each test seated in a room with three other players, and builds the messages that the
// tests hand to the logic manager. The builders fill in kRoom, so a test that wants a foreign room
// has to overwrite the id.
class QiuQiuLogicTest : public QiuQiuTest {
 protected:
  void SetUp() override {
    QiuQiuTest::SetUp();
    // The own seat is 3, and users 2001, 2002 and 2003 sit at 2, 4 and 6. Their view seats are 1,
    // 6 and 4, the numbers expected throughout the tests below.
    Enter(Join({2, 4, 6}));
    ASSERT_NE(data(), nullptr);
    // Drops the events of the entry, so a test sees just those it causes itself.
    TakeHeard();
  }
  // roundBet goes into addtotalbets, the figure the logic compares with the highest bet of the
  // round. The remaining stake is the same 1000 for all callers.
  pb::OperateActionNotify Action(int32_t user, int32_t code, int64_t roundBet) {
    pb::OperateActionNotify a;
    a.set_userid(user);
    a.set_actioncode(code);
    a.set_addtotalbets(roundBet);
    a.set_operatebets(1000);
    a.set_roomid(kRoom);
    return a;
  }
  // Holds a full hand of four tiles, since the logic replaces the hand with what the message
  // brings; users are those who receive the fourth tile.
  pb::SendLastCardNotify LastCard(std::vector<int32_t> users) {
    pb::SendLastCardNotify m;
    *m.add_cards() = Card(1, 6, 6);
    *m.add_cards() = Card(2, 3, 0);
    *m.add_cards() = Card(3, 5, 1);
    *m.add_cards() = Card(4, 2, 2);
    for (int32_t u : users) m.add_userid(u);
    m.set_roomid(kRoom);
    return m;
  }
  // Each pool's winner gets the pool's amount as user id, so a winner can be matched to its pool
  // after sorting.
  pb::CardResultNotify Result(std::vector<int64_t> pools) {
    pb::CardResultNotify r;
    for (int64_t amount : pools) {
      auto* pool = r.add_betpools();
      pool->set_betnum(amount);
      pool->add_getplayers()->set_userid(static_cast<int32_t>(amount));
    }
    r.set_roomid(kRoom);
    return r;
  }
  // An err of 0 means success. The exit code then decides what follows: 1 leaves for the hall, 2
  // changes the room, 3 stands up and stays. The 777 is there to be found again in totalCoins.
  pb::OperateExitResponse ExitAnswer(int32_t err, int32_t code) {
    pb::OperateExitResponse r;
    r.set_errmsg(static_cast<D::ErrorCode>(err));
    r.set_exitcode(code);
    r.set_totalcoins(777);
    r.set_roomid(kRoom);
    return r;
  }
  // One notify can name several departed users.
  pb::ExitRoomNotify Departure(std::vector<int32_t> users) {
    pb::ExitRoomNotify n;
    for (int32_t u : users) n.add_userid(u);
    n.set_roomid(kRoom);
    return n;
  }
};

TEST_F(QiuQiuLogicTest, NotifiesOfAnotherRoomChangeNothing) {
  pb::OperateTipNotify tip;
  tip.set_userid(2001);
  tip.set_countdown(9);
  tip.set_roomid(kRoom + 1);
  // This one goes through the server's bytes, while the two below call the handlers directly, so
  // the room check is met on both ways in.
  Server(pb::QQMsgId_OperateTipNotify, tip);
  pb::GamePrepareNotify prepare;
  prepare.set_roomid(kRoom + 1);
  prepare.set_roomstate(pb::End);
  // 55 is a marker: it survives only if the prepare for the other room is dropped before it
  // touches the bets.
  data()->totalBets = 55;
  qqLogic()->OnGamePrepare(prepare);
  pb::ExitRoomNotify gone = Departure({2001});
  // A room id of 0, the protobuf default for an unset field, does not count as the joined room
  // either.
  gone.set_roomid(0);
  qqLogic()->OnPlayersExit(gone);
  EXPECT_EQ(data()->actorSeat, -1);
  EXPECT_EQ(data()->totalBets, 55);
  EXPECT_EQ(data()->roomState, pb::WaitingReady);
  EXPECT_TRUE(data()->HasPlayer(2001));
  EXPECT_TRUE(TakeHeard().empty());
  EXPECT_TRUE(log.Contains("not the joined room"));
}

TEST_F(QiuQiuLogicTest, ServerSeatsMapToViewSeatsCountingDownFromTheOwnSeat) {
  // The worked example: own seat 3.
  data()->mySeat = 3;
  std::vector<int32_t> got;
  // With own seat 3 the views run 3, 2, 1 to 0, 1, 2 and then wrap, so that 7, 6, 5, 4 become 3,
  // 4, 5, 6.
  for (int32_t s : {3, 2, 1, 7, 6, 5, 4}) got.push_back(qqLogic()->ToLocalSeat(s));
  EXPECT_EQ(got, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  // Every own seat 0 (a spectator who never sat) to 7 against every server seat.
  for (int32_t mine = 0; mine <= 7; ++mine) {
    data()->mySeat = mine;
    for (int32_t s = 1; s <= 7; ++s) {
      // In C++ the remainder of a negative number is negative or zero, hence the added 7: own seat
      // 3 and seat 6 give -3, then 4. Own seat 0 gives 7 - s, the same view as from seat 7.
      const int32_t expected = mine == 0 ? 7 - s : ((mine - s) % 7 + 7) % 7;
      EXPECT_EQ(qqLogic()->ToLocalSeat(s), expected) << mine << " " << s;
    }
  }
  // Seats without a view place.
  for (auto [mine, s] : {std::pair{3, 0}, {3, 8}, {3, -2}, {9, 1}, {-1, 2}}) {
    data()->mySeat = mine;
    // Both sides are checked: a server seat outside 1 to 7 and an own seat outside 0 to 7 give -1
    // instead of a wrapped number.
    EXPECT_EQ(qqLogic()->ToLocalSeat(s), -1) << mine << " " << s;
  }
  // There is one log line for each of the five bad pairs, and none from the 56 good pairs tried
  // before them.
  EXPECT_EQ(log.Count("座位计算失败"), 5u);
}

TEST_F(QiuQiuLogicTest, AStartWithTheSamePlayersRefreshesStakesAndAnyChangeRebuildsTheSeats) {
  // Sends a hand start for the given pairs of user id and server seat. The stake of 1234 shows
  // whether the players' records were refreshed.
  auto start = [&](std::vector<std::pair<int32_t, int32_t>> players) {
    pb::GameStartNotify m;
    for (auto [id, seat] : players) *m.add_joinedplayer() = Player(id, seat, 1234);
    m.set_roomid(kRoom);
    m.set_bankerid(9);  // no such seat
    qqLogic()->OnHandStart(m);
  };
  // These are exactly the four players seated by SetUp, so the seats stay and the stakes alone
  // change.
  start({{kSelf, 3}, {2001, 2}, {2002, 4}, {2003, 6}});
  EXPECT_EQ(TakeHeard(), (std::vector<E>{E::QQRefreshPlayerGolds, E::QQGameStart}));
  EXPECT_EQ(data()->GetPlayer(2003)->carryBets, 1234);
  // Banker seat 9 has no view place, so bankerSeat becomes -1 while the hand still starts.
  EXPECT_EQ(data()->bankerSeat, -1);
  // One missing, then one new.
  start({{kSelf, 3}, {2001, 2}, {2002, 4}});
  EXPECT_EQ(TakeHeard(), (std::vector<E>{E::QQRefreshPlayers, E::QQGameStart}));
  EXPECT_FALSE(data()->HasPlayer(2003));
  // There are three players again, but 2009 has replaced 2002. The rebuild shows that the ids are
  // compared and not just their number.
  start({{kSelf, 3}, {2001, 2}, {2009, 5}});
  EXPECT_EQ(TakeHeard(), (std::vector<E>{E::QQRefreshPlayers, E::QQGameStart}));
  // Seat 5 seen from seat 3 is -2, which wraps to view seat 5.
  EXPECT_EQ(data()->GetLocalSeat(2009), 5);
}

TEST_F(QiuQiuLogicTest, AFoldNeverSetsTheLastActionAndTheRoundBetNeverFallsUntilTheFourthTile) {
  // The codes used here are 2 for a raise, 4 for a fold and 5 for an all-in.
  qqLogic()->OnOperateAction(Action(2001, 2, 300));
  qqLogic()->OnOperateAction(Action(2002, 4, 0));
  EXPECT_EQ(data()->lastActionCode, 2);
  // The own bet of 200 is below the 300 of user 2001, so selfMaxBets takes it while lastMaxBets
  // stays at 300.
  qqLogic()->OnOperateAction(Action(kSelf, 3, 200));
  EXPECT_EQ(data()->lastActionCode, 3);
  EXPECT_EQ(data()->lastMaxBets, 300);
  EXPECT_EQ(data()->selfMaxBets, 200);
  // The local fold sets selfFolded but leaves the last action at 3, just as the other player's
  // fold left it at 2.
  qqLogic()->OnOperateAction(Action(kSelf, 4, 0));
  EXPECT_EQ(data()->lastActionCode, 3);
  EXPECT_TRUE(data()->selfFolded);
  qqLogic()->OnOperateAction(Action(2003, 5, 900));
  EXPECT_EQ(data()->lastMaxBets, 900);
  // The all-in came from user 2003; the self flags follow the local player's actions alone.
  EXPECT_FALSE(data()->selfAllIn);
  qqLogic()->OnSendLastCard(LastCard({kSelf}));
  EXPECT_EQ(data()->lastMaxBets, 0);
  EXPECT_EQ(data()->lastActionCode, 0);
  EXPECT_EQ(data()->selfMaxBets, 0);
}

TEST_F(QiuQiuLogicTest, AResultDuringTheDealOrASwitchIsHeldAndOneAfterBothIsShownAtOnce) {
  // Three of the four combinations hold the result back; the remaining one, no deal and a finished
  // switch, is tried after the loop.
  for (auto [dealing, switchDone] : {std::pair{true, true}, {false, false}, {true, false}}) {
    data()->dealing = dealing;
    data()->switchDone = switchDone;
    // Emptied each time, so that a result held from the round before cannot satisfy the check.
    data()->deferredCardResult.reset();
    qqLogic()->OnCardResult(Result({100}));
    // Holding the result delays QQShowCard alone; ClearPlayerDic is raised at once in both cases.
    EXPECT_EQ(TakeHeard(), std::vector<E>{E::ClearPlayerDic});
    ASSERT_TRUE(data()->deferredCardResult);
    EXPECT_EQ(data()->deferredCardResult->betpools_size(), 1);
  }
  data()->dealing = false;
  data()->switchDone = true;
  data()->deferredCardResult.reset();
  qqLogic()->OnCardResult(Result({100}));
  EXPECT_EQ(TakeHeard(), (std::vector<E>{E::QQShowCard, E::ClearPlayerDic}));
  EXPECT_FALSE(data()->deferredCardResult);
  // The fourth tile waits for the switch the same way.
  data()->switchDone = false;
  qqLogic()->OnSendLastCard(LastCard({kSelf, 2003}));
  EXPECT_TRUE(TakeHeard().empty());
  ASSERT_TRUE(data()->deferredLastCardSeats);
  // What is held is the view seats, already translated: the local player at 0, and user 2003 from
  // server seat 6 at 4.
  EXPECT_EQ(*data()->deferredLastCardSeats, (std::vector<int32_t>{0, 4}));
}

TEST_F(QiuQiuLogicTest, PoolsAreSortedStablyLargestFirstAndMatchTheirWinnersByIndex) {
  // The two 500s and the two 300s make the order of equal pools visible: by place in the message
  // they come out as 1, 4, 0, 2, 3.
  qqLogic()->OnCardResult(Result({300, 500, 300, 100, 500}));
  std::vector<std::pair<int32_t, int64_t>> order;
  for (const auto& p : data()->betPools) order.emplace_back(p.index, p.amount);
  EXPECT_EQ(order, (std::vector<std::pair<int32_t, int64_t>>{{1, 500}, {4, 500}, {0, 300}, {2, 300}, {3, 100}}));
  // The winners keep the message's order, so a sorted pool finds its own through index and not
  // through its new place.
  for (const auto& p : data()->betPools)
    EXPECT_EQ(data()->poolWinners[p.index].winners[0].userid(), static_cast<int32_t>(p.amount));
}

TEST_F(QiuQiuLogicTest, ExitAnswersAndDeparturesWaitForTheShowdownAndAreThenReplayedInOrder) {
  // Both flags are raised by hand to stand in for a showdown that is still being drawn.
  data()->showingResult = true;
  data()->tweenRunning = true;
  qqLogic()->OnExitResponse(ExitAnswer(0, 3));
  qqLogic()->OnPlayersExit(Departure({2001}));
  EXPECT_TRUE(TakeHeard().empty());
  // A held answer leaves the seats alone, so the local player is still seated until the release.
  EXPECT_TRUE(data()->HasPlayer(kSelf));
  EXPECT_TRUE(data()->deferredExitResponse && data()->deferredExitNotify);
  // The exit answer is replayed first, which stands the local player up, then the departure of
  // 2001. QQExitRoom is raised although the test never lowered tweenRunning itself.
  qqLogic()->ReleaseHeldExits();
  EXPECT_EQ(TakeHeard(), (std::vector<E>{E::QQSelfStandUp, E::KillJackPotTween, E::QQExitRoom}));
  EXPECT_EQ(As<int32_t>(Heard(E::QQSelfStandUp).back()), 0);
  EXPECT_FALSE(data()->HasPlayer(kSelf));
  EXPECT_FALSE(data()->HasPlayer(2001));
  // The table emptied the departed seat.
  EXPECT_TRUE(data()->exitedSeats.empty());
  // User 2001 sat at server seat 2, which is view seat 1.
  EXPECT_FALSE(SeatHeadShown(1));
  EXPECT_EQ(data()->totalCoins, 777);
  EXPECT_FALSE(data()->deferredExitResponse || data()->deferredExitNotify || data()->showingResult);
}

TEST_F(QiuQiuLogicTest, DeparturesRemoveOnlyOthersAndSkipIdsWithoutASeat) {
  // The local player's own exit comes through the exit response, so the own id in this notify is
  // passed over and all four seats stay.
  qqLogic()->OnPlayersExit(Departure({kSelf}));
  EXPECT_TRUE(TakeHeard().empty());
  EXPECT_EQ(data()->seatPlayers.size(), 4u);
  // While the table animates the departures are drawn later.
  data()->tweenRunning = true;
  qqLogic()->OnPlayersExit(Departure({9999, 2002, kSelf}));
  EXPECT_TRUE(TakeHeard().empty());
  // Of the three ids just 2002 counts, at view seat 6: 9999 has no seat and the own id is skipped.
  EXPECT_EQ(data()->exitedSeats, std::vector<int32_t>{6});
  EXPECT_TRUE(log.Contains("user 9999 has no seat"));
  EXPECT_TRUE(SeatHeadShown(6));  // still drawn until the table hears of it
  data()->tweenRunning = false;
  // One event is enough for both departures: the table works through exitedSeats, which holds view
  // seat 6 from before and 4 from this call.
  qqLogic()->OnPlayersExit(Departure({2003}));
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQExitRoom});
  // The table emptied both departed seats.
  EXPECT_TRUE(data()->exitedSeats.empty());
  EXPECT_FALSE(SeatHeadShown(6));
  EXPECT_FALSE(SeatHeadShown(4));
}

TEST_F(QiuQiuLogicTest, AChangeOfRoomEmptiesTheSeatsAndKeepsTheWorldWhileLeavingReturnsToTheHall) {
  // Exit code 2 clears the seats but raises no event and keeps the world, which the next join
  // fills again.
  qqLogic()->OnExitResponse(ExitAnswer(0, 2));
  EXPECT_TRUE(data()->seatPlayers.empty());
  EXPECT_TRUE(WorldManager::IsQiuQiuWorld());
  EXPECT_TRUE(TakeHeard().empty());
  // The next room replaces the old one cleanly.
  data()->exitedSeats = {3};
  data()->handCards.push_back(Card(5, 1, 1));
  pb::JoinRoomSelfNotify next = Join({5});
  next.set_roomid(kRoom + 5);
  next.set_roomname("Coral");
  Enter(next);
  EXPECT_EQ(data()->roomInfo->roomId, kRoom + 5);
  EXPECT_EQ(data()->roomInfo->roomName, "Coral");
  EXPECT_EQ(data()->seatPlayers.size(), 2u);
  EXPECT_TRUE(data()->exitedSeats.empty());
  EXPECT_TRUE(data()->handCards.empty());
  // The open table window is shown again, not made again.
  EXPECT_EQ(TableShows(), 2);
  // The window list may hold empty entries, so the pointer is tested before the name is read.
  EXPECT_EQ(std::count_if(ui().AllWindows().begin(), ui().AllWindows().end(),
                          [](const auto& w) { return w && w->Name == "UIQiuQiu"; }),
            1);
  EXPECT_TRUE(log.Contains("重复构建游戏世界"));
  TakeHeard();
  // Leaving goes back to the hall and offers the game's modes again.
  qqLogic()->OnExitResponse(ExitAnswer(0, 1));
  EXPECT_TRUE(WorldManager::IsHallWorld());
  EXPECT_EQ(WorldManager::LastWrold(), WorldEnum::QiuQiuWorld);
  EXPECT_EQ(QiuQiuWorld::DataMgr, nullptr);
  EXPECT_NE(ui().GetWindw<Game::Hall::HallWindow>(), nullptr);
  EXPECT_NE(ui().GetWindw<Game::Hall::ModeSelectWindow>(), nullptr);
}

TEST_F(QiuQiuLogicTest, ErrorAnswersBecomeWindowEventsWithTheirCodes) {
  // coinsErr is the code expected with QQTotalCoinsErr, or 0 where that event is not expected;
  // removed says whether the local player loses the seat.
  struct Row {
    int32_t err;
    std::vector<E> events;
    int32_t coinsErr;
    bool removed;
  } rows[] = {
      {D::SitChangeRoomCoinBelowLimit, {E::QQSelfStandUp, E::QQTotalCoinsErr, E::KillJackPotTween}, 1, true},
      {D::SitChangeRoomCoinOverLimit, {E::QQSelfStandUp, E::QQTotalCoinsErr, E::KillJackPotTween}, 2, true},
      {D::CoinBelowLimit, {E::QQTotalCoinsErr}, 1, false},
      {D::CoinOverLimit, {E::QQTotalCoinsErr}, 2, false},
      {D::AllInNotAllowExit, {E::QQExitResonseErr}, 0, false},
  };
  for (const auto& row : rows) {
    // Entered again for each row, since the first two rows take the local player off the table.
    Enter(Join({2, 4, 6}));
    TakeHeard();
    // Exit code 1 would lead to the hall on success. With an error it does not, so the QiuQiu
    // world has to be there still at the end of the row.
    qqLogic()->OnExitResponse(ExitAnswer(row.err, 1));
    EXPECT_EQ(TakeHeard(), row.events) << row.err;
    // The window gets 1 for too few coins and 2 for too many, not the server's own error number.
    if (row.coinsErr) EXPECT_EQ(As<int32_t>(Heard(E::QQTotalCoinsErr).back()), row.coinsErr) << row.err;
    EXPECT_EQ(data()->HasPlayer(kSelf), !row.removed) << row.err;
    EXPECT_TRUE(WorldManager::IsQiuQiuWorld());
  }
  // The last row is the one that raises this event, and its payload is the whole response.
  EXPECT_EQ(As<pb::OperateExitResponse>(Heard(E::QQExitResonseErr).back()).errmsg(), D::AllInNotAllowExit);
  EXPECT_TRUE(log.Contains("操作错误码:AllInNotAllowExit"));

  // Sit-down and stake answers.
  pb::SitDownResponse sit;
  for (auto [err, arg] : {std::pair{D::CoinBelowLimit, 1}, {D::CoinOverLimit, 2}}) {
    // Set before each answer, because an error has to lower it too; otherwise the request would
    // still count as running.
    data()->requestPending = true;
    sit.set_errmsg(err);
    qqLogic()->OnSitDownResponse(sit);
    EXPECT_FALSE(data()->requestPending);
    EXPECT_EQ(As<int32_t>(Heard(E::QQTotalCoinsErr).back()), arg);
  }
  sit.set_errmsg(D::PlayerNotInRoom);
  TakeHeard();
  // An error that is not about coins raises no window event.
  qqLogic()->OnSitDownResponse(sit);
  EXPECT_TRUE(TakeHeard().empty());
  pb::ChangeCarryBetsResponse carry;
  // errmsg stays unset and so reads as 0, success. QQResponseErr is raised all the same, with 0 as
  // its payload.
  carry.set_autoaddbets(false);
  data()->requestPending = true;
  qqLogic()->OnChangeCarryBetsResponse(carry);
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQResponseErr});
  EXPECT_EQ(As<int32_t>(Heard(E::QQResponseErr).back()), 0);
  // The join left this true, so false shows that the value comes from the answer.
  EXPECT_FALSE(data()->autoAddBets);
  EXPECT_FALSE(data()->requestPending);
  carry.set_errmsg(D::CoinOverLimit);
  qqLogic()->OnChangeCarryBetsResponse(carry);
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQTotalCoinsErr});
  // Join answers: only a finished game reacts.
  pb::JoinRoomResponse join;
  join.set_errmsg(D::RoomIdError);
  qqLogic()->OnJoinRoomResponse(join);
  join.set_errmsg(D::GameHasEnd);
  qqLogic()->OnJoinRoomResponse(join);
  // Two answers were handled and one event came, the one for GameHasEnd; RoomIdError raised none.
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQJoinRoomResponse});
  pb::CancelBeforeExitResponse cancel;
  cancel.set_cancelcode(2);
  qqLogic()->OnCancelBeforeExitResponse(cancel);
  cancel.set_errmsg(D::GameHasEnd);
  qqLogic()->OnCancelBeforeExitResponse(cancel);
  // Again one event for two answers: the successful cancel passes its code on, the failed one is
  // silent.
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQCancelBeforeExit});
  EXPECT_EQ(As<int32_t>(Heard(E::QQCancelBeforeExit).back()), 2);
}

TEST_F(QiuQiuLogicTest, BadInputIsLoggedAndChangesNothing) {
  // A body that does not parse.
  const size_t seats = data()->seatPlayers.size();
  // The first byte opens field 1 as length-delimited, and both following bytes announce another
  // length byte, so the body ends inside its length. The size is given explicitly.
  Push(kQQ, pb::QQMsgId_JoinRoomNotify, std::string("\x0a\xff\xff", 3));
  EXPECT_TRUE(log.Contains("JoinRoomNotify body does not parse"));
  EXPECT_EQ(data()->seatPlayers.size(), seats);
  // A player without a seat record.
  qqLogic()->OnOperateAction(Action(9999, 2, 800));
  pb::OperateCompareNotify sure;
  sure.set_userid(9999);
  sure.set_roomid(kRoom);
  qqLogic()->OnCompareConfirmed(sure);
  EXPECT_EQ(data()->lastMaxBets, 0);
  EXPECT_TRUE(TakeHeard().empty());
  // A seat outside 1 to 7 never enters the table; a spectator neither.
  pb::JoinRoomNotify joins;
  joins.set_roomid(kRoom);
  *joins.add_joinplayer() = Player(3001, 8);
  *joins.add_joinplayer() = Player(3002, 0);
  *joins.add_joinplayer() = Player(3003, 5);
  qqLogic()->OnPlayersJoin(joins);
  // Three players came in the message and one event followed, for 3003 at seat 5.
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQJoinRoom});
  EXPECT_EQ(As<Game::QiuQiu::QiuQiuPlayer>(Heard(E::QQJoinRoom).back()).userId, 3003);
  EXPECT_FALSE(data()->HasPlayer(3001));
  EXPECT_FALSE(data()->HasPlayer(3002));
  for (int32_t s : data()->GetAllLocalSeats()) EXPECT_TRUE(s >= 0 && s <= 6);
  // Tile counts outside three and four: kept as given, no arrangements.
  pb::SendLastCardNotify five = LastCard({kSelf, 9999});
  *five.add_cards() = Card(9, 1, 2);
  qqLogic()->OnSendLastCard(five);
  EXPECT_EQ(data()->handCards.size(), 5u);
  EXPECT_TRUE(data()->combinations.empty());
  EXPECT_EQ(As<std::vector<int32_t>>(Heard(E::QQSendLastCards).back()), std::vector<int32_t>{0});
  pb::GameStartNotify two;
  two.set_roomid(kRoom);
  // Passes back the players as they are seated now, 3003 included, since seatPlayers is keyed by
  // server seat. The set is unchanged, so the tile count is the only odd thing about this start.
  for (const auto& p : data()->seatPlayers) *two.add_joinedplayer() = Player(p.second.userId, p.first);
  *two.add_cards() = Card(2, 3, 0);
  *two.add_cards() = Card(1, 6, 6);
  qqLogic()->OnHandStart(two);
  ASSERT_EQ(data()->handCards.size(), 2u);
  // Tile 2 is still in front of tile 1, as it was sent.
  EXPECT_EQ(data()->handCards[0].cardflag(), 2);
  // One line for the hand of five and one for the hand of two.
  EXPECT_EQ(log.Count("tiles; the hand is kept as given"), 2u);
}

}  // namespace
}  // namespace qiuqiutest
