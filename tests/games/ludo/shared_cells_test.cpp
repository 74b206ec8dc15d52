// Pieces of several colours on one cell, over the Ludo room with the real board: side places,
// counts, safe cells, blocks, the network game's kill (the server sends the victims home) and
// the return to the centre when a cell is left.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "games/ludo/board_fixture.h"

namespace ludoboardtest {

using Game::Ludo::LDConfig;

// The board with three or four players: each (id, server seat, colour, pieces).
class ManyColoursTest : public LudoBoardTest {
 protected:
  struct Seat {
    int32_t id;
    int32_t sitNum;
    L::ChessMapArea colour;
    std::vector<L::ChessData> chess;
  };
  void StartMany(std::vector<Seat> seats) {
    L::LoginResponse login;
    login.set_command(L::LudoLogin);
    login.set_result(KorvelDomino::Dictionary::Success);
    login.mutable_palyerinfo()->set_diamond(300);
    *login.mutable_palyerinfo()->mutable_playershowinfo() = Player(kUserId, 0, seats.front().colour);
    PushLudo(L::LudoLogin, login);
    std::vector<L::PlayerShowInfo> players;
    for (auto& s : seats) {
      if (s.chess.empty()) s.chess = AtHome(s.colour);
      players.push_back(Player(s.id, s.sitNum, s.colour));
    }
    L::QuickEnterRoomResponse room = RoomState(players, false);
    for (const auto& s : seats)
      for (const auto& c : s.chess) *room.mutable_gamedata()->add_chess() = c;
    PushLudo(L::LudoQuickstart, room);
    L::GamePlayerColorSelectResponse colours;
    colours.set_command(L::LudoGamePlayerColorSelect);
    for (const auto& s : seats) {
      auto* p = colours.add_pcolor();
      p->set_idx(s.id);
      p->set_color(s.colour);
      for (const auto& c : s.chess) *p->add_chess() = c;
    }
    PushLudo(L::LudoGamePlayerColorSelect, colours);
    ClearRecords();
  }
  // Frames until the queue has no open step (the message's walks have ended).
  bool Settle(float seconds = 3.0f) {
    return RunUntil([&] { return !ludoNet()->StepOpen() && ludoNet()->m_gameMsgs.empty(); }, seconds);
  }
  engine::Vector3 Side(int32_t chessId) const {
    Piece* p = piece(chessId);
    return p && p->m_pos.Get() ? p->m_pos.Get()->localPosition() : engine::Vector3{-999, -999, 0};
  }
  float Scale(int32_t chessId) const { return piece(chessId)->DisplayScale().x; }
  std::string Count(int32_t chessId) const {
    auto* t = piece(chessId)->m_linkNumText.Get();
    return t ? t->text() : "<none>";
  }
  static int32_t CellOf(int32_t grid, L::ChessMapArea area) { return LDConfig::GetCellIndex(grid, area); }
};

namespace {

const std::vector<L::ChessData> RedAt(std::vector<std::pair<int32_t, L::ChessMapArea>> places) {
  std::vector<L::ChessData> out;
  for (int k = 0; k < 4; ++k) {
    if (k < static_cast<int>(places.size())) {
      L::ChessData c = Chess(k, L::Red, places[k].first);
      c.set_area(places[k].second);
      out.push_back(c);
    } else {
      out.push_back(Chess(k, L::Red, 102));
    }
  }
  return out;
}

std::vector<L::ChessData> ColourAt(L::ChessMapArea colour, std::vector<std::pair<int32_t, L::ChessMapArea>> places) {
  std::vector<L::ChessData> out;
  for (int k = 0; k < 4; ++k) {
    const int32_t id = colour * 10 + k;
    if (k < static_cast<int>(places.size())) {
      L::ChessData c = Chess(id, colour, places[k].first);
      c.set_area(places[k].second);
      out.push_back(c);
    } else {
      out.push_back(Chess(id, colour, 102));
    }
  }
  return out;
}

TEST_F(ManyColoursTest, ASingleEnemyOnASafeCellIsNotTakenAndBothStandAsideAtForty) {
  // Red's start (Red 2) is safe; Yellow walks onto it from Blue 12.
  StartWith(RedAt({{2, L::Red}}), ColourAt(L::Yellow, {{12, L::Blue}}));
  const int32_t cell = CellOf(2, L::Red);
  ASSERT_TRUE(LDConfig::IsSafeCell(cell));
  PushMove({{20, L::Red, 2}});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(piece(20)->m_curPosIndex, cell);
  EXPECT_EQ(piece(20)->m_status, PieceStatus::ONTHEWAY);
  EXPECT_EQ(Side(0), (engine::Vector3{-40, 0, 0}));
  EXPECT_EQ(Side(20), (engine::Vector3{40, 0, 0}));
  EXPECT_TRUE(piece(0)->IsOverlap);
  EXPECT_TRUE(piece(20)->IsOverlap);
  EXPECT_FLOAT_EQ(Scale(0), 0.4f);
  EXPECT_FALSE(board()->m_isFight[1] || board()->m_isFight[2] || board()->m_isFight[0]);
  EXPECT_FALSE(parts.Has("SetNoEntry 2 off"));

  // When the last but one leaves, the other goes back to the centre at the resting scale and
  // the cell is forgotten.
  PushMove({{20, L::Red, 5}});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Side(0), engine::Vector3::zero());
  EXPECT_FLOAT_EQ(Scale(0), 0.76f);
  EXPECT_FALSE(piece(0)->IsOverlap);
  EXPECT_EQ(board()->m_cellPieces.count(cell), 0u);
}

TEST_F(ManyColoursTest, TwoPiecesOfOneEnemyColourBlockAndShowTheirCount) {
  // Yellow 5 is no safe cell; two Yellow pieces stand there, Red walks on from Yellow 2.
  StartWith(RedAt({{2, L::Yellow}}), ColourAt(L::Yellow, {{5, L::Yellow}, {5, L::Yellow}}));
  const int32_t cell = CellOf(5, L::Yellow);
  ASSERT_FALSE(LDConfig::IsSafeCell(cell));
  EXPECT_EQ(Count(20), "2");
  PushMove({{0, L::Yellow, 5}});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(piece(0)->m_curPosIndex, cell);
  EXPECT_FALSE(board()->m_isFight[0]);
  EXPECT_EQ(Side(20), (engine::Vector3{-40, 0, 0}));
  EXPECT_EQ(Side(21), (engine::Vector3{-40, 0, 0}));
  EXPECT_EQ(Side(0), (engine::Vector3{40, 0, 0}));
  EXPECT_EQ(Count(20), "2");
  EXPECT_EQ(Count(21), "2");
  EXPECT_EQ(Count(0), "");
  EXPECT_EQ(piece(20)->m_status, PieceStatus::ONTHEWAY);
  EXPECT_EQ(piece(21)->m_status, PieceStatus::ONTHEWAY);
}

TEST_F(ManyColoursTest, ATakingMoveInANetworkGameMarksTheSeatButSendsNobodyHome) {
  StartWith(RedAt({{2, L::Yellow}}), ColourAt(L::Yellow, {{5, L::Yellow}}));
  const int32_t cell = CellOf(5, L::Yellow);
  const engine::Vector3 yellowAt = piece(20)->m_rect.Get()->localPosition();
  parts.Clear();
  PushMove({{0, L::Yellow, 5}});
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(board()->m_isFight[0]);
  EXPECT_TRUE(board()->m_isAddChance[0]);
  EXPECT_TRUE(parts.Has("SetNoEntry 0 off"));
  // The server sends the victim home with a message of its own.
  EXPECT_EQ(piece(20)->m_status, PieceStatus::ONTHEWAY);
  EXPECT_EQ(piece(20)->m_curPosIndex, cell);
  EXPECT_EQ(piece(20)->m_rect.Get()->localPosition(), yellowAt);
  EXPECT_EQ(Side(0), engine::Vector3::zero());
}

TEST_F(ManyColoursTest, ThreeColoursOnOneCellStandInATriangle) {
  // Yellow 2 is Yellow's start (safe): Green and Yellow stand there, Red walks on from Green 11.
  StartMany({{kUserId, 0, L::Red, RedAt({{11, L::Green}})},
             {2003, 1, L::Green, ColourAt(L::Green, {{2, L::Yellow}})},
             {2002, 2, L::Yellow, ColourAt(L::Yellow, {{2, L::Yellow}})}});
  const int32_t cell = CellOf(2, L::Yellow);
  ASSERT_TRUE(LDConfig::IsSafeCell(cell));
  EXPECT_EQ(Side(10), (engine::Vector3{-40, 0, 0}));
  EXPECT_EQ(Side(20), (engine::Vector3{40, 0, 0}));
  PushMove({{0, L::Yellow, 2}});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Side(10), (engine::Vector3{-40, 40, 0}));
  EXPECT_EQ(Side(20), (engine::Vector3{40, 40, 0}));
  EXPECT_EQ(Side(0), (engine::Vector3{0, -40, 0}));
}

}  // namespace
}  // namespace ludoboardtest
