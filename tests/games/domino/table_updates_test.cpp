// The table operations the room's managers call during a game, on the real window with its
// heads over the loopback room: passes and their penalty, the settlement, countdowns, trust,
// currencies, ready states, chat bubbles, the resume after a pause, and the bad input that is
// skipped with a line.
#include <gtest/gtest.h>

#include "core/game_event_ctrl.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "games/domino/domino_head.h"
#include "games/domino/table_window_fixture.h"
#include "net/network_manager.h"
#include "social/friendroom/friend_room_logic.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"
#include "hall/friend_room_hooks.h"
#include "ui/input/d_button.h"
#include "ui/framework/ui_event_control.h"
#include "ui/text/text_pro.h"

namespace dominotest {
namespace {

using Game::Domino::DominoHead;
using Game::Domino::UIDomino;

// The user at seat 0, 2002 at 1, 2003 at 2, 2004 at 3 (the manager's seat map).
class TableUpdatesTest : public TableWindowTest {
 protected:
  // Builds the room from the seat map above. Ids 2002 to 2004 are always present; with `standing`
  // set, 2005 takes the user's place, so the user is in the room without a seat and the manager
  // must report isMe_Stand. The type and status defaults give a gold room in the middle of a game.
  void FourSeats(Dic::RoomType type = Dic::RoomGold, D::GameStatus status = D::Gaming, bool standing = false) {
    Enter(Room({{10, 2, standing ? 2005 : kUserId}, {11, 3, 2002}, {12, 1, 2003}, {13, 4, 2004}}, status, type));
    Frame();
    ASSERT_NE(table(), nullptr);
    ASSERT_EQ(mgr()->isMe_Stand, standing);
  }
  DominoHead* H(int seat) const { return table()->heads[seat].Get(); }
  static std::string TextOf(const engine::Weak<engine::Text>& t) { return t ? t->text() : std::string("<none>"); }
  // Looks at the whole parent chain: an object that is switched on under a hidden parent counts as
  // not active.
  static bool Active(const engine::Weak<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
  std::string Toast() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t ? t->CurrentText() : std::string();
  }
  // The winner and the payers are user ids, not seats. Each tuple is payer, money, points; both
  // amounts are filled in so that the same result can be used for a gold room and a friend room.
  static D::GameSettlementResult Settlement(int32_t winner, int32_t multiple,
                                            const std::vector<std::tuple<int32_t, int64_t, int64_t>>& pays) {
    D::GameSettlementResult r;
    r.set_winneridx(winner);
    r.set_multiple(multiple);
    r.set_winnerawardexp(12);
    for (const auto& [payer, money, points] : pays) {
      auto* p = r.add_payinfos();
      p->set_payeridx(payer);
      p->set_paymoney(money);
      p->set_payintegral(points);
    }
    return r;
  }
  // The name of the animation on track 0, or an empty string when the animation, its state or a
  // current entry is absent.
  std::string SettleTrack() const {
    auto* anim = table()->settleAnimation.Get();
    auto entry = anim && anim->animationState() ? anim->animationState()->GetCurrent(0) : nullptr;
    return entry && entry->animation ? entry->animation->name : std::string();
  }
};

// Follows one payment from seat 0 to seat 1 through its stages: the mark and the coins at once,
// then the floating numbers and the changed balances. The second half covers a pass by a seat that
// is not the user's.
TEST_F(TableUpdatesTest, APassPaysItsPenaltyAndTheSeatedUserSeesTheToast) {
  FourSeats();
  table()->ShowPassPenalty(0, 1, 500, 20, false);
  EXPECT_TRUE(Active(H(0)->lewatObj));
  // The coins in flight are kept by the head that pays, so the receiver's list stays empty
  // throughout.
  EXPECT_EQ(H(0)->flyingCoins.size(), 6u);
  EXPECT_TRUE(H(1)->flyingCoins.empty());
  EXPECT_EQ(Toast(), "No tile to play");
  Run(1.2f);
  EXPECT_TRUE(Active(H(0)->lewatObj));
  // Together with the run before it this makes 3.1 s, enough for the mark's hide clip and for the
  // coins to land.
  Run(1.9f);
  EXPECT_FALSE(Active(H(0)->lewatObj)) << "the pass mark hides 1.5 s later, after its hide clip";
  // The coins arrived and went back to the pool; the numbers floated up and booked.
  EXPECT_TRUE(H(0)->flyingCoins.empty());
  EXPECT_EQ(TextOf(H(0)->loseNumText), "-500");
  EXPECT_EQ(TextOf(H(1)->winNumText), "+500");
  // The expected balances start from 10000 plus the user's id, so each head has its own figure:
  // seat 1 goes from 12002 to 12502.
  EXPECT_EQ(H(0)->playerInfo->money(), 10000 + kUserId - 500);
  EXPECT_EQ(H(1)->playerInfo->money(), 10000 + 2002 + 500);

  // Another seat's pass shows no toast; a pass mark already up closes at once first.
  Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("d_ExpLimit");
  // The mark is switched on by hand to set up the case where it is still showing when the next
  // pass comes.
  table()->passMarkObjects[2]->SetActive(true);
  table()->ShowPassPenalty(2, 3, 0, 0, false);
  // A zero payment flies nothing and changes nothing, the mark shows again.
  EXPECT_TRUE(H(2)->flyingCoins.empty());
  EXPECT_TRUE(Active(H(2)->lewatObj));
  Run(3.0f);
  EXPECT_EQ(H(2)->playerInfo->money(), 10000 + 2003);
  // Still the toast put up before this pass, so seat 2's pass did not replace it with its own.
  EXPECT_EQ(Toast(), "Experience limit");
}

// Here seat 0 belongs to 2005, so the pass at seat 0 is another player's and no seat counts as the
// user's own. Even so, no seat gets a countdown.
TEST_F(TableUpdatesTest, AStandingViewerSeesNoPassToastAndStartsNoCountdowns) {
  FourSeats(Dic::RoomGold, D::Gaming, true);
  table()->ShowPassPenalty(0, 1, 300, 0, false);
  EXPECT_NE(Toast(), "No tile to play");
  for (int seat = 0; seat < 4; ++seat) {
    table()->StartSeatCountdown(seat, kTs + 8000);
    EXPECT_FALSE(H(seat)->countTween.IsPlaying()) << seat;
  }
}

// Seat 0 is the user's own, and its head runs no countdown; the other seats' heads do.
TEST_F(TableUpdatesTest, CountdownsStartOnlyOnOtherSeatsAndStopTogether) {
  FourSeats();
  // The room clock and the manager's server time are both pinned to the same moment, so an end
  // time 8000 ms later reads as exactly 8 seconds left.
  TimeHelper::SetRoomServerTime(kTs);
  mgr()->serverTime = kTs;
  table()->StartSeatCountdown(0, kTs + 8000);
  EXPECT_FALSE(H(0)->countTween.IsPlaying());
  table()->StartSeatCountdown(2, kTs + 8000);
  EXPECT_TRUE(H(2)->countTween.IsPlaying());
  EXPECT_EQ(H(2)->remainSeconds, 8);
  table()->CancelAllCountdowns();
  EXPECT_FALSE(H(2)->countTween.IsPlaying());
  // A seat outside 0-3 is skipped with a line.
  table()->StartSeatCountdown(7, kTs + 8000);
  table()->ShowSeatTrust(-1);
  // The two bad seats, 7 and -1, go to different methods, but both log these words, hence two
  // lines.
  EXPECT_EQ(log.Count("outside 0-3 skipped"), 2u);
}

// Runs one result through both room kinds. A gold room adds up the money, 300 + 0 + 200 = 500; a
// friend room adds up the points, 30 + 0 + 20 = 50.
TEST_F(TableUpdatesTest, TheSettlementPaysTheWinnerPlaysTheMultipleAndHidesLater) {
  struct Row {
    Dic::RoomType type;
    int64_t sum;
  };
  for (const Row& row : {Row{Dic::RoomGold, 500}, Row{Dic::RoomFriend, 50}}) {
    SCOPED_TRACE(row.sum);
    FourSeats(row.type);
    // Another window is opened on top first, so the later check that only UIDomino is visible
    // proves that the settlement closes it.
    ui().VisibleWindow("TempWindow3");
    const auto result = Settlement(kUserId, 3, {{2002, 300, 30}, {2003, 0, 0}, {2004, 200, 20}});
    table()->ShowSettlement(result, false);
    // Coins fly from the two who pay; the zero payer flies none.
    EXPECT_EQ(H(1)->flyingCoins.size(), 6u);
    EXPECT_TRUE(H(2)->flyingCoins.empty());
    EXPECT_EQ(H(3)->flyingCoins.size(), 6u);
    EXPECT_TRUE(Active(table()->settleEffect));
    EXPECT_EQ(SettleTrack(), "triple");
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"UIDomino"}));
    // The effect is still up at 2.4 s and gone at 2.6 s, which pins its length between the two.
    Run(2.4f);
    EXPECT_TRUE(Active(table()->settleEffect));
    EXPECT_EQ(TextOf(H(0)->winNumText), "+" + std::to_string(row.sum));
    Run(0.2f);
    EXPECT_FALSE(Active(table()->settleEffect));
    Run(2.0f);
    EXPECT_TRUE(H(1)->flyingCoins.empty());
    EXPECT_TRUE(H(3)->flyingCoins.empty());
    // Leaves the room so that the next row enters a new one and starts with fresh heads and
    // balances.
    mgr()->OnQuitRoom();
    Frame();
  }
}

// The multiple picks its animation by position, less one: 1 plays entry 0 and 5 plays entry 4.
// Values on either side of that range must leave the effect hidden and log a line.
TEST_F(TableUpdatesTest, ASettleEffectOutsideOneToFivePlaysNothing) {
  FourSeats();
  for (int multiple : {0, 6, -1}) {
    table()->PlaySettleEffect(multiple);
    EXPECT_FALSE(Active(table()->settleEffect)) << multiple;
  }
  EXPECT_EQ(log.Count("no settlement animation for multiple"), 3u);
  for (int multiple = 1; multiple <= 5; ++multiple) {
    table()->PlaySettleEffect(multiple);
    EXPECT_EQ(SettleTrack(), UIDomino::settleAnimationNames[multiple - 1]);
  }
}

// The rows build on each other in one room: after type 1 the money is still the 777 that type 0
// wrote. Each row therefore also proves that the other balances were left alone.
TEST_F(TableUpdatesTest, CurrenciesGoToTheRoomAndTheHeadByType) {
  FourSeats();
  struct Row {
    int32_t type;
    int64_t money, diamond, integral;
    std::string jifen;
  };
  // Type 3 changes nothing in the room but still shows as points on the head.
  for (const Row& row : {Row{0, 777, 0, 0, ""}, Row{1, 777, 55, 0, ""}, Row{2, 777, 55, 66, "66"},
                         Row{3, 777, 55, 66, "99"}}) {
    SCOPED_TRACE(row.type);
    KorvelDomino::Config::UpdateCurrencyPub pub;
    pub.set_idx(2002);
    pub.set_type(row.type);
    pub.set_count(row.type == 0 ? 777 : row.type == 1 ? 55 : row.type == 2 ? 66 : 99);
    // Sent as an event instead of a direct call, so the window's own subscription is tested too.
    UIEventControl::Dispatch(UIEventEnum::GameRefreshPlayerMoney,
                                                std::make_shared<const KorvelDomino::Config::UpdateCurrencyPub>(pub));
    const D::PlayerShowInfo* inRoom = nullptr;
    for (const auto& q : mgr()->gameRoomInfo->player().player())
      if (q.fplayerinfo().idx() == 2002) inRoom = &q;
    ASSERT_NE(inRoom, nullptr);
    EXPECT_EQ(inRoom->money(), row.money);
    EXPECT_EQ(inRoom->diamond(), row.diamond);
    EXPECT_EQ(inRoom->integral(), row.integral);
    if (row.type == 0) {
      EXPECT_EQ(TextOf(H(1)->moneyText), "777");
    }
    // Types 0 and 1 leave this empty because they don't touch the points text.
    if (!row.jifen.empty()) {
      EXPECT_EQ(TextOf(H(1)->jifenText), row.jifen);
    }
  }
  // All balances at once.
  KorvelDomino::Config::FlushCurrencyPub flush;
  flush.set_idx(2003);
  flush.set_gold(1234);
  flush.set_diamond(5);
  // A negative points balance must be stored as it is, not raised to zero.
  flush.set_integral(-40);
  flush.set_pshell(3);
  flush.set_rp(2);
  table()->OnFlushCurrency(flush);
  for (const auto& q : mgr()->gameRoomInfo->player().player())
    if (q.fplayerinfo().idx() == 2003) {
      EXPECT_EQ(q.money(), 1234);
      EXPECT_EQ(q.integral(), -40);
      EXPECT_EQ(q.purpleshell(), 3);
      EXPECT_EQ(q.rpcount(), 2);
    }
  // A user who is not in the room is skipped with a line.
  flush.set_idx(9999);
  table()->OnFlushCurrency(flush);
  KorvelDomino::Config::UpdateCurrencyPub stranger;
  stranger.set_idx(9999);
  table()->OnUpdateCurrency(stranger);
  // One line from the flush and one from the single update, both for user 9999.
  EXPECT_EQ(log.Count("not in the room skipped"), 2u);
}

TEST_F(TableUpdatesTest, ReadyStatesAndFriendRoomProgressSkipStrangers) {
  FourSeats(Dic::RoomFriend, D::Prepare);
  // The friend-room logic tells the start button through its window event.
  ASSERT_NE(Game::Hall::FindFriendRoomLogic(), nullptr);
  // Listening starts before the progress message is sent, so that its event is counted.
  Listen(UIEventEnum::FriendRoomStartBtnhandle);
  // The unknown id stands between two known ones: 2003 is only marked ready if the loop goes on
  // after skipping 9999.
  table()->UpdateReadyStates({2002, 9999, 2003}, D::PubPlayerPrepare);
  for (const auto& q : mgr()->gameRoomInfo->player().player()) {
    const int32_t id = q.fplayerinfo().idx();
    if (id == 2002 || id == 2003) {
      EXPECT_EQ(q.subsiststatus(), D::PlayerPrepare) << id;
    }
  }
  table()->UpdateReadyStates({2002}, D::PubPlayerNoPrepare);
  for (const auto& q : mgr()->gameRoomInfo->player().player())
    if (q.fplayerinfo().idx() == 2002) {
      EXPECT_EQ(q.subsiststatus(), D::PlayerNoPrepare);
    }
  KorvelDomino::FriendRoom::FriendRoomPlayerProgressPub pub;
  pub.add_idxes(2004);
  pub.add_idxes(8888);
  UIEventControl::Dispatch(
      UIEventEnum::FriendRoomPlayerState,
      std::make_shared<const KorvelDomino::FriendRoom::FriendRoomPlayerProgressPub>(pub));
  // The message names two users, one of them unknown, yet the start button hears of it once.
  EXPECT_EQ(Heard(UIEventEnum::FriendRoomStartBtnhandle).size(), 1u);
  EXPECT_EQ(log.Count("the ready state of user 9999 not in the room skipped"), 1u);
  EXPECT_EQ(log.Count("the progress of user 8888 not in the room skipped"), 1u);
}

TEST_F(TableUpdatesTest, APhraseBubbleIsPaddedShownWithoutMarkupAndHides) {
  FourSeats();
  table()->ShowChatBubble("ok", 1);
  EXPECT_TRUE(Active(table()->bubbleObjects[1]));
  // A short phrase gets two spaces in front and one behind.
  EXPECT_EQ(table()->bubbleTexts[1]->text(), "  ok ");
  EXPECT_FALSE(table()->bubbleTexts[1]->supportRichText());
  table()->ShowChatBubble("<color=red>hello there</color>", 2);
  // With rich text off, the colour tag in a player's phrase has no effect on how the bubble is
  // drawn.
  EXPECT_FALSE(table()->bubbleTexts[2]->supportRichText());
  // Padding counts characters: three of them in nine bytes are still short.
  for (auto [phrase, shown] : {std::pair<std::string, std::string>{"好的呀", "  好的呀 "}, {"abc", "  abc "},
                               {"abcd", "abcd"}, {"mañana", "mañana"}, {"好好好好", "好好好好"}}) {
    table()->ShowChatBubble(phrase, 3);
    EXPECT_EQ(table()->bubbleTexts[3]->text(), shown) << phrase;
  }
  Run(4.5f);
  EXPECT_FALSE(Active(table()->bubbleObjects[1]));
}

TEST_F(TableUpdatesTest, TrustShowsTheMaskAndATapOnItCancelsTrust) {
  FourSeats();
  table()->SetSelfTrust(true);
  EXPECT_TRUE(Shown("tuoguan_mask"));
  // Fires the click handlers directly, without a pointer or the event system.
  table()->trustMask->onClick.Invoke();
  EXPECT_FALSE(Shown("tuoguan_mask"));
  const auto ops = Requests(kDominoMsg, D::DominoCommand_GameOperate, 1);
  D::GameOperateReq req;
  // The mask going away is only the local half; the room must also be sent the cancel operation.
  ASSERT_TRUE(req.ParseFromString(ops.back()));
  EXPECT_EQ(req.op(), D::SystemTrustCancel);
}

// Starts in the settlement phase, which counts as outside a game, with coins in the air and both
// connection flags set by hand.
TEST_F(TableUpdatesTest, AResumeSnapsEverythingAndClearsTheFlagsOutsideAGame) {
  FourSeats(Dic::RoomGold, D::SettlementResult);
  table()->FlyCoins(1, 0, 400, 1);
  ASSERT_EQ(H(1)->flyingCoins.size(), 6u);
  net()->m_gamePause = true;
  net()->m_reconnect = true;
  GameEventCtrl::Dispatch(GameEventEnum::GameResume, {std::any(3)});
  // No time runs between the event and this check, so the coins were finished at once and not by
  // their flight ending.
  EXPECT_TRUE(H(1)->flyingCoins.empty());
  EXPECT_FALSE(net()->m_gamePause);
  EXPECT_FALSE(net()->m_reconnect);
  // During a game the flags stay for the connection to clear.
  mgr()->ChangeGameStatus(D::Gaming);
  net()->m_gamePause = true;
  table()->ResumeTableAnimations();
  EXPECT_TRUE(net()->m_gamePause);
  // Cleared by hand, because the resume during a game left it set.
  net()->m_gamePause = false;
}

// Balances are matched to heads by user id: 2004 sits at seat 3, while 7777 has no head and is
// logged.
TEST_F(TableUpdatesTest, BalancesOfAGameEventSkipPlayersWithoutASeat) {
  FourSeats();
  D::GameEventPub ev;
  auto* a = ev.add_playerdominoes();
  a->set_playerid(2004);
  a->set_money(4321);
  a->set_integral(12);
  auto* b = ev.add_playerdominoes();
  b->set_playerid(7777);
  table()->UpdateHeadsMoney(ev);
  EXPECT_EQ(TextOf(H(3)->moneyText), VantHelper::OptimizeMoney(4321));
  EXPECT_EQ(log.Count("user 7777 who has no seat here skipped"), 1u);
}

}  // namespace
}  // namespace dominotest
