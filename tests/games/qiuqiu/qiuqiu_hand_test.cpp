// A whole QiuQiu hand from bytes: the hall's join request, the server's frames of type 13 and
// the client's requests, with the data manager and the raised window events after each step.
#include <gtest/gtest.h>

#include "core/app_config.h"
#include "engine/player_prefs.h"
#include "games/qiuqiu/qiuqiu_fixture.h"

namespace qiuqiutest {
namespace {

using E = UIEventEnum;

using QiuQiuHandTest = QiuQiuTest;

// The steps share one world, so their order matters: a notify changes the data manager, and the
// next step checks values the one before left there. TakeHeard hands over the events raised since
// it was last called, while Heard still gives their payloads afterwards, so the payload checks can
// follow it.
TEST_F(QiuQiuHandTest, AWholeHandFromTheJoinRequestToTheClearedTable) {
  // The hall asks to join (grade, room, app version).
  msg()->JoinRoomRequest(3, kRoom);
  ASSERT_EQ(ClientBodies(pb::QQMsgId_JoinRoomRequest, 1).size(), 1u);
  // The raw decode prints tag numbers instead of field names, so this checks the wire layout:
  // grade in tag 1, room 777 in tag 2, version in tag 3.
  EXPECT_EQ(DecodeRaw(ClientBodies(pb::QQMsgId_JoinRoomRequest)[0]),
            "1: 3\n2: 777\n3: \"" + AppConfig::Instance().appVersion + "\"\n");

  // 1003: the hall creates the world and the room is entered.
  Enter(Join({2, 4}));
  ASSERT_TRUE(WorldManager::IsQiuQiuWorld());
  // The checks below dereference both data() and roomInfo, so these are ASSERTs, which end the
  // test on a failure.
  ASSERT_NE(data(), nullptr);
  ASSERT_TRUE(data()->roomInfo);
  EXPECT_EQ(data()->roomInfo->roomId, kRoom);
  EXPECT_EQ(data()->roomInfo->roomName, "Pearl");
  EXPECT_EQ(data()->roomInfo->baseBet, 100);
  EXPECT_EQ(data()->roomInfo->defaultBets, 5000);
  EXPECT_EQ(data()->mySeat, 3);
  EXPECT_EQ(data()->totalCoins, 90000);
  EXPECT_TRUE(data()->autoAddBets);
  // View seats count down from the own seat as (3 - seat) modulo 7: seat 2 gives 1, seat 3 gives
  // 0, and seat 4 gives -1, which wraps to 6.
  EXPECT_EQ(data()->GetAllLocalSeats(), (std::vector<int32_t>{1, 0, 6}));  // seats 2, 3, 4
  EXPECT_EQ(data()->roomState, pb::WaitingReady);
  EXPECT_EQ(data()->timeStamp, 1700000000123);
  EXPECT_EQ(data()->totalTime, 10);
  EXPECT_EQ(data()->juIndex, 41);
  EXPECT_EQ(data()->rpCount, 3);
  // -1 means that nobody is to act.
  EXPECT_EQ(data()->actorSeat, -1);
  EXPECT_EQ(TableShows(), 1);
  EXPECT_EQ(TakeHeard(), (std::vector<E>{E::QQJoinRoomCountDown, E::ClearPlayerDic, E::KillJackPotTween}));
  EXPECT_EQ(As<int64_t>(Heard(E::QQJoinRoomCountDown).back()), 8);

  // 1016: a new hand is prepared.
  pb::GamePrepareNotify prepare;
  prepare.set_countdown(5);
  prepare.set_roomstate(pb::WaitingReady);
  // The room id has to be set on the notifies, since the logic drops those of a room that is not
  // the joined one.
  prepare.set_roomid(kRoom);
  Server(pb::QQMsgId_GamePrepareNotify, prepare);
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQCountDown});
  EXPECT_EQ(As<int64_t>(Heard(E::QQCountDown).back()), 5);
  EXPECT_EQ(data()->actorSeat, -1);
  EXPECT_TRUE(data()->handCards.empty());

  // 1005: the same three players; three tiles, best pair first; banker at seat 2.
  pb::GameStartNotify start;
  // Ids and seats match the players already at the table, so the start refreshes their stakes and
  // raises QQRefreshPlayerGolds. A changed set of players would raise QQRefreshPlayers instead.
  // The 4900 becomes the carryBets checked below.
  for (auto [id, seat] : {std::pair{kSelf, 3}, {2001, 2}, {2002, 4}}) *start.add_joinedplayer() = Player(id, seat, 4900);
  // The banker is given as a server seat, not as a user id: seat 2 turns into view seat 1 in
  // bankerSeat.
  start.set_bankerid(2);
  *start.add_cards() = Card(11, 1, 0);
  *start.add_cards() = Card(12, 6, 5);
  *start.add_cards() = Card(13, 4, 4);
  auto* ante = start.add_betsinfo();
  // Three antes of 100 agree with the 300 that the message gives as its total.
  ante->set_count(3);
  ante->set_betvalue(100);
  start.set_totalbets(300);
  start.set_roomstate(pb::Playing);
  start.set_roomid(kRoom);
  Server(pb::QQMsgId_GameStartNotify, start);
  EXPECT_EQ(TakeHeard(), (std::vector<E>{E::QQRefreshPlayerGolds, E::QQGameStart}));
  const auto antes = As<std::vector<pb::BetsInfo>>(Heard(E::QQGameStart).back());
  ASSERT_EQ(antes.size(), 1u);
  EXPECT_EQ(antes[0].count(), 3);
  EXPECT_EQ(antes[0].betvalue(), 100);
  ASSERT_EQ(data()->handCards.size(), 3u);
  // A pair counts its pips modulo 10. Tiles 11 and 13 give 1 + 8 = 9, 12 and 13 give 19 and so 9
  // as well, 11 and 12 give 12 and so 2. The first of the two nines is taken, which puts tile 12
  // last.
  EXPECT_EQ(data()->handCards[0].cardflag(), 11);
  EXPECT_EQ(data()->handCards[1].cardflag(), 13);
  EXPECT_EQ(data()->handCards[2].cardflag(), 12);
  EXPECT_EQ(data()->bankerSeat, 1);
  EXPECT_EQ(data()->totalBets, 300);
  EXPECT_EQ(data()->GetPlayer(2001)->carryBets, 4900);
  EXPECT_EQ(data()->roomState, pb::Playing);
  // The second argument is the fallback for a missing key, so reading 1 shows that the start of
  // the hand wrote the counter.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("NewUserGameCount1001", 0), 1);

  // 1006: the local player acts.
  pb::OperateTipNotify tip;
  tip.set_userid(kSelf);
  tip.set_countdown(12);
  tip.set_roomid(kRoom);
  Server(pb::QQMsgId_OperateTipNotify, tip);
  // The tip names a user id; what is stored is the view seat, which is 0 for the local player.
  EXPECT_EQ(data()->actorSeat, 0);
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQCountDown});
  EXPECT_EQ(As<int64_t>(Heard(E::QQCountDown).back()), 12);

  // The client raises by 200.
  qqMsg()->SendOperateActionReq(2, 200);
  ASSERT_EQ(ClientBodies(pb::QQMsgId_OperateActionRequest, 1).size(), 1u);
  // The body holds just the action code and the amount; neither the user nor the room is sent.
  EXPECT_EQ(DecodeRaw(ClientBodies(pb::QQMsgId_OperateActionRequest)[0]), "1: 2\n2: 200\n");

  // 1009: the raise as the table sees it.
  pb::OperateActionNotify action;
  action.set_userid(kSelf);
  action.set_actioncode(2);
  // The figures continue the hand: 300 + 200 = 500 in the pot and 4900 - 200 = 4700 left to the
  // player, which arrives as operatebets and is stored as carryBets.
  action.set_totalbets(500);
  action.set_operatebets(4700);
  action.set_addtotalbets(200);
  action.set_roomid(kRoom);
  Server(pb::QQMsgId_OperateActionNotify, action);
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQOperateAction});
  EXPECT_EQ(As<pb::OperateActionNotify>(Heard(E::QQOperateAction).back()).addtotalbets(), 200);
  EXPECT_EQ(data()->totalBets, 500);
  EXPECT_EQ(data()->lastActionCode, 2);
  // Nobody has bet more in this round, so the highest bet and the local player's own bet are both
  // 200.
  EXPECT_EQ(data()->lastMaxBets, 200);
  EXPECT_EQ(data()->selfMaxBets, 200);
  EXPECT_EQ(data()->GetPlayer(kSelf)->carryBets, 4700);

  // 1010: the fourth tile to all three.
  pb::SendLastCardNotify last;
  *last.add_cards() = Card(11, 1, 0);
  *last.add_cards() = Card(13, 4, 4);
  *last.add_cards() = Card(12, 6, 5);
  *last.add_cards() = Card(14, 2, 1);
  // The event passes on view seats instead of these ids, in the same order: 0, 1, 6.
  for (int id : {kSelf, 2001, 2002}) last.add_userid(id);
  last.set_cardtype(1);
  last.set_roomid(kRoom);
  Server(pb::QQMsgId_SendLastCardNotify, last);
  // The table deals the tile at once (this test packs no tile template), and the end of a deal
  // releases a held result: none is held, so the event carries nothing.
  EXPECT_EQ(TakeHeard(), (std::vector<E>{E::QQSendLastCards, E::QQShowCard}));
  EXPECT_FALSE(Heard(E::QQShowCard).back().has_value());
  EXPECT_EQ(As<std::vector<int32_t>>(Heard(E::QQSendLastCards).back()), (std::vector<int32_t>{0, 1, 6}));
  // The message holds the whole hand, so its four tiles replace the three held; adding them would
  // leave seven.
  EXPECT_EQ(data()->handCards.size(), 4u);
  // The fourth tile starts the betting afresh, so the highest bet, the last action and the own bet
  // go back to 0.
  EXPECT_EQ(data()->lastMaxBets, 0);
  EXPECT_EQ(data()->lastActionCode, 0);
  EXPECT_EQ(data()->selfMaxBets, 0);
  // Splits {11,13}/{12,14} 9/4, {11,12}/{13,14} 2/1, {13,12}/{11,14} 9/4: the nines first, in
  // the order found.
  ASSERT_EQ(data()->combinations.size(), 3u);
  EXPECT_EQ(data()->combinations[0].value, 9);
  // The flags list the better pair first: 11 and 13 make 9, then 12 and 14 make 11 + 3 = 14,
  // counted as 4.
  EXPECT_EQ(data()->combinations[0].cardFlags, (std::vector<int32_t>{11, 13, 12, 14}));
  EXPECT_EQ(data()->combinations[1].cardFlags, (std::vector<int32_t>{13, 12, 11, 14}));
  EXPECT_EQ(data()->combinations[2].cardFlags, (std::vector<int32_t>{11, 12, 13, 14}));

  // 1011: the arranging phase.
  pb::OperateCompareTipNotify compare;
  compare.set_countdown(9);
  compare.set_roomstate(pb::Comparing);
  compare.set_roomid(kRoom);
  // User 2002 is left out, so the check below shows that the list comes from the message and not
  // from the seats.
  for (int id : {kSelf, 2001}) compare.add_userid(id);
  Server(pb::QQMsgId_OperateCompareTipNotify, compare);
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQCountDown});
  EXPECT_EQ(As<int64_t>(Heard(E::QQCountDown).back()), 9);
  EXPECT_EQ(data()->compareUserIds, (std::vector<int32_t>{kSelf, 2001}));
  EXPECT_EQ(data()->roomState, pb::Comparing);

  // The client confirms its arrangement, packed.
  qqMsg()->SendOperateCompareReq(data()->combinations[0].cardFlags);
  ASSERT_EQ(ClientBodies(pb::QQMsgId_OperateCompareRequest, 1).size(), 1u);
  const std::string flags = ClientBodies(pb::QQMsgId_OperateCompareRequest)[0];
  // 0x0a is 1 * 8 + 2, field 1 with wire type 2, and 0x04 is the length in bytes: a flag below 128
  // takes one byte.
  EXPECT_EQ(flags.substr(0, 2), std::string("\x0a\x04", 2));  // tag 1, length-delimited: packed
  EXPECT_EQ(DecodeRaw(flags), "1: \"\\013\\r\\014\\016\"\n");  // 11, 13, 12, 14

  // 1014: another player has confirmed.
  pb::OperateCompareNotify sure;
  sure.set_userid(2001);
  sure.set_roomid(kRoom);
  Server(pb::QQMsgId_OperateCompareNotify, sure);
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQCompareSure});
  // The event carries the view seat of user 2001, who sits at server seat 2.
  EXPECT_EQ(As<int32_t>(Heard(E::QQCompareSure).back()), 1);

  // 1015: the showdown, shown at once (no animation runs).
  pb::CardResultNotify result;
  for (int64_t amount : {100, 300, 300}) {
    auto* pool = result.add_betpools();
    pool->set_betnum(amount);
    auto* winner = pool->add_getplayers();
    // The pool of 100 goes to user 2001 and both pools of 300 to the local player, so a winner
    // tells which pool it belongs to.
    winner->set_userid(amount == 100 ? 2001 : kSelf);
    winner->set_getbetsnum(amount);
  }
  result.set_totalcoins(91000);
  result.set_iswin(true);
  result.set_roomid(kRoom);
  auto* exp = result.add_expplayers();
  exp->set_userid(kSelf);
  exp->set_getexp(12);
  Server(pb::QQMsgId_CardResultNotify, result);
  EXPECT_EQ(TakeHeard(), (std::vector<E>{E::QQShowCard, E::ClearPlayerDic}));
  const auto shown = As<pb::CardResultNotify>(Heard(E::QQShowCard).back());
  EXPECT_EQ(shown.betpools_size(), 3);
  EXPECT_EQ(shown.totalcoins(), 91000);
  EXPECT_TRUE(data()->showingResult);
  ASSERT_EQ(data()->betPools.size(), 3u);
  // The pools are sorted by amount, largest first, and index keeps the place each had in the
  // message: 300, 300, 100 come from places 1, 2, 0. The winners stay in message order, so entry 0
  // still belongs to the pool of 100.
  EXPECT_EQ(data()->betPools[0].index, 1);
  EXPECT_EQ(data()->betPools[1].index, 2);
  EXPECT_EQ(data()->betPools[2].index, 0);
  EXPECT_EQ(data()->poolWinners[0].winners[0].userid(), 2001);
  EXPECT_EQ(data()->totalCoins, 91000);
  EXPECT_TRUE(data()->isWin);
  ASSERT_TRUE(data()->expPlayers);
  EXPECT_EQ((*data()->expPlayers)[0].getexp(), 12);
  // No deal or switch is under way, so the result was shown and none is held back.
  EXPECT_FALSE(data()->deferredCardResult);

  // 1031: the table is cleared for the next hand.
  pb::GameEndClearCardNotify end;
  end.set_roomid(kRoom);
  end.set_roomstate(pb::End);
  end.set_juindex(42);
  Server(pb::QQMsgId_GameEndClearCardNotify, end);
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQGameEndClearCard});
  EXPECT_EQ(data()->juIndex, 42);
  EXPECT_EQ(data()->roomState, pb::End);
  EXPECT_TRUE(data()->handCards.empty());
  EXPECT_TRUE(data()->combinations.empty());
  EXPECT_TRUE(data()->betPools.empty());
  // The showdown raised this flag, and clearing the table lowers it again.
  EXPECT_FALSE(data()->showingResult);
  EXPECT_EQ(data()->actorSeat, -1);
  EXPECT_EQ(data()->totalBets, 0);
  EXPECT_EQ(data()->seatPlayers.size(), 3u);  // the seats stay
  // The report takes its jid from juIndex, so it already names 42 and not the 41 of the join.
  EXPECT_EQ(qqMsg()->GetBaseReportDic(), (std::map<std::string, std::string>{{"gid", "10023"}, {"jid", "42"}}));
}

}  // namespace
}  // namespace qiuqiutest
