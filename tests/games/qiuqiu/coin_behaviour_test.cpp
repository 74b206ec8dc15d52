// The chips of the QiuQiu table on the fake clock with the table's random source seeded: throws
// into the pot, the split into labelled pools, the payout to the winners, and the values shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/ui/image.h"
#include "games/qiuqiu/qiuqiu_config.h"
#include "games/qiuqiu/table_parts_fixture.h"
#include "ui/text/text_pro.h"

namespace qiuqiutest {
namespace {

using Game::QiuQiu::ChipThrow;
using Game::QiuQiu::CoinBehaviour;
using Game::QiuQiu::QiuQiuPool;
using engine::Vector3;

pb::BetsInfo Bets(int32_t count, int64_t value) {
  pb::BetsInfo b;
  b.set_count(count);
  b.set_betvalue(value);
  return b;
}

pb::BetPools Pool(int64_t amount, int winners) {
  pb::BetPools p;
  p.set_betnum(amount);
  for (int w = 0; w < winners; ++w) p.add_getplayers()->set_userid(100 + w);
  return p;
}

class CoinBehaviourTest : public TablePartsTest {
 protected:
  CoinBehaviour& coins() { return *CoinBehaviour::Instance(); }

  // Puts `pot` chips in the pot at once and splits them into `pools` (amounts largest first).
  void Split(const std::vector<int64_t>& pot, const std::vector<pb::BetPools>& pools) {
    std::vector<pb::BetsInfo> bets;
    for (int64_t v : pot) bets.push_back(Bets(1, v));
    coins().CoinsToDeskAtOnce(bets, table);
    std::vector<QiuQiuPool> sorted;
    for (size_t i = 0; i < pools.size(); ++i) sorted.push_back({static_cast<int32_t>(i), pools[i].betnum()});
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.amount > b.amount; });
    coins().CoinsToSlidePools(sorted, pools, table, table);
  }
  std::vector<int64_t> Values(int32_t pool) {
    std::vector<int64_t> v;
    for (const auto& c : coins().GetPoolCoins(pool)) v.push_back(c.value);
    return v;
  }
};

TEST_F(CoinBehaviourTest, SeatsThrowInParallelAndTheCallbackRunsAtTheLastArrival) {
  int done = 0;
  const Vector3 a(-300, -200, 0), b(300, -200, 0);
  coins().HandleCoinsToDesk({ChipThrow{a, {Bets(2, 1000), Bets(1, 600000), Bets(0, 5), Bets(3, 0)}},
                             ChipThrow{b, {Bets(1, 20000000)}}},
                            table, [&] { ++done; });
  ASSERT_EQ(coins().deskCoins.size(), 4u);  // the empty and worthless entries make no chips
  Frame();
  EXPECT_EQ(Count("chips_fly"), 1);
  // Seat a's third chip leaves at 0.2 s and lands at 0.9 s; seat b's only chip at 0.7 s.
  Run(0.15f);
  EXPECT_EQ(coins().deskCoins[2].transform->localPosition(), a);
  EXPECT_NE(coins().deskCoins[1].transform->localPosition(), a);
  Run(0.7f);  // about 0.87 s
  EXPECT_EQ(done, 0);
  Run(0.06f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Count("chips_fly"), 1);
  for (const auto& c : coins().deskCoins) {
    const Vector3 p = c.transform->localPosition();
    EXPECT_TRUE(p.x >= -220 && p.x <= 219 && p.y >= 10 && p.y <= 129) << p.x << "," << p.y;
  }
  // Style and label of a chip: tier 2 for 600,000.
  auto* image = coins().deskCoins[2].transform->gameObject()->GetComponent<engine::Image>();
  EXPECT_EQ(image->sprite()->name(), "coin_2");
  auto* label = coins().deskCoins[2].transform->Find("value")->gameObject()->GetComponent<Trelm::UGUIPro::TextProBase>();
  EXPECT_FALSE(label->text().empty());
}

TEST_F(CoinBehaviourTest, AThrowWithoutChipsRunsItsCallbackAtOnce) {
  int done = 0;
  coins().HandleCoinsToDesk({}, table, [&] { ++done; });
  coins().HandleCoinsToDesk({ChipThrow{Vector3::zero(), {Bets(0, 100), Bets(2, -5)}}}, table, [&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(coins().deskCoins.empty());
  EXPECT_TRUE(sounds.empty());
}

TEST_F(CoinBehaviourTest, ChipStyleTiersAndOutlinesChangeAtEachBoundary) {
  struct Case {
    int64_t value;
    int32_t tier;
    engine::Color32 outline;
  };
  for (const Case& c : {Case{1, 1, {58, 2, 0, 255}}, Case{500000, 1, {58, 2, 0, 255}},
                        Case{500001, 2, {0, 13, 40, 255}}, Case{5000000, 2, {0, 13, 40, 255}},
                        Case{5000001, 3, {60, 0, 41, 255}}, Case{50000000, 3, {60, 0, 41, 255}},
                        Case{50000001, 4, {8, 33, 0, 255}}, Case{500000000, 4, {8, 33, 0, 255}},
                        Case{500000001, 5, {35, 22, 0, 255}}}) {
    const auto style = CoinBehaviour::GetCoinStyle(c.value);
    EXPECT_EQ(style.tier, c.tier) << c.value;
    EXPECT_EQ(style.outline, c.outline) << c.value;
  }
}

TEST_F(CoinBehaviourTest, PoolsLayOutInRowsAndRaiseTheFinishOnceEveryChipHasLanded) {
  struct Case {
    int pools;
    std::vector<Vector3> labels;
  };
  for (const Case& c : {Case{6, {{-345, 0}, {-115, 0}, {115, 0}, {345, 0}, {-115, -66}, {115, -66}}},
                        Case{4, {{-345, 0}, {-115, 0}, {115, 0}, {345, 0}}}}) {
    SCOPED_TRACE(c.pools);
    coins().ClearCoins();
    events.clear();
    std::vector<pb::BetPools> pools;
    for (int i = 0; i < c.pools; ++i) pools.push_back(Pool(9000000 - i * 1000000, 1));
    Split({2000000, 1000000, 500000}, pools);
    Run(0.35f);  // the pot has gathered
    ASSERT_EQ(coins().poolItems.size(), static_cast<size_t>(c.pools));
    for (int i = 0; i < c.pools; ++i) EXPECT_EQ(coins().poolItems[i]->localPosition(), c.labels[i]) << i;
    EXPECT_TRUE(coins().deskCoins.empty());
    EXPECT_TRUE(events.empty());
    // The last chip of the last pool leaves at (pools - 1 + 4) x 0.05 s and takes 0.5 s.
    Run(0.5f + (c.pools + 3) * 0.05f + 0.05f);
    EXPECT_EQ(EventIds(), std::vector<UIEventEnum>{UIEventEnum::QQCreatePoolFinish});
    const Vector3 label = coins().poolItems[0]->localPosition();
    // The fifth chip of the stack on the label's left end.
    EXPECT_EQ(coins().GetPoolCoins(0)[4].transform->localPosition(), Vector3(label.x - 112, label.y - 12 + 16, 0));
  }
}

TEST_F(CoinBehaviourTest, TopChipsFollowThePotsChipsAndNeverExceedTheirPool) {
  // Pools: 0 of 9,000,000 (rank 0), 1 of 250,000 (rank 2), 2 of 3,000,000 (rank 1); pot chips
  // 2,000,000 and 1,000,000, so rank 2 is beyond the pot and takes the largest.
  Split({1000000, 2000000}, {Pool(9000000, 1), Pool(250000, 1), Pool(3000000, 1)});
  Run(2.0f);
  EXPECT_EQ(coins().deskCoinBases, (std::vector<int64_t>{2000000, 1000000}));
  EXPECT_EQ(Values(0).back(), 2000000);
  EXPECT_EQ(Values(2).back(), 1000000);
  // 2,000,000 is not below 250,000: the largest denomination below it.
  EXPECT_EQ(Values(1).back(), 200000);
  EXPECT_EQ(coins().GetPoolCoinValue(7, 9000000), 2000000);
  // With a top of 250,000 the other chips are 100,000.
  EXPECT_EQ(CoinBehaviour::GetRandomCoinValue(250000), 100000);

  // Small pools: values exact, no chip 0 and none above its pool.
  coins().ClearCoins();
  Split({50000}, {Pool(80000, 1), Pool(30000, 2)});
  Run(2.0f);
  EXPECT_EQ(coins().deskCoinBases, std::vector<int64_t>{50000});
  EXPECT_EQ(Values(0).back(), 50000);
  EXPECT_EQ(Values(1).back(), 20000);
  for (int pool : {0, 1})
    for (int64_t v : Values(pool)) {
      EXPECT_GT(v, 0);
      EXPECT_LE(v, pool == 0 ? 80000 : 30000);
    }
  EXPECT_EQ(CoinBehaviour::GetRandomCoinValue(1), 1);
  EXPECT_EQ(CoinBehaviour::GetRandomCoinValue(2), 1);
}

TEST_F(CoinBehaviourTest, PoolsPayTheirWinnersInEqualGroups) {
  struct Case {
    int winners;
    int chips;
  };
  for (const Case& c : {Case{1, 5}, Case{4, 8}}) {
    SCOPED_TRACE(c.winners);
    coins().ClearCoins();
    Split({1000000}, {Pool(4000000, c.winners)});
    Run(2.0f);
    ASSERT_EQ(coins().GetPoolCoins(0).size(), static_cast<size_t>(c.chips));
    std::vector<Vector3> seats;
    std::vector<std::optional<Vector3>> winners;
    for (int w = 0; w < c.winners; ++w) {
      seats.emplace_back(-600.0f + 200 * w, -300, 0);
      winners.emplace_back(seats.back());
    }
    std::vector<int32_t> arrived, started, done;
    sounds.clear();
    coins().CoinsDiffuse(0, winners, [&](int32_t w) { arrived.push_back(w); }, [&](int32_t f) { done.push_back(f); },
                         [&](int32_t w) { started.push_back(w); });
    Run(0.35f);  // the spread
    EXPECT_TRUE(done.empty());
    // One winner's five chips leave 0.1 s apart: the last lands 1.1 s after the spread.
    Run(1.2f);
    std::sort(arrived.begin(), arrived.end());
    std::sort(started.begin(), started.end());
    std::vector<int32_t> each(c.winners);
    std::iota(each.begin(), each.end(), 0);
    EXPECT_EQ(arrived, each);
    EXPECT_EQ(started, each);
    EXPECT_EQ(done, std::vector<int32_t>{0});
    EXPECT_EQ(Count("chips_gain"), 1);
    EXPECT_FALSE(coins().poolItems[0]->gameObject()->activeSelf());
    // Chips from the last to the first, g to each winner.
    const auto& chips = coins().GetPoolCoins(0);
    const int g = c.chips / c.winners;
    for (int order = 0; order < c.chips; ++order) {
      engine::Transform* t = chips[c.chips - 1 - order].transform;
      EXPECT_EQ(t->localPosition(), seats[order / g]);
      EXPECT_FALSE(t->gameObject()->activeSelf());
    }
  }
}

TEST_F(CoinBehaviourTest, PoolsWithoutUsableWinnersStillFinish) {
  // No winners, more than seven, and winners no longer seated.
  Split({1000000}, {Pool(4000000, 0), Pool(3000000, 9), Pool(2000000, 2)});
  Run(2.0f);
  EXPECT_EQ(coins().GetPoolCoins(0).size(), 5u);
  EXPECT_EQ(coins().GetPoolCoins(1).size(), 7u);
  std::vector<int32_t> done, arrived;
  auto onArrived = [&](int32_t w) { arrived.push_back(w); };
  auto onDone = [&](int32_t f) { done.push_back(f); };
  coins().CoinsDiffuse(0, {}, onArrived, onDone, {});
  EXPECT_EQ(done, std::vector<int32_t>{0});
  EXPECT_FALSE(coins().GetPoolCoins(0)[0].transform->gameObject()->activeSelf());
  EXPECT_FALSE(coins().poolItems[0]->gameObject()->activeSelf());
  // Pool 2: the first winner has left; the second takes every chip.
  const Vector3 seat(100, -300, 0);
  coins().CoinsDiffuse(2, {std::nullopt, seat}, onArrived, onDone, {});
  Run(2.0f);
  EXPECT_EQ(done, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(arrived, std::vector<int32_t>{1});
  for (const auto& chip : coins().GetPoolCoins(2)) EXPECT_EQ(chip.transform->localPosition(), seat);
}

TEST_F(CoinBehaviourTest, PoolsAreMadeAndFinishWithoutChipsOnTheTableOrWithoutPools) {
  struct Case {
    const char* name;
    std::vector<int64_t> pot;
    std::vector<pb::BetPools> pools;
    size_t labels;
  };
  for (const Case& c : {Case{"no chips on the table", {}, {Pool(4000000, 1), Pool(300, 2)}, 2},
                        Case{"chips but no pool", {1000000, 5000}, {}, 0}, Case{"neither", {}, {}, 0}}) {
    SCOPED_TRACE(c.name);
    coins().ClearCoins();
    events.clear();
    Split(c.pot, c.pools);
    Run(2.0f);
    EXPECT_EQ(EventIds(), std::vector<UIEventEnum>{UIEventEnum::QQCreatePoolFinish});
    EXPECT_EQ(coins().poolItems.size(), c.labels);
    EXPECT_TRUE(coins().deskCoins.empty());
    for (size_t i = 0; i < c.pools.size(); ++i) {
      const auto values = Values(static_cast<int32_t>(i));
      EXPECT_EQ(values.size(), static_cast<size_t>(CoinBehaviour::ChipsForWinners(c.pools[i].getplayers_size())));
      for (int64_t v : values) EXPECT_LE(v, c.pools[i].betnum()) << i;
    }
  }
}

TEST_F(CoinBehaviourTest, APoolWithFewerThanTwoChipsIsStillPaid) {
  const Vector3 seat(100, -300, 0);
  Split({1000000}, {Pool(4000000, 1)});
  Run(2.0f);
  // Pool 0 keeps one chip; pool 5 has none at all.
  auto& chips = coins().GetPoolCoins(0);
  while (chips.size() > 1) {
    engine::Object::Destroy(chips.back().transform->gameObject());
    chips.pop_back();
  }
  std::vector<int32_t> done, arrived;
  auto onArrived = [&](int32_t w) { arrived.push_back(w); };
  auto onDone = [&](int32_t f) { done.push_back(f); };
  coins().CoinsDiffuse(0, {seat}, onArrived, onDone, {});
  coins().CoinsDiffuse(5, {std::nullopt, seat}, onArrived, onDone, {});
  Run(2.0f);
  std::sort(done.begin(), done.end());
  EXPECT_EQ(done, (std::vector<int32_t>{0, 5}));
  EXPECT_EQ(arrived, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(chips[0].transform->localPosition(), seat);
}

TEST_F(CoinBehaviourTest, ChipCountsFromTheWireAreCappedPerStack) {
  // Two stacks far larger than a table shows, and a plain one.
  int done = 0;
  coins().HandleCoinsToDesk({ChipThrow{Vector3::zero(), {Bets(5000, 1000), Bets(4000, 2000), Bets(3, 500)}}},
                            table, [&] { ++done; });
  ASSERT_LE(coins().deskCoins.size(), 50u);
  EXPECT_GE(coins().deskCoins.size(), 23u);
  Run(8.0f);
  EXPECT_EQ(done, 1);
  coins().ClearCoins();
  coins().CoinsToDeskAtOnce({Bets(5000, 1000), Bets(2, 50)}, table);
  EXPECT_LE(coins().deskCoins.size(), 50u);
  EXPECT_GE(coins().deskCoins.size(), 3u);
}

TEST_F(CoinBehaviourTest, ClearingChipsInFlightRunsNoCallbacks) {
  int done = 0;
  coins().HandleCoinsToDesk({ChipThrow{Vector3::zero(), {Bets(3, 1000)}}}, table, [&] { ++done; });
  Run(0.3f);
  Split({}, {});
  coins().CoinsToDeskAtOnce({Bets(2, 100000)}, table);
  coins().CoinsToSlidePools({{0, 500000}}, {Pool(500000, 1)}, table, table);
  Run(0.1f);
  coins().ClearCoins();
  Run(3.0f);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(coins().deskCoins.empty());
  EXPECT_TRUE(coins().poolCoins.empty());
  EXPECT_TRUE(coins().poolItems.empty());
}

}  // namespace
}  // namespace qiuqiutest
