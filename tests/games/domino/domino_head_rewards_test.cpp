// The seat heads' reward animations on the fake clock: the amounts that float up and what
// they book on the heads and the user's wallet, the coin flight between two heads with its
// waypoint ramps and spin, stopping everything during a flight, and a settlement with two payers.
#include <gtest/gtest.h>

#include <cmath>

#include "core/util/vant_helper.h"
#include "engine/anim/particle_system.h"
#include "engine/tween/tween.h"
#include "games/domino/domino_head_fixture.h"

namespace dominotest {
namespace {

class RewardsTest : public DominoHeadTest {
 protected:
  void Seated(D::GameStatus status = D::Gaming, Dic::RoomType type = Dic::RoomGold) {
    EnterFull(status, type);
    ASSERT_NO_FATAL_FAILURE(MakeHeads());
    for (int32_t id : {kUserId, 2002, 2003, 2004}) {
      InfoOf(id)->set_money(1000);
      InfoOf(id)->set_integral(100);
    }
    SeatAll();
  }
  static bool LightPlaying(const DominoHead& h) { return h.coinLight && h.coinLight->isPlaying(); }
};

TEST_F(RewardsTest, NumbersFloatUpAndBookTheAmountWhenTheyStart) {
  ASSERT_NO_FATAL_FAILURE(Seated());
  DominoHead& own = *heads[0];
  DominoHead& other = *heads[1];
  // Zero amounts show nothing and change nothing.
  own.WinMoney(0, true, 1.3f);
  other.LoseMoney(0, 1.3f, true);
  EXPECT_FALSE(own.isAnimating);
  Run(3.0f);
  EXPECT_FALSE(Active(own.winNumObj));
  EXPECT_EQ(InfoOf(kUserId)->money(), 1000);

  own.WinMoney(250, true, 1.3f);
  other.LoseMoney(1500, 1.3f, true);
  EXPECT_TRUE(own.isAnimating);
  // Nothing is booked before the float-up starts (1.0 + 1.3 s).
  Run(2.2f);
  EXPECT_EQ(InfoOf(kUserId)->money(), 1000);
  EXPECT_FALSE(Active(own.winNumObj));
  Run(0.2f);
  EXPECT_TRUE(Active(own.winNumObj));
  EXPECT_TRUE(Active(own.winTipObj));
  EXPECT_EQ(TextOf(own.winNumText), "+" + VantHelper::OptimizeMoney(250));
  EXPECT_EQ(InfoOf(kUserId)->money(), 1250);
  EXPECT_EQ(mgr()->gameRoomInfo->selfplayer().money(), 1250);
  EXPECT_EQ(TextOf(own.moneyText), VantHelper::OptimizeMoney(1250));
  EXPECT_TRUE(log.Contains("WinMoney:1250,Add:250"));
  // Money stops at 0.
  EXPECT_EQ(TextOf(other.loseNumText), "-" + VantHelper::OptimizeMoney(1500));
  EXPECT_EQ(InfoOf(2002)->money(), 0);
  EXPECT_EQ(TextOf(other.moneyText), VantHelper::OptimizeMoney(0));
  // The number rises from 60 below its rest to its rest in 1.2 s, then fades and hides.
  const float y = own.winNumObj->transform()->localPosition().y;
  EXPECT_LT(y, 90);
  Run(1.2f);
  EXPECT_NEAR(own.winNumObj->transform()->localPosition().y, 90, 0.01);
  Run(0.6f);
  EXPECT_FALSE(Active(own.winNumObj));
  EXPECT_FALSE(Active(own.winTipObj));

  // Without showNumber the loss is booked and written, the number stays hidden.
  heads[2]->LoseMoney(300, 0, false);
  Run(1.05f);
  EXPECT_FALSE(Active(heads[2]->loseNumObj));
  EXPECT_EQ(InfoOf(2003)->money(), 700);
  EXPECT_EQ(TextOf(heads[2]->moneyText), VantHelper::OptimizeMoney(700));
}

TEST_F(RewardsTest, PointsGoBelowZeroWithTheirSign) {
  ASSERT_NO_FATAL_FAILURE(Seated(D::Gaming, Dic::RoomFriend));
  heads[0]->LoseMoney(1600, 0, true);
  heads[1]->WinMoney(1600, true, 0);
  Run(1.05f);
  EXPECT_EQ(InfoOf(kUserId)->integral(), -1500);
  EXPECT_EQ(mgr()->gameRoomInfo->selfplayer().playershowinfo().integral(), -1500);
  EXPECT_EQ(TextOf(heads[0]->jifenText), "-" + VantHelper::OptimizeMoney(1500));
  EXPECT_TRUE(log.Contains("LoseIntegral:-1500,reduce:1600"));
  EXPECT_EQ(InfoOf(kUserId)->money(), 1000);  // money untouched on a points table
  EXPECT_EQ(InfoOf(2002)->integral(), 1700);
  EXPECT_EQ(TextOf(heads[1]->jifenText), VantHelper::OptimizeMoney(1700));
}

TEST_F(RewardsTest, ExperienceShowsOnlyOnTheSeatedUsersHead) {
  ASSERT_NO_FATAL_FAILURE(Seated());
  struct Case {
    int seat;
    int exp;
    bool showZero;
    bool shown;
  } cases[] = {{0, 12, false, true}, {0, 0, false, false}, {0, 0, true, true}, {1, 12, false, false}};
  for (const auto& c : cases) {
    DominoHead& h = *heads[c.seat];
    h.StopAllAnimation();
    h.WinExp(c.exp, 0, c.showZero);
    Run(2.55f);  // 1.0 + 1.5 s before it starts
    EXPECT_EQ(Active(h.expNumObj), c.shown) << c.seat << " " << c.exp << c.showZero;
    if (c.shown) {
      EXPECT_EQ(TextOf(h.expNumText), "+" + std::to_string(c.exp) + "EXP");
    }
  }
  // A standing viewer's head 0 shows none.
  heads[0]->StopAllAnimation();
  mgr()->isMe_Stand = true;
  heads[0]->WinExp(12, 0, true);
  Run(2.6f);
  EXPECT_FALSE(Active(heads[0]->expNumObj));
  // The shell gain: own seat only, booked when it starts.
  mgr()->isMe_Stand = false;
  heads[1]->WinPurpleShell(5, 20, 0);
  heads[0]->WinPurpleShell(5, 20, 0);
  Run(0.05f);
  EXPECT_TRUE(Active(heads[0]->shellNumObj));
  EXPECT_EQ(TextOf(heads[0]->shellNumText), "+5");
  EXPECT_EQ(TextOf(heads[0]->shellText), "20");
  EXPECT_EQ(InfoOf(kUserId)->rpcount(), 20);
  EXPECT_EQ(heads[1]->shellNumObj.Get(), nullptr);
}

TEST_F(RewardsTest, SixCoinsFlyAlongTheirRampsAndLightTheReceiver) {
  ASSERT_NO_FATAL_FAILURE(Seated());
  DominoHead& payer = *heads[1];
  DominoHead& winner = *heads[0];
  payer.PlayCoinFly(&winner, 1.0f);
  ASSERT_EQ(payer.flyingCoins.size(), 6u);
  payer.PlayCoinFly(&winner, 1.0f);  // a second flight while coins fly is ignored
  EXPECT_EQ(payer.flyingCoins.size(), 6u);
  const auto coins = payer.flyingCoins;
  for (size_t i = 0; i < coins.size(); ++i) {
    engine::GameObject* c = coins[i]->coin.Get();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->transform()->localScale().x, 50);
    EXPECT_EQ(c->transform()->localPosition().z, 50.0f * i);
  }
  // Waypoint 0 is the start: the flight's time scale ramps from 2.0 down towards 0.2.
  Run(1.15f);
  ASSERT_TRUE(coins[0]->coin->activeSelf());
  EXPECT_FALSE(coins[5]->coin->activeSelf());
  EXPECT_EQ(coins[0]->waypoints, std::vector<int>{0});
  EXPECT_LT(coins[0]->flight.timeScale(), 1.9f);
  EXPECT_GT(coins[0]->flight.timeScale(), 0.3f);
  // The sound comes 0.5 s after the delay.
  EXPECT_EQ(Count("coin_fly"), 0);
  Run(0.4f);
  EXPECT_EQ(Count("coin_fly"), 1);
  // The first ramp has run out at the slow scale, short of the middle.
  ASSERT_EQ(coins[0]->waypoints, std::vector<int>{0});
  EXPECT_NEAR(coins[0]->flight.timeScale(), 0.2f, 1e-4);
  // Every coin turns the same way, whatever its start angle reads (i >= 5 starts below 0).
  std::vector<float> before;
  for (const auto& c : coins) before.push_back(c->coin->transform()->localEulerAngles().y);
  Run(0.05f);
  for (size_t i = 0; i < coins.size(); ++i) {
    float d = coins[i]->coin->transform()->localEulerAngles().y - before[i];
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    EXPECT_GT(d, 0.0f) << "coin " << i;
  }
  // At the middle (waypoint 1) the scale ramps back up towards 2.0.
  for (int f = 0; f < 640 && coins[0]->waypoints.size() < 2; ++f) Frame();
  ASSERT_EQ(coins[0]->waypoints, (std::vector<int>{0, 1}));
  Run(0.1f);
  EXPECT_GT(coins[0]->flight.timeScale(), 0.5f);
  // The first arrival lights the receiver.
  for (int f = 0; f < 640 && payer.flyingCoins.size() == 6; ++f) Frame();
  ASSERT_LT(payer.flyingCoins.size(), 6u);
  EXPECT_TRUE(LightPlaying(winner));
  Run(4.0f);
  // All arrived: the waypoints in path order, the coins back in the pool.
  for (const auto& c : coins) {
    ASSERT_GE(c->waypoints.size(), 2u);
    EXPECT_EQ(c->waypoints[0], 0);
    EXPECT_EQ(c->waypoints[1], 1);
    EXPECT_TRUE(std::is_sorted(c->waypoints.begin(), c->waypoints.end()));
  }
  EXPECT_TRUE(payer.flyingCoins.empty());
  EXPECT_EQ(Pooled(DominoHead::kGoldCoin), 6u);
  // The coins ended where the receiver stands.
  EXPECT_EQ(Count("coin_fly"), 1);
}

TEST_F(RewardsTest, StopAllAnimationDuringAFlightReturnsEveryCoinSilently) {
  ASSERT_NO_FATAL_FAILURE(Seated());
  heads[2]->PlayCoinFly(heads[0], 1.0f);
  heads[2]->LoseMoney(100, 1.3f, true);
  Run(1.2f);  // some coins are in the air, the sound is still waiting
  ASSERT_EQ(heads[2]->flyingCoins.size(), 6u);
  heads[2]->StopAllAnimation();
  heads[0]->StopAllAnimation();
  EXPECT_TRUE(heads[2]->flyingCoins.empty());
  EXPECT_EQ(Pooled(DominoHead::kGoldCoin), 6u);
  EXPECT_FALSE(LightPlaying(*heads[0]));
  EXPECT_FALSE(heads[2]->isAnimating);
  EXPECT_FALSE(heads[2]->coinFlyActive);
  // The loss that had not started yet is booked at once and its number hidden.
  EXPECT_EQ(InfoOf(2003)->money(), 900);
  EXPECT_FALSE(Active(heads[2]->loseNumObj));
  Run(3.0f);
  EXPECT_EQ(Count("coin_fly"), 0);
  EXPECT_FALSE(LightPlaying(*heads[0]));
  EXPECT_FALSE(Active(heads[2]->loseNumObj));
  // A new flight starts again afterwards.
  heads[2]->PlayCoinFly(heads[0], 0);
  EXPECT_EQ(heads[2]->flyingCoins.size(), 6u);
  Run(3.0f);
  EXPECT_TRUE(heads[2]->flyingCoins.empty());
}

TEST_F(RewardsTest, TwoPayersPayOneWinnerTheSum) {
  ASSERT_NO_FATAL_FAILURE(Seated());
  // As the table settles: each payer's coins and loss, then the winner's sum.
  const struct {
    int seat;
    int64_t amount;
  } payers[] = {{1, 300}, {3, 450}, {2, 0}};
  int64_t sum = 0;
  for (const auto& p : payers) {
    if (p.amount != 0) heads[p.seat]->PlayCoinFly(heads[0], 1.0f);
    heads[p.seat]->LoseMoney(p.amount, 1.3f, true);
    sum += p.amount;
  }
  heads[0]->WinMoney(sum, true, 1.3f);
  EXPECT_EQ(heads[1]->flyingCoins.size(), 6u);
  EXPECT_EQ(heads[3]->flyingCoins.size(), 6u);
  EXPECT_TRUE(heads[2]->flyingCoins.empty());
  Run(2.4f);
  EXPECT_EQ(TextOf(heads[0]->winNumText), "+" + VantHelper::OptimizeMoney(750));
  EXPECT_EQ(InfoOf(kUserId)->money(), 1750);
  EXPECT_EQ(InfoOf(2002)->money(), 700);
  EXPECT_EQ(InfoOf(2004)->money(), 550);
  EXPECT_EQ(InfoOf(2003)->money(), 1000);
  Run(3.0f);
  EXPECT_EQ(Pooled(DominoHead::kGoldCoin), 12u);
  EXPECT_EQ(Count("coin_fly"), 2);
}

}  // namespace
}  // namespace dominotest
