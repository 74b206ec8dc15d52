// The course of a QiuQiu game on the table window: the start count-down and its sounds, the
// banker mark, the deal and the own hand's value, the compare phase, the result with its pools,
// payouts and experience, the purple shells, and input the window must ignore. The server's
// frames are real bytes over the loopback service; taps are injected pointer events.
#include <gtest/gtest.h>

#include "engine/anim/legacy_animation.h"
#include "games/qiuqiu/qiuqiu_config.h"
#include "games/qiuqiu/rollover_behaviour.h"
#include "games/qiuqiu/table_hand_fixture.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"

namespace qiuqiutest {
namespace {

using Game::QiuQiu::CardBehaviour;
using Game::QiuQiu::CoinBehaviour;
using Game::QiuQiu::QiuQiuConfig;
using engine::Vector3;

// Fixture for tests that drive a whole hand. The helpers build on each other: DealFour runs
// DealThree first and then adds the fourth tile, so a test calls one of them per hand. In these
// tests kSelf sits at local seat 0, kLeft at 1 and kRight at 6, which is why the seat checks use
// those indices.
class TableDisplayTest : public TableHandTest {
 protected:
  // The extra toast entry has to be assigned before the base SetUp runs, so that it is already
  // there while the table is built. The experience test later reads its text back from the current
  // toast.
  void SetUp() override {
    moreToasts = R"({"key": "d_ExpLimit", "value": "Daily EXP limit reached", "toastEnum": 0, "showErrorCode": false})";
    TableHandTest::SetUp();
  }

  static std::vector<pb::CardInfo> Three() { return {Card(1, 6, 6), Card(2, 1, 4), Card(3, 0, 3)}; }
  // Repeats the three tiles of Three() in the same order and appends flag 4, so a last-card
  // message extends the hand already dealt instead of replacing it.
  static std::vector<pb::CardInfo> Four() { return {Card(1, 6, 6), Card(2, 1, 4), Card(3, 0, 3), Card(4, 5, 2)}; }
  // The hand starts and its three tiles are dealt to every seat.
  void DealThree() {
    Start(Three());
    Run(6.0f);
    // Confirms that the deal has finished before a test relies on it. A fatal assertion leaves
    // just this helper, which is also why the helper returns void; the calling test itself carries
    // on.
    ASSERT_EQ(CardBehaviour::Existing()->GetSeatCards(0).size(), 3u);
  }
  // The card type goes straight into the last-card message. The default 1 gives an ordinary hand
  // with a value and a switch icon; the special-hand test passes 3.
  void DealFour(std::int32_t cardType = 1) {
    DealThree();
    LastCard(Four(), cardType);
    Run(3.0f);
    ASSERT_EQ(CardBehaviour::Existing()->GetSeatCards(0).size(), 4u);
  }
  // The flags of the own tiles in list order. This is the same form as the order in a compare
  // request, so the two can be compared directly.
  std::vector<std::int32_t> OwnOrder() const { return CardBehaviour::Existing()->GetMyCardFlags(); }
  static Vector3 Pos(const engine::Transform* t) { return t->localPosition(); }
  // Tolerates just under half a unit on x and y and ignores z, so a mark at the end of its move
  // need not match the target exactly.
  static bool Near(const Vector3& a, const Vector3& b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
  }
};

TEST_F(TableDisplayTest, TheStartSoundComesWhenTheCountdownEndsOrTheFirstTilesArrive) {
  Prepare(3);
  Run(0.1f);
  EXPECT_TRUE(Shown(ui()->CountDown));
  EXPECT_EQ(ui()->time->text(), "3");
  const float angle = ui()->downSpr->localEulerAngles().z;
  Run(0.4f);
  EXPECT_NE(ui()->downSpr->localEulerAngles().z, angle) << "the ring turns";
  // Brings the total to 3.3 s, just past the 3 s count-down: one tick for each of the three
  // seconds, then the start sound as the last one played.
  Run(2.8f);
  EXPECT_FALSE(Shown(ui()->CountDown));
  EXPECT_EQ(Count("start_countdown"), 3);
  EXPECT_EQ(Count("qiuqiu_start"), 1);
  EXPECT_EQ(sounds.back(), "qiuqiu_start");

  // The tiles of the next hand arrive one second into its count-down: the sound comes at once.
  sounds.clear();
  Prepare(3);
  Run(1.0f);
  EXPECT_EQ(Count("qiuqiu_start"), 0);
  Start(Three());
  Run(0.1f);
  EXPECT_EQ(Count("qiuqiu_start"), 1);
  EXPECT_FALSE(Shown(ui()->CountDown));
  // Now 4.1 s after Prepare, well past the point where the 3 s count-down would have ended by
  // itself. A count-down left running after the tiles arrived would play the start sound a second
  // time here.
  Run(3.0f);
  EXPECT_EQ(Count("qiuqiu_start"), 1) << "once per count-down";
}

TEST_F(TableDisplayTest, ACountdownBelowOneSecondStartsNothing) {
  Prepare(0.3);
  Run(0.5f);
  EXPECT_FALSE(Shown(ui()->CountDown));
  EXPECT_EQ(ui()->time->text(), "0");
  EXPECT_EQ(Count("start_countdown"), 0);
  EXPECT_EQ(Count("qiuqiu_start"), 0);
  // The same rule for the compare phase: 0.2 s holds no whole second. It must not be taken for a
  // count-down that has reached zero, since reaching zero sends the order.
  CompareTip(0.2, {kSelf});
  Run(0.5f);
  EXPECT_FALSE(Shown(ui()->ShowTime));
  EXPECT_TRUE(CompareRequests().empty());
}

TEST_F(TableDisplayTest, TheFirstBankerMarkComesFromTheNextOccupiedSeat) {
  ASSERT_FALSE(Shown(ui()->Banker));
  // The banker sits at local 1; seats 2 to 5 are empty, so the mark starts at 6.
  Start(Three());
  EXPECT_GE(LogIndex("lastBanker:6"), 0);
  EXPECT_TRUE(Shown(ui()->Banker));
  // Long enough for the mark to travel from its starting seat 6 to the banker's seat 1.
  Run(0.7f);
  EXPECT_TRUE(Near(Pos(ui()->Banker.Get()), QiuQiuConfig::BankerIconPos[1]));
  // A later hand starts from the seat after the banker, whoever sits there.
  table()->MoveBankerMark(true);
  EXPECT_GE(LogIndex("lastBanker:2"), 0);
  // Checked without running a frame, so this is the place where the move starts, not where it
  // ends.
  EXPECT_TRUE(Near(Pos(ui()->Banker.Get()), QiuQiuConfig::BankerIconPos[2]));
  // A first hand at a table with nobody seated: the error, and the seat after the banker.
  ui()->Banker->gameObject()->SetActive(false);
  data()->seatPlayers.clear();
  data()->bankerSeat = 4;
  table()->MoveBankerMark(true);
  EXPECT_GE(LogIndex("庄家位置处理有误"), 0);
  EXPECT_GE(LogIndex("lastBanker:5"), 0);
  Run(0.7f);
  EXPECT_TRUE(Near(Pos(ui()->Banker.Get()), QiuQiuConfig::BankerIconPos[4]));
}

TEST_F(TableDisplayTest, ThreeTilesShowAQuestionMarkAndFourTheirValue) {
  DealThree();
  EXPECT_TRUE(Shown(SeatView(0).cardDot));
  // With three tiles the first number is already known and the second is still open. The fourth
  // tile replaces the question mark with the second half of GetSeatPoints.
  EXPECT_EQ(TextIn(SeatView(0).num2), "?");
  EXPECT_EQ(TextIn(SeatView(0).num1), std::to_string(CardBehaviour::Existing()->GetSeatPoints(0).first));
  EXPECT_TRUE(Shown(ui()->SwitchIcon));
  EXPECT_FALSE(Shown(SeatView(1).cardDot)) << "other hands show no value before the result";
  LastCard(Four(), 1);
  Run(3.0f);
  const auto points = CardBehaviour::Existing()->GetSeatPoints(0);
  EXPECT_NE(points.second, "?");
  EXPECT_EQ(TextIn(SeatView(0).num2), points.second);
}

TEST_F(TableDisplayTest, ASpecialHandShowsItsPictureAndSoundOnceWithoutValueOrSwitch) {
  DealFour(3);
  EXPECT_TRUE(Shown(SeatView(0).specialType));
  EXPECT_FALSE(Shown(SeatView(0).cardDot));
  EXPECT_FALSE(Shown(ui()->SwitchIcon));
  EXPECT_EQ(Count("qiuqiu_goodcard"), 1);
  // Asks for the hand's value to be refreshed again. The sound belongs to the first showing of the
  // special hand, so its count has to stay at 1.
  UIEventControl::Dispatch(UIEventEnum::QQChangeCardDot);
  EXPECT_EQ(Count("qiuqiu_goodcard"), 1);
  // Shows that the hand was still on the table during the refresh, so the unchanged count does not
  // come from missing tiles.
  EXPECT_FALSE(CardBehaviour::Existing()->GetSeatCards(0).empty());
}

TEST_F(TableDisplayTest, TheCompareCountdownSendsTheOrderOnDisplayAtZero) {
  DealFour();
  const std::vector<std::int32_t> dealt = OwnOrder();
  // The switch icon steps the tiles to the next arrangement of the hand.
  Tap(ui()->SwitchIcon);
  Run(1.0f);
  const std::vector<std::int32_t> switched = OwnOrder();
  EXPECT_NE(switched, dealt);
  // The switch needs at least two arrangements; with one there would be no other order to step to.
  ASSERT_GE(data()->combinations.size(), 2u);
  CompareTip(8, {kSelf, kLeft, kRight});
  Run(0.1f);
  EXPECT_TRUE(Shown(ui()->ShowBtnBg));
  EXPECT_TRUE(Shown(ui()->ShowTime));
  EXPECT_EQ(ui()->ComperTime->text(), "8");
  EXPECT_TRUE(Shown(SeatView(1).cardReady));
  EXPECT_TRUE(SeatView(1).cardReady->GetComponent<engine::Animation>()->IsPlaying(QiuQiuConfig::StatusWaitAnim));
  // The left player confirms.
  pb::OperateCompareNotify sure;
  sure.set_userid(kLeft);
  sure.set_roomid(kRoom);
  Server(pb::QQMsgId_OperateCompareNotify, sure);
  EXPECT_TRUE(SeatView(1).cardReady->GetComponent<engine::Animation>()->IsPlaying(QiuQiuConfig::StatusDoneAnim));
  // Together with the 0.1 s above this passes 8 s, so the count-down ends without a tap on the
  // confirm button. The left player's confirmation does not end the own count-down.
  Run(8.2f);
  ASSERT_EQ(CompareRequests(1).size(), 1u);
  EXPECT_EQ(CompareRequests()[0], switched);
  EXPECT_FALSE(Shown(ui()->ShowBtnBg));
  EXPECT_FALSE(Shown(ui()->ShowTime));
  EXPECT_FALSE(Shown(ui()->SwitchIcon));
}

TEST_F(TableDisplayTest, AConfirmDuringASwitchSendsTheSettledOrderAndLocksTheTiles) {
  struct Case {
    const char* name;
    double compareSeconds;
    float beforeSwitch;  // seconds of the compare phase before the switch icon is tapped
    bool byTap;          // else the count-down reaches 0 while the tiles move
  };
  // In the second case the tap comes at 0.85 s and the tiles are still moving at 0.90 s. The
  // further 0.2 s then crosses the 1 s end of the count-down in the middle of the move. In the
  // first case the confirm tap comes about 0.15 s into an 8 s phase.
  for (const Case& c : {Case{"confirmed by tap", 8, 0.1f, true}, Case{"count-down ends", 1, 0.85f, false}}) {
    SCOPED_TRACE(c.name);
    // Requests add up over both cases, so each case counts from what had been received before it.
    const size_t sent = CompareRequests().size();
    DealFour();
    const std::vector<std::int32_t> dealt = OwnOrder();
    CompareTip(c.compareSeconds, {kSelf, kLeft, kRight});
    Run(c.beforeSwitch);
    ASSERT_TRUE(Shown(ui()->SwitchIcon));
    Tap(ui()->SwitchIcon);
    Run(0.05f);
    ASSERT_FALSE(CardBehaviour::Existing()->clickable) << "the tiles are still moving";
    if (c.byTap) {
      Tap(ui()->ShowBtn);
    } else {
      Run(0.2f);
    }
    const auto compares = CompareRequests(sent + 1);
    ASSERT_EQ(compares.size(), sent + 1);
    // Read after the confirm: the running switch is brought to its end before the order is sent,
    // so the list, the tile positions and the request must all agree.
    const std::vector<std::int32_t> shown = OwnOrder();
    EXPECT_NE(shown, dealt) << "the switch ran to its end";
    EXPECT_EQ(compares.back(), shown);
    // The tiles lie where the list says: left to right in the order sent.
    const auto& views = CardBehaviour::Existing()->GetSeatCards(0);
    for (size_t i = 1; i < views.size(); ++i) EXPECT_LT(Pos(views[i - 1].root).x, Pos(views[i].root).x) << i;
    // Nothing rearranges the sent order any more: no switch icon, no tile tap, no switch.
    Run(1.0f);
    EXPECT_FALSE(Shown(ui()->SwitchIcon));
    Tap(views[0].face);
    Run(0.5f);
    // The icon is hidden by now and a tap could not reach it, so the handler is called directly to
    // show that the lock itself refuses the switch.
    table()->OnSwitchCardsClick();
    Run(0.5f);
    EXPECT_EQ(OwnOrder(), shown);
    EXPECT_EQ(CompareRequests().size(), sent + 1);
    // The table clears; the next hand's tiles rearrange again.
    pb::GameEndClearCardNotify end;
    end.set_roomid(kRoom);
    end.set_roomstate(pb::End);
    Server(pb::QQMsgId_GameEndClearCardNotify, end);
    // Clearing the table must release the lock, otherwise the tiles of the next hand could not be
    // rearranged.
    EXPECT_FALSE(CardBehaviour::Existing()->locked);
  }
}

TEST_F(TableDisplayTest, AClearOrAStandUpDuringAMoveHoldsNoLaterResultOrFourthTile) {
  enum class Cut { Clear, StandUp };
  struct Case {
    const char* name;
    bool duringSwitch;  // else during the deal of the first tiles
    Cut cut;
  };
  // The stand-up last: afterwards the player only watches.
  for (const Case& c : {Case{"cleared during the deal", false, Cut::Clear}, Case{"cleared during a switch", true, Cut::Clear},
                        Case{"stood up during a switch", true, Cut::StandUp}}) {
    SCOPED_TRACE(c.name);
    if (c.duringSwitch) {
      DealFour();
      Tap(ui()->SwitchIcon);
      Run(0.05f);
      ASSERT_FALSE(data()->switchDone);
    } else {
      Start(Three());
      // Steps frame by frame until the deal begins, at most 384 frames, so that the cut below
      // lands inside the deal and not before or after it.
      for (int i = 0; i < 64 * 6 && !data()->dealing; ++i) Frame();
      ASSERT_TRUE(data()->dealing);
      Run(0.1f);
    }
    if (c.cut == Cut::Clear) {
      pb::GameEndClearCardNotify end;
      end.set_roomid(kRoom);
      end.set_roomstate(pb::End);
      Server(pb::QQMsgId_GameEndClearCardNotify, end);
    } else {
      pb::OperateExitResponse ok;
      // Exit code 3 is the stand-up answer: the player leaves the seat but goes on watching the
      // table.
      ok.set_exitcode(3);
      ok.set_roomid(kRoom);
      Server(pb::QQMsgId_OperateExitResponse, ok);
    }
    Run(0.5f);
    // The interrupted move must still leave both flags in their resting state. If either stayed as
    // it was during the move, the next result or fourth tile would be held back for a move that is
    // no longer running.
    EXPECT_FALSE(data()->dealing);
    EXPECT_TRUE(data()->switchDone);
    // The next fourth tile and result are shown, not held.
    if (c.cut == Cut::StandUp) {
      LastCard(Four(), 1);
      Run(3.0f);
      EXPECT_FALSE(data()->deferredLastCardSeats.has_value());
      // The empty deferral alone would not prove that the message was handled; four tiles at the
      // left seat show that the last card was really dealt.
      EXPECT_EQ(CardBehaviour::Existing()->GetSeatCards(1).size(), 4u);
    }
    pb::CardResultNotify r;
    r.set_roomid(kRoom);
    AddResultHand(r, kLeft, {Card(11, 2, 2), Card(12, 3, 3), Card(13, 1, 0), Card(14, 4, 4)});
    AddResultPool(r, 300, kLeft, 5300);
    Server(pb::QQMsgId_CardResultNotify, r);
    EXPECT_FALSE(data()->deferredCardResult.has_value());
    Run(4.0f);
    pb::GameEndClearCardNotify end;
    end.set_roomid(kRoom);
    end.set_roomstate(pb::End);
    Server(pb::QQMsgId_GameEndClearCardNotify, end);
    Run(0.5f);
  }
}

TEST_F(TableDisplayTest, APayoutWithoutChipsOnTheTableOrWithoutPoolsEndsAndFreesTheTable) {
  struct Case {
    const char* name;
    bool dealt;  // else the result comes to a table that saw no bets
    bool pool;
  };
  for (const Case& c : {Case{"joined after the bets", false, true}, Case{"no pools", true, false}}) {
    SCOPED_TRACE(c.name);
    if (c.dealt) DealFour();
    const CoinBehaviour* chips = CoinBehaviour::Existing();
    // Checks the starting point of each case. The chip object may not exist yet when no bets were
    // made, so the pointer is tested before its list is read.
    ASSERT_EQ(c.dealt, chips && !chips->deskCoins.empty());
    pb::CardResultNotify r;
    r.set_roomid(kRoom);
    AddResultHand(r, kLeft, {Card(11, 2, 2), Card(12, 3, 3), Card(13, 1, 0), Card(14, 4, 4)});
    if (c.pool) AddResultPool(r, 2500, kLeft, 7500);
    Server(pb::QQMsgId_CardResultNotify, r);
    bool paid = false;
    // Runs until both flags are down, for at most 640 frames. A payout that never ends therefore
    // fails the two checks below instead of looping forever.
    for (int i = 0; i < 64 * 10 && (data()->tweenRunning || data()->showingResult); ++i) {
      Frame();
      // The settle highlight disappears again during the payout, so its appearance is remembered
      // from frame to frame.
      paid = paid || Shown(SeatView(1).settle);
    }
    EXPECT_FALSE(data()->tweenRunning);
    EXPECT_FALSE(data()->showingResult);
    EXPECT_EQ(paid, c.pool);
    Run(2.0f);  // the gain rises
    if (c.pool) EXPECT_EQ(TextIn(SeatView(1).goldNum), Money(7500));
    pb::GameEndClearCardNotify end;
    end.set_roomid(kRoom);
    end.set_roomstate(pb::End);
    Server(pb::QQMsgId_GameEndClearCardNotify, end);
  }
}

TEST_F(TableDisplayTest, BubblesAreShortWhileTheShowdownIsOnDisplayUntilTheTableClears) {
  // Sends a fresh chat message from the left player and returns how long its bubble stays visible,
  // measured in steps of 0.1 s and given up at about 6 s.
  auto bubbleSeconds = [&] {
    pb::ChatEmojiNotify n;
    n.set_roomid(kRoom);
    n.set_userid(kLeft);
    n.set_type(1);
    n.set_key("hi");
    Server(pb::QQMsgId_ChatEmojiNotify, n);
    float t = 0;
    while (t < 6 && Shown(SeatView(1).chatMsg)) Run(0.1f), t += 0.1f;
    return t;
  };
  DealFour();
  EXPECT_GT(bubbleSeconds(), 3.0f);
  pb::CardResultNotify r;
  r.set_roomid(kRoom);
  AddResultHand(r, kLeft, {Card(11, 2, 2), Card(12, 3, 3), Card(13, 1, 0), Card(14, 4, 4)});
  AddResultPool(r, 300, kLeft, 5300);
  Server(pb::QQMsgId_CardResultNotify, r);
  for (int i = 0; i < 64 * 10 && (data()->tweenRunning || data()->showingResult); ++i) Frame();
  // The payout flag is already down here while the bubbles still have to be short, so their length
  // cannot depend on that flag alone. Clearing the table is what brings the long duration back.
  ASSERT_FALSE(data()->showingResult) << "the payout has ended";
  // The hands still lie open: bubbles stay short.
  EXPECT_LT(bubbleSeconds(), 2.5f);
  pb::GameEndClearCardNotify end;
  end.set_roomid(kRoom);
  end.set_roomstate(pb::End);
  Server(pb::QQMsgId_GameEndClearCardNotify, end);
  EXPECT_GT(bubbleSeconds(), 3.0f);
}

TEST_F(TableDisplayTest, AFoldedOrUnseatedPlayerGetsNoCompareButtonAndSendsNothing) {
  DealFour();
  Action(kSelf, 4, 0, 5000, 300);
  CompareTip(3, {kLeft, kRight});
  Run(3.5f);
  EXPECT_FALSE(Shown(ui()->ShowBtnBg));
  EXPECT_TRUE(CompareRequests().empty());
  // Standing (no stored own player) the same.
  data()->selfFolded = false;
  // Erasing from the map invalidates the iterator to that entry, so the loop continues from the
  // one erase returns.
  for (auto it = data()->seatPlayers.begin(); it != data()->seatPlayers.end();)
    it = it->second.userId == kSelf ? data()->seatPlayers.erase(it) : std::next(it);
  CompareTip(3, {kLeft, kRight});
  Run(3.5f);
  EXPECT_FALSE(Shown(ui()->ShowBtnBg));
  EXPECT_TRUE(CompareRequests().empty());
}

TEST_F(TableDisplayTest, TheResultRevealsThePoolsPayInOrderAndExperienceRisesLast) {
  DealFour();
  pb::CardResultNotify r;
  r.set_roomid(kRoom);
  r.set_iswin(true);
  AddResultHand(r, kSelf, Four());
  AddResultHand(r, kLeft, {Card(11, 2, 2), Card(12, 3, 3), Card(13, 1, 0), Card(14, 4, 4)});
  // A face-down tile (flag 0): that seat stays covered.
  AddResultHand(r, kRight, {Card(21, 2, 2), Card(0, 3, 3), Card(23, 1, 0), Card(24, 4, 4)});
  AddResultPool(r, 2000, kLeft, 7000);
  AddResultPool(r, 600, kSelf, 5600);
  // The left player's entry carries the daily-limit mark; that is the source of the toast checked
  // at the end.
  for (auto [user, exp, limit] : {std::tuple{kSelf, 20, false}, std::tuple{kLeft, 15, true}}) {
    auto* e = r.add_expplayers();
    e->set_userid(user);
    e->set_getexp(exp);
    e->set_istodaylimit(limit);
  }
  Server(pb::QQMsgId_CardResultNotify, r);
  EXPECT_TRUE(data()->showingResult);
  EXPECT_TRUE(data()->tweenRunning);
  // The revealed hand of the left player turns face up; its value pops.
  Run(0.5f);
  for (const auto& v : CardBehaviour::Existing()->GetSeatCards(1)) EXPECT_TRUE(Shown(v.face));
  EXPECT_TRUE(Shown(SeatView(1).cardDot));
  EXPECT_FALSE(Shown(SeatView(6).cardDot));
  for (const auto& v : CardBehaviour::Existing()->GetSeatCards(6)) EXPECT_FALSE(v.faceShown);

  // Record the order in which the highlights, scores and experience appear.
  std::vector<std::string> order;
  // Records a name at the moment it changes from hidden to shown; the flag passed by reference
  // keeps the state of the previous frame. Things that appear within the same frame are recorded
  // in the order of the calls in the loop below.
  auto note = [&](const std::string& what, bool now, bool& was) {
    if (now && !was) order.push_back(what);
    was = now;
  };
  bool s1 = false, s0 = false, a1 = false, a0 = false, e0 = false, e1 = false;
  for (int i = 0; i < 64 * 14 && !(e0 && e1) ; ++i) {
    Frame();
    note("settle left", Shown(SeatView(1).settle), s1);
    note("settle own", Shown(SeatView(0).settle), s0);
    note("score left", Shown(SeatView(1).addScore), a1);
    note("score own", Shown(SeatView(0).addScore), a0);
    note("exp own", Shown(SeatView(0).addExp), e0);
    note("exp left", Shown(SeatView(1).addExp), e1);
  }
  ASSERT_GE(order.size(), 6u);
  // The pools pay one after the other in message order: the left player's 2,000 is highlighted and
  // scored before the own 600. Experience follows after the last pool.
  const std::vector<std::string> want{"settle left", "score left", "settle own", "score own", "exp own", "exp left"};
  EXPECT_EQ(order, want);
  EXPECT_EQ(TextIn(SeatView(1).addScore), "+" + Money(2000));
  EXPECT_EQ(TextIn(SeatView(0).addExp), "+20EXP");
  EXPECT_EQ(Count("qiuqiu_win"), 1);
  Run(1.5f);
  EXPECT_EQ(TextIn(SeatView(1).goldNum), Money(7000));
  // The stored chips must match the label. 7,000 is the figure sent with the pool and is taken as
  // the new total, not added to the old one.
  EXPECT_EQ(data()->GetPlayer(kLeft)->carryBets, 7000);
  EXPECT_EQ(TextIn(SeatView(0).goldNum), Money(5600));
  EXPECT_FALSE(Shown(SeatView(0).addExp));
  EXPECT_FALSE(Shown(SeatView(1).settle));
  auto* toast = Trelm::UIFramwork::ToastManager::Current();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->CurrentText(), "Daily EXP limit reached");

  // The table clears for the next hand.
  pb::GameEndClearCardNotify end;
  end.set_roomid(kRoom);
  end.set_roomstate(pb::End);
  Server(pb::QQMsgId_GameEndClearCardNotify, end);
  EXPECT_FALSE(data()->showingResult);
  EXPECT_FALSE(Shown(SeatView(1).cardDot));
  EXPECT_TRUE(Shown(SeatView(1).ready));
  EXPECT_TRUE(CardBehaviour::Existing()->GetSeatCards(1).empty());
  EXPECT_EQ(ui()->BetsNum[0]->text(), "0");
}

TEST_F(TableDisplayTest, AResultWithoutExperienceEndsThePayoutAtOnce) {
  bool done = false;
  // Two kinds of nothing to show: no experience list at all here, an empty list below. Both must
  // call back within the call itself, as no frame runs in between; the payout would otherwise wait
  // for an animation that never starts.
  data()->expPlayers.reset();
  table()->AddExpTween([&] { done = true; });
  EXPECT_TRUE(done);
  done = false;
  data()->expPlayers.emplace();
  table()->AddExpTween([&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_FALSE(Shown(SeatView(0).addExp));
}

TEST_F(TableDisplayTest, ShellGainsRiseOverTheShellCount) {
  // The event carries the gain first and the new total second: the label reads +50 while the
  // stored count becomes 120 at once, before the animation has moved.
  UIEventControl::Dispatch(UIEventEnum::AddShellCount, std::any(Game::QiuQiu::JackPotShell{50, 120}));
  EXPECT_EQ(data()->rpCount, 120);
  EXPECT_TRUE(Shown(ui()->AddShellObj));
  EXPECT_EQ(ui()->AddShell->text(), "+" + Money(50));
  EXPECT_FLOAT_EQ(ui()->AddShellObj->transform()->localPosition().y, -120.0f);
  // Half a second in, the label is on its way up between its start at -120 and 30. By 1.1 s it is
  // hidden and the counter reads the new total.
  Run(0.5f);
  const float y = ui()->AddShellObj->transform()->localPosition().y;
  EXPECT_GT(y, -120.0f);
  EXPECT_LT(y, 30.0f);
  Run(0.6f);
  EXPECT_FALSE(Shown(ui()->AddShellObj));
  EXPECT_EQ(ui()->shellNum->text(), Money(120));
  UIEventControl::Dispatch(UIEventEnum::ShellMoving);
  EXPECT_TRUE(Shown(SeatView(0).settle));
}

TEST_F(TableDisplayTest, EventsWithoutTheirArgumentAreIgnored) {
  // Each of these events normally carries data. Dispatched with none, its handler has to return
  // before it touches the table, so nothing is shown, counted or played.
  for (UIEventEnum id : {UIEventEnum::QQCountDown, UIEventEnum::QQShowCard, UIEventEnum::QQOperateAction,
                         UIEventEnum::QQGameStart, UIEventEnum::QQCompareSure, UIEventEnum::QQSendLastCards,
                         UIEventEnum::CardRollOver, UIEventEnum::AddShellCount})
    UIEventControl::Dispatch(id);
  Run(0.5f);
  EXPECT_FALSE(data()->showingResult);
  EXPECT_FALSE(Shown(ui()->CountDown));
  EXPECT_FALSE(Shown(ui()->Banker));
  EXPECT_FALSE(Shown(ui()->AddShellObj));
  EXPECT_EQ(ui()->BetsNum[0]->text(), "0");
  EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace qiuqiutest
