// The Ludo table window over the loopback room: the board turned for the user's colour, the
// seats of the other colours, the prop marks, the unread badge, the microphone, the board
// touches, the friend room's start countdown, the spectators and the buttons' reports.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "games/ludo/dice.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/piece.h"
#include "games/ludo/table_window_fixture.h"
#include "support/screenshot.h"

namespace ludotabletest {

using Game::Ludo::DiceManager;
using Game::Ludo::UILudo;

namespace {

const engine::Color32 kRed{220, 40, 40, 255}, kGreen{40, 170, 60, 255}, kYellow{235, 200, 30, 255},
    kBlue{40, 90, 220, 255};

// A point of the board's base (which never turns) between its centre and a corner, beyond the
// yards' pieces: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
engine::Vector3 TowardsCorner(engine::GameObject* base, int corner, float part = 0.85f) {
  engine::Vector3 c[4];
  base->rectTransform()->GetWorldCorners(c);  // bottom left, top left, top right, bottom right
  const engine::Vector3 centre = (c[0] + c[2]) * 0.5f;
  return centre + (c[corner] - centre) * part;
}

struct TurnCase {
  L::ChessMapArea colour;
  float angle;
  // The picture's colours seen at the bottom left (the user's yard), top left, top right and
  // bottom right of the board.
  engine::Color32 seen[4];
  const char* name;
};

class BoardTurnTest : public LudoTableTest, public ::testing::WithParamInterface<TurnCase> {};

}  // namespace

TEST_P(BoardTurnTest, TheUsersColourIsAtTheBottom) {
  const TurnCase& c = GetParam();
  EnterByMatch();
  ASSERT_FALSE(HasFatalFailure());
  // The other player takes the colour after the user's.
  Seat(c.colour, {{2002, static_cast<L::ChessMapArea>((c.colour + 1) % 4)}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(table(), nullptr);
  EXPECT_NEAR(Node("Game/ChessBoard")->transform()->localEulerAngles().z, c.angle < 0 ? c.angle + 360 : c.angle, 0.01f);

  engine::Canvas::ForceUpdateCanvases();
  auto shot = testsupport::Screenshot(std::string("ludo_table_board_") + c.name);
  ASSERT_NE(shot, nullptr);
  for (int corner = 0; corner < 4; ++corner) {
    const engine::Vector2 p = ScreenOfWorld(TowardsCorner(Node("Game/ChessBase"), corner));
    const engine::Color32 got = PixelAt(*shot, p);
    EXPECT_TRUE(Near(got, c.seen[corner])) << c.name << " corner " << corner << " at " << p.x << "," << p.y << ": "
                                        << int(got.r) << " " << int(got.g) << " " << int(got.b);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachLocalColour, BoardTurnTest,
    ::testing::Values(TurnCase{L::Red, 0, {kRed, kGreen, kYellow, kBlue}, "red"},
                      TurnCase{L::Green, 90, {kGreen, kYellow, kBlue, kRed}, "green"},
                      TurnCase{L::Yellow, 180, {kYellow, kBlue, kRed, kGreen}, "yellow"},
                      TurnCase{L::Blue, -90, {kBlue, kRed, kGreen, kYellow}, "blue"}),
    [](const ::testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

}  // namespace ludotabletest

namespace ludotabletest {

// With the user Green, the colours after it take the seats in order around the board: Yellow
// at seat 1 (left), Blue at 2 (top), Red at 3 (right); their dice and their yards follow.
TEST_F(LudoTableTest, TheOtherColoursFollowTheUsersAroundTheBoard) {
  EnterByMatch();
  ASSERT_FALSE(HasFatalFailure());
  Seat(L::Green, {{2002, L::Yellow}, {2003, L::Blue}, {2004, L::Red}});
  ASSERT_FALSE(HasFatalFailure());
  DiceManager* dice = DiceManager::Inst;
  ASSERT_NE(dice, nullptr);
  ASSERT_EQ(dice, &table()->ownDice);
  struct Row {
    int seat;
    int32_t player;
    L::ChessMapArea colour;
    // The screen corner of the seat's yard: -1 left or bottom, 1 right or top.
    int sx, sy;
  };
  const engine::Vector2 centre = ScreenOf("Game/ChessBase");
  for (const Row& r : {Row{0, kUserId, L::Green, -1, -1}, Row{1, 2002, L::Yellow, -1, 1}, Row{2, 2003, L::Blue, 1, 1},
                       Row{3, 2004, L::Red, 1, -1}}) {
    Game::Ludo::Dice* d = dice->GetDice(r.seat);
    ASSERT_NE(d, nullptr) << r.seat;
    EXPECT_EQ(d->m_area, r.colour) << r.seat;
    EXPECT_EQ(d->m_playerId, r.player) << r.seat;
    EXPECT_EQ(gm()->ViewSeat(r.colour), r.seat);
    Game::Ludo::LudoHead* head = table()->GetHead(r.seat);
    ASSERT_NE(head, nullptr) << r.seat;
    EXPECT_TRUE(Shown("Game/Heads/" + std::to_string(r.seat))) << r.seat;
    EXPECT_EQ(head->m_playerId, r.player) << r.seat;
    EXPECT_EQ(head->colour, r.colour) << r.seat;
    const auto mine = Game::Ludo::PieceManager::Inst->GetPieceListByPlayerid(r.player);
    ASSERT_EQ(mine.size(), 4u) << r.player;
    for (Piece* p : mine) {
      const engine::Vector2 at = ScreenOfWorld(p->transform()->position());
      EXPECT_GT((at.x - centre.x) * r.sx, 40) << r.player;
      EXPECT_GT((at.y - centre.y) * r.sy, 40) << r.player;
    }
  }
  auto shot = testsupport::Screenshot("ludo_table_seats_green");
  ASSERT_NE(shot, nullptr);
}

}  // namespace ludotabletest
