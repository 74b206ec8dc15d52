#pragma once
// The geometry of the Ludo board and the tuning values the board's parts share. The board is a
// cross of four arms of 6 rows × 3 cells; its 72 cells are numbered row by row from the top
// (0-17 the top arm, 18-53 the three middle rows, each 6 cells of the left arm then 6 of the
// right, 54-71 the bottom arm). Positions are board units, centre (0, 0), y up.
//
// Areas are view seats: area 0 at the bottom (the local or watched player), 1 left, 2 top,
// 3 right; pieces run clockwise on the screen. The server names a place by (grid position,
// area colour): 0..12 the area's track cells, -1..-5 its home column, -6 the finish, above 100
// a piece in its yard. Every lookup turns the colour into a view area by the game manager's
// local colour (`m_meArea`; colour - local colour, mod 4); the overloads taking `meArea` do the
// same for a given local colour.
//
// Lookups of places that do not exist answer "no cell" (-1), an empty path or the centre, never
// read outside the tables: the server's values reach them unchecked.
//
//   auto points = LDConfig::GetMovePath(piece.m_moveInfo, MoveInfo(-2, kRed), piece.m_pieceIndex, 2);
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "games/ludo/move_records.h"

class Piece;

namespace Game::Ludo {

class LDConfig {
 public:
  static constexpr int32_t kCellCount = 72;
  // Positions of an area: 0..12 track, 13..17 home column, 18 the finish.
  static constexpr int32_t kAreaPositions = 18;
  static constexpr int32_t kFinishPosition = 18;
  // Path indices 0..57: 1 the start cell, 57 the finish.
  static constexpr int32_t kPathLength = 58;
  static constexpr int32_t kEndOfPath = 57;
  static constexpr int32_t kNoCell = -1;

  // Values shared by pieces, dice, heads and effects.
  static constexpr int32_t DefaultRemain = 11;
  static constexpr float BubbleHideTime = 3;
  static constexpr float StepTime = 0.165f;
  static inline const engine::Vector3 SelectableScale{1, 1, 0};
  static inline const engine::Vector3 RestScale{0.76f, 0.76f, 0};
  static inline const engine::Vector3 SideSelectableScale{0.52f, 0.52f, 0};
  static inline const engine::Vector3 SideRestScale{0.4f, 0.4f, 0};
  static constexpr float RethrowCountTime = 2;
  static constexpr float TurnCountTime = 10;
  static constexpr float DiceFadeTime = 0.6f;
  static constexpr int32_t MySitId = 0;
  static constexpr int32_t FinishPos = -6;
  static constexpr int32_t FreeRethrowLevel = 1;
  // A released stacked piece goes to its finish slot when its cell is this value.
  static constexpr int32_t FinishSlotMark = -1000;
  static constexpr int32_t NoDiceValue = -1;
  // The cell of a piece at home in a local game.
  static constexpr int32_t LocalHomeCell = 200;
  // Grid positions above this are a piece in its yard.
  static constexpr int32_t HomeGridAbove = 100;

  static const std::array<engine::Vector3, kCellCount> CellPositions;
  // By area: the cells of positions 0..17.
  static const std::array<std::array<int32_t, kAreaPositions>, 4> AreaCells;
  // By area: the drawn point of positions 0..17.
  static const std::array<std::array<engine::Vector3, kAreaPositions>, 4> AreaCellPositions;
  // By seat: the cell of each path index; entry 57 is -1, the finish.
  static const std::array<std::array<int32_t, kPathLength>, 4> SeatPaths;
  // By seat and piece index: the yard places and the finish places.
  static const std::array<std::array<engine::Vector3, 4>, 4> HomeSlots;
  static const std::array<std::array<engine::Vector3, 4>, 4> FinishSlots;
  static const std::array<int32_t, 8> SafeCells;
  // Cells where a piece's bubble is mirrored (the right arm's outer column).
  static const std::array<int32_t, 3> FlipTipCells;
  // Colours of a local game of 2, 3 and 4 players (index = players - 2).
  static const std::vector<std::vector<int32_t>> PlayerColors;

  // The view area of an area colour for the current local colour; -1 for a value that is
  // no colour of the board.
  static int32_t ViewArea(int32_t areaColour);
  static int32_t ViewArea(int32_t areaColour, int32_t meArea);

  // Whether a server grid position is one the board knows: a track, home-column or finish
  // position (-6..12), or a yard value (above 100).
  static bool IsKnownGridPosition(int32_t gridPos);

  // The cell of a server place; kNoCell for the finish, a yard value or anything unknown.
  static int32_t GetCellIndex(int32_t gridPos, int32_t areaColour);
  static int32_t GetCellIndex(int32_t gridPos, int32_t areaColour, int32_t meArea);
  static engine::Vector3 GetFinishSlot(int32_t areaColour, int32_t pieceIndex);
  static engine::Vector3 GetFinishSlot(int32_t areaColour, int32_t pieceIndex, int32_t meArea);
  // The board point of a cell; the centre for a cell that does not exist.
  static engine::Vector3 CellPosition(int32_t cell);
  static bool IsSafeCell(int32_t cell);
  static bool IsFlipTipCell(int32_t cell);
  // The path index of a server place on a seat's path, -1 when the place is not on it.
  static int32_t GetPathIndex(int32_t gridPos, int32_t areaColour, int32_t seat, int32_t meArea);

  // The points a piece walks from one server place to another: in one area the start cell
  // first (unless the piece turns from position 0 into its home column), into the next area
  // without it; the finish is the piece's finish slot. Empty for a walk the board cannot
  // draw: an unknown area or position, a target behind the piece in its area, a target more
  // than one area ahead, leaving the home column, or entering it anywhere but from position 0.
  // `steps` is not read.
  static std::vector<engine::Vector3> GetMovePath(const MoveInfo& from, const MoveInfo& to, int32_t pieceIndex,
                                                  int32_t steps = 0);
  static std::vector<engine::Vector3> GetMovePath(const MoveInfo& from, const MoveInfo& to, int32_t pieceIndex,
                                                  int32_t steps, int32_t meArea);
  // The points from a piece's place back along its seat's path to its start cell, in walking
  // order (the current place first). Empty when the place is not on the piece's path.
  static std::vector<engine::Vector3> GetBackHomePath(const MoveInfo& current, const Piece& piece);
  static std::vector<engine::Vector3> GetBackHomePath(const MoveInfo& current, int32_t colour, int32_t pieceIndex,
                                                      int32_t meArea);

  // The local colour the lookups turn by: the game manager's, Orange (no turn) without one.
  static int32_t MeArea();
};

// Small helpers of the Ludo moves.
struct LDLocalInfo;
struct LDSimpleLocalInfo;

class LDTools {
 public:
  // Steps of a server move between two grid positions of a piece's walk (0..12, -1..-6),
  // across one area boundary at most: 10 -> 3 is 6, 0 -> -1 is 1, -1 -> -3 is 2, 2 -> 6 is 4.
  static int32_t StepCount(int32_t from, int32_t to);
  // A local game's saved record as its file's JSON text, and back. Reading is guarded: a text
  // that is no record of a local game (not JSON, too large or deep, missing or wrong fields)
  // gives none and is logged.
  static std::string ToJson(const LDLocalInfo& record);
  static std::optional<LDLocalInfo> FromJson(const std::string& text);
  static std::optional<LDSimpleLocalInfo> SummaryFromJson(const std::string& text);
};

}  // namespace Game::Ludo
