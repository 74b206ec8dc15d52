// The pieces of the real board: their look and stacks, and the moves the server orders, played
// from real move messages through the Ludo queue on the fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "device/effects/timed_effects.h"
#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/ludo/board_fixture.h"
#include "hall/game_data.h"

namespace ludoboardtest {

using Game::Ludo::LDConfig;

namespace {

::testing::AssertionResult Near(const engine::Vector3& got, const engine::Vector3& want, float eps = 0.05f) {
  if (std::fabs(got.x - want.x) <= eps && std::fabs(got.y - want.y) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y
                                       << ")";
}

engine::Vector3 Place(Piece* p) { return p->m_rect->localPosition(); }
// A move starts inside the frame that handles its message, so times measured from the move's
// start are good to one frame of the fixture's waits.
constexpr float kFrame = 1.0f / 64.0f;

float ScaleOf(Piece* p) { return p->DisplayScale().x; }
engine::Vector3 SideOf(Piece* p) { return p->m_pos->localPosition(); }

}  // namespace

TEST_F(LudoBoardTest, PiecesOfBothColoursStandInTheirYards) {
  StartWith({}, {});
  for (int k = 0; k < 4; ++k) {
    Piece* mine = piece(k);
    Piece* theirs = piece(20 + k);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->m_status, PieceStatus::HOME);
    EXPECT_TRUE(Near(Place(mine), LDConfig::HomeSlots[0][k]));
    EXPECT_TRUE(Near(Place(theirs), LDConfig::HomeSlots[2][k]));
    EXPECT_EQ(mine->gameObject()->name(), std::to_string(k));
  }
}

// The board turns with the user's colour: a Green user's start is the bottom start cell, a
// Blue opponent's the top one, and their yards are the bottom and top yards.
TEST_F(LudoBoardTest, TheBoardTurnsWithTheUsersColour) {
  StartWith({Chess(10, L::Green, 2), Chess(11, L::Green, 102), Chess(12, L::Green, 102), Chess(13, L::Green, 102)},
            {Chess(30, L::Blue, 2), Chess(31, L::Blue, 102), Chess(32, L::Blue, 102), Chess(33, L::Blue, 102)},
            L::Green, L::Blue);
  ASSERT_EQ(gm()->m_meArea, L::Green);
  EXPECT_EQ(piece(10)->m_curPosIndex, 66);
  EXPECT_TRUE(Near(Place(piece(10)), LDConfig::CellPositions[66]));
  EXPECT_EQ(piece(30)->m_curPosIndex, 5);
  EXPECT_TRUE(Near(Place(piece(30)), LDConfig::CellPositions[5]));
  EXPECT_TRUE(Near(Place(piece(11)), LDConfig::HomeSlots[0][1]));
  EXPECT_TRUE(Near(Place(piece(31)), LDConfig::HomeSlots[2][1]));
  // A walk of the opponent's piece along the top arm.
  PushMove({{30, L::Blue, 5}});
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f));
  EXPECT_EQ(piece(30)->m_curPosIndex, 14);
  EXPECT_TRUE(Near(Place(piece(30)), LDConfig::CellPositions[14]));
  EXPECT_EQ(moveEnds[0].colour, L::Blue);
  EXPECT_EQ(moveEnds[0].points, 3);
}

// A walk of 4 cells: 0.165 s a cell, a 0.01 s pause at each step sound, one sound per cell and
// none for the last waypoint (the path of one quarter starts with the cell the piece is on).
TEST_F(LudoBoardTest, AWalkOfFourCellsTakesItsStepsWithAPauseAtEachSound) {
  StartWith({Chess(0, L::Red, 2), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Piece* p = piece(0);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(Near(Place(p), LDConfig::CellPositions[66]));
  const int64_t released = Released();
  PushMove({{0, L::Red, 6}});
  ASSERT_FALSE(acts.empty());
  const float start = acts.front().first;
  EXPECT_TRUE(p->m_isMoving);
  // Half way the message is still in play.
  ASSERT_TRUE(RunUntil([&] { return engine::Time::time() >= start + 0.4f; }, 1.0f));
  EXPECT_EQ(Released(), released);
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f));
  const float took = moveEnds.front().time - start;
  EXPECT_NEAR(took, 4 * 0.165f + 4 * 0.01f, kFrame);
  EXPECT_EQ(moveEnds.front().colour, L::Red);
  EXPECT_EQ(moveEnds.front().points, 4);
  EXPECT_EQ(SoundsSince(start), std::vector<std::string>(4, "Assets/GameData/Sounds/token_move"));
  EXPECT_TRUE(Near(Place(p), LDConfig::CellPositions[54]));
  EXPECT_EQ(p->m_curPosIndex, 54);
  EXPECT_FALSE(p->m_isMoving);
  EXPECT_EQ(p->m_moveInfo.gridPos, 6);
  EXPECT_EQ(Released(), released + 1);
}

// A stack walks half the dice value: two cells report four points.
TEST_F(LudoBoardTest, AStacksWalkOfTwoCellsReportsFourPoints) {
  StartWith({Chess(0, L::Red, 3, 1, 1), Chess(1, L::Red, 3, 0, 0), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  ASSERT_EQ(piece(0)->m_isLink, LinkStatus::LINK);
  ASSERT_EQ(piece(1)->m_isLink, LinkStatus::BYLINK);
  EXPECT_FALSE(piece(1)->gameObject()->activeSelf());
  PushMove({{0, L::Red, 5}});
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f));
  EXPECT_EQ(moveEnds.front().points, 4);
  EXPECT_TRUE(Near(Place(piece(0)), LDConfig::CellPositions[57]));
  // The carried piece stays hidden with its carrier.
  EXPECT_FALSE(piece(1)->gameObject()->activeSelf());
}

// A move to the finish marks the piece finished before it walks; the arrival sound plays at
// the walk's nominal end, before the pauses have run out.
TEST_F(LudoBoardTest, AMoveToTheFinishFinishesFirstAndSoundsTheArrivalAtTheNominalEnd) {
  StartWith({Chess(0, L::Red, -3), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Piece* p = piece(0);
  ASSERT_TRUE(Near(Place(p), LDConfig::CellPositions[61]));
  const int64_t released = Released();
  PushMove({{0, L::Red, -6}});
  ASSERT_FALSE(acts.empty());
  const float start = acts.front().first;
  EXPECT_EQ(p->m_status, PieceStatus::FINISH);
  EXPECT_TRUE(p->m_isMoving);
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f));
  float arrived = -1;
  for (const auto& s : sounds)
    if (s.what == "Assets/GameData/Ludo/Sounds/token_arrive") arrived = s.time;
  ASSERT_GE(arrived, 0.0f) << "no arrival sound";
  EXPECT_NEAR(arrived - start, 3 * 0.165f, kFrame);
  EXPECT_LT(arrived, moveEnds.front().time);
  EXPECT_EQ(moveEnds.front().points, 3);
  EXPECT_TRUE(Near(Place(p), LDConfig::FinishSlots[0][0]));
  EXPECT_FLOAT_EQ(ScaleOf(p), 0.52f);
  EXPECT_EQ(Released(), released + 1);
}

// Leaving the yard takes the time the server gives and counts as a six.
TEST_F(LudoBoardTest, LeavingTheYardTakesTheServersTimeAndReportsSix) {
  StartWith({}, {});
  Piece* p = piece(1);
  PushMove({{1, L::Red, 2}}, 900);
  ASSERT_FALSE(acts.empty());
  const float start = acts.front().first;
  EXPECT_EQ(p->m_status, PieceStatus::ONTHEWAY);
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f, 0.004f));
  EXPECT_NEAR(moveEnds.front().time - start, 0.9f, kFrame);
  EXPECT_EQ(moveEnds.front().points, 6);
  EXPECT_TRUE(Near(Place(p), LDConfig::CellPositions[66]));
  EXPECT_EQ(p->m_curPosIndex, 66);
  EXPECT_EQ(SoundsSince(start), std::vector<std::string>{"Assets/GameData/Sounds/token_move"});
}

// A move to the cell the piece stands on is passed over: no sound, no move end, the message
// done at once.
TEST_F(LudoBoardTest, AMoveToTheCurrentCellIsPassedOverSilently) {
  StartWith({Chess(0, L::Red, 4), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  const int64_t released = Released();
  PushMove({{0, L::Red, 4}});
  EXPECT_EQ(Released(), released + 1);
  Run(1.0f);
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(moveEnds.empty());
  EXPECT_TRUE(Near(Place(piece(0)), LDConfig::CellPositions[60]));
  EXPECT_EQ(Released(), released + 1);
}

// A carrier sent home takes the piece it carries along; that piece shows the crying face.
TEST_F(LudoBoardTest, ACarrierSentHomeTakesItsPartnerHomeCrying) {
  StartWith({Chess(0, L::Red, 3, 1, 1), Chess(1, L::Red, 3, 0, 0), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Piece* carrier = piece(0);
  Piece* carried = piece(1);
  PushMove({{0, L::Red, 102}});
  Run(0.6f);
  EXPECT_EQ(carrier->m_status, PieceStatus::HOME);
  EXPECT_EQ(carried->m_status, PieceStatus::HOME);
  EXPECT_TRUE(Near(Place(carrier), LDConfig::HomeSlots[0][0]));
  EXPECT_TRUE(Near(Place(carried), LDConfig::HomeSlots[0][1]));
  EXPECT_TRUE(carried->gameObject()->activeSelf());
  EXPECT_EQ(carried->m_isLink, LinkStatus::NOLINK);
  EXPECT_EQ(carrier->m_isLink, LinkStatus::NOLINK);
  EXPECT_EQ(carrier->m_linkChessId, -1);
  EXPECT_FALSE(carrier->m_linkMark->activeSelf());
  engine::Transform* tip = carried->transform()->Find("PieceTip");
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->gameObject()->activeSelf());
  EXPECT_TRUE(tip->Find("cry")->gameObject()->activeSelf());
  EXPECT_FALSE(tip->Find("smile")->gameObject()->activeSelf());
}

// Walking home step by step goes back over every quarter the piece has passed, then to its
// yard place, and ends as a return home does.
TEST_F(LudoBoardTest, GoingHomeStepByStepWalksBackOverEveryQuarter) {
  // Two quarters on: path index 28 of the bottom seat.
  StartWith({InArea(Chess(0, L::Red, 3), L::Yellow), Chess(1, L::Red, 102), Chess(2, L::Red, 102),
             Chess(3, L::Red, 102)},
            {});
  Piece* p = piece(0);
  ASSERT_EQ(p->m_curPosIndex, LDConfig::SeatPaths[0][28]);
  bool home = false;
  p->GoHomeByStep([&] { home = true; });
  EXPECT_EQ(p->m_status, PieceStatus::HOME);
  // Where it passes: the left quarter's start cell (path index 14) among them.
  float closestToLeftStart = 1e9f, closestToOwnStart = 1e9f;
  const engine::Vector3 leftStart = LDConfig::CellPositions[LDConfig::SeatPaths[0][14]];
  const engine::Vector3 ownStart = LDConfig::CellPositions[LDConfig::SeatPaths[0][1]];
  ASSERT_TRUE(RunUntil(
      [&] {
        const engine::Vector3 at = Place(p);
        closestToLeftStart = std::min(closestToLeftStart, (at - leftStart).magnitude());
        closestToOwnStart = std::min(closestToOwnStart, (at - ownStart).magnitude());
        return home;
      },
      8.0f, 0.004f));
  EXPECT_LT(closestToLeftStart, 3.0f);
  EXPECT_LT(closestToOwnStart, 3.0f);
  EXPECT_TRUE(Near(Place(p), LDConfig::HomeSlots[0][0]));
  EXPECT_EQ(p->m_curPosIndex, 0);
  EXPECT_FALSE(p->m_btnPiece->interactable());
}

// A stack the server no longer names (link -1 on re-entry) shows the carried piece again and
// leaves both pieces unstacked.
TEST_F(LudoBoardTest, ARecordWithoutAPartnerUndoesAStack) {
  StartWith({Chess(0, L::Red, 3, 1, 1), Chess(1, L::Red, 3, 0, 0), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  ASSERT_FALSE(piece(1)->gameObject()->activeSelf());
  ASSERT_TRUE(piece(0)->m_linkMark->activeSelf());
  ReEnter({Chess(0, L::Red, 3), Chess(1, L::Red, 3), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, AtHome(L::Yellow));
  for (int id : {0, 1}) {
    EXPECT_TRUE(piece(id)->gameObject()->activeSelf()) << id;
    EXPECT_EQ(piece(id)->m_isLink, LinkStatus::NOLINK) << id;
    EXPECT_EQ(piece(id)->m_linkChessId, -1) << id;
  }
  EXPECT_FALSE(piece(0)->m_linkMark->activeSelf());
}

TEST_F(LudoBoardTest, TheStackCountShowsFromTwoPieces) {
  StartWith({}, {});
  Piece* p = piece(0);
  struct Case {
    int n;
    const char* shown;
  };
  for (const auto& c : {Case{0, ""}, Case{1, ""}, Case{2, "2"}, Case{3, "3"}, Case{-1, ""}}) {
    p->SetLinkNum(c.n);
    EXPECT_EQ(p->m_linkNumText->text(), c.shown) << c.n;
  }
}

// The user taps one of three offered pieces: the chosen one keeps its look, the others drop to
// the resting scale, or the side resting scale where another colour shares their cell.
TEST_F(LudoBoardTest, ChoosingAPieceWithdrawsTheOfferOfTheOthers) {
  // A Yellow piece with the user's piece 2 on the safe cell of the user's quarter.
  const L::ChessData other = InArea(Chess(20, L::Yellow, 10), L::Red);
  StartWith({Chess(0, L::Red, 3), Chess(1, L::Red, 5), Chess(2, L::Red, 10), Chess(3, L::Red, 102)},
            {other, Chess(21, L::Yellow, 102), Chess(22, L::Yellow, 102), Chess(23, L::Yellow, 102)});
  ASSERT_TRUE(piece(2)->IsOverlap);
  PushLudo(L::LudoGameplayerstatus, Status(kUserId, L::ChoosechessStart));
  L::GameChessCanMoveListResponse list;
  list.set_command(L::LudoGameChessCanmovelist);
  for (const auto& [id, grid] : {std::pair{0, 5}, std::pair{1, 7}, std::pair{2, 12}}) {
    auto* item = list.add_item();
    item->set_chessid(id);
    item->set_chesslinkid(-1);
    item->set_area(L::Red);
    item->set_gridposition(grid);
    item->set_num(2);
  }
  PushLudo(L::LudoGameChessCanmovelist, list);
  for (int id : {0, 1, 2}) ASSERT_TRUE(piece(id)->m_btnPiece->interactable()) << id;
  EXPECT_FLOAT_EQ(ScaleOf(piece(0)), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(piece(2)), 0.52f);
  EXPECT_TRUE(piece(0)->GetPieceAniStatus());

  Tap(piece(0));
  EXPECT_FLOAT_EQ(ScaleOf(piece(0)), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(piece(1)), 0.76f);
  EXPECT_FLOAT_EQ(ScaleOf(piece(2)), 0.4f);
  for (int id : {0, 1, 2}) {
    EXPECT_FALSE(piece(id)->m_btnPiece->interactable()) << id;
    EXPECT_FALSE(piece(id)->GetPieceAniStatus()) << id;
  }
  auto chosen = [&] {
    std::vector<L::GameOperateRequest> out;
    for (const auto& r : Operates())
      if (r.operate() == L::ChooseChess) out.push_back(r);
    return out;
  };
  ASSERT_TRUE(Until([&] { return !chosen().empty(); }));
  ASSERT_EQ(chosen().size(), 1u);
  EXPECT_EQ(chosen()[0].chessid(), 0);
  EXPECT_EQ(chosen()[0].gridposition(), 5);
  EXPECT_EQ(chosen()[0].choosenum(), 2);
}

// Coming back to the table (the Ludo back event) withdraws every offer.
TEST_F(LudoBoardTest, ComingBackWithdrawsTheOffers) {
  StartWith({Chess(0, L::Red, 3), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  PushLudo(L::LudoGameplayerstatus, Status(kUserId, L::ChoosechessStart));
  L::GameChessCanMoveListResponse list;
  list.set_command(L::LudoGameChessCanmovelist);
  for (const auto& [id, grid] : {std::pair{0, 9}, std::pair{1, 2}}) {
    auto* item = list.add_item();
    item->set_chessid(id);
    item->set_chesslinkid(-1);
    item->set_area(L::Red);
    item->set_gridposition(grid);
    item->set_num(6);
  }
  PushLudo(L::LudoGameChessCanmovelist, list);
  ASSERT_TRUE(piece(0)->m_btnPiece->interactable());
  ASSERT_TRUE(piece(1)->m_btnPiece->interactable());
  EventManager::Instance().LudoBackEvent.Invoke();
  for (int id : {0, 1}) {
    EXPECT_FALSE(piece(id)->m_btnPiece->interactable()) << id;
    EXPECT_FALSE(piece(id)->GetPieceAniStatus()) << id;
    EXPECT_FLOAT_EQ(piece(id)->m_ring->localScale().x, 0.1f) << id;
  }
  EXPECT_FLOAT_EQ(ScaleOf(piece(0)), 0.76f);
  EXPECT_FLOAT_EQ(ScaleOf(piece(1)), 1.0f);
}

// The bubble over a piece on the right arm's outer column turns downwards for a smile, with
// the face turned back upright; a cry there, and a smile elsewhere, stay as they are.
TEST_F(LudoBoardTest, ASmileOnTheOuterRightColumnIsMirroredWithAnUprightFace) {
  // Piece 0 on the top quarter's last cell (29), piece 1 on the user's own quarter.
  StartWith({InArea(Chess(0, L::Red, 12), L::Yellow), Chess(1, L::Red, 4), Chess(2, L::Red, 102),
             Chess(3, L::Red, 102)},
            {});
  ASSERT_EQ(piece(0)->m_curPosIndex, 29);

  struct Case {
    int id;
    bool cry;
    bool mirrored;
  };
  for (const auto& c : {Case{0, false, true}, Case{0, true, false}, Case{1, false, false}}) {
    Piece* p = piece(c.id);
    const engine::Vector3 tipScale = p->m_tipScale, faceScale = p->m_smileScale;
    const engine::Vector2 tipPos = p->m_tipPos;
    if (!c.cry) {
      L::GridEventResponse fight;
      fight.set_command(L::LudoGameMapGridEvent);
      fight.set_idx(kUserId);
      fight.set_chessid(c.id);
      fight.set_area(L::Red);
      fight.set_gridposition(p->m_moveInfo.gridPos);
      fight.set_event(L::Fight);
      PushLudo(L::LudoGameMapGridEvent, fight);
    } else {
      board()->ShowPieceEmoji(c.id, true);
    }
    auto* tip = p->m_tip.Get();
    ASSERT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_EQ(p->m_cryFace->gameObject()->activeSelf(), c.cry);
    EXPECT_EQ(p->m_smileFace->gameObject()->activeSelf(), !c.cry);
    const float sign = c.mirrored ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(tip->localScale().y, sign * tipScale.y) << c.id << (c.cry ? " cry" : " smile");
    EXPECT_FLOAT_EQ(tip->localScale().x, tipScale.x);
    EXPECT_FLOAT_EQ(tip->anchoredPosition.y, sign * tipPos.y);
    EXPECT_FLOAT_EQ(p->m_smileFace->localScale().y, sign * faceScale.y);
    // Drawn upright: the face's turn undoes the bubble's.
    EXPECT_GT(tip->localScale().y * p->m_smileFace->localScale().y, 0.0f);
    // The bubble hides after 2.2 s.
    Run(2.0f);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    Run(0.5f + AutoDestory::kHideAnimationSeconds);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
  }
}

// Pieces that walk are not laid aside by the shared-cell layout; once they stand, they are.
TEST_F(LudoBoardTest, APieceOnItsWalkIsNotDrawnAside) {
  StartWith({Chess(0, L::Red, 2), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Piece* p = piece(0);
  PushMove({{0, L::Red, 6}});
  ASSERT_TRUE(p->m_isMoving);
  p->GoToSide(40.0f);
  EXPECT_TRUE(Near(SideOf(p), engine::Vector3::zero()));
  EXPECT_FALSE(p->IsOverlap);
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f));
  p->GoToSide(40.0f);
  EXPECT_TRUE(Near(SideOf(p), engine::Vector3(40, 0, 0)));
  EXPECT_TRUE(p->IsOverlap);
  EXPECT_FLOAT_EQ(ScaleOf(p), 0.4f);
}

// Server moves the board has no walk for stand the piece at its target at once: the move
// ends (reported, the message done once) and the log says why.
struct UndrawableMove {
  int32_t fromGrid;
  L::ChessMapArea toArea;
  int32_t toGrid;
  int32_t cell;
  const char* what;
};

void PrintTo(const UndrawableMove& m, std::ostream* os) { *os << m.what; }

class LudoUndrawableMoveTest : public LudoBoardTest, public ::testing::WithParamInterface<UndrawableMove> {};

TEST_P(LudoUndrawableMoveTest, PlacesThePieceAtOnce) {
  const UndrawableMove& c = GetParam();
  StartWith({Chess(0, L::Red, c.fromGrid), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Piece* p = piece(0);
  const int64_t released = Released();
  log.Clear();
  PushMove({{0, c.toArea, c.toGrid}});
  EXPECT_TRUE(Near(Place(p), LDConfig::CellPositions[c.cell]));
  EXPECT_EQ(p->m_curPosIndex, c.cell);
  EXPECT_FALSE(p->m_isMoving);
  EXPECT_EQ(p->m_moveInfo.gridPos, c.toGrid);
  ASSERT_EQ(moveEnds.size(), 1u);
  EXPECT_EQ(Released(), released + 1);
  EXPECT_GE(LogIndex("placed at its target at once"), 0);
  Run(2.0f);
  EXPECT_TRUE(Near(Place(p), LDConfig::CellPositions[c.cell]));
  EXPECT_EQ(Released(), released + 1);
}

INSTANTIATE_TEST_SUITE_P(Walks, LudoUndrawableMoveTest,
                         ::testing::Values(UndrawableMove{6, L::Red, 3, 63, "behind the piece in its quarter"},
                                           UndrawableMove{5, L::Yellow, 3, 8, "two quarters ahead"},
                                           UndrawableMove{4, L::Red, -1, 67, "into the home column away from its mouth"}),
                         [](const ::testing::TestParamInfo<UndrawableMove>& i) {
                           return std::string(i.index == 0 ? "Behind" : i.index == 1 ? "TwoQuartersAhead" : "HomeColumn");
                         });

// A finish the board has no walk to (from the middle of the track) finishes the piece at once,
// with its arrival.
TEST_F(LudoBoardTest, AFinishTheBoardCannotDrawFinishesAtOnce) {
  StartWith({Chess(0, L::Red, 3), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Piece* p = piece(0);
  const int64_t released = Released();
  PushMove({{0, L::Red, -6}});
  EXPECT_EQ(p->m_status, PieceStatus::FINISH);
  EXPECT_TRUE(Near(Place(p), LDConfig::FinishSlots[0][0]));
  EXPECT_FALSE(p->m_isMoving);
  EXPECT_EQ(SoundsSince(0), std::vector<std::string>{"Assets/GameData/Ludo/Sounds/token_arrive"});
  ASSERT_EQ(moveEnds.size(), 1u);
  EXPECT_EQ(Released(), released + 1);
  Run(2.0f);
  EXPECT_TRUE(Near(Place(p), LDConfig::FinishSlots[0][0]));
  EXPECT_EQ(Released(), released + 1);
}

// Grid positions outside -6..12 that are no yard value, and areas that are no colour, move
// nothing; the message is done once.
TEST_F(LudoBoardTest, AMoveToAPlaceThatDoesNotExistIsRefused) {
  StartWith({Chess(0, L::Red, 4), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Piece* p = piece(0);
  const engine::Vector3 before = Place(p);
  struct Case {
    int32_t grid;
    int32_t area;
  };
  for (const auto& c : {Case{13, L::Red}, Case{-7, L::Red}, Case{100, L::Red}, Case{6, 7}}) {
    const int64_t released = Released();
    PushMove({{0, static_cast<L::ChessMapArea>(c.area), c.grid}});
    Run(1.0f);
    EXPECT_EQ(Released(), released + 1) << c.grid << " / " << c.area;
    EXPECT_TRUE(Near(Place(p), before));
    EXPECT_EQ(p->m_curPosIndex, 60);
    EXPECT_EQ(p->m_status, PieceStatus::ONTHEWAY);
  }
  EXPECT_TRUE(moveEnds.empty());
  // The piece itself refuses them too, whoever hands them over.
  log.Clear();
  p->OnNetMove(13, 0, L::Red, L::MoveNormal);
  p->OnNetMove(5, 0, 9, L::MoveNormal);
  EXPECT_GE(LogIndex("is refused"), 0);
  EXPECT_TRUE(Near(Place(p), before));
  EXPECT_FALSE(p->m_isMoving);
}

// A move for a piece that has already finished is ignored, and its message is done once.
TEST_F(LudoBoardTest, AMoveForAFinishedPieceIsIgnored) {
  StartWith({Chess(0, L::Red, -6), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Piece* p = piece(0);
  ASSERT_EQ(p->m_status, PieceStatus::FINISH);
  const engine::Vector3 before = Place(p);
  const int64_t released = Released();
  log.Clear();
  PushMove({{0, L::Red, 3}});
  Run(1.0f);
  EXPECT_EQ(Released(), released + 1);
  EXPECT_EQ(p->m_status, PieceStatus::FINISH);
  EXPECT_TRUE(Near(Place(p), before));
  EXPECT_TRUE(moveEnds.empty());
  // Finished again: passed over.
  PushMove({{0, L::Red, -6}});
  EXPECT_EQ(Released(), released + 2);
  // The piece keeps its place whoever hands it such a move.
  log.Clear();
  p->OnNetMove(3, 0, L::Red, L::MoveNormal);
  EXPECT_GE(LogIndex("a move of a finished piece"), 0);
  EXPECT_EQ(p->m_status, PieceStatus::FINISH);
  EXPECT_TRUE(Near(Place(p), before));
  EXPECT_FALSE(p->m_isMoving);
}

// A piece on an object without the template's parts logs what is missing and keeps working.
TEST_F(LudoBoardTest, APieceWithoutItsTemplatePartsLogsAndGoesOn) {
  log.Clear();
  auto* bare = engine::GameObject::CreateUI("BarePiece", canvas->transform());
  Piece* p = bare->AddComponent<Piece>();
  ASSERT_NE(p, nullptr);
  for (const char* part : {"piece/Pos/circle", "PieceTip/smile", "piece/Pos/piece/LinkNum"})
    EXPECT_GE(LogIndex(std::string("the template has no '") + part + "'"), 0) << part;
  p->SetPieceStatus(PieceStatus::ONTHEWAY, 0, kUserId, L::Red, 0, Chess(90, L::Red, 4), false, false);
  p->SetLinkNum(3);
  p->ShowPieceEmoji(true);
  Game::Ludo::ChessMoveItemPlus choices(90);
  choices.dices = {3};
  p->SetPieceTouchableNet(choices);
  EXPECT_EQ(p->m_showSteps, std::vector<int32_t>{3});
  p->GoToSide(40.0f);
  p->SetDiceUntouchable(-1);
  EXPECT_EQ(p->m_curPosIndex, 60);
  engine::Object::DestroyImmediate(bare);
}

// Pieces of a game played on one phone: the board's pieces made for a local room record, a
// saved record's cell and path index as their place, walks along the seat's path.
class LudoLocalPieceTest : public LudoBoardTest {
 protected:
  void SetUp() override {
    LudoBoardTest::SetUp();
    if (HasFatalFailure()) return;
    EventManager::Instance().PieceArriveEvent.AddListener(this, &LudoLocalPieceTest::OnArrive);
  }
  void TearDown() override {
    EventManager::Instance().PieceArriveEvent.RemoveListener(this, &LudoLocalPieceTest::OnArrive);
    LudoBoardTest::TearDown();
  }
  // The user's Red pieces at seat 0: a saved record's cell (102 at home) and path index.
  void Local(int32_t gameType, const std::vector<std::pair<int32_t, int32_t>>& cellAndIndex) {
    LDRoomInfo& room = GameData::Instance().m_ldRoomInfo;
    room.isLocal = true;
    room.gameType = gameType;
    std::vector<L::ChessData> datas;
    for (size_t k = 0; k < 4; ++k) {
      L::ChessData c = Chess(100 + static_cast<int32_t>(k), L::Red, 102);
      if (k < cellAndIndex.size()) {
        c.set_gridposition(cellAndIndex[k].first);
        c.set_iswin(cellAndIndex[k].second);
      }
      datas.push_back(c);
    }
    board()->InsPieces(L::Red, 0, datas, 0);
    ClearRecords();
  }
  void OnArrive(Piece* p) { arrivals.push_back({engine::Time::time(), p}); }
  std::vector<std::pair<float, Piece*>> arrivals;
};

TEST_F(LudoLocalPieceTest, APieceNearTheEndOffersOnlyTheValuesThatFit) {
  Local(0, {{LDConfig::SeatPaths[0][55], 55}});
  Piece* p = piece(100);
  ASSERT_TRUE(p->m_isLocal);
  p->SetPieceTouchable({1, 2, 3});
  EXPECT_EQ(p->m_showSteps, (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(p->m_btnPiece->interactable());
  EXPECT_TRUE(p->GetPieceAniStatus());
  // A piece at home is offered only for a six.
  Piece* home = piece(101);
  home->SetPieceTouchable({1, 2, 3});
  EXPECT_FALSE(home->m_btnPiece->interactable());
  home->SetPieceTouchable({2, 6});
  EXPECT_EQ(home->m_showSteps, std::vector<int32_t>{6});
  EXPECT_TRUE(home->m_btnPiece->interactable());
}

// Exactly to the end: finished at once, the finish place after the walk, then 0.3 s later the
// arrival sound, the arrival and the move end. Past the end: nothing at all.
TEST_F(LudoLocalPieceTest, AWalkToTheEndFinishesAndOnePastItDoesNothing) {
  Local(0, {{LDConfig::SeatPaths[0][55], 55}, {LDConfig::SeatPaths[0][55], 55}});
  Piece* over = piece(101);
  const engine::Vector3 overAt = Place(over);
  over->SelectStep(3);
  Run(1.0f);
  EXPECT_EQ(over->m_status, PieceStatus::ONTHEWAY);
  EXPECT_EQ(over->m_mapIndex, 55);
  EXPECT_TRUE(Near(Place(over), overAt));
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(moveEnds.empty());

  Piece* p = piece(100);
  const float start = engine::Time::time();
  p->SelectStep(2);
  EXPECT_EQ(p->m_status, PieceStatus::FINISH);
  EXPECT_EQ(p->m_mapIndex, 57);
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f));
  EXPECT_TRUE(Near(Place(p), LDConfig::FinishSlots[0][0]));
  EXPECT_FLOAT_EQ(ScaleOf(p), 0.52f);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].second, p);
  EXPECT_NEAR(arrivals[0].first - start, 0.165f + 0.3f, 0.01f);
  EXPECT_EQ(moveEnds[0].points, 2);
  EXPECT_EQ(SoundsSince(start), (std::vector<std::string>{"Assets/GameData/Sounds/token_move",
                                                          "Assets/GameData/Sounds/token_move",
                                                          "Assets/GameData/Ludo/Sounds/token_arrive"}));
}

// In a quick game a seat that has not taken a piece yet keeps circling past its turning cell;
// once it has, the piece turns into its home column.
TEST_F(LudoLocalPieceTest, InAQuickGameAPieceCirclesUntilItsSeatHasTaken) {
  struct Case {
    bool fought;
    int32_t index;
    int32_t cell;
  };
  for (const auto& c : {Case{false, 0, 69}, Case{true, 52, 67}}) {
    SCOPED_TRACE(c.fought ? "has taken" : "has not taken");
    board()->Release();
    board()->m_isFight[0] = c.fought;
    Local(2, {{LDConfig::SeatPaths[0][50], 50}});
    Piece* p = piece(100);
    p->SelectStep(2);
    ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f));
    EXPECT_EQ(p->m_mapIndex, c.index);
    EXPECT_EQ(p->m_curPosIndex, c.cell);
    EXPECT_TRUE(Near(Place(p), LDConfig::CellPositions[c.cell]));
  }
}

TEST_F(LudoLocalPieceTest, LeavingTheYardTakesTheStartCell) {
  Local(0, {});
  Piece* p = piece(100);
  const float start = engine::Time::time();
  p->SelectStep(6);
  EXPECT_EQ(p->m_status, PieceStatus::ONTHEWAY);
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 1.0f));
  EXPECT_NEAR(moveEnds[0].time - start, 0.15f, 0.01f);
  EXPECT_EQ(p->m_mapIndex, 1);
  EXPECT_EQ(p->m_curPosIndex, 66);
  EXPECT_TRUE(Near(Place(p), LDConfig::CellPositions[66]));
  // What a saved game keeps of it.
  const L::ChessData saved = p->GetLocalChessData();
  EXPECT_EQ(saved.chessid(), 100);
  EXPECT_EQ(saved.color(), L::Red);
  EXPECT_EQ(saved.area(), L::Red);
  EXPECT_EQ(saved.gridposition(), 66);
  EXPECT_EQ(saved.iswin(), 1);
  EXPECT_EQ(saved.chesslinkid(), -1);
  EXPECT_EQ(saved.ismaster(), 0);
}

}  // namespace ludoboardtest
