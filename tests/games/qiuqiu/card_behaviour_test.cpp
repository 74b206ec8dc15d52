// The tiles of the QiuQiu table on the fake clock: the deck, the round-robin deal, the fourth
// tile and the switch to the arranged order, clicks, the showdown and the covers of a fold.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "games/qiuqiu/card_calculate.h"
#include "games/qiuqiu/qiuqiu_config.h"
#include "games/qiuqiu/table_parts_fixture.h"

namespace qiuqiutest {
namespace {

using Game::QiuQiu::CardBehaviour;
using Game::QiuQiu::CardCalculate;
using Game::QiuQiu::QiuQiuConfig;
using Game::QiuQiu::QQCardView;

// Tests build a deck with Deck, deal from it with Deal, advance the fake clock with Run or Frame,
// and read the tiles back through the CardBehaviour singleton. Outward effects are read from the
// inherited events, sounds and log and from the flags in data. Those lists keep growing, so a test
// that compares an exact list after earlier steps clears it first.
class CardBehaviourTest : public TablePartsTest {
 protected:
  CardBehaviour& cards() { return *CardBehaviour::Instance(); }

  // Must run before Deal, which takes its tiles from this deck. An instant deck skips the staged
  // appearance of the stacks, so a test can deal without running the clock.
  void Deck(bool instant = true) {
    cards().CreateCardDeck(28, table, [this] { ++deckDone; }, instant);
  }
  // Deals `tiles` to seats 0..seatCount-1 (the local player takes part).
  void Deal(const std::vector<pb::CardInfo>& tiles, int seatCount, bool instant) {
    std::vector<int32_t> seats;
    for (int s = 0; s < seatCount; ++s) seats.push_back(s);
    cards().SendCard(seats, players, tiles, true, [this] { ++dealCallback; }, [this] { ++allDealt; }, instant);
  }
  // A seat with no record and a seat with an empty hand both read as an empty list here; tests
  // that must tell them apart call GetSeatCardFlags directly.
  std::vector<int32_t> Flags(int seat = 0) { return cards().GetSeatCardFlags(seat).value_or(std::vector<int32_t>{}); }
  // The values follow the order of the seat's views, not left to right on screen. During a switch
  // a tile can already have its new index while its x is still the old one.
  std::vector<float> Xs(int seat = 0) {
    std::vector<float> xs;
    for (const auto& v : cards().GetSeatCards(seat)) xs.push_back(v.root->localPosition().x);
    return xs;
  }
  // The slots lie at offsets 0, 94, 200 and 294 from the first: 94 for each step, plus 12 from the
  // third slot on, which sets the two pairs apart.
  static float SelfX(int j) { return QiuQiuConfig::SelfCardPos.x + 94 * j + (j >= 2 ? 12 : 0); }

  // The local seat with three tiles face up after an instant deal.
  void ThreeTiles() {
    Deck();
    Deal({Tile(11, 1, 2), Tile(12, 3, 4), Tile(13, 5, 6)}, 2, true);
  }

  int deckDone = 0;
  // Tied to the local seat's last tile on the instant path, while allDealt counts the end of the
  // whole deal on both paths.
  int dealCallback = 0;
  int allDealt = 0;
};

TEST_F(CardBehaviourTest, DeckStandsInSevenStacksThatAppearInTurnAndEndsSortedByName) {
  Deck(false);
  ASSERT_EQ(cards().deck.size(), 28u);
  // Before sorting the deck is in creation order: tile i is named 4k + 3 - i mod 4.
  for (int i = 0; i < 28; ++i) {
    const int k = i / 4;
    // Names run backwards inside a stack: tile 5 has k = 1, so it is named 4 + 3 - 1 = 6 and
    // stands at x = 44. The seven stacks span 66 down to -66.
    EXPECT_EQ(cards().deck[i].root->name(), std::to_string(4 * k + 3 - i % 4)) << i;
    EXPECT_FLOAT_EQ(cards().deck[i].root->localPosition().x, 66.0f - 22 * k) << i;
    EXPECT_FLOAT_EQ(cards().deck[i].root->localScale().x, 0.7f);
  }
  // Looks at the tile at index 4k as the sign that stack k is up. That index stays in stack k
  // after the sort too, because sorting reorders tiles within their stack of four.
  auto visibleStacks = [this] {
    int stacks = 0;
    for (int k = 0; k < 7; ++k) stacks += cards().deck[4 * k].root->gameObject()->activeSelf();
    return stacks;
  };
  Frame();
  EXPECT_EQ(visibleStacks(), 1);
  Run(0.03f);  // under 0.07 s
  EXPECT_EQ(visibleStacks(), 1);
  Run(0.05f);  // past 0.07 s, under 0.14 s
  EXPECT_EQ(visibleStacks(), 2);
  EXPECT_EQ(deckDone, 0);
  // The clock is now at 0.43 s or a little more, just past 6 * 0.07 = 0.42 s, when the seventh and
  // last stack appears.
  Run(0.35f);
  EXPECT_EQ(visibleStacks(), 7);
  EXPECT_EQ(deckDone, 1);
  for (int m = 0; m < 28; ++m) {
    EXPECT_EQ(cards().deck[m].root->name(), std::to_string(m));
    EXPECT_FLOAT_EQ(cards().deck[m].root->localPosition().x, 66.0f - 22 * (m / 4));
  }
}

// Both ways of dealing must leave the same positions, parents and flags; they differ in the events
// raised and in whether the local tiles show their face or their rollover.
TEST_F(CardBehaviourTest, RoundRobinDealPlacesEverySeatsTilesTheSameAnimatedOrInstant) {
  const std::vector<pb::CardInfo> tiles{Tile(11, 1, 2), Tile(12, 0, 4), Tile(13, 5, 6)};
  for (bool instant : {true, false}) {
    SCOPED_TRACE(instant ? "instant" : "animated");
    // The second pass reuses the singleton, so tiles, events and sounds of the first must go, or
    // the counts below would cover both deals.
    cards().ClearAll();
    events.clear();
    sounds.clear();
    Deck();
    // Stands for a showdown result that arrived during the deal. Room 5 marks it, so the check on
    // the last event proves that this very message was released and not an empty one.
    data.deferredCardResult = pb::CardResultNotify();
    data.deferredCardResult->set_roomid(5);
    Deal(tiles, 7, instant);
    // The instant deal is already over when the call returns, so the raised flag is required here
    // for the animated one alone.
    EXPECT_TRUE(data.dealing || instant);
    if (!instant) {
      // Tile 20 (the last) leaves at 3.0 s and lands at 3.25 s.
      Run(3.2f);
      EXPECT_TRUE(data.dealing);
      EXPECT_EQ(allDealt, 0);
      Run(0.2f);
      EXPECT_EQ(Count("qiuqiu_sendcard"), 21);
      EXPECT_FLOAT_EQ(volumes.front(), 0.5f);
    }
    EXPECT_FALSE(data.dealing);
    EXPECT_EQ(allDealt, instant ? 1 : 1);
    allDealt = 0;
    // Seven seats with three tiles take 21 of the 28.
    EXPECT_EQ(cards().deck.size(), 7u);
    // The animated deal of the local seat's last tile starts the switch (nothing to move here).
    const std::vector<UIEventEnum> raised =
        instant ? std::vector<UIEventEnum>{UIEventEnum::QQShowCard}
                : std::vector<UIEventEnum>{UIEventEnum::QQChangeCardDot, UIEventEnum::QQShowCard};
    ASSERT_EQ(EventIds(), raised);
    EXPECT_EQ(std::any_cast<pb::CardResultNotify>(events.back().arg).roomid(), 5);
    EXPECT_FALSE(data.deferredCardResult.has_value());
    for (int seat = 0; seat < 7; ++seat) {
      const auto& views = cards().GetSeatCards(seat);
      ASSERT_EQ(views.size(), 3u) << seat;
      for (int j = 0; j < 3; ++j) {
        engine::Transform* t = views[j].root;
        EXPECT_EQ(t->parent(), players[seat].cardPar);
        if (seat == 0) {
          EXPECT_FLOAT_EQ(t->localPosition().x, SelfX(j));
          EXPECT_FLOAT_EQ(t->localPosition().y, -77);
          EXPECT_EQ(views[j].cardFlag, 11 + j);
        } else {
          // Other seats hold a small fan: x grows by 9 a tile, the third tile sits 1 lower, and
          // the tilt runs 7, 0, -7 degrees.
          const auto& base = QiuQiuConfig::SeatCardPos[seat];
          EXPECT_FLOAT_EQ(t->localPosition().x, base.x + 9 * j) << seat << " " << j;
          EXPECT_FLOAT_EQ(t->localPosition().y, base.y - (j >= 2 ? j - 1 : 0));
          float z = t->localEulerAngles().z;
          // The angle can be read back in the 0 to 360 range, where the third tile's -7 is 353, so
          // it is folded back before comparing.
          if (z > 180) z -= 360;
          EXPECT_NEAR(z, 7 - 7 * j, 0.01f);
          EXPECT_FALSE(views[j].faceShown);
        }
      }
    }
    // The local tiles face up; pips 0 hide their half.
    const auto& mine = cards().GetSeatCards(0);
    EXPECT_FLOAT_EQ(mine[0].root->localScale().x, 0.78f);
    EXPECT_FALSE(mine[1].topImage->activeSelf());
    EXPECT_TRUE(mine[1].bottomImage->activeSelf());
    EXPECT_EQ(mine[1].bottomImage->GetComponent<engine::Image>()->sprite()->name(), "dianshu_4");
    // The instant deal shows the face directly. The animated one leaves the rollover object on in
    // its place until ShowFace swaps the two.
    EXPECT_EQ(mine[0].face->activeSelf(), instant);
    EXPECT_EQ(mine[0].rollover->gameObject()->activeSelf(), !instant);
  }
  // The instant deal of the local seat's last tile runs the callback; the animated one switches.
  EXPECT_EQ(dealCallback, 1);
}

TEST_F(CardBehaviourTest, FourthTileShowsTheUnshownTileAndTheSwitchReachesTheArrangedOrder) {
  Deck();
  Deal({Tile(11, 1, 2), Tile(12, 3, 4), Tile(13, 5, 6)}, 3, true);
  events.clear();
  // The server lists the new tile first; the arranged hand pairs 11 with 14.
  const std::vector<pb::CardInfo> four{Tile(14, 6, 6), Tile(11, 1, 2), Tile(12, 3, 4), Tile(13, 5, 6)};
  // The first two entries are the first pair, 11 and 14, and the last two the second pair. From
  // the dealt order 11, 12, 13, 14 one exchange of 12 and 14 is enough. Order within a pair does
  // not count, so the hand ends as 11, 14, 13, 12 and not in the exact order of this list.
  data.handCards = {four[1], four[0], four[2], four[3]};
  data.deferredCardResult = pb::CardResultNotify();
  Deal(four, 3, false);
  Run(0.5f);
  // Seat 0's fourth tile landed at 0.25 s and the switch swapped it into the first pair at once;
  // the tiles move from 0.55 s.
  const auto& mine = cards().GetSeatCards(0);
  EXPECT_EQ(mine[1].cardFlag, 14);
  EXPECT_TRUE(mine[1].faceShown);
  // The views are reordered before the pictures move: tile 14 already has index 1 but still stands
  // in the fourth slot.
  EXPECT_FLOAT_EQ(mine[1].root->localPosition().x, SelfX(3));
  EXPECT_FLOAT_EQ(cards().GetSeatCards(1)[3].root->localPosition().x, QiuQiuConfig::SeatCardPos[1].x + 30);
  EXPECT_TRUE(cards().switching);
  EXPECT_EQ(Flags(), (std::vector<int32_t>{11, 14, 13, 12}));
  Run(1.0f);
  EXPECT_FALSE(cards().switching);
  EXPECT_FALSE(data.dealing);
  // 12 and 14 traded places: the pairs are those of handCards.
  const std::vector<float> xs = Xs();
  EXPECT_FLOAT_EQ(xs[1], SelfX(1));
  EXPECT_FLOAT_EQ(xs[3], SelfX(3));
  // The deal's last tile (0.55 s) shows the held result; the switch ends at 0.8 s.
  EXPECT_EQ(EventIds(), (std::vector<UIEventEnum>{UIEventEnum::QQShowCard, UIEventEnum::QQChangeCardDot}));
}

// Starting from 11, 12, 13, a click on either end tile gives 12, 13, 11, and a click on the middle
// one swaps the last two.
TEST_F(CardBehaviourTest, ThreeTileClicksRotateOrSwapAndAreIgnoredWhileBusy) {
  struct Case {
    int clicked;
    std::vector<int32_t> after;
  };
  for (const Case& c : {Case{0, {12, 13, 11}}, Case{2, {12, 13, 11}}, Case{1, {11, 13, 12}}}) {
    SCOPED_TRACE(c.clicked);
    cards().ClearAll();
    ThreeTiles();
    events.clear();
    sounds.clear();
    cards().OnCardClicked(cards().GetSeatCards(0)[c.clicked].root->gameObject());
    EXPECT_FALSE(cards().clickable);
    EXPECT_FALSE(data.switchDone);
    // A second click before the first switch has ended does nothing.
    cards().ClickCard(0);
    Run(0.3f);
    EXPECT_EQ(Flags(), c.after);
    const std::vector<float> xs = Xs();
    for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(xs[j], SelfX(j));
    // A single sound shows that the second click was dropped and not queued for later.
    EXPECT_EQ(Count("qiuqiu_changecard"), 1);
    EXPECT_TRUE(cards().clickable);
    EXPECT_TRUE(data.switchDone);
  }
  // Busy states and a click beside the tiles leave the order alone.
  const std::vector<int32_t> before = Flags();
  data.dealing = true;
  cards().ClickCard(0);
  data.dealing = false;
  cards().switching = true;
  cards().ClickCard(0);
  cards().switching = false;
  cards().OnCardClicked(table->gameObject());
  cards().ClickCard(7);
  Run(0.3f);
  EXPECT_EQ(Flags(), before);
  // An ignored click must not lower clickable, since no switch would follow to raise it again.
  EXPECT_TRUE(cards().clickable);
}

// The splits of this hand are worth 9 and 8, 7 and 0, and 5 and 2, which makes three arrangements.
// The loop takes one step more than that, so it also covers the wrap from the last arrangement to
// the first.
TEST_F(CardBehaviourTest, FourTileClicksStepThroughTheArrangementsAndReleaseHeldMessages) {
  const std::vector<pb::CardInfo> hand{Tile(1, 6, 6), Tile(2, 1, 2), Tile(3, 3, 4), Tile(4, 0, 5)};
  data.handCards = hand;
  CardCalculate::GetCorrectCombin(hand, data.combinations);
  ASSERT_GE(data.combinations.size(), 2u);
  Deck();
  Deal(hand, 2, true);
  ASSERT_EQ(cards().GetSeatCards(0).size(), 4u);
  for (size_t step = 1; step <= data.combinations.size() + 1; ++step) {
    SCOPED_TRACE(step);
    const int32_t current = CardCalculate::CurrentIndex(cards().GetSeatCards(0), data.combinations);
    // A negative index means the shown order matches no arrangement. Cast to size_t, -1 plus 1
    // wraps to 0, so the next click is expected to show the first arrangement.
    const size_t next = (static_cast<size_t>(current < 0 ? -1 : current) + 1) % data.combinations.size();
    events.clear();
    data.deferredCardResult = pb::CardResultNotify();
    data.deferredLastCardSeats = std::vector<int32_t>{0, 2};
    cards().ClickCard(0);
    Run(0.3f);
    EXPECT_TRUE(CardCalculate::Matches(cards().GetSeatCards(0), data.combinations[next].cardFlags));
    const std::vector<float> xs = Xs();
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(xs[j], SelfX(j));
    // The order matters: the dots change first, then the held result goes out, then the held
    // last-card seats. Both held messages are set again in each pass because the switch uses them
    // up.
    ASSERT_EQ(EventIds(), (std::vector<UIEventEnum>{UIEventEnum::QQChangeCardDot, UIEventEnum::QQShowCard,
                                                    UIEventEnum::QQSendLastCards}));
    EXPECT_TRUE(events[1].arg.has_value());
    EXPECT_EQ(std::any_cast<std::vector<int32_t>>(events[2].arg), (std::vector<int32_t>{0, 2}));
  }
}

TEST_F(CardBehaviourTest, ReleaseDuringAnAnimatedDealOrSwitchLowersTheFlags) {
  for (bool switching : {false, true}) {
    SCOPED_TRACE(switching ? "switch" : "deal");
    Deck();
    // The loop variable doubles as the instant argument: the deal case needs an animated deal
    // still in flight, the switch case a finished hand that can be clicked.
    Deal({Tile(11, 1, 2), Tile(12, 3, 4), Tile(13, 5, 6)}, 2, switching);
    if (switching) {
      cards().ClickCard(0);
      ASSERT_FALSE(data.switchDone);
    } else {
      ASSERT_TRUE(data.dealing);
    }
    CardBehaviour::Release();
    EXPECT_FALSE(data.dealing);
    EXPECT_TRUE(data.switchDone);
    EXPECT_EQ(CardBehaviour::Existing(), nullptr);
  }
}

TEST_F(CardBehaviourTest, PointsOfASeatWithoutTilesAreAnErrorNotAZero) {
  ThreeTiles();
  EXPECT_EQ(cards().GetSeatPoints(0), std::make_pair(0, std::string("?")));  // 1+2 and 3+4
  // A value of 0 is a real score, as seat 0 shows with 3 + 7 = 10, so a missing seat has to answer
  // -1.
  EXPECT_EQ(cards().GetSeatPoints(5), std::make_pair(-1, std::string("0")));
  EXPECT_TRUE(log.Contains("GetSeatPoints: no tiles recorded for seat 5"));
}

TEST_F(CardBehaviourTest, TooSmallADeckEndsTheDealAndReleasesTheHeldShowdown) {
  cards().CreateCardDeck(4, table, {}, true);
  data.deferredCardResult = pb::CardResultNotify();
  // The clock never runs in this test: the deal must end, and the held result go out, within this
  // call, with no tile taken from the deck.
  Deal({Tile(1, 1, 1)}, 7, false);
  EXPECT_FALSE(data.dealing);
  EXPECT_EQ(EventIds(), std::vector<UIEventEnum>{UIEventEnum::QQShowCard});
  EXPECT_TRUE(events[0].arg.has_value());
  EXPECT_TRUE(log.Contains("4 deck tiles for 7 seats"));
  EXPECT_EQ(cards().deck.size(), 4u);
}

TEST_F(CardBehaviourTest, UnevenSwitchListsMoveNothingAndEndTheSwitch) {
  Deck();
  Deal({Tile(1, 1, 1), Tile(2, 2, 2), Tile(3, 3, 3), Tile(4, 4, 4)}, 1, true);
  // Tile 1 belongs to the second pair but two tiles (3, 4) to the first.
  data.handCards = {Tile(3, 3, 3), Tile(4, 4, 4), Tile(1, 1, 1), Tile(9, 0, 0)};
  const std::vector<float> before = Xs();
  events.clear();
  // The switch must finish inside this call and still raise its event. The later run of the clock
  // shows that no delayed move was left behind.
  cards().SwitchCardPos(0);
  EXPECT_FALSE(cards().switching);
  EXPECT_EQ(EventIds(), std::vector<UIEventEnum>{UIEventEnum::QQChangeCardDot});
  EXPECT_TRUE(log.Contains("1 tiles to the second pair but 2 to the first"));
  Run(1.0f);
  EXPECT_EQ(Xs(), before);
  EXPECT_EQ(Flags(), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(CardBehaviourTest, ShowdownCoversAndFlagsInDisplayOrder) {
  Deck();
  Deal({Tile(1, 1, 1), Tile(2, 2, 2), Tile(3, 3, 3)}, 3, true);
  EXPECT_FALSE(cards().GetSeatCardFlags(5).has_value());
  EXPECT_FALSE(cards().ShowSeatCards(5, {Tile(7, 1, 1)}, false));
  EXPECT_EQ(Flags(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(cards().GetMyCardFlags(), (std::vector<int32_t>{1, 2, 3}));

  ASSERT_TRUE(cards().ShowSeatCards(1, {Tile(21, 2, 3), Tile(22, 7, 1), Tile(23, 0, 6)}, false));
  const auto& shown = cards().GetSeatCards(1);
  EXPECT_EQ(Flags(1), (std::vector<int32_t>{21, 22, 23}));
  // The third tile is two steps of the open hand along, 128 in all, plus the same gap of 12
  // between the pairs that the local hand has.
  EXPECT_FLOAT_EQ(shown[2].root->localPosition().x, QiuQiuConfig::OtherCardPos.x + 128 + 12);
  EXPECT_FLOAT_EQ(shown[0].root->localScale().x, 0.54f);
  EXPECT_TRUE(shown[0].rollover->gameObject()->activeSelf());
  EXPECT_FALSE(shown[0].face->activeSelf());
  // Pips outside 0-6 show no picture.
  EXPECT_FALSE(shown[1].topImage->activeSelf());
  EXPECT_TRUE(shown[1].bottomImage->activeSelf());
  EXPECT_TRUE(log.Contains("pips 7 outside 0-6"));
  CardBehaviour::ShowFace(shown[0].rollover->transform());
  EXPECT_TRUE(shown[0].face->activeSelf());
  EXPECT_FALSE(shown[0].rollover->gameObject()->activeSelf());

  // A fold: seat 2 face down gets the back cover, the local face-up tiles the face cover.
  cards().CoverSeatCards(2, false);
  EXPECT_TRUE(cards().GetSeatCards(2)[0].backCover->activeSelf());
  cards().CoverSeatCards(0, false);
  EXPECT_TRUE(cards().GetSeatCards(0)[0].faceCover->activeSelf());
  EXPECT_FALSE(cards().clickable);
  // Taken before the call below, which drops the seat's views; afterwards the object can no longer
  // be reached through GetSeatCards.
  engine::GameObject* released = cards().GetSeatCards(2)[0].root->gameObject();
  cards().CoverSeatCards(2, true);
  EXPECT_FALSE(cards().GetSeatCardFlags(2).has_value());
  EXPECT_NE(released->transform()->parent(), players[2].cardPar);
}

TEST_F(CardBehaviourTest, SeatWithoutHolderIsSkipped) {
  Deck();
  players[1].cardPar = nullptr;
  Deal({Tile(1, 1, 1), Tile(2, 2, 2), Tile(3, 3, 3)}, 3, true);
  EXPECT_TRUE(log.Contains("seat 1 has no card holder"));
  EXPECT_TRUE(cards().GetSeatCards(1).empty());
  EXPECT_EQ(cards().GetSeatCards(2).size(), 3u);
  EXPECT_FALSE(data.dealing);
  EXPECT_EQ(allDealt, 1);
  // The skipped seat uses up no tiles: two seats with three each leave 22.
  EXPECT_EQ(cards().deck.size(), 28u - 6u);
}

}  // namespace
}  // namespace qiuqiutest
