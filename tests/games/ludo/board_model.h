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
#include <algorithm>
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


// ---------------------------------------------------------------------------------------------
// The rules of a local game, from the public rules of Ludo and the variants the game offers:
//
// - A 6 brings a piece out of its yard onto its start; a piece finishes only with the exact
//   count to the centre; a piece that ends its move on a single piece of another colour (not
//   on a safe square) sends it home; two or more pieces of one colour on a square cannot be
//   taken. A capture, or a piece reaching the centre without winning, gives another throw (the
//   values not used yet are dropped).
// - A throw goes on while it shows sixes; the third six in a row loses the turn.
// - A player who cannot use any value passes; a single value that the player's only piece on
//   the way can use (not a 6) is played by itself.
// - Normal: a player wins with all four pieces in the centre. Fire: the same. Quick: each
//   player's first piece starts on its start square, and the first piece in the centre wins.
// - Every game but Normal: a player's pieces keep circling the track (past the square before
//   their start to the start again) until the player has captured a piece.
// - Master: two pieces of one colour that meet on a square that is not safe form a stack; a
//   stack moves by half of an even value (odd values cannot move it), dissolves on a safe
//   square and finishes together; no piece may reach or pass a stack.
// - The turn goes round the players in seat order (seats 0 and 2 in a two-player game);
//   players who have finished or left leave the round; the game ends when one is left. The
//   ranking: the finishers in order, then those still playing by seat, then those who left.
enum class GameKind { Normal = 0, Master = 1, Quick = 2, Fire = 3 };

struct ModelPiece {
  int index = -1;     // -1 in the yard, 1..57 on the seat's path (57: the centre)
  int carrier = -1;   // in a stack: the piece (0..3) that carries it, or itself for the carrier
  bool carried() const { return carrier >= 0 && carrier != self; }
  int self = 0;
};

struct ModelMove {
  int piece = 0;
  int value = 0;
  friend bool operator<(const ModelMove& a, const ModelMove& b) {
    return a.piece != b.piece ? a.piece < b.piece : a.value < b.value;
  }
  friend bool operator==(const ModelMove&, const ModelMove&) = default;
};

class LocalGameModel {
 public:
  LocalGameModel(GameKind kind, int players) : kind_(kind), players_(players) {
    seats_ = players == 2 ? std::vector<int>{0, 2} : std::vector<int>{};
    for (int s = 0; players != 2 && s < players; ++s) seats_.push_back(s);
    for (int s : seats_) {
      for (int k = 0; k < 4; ++k) pieces_[s][k].self = k;
      if (kind == GameKind::Quick) pieces_[s][0].index = 1;
    }
    order_ = seats_;
  }

  GameKind kind() const { return kind_; }
  const std::vector<int>& seats() const { return seats_; }
  const std::vector<int>& order() const { return order_; }
  int turnSeat() const { return order_.empty() ? -1 : order_[static_cast<size_t>(turn_)]; }
  const ModelPiece& piece(int seat, int k) const { return pieces_[seat][k]; }
  bool fought(int seat) const { return fought_[seat]; }
  bool over() const { return over_; }
  const std::vector<int>& winners() const { return winners_; }  // seats
  const std::vector<int>& values() const { return values_; }

  // The values a throw ends with, from the faces shown one after another; empty when the
  // third six loses the turn. `faces` is consumed as far as the throw goes.
  static std::vector<int> ThrowOf(const std::vector<int>& faces, size_t& used) {
    std::vector<int> out;
    while (used < faces.size()) {
      const int f = faces[used++];
      out.push_back(f);
      if (f != 6) return out;
      if (out.size() == 3) return {};
    }
    return out;
  }

  // Whether the pieces of the seat circle the track.
  bool Circling(int seat) const { return kind_ != GameKind::Normal && !fought_[seat]; }

  // The index after `index` on the seat's path; -1 past the centre.
  int Next(int seat, int index) const {
    if (index < 51) return index + 1;
    if (index == 51) return Circling(seat) ? 0 : 52;
    return index < 57 ? index + 1 : -1;
  }

  // Which piece of the seat stands carrying a stack on the cell.
  bool StackOn(int cell, int exceptSeat, int exceptPiece) const {
    for (int s : seats_)
      for (int k = 0; k < 4; ++k) {
        const ModelPiece& p = pieces_[s][k];
        if (p.carrier == k && p.index >= 0 && p.index < 57 && !(s == exceptSeat && k == exceptPiece) &&
            PathCell(s, p.index) == cell)
          return true;
      }
    return false;
  }

  // Where a piece would end with the value; -1 when it cannot use it.
  int Target(int seat, int k, int value) const {
    const ModelPiece& p = pieces_[seat][k];
    if (p.carried() || p.index == 57) return -1;
    if (p.index < 0) return value == 6 ? 1 : -1;
    const bool stack = p.carrier == k;
    if (stack && value % 2 != 0) return -1;
    const int steps = stack ? value / 2 : value;
    int at = p.index;
    for (int i = 0; i < steps; ++i) {
      at = Next(seat, at);
      if (at < 0) return -1;
      if (kind_ == GameKind::Master && at < 57 && StackOn(PathCell(seat, at), seat, k)) return -1;
    }
    return at;
  }

  std::set<ModelMove> Legal(const std::vector<int>& values) const {
    std::set<ModelMove> out;
    const int seat = turnSeat();
    for (int k = 0; k < 4; ++k)
      for (int v : values)
        if (Target(seat, k, v) >= 0) out.insert({k, v});
    return out;
  }

  // A throw's final values: what happens. Sets the values of the turn.
  enum class Then { Pass, Auto, Choose };
  Then Decide(const std::vector<int>& values) {
    values_ = values;
    return DecideRest();
  }
  // The move the player's lone piece makes by itself (after Decide gave Auto).
  ModelMove AutoMove() const {
    const int seat = turnSeat();
    for (int k = 0; k < 4; ++k)
      if (pieces_[seat][k].index >= 0 && pieces_[seat][k].index < 57) return {k, values_.front()};
    return {};
  }

  // Plays a move and says what follows.
  Then Play(const ModelMove& m) {
    const int seat = turnSeat();
    ModelPiece& p = pieces_[seat][m.piece];
    const int to = Target(seat, m.piece, m.value);
    const bool stack = p.carrier == m.piece;
    values_.erase(std::find(values_.begin(), values_.end(), m.value));
    bool extra = false;
    p.index = to;
    int partner = -1;
    if (stack)
      for (int k = 0; k < 4; ++k)
        if (k != m.piece && pieces_[seat][k].carrier == m.piece) partner = k;
    if (partner >= 0) pieces_[seat][partner].index = to;
    if (to == 57) {
      if (partner >= 0) Unstack(seat, m.piece, partner);
      return Arrive(seat);
    }
    const int cell = PathCell(seat, to);
    const bool safe = SafeCellSet().count(cell) != 0;
    // Captures: a single piece of another colour on a square that is not safe.
    if (!safe) {
      for (int s : seats_) {
        if (s == seat) continue;
        std::vector<int> there;
        for (int k = 0; k < 4; ++k)
          if (pieces_[s][k].index >= 0 && pieces_[s][k].index < 57 && PathCell(s, pieces_[s][k].index) == cell)
            there.push_back(k);
        if (there.size() == 1) {
          pieces_[s][there.front()].index = -1;
          extra = true;
        }
      }
      if (extra) fought_[seat] = true;
    }
    if (kind_ == GameKind::Master) {
      if (partner >= 0 && safe) {
        Unstack(seat, m.piece, partner);
      } else if (!safe && partner < 0) {
        for (int k = 0; k < 4; ++k) {
          ModelPiece& o = pieces_[seat][k];
          if (k != m.piece && o.carrier < 0 && o.index == to) {
            p.carrier = m.piece;
            o.carrier = m.piece;
            break;
          }
        }
      }
    }
    if (extra) {
      values_.clear();
      return Then::Pass;  // the same seat throws again
    }
    if (values_.empty()) {
      Advance();
      return Then::Pass;
    }
    return DecideRest();
  }

  // The turn passes without a move (no legal move, or three sixes).
  void PassTurn() {
    values_.clear();
    Advance();
  }

  void Leave(int seat) {
    const auto it = std::find(order_.begin(), order_.end(), seat);
    if (it == order_.end()) return;
    const bool current = turnSeat() == seat;
    const int named = turnSeat();
    const auto at = static_cast<int>(it - order_.begin());
    order_.erase(it);
    left_.push_back(seat);
    for (int k = 0; k < 4; ++k) pieces_[seat][k] = ModelPiece{-1, -1, k};
    if (current) {
      turn_ = at;
      values_.clear();
    } else {
      turn_ = static_cast<int>(std::find(order_.begin(), order_.end(), named) - order_.begin());
    }
    if (turn_ >= static_cast<int>(order_.size())) turn_ = 0;
    if (order_.size() <= 1) over_ = true;
  }

  // The ranking by seat.
  std::vector<int> Ranking() const {
    std::vector<int> out = winners_;
    for (int s : seats_)
      if (std::find(out.begin(), out.end(), s) == out.end() && std::find(left_.begin(), left_.end(), s) == left_.end())
        out.push_back(s);
    for (int s : left_)
      if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    return out;
  }

 private:
  Then DecideRest() {
    const auto legal = Legal(values_);
    if (legal.empty()) {
      PassTurn();
      return Then::Pass;
    }
    const int seat = turnSeat();
    int onTheWay = 0;
    for (int k = 0; k < 4; ++k) onTheWay += pieces_[seat][k].index >= 0 && pieces_[seat][k].index < 57 ? 1 : 0;
    if (values_.size() == 1 && values_.front() != 6 && onTheWay == 1) return Then::Auto;
    return Then::Choose;
  }

  void Unstack(int seat, int carrier, int partner) {
    pieces_[seat][carrier].carrier = -1;
    pieces_[seat][partner].carrier = -1;
  }

  Then Arrive(int seat) {
    int home = 0;
    for (int k = 0; k < 4; ++k) home += pieces_[seat][k].index == 57 ? 1 : 0;
    const bool wins = kind_ == GameKind::Quick || home == 4;
    if (!wins) {
      values_.clear();
      return Then::Pass;  // another throw
    }
    if (kind_ == GameKind::Quick)
      for (int k = 0; k < 4; ++k)
        if (pieces_[seat][k].index != 57) pieces_[seat][k].index = -1;
    winners_.push_back(seat);
    values_.clear();
    const auto it = std::find(order_.begin(), order_.end(), seat);
    const auto at = static_cast<int>(it - order_.begin());
    order_.erase(it);
    turn_ = at >= static_cast<int>(order_.size()) ? 0 : at;
    if (order_.size() <= 1) over_ = true;
    return Then::Pass;
  }

  void Advance() {
    if (order_.empty()) return;
    turn_ = (turn_ + 1) % static_cast<int>(order_.size());
  }

  GameKind kind_;
  int players_;
  std::vector<int> seats_, order_, winners_, left_, values_;
  int turn_ = 0;
  ModelPiece pieces_[4][4];
  bool fought_[4] = {false, false, false, false};
  bool over_ = false;
};

}  // namespace ludomodel
