#pragma once
// Small records that travel with the Ludo pieces: a position as the server states it, server
// and rocket moves kept for later, and the server's move choices grouped per piece.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "net/protocol/ludo.pb.h"

class Piece;

namespace Game::Ludo {

// A piece's position as the server states it: grid 0..12 on an area's quarter of the track,
// -1..-5 in the home column, -6 at the end.
struct MoveInfo {
  MoveInfo() = default;
  MoveInfo(int32_t gridPos, KorvelDomino::Ludo::ChessMapArea area, int32_t cellIndex)
      : gridPos(gridPos), area(area), cellIndex(cellIndex) {}
  MoveInfo(int32_t gridPos, KorvelDomino::Ludo::ChessMapArea area, std::vector<int32_t> cells)
      : gridPos(gridPos), area(area), cells(std::move(cells)) {}
  MoveInfo(int32_t gridPos, KorvelDomino::Ludo::ChessMapArea area) : gridPos(gridPos), area(area) {}

  int32_t gridPos = 0;
  KorvelDomino::Ludo::ChessMapArea area = KorvelDomino::Ludo::Red;
  int32_t cellIndex = 0;
  std::vector<int32_t> cells;
};

// A server move kept for later (time in ms).
struct NetMoveInfo {
  NetMoveInfo() = default;
  NetMoveInfo(int32_t gridPos, float time, KorvelDomino::Ludo::ChessMapArea area,
              KorvelDomino::Ludo::ChessMoveType moveType)
      : gridPos(gridPos), time(time), area(area), moveType(moveType) {}
  int32_t gridPos = 0;
  float time = 0.0f;
  KorvelDomino::Ludo::ChessMapArea area = KorvelDomino::Ludo::Red;
  KorvelDomino::Ludo::ChessMoveType moveType = KorvelDomino::Ludo::MoveNormal;
};

// A rocket move that came while the piece was still moving; it starts when that move ends.
struct RocketMoveBasicInfo : NetMoveInfo {
  using NetMoveInfo::NetMoveInfo;
};

// A rocket flight that waits while another rocket flies.
struct RocketMoveInfo {
  RocketMoveInfo() = default;
  RocketMoveInfo(float time, MoveInfo from, MoveInfo to, Piece* piece, std::function<void()> finish,
                 std::function<void()> start)
      : from(std::move(from)), to(std::move(to)), piece(piece), finish(std::move(finish)), start(std::move(start)),
        time(time) {}
  MoveInfo from;
  MoveInfo to;
  Piece* piece = nullptr;
  std::function<void()> finish;
  std::function<void()> start;
  float time = 0.0f;
};

// The server's move choices for one piece: the item for each dice value, and the values in
// the order they came.
struct ChessMoveItemPlus {
  ChessMoveItemPlus() = default;
  explicit ChessMoveItemPlus(int32_t chessId) : chessId(chessId) {}

  std::map<int32_t, KorvelDomino::Ludo::ChessMoveItem> itemList;
  std::vector<int32_t> dices;
  int32_t chessId = 0;

  void AddChessMoveItem(const KorvelDomino::Ludo::ChessMoveItem& item) { itemList[item.num()] = item; }
};

}  // namespace Game::Ludo
