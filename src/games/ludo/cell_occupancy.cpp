/*
 * Keeps the pieces of a cell in one list per colour, found by linear search so that the colours
 * stay in order of arrival, and computes where each colour stands.
 */
#include "games/ludo/cell_occupancy.h"

#include <algorithm>

namespace Game::Ludo {

std::vector<Piece*>* CellColours::Find(int32_t colour) {
  for (auto& [c, list] : colours)
    if (c == colour) return &list;
  return nullptr;
}

const std::vector<Piece*>* CellColours::Find(int32_t colour) const {
  for (const auto& [c, list] : colours)
    if (c == colour) return &list;
  return nullptr;
}

// The reference holds only until a colour is added or erased, since both can move the lists.
std::vector<Piece*>& CellColours::Get(int32_t colour) {
  if (auto* list = Find(colour)) return *list;
  colours.emplace_back(colour, std::vector<Piece*>{});
  return colours.back().second;
}

void CellColours::Erase(int32_t colour) {
  colours.erase(std::remove_if(colours.begin(), colours.end(), [colour](const auto& e) { return e.first == colour; }),
                colours.end());
}

bool CellColours::Holds(const Piece* piece) const {
  for (const auto& [c, list] : colours)
    if (std::find(list.begin(), list.end(), piece) != list.end()) return true;
  return false;
}

// Around (100, 100) with d = 40, three colours stand at (60, 140), (140, 140) and (100, 60).
std::vector<engine::Vector2> GetSideOffsets(engine::Vector2 centre, int32_t n, float d) {
  const float x = centre.x, y = centre.y;
  const float e = n < 3 ? 0.0f : d;
  switch (n) {
    case 2: return {{x - d, y}, {x + d, y}};
    case 3: return {{x - d, y + e}, {x + d, y + e}, {x, y - e}};
    case 4: return {{x - d, y + e}, {x + d, y + e}, {x - d, y - e}, {x + d, y - e}};
    default: return {centre};
  }
}

}  // namespace Game::Ludo
