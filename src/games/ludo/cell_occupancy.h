#pragma once
// Which pieces share a board cell, colour by colour in the order the colours came, and where
// pieces of several colours stand around the cell's centre. A cell is kept only while several
// colours, or several pieces of one colour, are drawn on it. Main thread only.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/math.h"

class Piece;

namespace Game::Ludo {

// The pieces of each colour on one cell, the colours in the order they came.
struct CellColours {
  std::vector<std::pair<int32_t, std::vector<Piece*>>> colours;

  std::vector<Piece*>* Find(int32_t colour);
  const std::vector<Piece*>* Find(int32_t colour) const;
  // The colour's list, made at the end when missing.
  std::vector<Piece*>& Get(int32_t colour);
  void Erase(int32_t colour);
  size_t ColourCount() const { return colours.size(); }
  bool Holds(const Piece* piece) const;
};

using CellMap = std::map<int32_t, CellColours>;

// The side offset between pieces drawn side by side on a shared cell.
constexpr float kPieceDiff = 40.0f;

// The places of n colours (2..4) around a cell's centre, in the order the colours take them:
// two side by side; three as two above and one below; four as a square. Fewer than two: the
// centre alone.
std::vector<engine::Vector2> GetSideOffsets(engine::Vector2 centre, int32_t n, float d = kPieceDiff);

}  // namespace Game::Ludo
