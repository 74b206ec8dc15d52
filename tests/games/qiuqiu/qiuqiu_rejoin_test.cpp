// Joining a hand already running: the hand restored from recData, the reconnect that rejoins
// it, the world's life, and int lists in both protocol-buffers encodings.
#include <gtest/gtest.h>

#include "chat/emoji_define.h"
#include "core/app_config.h"
#include "games/qiuqiu/card_behaviour.h"
#include "games/qiuqiu/coin_behaviour.h"
#include "games/qiuqiu/qiuqiu_fixture.h"
#include "hall/hall_window.h"
#include "hall/mode_select_window.h"
#include "net/net_event_ctrl.h"

namespace qiuqiutest {
namespace {

using E = UIEventEnum;

class QiuQiuRejoinTest : public QiuQiuTest {
 protected:
  // Builds the running hand that a join notice carries. The cards keep the order given, and their
  // number decides the phase: three tiles mean betting, four mean the arrangement. Tests add the
  // operate tip or the countdown and user ids themselves, since those differ between the phases.
  static pb::ReconnectRoomData Rec(std::vector<pb::CardInfo> cards) {
    pb::ReconnectRoomData rec;
    rec.set_totalbets(1200);
    for (int i = 0; i < 2; ++i) {
      auto* chips = rec.add_totalbetsinfo();
      chips->set_count(i + 1);
      chips->set_betvalue(100);
    }
    for (auto& c : cards) *rec.add_cards() = c;
    // The action codes drive the derived state: code 5 on the own player is expected to set
    // selfAllIn, and code 4 on 2001 to leave that player out of compareUserIds, while 2002 with
    // code 3 stays in.
    for (auto [id, code] : {std::pair{kSelf, 5}, {2001, 4}, {2002, 3}}) {
      auto* p = rec.add_playerdata();
      p->set_userid(id);
      p->set_actioncode(code);
      p->set_addtotalbets(200);
    }
    rec.set_bankerid(4);
    rec.set_lastcode(3);
    rec.set_lastmaxbets(400);
    rec.set_selfmaxbets(200);
    rec.set_cardtype(2);
    rec.set_beforecode(1);
    return rec;
  }
};

TEST_F(QiuQiuRejoinTest, ARejoinWithThreeTilesRestoresTheBettingRound) {
  pb::JoinRoomSelfNotify j = Join();
  *j.mutable_recdata() = Rec({Card(1, 1, 0), Card(2, 6, 5), Card(3, 4, 4)});
  auto* tip = j.mutable_recdata()->mutable_operatetip();
  tip->set_userid(2002);
  tip->set_countdown(6);
  Enter(j);
  EXPECT_EQ(data()->totalBets, 1200);
  EXPECT_EQ(data()->lastActionCode, 3);
  EXPECT_EQ(data()->lastMaxBets, 400);
  EXPECT_EQ(data()->selfMaxBets, 200);
  // The banker id 4 is a seat number at the server, not a user id. Seen from the own seat it
  // becomes local seat 6, the place of player 2002.
  EXPECT_EQ(data()->bankerSeat, 6);
  EXPECT_EQ(data()->beforeExitCode, 1);
  EXPECT_EQ(data()->cardType, 2);
  ASSERT_EQ(data()->handCards.size(), 3u);
  // The tiles were sent as 1, 2, 3 and come back with 1 and 3 in front, since their pips 1 + 0 and
  // 4 + 4 make 9.
  EXPECT_EQ(data()->handCards[0].cardflag(), 1);  // best pair (1, 3) first
  EXPECT_EQ(data()->handCards[1].cardflag(), 3);
  // Combinations need four tiles, so a three-tile hand has none.
  EXPECT_TRUE(data()->combinations.empty());
  // The operate tip names user 2002, which is turned into that player's local seat.
  EXPECT_EQ(data()->actorSeat, 6);
  EXPECT_TRUE(data()->selfAllIn);
  EXPECT_FALSE(data()->selfFolded);
  EXPECT_EQ(data()->compareUserIds, (std::vector<int32_t>{kSelf, 2002}));
  ASSERT_TRUE(data()->reconnectSnapshot);
  EXPECT_EQ(data()->reconnectSnapshot->chips.size(), 2u);
  EXPECT_EQ(data()->reconnectSnapshot->playerDatas.size(), 3u);
  // In the betting phase the countdown comes from the operate tip. The four-tile test below has no
  // tip and gets its 7 from recData itself.
  EXPECT_EQ(data()->reconnectSnapshot->countDown, 6);
  EXPECT_TRUE(data()->reconnectSnapshot->userIds.empty());
}

TEST_F(QiuQiuRejoinTest, ARejoinWithFourTilesInTheArrangingPhaseRestoresTheCombinations) {
  pb::JoinRoomSelfNotify j = Join();
  *j.mutable_recdata() = Rec({Card(1, 1, 0), Card(2, 6, 5), Card(3, 4, 4), Card(4, 2, 1)});
  j.mutable_recdata()->set_countdown(7);
  for (int id : {kSelf, 2002}) j.mutable_recdata()->add_userid(id);
  Enter(j);
  EXPECT_EQ(data()->handCards.size(), 4u);
  EXPECT_EQ(data()->handCards[0].cardflag(), 1);  // in the order sent
  // Four tiles can be split into two pairs in three ways: 12|34, 13|24 and 14|23.
  EXPECT_EQ(data()->combinations.size(), 3u);
  // Tiles 1 and 3 reach the 9 here with 1 + 8 pips.
  EXPECT_EQ(data()->combinations[0].value, 9);
  EXPECT_EQ(data()->actorSeat, -1);  // no operateTip: nobody acts
  ASSERT_TRUE(data()->reconnectSnapshot);
  EXPECT_EQ(data()->reconnectSnapshot->countDown, 7);
  EXPECT_EQ(data()->reconnectSnapshot->userIds, (std::vector<int32_t>{kSelf, 2002}));
  // Without recData nothing of a running hand is restored.
  Enter(Join());
  EXPECT_FALSE(data()->reconnectSnapshot);
  EXPECT_TRUE(data()->handCards.empty());
  // The rejoin before had set this to 1, so the 0 shows a real reset and not an untouched default.
  EXPECT_EQ(data()->beforeExitCode, 0);
}

TEST_F(QiuQiuRejoinTest, AfterTheServerDropsTheLinkTheClientLogsInAgainAndRejoinsItsHand) {
  Enter(Join());
  ASSERT_TRUE(WorldManager::IsQiuQiuWorld());
  // A hand is running when the link drops.
  pb::GameStartNotify start;
  // The hand before the drop differs from the restored one in every value compared later: flags 7
  // to 9 against 1 to 3, a total of 300 against 1200. Stale data could therefore not pass for
  // restored data.
  for (auto [id, seat] : {std::pair{kSelf, 3}, {2001, 2}, {2002, 4}}) *start.add_joinedplayer() = Player(id, seat);
  start.set_bankerid(3);
  for (auto& c : {Card(7, 2, 2), Card(8, 3, 3), Card(9, 1, 1)}) *start.add_cards() = c;
  start.set_totalbets(300);
  start.set_roomid(kRoom);
  Server(pb::QQMsgId_GameStartNotify, start);
  ASSERT_EQ(data()->handCards.size(), 3u);
  ASSERT_EQ(data()->totalBets, 300);
  ASSERT_GT(DropTheLink(), 0u);
  const auto join = Sent<pb::JoinRoomRequest>(kQQ, pb::QQMsgId_JoinRoomRequest);
  ASSERT_EQ(join.size(), 1u);
  // The rejoin names its room and leaves the grade at 0.
  EXPECT_EQ(join[0].grade(), 0);
  EXPECT_EQ(join[0].roomid(), kRoom);
  EXPECT_EQ(join[0].appversion(), AppConfig::Instance().appVersion);
  // The answer restores the running hand in the same world.
  pb::JoinRoomSelfNotify back = Join();
  *back.mutable_recdata() = Rec({Card(1, 1, 0), Card(2, 6, 5), Card(3, 4, 4)});
  Enter(back);
  EXPECT_TRUE(WorldManager::IsQiuQiuWorld());
  ASSERT_EQ(data()->handCards.size(), 3u);
  EXPECT_EQ(data()->handCards[0].cardflag(), 1);  // the server's hand, not the one before the drop
  EXPECT_EQ(data()->totalBets, 1200);
  EXPECT_EQ(data()->lastMaxBets, 400);
  EXPECT_EQ(data()->bankerSeat, 6);
  EXPECT_EQ(data()->beforeExitCode, 1);
  EXPECT_TRUE(data()->reconnectSnapshot);

  // Dropped again, and now the hall knows of no match: the table is left for the hall.
  EXPECT_GT(DropTheLink(0), 0u);
  EXPECT_TRUE(WorldManager::IsHallWorld());
  // The count covers the whole test, so a total still at one means the second drop sent no join
  // request.
  EXPECT_EQ(Sent<pb::JoinRoomRequest>(kQQ, pb::QQMsgId_JoinRoomRequest).size(), 1u);
  EXPECT_NE(ui().GetWindw<Game::Hall::HallWindow>(), nullptr);
  EXPECT_EQ(ui().GetWindw<Game::Hall::ModeSelectWindow>(), nullptr);
}

TEST_F(QiuQiuRejoinTest, AFreshWorldStartsUnresetAndItsEndReleasesTilesChipsAndWindows) {
  WorldManager::CreateWorld("QiuQiuWorld");
  ASSERT_TRUE(WorldManager::IsQiuQiuWorld());
  ASSERT_NE(data(), nullptr);
  EXPECT_TRUE(data()->switchDone);
  // A new data manager starts at 0. The -1 for "nobody acts" appears after a join has reset the
  // table, as checked further down.
  EXPECT_EQ(data()->actorSeat, 0);
  // Lookups have to work before any room is known: the seat lookup gives -1 and the player lookups
  // give null.
  EXPECT_EQ(data()->GetLocalSeat(kSelf), -1);
  EXPECT_EQ(data()->GetPlayer(kSelf), nullptr);
  EXPECT_EQ(data()->GetPlayerBySeat(0), nullptr);
  Enter(Join({2, 4}));
  EXPECT_EQ(data()->actorSeat, -1);
  // Both calls return a reference to the same scratch vector, so a later call rewrites what an
  // earlier caller still holds. Copy the list if it has to outlive the next call.
  std::vector<int32_t>& first = data()->GetAllLocalSeats();
  std::vector<int32_t>& second = data()->GetAllLocalSeats();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(&first, &data()->seatScratch);
  // The list is not sorted by local seat: the own seat 0 stands between the other two.
  EXPECT_EQ(second, (std::vector<int32_t>{1, 0, 6}));
  EXPECT_TRUE(data()->HasLocalSeat(6));
  EXPECT_FALSE(data()->HasLocalSeat(2));
  EXPECT_TRUE(data()->IsSelfSeated());
  EXPECT_EQ(data()->GetPlayerBySeat(6)->userId, 2002);

  // Tiles and chips are put in place first, so that the end of the world has something to release.
  Game::QiuQiu::CardBehaviour::Instance()->seatCards[0].resize(4);
  Game::QiuQiu::CoinBehaviour::Instance()->deskCoins.resize(3);
  ASSERT_NE(ui().GetWindw("UIQiuQiu"), nullptr);
  pb::SeverCloseNotify close;
  close.set_roomid(kRoom);
  Server(pb::QQMsgId_SeverCloseNotify, close);
  // Existing() can answer null, which makes it the right way to ask whether the object is gone.
  EXPECT_EQ(Game::QiuQiu::CardBehaviour::Existing(), nullptr);
  EXPECT_EQ(Game::QiuQiu::CoinBehaviour::Existing(), nullptr);
  EXPECT_EQ(ui().GetWindw("UIQiuQiu"), nullptr);
  EXPECT_EQ(QiuQiuWorld::DataMgr, nullptr);
  EXPECT_EQ(QiuQiuWorld::MsgMgr, nullptr);
  // Back in the hall, offered the QiuQiu modes again.
  EXPECT_TRUE(WorldManager::IsHallWorld());
  EXPECT_EQ(WorldManager::LastWrold(), WorldEnum::QiuQiuWorld);
  EXPECT_NE(ui().GetWindw<Game::Hall::ModeSelectWindow>(), nullptr);

  // The next world is fresh.
  WorldManager::CreateWorld("QiuQiuWorld");
  ASSERT_NE(data(), nullptr);
  EXPECT_FALSE(data()->roomInfo);
  EXPECT_TRUE(data()->seatPlayers.empty());
  // Back at 0 and not at the -1 the previous world held after its join, so the data manager is a
  // new one.
  EXPECT_EQ(data()->actorSeat, 0);
}

// Hand-made unpacked encodings of the int lists: one varint per tag.
std::string Varint(uint64_t v) {
  std::string s;
  while (v >= 0x80) {
    s.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  s.push_back(static_cast<char>(v));
  return s;
}
// The key is the field number shifted by three with wire type 0, a varint. Tag 13 gives 104, or
// 0x68, so {501, 502} becomes 68 F5 03 68 F6 03. A negative value is sign-extended to 64 bits and
// takes ten bytes, as protocol buffers encode an int32.
std::string Unpacked(int tag, std::vector<int32_t> values) {
  std::string s;
  for (int32_t v : values) s += Varint(static_cast<uint64_t>(tag) << 3) + Varint(static_cast<uint64_t>(v));
  return s;
}

TEST_F(QiuQiuRejoinTest, IntListsAreReadPackedAndUnpacked) {
  // Emojes (tag 13) unpacked in the join notice.
  EmojiDefine::SetUsingEmojiIds({});
  // Appending bytes to a serialized message is valid, because a parser merges fields as they come
  // and adds repeated values to the list. The base message must leave that list empty, or its own
  // values would stand in front.
  std::string join = Join({2, 4}).SerializeAsString() + Unpacked(13, {501, 502});
  Push(kQQ, pb::QQMsgId_JoinRoomSelfNotify, join);
  EXPECT_EQ(EmojiDefine::usingEmojiIds, (std::vector<int32_t>{501, 502}));
  pb::JoinRoomSelfNotify packed = Join({2, 4});
  packed.add_emojes(7);
  Enter(packed);
  // The new list replaces the old one: 501 and 502 are gone.
  EXPECT_EQ(EmojiDefine::usingEmojiIds, std::vector<int32_t>{7});
  TakeHeard();
  // Fourth-tile userIds (tag 2) and departures (tag 1) unpacked.
  pb::SendLastCardNotify last;
  last.set_roomid(kRoom);
  Push(kQQ, pb::QQMsgId_SendLastCardNotify, last.SerializeAsString() + Unpacked(2, {2002, kSelf}));
  // User ids become local seats in the order sent: 2002 sits at 6, the own player at 0.
  EXPECT_EQ(As<std::vector<int32_t>>(Heard(E::QQSendLastCards).back()), (std::vector<int32_t>{6, 0}));
  pb::ExitRoomNotify gone;
  gone.set_roomid(kRoom);
  Push(kQQ, pb::QQMsgId_ExitRoomNotify, gone.SerializeAsString() + Unpacked(1, {2001}));
  EXPECT_FALSE(data()->HasPlayer(2001));
  EXPECT_TRUE(data()->exitedSeats.empty());
  // Local seat 1 is where player 2001 sat.
  EXPECT_FALSE(SeatHeadShown(1));
  // The arrangement's identities (tag 1) read both ways.
  pb::OperateCompareRequest flags;
  // This message is sent by the client, so the bytes are parsed directly instead of being pushed
  // through the server. The sender writes the same field packed.
  ASSERT_TRUE(flags.ParseFromString(Unpacked(1, {4, 1, 3, 2})));
  EXPECT_EQ(std::vector<int32_t>(flags.cardflags().begin(), flags.cardflags().end()), (std::vector<int32_t>{4, 1, 3, 2}));
}

}  // namespace
}  // namespace qiuqiutest
