// The hand evaluation against an oracle written from the public Kiu-Kiu rules: a pair is worth
// its pips modulo 10, and a split of four tiles ranks by its higher pair, then its lower pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <tuple>
#include <vector>

#include "core/log_to_engine.h"
#include "games/qiuqiu/card_calculate.h"
#include "games/qiuqiu/qiuqiu_records.h"
#include "support/log_capture.h"

namespace {

using Game::QiuQiu::CardBehaviour;
using Game::QiuQiu::CardCalculate;
using Game::QiuQiu::HandCombination;
using Game::QiuQiu::QQCardView;
using Game::QiuQiu::SwitchMoves;
namespace pb = KorvelDomino::QiuQiu;

struct Tile {
  int top, bottom;
};

// The double-six set; a tile's identity is its index + 1.
std::vector<Tile> Set() {
  std::vector<Tile> tiles;
  // Starting b at a gives each tile once, 7 + 6 + ... + 1 = 28 in all. The order fixes the
  // identities: 0-0 is tile 1 and 6-6 is tile 28.
  for (int a = 0; a <= 6; ++a)
    for (int b = a; b <= 6; ++b) tiles.push_back({a, b});
  return tiles;
}

pb::CardInfo Card(int flag, Tile t) {
  pb::CardInfo c;
  c.set_cardflag(flag);
  c.set_topnum(t.top);
  c.set_bottomnum(t.bottom);
  return c;
}

int Pips(const pb::CardInfo& c) { return c.topnum() + c.bottomnum(); }
// For example 6-5 and 4-4 hold 11 + 8 = 19 pips, so the pair is worth 9; ten or twenty pips are
// worth 0.
int PairValue(const pb::CardInfo& a, const pb::CardInfo& b) { return (Pips(a) + Pips(b)) % 10; }

// Flags are unique within a hand, so comparing these lists compares both the tiles and their
// order.
std::vector<int> Flags(const std::vector<pb::CardInfo>& cards) {
  std::vector<int> f;
  for (const auto& c : cards) f.push_back(c.cardflag());
  return f;
}

// Calls f once for every set of size different tiles, with the flags ascending. That is 3276 hands
// of three and 20475 of four, the totals the tests check so that a broken loop cannot pass by
// visiting nothing.
template <class F>
void EachHand(int size, F&& f) {
  const auto set = Set();
  std::vector<int> idx(size);
  std::function<void(int, int)> rec = [&](int from, int depth) {
    if (depth == size) {
      std::vector<pb::CardInfo> hand;
      for (int i : idx) hand.push_back(Card(i + 1, set[i]));
      f(hand);
      return;
    }
    // Starting above the last chosen index keeps a hand from repeating a tile or coming back in
    // another order. Branches with too few tiles left end without calling f.
    for (int i = from; i < static_cast<int>(set.size()); ++i) {
      idx[depth] = i;
      rec(i + 1, depth + 1);
    }
  };
  rec(0, 0);
}

// The log reaches the engine's, where the tests read it.
class CardCalculateTest : public ::testing::Test {
 protected:
  void SetUp() override { coretest::LogToEngine(); }
};

// ---- three tiles ----

// What the public rule expects in front: the pair of highest value above 0; among equal pairs
// the one met first reading pairs (0,1), (0,2), (1,2).
std::vector<int> OracleFront(const std::vector<pb::CardInfo>& hand) {
  const std::array<std::pair<int, int>, 3> order{{{0, 1}, {0, 2}, {1, 2}}};
  int best = 0;
  for (auto [i, j] : order) best = std::max(best, PairValue(hand[i], hand[j]));
  // With no pair above 0 there is nothing to bring forward, so the dealt order stands.
  if (best == 0) return Flags(hand);
  for (auto [i, j] : order) {
    if (PairValue(hand[i], hand[j]) != best) continue;
    // The three indices add up to 3, so the pair (0, 2) leaves tile 1.
    const int k = 3 - i - j;
    return {hand[i].cardflag(), hand[j].cardflag(), hand[k].cardflag()};
  }
  return {};
}

// Each hand is tried in both directions because a tie is settled by reading order, so the reversed
// hand can put another pair in front.
TEST_F(CardCalculateTest, EveryThreeTileHandPutsItsBestPairFirstAndKeepsTheOrderOtherwise) {
  int hands = 0, zeroHands = 0;
  EachHand(3, [&](std::vector<pb::CardInfo> hand) {
    ++hands;
    for (bool reversed : {false, true}) {
      if (reversed) std::reverse(hand.begin(), hand.end());
      std::vector<pb::CardInfo> out;
      CardCalculate::SortBestPairFirst(hand, out);
      ASSERT_EQ(Flags(out), OracleFront(hand));
      // If the front pair is worth 0 although the best pair goes first, every pair is 0. Three
      // tiles of 5 pips each are such a hand.
      if (OracleFront(hand) == Flags(hand) && PairValue(hand[0], hand[1]) == 0) ++zeroHands;
      // A face-down tile anywhere leaves the dealt order.
      for (int k = 0; k < 3; ++k) {
        auto hidden = hand;
        hidden[k].set_cardflag(0);
        std::vector<pb::CardInfo> kept;
        CardCalculate::SortBestPairFirst(hidden, kept);
        ASSERT_EQ(Flags(kept), Flags(hidden));
      }
    }
  });
  EXPECT_EQ(hands, 3276);
  EXPECT_GT(zeroHands, 0);  // hands whose every pair is 0 were among them
  std::vector<pb::CardInfo> none;
  CardCalculate::SortBestPairFirst({}, none);
  EXPECT_TRUE(none.empty());
}

// The expected rows are written out by hand and compared with the oracle as well, so they check
// the oracle itself, above all on ties.
TEST_F(CardCalculateTest, TheWorkedExamplesAreRowsOfTheSameRule) {
  struct Row {
    std::vector<Tile> tiles;
    std::vector<int> front;
  } rows[] = {
      {{{6, 5}, {4, 4}, {1, 0}}, {1, 2, 3}},  // pairs 9, 2, 9: the first 9 wins
      {{{1, 0}, {6, 5}, {4, 4}}, {1, 3, 2}},  // pairs 2, 9, 9: (first, third) wins the tie
      {{{5, 5}, {2, 3}, {1, 4}}, {1, 2, 3}},  // pairs 5, 5, 0
  };
  for (const auto& row : rows) {
    std::vector<pb::CardInfo> hand;
    for (size_t i = 0; i < row.tiles.size(); ++i) hand.push_back(Card(static_cast<int>(i) + 1, row.tiles[i]));
    std::vector<pb::CardInfo> out;
    CardCalculate::SortBestPairFirst(hand, out);
    EXPECT_EQ(Flags(out), row.front);
    EXPECT_EQ(Flags(out), OracleFront(hand));
  }
}

// ---- four tiles ----

// An arrangement as the oracle sees it: the first pair's tiles, the second pair's tiles.
using Arrangement = std::tuple<int, std::set<int>, std::set<int>>;

// Four tiles split into two pairs in three ways. A split gives one arrangement with its higher
// pair in front, or both orders when the pairs are equal, so a hand has three to six. The sets
// ignore the order within a pair, and the multiset would expose an arrangement listed twice.
std::multiset<Arrangement> OracleArrangements(const std::vector<pb::CardInfo>& hand, std::pair<int, int>& best) {
  std::multiset<Arrangement> out;
  const std::array<std::array<int, 4>, 3> splits{{{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}}};
  best = {-1, -1};
  for (const auto& s : splits) {
    const int x = PairValue(hand[s[0]], hand[s[1]]), y = PairValue(hand[s[2]], hand[s[3]]);
    const std::set<int> p{hand[s[0]].cardflag(), hand[s[1]].cardflag()}, q{hand[s[2]].cardflag(), hand[s[3]].cardflag()};
    if (x >= y) out.insert({x, p, q});
    if (y >= x) out.insert({y, q, p});
    // Pairs compare by their first member and then their second, so 9 and 3 beats 9 and 1, and
    // both beat 8 and 8.
    best = std::max(best, std::make_pair(std::max(x, y), std::min(x, y)));
  }
  return out;
}

// Both flags must belong to the hand, since the tiles found are used without a check.
int ValueOf(const std::vector<pb::CardInfo>& hand, int a, int b) {
  const pb::CardInfo *x = nullptr, *y = nullptr;
  for (const auto& c : hand) {
    if (c.cardflag() == a) x = &c;
    if (c.cardflag() == b) y = &c;
  }
  return PairValue(*x, *y);
}

TEST_F(CardCalculateTest, EveryFourTileHandListsExactlyItsSplitsHigherPairFirstWithABestSplitInFront) {
  testsupport::LogCapture log;
  int hands = 0;
  std::set<size_t> sizes;
  EachHand(4, [&](const std::vector<pb::CardInfo>& hand) {
    ++hands;
    std::vector<HandCombination> combos;
    CardCalculate::GetCorrectCombin(hand, combos);
    std::pair<int, int> best;
    const auto expected = OracleArrangements(hand, best);
    std::multiset<Arrangement> got;
    for (const auto& c : combos) {
      ASSERT_EQ(c.cardFlags.size(), 4u);
      ASSERT_EQ(c.value, ValueOf(hand, c.cardFlags[0], c.cardFlags[1]));
      got.insert({c.value, {c.cardFlags[0], c.cardFlags[1]}, {c.cardFlags[2], c.cardFlags[3]}});
    }
    ASSERT_EQ(got, expected);
    ASSERT_GE(combos.size(), 3u);
    ASSERT_LE(combos.size(), 6u);
    sizes.insert(combos.size());
    const auto& front = combos[0].cardFlags;
    // The value stored in a combination covers its first pair alone, so the second is worked out
    // here: among splits that tie on the higher pair, the front one must also have the best lower
    // pair.
    ASSERT_EQ(std::make_pair(combos[0].value, ValueOf(hand, front[2], front[3])), best);
    for (size_t k = 1; k < combos.size(); ++k) ASSERT_GE(combos[k - 1].value, combos[k].value);
  });
  EXPECT_EQ(hands, 20475);
  EXPECT_TRUE(sizes.count(3) && sizes.count(4));  // unequal splits only, and one equal split
  EXPECT_TRUE(log.Contains("牌组合:"));
}

TEST_F(CardCalculateTest, AHandOfAnotherSizeBuildsNoArrangements) {
  const auto set = Set();
  for (int n : {0, 3, 5}) {
    std::vector<pb::CardInfo> hand;
    for (int i = 0; i < n; ++i) hand.push_back(Card(i + 1, set[i]));
    std::vector<HandCombination> combos;
    CardCalculate::GetCorrectCombin(hand, combos);
    EXPECT_TRUE(combos.empty()) << n;
  }
}

// Fills in just the flag and the pips. The scene objects of a view stay unset, which is enough for
// the calculations tested here.
std::vector<QQCardView> Views(const std::vector<pb::CardInfo>& cards) {
  std::vector<QQCardView> v;
  for (const auto& c : cards) {
    QQCardView view;
    view.cardFlag = c.cardflag();
    view.topNum = c.topnum();
    view.bottomNum = c.bottomnum();
    v.push_back(view);
  }
  return v;
}

TEST_F(CardCalculateTest, CyclingTheSwitchVisitsEveryArrangementOncePerRoundFromAnyStart) {
  int hand = 0;
  EachHand(4, [&](const std::vector<pb::CardInfo>& cards) {
    std::vector<HandCombination> combos;
    CardCalculate::GetCorrectCombin(cards, combos);
    std::array<int, 4> perm{0, 1, 2, 3};
    // Every start order for a sample of hands, the dealt order for the rest.
    const bool allStarts = hand++ % 41 == 0;
    do {
      std::vector<pb::CardInfo> start;
      for (int p : perm) start.push_back(cards[p]);
      auto shown = Views(start);
      std::vector<int> visited;
      for (size_t step = 0; step < 2 * combos.size(); ++step) {
        const SwitchMoves moves = CardCalculate::NextSwitchMoves(shown, combos);
        ASSERT_EQ(moves.fromFirst.size(), moves.fromSecond.size());
        // The moves are positions in the shown hand, matched one to one between the first and
        // second pair, and the test applies them as the table would.
        for (size_t i = 0; i < moves.fromFirst.size(); ++i)
          std::swap(shown[moves.fromFirst[i]], shown[moves.fromSecond[i]]);
        const int at = CardCalculate::CurrentIndex(shown, combos);
        ASSERT_TRUE(CardCalculate::Matches(shown, combos[at].cardFlags));
        visited.push_back(at);
      }
      // Two rounds are recorded. The first must hold each index once and the second must repeat
      // it, so the cycle neither skips an arrangement nor gets stuck between two.
      std::vector<int> round(visited.begin(), visited.begin() + combos.size());
      std::vector<int> again(visited.begin() + combos.size(), visited.end());
      EXPECT_EQ(round, again);
      std::sort(round.begin(), round.end());
      std::vector<int> all(combos.size());
      std::iota(all.begin(), all.end(), 0);
      ASSERT_EQ(round, all);
    } while (allStarts && std::next_permutation(perm.begin(), perm.end()));
  });
}

TEST_F(CardCalculateTest, SeatPointsAreThePairValuesOfTheShownTiles) {
  testsupport::LogCapture log;
  // The singleton outlives a test, so seats left by an earlier one are dropped before this one
  // fills its own.
  CardBehaviour::Release();
  CardBehaviour* view = CardBehaviour::Instance();
  const auto set = Set();
  int checked = 0;
  EachHand(4, [&](const std::vector<pb::CardInfo>& cards) {
    if (checked++ % 97 != 0) return;
    view->seatCards[2] = Views(cards);
    EXPECT_EQ(CardCalculate::Instance().GetSeatPoints(2),
              std::make_pair(PairValue(cards[0], cards[1]), std::to_string(PairValue(cards[2], cards[3]))));
    // Without its fourth tile the second pair has no value and reads as a question mark, while the
    // first pair still counts.
    view->seatCards[2].pop_back();
    EXPECT_EQ(CardCalculate::Instance().GetSeatPoints(2), std::make_pair(PairValue(cards[0], cards[1]), std::string("?")));
  });
  // Face-down halves (negative pips) count as none.
  QQCardView hidden;
  hidden.topNum = -1;
  hidden.bottomNum = 3;
  view->seatCards[4] = {hidden, hidden};
  // The -1 half adds nothing, so the two tiles count 3 + 3 = 6.
  EXPECT_EQ(CardCalculate::Instance().GetSeatPoints(4), std::make_pair(6, std::string("?")));
  // A recorded seat with no tiles scores 0, whereas seat 6, which was never recorded, gives the
  // error value -1.
  view->seatCards[5] = {};
  EXPECT_EQ(CardCalculate::Instance().GetSeatPoints(5), std::make_pair(0, std::string("?")));
  EXPECT_EQ(CardCalculate::Instance().GetSeatPoints(6), std::make_pair(-1, std::string("0")));
  EXPECT_TRUE(log.Contains("GetSeatPoints"));
  CardBehaviour::Release();
  EXPECT_EQ(CardCalculate::Instance().GetSeatPoints(2), std::make_pair(-1, std::string("0")));
}

TEST_F(CardCalculateTest, TheLocalHandMatchesAnArrangementByItsPairsInOrder) {
  testsupport::LogCapture log;
  CardBehaviour::Release();
  const auto set = Set();
  std::vector<pb::CardInfo> cards{Card(1, set[0]), Card(2, set[1]), Card(3, set[2]), Card(4, set[3])};
  EXPECT_FALSE(CardCalculate::Instance().MatchesCombination({1, 2, 3, 4}));  // no local hand
  CardBehaviour::Instance()->seatCards[0] = Views(cards);
  struct Row {
    std::vector<int> flags;
    bool match;
  } rows[] = {{{1, 2, 3, 4}, true}, {{2, 1, 4, 3}, true}, {{3, 4, 1, 2}, false}, {{1, 3, 2, 4}, false},
              {{1, 2, 3}, false}};
  for (const auto& row : rows) EXPECT_EQ(CardCalculate::Instance().MatchesCombination(row.flags), row.match);
  EXPECT_TRUE(log.Contains("MatchesCombination"));
  CardBehaviour::Release();
}

}  // namespace
