// The pieces of the real board: their look and stacks, and the moves the server orders, played
// from real move messages through the Ludo queue on the fake clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/ludo/board_fixture.h"

namespace ludoboardtest {

using Game::Ludo::LDConfig;

namespace {

::testing::AssertionResult Near(const engine::Vector3& got, const engine::Vector3& want, float eps = 0.05f) {
  if (std::fabs(got.x - want.x) <= eps && std::fabs(got.y - want.y) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y
                                       << ")";
}

engine::Vector3 Place(Piece* p) { return p->m_rect->localPosition(); }
// A move starts inside the frame that handles its message, so times measured from the move's
// start are good to one frame of the fixture's waits.
constexpr float kFrame = 1.0f / 64.0f;

float ScaleOf(Piece* p) { return p->DisplayScale().x; }
engine::Vector3 SideOf(Piece* p) { return p->m_pos->localPosition(); }

}  // namespace

TEST_F(LudoBoardTest, PiecesOfBothColoursStandInTheirYards) {
  StartWith({}, {});
  for (int k = 0; k < 4; ++k) {
    Piece* mine = piece(k);
    Piece* theirs = piece(20 + k);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->m_status, PieceStatus::HOME);
    EXPECT_TRUE(Near(Place(mine), LDConfig::HomeSlots[0][k]));
    EXPECT_TRUE(Near(Place(theirs), LDConfig::HomeSlots[2][k]));
    EXPECT_EQ(mine->gameObject()->name(), std::to_string(k));
  }
}

// A walk of 4 cells: 0.165 s a cell, a 0.01 s pause at each step sound, one sound per cell and
// none for the last waypoint (the path of one quarter starts with the cell the piece is on).
TEST_F(LudoBoardTest, AWalkOfFourCellsTakesItsStepsWithAPauseAtEachSound) {
  StartWith({Chess(0, L::Red, 2), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Piece* p = piece(0);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(Near(Place(p), LDConfig::CellPositions[66]));
  const int64_t released = Released();
  PushMove({{0, L::Red, 6}});
  ASSERT_FALSE(acts.empty());
  const float start = acts.front().first;
  EXPECT_TRUE(p->m_isMoving);
  // Half way the message is still in play.
  ASSERT_TRUE(RunUntil([&] { return engine::Time::time() >= start + 0.4f; }, 1.0f));
  EXPECT_EQ(Released(), released);
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f));
  const float took = moveEnds.front().time - start;
  EXPECT_NEAR(took, 4 * 0.165f + 4 * 0.01f, kFrame);
  EXPECT_EQ(moveEnds.front().colour, L::Red);
  EXPECT_EQ(moveEnds.front().points, 4);
  EXPECT_EQ(SoundsSince(start), std::vector<std::string>(4, "Assets/GameData/Sounds/token_move"));
  EXPECT_TRUE(Near(Place(p), LDConfig::CellPositions[54]));
  EXPECT_EQ(p->m_curPosIndex, 54);
  EXPECT_FALSE(p->m_isMoving);
  EXPECT_EQ(p->m_moveInfo.gridPos, 6);
  EXPECT_EQ(Released(), released + 1);
}

// A stack walks half the dice value: two cells report four points.
TEST_F(LudoBoardTest, AStacksWalkOfTwoCellsReportsFourPoints) {
  StartWith({Chess(0, L::Red, 3, 1, 1), Chess(1, L::Red, 3, 0, 0), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  ASSERT_EQ(piece(0)->m_isLink, LinkStatus::LINK);
  ASSERT_EQ(piece(1)->m_isLink, LinkStatus::BYLINK);
  EXPECT_FALSE(piece(1)->gameObject()->activeSelf());
  PushMove({{0, L::Red, 5}});
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f));
  EXPECT_EQ(moveEnds.front().points, 4);
  EXPECT_TRUE(Near(Place(piece(0)), LDConfig::CellPositions[57]));
  // The carried piece stays hidden with its carrier.
  EXPECT_FALSE(piece(1)->gameObject()->activeSelf());
}

// A move to the finish marks the piece finished before it walks; the arrival sound plays at
// the walk's nominal end, before the pauses have run out.
TEST_F(LudoBoardTest, AMoveToTheFinishFinishesFirstAndSoundsTheArrivalAtTheNominalEnd) {
  StartWith({Chess(0, L::Red, -3), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Piece* p = piece(0);
  ASSERT_TRUE(Near(Place(p), LDConfig::CellPositions[61]));
  const int64_t released = Released();
  PushMove({{0, L::Red, -6}});
  ASSERT_FALSE(acts.empty());
  const float start = acts.front().first;
  EXPECT_EQ(p->m_status, PieceStatus::FINISH);
  EXPECT_TRUE(p->m_isMoving);
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f));
  float arrived = -1;
  for (const auto& s : sounds)
    if (s.what == "Assets/GameData/Ludo/Sounds/token_arrive") arrived = s.time;
  ASSERT_GE(arrived, 0.0f) << "no arrival sound";
  EXPECT_NEAR(arrived - start, 3 * 0.165f, kFrame);
  EXPECT_LT(arrived, moveEnds.front().time);
  EXPECT_EQ(moveEnds.front().points, 3);
  EXPECT_TRUE(Near(Place(p), LDConfig::FinishSlots[0][0]));
  EXPECT_FLOAT_EQ(ScaleOf(p), 0.52f);
  EXPECT_EQ(Released(), released + 1);
}

// Leaving the yard takes the time the server gives and counts as a six.
TEST_F(LudoBoardTest, LeavingTheYardTakesTheServersTimeAndReportsSix) {
  StartWith({}, {});
  Piece* p = piece(1);
  PushMove({{1, L::Red, 2}}, 900);
  ASSERT_FALSE(acts.empty());
  const float start = acts.front().first;
  EXPECT_EQ(p->m_status, PieceStatus::ONTHEWAY);
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f, 0.004f));
  EXPECT_NEAR(moveEnds.front().time - start, 0.9f, kFrame);
  EXPECT_EQ(moveEnds.front().points, 6);
  EXPECT_TRUE(Near(Place(p), LDConfig::CellPositions[66]));
  EXPECT_EQ(p->m_curPosIndex, 66);
  EXPECT_EQ(SoundsSince(start), std::vector<std::string>{"Assets/GameData/Sounds/token_move"});
}

// A move to the cell the piece stands on is passed over: no sound, no move end, the message
// done at once.
TEST_F(LudoBoardTest, AMoveToTheCurrentCellIsPassedOverSilently) {
  StartWith({Chess(0, L::Red, 4), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  const int64_t released = Released();
  PushMove({{0, L::Red, 4}});
  EXPECT_EQ(Released(), released + 1);
  Run(1.0f);
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(moveEnds.empty());
  EXPECT_TRUE(Near(Place(piece(0)), LDConfig::CellPositions[60]));
  EXPECT_EQ(Released(), released + 1);
}

// A carrier sent home takes the piece it carries along; that piece shows the crying face.
TEST_F(LudoBoardTest, ACarrierSentHomeTakesItsPartnerHomeCrying) {
  StartWith({Chess(0, L::Red, 3, 1, 1), Chess(1, L::Red, 3, 0, 0), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Piece* carrier = piece(0);
  Piece* carried = piece(1);
  PushMove({{0, L::Red, 102}});
  Run(0.6f);
  EXPECT_EQ(carrier->m_status, PieceStatus::HOME);
  EXPECT_EQ(carried->m_status, PieceStatus::HOME);
  EXPECT_TRUE(Near(Place(carrier), LDConfig::HomeSlots[0][0]));
  EXPECT_TRUE(Near(Place(carried), LDConfig::HomeSlots[0][1]));
  EXPECT_TRUE(carried->gameObject()->activeSelf());
  EXPECT_EQ(carried->m_isLink, LinkStatus::NOLINK);
  EXPECT_EQ(carrier->m_isLink, LinkStatus::NOLINK);
  EXPECT_EQ(carrier->m_linkChessId, -1);
  EXPECT_FALSE(carrier->m_linkMark->activeSelf());
  engine::Transform* tip = carried->transform()->Find("PieceTip");
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->gameObject()->activeSelf());
  EXPECT_TRUE(tip->Find("cry")->gameObject()->activeSelf());
  EXPECT_FALSE(tip->Find("smile")->gameObject()->activeSelf());
}

}  // namespace ludoboardtest
