// The rules of a local game at the moments they decide something, from saved positions played
// on with real throws (injected taps on the die) and taps on the pieces.
#include <gtest/gtest.h>

#include "games/ludo/ld_config.h"
#include "games/ludo/ld_game_manager.h"
#include "local_game_fixture.h"

namespace ludolocaltest {
namespace {

namespace M = ludomodel;
using Game::Ludo::LDConfig;
using Game::Ludo::LDLocalInfo;

class LudoLocalRulesTest : public LudoLocalGameTest {
 protected:
  // Seat 0 throws these faces; the state once the game has settled.
  void Throw(const std::vector<int32_t>& faces) {
    for (int32_t f : faces) {
      ThrowFace(0, f);
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(UntilQuiet());
  }
  Piece* P(int32_t seat, int32_t k) const { return SeatPiece(seat, k); }
  bool Offers() const { return !Offered(LudoLocalGameTest::gm()->LocalTurnSeat()).empty(); }
};

// What a throw leads to for pieces that cannot all use it.
TEST_F(LudoLocalRulesTest, AThrowNoPieceCanUsePassesTheTurn) {
  struct Case {
    const char* what;
    M::GameKind kind;
    std::vector<std::pair<int32_t, int32_t>> pieces;  // (piece, index) of seat 0; the rest at home
    std::vector<int32_t> faces;
    bool passes;
  };
  const Case cases[] = {
      {"all at home, a 5", M::GameKind::Normal, {}, {5}, true},
      {"all at home, a 6", M::GameKind::Normal, {}, {6, 2}, false},
      {"55 and 56, a 5", M::GameKind::Normal, {{0, 55}, {1, 56}}, {5}, true},
      {"55 and 56, a 1", M::GameKind::Normal, {{0, 55}, {1, 56}}, {1}, false},
      {"a lone piece at 56, a 3", M::GameKind::Normal, {{0, 56}}, {3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LDLocalInfo r = Record(c.kind, 2);
    for (const auto& [k, index] : c.pieces) At(r, 0, k, index);
    ASSERT_TRUE(Continue(r));
    Throw(c.faces);
    if (c.passes) {
      EXPECT_EQ(gm()->LocalTurnSeat(), 2);
      EXPECT_TRUE(DieActive(2));
      EXPECT_FALSE(Offers());
    } else {
      EXPECT_EQ(gm()->LocalTurnSeat(), 0);
      EXPECT_TRUE(Offers());
    }
  }
}

// A single value the player's only piece on the way can use is played without a tap.
TEST_F(LudoLocalRulesTest, ALonePieceUsesASingleValueByItself) {
  LDLocalInfo r = Record(M::GameKind::Normal, 2);
  At(r, 0, 0, 50);
  ASSERT_TRUE(Continue(r));
  Throw({3});
  EXPECT_EQ(P(0, 0)->m_mapIndex, 53);
  EXPECT_EQ(P(0, 0)->m_curPosIndex, LDConfig::SeatPaths[0][53]);
  EXPECT_EQ(gm()->LocalTurnSeat(), 2);
}

// A capture gives the capturing seat a new throw at once; the taken piece goes home.
TEST_F(LudoLocalRulesTest, ACaptureGivesANewThrow) {
  LDLocalInfo r = Record(M::GameKind::Normal, 2);
  At(r, 0, 0, 10);
  // Seat 2's piece on seat 0's index 13 (a square that is not safe).
  int32_t index2 = -1;
  for (int32_t k = 1; k <= 51; ++k)
    if (LDConfig::SeatPaths[2][k] == LDConfig::SeatPaths[0][13]) index2 = k;
  ASSERT_GE(index2, 0);
  ASSERT_FALSE(LDConfig::IsSafeCell(LDConfig::SeatPaths[0][13]));
  At(r, 2, 0, index2);
  ASSERT_TRUE(Continue(r));
  Throw({3});
  EXPECT_EQ(P(0, 0)->m_mapIndex, 13);
  EXPECT_EQ(P(2, 0)->m_status, PieceStatus::HOME);
  EXPECT_TRUE(board()->m_isFight[0]);
  EXPECT_EQ(gm()->LocalTurnSeat(), 0);
  EXPECT_TRUE(DieActive(0));
}

// Normal: the third of four pieces home gives a new throw, the fourth wins (and ends a game of two).
TEST_F(LudoLocalRulesTest, TheThirdArrivalThrowsAgainAndTheFourthWins) {
  LDLocalInfo r = Record(M::GameKind::Normal, 2);
  At(r, 0, 0, 57);
  At(r, 0, 1, 57);
  At(r, 0, 2, 55);
  At(r, 0, 3, 56);
  ASSERT_TRUE(Continue(r));
  ThrowFace(0, 2);
  ASSERT_TRUE(UntilQuiet());
  localTable.offers.clear();
  Tap(P(0, 2));
  ASSERT_TRUE(UntilQuiet());
  EXPECT_EQ(P(0, 2)->m_status, PieceStatus::FINISH);
  EXPECT_EQ(gm()->LocalTurnSeat(), 0);
  EXPECT_TRUE(DieActive(0));
  EXPECT_FALSE(gm()->m_isGameOver);
  Throw({1});
  EXPECT_EQ(P(0, 3)->m_status, PieceStatus::FINISH);
  EXPECT_TRUE(gm()->m_isGameOver);
  EXPECT_EQ(gm()->m_localRanking, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(gm()->m_localRankingNames, (std::vector<std::string>{"P1", "P2"}));
}

// Every kind but Quick ends when a seat has all its pieces home; Quick with the first.
TEST_F(LudoLocalRulesTest, EveryKindOfGameEnds) {
  for (const M::GameKind kind : {M::GameKind::Normal, M::GameKind::Master, M::GameKind::Fire, M::GameKind::Quick}) {
    SCOPED_TRACE(static_cast<int>(kind));
    LDLocalInfo r = Record(kind, 2);
    r.fight = {true, false, false, false};
    if (kind != M::GameKind::Quick)
      for (int32_t k = 0; k < 3; ++k) At(r, 0, k, 57);
    At(r, 0, 3, 56);
    ASSERT_TRUE(Continue(r));
    Throw({1});
    EXPECT_EQ(P(0, 3)->m_status, PieceStatus::FINISH);
    EXPECT_TRUE(gm()->m_isGameOver);
    EXPECT_EQ(gm()->m_localRanking, (std::vector<int32_t>{0, 1}));
  }
}

// Until its seat has captured, a piece of a game other than Normal passes its turning square
// and circles; an exact count to the centre does not finish it.
TEST_F(LudoLocalRulesTest, AnUnfoughtPieceCirclesInEveryKindButNormal) {
  struct Case {
    M::GameKind kind;
    bool fought;
    int32_t index;  // after 6 from 51, then the 1 by itself
    PieceStatus status;
  };
  const Case cases[] = {{M::GameKind::Normal, false, 57, PieceStatus::FINISH},
                        {M::GameKind::Master, false, 6, PieceStatus::ONTHEWAY},
                        {M::GameKind::Fire, false, 6, PieceStatus::ONTHEWAY},
                        {M::GameKind::Quick, false, 6, PieceStatus::ONTHEWAY},
                        {M::GameKind::Master, true, 57, PieceStatus::FINISH}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.fought ? " fought" : ""));
    LDLocalInfo r = Record(c.kind, 2);
    r.fight[0] = c.fought;
    At(r, 0, 0, 51);
    At(r, 0, 1, 57);
    ASSERT_TRUE(Continue(r));
    // 6 and 1: the piece is offered both and takes the 6 through the step offer.
    ThrowFace(0, 6);
    ThrowFace(0, 1);
    ASSERT_TRUE(UntilQuiet());
    EXPECT_EQ(P(0, 0)->m_showSteps, (std::vector<int32_t>{6, 1}));
    localTable.offers.clear();
    Tap(P(0, 0));
    ASSERT_EQ(localTable.offers.size(), 1u);
    EXPECT_EQ(localTable.offers[0].steps, (std::vector<int32_t>{6, 1}));
    localTable.offers[0].choose(6);
    ASSERT_TRUE(UntilQuiet());
    EXPECT_EQ(P(0, 0)->m_status, c.status);
    if (c.status == PieceStatus::ONTHEWAY) {
      EXPECT_EQ(P(0, 0)->m_mapIndex, c.index);
      EXPECT_EQ(P(0, 0)->m_curPosIndex, LDConfig::SeatPaths[0][static_cast<size_t>(c.index)]);
    }
  }
}

// Master stacks: a stack moves by half of an even value; it blocks the values that would reach
// or pass it, on either side of the track's end.
TEST_F(LudoLocalRulesTest, MasterStacksMoveByHalfAndBlock) {
  {
    SCOPED_TRACE("a stacked piece offered 3 and 4");
    LDLocalInfo r = Record(M::GameKind::Master, 2);
    At(r, 0, 0, 30);
    Stack(r, 0, 0, 1);
    ASSERT_TRUE(Continue(r));
    EXPECT_EQ(P(0, 0)->m_isLink, LinkStatus::LINK);
    EXPECT_EQ(P(0, 1)->m_isLink, LinkStatus::BYLINK);
    EXPECT_EQ(P(0, 0)->CalcShowStep({3, 4}), std::vector<int32_t>{4});
    board()->OnPlayerMove(0, {3, 4}, false);
    Tap(P(0, 0));
    ASSERT_TRUE(UntilQuiet());
    EXPECT_EQ(P(0, 0)->m_mapIndex, 32);
    EXPECT_EQ(P(0, 0)->m_curPosIndex, LDConfig::SeatPaths[0][32]);
    EXPECT_EQ(P(0, 0)->m_isLink, LinkStatus::LINK);
    EXPECT_EQ(P(0, 1)->m_isLink, LinkStatus::BYLINK);
    // Onto a safe square (index 35 is Yellow's start) the stack comes apart.
    ASSERT_TRUE(LDConfig::IsSafeCell(LDConfig::SeatPaths[0][35]));
    gm()->m_curTurn = 0;
    board()->OnPlayerMove(0, {6}, false);
    Tap(P(0, 0));
    ASSERT_TRUE(UntilQuiet());
    EXPECT_EQ(P(0, 0)->m_mapIndex, 35);
    EXPECT_EQ(P(0, 1)->m_mapIndex, 35);
    EXPECT_EQ(P(0, 1)->m_curPosIndex, LDConfig::SeatPaths[0][35]);
    EXPECT_EQ(P(0, 0)->m_isLink, LinkStatus::NOLINK);
    EXPECT_EQ(P(0, 1)->m_isLink, LinkStatus::NOLINK);
    EXPECT_TRUE(P(0, 1)->gameObject()->activeSelf());
  }
  struct Case {
    const char* what;
    int32_t piece;  // seat 0's lone piece
    int32_t stack;  // seat 0's index of seat 2's stack (or its own when own)
    bool own;
    std::vector<int32_t> offered;
  };
  const Case cases[] = {
      {"two cells ahead", 10, 12, false, {1}},
      {"at index 50", 48, 50, false, {1}},
      {"at index 51", 49, 51, false, {1}},
      {"over the track's end", 50, 0, true, {1}},
      {"none on the way", 10, 30, false, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LDLocalInfo r = Record(M::GameKind::Master, 2);
    At(r, 0, 0, c.piece);
    if (c.own) {
      At(r, 0, 1, c.stack);
      Stack(r, 0, 1, 2);
    } else {
      int32_t index2 = -1;
      for (int32_t k = 0; k <= 51; ++k)
        if (LDConfig::SeatPaths[2][k] == LDConfig::SeatPaths[0][static_cast<size_t>(c.stack)]) index2 = k;
      ASSERT_GE(index2, 0);
      At(r, 2, 0, index2);
      Stack(r, 2, 0, 1);
    }
    ASSERT_FALSE(LDConfig::IsSafeCell(LDConfig::SeatPaths[0][static_cast<size_t>(c.stack)]));
    ASSERT_TRUE(Continue(r));
    EXPECT_EQ(P(0, 0)->CalcShowStep({1, 2, 3, 4, 5, 6}), c.offered);
  }
}

}  // namespace
}  // namespace ludolocaltest
