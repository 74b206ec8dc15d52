#pragma once
// A block-domino model of its own, from the public rules only: a tile matches an open end and
// its other half becomes that end; doubles lie crosswise; the first tile opens both ends. It
// announces each play as the server does (side by the matching half, neighbour ids).
#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "net/protocol/domino.pb.h"

namespace dominotest {

constexpr int32_t kLeft = 3, kRight = 4;

// The two open ends and the tiles lying there, as the rules see them.
struct BlockModel {
  int32_t leftOpen = -1, rightOpen = -1, leftId = 0, rightId = 0;
  bool empty = true;

  bool Fits(int32_t head, int32_t tail, int32_t end) const {
    if (empty) return true;
    const int32_t open = end == kLeft ? leftOpen : rightOpen;
    return head == open || tail == open;
  }
  // The play as the server announces it, and the model's ends after it. `firstSide` turns a
  // first non-double (3 head left, 4 head right, 1 as some servers send it).
  KorvelDomino::Domino::Domino Play(int32_t id, int32_t head, int32_t tail, int32_t end, int32_t firstSide = 3) {
    KorvelDomino::Domino::Domino d;
    d.set_id(id);
    d.set_headnum(head);
    d.set_tailnum(tail);
    d.set_desksort(end);
    if (empty) {
      d.set_side(head == tail ? 1 : firstSide);
      empty = false;
      leftOpen = head, rightOpen = tail;
      if (head != tail && firstSide == 4) std::swap(leftOpen, rightOpen);
      leftId = rightId = id;
      return d;
    }
    int32_t& open = end == kLeft ? leftOpen : rightOpen;
    int32_t& endId = end == kLeft ? leftId : rightId;
    if (end == kLeft) d.set_rightdominoid(endId); else d.set_leftdominoid(endId);
    if (head == tail) {
      d.set_side(1);
    } else if (head == open) {
      // The head faces inward: head right on the left arm, head left on the right arm.
      d.set_side(end == kLeft ? 4 : 3);
    } else {
      d.set_side(end);
    }
    open = head == open ? tail : head;
    endId = id;
    return d;
  }
};

// One random legal double-six game as the server would announce it: random head/tail order,
// the first tile on either arm (side 1, 3 or 4 for a first non-double), then random legal plays
// until nobody can go on.
inline std::vector<KorvelDomino::Domino::Domino> RandomGame(std::mt19937& rng, int32_t firstId = 100) {
  BlockModel m;
  std::vector<std::pair<int32_t, int32_t>> stock;
  for (int32_t a = 0; a <= 6; ++a)
    for (int32_t b = a; b <= 6; ++b) stock.emplace_back(rng() % 2 ? std::make_pair(a, b) : std::make_pair(b, a));
  std::shuffle(stock.begin(), stock.end(), rng);
  const int32_t firstSide = std::vector<int32_t>{1, 3, 4}[rng() % 3];
  std::vector<KorvelDomino::Domino::Domino> out;
  int32_t id = firstId;
  while (true) {
    std::vector<std::pair<size_t, int32_t>> legal;
    for (size_t i = 0; i < stock.size(); ++i)
      for (int32_t end : {kLeft, kRight})
        if (m.Fits(stock[i].first, stock[i].second, end)) legal.emplace_back(i, end);
    if (legal.empty()) return out;
    auto [i, end] = legal[rng() % legal.size()];
    const auto [h, t] = stock[i];
    stock.erase(stock.begin() + static_cast<long>(i));
    out.push_back(m.Play(++id, h, t, end, firstSide));
  }
}

}  // namespace dominotest
