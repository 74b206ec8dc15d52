// Pieces of several colours on one cell, over the Ludo room with the real board: side places,
// counts, safe cells, blocks, the network game's kill (the server sends the victims home) and
// the return to the centre when a cell is left.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/ludo/board_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"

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
    std::vector<std::pair<int32_t, L::ChessMapArea>> ids;
    std::vector<L::ChessData> chess;
    for (auto& s : seats) {
      if (s.chess.empty()) s.chess = AtHome(s.colour);
      ids.emplace_back(s.id, s.colour);
      chess.insert(chess.end(), s.chess.begin(), s.chess.end());
    }
    StartSeats(ids, chess);
  }
  // A move message, and frames until it has released the queue (its walks have ended).
  bool MoveAndSettle(const std::vector<Bean>& beans) {
    const int64_t before = Released();
    PushMove(beans);
    return Until([&] { return Released() > before; });
  }
  // A grid event, waited for until it has released the queue.
  bool GridAndSettle(const L::GridEventResponse& ev) {
    const int64_t before = Released();
    PushLudo(L::LudoGameMapGridEvent, ev);
    return Until([&] { return Released() > before; });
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
  void LeftSeat(L::ChessMapArea user, L::ChessMapArea other);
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
  ASSERT_TRUE(MoveAndSettle({{20, L::Red, 2}}));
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
  ASSERT_TRUE(MoveAndSettle({{20, L::Red, 5}}));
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
  ASSERT_TRUE(MoveAndSettle({{0, L::Yellow, 5}}));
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
  ASSERT_TRUE(MoveAndSettle({{0, L::Yellow, 5}}));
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
  ASSERT_TRUE(MoveAndSettle({{0, L::Yellow, 2}}));
  EXPECT_EQ(Side(10), (engine::Vector3{-40, 40, 0}));
  EXPECT_EQ(Side(20), (engine::Vector3{40, 40, 0}));
  EXPECT_EQ(Side(0), (engine::Vector3{0, -40, 0}));
}


bool Near(engine::Color32 a, engine::Color32 b, int slack = 24) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= slack && d(a.g, b.g) <= slack && d(a.b, b.b) <= slack;
}

std::string Show(engine::Color32 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The piece sprites' colours, by colour (Red, Green, Yellow, Blue), and the board's.
const engine::Color32 kColour[4] = {{220, 40, 40, 255}, {40, 170, 60, 255}, {240, 200, 30, 255}, {40, 90, 220, 255}};
const engine::Color32 kBoardColour{237, 230, 209, 255};

TEST_F(ManyColoursTest, TheBoardWithFourColoursAtHomeTwoColoursOnOneCellAndAStack) {
  // Red and Yellow share Red's start; Green carries a stack on Green 5; the rest wait at home.
  L::ChessData carrier = Chess(10, L::Green, 5, 11, 1), carried = Chess(11, L::Green, 5, 10, 0);
  StartMany({{kUserId, 0, L::Red, RedAt({{2, L::Red}})},
             {2003, 1, L::Green, {carrier, carried, Chess(12, L::Green, 102), Chess(13, L::Green, 102)}},
             {2002, 2, L::Yellow, ColourAt(L::Yellow, {{2, L::Red}})},
             {2004, 3, L::Blue, {}}});
  auto* canvasComp = canvas->GetComponent<engine::Canvas>();
  canvasComp->sortingOrder = 900;
  board()->transform()->SetLocalScale({0.45f, 0.45f, 1});
  Frames(4, 0.05f);
  engine::Canvas::ForceUpdateCanvases();
  auto shot = testsupport::Screenshot("ludo_board");
  ASSERT_NE(shot, nullptr);
  // The drawn centre of a piece's image, and its colour a quarter of the way out (the centre
  // may carry the stack mark).
  auto rectOf = [&](int32_t id) {
    return testsupport::ScreenRectOf(piece(id)->m_pieceImage.Get());
  };
  auto colourAt = [&](int32_t id) {
    const engine::RectInt r = rectOf(id);
    return shot->GetPixel32(r.x + r.width / 4, r.y + r.height / 2);
  };
  // Every piece at home stands on its seat's yard slot in its own colour.
  for (int32_t colour = 0; colour < 4; ++colour)
    for (int32_t k = 0; k < 4; ++k) {
      const int32_t id = colour * 10 + k;
      if (piece(id)->m_status != PieceStatus::HOME) continue;
      SCOPED_TRACE("piece " + std::to_string(id));
      EXPECT_TRUE(Near(colourAt(id), kColour[colour])) << Show(colourAt(id));
      EXPECT_EQ(piece(id)->m_rect.Get()->localPosition(),
                LDConfig::HomeSlots[static_cast<size_t>(colour)][static_cast<size_t>(k)]);
    }
  // Red and Yellow on one cell: side by side at the side scale, 40 units either side of the
  // cell's centre inside the piece (drawn at 0.4 of the board's units), which shows the board.
  const engine::RectInt red = rectOf(0), yellow = rectOf(20);
  EXPECT_FLOAT_EQ(Scale(0), 0.4f);
  EXPECT_FLOAT_EQ(Scale(20), 0.4f);
  EXPECT_NEAR(red.width, 64 * 0.4f * 0.45f, 1.5f);
  EXPECT_NEAR(yellow.width, red.width, 1.0f);
  EXPECT_TRUE(Near(colourAt(0), kColour[0])) << Show(colourAt(0));
  EXPECT_TRUE(Near(colourAt(20), kColour[2])) << Show(colourAt(20));
  const float redX = red.x + red.width / 2.0f, yellowX = yellow.x + yellow.width / 2.0f;
  EXPECT_NEAR(yellowX - redX, 80 * 0.4f * 0.45f, 1.5f);
  EXPECT_NEAR(red.y + red.height / 2.0f, yellow.y + yellow.height / 2.0f, 1.0f);
  EXPECT_TRUE(Near(shot->GetPixel32(static_cast<int>((redX + yellowX) / 2), red.y + red.height / 2), kBoardColour))
      << Show(shot->GetPixel32(static_cast<int>((redX + yellowX) / 2), red.y + red.height / 2));
  // The stack: the carrier in green with the white stack mark at its centre, the carried piece hidden.
  const engine::RectInt stack = rectOf(10);
  EXPECT_TRUE(Near(colourAt(10), kColour[1])) << Show(colourAt(10));
  EXPECT_TRUE(Near(shot->GetPixel32(stack.x + stack.width / 2, stack.y + stack.height / 2), {255, 255, 255, 255}))
      << Show(shot->GetPixel32(stack.x + stack.width / 2, stack.y + stack.height / 2));
  EXPECT_FALSE(piece(11)->gameObject()->activeSelf());
  EXPECT_EQ(piece(10)->m_isLink, LinkStatus::LINK);
}



TEST_F(ManyColoursTest, TheServersStackHidesThePartnerAndItsReleaseLaysTheCellOutAgain) {
  // Two Red pieces and one Yellow on Red 5 (no safe cell): Red's two take their side.
  StartWith(RedAt({{5, L::Red}, {5, L::Red}}), ColourAt(L::Yellow, {{5, L::Red}, {5, L::Red}}));
  const int64_t before = Released();
  ASSERT_TRUE(GridAndSettle(Grid(kUserId, L::GetLink, 0, L::Red, 5, 1)));
  EXPECT_EQ(Released(), before + 1);
  EXPECT_EQ(piece(0)->m_isLink, LinkStatus::LINK);
  EXPECT_EQ(piece(1)->m_isLink, LinkStatus::BYLINK);
  EXPECT_FALSE(piece(1)->gameObject()->activeSelf());
  EXPECT_TRUE(piece(0)->m_linkMark->activeSelf());
  EXPECT_EQ(Side(0), engine::Vector3::zero());
  EXPECT_EQ(board()->m_lastLinkId, 0);

  ASSERT_TRUE(GridAndSettle(Grid(kUserId, L::ReleaseLink, 0, L::Red, 5)));
  EXPECT_EQ(Released(), before + 2);
  EXPECT_EQ(piece(0)->m_isLink, LinkStatus::NOLINK);
  EXPECT_EQ(piece(1)->m_isLink, LinkStatus::NOLINK);
  EXPECT_TRUE(piece(1)->gameObject()->activeSelf());
  EXPECT_FALSE(piece(0)->m_linkMark->activeSelf());
  EXPECT_EQ(piece(1)->m_curPosIndex, CellOf(5, L::Red));

  // Events naming pieces the board does not have change nothing and release once each.
  for (const auto& ev : {Grid(kUserId, L::GetLink, 0, L::Red, 5, 77), Grid(kUserId, L::GetLink, 66, L::Red, 5, 0),
                         Grid(kUserId, L::ReleaseLink, 88, L::Red, 5)}) {
    SCOPED_TRACE(ev.chessid());
    const int64_t at = Released();
    ASSERT_TRUE(GridAndSettle(ev));
    Frames(8, 0.001f);
    EXPECT_EQ(Released(), at + 1);
    EXPECT_EQ(piece(0)->m_isLink, LinkStatus::NOLINK);
    EXPECT_TRUE(piece(1)->gameObject()->activeSelf());
  }
}

TEST_F(ManyColoursTest, ATakingMoveCountsItsVictimsForTheFightEvent) {
  StartWith(RedAt({{2, L::Yellow}}), ColourAt(L::Yellow, {{5, L::Yellow}}));
  ASSERT_TRUE(MoveAndSettle({{0, L::Yellow, 5}}));
  gm()->m_comboCount = 0;
  ASSERT_TRUE(GridAndSettle(Grid(kUserId, L::Fight, 0, L::Yellow, 5)));
  EXPECT_EQ(gm()->m_comboCount, 1);
}

}  // namespace

// A seat that leaves sends the pieces of its colour home: the seat turns into a colour by the
// user's colour (seat 2 is the colour opposite the user's).
void ManyColoursTest::LeftSeat(L::ChessMapArea user, L::ChessMapArea other) {
  StartWith(ColourAt(user, {{4, user}}), ColourAt(other, {{4, other}}), user, other);
  ASSERT_NE(piece(user * 10), nullptr);
  ASSERT_NE(piece(other * 10), nullptr);
  ASSERT_EQ(piece(other * 10)->m_status, PieceStatus::ONTHEWAY);
  EventManager::Instance().LocalPlayerLeftEvent.Invoke(2, true);
  Frames(40, 0.02f);
  EXPECT_EQ(piece(other * 10)->m_status, PieceStatus::HOME);
  EXPECT_EQ(piece(other * 10)->m_rect.Get()->localPosition(), LDConfig::HomeSlots[2][0]);
  EXPECT_EQ(piece(user * 10)->m_status, PieceStatus::ONTHEWAY);
}

namespace {

TEST_F(ManyColoursTest, ALeftSeatSendsItsColoursPiecesHome) { LeftSeat(L::Red, L::Yellow); }

TEST_F(ManyColoursTest, ALeftSeatSendsItsColoursPiecesHomeOnATurnedBoard) { LeftSeat(L::Yellow, L::Red); }

}  // namespace
}  // namespace ludoboardtest
