/*
 * Maps places on the Ludo board to cells and drawing positions. A place is an area colour plus a
 * grid position: ViewArea turns the colour so that the local player's area lies at the bottom,
 * AreaPosition turns the grid position into a table column, and the tables give the cell or point.
 * Move paths and ways back home use the same tables, which must therefore keep one order of areas:
 * bottom, left, top, right. Overloads without meArea take it from LDGameManager.
 */
#include "games/ludo/ld_config.h"

#include <algorithm>
#include <cstdlib>

#include "games/ludo/ld_game_manager.h"
#include "games/ludo/piece.h"

namespace Game::Ludo {

namespace {

using engine::Vector3;

// Cells are numbered row by row from the top: 0-17 the top arm (6 rows of 3), 18-53 the middle
// band (3 rows of 12, six on each side of the centre), 54-71 the bottom arm. Cell 41 is 18 + 1 *
// 12 + 11 and so lies at (484.7, -1.66).
std::array<Vector3, LDConfig::kCellCount> BuildCellPositions() {
  const float armX[3] = {-68.0f, 1.0f, 70.4f};
  const float topY[6] = {481.2f, 412.8f, 343.0f, 273.2f, 205.7f, 135.6f};
  const float leftX[6] = {-482.8f, -413.5f, -344.6f, -275.3f, -206.4f, -137.2f};
  const float rightX[6] = {139.0f, 208.3f, 277.1f, 346.3f, 415.4f, 484.7f};
  const float middleY[3] = {67.9f, -1.66f, -70.15f};
  const float bottomX[3] = {-68.0f, 1.0f, 69.0f};
  const float bottomY[6] = {-139.5f, -209.3f, -278.1f, -346.7f, -416.4f, -485.8f};
  std::array<Vector3, LDConfig::kCellCount> cells{};
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 3; ++col) cells[row * 3 + col] = Vector3(armX[col], topY[row], 0);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 12; ++col)
      cells[18 + row * 12 + col] = Vector3(col < 6 ? leftX[col] : rightX[col - 6], middleY[row], 0);
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 3; ++col) cells[54 + row * 3 + col] = Vector3(bottomX[col], bottomY[row], 0);
  return cells;
}

}  // namespace

const std::array<Vector3, LDConfig::kCellCount> LDConfig::CellPositions = BuildCellPositions();

// One row per view area. Position 0 is the middle cell at the arm's outer end, 1-6 run inwards
// along its side, 7-12 outwards along the next arm, and 13-17 are the home column from the outside
// in. The path sums below rely on this order.
const std::array<std::array<int32_t, LDConfig::kAreaPositions>, 4> LDConfig::AreaCells = {{
    {70, 69, 66, 63, 60, 57, 54, 47, 46, 45, 44, 43, 42, 67, 64, 61, 58, 55},
    {30, 18, 19, 20, 21, 22, 23, 15, 12, 9, 6, 3, 0, 31, 32, 33, 34, 35},
    {1, 2, 5, 8, 11, 14, 17, 24, 25, 26, 27, 28, 29, 4, 7, 10, 13, 16},
    {41, 53, 52, 51, 50, 49, 48, 56, 59, 62, 65, 68, 71, 40, 39, 38, 37, 36},
}};

// Must stay below CellPositions and AreaCells: statics of one source file are initialised in the
// order of their definitions.
const std::array<std::array<Vector3, LDConfig::kAreaPositions>, 4> LDConfig::AreaCellPositions = [] {
  std::array<std::array<Vector3, kAreaPositions>, 4> out{};
  for (int a = 0; a < 4; ++a)
    for (int p = 0; p < kAreaPositions; ++p) out[a][p] = CellPositions[AreaCells[a][p]];
  // The right arm's middle home-column cell is drawn a little further in than its cell.
  out[3][15] = Vector3(276.0f, -1.66f, 0);
  return out;
}();

// The whole way of a piece whose view area is s: indices 0-11 are its own positions 1-12, 12-50
// the other three areas with 13 each, 51 its own position 0, 52-56 its home column, and 57 holds
// -1 because the finish has no cell. GetPathIndex and GetBackHomePath count by the same layout.
const std::array<std::array<int32_t, LDConfig::kPathLength>, 4> LDConfig::SeatPaths = [] {
  std::array<std::array<int32_t, kPathLength>, 4> out{};
  for (int s = 0; s < 4; ++s) {
    auto& path = out[s];
    int k = 0;
    for (int p = 1; p <= 12; ++p) path[k++] = AreaCells[s][p];
    for (int d = 1; d <= 3; ++d)
      for (int p = 0; p <= 12; ++p) path[k++] = AreaCells[(s + d) % 4][p];
    path[k++] = AreaCells[s][0];
    for (int p = 13; p <= 17; ++p) path[k++] = AreaCells[s][p];
    path[k] = -1;
  }
  return out;
}();

const std::array<std::array<Vector3, 4>, 4> LDConfig::HomeSlots = {{
    {Vector3(-375.7f, -246.8f, 0), Vector3(-245.0f, -246.8f, 0), Vector3(-375.7f, -375.4f, 0),
     Vector3(-245.0f, -375.4f, 0)},
    {Vector3(-375.7f, 378.3f, 0), Vector3(-245.0f, 378.3f, 0), Vector3(-375.7f, 246.6f, 0),
     Vector3(-245.0f, 246.6f, 0)},
    {Vector3(246.4f, 378.3f, 0), Vector3(377.0f, 378.3f, 0), Vector3(246.4f, 246.8f, 0), Vector3(377.0f, 246.8f, 0)},
    {Vector3(246.4f, -246.8f, 0), Vector3(377.0f, -246.8f, 0), Vector3(246.4f, -375.4f, 0),
     Vector3(377.0f, -375.4f, 0)},
}};

const std::array<std::array<Vector3, 4>, 4> LDConfig::FinishSlots = {{
    {Vector3(0.0f, -33.0f, 0), Vector3(-50.0f, -81.6f, 0), Vector3(0.0f, -81.6f, 0), Vector3(50.0f, -81.6f, 0)},
    {Vector3(-34.5f, 0.5f, 0), Vector3(-82.0f, 48.8f, 0), Vector3(-82.0f, 0.5f, 0), Vector3(-82.0f, -48.8f, 0)},
    {Vector3(0.0f, 33.0f, 0), Vector3(-50.0f, 81.6f, 0), Vector3(0.0f, 81.6f, 0), Vector3(50.0f, 81.6f, 0)},
    {Vector3(34.5f, 0.5f, 0), Vector3(82.0f, 48.8f, 0), Vector3(82.0f, 0.5f, 0), Vector3(82.0f, -48.8f, 0)},
}};

// In each view area these are positions 2 and 10 (cells 66 and 44 for area 0), so the set holds
// however the board is turned.
const std::array<int32_t, 8> LDConfig::SafeCells = {5, 6, 19, 27, 44, 52, 65, 66};
const std::array<int32_t, 3> LDConfig::FlipTipCells = {29, 41, 53};
const std::vector<std::vector<int32_t>> LDConfig::PlayerColors = {{0, 2}, {0, 1, 2}, {0, 1, 2, 3}};

int32_t LDConfig::MeArea() { return LDGameManager::Inst ? LDGameManager::Inst->m_meArea : kOrange; }

int32_t LDConfig::ViewArea(int32_t areaColour) { return ViewArea(areaColour, MeArea()); }

int32_t LDConfig::ViewArea(int32_t areaColour, int32_t meArea) {
  if (areaColour < 0 || areaColour > 3) return -1;
  // Without a local colour yet (Orange) the board is not turned.
  if (meArea < 0 || meArea > 3) return areaColour;
  // Adding 4 keeps the remainder from going negative: area 1 seen by colour 2 gives (1 - 2 + 4) %
  // 4 = 3, the right arm.
  return (areaColour - meArea + 4) % 4;
}

bool LDConfig::IsKnownGridPosition(int32_t gridPos) {
  return (gridPos >= FinishPos && gridPos <= 12) || gridPos > HomeGridAbove;
}

namespace {

// 0..12 the track, -1..-6 as 13..18; -1 for anything else.
int32_t AreaPosition(int32_t gridPos) {
  if (gridPos >= 0 && gridPos <= 12) return gridPos;
  if (gridPos >= LDConfig::FinishPos && gridPos < 0) return 12 - gridPos;
  return -1;
}

}  // namespace

int32_t LDConfig::GetCellIndex(int32_t gridPos, int32_t areaColour) {
  return GetCellIndex(gridPos, areaColour, MeArea());
}

int32_t LDConfig::GetCellIndex(int32_t gridPos, int32_t areaColour, int32_t meArea) {
  const int32_t area = ViewArea(areaColour, meArea);
  const int32_t p = AreaPosition(gridPos);
  // The finish maps to 18, past the last cell position, so it has no cell; GetFinishSlot gives its
  // place.
  if (area < 0 || p < 0 || p >= kAreaPositions) return kNoCell;
  return AreaCells[area][p];
}

engine::Vector3 LDConfig::GetFinishSlot(int32_t areaColour, int32_t pieceIndex) {
  return GetFinishSlot(areaColour, pieceIndex, MeArea());
}

engine::Vector3 LDConfig::GetFinishSlot(int32_t areaColour, int32_t pieceIndex, int32_t meArea) {
  const int32_t area = ViewArea(areaColour, meArea);
  if (area < 0 || pieceIndex < 0 || pieceIndex > 3) return Vector3::zero();
  return FinishSlots[area][pieceIndex];
}

engine::Vector3 LDConfig::CellPosition(int32_t cell) {
  return cell >= 0 && cell < kCellCount ? CellPositions[cell] : Vector3::zero();
}

bool LDConfig::IsSafeCell(int32_t cell) {
  return std::find(SafeCells.begin(), SafeCells.end(), cell) != SafeCells.end();
}

bool LDConfig::IsFlipTipCell(int32_t cell) {
  return std::find(FlipTipCells.begin(), FlipTipCells.end(), cell) != FlipTipCells.end();
}

int32_t LDConfig::GetPathIndex(int32_t gridPos, int32_t areaColour, int32_t seat, int32_t meArea) {
  const int32_t area = ViewArea(areaColour, meArea);
  if (area < 0 || seat < 0 || seat > 3) return -1;
  const int32_t ahead = (area - seat + 4) % 4;
  if (gridPos >= 0 && gridPos <= 12) {
    // For seat 0, position 3 of area 1 is 12 + 0 + 3 = 15, and position 12 of area 3 is 12 + 26 +
    // 12 = 50.
    if (ahead > 0) return 12 + 13 * (ahead - 1) + gridPos;
    // The own position 0 comes at the end of the round, not at its start.
    return gridPos == 0 ? 51 : gridPos - 1;
  }
  // Only the piece's own home column is on its way: -1 gives 52, -6 gives 57.
  if (ahead == 0 && gridPos >= FinishPos && gridPos < 0) return 51 - gridPos;
  return -1;
}

std::vector<engine::Vector3> LDConfig::GetMovePath(const MoveInfo& from, const MoveInfo& to, int32_t pieceIndex,
                                                   int32_t steps) {
  return GetMovePath(from, to, pieceIndex, steps, MeArea());
}

std::vector<engine::Vector3> LDConfig::GetMovePath(const MoveInfo& from, const MoveInfo& to, int32_t pieceIndex,
                                                   int32_t /*steps*/, int32_t meArea) {
  const int32_t a1 = ViewArea(from.area, meArea), a2 = ViewArea(to.area, meArea);
  const int32_t s = AreaPosition(from.gridPos), e = AreaPosition(to.gridPos);
  if (a1 < 0 || a2 < 0 || s < 0 || e < 0 || s == kFinishPosition || pieceIndex < 0 || pieceIndex > 3) return {};
  std::vector<engine::Vector3> points;
  auto add = [&](int32_t area, int32_t j) {
    points.push_back(j < kFinishPosition ? AreaCellPositions[area][j] : FinishSlots[area][pieceIndex]);
  };
  if (a1 == a2) {
    if (e < s) return {};
    // The home column is entered from position 0 only.
    if (e >= 13 && s >= 1 && s <= 12) return {};
    // Within one area the list begins with the start place: 3 to 6 gives 3, 4, 5, 6. From 0 into
    // the home column it begins at 13, as 1-12 are not on that way.
    const int32_t first = (e >= 13 && s == 0) ? 13 : s;
    for (int32_t j = first; j <= e; ++j) add(a1, j);
    return points;
  }
  // A move reaches no further than the next area and never leaves a home column. Here the start
  // place is not in the list: 10 to position 2 of the next area gives 11, 12, 0, 1, 2.
  if (a2 != (a1 + 1) % 4 || s >= 13) return {};
  for (int32_t j = s + 1; j <= 12; ++j) add(a1, j);
  int32_t j = 0;
  if (e >= 13) {
    // The next area's home column is entered through its position 0, then 1-12 are skipped.
    add(a2, 0);
    j = 13;
  }
  for (; j <= e; ++j) add(a2, j);
  return points;
}

std::vector<engine::Vector3> LDConfig::GetBackHomePath(const MoveInfo& current, const Piece& piece) {
  return GetBackHomePath(current, piece.m_type, piece.m_pieceIndex, MeArea());
}

std::vector<engine::Vector3> LDConfig::GetBackHomePath(const MoveInfo& current, int32_t colour, int32_t pieceIndex,
                                                       int32_t meArea) {
  const int32_t seat = ViewArea(colour, meArea);
  const int32_t at = GetPathIndex(current.gridPos, current.area, seat, meArea);
  // The walk back ends at index 1, the area's position 2, so a piece at index 0 gets an empty
  // path.
  if (at < 1 || pieceIndex < 0 || pieceIndex > 3) return {};
  std::vector<engine::Vector3> points;
  for (int32_t k = at; k >= 1; --k) {
    // The place of path index k as (area, position), so points match the walk's own.
    int32_t area = seat, pos = 0;
    if (k <= 11) {
      pos = k + 1;
    } else if (k <= 50) {
      area = (seat + 1 + (k - 12) / 13) % 4;
      pos = (k - 12) % 13;
    } else if (k == 51) {
      pos = 0;
    } else {
      // The reverse of GetPathIndex: 52-57 become positions 13-18, and 18 takes the piece's finish
      // slot.
      pos = k - 39;
    }
    points.push_back(pos < kFinishPosition ? AreaCellPositions[area][pos] : FinishSlots[area][pieceIndex]);
  }
  return points;
}

int32_t LDTools::StepCount(int32_t from, int32_t to) {
  if (to < from) {
    // A lower number means the next area or a place deeper in the home column. Both count on from
    // 13: 10 to 2 is 15 - 10 = 5, and so is 10 to -2 (11, 12, 0, -1, -2).
    to = std::abs(to) + 13;
    // The home column starts right after 0, so 0 counts as 13 here: 0 to -3 is 16 - 13 = 3.
    if (from == 0) from = 13;
  }
  // A start inside the home column is shifted the same way: -2 to -5 is 18 - 15 = 3.
  const int32_t f = from < 0 ? 13 - from : from;
  return to - f;
}

}  // namespace Game::Ludo
