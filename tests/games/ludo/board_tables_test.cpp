// The board tables against the independent board model (board_model.h), and the tables' own
// cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board_model.h"
#include "games/ludo/ld_config.h"

namespace ludotables {

using Game::Ludo::LDConfig;
using Game::Ludo::LDTools;
using Game::Ludo::MoveInfo;
namespace L = KorvelDomino::Ludo;
namespace M = ludomodel;

// The cast has no range check, so a case can also name an area that does not exist, such as At(5,
// 6).
MoveInfo At(int grid, int colour) { return MoveInfo(grid, static_cast<L::ChessMapArea>(colour)); }

// Only x and y are printed. A mismatch in z alone therefore shows two lists that look the same.
std::string Show(const std::vector<engine::Vector3>& points) {
  std::string s;
  for (const auto& p : points) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
  return s;
}

::testing::AssertionResult SamePoints(const std::vector<engine::Vector3>& got, const std::vector<engine::Vector3>& want) {
  // Sizes are compared first and the loop stops at the first difference, so want[i] is not read
  // past its end. The x and y get a tolerance of 1e-3 for float rounding, while z must be exactly
  // 0 whatever the wanted point holds.
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < got.size(); ++i)
    same = std::abs(got[i].x - want[i].x) < 1e-3f && std::abs(got[i].y - want[i].y) < 1e-3f && got[i].z == 0;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << Show(got) << "\nwant " << Show(want);
}

// The numbers index the table directly, so each must be a real cell. The -1 that closes a seat
// path must not be passed.
std::vector<engine::Vector3> CellsAt(const std::vector<int>& cells) {
  std::vector<engine::Vector3> out;
  for (int c : cells) out.push_back(LDConfig::CellPositions[c]);
  return out;
}

TEST(LudoBoardTables, EverySeatPathEntryIsTheModelsWalk) {
  for (int seat = 0; seat < 4; ++seat)
    for (int k = 0; k < LDConfig::kPathLength; ++k)
      EXPECT_EQ(LDConfig::SeatPaths[seat][k], M::PathCell(seat, k)) << "seat " << seat << " index " << k;
}

TEST(LudoBoardTables, CellPositionsAreTheModelsSquares) {
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 15; ++c) {
      // A negative number marks a square of the 15 by 15 grid that has no cell, and it has to be
      // skipped before it is used as an index.
      const int cell = M::CellOf({r, c});
      if (cell < 0) continue;
      const engine::Vector3 want = M::PositionOf({r, c});
      EXPECT_FLOAT_EQ(LDConfig::CellPositions[cell].x, want.x) << "cell " << cell;
      EXPECT_FLOAT_EQ(LDConfig::CellPositions[cell].y, want.y) << "cell " << cell;
      EXPECT_EQ(LDConfig::CellPosition(cell), LDConfig::CellPositions[cell]);
    }
}

TEST(LudoBoardTables, CellOfEveryServerPlaceForEachLocalColour) {
  for (int me = 0; me < 4; ++me)
    for (int colour = 0; colour < 4; ++colour)
      for (int grid = -5; grid <= 12; ++grid) {
        // Grids 0 to 12 are the 13 outer squares of a quarter, and -1 to -5 are the five squares
        // of the home column.
        const auto square = M::SquareOf(grid, colour, me);
        // Stops the test here, because the next check dereferences the square.
        ASSERT_TRUE(square.has_value());
        EXPECT_EQ(LDConfig::GetCellIndex(grid, colour, me), M::CellOf(*square))
            << "grid " << grid << " colour " << colour << " local colour " << me;
      }
  // Before the local colour is known (Orange) the board is not turned.
  for (int colour = 0; colour < 4; ++colour)
    for (int grid = -5; grid <= 12; ++grid)
      EXPECT_EQ(LDConfig::GetCellIndex(grid, colour, L::Orange), M::CellOf(*M::SquareOf(grid, colour, 0)));
}

TEST(LudoBoardTables, PlacesWithoutACellAnswerNoCell) {
  struct Case {
    int grid, colour;
  };
  // -6 is the centre and 102 the yard, real places without a cell. 13 and -7 lie one step past the
  // two ends of the range, and 4, -1 and 9 are no piece colours.
  const Case cases[] = {{-6, 0}, {101, 0}, {102, 3}, {13, 0}, {-7, 1}, {50, 2}, {3, 4}, {3, -1}, {0, 9}, {-1000, 0}};
  for (const auto& c : cases)
    for (int me = 0; me <= 4; ++me)
      EXPECT_EQ(LDConfig::GetCellIndex(c.grid, c.colour, me), LDConfig::kNoCell)
          << "grid " << c.grid << " colour " << c.colour << " local colour " << me;
}

// Every move the rules allow: each seat, path index and die value, for each local colour. The
// walk is the squares after the start up to the target (the centre being the piece's finish
// place); a walk within one quarter also begins with the square it stands on, unless it turns
// from the outer middle square into the home column.
TEST(LudoBoardTables, MovePathAndStepCountOfEveryLegalMove) {
  // Index 1 is the start square and 57 the centre, so k + v stops at 57: from 56 only a 1 can be
  // played, from 55 a 1 or a 2.
  for (int me = 0; me < 4; ++me)
    for (int seat = 0; seat < 4; ++seat)
      for (int k = 1; k <= 56; ++k)
        for (int v = 1; v <= 6 && k + v <= 57; ++v) {
          // The piece number matters only at the centre. There k + v is 57, so the piece is 1 each
          // time, and the other places are left to FinishSlotsTurnWithTheLocalColour.
          const int piece = (k + v) % 4;
          // The wanted points come from the seat alone, while the colours passed to GetMovePath
          // depend on the local colour. A table that forgot to turn the board would fail here.
          const M::ServerPlace from = M::ServerPlaceOf(seat, k, me), to = M::ServerPlaceOf(seat, k + v, me);
          std::vector<engine::Vector3> want;
          if (from.colour == to.colour && !(from.grid == 0 && to.grid < 0))
            want.push_back(M::WalkPointOf(*M::PathPlace(seat, k).square));
          for (int j = k + 1; j <= k + v; ++j) {
            // The centre has no square of its own, so an empty square stands for the finish place
            // of this piece.
            const M::Place p = M::PathPlace(seat, j);
            want.push_back(p.square ? M::WalkPointOf(*p.square) : M::FinishPlace(seat, piece));
          }
          const auto got = LDConfig::GetMovePath(At(from.grid, from.colour), At(to.grid, to.colour), piece, v, me);
          EXPECT_TRUE(SamePoints(got, want)) << "local colour " << me << " seat " << seat << " index " << k << " + " << v;
          EXPECT_EQ(LDTools::StepCount(from.grid, to.grid), v)
              << "seat " << seat << " index " << k << " + " << v << ": " << from.grid << " -> " << to.grid;
        }
}

TEST(LudoBoardTables, SafeAndFlipTipCellsAreTheModels) {
  // Copying into a set drops order and duplicates, so only membership is compared.
  const std::set<int> safe(LDConfig::SafeCells.begin(), LDConfig::SafeCells.end());
  EXPECT_EQ(safe, M::SafeCellSet());
  // The range runs two past both ends, so numbers that are no cell are asked as well.
  for (int cell = -2; cell < LDConfig::kCellCount + 2; ++cell)
    EXPECT_EQ(LDConfig::IsSafeCell(cell), M::SafeCellSet().count(cell) == 1) << "cell " << cell;
  // The bubble turns over on the right arm's outer column.
  std::set<int> outer;
  // Rows 6 to 8 are the width of the arm, and column 14 is the last of the 15.
  for (int r = 6; r <= 8; ++r) outer.insert(M::CellOf({r, 14}));
  EXPECT_EQ(std::set<int>(LDConfig::FlipTipCells.begin(), LDConfig::FlipTipCells.end()), outer);
}

// The way back home: from the piece's place along its path to its start square.
TEST(LudoBoardTables, BackHomePathWalksThePathBackToTheStart) {
  for (int me = 0; me < 4; ++me)
    for (int seat = 0; seat < 4; ++seat)
      for (int k = 1; k <= 57; ++k) {
        const int piece = k % 4;
        const M::ServerPlace at = M::ServerPlaceOf(seat, k, me);
        std::vector<engine::Vector3> want;
        // Both ends are included: index 1 gives a single point, the start itself, and index 57
        // gives 57 points beginning at the finish place. Unlike a move path, this walk begins with
        // the piece's own place in every case.
        for (int j = k; j >= 1; --j) {
          const M::Place p = M::PathPlace(seat, j);
          want.push_back(p.square ? M::WalkPointOf(*p.square) : M::FinishPlace(seat, piece));
        }
        // The owner's colour is passed separately because at.colour is only the quarter the piece
        // stands in. Two pieces on one square can have different starts to return to.
        const int colour = M::ColourOfArm(seat, me);
        EXPECT_TRUE(SamePoints(LDConfig::GetBackHomePath(At(at.grid, at.colour), colour, piece, me), want))
            << "local colour " << me << " seat " << seat << " index " << k;
      }
}

// These numbers are written out by hand, so a mistake shared by the model and the tables would
// still show.
TEST(LudoBoardTables, TheTablesOwnCases) {
  // The same server place is cell 19 for a Red player and cell 66 for a Green one, because the
  // board turns with the local colour.
  EXPECT_EQ(LDConfig::GetCellIndex(2, L::Green, L::Red), 19);
  EXPECT_EQ(LDConfig::GetCellIndex(2, L::Green, L::Green), 66);
  EXPECT_EQ(LDConfig::GetCellIndex(-1, 0, 0), 67);
  EXPECT_EQ(LDConfig::GetCellIndex(-5, 0, 0), 55);

  struct PathCase {
    MoveInfo from, to;
    int piece;
    std::vector<engine::Vector3> want;
  };
  // From -4 to the centre the walk is the square stood on (58), the last home square (55), and
  // then the finish place of piece 3.
  std::vector<engine::Vector3> toFinish = CellsAt({58, 55});
  toFinish.push_back(engine::Vector3(50.0f, -81.6f, 0));
  // The first walk stays in one quarter, so three steps give four points. The second crosses over:
  // 12, then 0, 1 and 2 of the next quarter, which is four points for four steps. The number of
  // points is therefore no step count.
  const PathCase cases[] = {
      {At(3, 0), At(6, 0), 0, CellsAt({63, 60, 57, 54})},
      {At(11, 0), At(2, 1), 0, CellsAt({42, 30, 18, 19})},
      {At(0, 0), At(-2, 0), 0, CellsAt({67, 64})},
      {At(-4, 0), At(-6, 0), 3, toFinish},
  };
  // The die value is passed as 0 and the full walks are still expected, so they must follow from
  // the two places alone.
  for (const auto& c : cases)
    EXPECT_TRUE(SamePoints(LDConfig::GetMovePath(c.from, c.to, c.piece, 0, L::Red), c.want))
        << c.from.gridPos << " -> " << c.to.gridPos;

  const auto& seat2 = LDConfig::SeatPaths[2];
  EXPECT_EQ(std::vector<int>(seat2.begin(), seat2.begin() + 3), (std::vector<int>{2, 5, 8}));
  // The tail is the outer middle square, the five home squares, and -1 for the centre, which has
  // no cell.
  EXPECT_EQ(std::vector<int>(seat2.end() - 7, seat2.end()), (std::vector<int>{1, 4, 7, 10, 13, 16, -1}));

  struct StepCase {
    int from, to, steps;
  };
  // From 10 to 3 the walk passes the end of a quarter of 13 squares: 3 - 10 + 13 = 6. In the home
  // column the grid falls as the piece advances, so -1 to -3 is 2 steps.
  for (const auto& c : {StepCase{10, 3, 6}, StepCase{0, -1, 1}, StepCase{-1, -3, 2}, StepCase{2, 6, 4}})
    EXPECT_EQ(LDTools::StepCount(c.from, c.to), c.steps) << c.from << " -> " << c.to;
}

// Walks the board has no squares for give no points at all, so a mover never tweens over
// the wrong cells.
TEST(LudoBoardTables, WalksTheBoardCannotDrawAreEmpty) {
  struct Case {
    MoveInfo from, to;
    const char* what;
  };
  // A die moves a piece six squares at most, fewer than the 13 of a quarter, so a legal walk ends
  // in its own quarter or the next. The home column is entered from grid 0 only.
  const Case cases[] = {
      {At(6, 0), At(3, 0), "behind the piece in its quarter"},
      {At(-3, 0), At(-1, 0), "backwards in the home column"},
      {At(5, 0), At(3, 2), "two quarters ahead"},
      {At(5, 0), At(3, 3), "three quarters ahead"},
      {At(4, 0), At(-1, 0), "into the home column away from its mouth"},
      {At(-2, 0), At(3, 1), "out of the home column"},
      {At(-6, 0), At(-6, 1), "out of the centre"},
      {At(3, 0), At(13, 0), "to a position that does not exist"},
      {At(3, 0), At(-7, 0), "below the centre"},
      {At(3, 0), At(5, 6), "in an area that does not exist"},
      {At(102, 0), At(2, 0), "from the yard"},
  };
  for (const auto& c : cases) EXPECT_TRUE(LDConfig::GetMovePath(c.from, c.to, 0, 0, L::Red).empty()) << c.what;
  // A piece index outside 0..3 has no finish place.
  EXPECT_TRUE(LDConfig::GetMovePath(At(-4, 0), At(-6, 0), 4, 0, L::Red).empty());
}

TEST(LudoBoardTables, FinishSlotsTurnWithTheLocalColour) {
  for (int me = 0; me < 4; ++me)
    for (int colour = 0; colour < 4; ++colour)
      for (int piece = 0; piece < 4; ++piece)
        EXPECT_EQ(LDConfig::GetFinishSlot(colour, piece, me), M::FinishPlace(M::ArmOfColour(colour, me), piece));
  // An unknown colour or piece answers the zero vector, whereas GetMovePath answers an empty list
  // for a bad piece.
  EXPECT_EQ(LDConfig::GetFinishSlot(5, 0, 0), engine::Vector3::zero());
  EXPECT_EQ(LDConfig::GetFinishSlot(0, 4, 0), engine::Vector3::zero());
}

}  // namespace ludotables
