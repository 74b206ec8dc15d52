#pragma once
// An independent model of the Ludo board for checking the board tables. It is built from the
// public rules of Ludo and the drawn cell positions only, never from the client's tables:
//
// - The board is the usual 15 × 15 grid (row 0 at the top of the screen); the cross is the
//   four arms of 6 rows × 3 squares around the 3 × 3 centre. Cells are numbered row by row over
//   the cross from the top: the top arm 0-17, the three middle rows 18-53 (6 squares of the left
//   arm, then 6 of the right), the bottom arm 54-71.
// - The track has 52 squares, 13 per arm: the arm's two side lines of 6 and its outer middle
//   square. It runs clockwise on the screen (bottom, left, top, right), jumping diagonally at
//   the inner corners. A quarter turn clockwise on the screen carries the bottom arm onto the
//   left arm, the left onto the top, and so on.
// - Arm 0 is the bottom (the local player's seat), 1 left, 2 top, 3 right. A seat's piece
//   starts on its arm's left-hand side line, second square from the outer end, walks 51 track
//   squares to its arm's outer middle square, then the 5 squares of its home column to the
//   centre: 56 steps from the start. In path indices: 1 the start, 51 the outer middle square,
//   52-56 the home column, 57 the centre; 0 is the square just before the start.
// - The server names a place by (grid, colour): 0 the arm's outer middle square, 1 its outer
//   corner, 2 the start, 3-6 inwards along the arm, 7-12 outwards along the next arm; -1..-5 the
//   home column from the outside in; -6 the centre. The arm of a colour is turned by the local
//   colour: arm = (colour - local colour) mod 4.
// - Safe squares: the four starts and the square 8 ahead of each. A single piece of another
//   colour on a square that is not safe is captured; two or more pieces of one colour block it.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/math.h"

namespace ludomodel {

struct Square {
  int row = 0, col = 0;
  friend bool operator==(const Square&, const Square&) = default;
};

// A quarter turn clockwise on the screen about the centre square (7, 7).
inline Square Turn(Square s, int times = 1) {
  for (int i = 0; i < ((times % 4) + 4) % 4; ++i) s = Square{s.col, 14 - s.row};
  return s;
}

// The cell number of a square of the cross; -1 for the centre and outside the cross.
inline int CellOf(Square s) {
  const int r = s.row, c = s.col;
  if (r >= 0 && r <= 5 && c >= 6 && c <= 8) return 3 * r + (c - 6);
  if (r >= 6 && r <= 8 && c >= 0 && c <= 5) return 18 + 12 * (r - 6) + c;
  if (r >= 6 && r <= 8 && c >= 9 && c <= 14) return 18 + 12 * (r - 6) + 6 + (c - 9);
  if (r >= 9 && r <= 14 && c >= 6 && c <= 8) return 54 + 3 * (r - 9) + (c - 6);
  return -1;
}

// The drawn position of a square, from the board's lists of column and row positions.
inline engine::Vector3 PositionOf(Square s) {
  static const float topX[3] = {-68.0f, 1.0f, 70.4f}, bottomX[3] = {-68.0f, 1.0f, 69.0f};
  static const float topY[6] = {481.2f, 412.8f, 343.0f, 273.2f, 205.7f, 135.6f};
  static const float bottomY[6] = {-139.5f, -209.3f, -278.1f, -346.7f, -416.4f, -485.8f};
  static const float leftX[6] = {-482.8f, -413.5f, -344.6f, -275.3f, -206.4f, -137.2f};
  static const float rightX[6] = {139.0f, 208.3f, 277.1f, 346.3f, 415.4f, 484.7f};
  static const float middleY[3] = {67.9f, -1.66f, -70.15f};
  if (s.row <= 5) return {topX[s.col - 6], topY[s.row], 0};
  if (s.row >= 9) return {bottomX[s.col - 6], bottomY[s.row - 9], 0};
  return {s.col <= 5 ? leftX[s.col] : rightX[s.col - 9], middleY[s.row - 6], 0};
}

// Where a walk draws a square: its position, except the middle of the right arm's home column,
// which walks draw at x 276.0.
inline engine::Vector3 WalkPointOf(Square s) {
  if (s == Square{7, 11}) return {276.0f, -1.66f, 0};
  return PositionOf(s);
}

// Where finished pieces stand in the centre, by arm and piece index.
inline engine::Vector3 FinishPlace(int arm, int pieceIndex) {
  static const engine::Vector3 places[4][4] = {
      {{0.0f, -33.0f, 0}, {-50.0f, -81.6f, 0}, {0.0f, -81.6f, 0}, {50.0f, -81.6f, 0}},
      {{-34.5f, 0.5f, 0}, {-82.0f, 48.8f, 0}, {-82.0f, 0.5f, 0}, {-82.0f, -48.8f, 0}},
      {{0.0f, 33.0f, 0}, {-50.0f, 81.6f, 0}, {0.0f, 81.6f, 0}, {50.0f, 81.6f, 0}},
      {{34.5f, 0.5f, 0}, {82.0f, 48.8f, 0}, {82.0f, 0.5f, 0}, {82.0f, -48.8f, 0}},
  };
  return places[arm][pieceIndex];
}

// The 52 track squares, clockwise, starting with the bottom arm's right-hand line.
inline const std::array<Square, 52>& Track() {
  static const std::array<Square, 52> track = [] {
    std::array<Square, 13> bottom{};
    int k = 0;
    for (int r = 9; r <= 14; ++r) bottom[k++] = {r, 8};  // right line, outwards
    bottom[k++] = {14, 7};                               // outer middle
    for (int r = 14; r >= 9; --r) bottom[k++] = {r, 6};  // left line, inwards
    std::array<Square, 52> t{};
    for (int arm = 0; arm < 4; ++arm)
      for (int i = 0; i < 13; ++i) t[13 * arm + i] = Turn(bottom[i], arm);
    return t;
  }();
  return track;
}

inline Square TrackAt(int i) { return Track()[((i % 52) + 52) % 52]; }

// Track index of an arm's outer middle square and of its start.
inline int OuterMiddle(int arm) { return 13 * arm + 6; }
inline int Start(int arm) { return 13 * arm + 8; }

// The home-column square `step` (1 outermost .. 5 innermost) of an arm.
inline Square HomeColumn(int arm, int step) { return Turn(Square{14 - step, 7}, arm); }

// A place on a seat's path: a square, or the centre.
struct Place {
  std::optional<Square> square;  // empty: the centre
};

inline Place PathPlace(int arm, int index) {
  if (index == 57) return {};
  if (index >= 52) return {HomeColumn(arm, index - 51)};
  return {TrackAt(Start(arm) + index - 1)};
}

inline int PathCell(int arm, int index) {
  const Place p = PathPlace(arm, index);
  return p.square ? CellOf(*p.square) : -1;
}

// The server's name for a path place: (grid position, colour).
struct ServerPlace {
  int grid = 0;
  int colour = 0;
};

inline int ColourOfArm(int arm, int localColour) { return (arm + localColour) % 4; }
inline int ArmOfColour(int colour, int localColour) { return ((colour - localColour) % 4 + 4) % 4; }

inline ServerPlace ServerPlaceOf(int arm, int index, int localColour) {
  if (index == 57) return {-6, ColourOfArm(arm, localColour)};
  if (index >= 52) return {-(index - 51), ColourOfArm(arm, localColour)};
  // Which arm's quarter the square is in, counted from the outer middle square.
  const int fromOwnMiddle = (Start(arm) + index - 1 - OuterMiddle(arm) + 52) % 52;
  const int quarterArm = (arm + fromOwnMiddle / 13) % 4;
  return {fromOwnMiddle % 13, ColourOfArm(quarterArm, localColour)};
}

// The square the server names; empty for the centre, a yard value or anything unknown.
inline std::optional<Square> SquareOf(int grid, int colour, int localColour) {
  if (colour < 0 || colour > 3) return std::nullopt;
  const int arm = ArmOfColour(colour, localColour);
  if (grid >= 0 && grid <= 12) return TrackAt(OuterMiddle(arm) + grid);
  if (grid >= -5 && grid <= -1) return HomeColumn(arm, -grid);
  return std::nullopt;
}

inline std::set<int> SafeCellSet() {
  std::set<int> cells;
  for (int arm = 0; arm < 4; ++arm) {
    cells.insert(CellOf(TrackAt(Start(arm))));
    cells.insert(CellOf(TrackAt(Start(arm) + 8)));
  }
  return cells;
}

// What a piece that ends its move on a square does to the other colours there.
struct Encounter {
  std::set<int> captured;  // colours sent home
  std::set<int> blocking;  // colours that hold the square with two or more pieces
};

// `others`: pieces per colour already on the square (the mover's own colour is ignored).
inline Encounter Meet(int moverColour, bool safeSquare, const std::map<int, int>& others) {
  Encounter e;
  for (const auto& [colour, count] : others) {
    if (colour == moverColour || count <= 0) continue;
    if (count >= 2) {
      e.blocking.insert(colour);
    } else if (!safeSquare) {
      e.captured.insert(colour);
    }
  }
  return e;
}

}  // namespace ludomodel
