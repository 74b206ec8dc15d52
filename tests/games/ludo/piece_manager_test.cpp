// The piece manager over the Ludo room: real frames from the loopback hall server through the
// room's queue, the real board template with its pieces, on the fake clock. Every queued
// message must release the queue exactly once (Released() counts the releases), at the moment
// its effect has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "games/ludo/board_fixture.h"
#include "hall/game_data.h"

namespace ludoboardtest {
namespace {

using Game::Ludo::LDConfig;
using Game::Ludo::PieceManager;

// The board's canvas draws in screen space: a piece's button is tapped at its rect's centre.
engine::Vector2 ScreenCentre(engine::GameObject* obj) {
  engine::Vector3 corners[4];
  obj->rectTransform()->GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

class PieceManagerTest : public LudoBoardTest {
 protected:
  void SetUp() override {
    LudoBoardTest::SetUp();
    if (HasFatalFailure()) return;
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }

  // The server's offer of moves (command 45), then the user's choosing phase.
  void Offer(const std::vector<L::ChessMoveItem>& items) {
    L::GameChessCanMoveListResponse list;
    list.set_command(L::LudoGameChessCanmovelist);
    for (const auto& i : items) *list.add_item() = i;
    const int64_t before = Released();
    PushLudo(L::LudoGameChessCanmovelist, list);
    PushLudo(L::LudoGameplayerstatus, Status(kUserId, L::ChoosechessStart));
    // Both are queued messages; a push may return before its frame is handled.
    Until([&] { return Released() >= before + 2; });
  }
  // A move message, waited for until it is handled (it released the queue or holds it).
  void Move(const std::vector<Bean>& beans) {
    const int64_t before = Released();
    PushMove(beans);
    Until([&] { return Released() > before || ludoNet()->StepOpen(); }, loopback::kAnswerCeiling, 0);
  }
  static L::ChessMoveItem Item(int32_t chessId, L::ChessMapArea area, int32_t grid, int32_t num) {
    L::ChessMoveItem i;
    i.set_chessid(chessId);
    i.set_area(area);
    i.set_gridposition(grid);
    i.set_num(num);
    i.set_chesslinkid(-1);
    return i;
  }
  void Tap(Piece* p) {
    ASSERT_NE(p, nullptr);
    auto* button = p->m_btnPiece.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->interactable());
    engine::Canvas::ForceUpdateCanvases();
    es->InjectClick(ScreenCentre(button->gameObject()));
    Frame(0.001f);
  }
  engine::Vector3 At(int32_t chessId) const {
    Piece* p = piece(chessId);
    return p && p->m_rect.Get() ? p->m_rect.Get()->localPosition() : engine::Vector3{-9999, -9999, 0};
  }
  static engine::Vector3 Cell(int32_t grid, L::ChessMapArea area) {
    return LDConfig::CellPosition(LDConfig::GetCellIndex(grid, area));
  }
  // Releases of the queue by what `f` pushes: waits (by condition, real-time ceiling) for the
  // first, then a few frames for any more. A push may return before its frame is handled when
  // another frame (a heartbeat answer) went through the connection's queue first.
  int64_t Releases(const std::function<void()>& f) {
    const int64_t before = Released();
    f();
    Until([&] { return Released() > before; });
    Frames(8, 0.001f);
    return Released() - before;
  }

  void TapForThree(bool serverDuringWalk);

  engine::EventSystem* es = nullptr;
};

// ------------------------------------------------------------------ move offers

TEST_F(PieceManagerTest, TheServersOfferGivesEachPieceItsValuesOnceInTheOrderTheyCame) {
  StartWith({Chess(0, L::Red, 102), Chess(1, L::Red, 4), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  const int64_t before = Released();
  Offer({Item(0, L::Red, 2, 6), Item(0, L::Red, 2, 6), Item(1, L::Red, 10, 6), Item(1, L::Red, 7, 3),
         Item(99, L::Red, 2, 6)});
  // Two queued messages (the offer and the phase), one release each.
  EXPECT_EQ(Released() - before, 2);
  ASSERT_NE(piece(0), nullptr);
  EXPECT_EQ(piece(0)->m_showSteps, std::vector<int32_t>{6});
  EXPECT_EQ(piece(1)->m_showSteps, (std::vector<int32_t>{6, 3}));
  EXPECT_EQ(piece(1)->m_moveChoices.itemList.at(3).gridposition(), 7);
  EXPECT_TRUE(piece(0)->m_btnPiece->interactable());
  EXPECT_TRUE(piece(1)->m_btnPiece->interactable());
  EXPECT_FALSE(piece(2)->m_btnPiece->interactable());
  EXPECT_GE(LogIndex("move offer for chess id 99"), 0);
}

// ------------------------------------------------------------------ the user's own move

TEST_F(PieceManagerTest, ATapOnAPieceAtHomePlaysTheLeaveHomeMoveAtOnceAndSendsTheChoice) {
  StartWith({}, {});
  Offer({Item(0, L::Red, 2, 6)});
  const size_t sentBefore = Operates().size();
  const int64_t before = Released();
  const float start = engine::Time::time();
  Tap(piece(0));
  // The choice among what reached the service since: an earlier operation of the table's start
  // may still arrive after the count was taken.
  L::GameOperateRequest sent;
  ASSERT_TRUE(Until(
      [&] {
        const auto ops = Operates();
        for (size_t i = sentBefore; i < ops.size(); ++i)
          if (ops[i].operate() == L::ChooseChess) {
            sent = ops[i];
            return true;
          }
        return false;
      },
      loopback::kAnswerCeiling, 0.0f));
  EXPECT_EQ(sent.operate(), L::ChooseChess);
  EXPECT_EQ(sent.chessid(), 0);
  EXPECT_EQ(sent.area(), L::Red);
  EXPECT_EQ(sent.gridposition(), 2);
  EXPECT_EQ(sent.choosenum(), 6);
  EXPECT_TRUE(parts.Has("CancelTurnCount"));
  EXPECT_EQ(piece(0)->m_status, PieceStatus::ONTHEWAY);
  // The predicted leave-home flight takes 270 ms and is no queued message.
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 1.0f));
  EXPECT_NEAR(moveEnds.front().time - start, 0.27f, 0.02f);
  EXPECT_EQ(moveEnds.front().points, 6);
  EXPECT_EQ(At(0), Cell(2, L::Red));
  EXPECT_EQ(Released(), before);
  // The server's move of the same piece to the same cell is skipped and releases once.
  EXPECT_EQ(Releases([&] { PushMove({{0, L::Red, 2}}); }), 1);
  Frames(40);
  EXPECT_EQ(Released(), before + 1);
  EXPECT_EQ(At(0), Cell(2, L::Red));
}

// A tap on piece 0 on the way (grid 4) offered 3 points, and the server's move of it arriving
// during or after the predicted walk.
void PieceManagerTest::TapForThree(bool serverDuringWalk) {
  StartWith({Chess(0, L::Red, 4), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Offer({Item(0, L::Red, 7, 3)});
  const int64_t before = Released();
  parts.Clear();
  const float start = engine::Time::time();
  Tap(piece(0));
  EXPECT_TRUE(parts.Has("CancelTurnCount"));
  ASSERT_TRUE(Until([&] { return !Operates().empty() && Operates().back().choosenum() == 3; }));
  EXPECT_EQ(Operates().back().chessid(), 0);
  EXPECT_EQ(Operates().back().area(), L::Red);
  EXPECT_EQ(Operates().back().gridposition(), 7);
  if (serverDuringWalk) {
    ASSERT_TRUE(piece(0)->m_isMoving);
    EXPECT_EQ(Releases([&] { PushMove({{0, L::Red, 7}}, 610); }), 1);
    EXPECT_TRUE(moveEnds.empty());  // the walk goes on
  }
  // 3 cells of 0.165 s with a 0.01 s pause at each step sound.
  ASSERT_TRUE(RunUntil([&] { return !moveEnds.empty(); }, 2.0f));
  EXPECT_NEAR(moveEnds.front().time - start, 3 * 0.165f + 3 * 0.01f, 0.03f);
  EXPECT_EQ(moveEnds.front().points, 3);
  EXPECT_EQ(At(0), Cell(7, L::Red));
  if (!serverDuringWalk) {
    EXPECT_EQ(Released(), before);  // the predicted walk released nothing
    EXPECT_EQ(Releases([&] { PushMove({{0, L::Red, 7}}, 610); }), 1);
  }
  Frames(64);
  EXPECT_EQ(Released(), before + 1);
  EXPECT_EQ(At(0), Cell(7, L::Red));
}

TEST_F(PieceManagerTest, ATapOnAPieceOnTheWayWalksThreeStepsAndTheServersMoveDuringTheWalkReleasesOnce) {
  TapForThree(true);
}

TEST_F(PieceManagerTest, ATapOnAPieceOnTheWayWalksThreeStepsAndTheServersMoveAfterTheWalkReleasesOnce) {
  TapForThree(false);
}

TEST_F(PieceManagerTest, AServerMoveWithoutThePredictedPieceResetsTheQueueAndAsksForTheGameState) {
  StartWith({Chess(0, L::Red, 4), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  Offer({Item(0, L::Red, 7, 3)});
  Tap(piece(0));
  const size_t flushes = FramesOf(halltest::kLudoMsg, L::LudoFlushGameinfo);
  PushMove({{20, L::Yellow, 3}});
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kLudoMsg, L::LudoFlushGameinfo) > flushes; }));
  const auto asked = Sent<L::FlushGameInfoRequest>(halltest::kLudoMsg, L::LudoFlushGameinfo).back();
  EXPECT_EQ(asked.idx(), kUserId);
  EXPECT_EQ(asked.roomid(), kRoom);
  EXPECT_TRUE(ludoNet()->m_isRevert);
  EXPECT_TRUE(ludoNet()->m_gameMsgs.empty());
  // The other player's piece was not moved.
  EXPECT_EQ(piece(20)->m_status, PieceStatus::HOME);
}

// ------------------------------------------------------------------ sent home

TEST_F(PieceManagerTest, ABeanSentHomeAloneReleasesAtOnceAndTheFlightEndsWithACryAndABeFight) {
  StartWith({Chess(0, L::Red, 102), Chess(1, L::Red, 5), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  const auto& beFights = gm()->m_mvpInfos.at(L::Red).beFightCnt;
  const int32_t fightsBefore = beFights;
  parts.Clear();
  EXPECT_EQ(Releases([&] { PushMove({{1, L::Red, 102}}); }), 1);
  // Released before the piece has landed.
  EXPECT_NE(At(1), LDConfig::HomeSlots[0][1]);
  EXPECT_EQ(parts.With("ShowHomeFly").size(), 1u);
  EXPECT_GE(LogIndex("HomeFly======================"), 0);
  ASSERT_TRUE(RunUntil([&] { return At(1) == LDConfig::HomeSlots[0][1]; }, 1.0f));
  Frame(0.01f);
  EXPECT_EQ(beFights, fightsBefore + 1);
  EXPECT_TRUE(piece(1)->m_tip->gameObject()->activeSelf());
  EXPECT_TRUE(piece(1)->m_cryFace->gameObject()->activeSelf());
  EXPECT_EQ(piece(1)->m_status, PieceStatus::HOME);
}

TEST_F(PieceManagerTest, ABeanSentHomeBesideAWalkingBeanReleasesWhenTheWalkEnds) {
  StartWith({Chess(0, L::Red, 102), Chess(1, L::Red, 5), Chess(2, L::Red, 102), Chess(3, L::Red, 102)},
            {Chess(20, L::Yellow, 0), Chess(21, L::Yellow, 102), Chess(22, L::Yellow, 102), Chess(23, L::Yellow, 102)});
  const int64_t before = Released();
  const float start = engine::Time::time();
  Move({{20, L::Yellow, 3}, {1, L::Red, 102}});
  EXPECT_EQ(Released(), before);
  ASSERT_TRUE(RunUntil([&] { return Released() > before; }, 2.0f));
  EXPECT_NEAR(engine::Time::time() - start, 3 * 0.165f + 3 * 0.01f, 0.03f);
  EXPECT_EQ(At(20), Cell(3, L::Yellow));
  Frames(64);
  EXPECT_EQ(Released(), before + 1);
  EXPECT_EQ(At(1), LDConfig::HomeSlots[0][1]);
}

// ------------------------------------------------------------------ moves the board refuses

TEST_F(PieceManagerTest, MovesOfUnknownOrFinishedPiecesOrToUnknownPlacesReleaseOnceAndMoveNothing) {
  struct Case {
    const char* what;
    std::vector<Bean> beans;
    const char* log;
  } cases[] = {
      {"an unknown chess id", {{77, L::Red, 3}}, "move of chess id 77"},
      {"an unknown chess id sent home", {{78, L::Red, 102}}, "move of chess id 78"},
      {"a finished piece", {{3, L::Red, 4}}, "a move of a finished piece to grid 4"},
      {"a grid position the board does not have", {{1, L::Red, 40}}, "a move to grid 40 of area 0 is refused"},
      {"an area that is no colour", {{1, L::Orange, 3}}, "a move to grid 3 of area 4 is refused"},
      {"an empty bean list", {}, "a piece move without pieces"},
  };
  StartWith({Chess(0, L::Red, 102), Chess(1, L::Red, 5), Chess(2, L::Red, 102), Chess(3, L::Red, -6)}, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Vector3 at1 = At(1), at3 = At(3);
    EXPECT_EQ(Releases([&] { PushMove(c.beans); }), 1);
    const int64_t after = Released();
    Frames(32, 0.02f);
    EXPECT_EQ(Released(), after);
    EXPECT_EQ(At(1), at1);
    EXPECT_EQ(At(3), at3);
    EXPECT_GE(LogIndex(c.log), 0);
  }
}

// ------------------------------------------------------------------ a player who left

TEST_F(PieceManagerTest, AMoveOfAPlayerWhoLeftReleasesOnce) {
  StartWith({}, {Chess(20, L::Yellow, 0), Chess(21, L::Yellow, 102), Chess(22, L::Yellow, 102), Chess(23, L::Yellow, 102)});
  L::QuitRoomResponse quit;
  quit.set_command(L::LudoQuitRoom);
  quit.set_result(KorvelDomino::Dictionary::Success);
  quit.set_roomid(kRoom);
  quit.set_idx(2002);
  PushLudo(L::LudoQuitRoom, quit);
  ASSERT_EQ(gm()->netleftPlayers, std::vector<int32_t>{2002});
  EXPECT_EQ(Releases([&] { PushMove({{21, L::Yellow, 2}}); }), 1);
  Frames(64);
  EXPECT_EQ(piece(21)->m_status, PieceStatus::HOME);
  // The next message is handled at once.
  EXPECT_EQ(Releases([&] { PushLudo(L::LudoGameplayerstatus, Status(kUserId, L::ThrowStart)); }), 1);
}

// ------------------------------------------------------------------ re-entry and the four-player win

TEST_F(PieceManagerTest, ReEnteringAQuickGamePutsThePiecesThatWonBackHome) {
  StartWith({}, {});
  ASSERT_TRUE(gm()->isStart);
  // The room state of a running quick game, as a re-entry brings it: Red's pieces 0..2 have won
  // (isWin 1) at the end, piece 3 stands on Red 6; a record of a piece the board lacks.
  L::QuickEnterRoomResponse room = RoomState({Player(kUserId, 0, L::Red), Player(2002, 1, L::Yellow)}, false);
  room.set_roomtype(KorvelDomino::Dictionary::Quick);
  for (int k = 0; k < 4; ++k) {
    L::ChessData c = Chess(k, L::Red, k < 3 ? -6 : 6);
    c.set_iswin(k < 3 ? 1 : 0);
    *room.mutable_gamedata()->add_chess() = c;
  }
  *room.mutable_gamedata()->add_chess() = Chess(55, L::Red, 3);
  PushLudo(L::LudoQuickstart, room);
  ASSERT_TRUE(Until([&] { return piece(3)->m_status == PieceStatus::ONTHEWAY; }));
  EXPECT_EQ(GameData::Inst()->m_ldRoomInfo.gameType, 2);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(piece(k)->m_status, PieceStatus::HOME);
    EXPECT_EQ(At(k), LDConfig::HomeSlots[0][static_cast<size_t>(k)]);
  }
  EXPECT_EQ(At(3), Cell(6, L::Red));
  EXPECT_GE(LogIndex("re-entry names chess id 55"), 0);
  // In a normal game the same records are finished pieces.
  GameData::Inst()->m_ldRoomInfo.gameType = 0;
  board()->NetRevert(room.gamedata());
  EXPECT_EQ(piece(0)->m_status, PieceStatus::FINISH);
  EXPECT_EQ(At(0), LDConfig::GetFinishSlot(L::Red, 0));
}

TEST_F(PieceManagerTest, TheFourPlayerWinIsFalseInEveryTwoPlayerRoom) {
  StartWith({Chess(0, L::Red, -6), Chess(1, L::Red, -6), Chess(2, L::Red, -6), Chess(3, L::Red, -6)}, {});
  LDRoomInfo& room = GameData::Inst()->m_ldRoomInfo;
  struct Case {
    int32_t players, gameType;
    bool win;
  } cases[] = {{2, 0, false}, {2, 2, false}, {2, 1, false}, {4, 0, true}, {4, 2, true}, {3, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players, game type " + std::to_string(c.gameType));
    room.playerNum = c.players;
    room.gameType = c.gameType;
    EXPECT_EQ(board()->IsWin4P(), c.win);
  }
}


// A board object without its children: the manager says so, makes no pieces, and the room's
// messages still release the queue once each.
TEST_F(PieceManagerTest, ABoardWithoutItsChildrenMakesNoPiecesAndTheQueueGoesOn) {
  engine::GameObject* bare = engine::GameObject::CreateUI("BareBoard", canvas->transform());
  auto* manager = bare->AddComponent<PieceManager>();
  ASSERT_EQ(PieceManager::Inst, manager);
  EXPECT_GE(LogIndex("the board has no \"Pieces\""), 0);
  EXPECT_GE(LogIndex("the board has no \"pieceItem\""), 0);
  StartWith({}, {});
  EXPECT_FALSE(manager->HasPiece(0));
  EXPECT_GE(LogIndex("no piece template; the pieces of colour 0 are not made"), 0);
  EXPECT_EQ(Releases([&] { PushMove({{0, L::Red, 2}}); }), 1);
  EXPECT_EQ(Releases([&] { Offer({Item(0, L::Red, 2, 6)}); }), 2);
  engine::Object::DestroyImmediate(bare);
  EXPECT_EQ(PieceManager::Inst, nullptr);
}

}  // namespace
}  // namespace ludoboardtest
