// The kill and block decision of a piece ending its walk, against the board model: generated
// legal positions of two to four colours on a safe and on an unsafe cell of a local game (where
// the board itself sends the captured pieces home).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "board_model.h"
#include "games/ludo/board_fixture.h"
#include "hall/game_data.h"

namespace ludoboardtest {

using Game::Ludo::LDConfig;
namespace M = ludomodel;

class LudoKillModelTest : public LudoBoardTest {
 protected:
  // Pieces of a colour for a local game: `onCell` of them on `cell`, the rest at home.
  void Place(L::ChessMapArea colour, int32_t onCell, int32_t cell, int32_t pathIndex) {
    std::vector<L::ChessData> datas;
    for (int32_t k = 0; k < 4; ++k) {
      L::ChessData c = Chess(colour * 10 + k, colour, 102);
      if (k < onCell) {
        c.set_gridposition(cell);
        c.set_iswin(pathIndex);
      }
      datas.push_back(c);
    }
    board()->InsPieces(colour, colour, datas, colour);
  }
};

TEST_F(LudoKillModelTest, APieceEndingOnACellTakesOrIsBlockedAsTheRulesSay) {
  LDRoomInfo& room = GameData::Instance().m_ldRoomInfo;
  room.isLocal = true;
  room.gameType = 0;
  // The Red seat's path index of the cell, one with a safe square and one without.
  for (int32_t index : {9, 5}) {
    const int32_t cell = LDConfig::SeatPaths[0][index];
    const bool safe = M::SafeCellSet().count(cell) == 1;
    // Counts 0..2 of Green, Yellow and Blue on the cell.
    for (int g = 0; g <= 2; ++g)
      for (int y = 0; y <= 2; ++y)
        for (int b = 0; b <= 2; ++b) {
          const std::map<int, int> others{{1, g}, {2, y}, {3, b}};
          int singles = 0, present = 0;
          for (const auto& [colour, n] : others) {
            singles += n == 1;
            present += n > 0;
          }
          // Reachable positions only: on a square that is not safe a single piece would have
          // taken any other single piece there.
          if (present == 0 || (!safe && singles > 1)) continue;
          SCOPED_TRACE("cell " + std::to_string(cell) + " green " + std::to_string(g) + " yellow " +
                       std::to_string(y) + " blue " + std::to_string(b));
          board()->Release();
          board()->m_isFight = {false, false, false, false};
          Frame();
          // Pairs first, then the single piece, then the mover one cell behind.
          for (int pass = 0; pass < 2; ++pass)
            for (const auto& [colour, n] : others)
              if ((pass == 0 && n == 2) || (pass == 1 && n == 1))
                Place(static_cast<L::ChessMapArea>(colour), n, cell, 0);
          for (const auto& [colour, n] : others)
            if (n == 0) Place(static_cast<L::ChessMapArea>(colour), 0, cell, 0);
          Place(L::Red, 1, LDConfig::SeatPaths[0][index - 1], index - 1);
          Piece* mover = piece(0);
          ASSERT_NE(mover, nullptr);
          ASSERT_TRUE(mover->m_isLocal);
          mover->SelectStep(1);
          Run(0.8f);
          ASSERT_EQ(mover->m_curPosIndex, cell);

          const M::Encounter want = M::Meet(0, safe, others);
          for (const auto& [colour, n] : others)
            for (int k = 0; k < n; ++k) {
              Piece* p = piece(colour * 10 + k);
              const bool taken = want.captured.count(colour) == 1;
              EXPECT_EQ(p->m_status, taken ? PieceStatus::HOME : PieceStatus::ONTHEWAY) << "colour " << colour;
              if (taken) EXPECT_EQ(p->m_rect->localPosition(), LDConfig::HomeSlots[colour][k]);
            }
          EXPECT_EQ(board()->m_isFight[0], !want.captured.empty());
          // The mover stays on the cell with whoever was not taken, side by side when shared.
          EXPECT_EQ(mover->m_status, PieceStatus::ONTHEWAY);
          const bool shared = present > static_cast<int>(want.captured.size());
          EXPECT_EQ(mover->IsOverlap, shared);
        }
  }
}

}  // namespace ludoboardtest
