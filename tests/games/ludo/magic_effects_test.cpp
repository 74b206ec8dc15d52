// The board's prop effects over the real board: the effect layer from its packed template, the
// server's rocket moves and luck-dice grid events as real frames over the loopback service, the
// flights on the fake clock, the queue's releases counted.
#include <gtest/gtest.h>

#include "assets/assets_manager.h"
#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "games/ludo/board_fixture.h"
#include "games/ludo/dice.h"
#include "games/ludo/dice_table.h"
#include "games/ludo/magic_effect_manager.h"
#include "support/log_capture.h"

namespace ludoboardtest {
namespace {

using Game::Ludo::LDConfig;
using Game::Ludo::MagicEffectManager;
using Game::Ludo::MoveInfo;

// The path has no extension because InstansObj takes it this way; SetUp adds ".prefab" when it
// copies the template.
constexpr const char* kLayer = "Assets/GameData/Ludo/Prefabs/DynamicItem/MagicEffect";
constexpr const char* kRocketSound = "Assets/GameData/Ludo/Sounds/magic_rocket";
constexpr const char* kArrive = "Assets/GameData/Ludo/Sounds/token_arrive";
constexpr const char* kStep = "Assets/GameData/Sounds/token_move";

// Compares x and y each on its own and ignores z, so the accepted area is a square around b, not a
// circle. A difference of exactly eps already fails.
bool Near(const engine::Vector3& a, const engine::Vector3& b, float eps = 0.5f) {
  return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps;
}
std::string Show(const engine::Vector3& v) { return std::to_string(v.x) + "," + std::to_string(v.y); }

// Counts how often the object is shown (the head effect plays on each show).
class ShowCounter : public engine::MonoBehaviour {
 public:
  // OnEnable runs when the object goes from hidden to shown, so showing an object that is already
  // visible does not raise this count.
  int shows = 0;
  void OnEnable() override { ++shows; }
};

class MagicEffectsTest : public LudoBoardTest {
 protected:
  // A failed ASSERT in the base SetUp only returns from that function, hence the HasFatalFailure
  // check before the board is used. A fatal failure anywhere in here makes gtest skip the test
  // body, so the tests can use fx without checking it.
  void SetUp() override {
    CopyContent(std::string(kLayer) + ".prefab");
    LudoBoardTest::SetUp();
    if (HasFatalFailure()) return;
    // The layer stands over the board in the board's own frame, turned a quarter back.
    engine::GameObject* go =
        AssetsManager::Instance().InstansObj(kLayer, board()->transform(), true, true, false);
    ASSERT_NE(go, nullptr) << "the effect layer's template did not load";
    fx = go->GetComponent<MagicEffectManager>();
    ASSERT_NE(fx, nullptr);
    // The manager must have registered itself as the shared instance by the time the template is
    // instantiated, since the move and grid events pushed by the tests reach it without being
    // handed fx.
    ASSERT_EQ(MagicEffectManager::Inst, fx);
    BuildHeads();
    EventManager::Instance().PieceMoveFinishEvent.AddListener(this, &MagicEffectsTest::OnMoveEnd);
  }
  // The listener is bound to this fixture object, which gtest destroys after each test, so it has
  // to be taken off before the fixture goes away.
  void TearDown() override {
    EventManager::Instance().PieceMoveFinishEvent.RemoveListener(this, &MagicEffectsTest::OnMoveEnd);
    LudoBoardTest::TearDown();
  }

  // The four heads of the table with their gold mark and die, as the table's template has them.
  void BuildHeads() {
    // The heads must exist before InitDiceCtrls is given the same canvas root. If this assertion
    // fails, only BuildHeads returns and SetUp runs on, but the recorded fatal failure still keeps
    // the test body from starting.
    ASSERT_TRUE(ludonettest::BuildDiceHeads(canvas->transform()));
    dice.InitDiceCtrls(canvas->transform());
  }
  // The layer's parts as found on the layer (the smoke moves to the pieces it marks).
  engine::GameObject* Part(const std::string& name) const {
    // Goes through the manager's fields and not through a search under the layer, because the
    // smoke becomes a child of the piece it marks. A name other than the three tested here gives
    // the head effect, so a misspelt name does not fail by itself.
    if (name == "dice") return fx->m_diceIcon.Get();
    if (name == "rocket") return fx->m_rocket.Get();
    if (name == "smoke") return fx->m_smoke.Get();
    return fx->m_headBang.Get();
  }
  engine::GameObject* Gold(int seat) const {
    return canvas->transform()->Find("Game/Heads/" + std::to_string(seat) + "/golden")->gameObject();
  }
  engine::Vector3 HeadPoint(int seat) const {
    return canvas->transform()->Find("Game/Heads/" + std::to_string(seat))->position();
  }
  // Sends a message with a single rocket move. The time is in milliseconds: 600 stands for a
  // flight of 0.6 s.
  void PushRocket(int32_t chessId, L::ChessMapArea area, int32_t grid, int32_t timeMs) {
    PushMove({{chessId, area, grid, L::MoveRocket}}, timeMs);
  }
  // What the piece looked like at its move's end.
  void OnMoveEnd(int32_t, int32_t) {
    // Takes a snapshot inside the event itself. The tests look at it some frames later, when the
    // live objects could no longer tell whether the piece and the smoke were in place before or
    // after the finish action. The event's own arguments are not used; the piece is chosen by
    // "watched".
    Piece* p = piece(watched);
    engine::GameObject* smoke = Part("smoke");
    atEnd.push_back({engine::Time::time(), p && p->gameObject()->activeSelf(),
                     smoke->transform()->parent() == (p ? p->transform() : nullptr) && smoke->activeSelf(),
                     p ? p->m_rect->localPosition() : engine::Vector3{}});
  }
  // Gives the time of the earliest sound with this name, or -1 if it was not played. Times on the
  // clock are not negative, so a result of at least 0 means "played".
  float FirstSound(const std::string& what) const {
    for (const auto& s : sounds)
      if (s.what == what) return s.time;
    return -1;
  }

  struct AtEnd {
    float time;
    bool pieceShown, smokeOnPiece;
    engine::Vector3 where;
  };
  std::vector<AtEnd> atEnd;
  int32_t watched = 0;
  MagicEffectManager* fx = nullptr;
};

// The near and the far cell are both given 600 ms, which shows that the flight lasts as long as
// the message says, whatever the distance. The third case uses 1200 ms and grid -6, the finish,
// where the piece lands in its own finish slot and not on a cell.
TEST_F(MagicEffectsTest, ARocketFliesThePieceInTheServersTimeAndLandsItWithTheSmokeOnIt) {
  struct Case {
    const char* name;
    int32_t grid;
    int32_t timeMs;
    bool finish;
  };
  for (const Case c : {Case{"to a cell", 9, 600, false}, Case{"far, same time", -3, 600, false},
                       Case{"to the finish", -6, 1200, true}}) {
    SCOPED_TRACE(c.name);
    // Grid 102 is the home place, so only piece 0 stands on the track, on Red 2.
    StartWith({Chess(0, L::Red, 2), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
    // The fixture lives through all three cases; without this the check for exactly one finished
    // move would also count the earlier cases.
    atEnd.clear();
    Piece* p = piece(0);
    ASSERT_NE(p, nullptr);
    const engine::Vector3 from = LDConfig::CellPosition(LDConfig::GetCellIndex(2, L::Red));
    const engine::Vector3 to = c.finish ? LDConfig::GetFinishSlot(L::Red, p->m_pieceIndex)
                                        : LDConfig::CellPosition(LDConfig::GetCellIndex(c.grid, L::Red));
    const int64_t before = Released();
    PushRocket(0, L::Red, c.grid, c.timeMs);
    engine::GameObject* rocket = Part("rocket");
    ASSERT_TRUE(RunUntil([&] { return rocket->activeSelf(); }, 1.0f));
    const float takeOff = engine::Time::time();
    EXPECT_EQ(SoundsSince(0).front(), kRocketSound);
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "the piece rides the rocket hidden";
    // The rocket lives in the layer's frame, which is turned against the board's, so the board
    // point has to go through ToLayer first. The wide tolerance of 30 leaves room for the way
    // flown in the frame that showed the rocket.
    EXPECT_TRUE(Near(rocket->transform()->localPosition(), MagicEffectManager::ToLayer(from), 30))
        << Show(rocket->transform()->localPosition());
    Frame(0.01f);
    // The start action has run: the piece already holds its new place.
    EXPECT_EQ(p->m_moveInfo.gridPos, c.grid);
    EXPECT_TRUE(fx->m_isRocketFlying);
    EXPECT_TRUE(p->m_isMoving);
    EXPECT_EQ(Released(), before) << "the flight holds the queue";

    // Steps of 5 ms keep the error in the measured flight time well below the 0.03 s allowed.
    ASSERT_TRUE(RunUntil([&] { return !rocket->activeSelf(); }, 3.0f, 0.005f));
    const float flight = engine::Time::time() - takeOff;
    EXPECT_NEAR(flight, c.timeMs / 1000.0f, 0.03f);
    ASSERT_TRUE(Until([&] { return Released() > before; }));
    EXPECT_EQ(Released(), before + 1);
    EXPECT_FALSE(fx->m_isRocketFlying);
    ASSERT_EQ(atEnd.size(), 1u);
    EXPECT_TRUE(atEnd[0].pieceShown) << "the finish action runs after the piece is shown";
    EXPECT_TRUE(atEnd[0].smokeOnPiece) << "and with the smoke on it";
    EXPECT_TRUE(Near(atEnd[0].where, to)) << Show(atEnd[0].where) << " wanted " << Show(to);
    EXPECT_TRUE(Near(Part("smoke")->transform()->localPosition(), engine::Vector3::zero(), 0.01f));
    // The arrival sound belongs to the finish alone: it must be heard in the third case and must
    // be absent in the other two.
    EXPECT_EQ(FirstSound(kArrive) >= 0, c.finish);
    EXPECT_EQ(p->m_status, c.finish ? PieceStatus::FINISH : PieceStatus::ONTHEWAY);
    Frames(10);
    EXPECT_EQ(Released(), before + 1) << "one release for the message";
  }
  // The end of a friend-room game takes the smoke back.
  fx->ResetEffect();
  // Until the reset the smoke stays a child of the last piece it marked, so both its parent and
  // its visibility have to go back.
  EXPECT_EQ(Part("smoke")->transform()->parent(), fx->transform());
  EXPECT_FALSE(Part("smoke")->activeSelf());
}

// Both moves are of piece 0 and come in one message, so the walk must be held back until the
// rocket has landed, and the queue is released once for the two together. The order is proved by
// time: the first step sound may not come before the frame in which the rocket was hidden.
TEST_F(MagicEffectsTest, AServerMoveDuringTheRocketIsPlayedAfterTheLanding) {
  StartWith({Chess(0, L::Red, 2), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  const int64_t before = Released();
  // One message: the rocket to Red 6, then a walk of the same piece on to Red 9.
  PushMove({{0, L::Red, 6, L::MoveRocket}, {0, L::Red, 9, L::MoveNormal}}, 600);
  engine::GameObject* rocket = Part("rocket");
  ASSERT_TRUE(RunUntil([&] { return rocket->activeSelf(); }, 1.0f));
  ASSERT_TRUE(RunUntil([&] { return !rocket->activeSelf(); }, 2.0f, 0.005f));
  const float landed = engine::Time::time();
  ASSERT_TRUE(RunUntil([&] { return Released() > before; }, 3.0f));
  EXPECT_EQ(Released(), before + 1);
  const float firstStep = FirstSound(kStep);
  ASSERT_GE(firstStep, 0) << "the walk was never played";
  EXPECT_GE(firstStep, landed - 0.001f) << "the walk started while the rocket flew";
  EXPECT_EQ(piece(0)->m_curPosIndex, LDConfig::GetCellIndex(9, L::Red));
  EXPECT_TRUE(Near(piece(0)->m_rect->localPosition(), LDConfig::CellPosition(LDConfig::GetCellIndex(9, L::Red))));
  // A move still marked as pending here would mean the walk was kept for later and not used up.
  EXPECT_FALSE(piece(0)->m_hasPendingNetMove);
  Frames(10);
  EXPECT_EQ(Released(), before + 1);
}

// A refused move must still release the queue, or the messages behind it would wait for good. It
// must leave no trace either: no rocket, no rocket sound, and the piece still visible on Red 2.
TEST_F(MagicEffectsTest, ARocketToAPlaceTheBoardDoesNotHaveIsRefusedAndFinishesItsStepOnce) {
  struct Case {
    const char* name;
    int32_t area, grid;
  };
  for (const Case c : {Case{"grid 13", L::Red, 13}, Case{"grid -7", L::Red, -7}, Case{"area 7", 7, 5}}) {
    SCOPED_TRACE(c.name);
    StartWith({Chess(0, L::Red, 2), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
    // Created anew in each case, so a refusal logged by an earlier case cannot satisfy the count.
    testsupport::LogCapture log;
    const int64_t before = Released();
    PushRocket(0, static_cast<L::ChessMapArea>(c.area), c.grid, 600);
    ASSERT_TRUE(Until([&] { return Released() > before; }));
    Frames(10);
    EXPECT_EQ(Released(), before + 1);
    EXPECT_GE(log.Count("is refused"), 1u);
    EXPECT_FALSE(Part("rocket")->activeSelf());
    EXPECT_TRUE(piece(0)->gameObject()->activeSelf());
    EXPECT_EQ(piece(0)->m_curPosIndex, LDConfig::GetCellIndex(2, L::Red));
    EXPECT_EQ(FirstSound(kRocketSound), -1);
  }
  // Called directly with a target that has no point, both actions run once and nothing flies.
  testsupport::LogCapture log;
  int starts = 0, lands = 0;
  // The landing action is passed before the start action. Grid 40 has no point on the board, yet
  // both must run, because a caller relies on them to finish its step.
  fx->MoveRocket(600, MoveInfo(2, L::Red), MoveInfo(40, L::Red), piece(0), [&] { ++lands; }, [&] { ++starts; });
  Frames(50);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(lands, 1);
  EXPECT_GE(log.Count("does not have"), 1u);
  EXPECT_FALSE(Part("rocket")->activeSelf());
}

// Unlike MoveRocket, MoveRocket2 is given no time: the flight lasts the distance multiplied by
// kRocket2TimePerUnit. There is one rocket for all pieces, so a second call waits in m_rocketQueue
// until the first has landed.
TEST_F(MagicEffectsTest, QueuedRocketsFlyInTurnForTheirDistance) {
  StartWith({Chess(0, L::Red, 2), Chess(1, L::Red, 4), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  engine::GameObject* rocket = Part("rocket");
  const MoveInfo a(2, L::Red), b(8, L::Red), c(4, L::Red), d(10, L::Red);
  fx->MoveRocket2(a, b, piece(0));
  fx->MoveRocket2(c, d, piece(1));
  EXPECT_EQ(fx->m_rocketQueue.size(), 1u) << "the second waits while the first flies";
  auto seconds = [](const MoveInfo& from, const MoveInfo& to) {
    const auto p = MagicEffectManager::ToLayer(LDConfig::CellPosition(LDConfig::GetCellIndex(from.gridPos, from.area)));
    const auto q = MagicEffectManager::ToLayer(LDConfig::CellPosition(LDConfig::GetCellIndex(to.gridPos, to.area)));
    return engine::Vector3::Distance(p, q) * MagicEffectManager::kRocket2TimePerUnit;
  };
  ASSERT_TRUE(RunUntil([&] { return rocket->activeSelf(); }, 0.5f));
  const float first = engine::Time::time();
  // The piece coming back into view marks the first landing. The rocket cannot serve as the sign,
  // as it is already off again with piece 1.
  ASSERT_TRUE(RunUntil([&] { return piece(0)->gameObject()->activeSelf(); }, 3.0f, 0.005f));
  EXPECT_TRUE(Near(piece(0)->m_rect->localPosition(), LDConfig::CellPosition(LDConfig::GetCellIndex(8, L::Red))));
  EXPECT_NEAR(engine::Time::time() - first, seconds(a, b), 0.03f);
  // The landing starts the waiting one.
  EXPECT_TRUE(fx->m_rocketQueue.empty());
  EXPECT_TRUE(rocket->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !rocket->activeSelf(); }, 3.0f, 0.005f));
  EXPECT_TRUE(Near(piece(1)->m_rect->localPosition(), LDConfig::CellPosition(LDConfig::GetCellIndex(10, L::Red))));
  EXPECT_EQ(Part("smoke")->transform()->parent(), piece(1)->transform());
}

// Here the queue is released at the start of the flight, while a rocket holds it until the
// landing. The gold count is raised at once too, and only the visible mark waits for the dice to
// reach the head.
TEST_F(MagicEffectsTest, ALuckDiceFliesToTheHeadInOneSecondAndLeavesTheGoldMark) {
  StartWith({Chess(0, L::Red, 2), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  // Added before the event is pushed, so that the first show is counted.
  auto* counter = Part("headbang")->AddComponent<ShowCounter>();
  engine::GameObject* icon = Part("dice");
  const int64_t before = Released();
  L::GridEventResponse ev;
  ev.set_command(L::LudoGameMapGridEvent);
  ev.set_idx(kUserId);
  ev.set_event(L::GetBuff);
  ev.set_buff(L::LuckDice);
  ev.set_chessid(0);
  ev.set_area(L::Red);
  ev.set_gridposition(2);
  PushLudo(L::LudoGameMapGridEvent, ev);
  ASSERT_TRUE(Until([&] { return Released() > before; }));
  const float start = engine::Time::time();
  EXPECT_TRUE(icon->activeSelf()) << "the queue is released while the dice flies";
  EXPECT_FALSE(Gold(0)->activeSelf());
  EXPECT_EQ(dice.GetDice(0)->m_goldCount, 1);
  // The icon has already flown a little by the time the release is seen, hence the tolerance of
  // 40.
  EXPECT_TRUE(Near(icon->transform()->position(), piece(0)->GetPiecePos(), 40));
  ASSERT_TRUE(RunUntil([&] { return Gold(0)->activeSelf(); }, 2.0f, 0.005f));
  EXPECT_NEAR(engine::Time::time() - start, 1.0f, 0.05f);
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_TRUE(Part("headbang")->activeSelf());
  EXPECT_TRUE(Near(Part("headbang")->transform()->position(), HeadPoint(0)));
  EXPECT_EQ(counter->shows, 1);
  EXPECT_NE(std::find_if(sounds.begin(), sounds.end(),
                         [](const Timed& s) { return s.what == "Assets/GameData/Sounds/magic_dice"; }),
            sounds.end());
  // The table shows gained experience at a head: the effect plays there again.
  fx->ShowHeadBang(HeadPoint(2));
  // The effect was still visible from the landing, so a count of 2 proves it was hidden and shown
  // again, which is what makes it play from the beginning.
  EXPECT_EQ(counter->shows, 2);
  EXPECT_TRUE(Near(Part("headbang")->transform()->position(), HeadPoint(2)));
  Frames(5);
  EXPECT_EQ(Released(), before + 1);
}

// Two flights share one icon. The second starts 0.5 s after the first and each takes one second,
// so the first ends at 1.0 s and the second at 1.5 s. The icon is hidden at the first end, but the
// second flight's action still has to come at its own time.
TEST_F(MagicEffectsTest, ASecondFlightMakesTheIconJumpAndBothFinishOnce) {
  StartWith({}, {});
  engine::GameObject* icon = Part("dice");
  const engine::Vector3 a = HeadPoint(3), b = HeadPoint(1), to = HeadPoint(0);
  int first = 0, second = 0;
  fx->GetMagicDice(a, to, [&] { ++first; });
  Frames(32);  // half a second
  fx->GetMagicDice(b, to, [&] { ++second; });
  EXPECT_TRUE(Near(icon->transform()->position(), b, 30)) << "the icon jumps to the second start";
  ASSERT_TRUE(RunUntil([&] { return first > 0; }, 1.0f, 0.005f));
  EXPECT_FALSE(icon->activeSelf()) << "hidden when the first ends";
  EXPECT_EQ(second, 0);
  ASSERT_TRUE(RunUntil([&] { return second > 0; }, 1.0f, 0.005f));
  // 64 frames are one more second, enough for a repeated call of either action to show up in the
  // counts.
  Frames(64);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(MagicEffectsTest, BackAtTheTableDuringAFlightTheGoldMarkShowsAtOnce) {
  StartWith({Chess(0, L::Red, 2), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  // Raises the count of gold dice without showing the mark; showing it is left to the landing
  // action below.
  dice.AddGoldDice(0);
  int landed = 0;
  fx->FlyMagicDice(0, 0, [&] {
    ++landed;
    dice.ShowGoldDice(0);
  });
  // 16 frames are a quarter of a second, so the one-second flight is still in the air when the
  // player comes back.
  Frames(16);
  ASSERT_TRUE(Part("dice")->activeSelf());
  ASSERT_FALSE(Gold(0)->activeSelf());
  EventManager::Instance().LudoBack.Invoke();
  EXPECT_FALSE(Part("dice")->activeSelf());
  EXPECT_TRUE(Gold(0)->activeSelf()) << "the player holds the luck dice; the mark must show";
  // Two seconds reach past the point where the flight would have ended by itself, so a landing
  // action run both on the return and at that end would be counted twice.
  Frames(128);
  EXPECT_EQ(landed, 1);
}

}  // namespace
}  // namespace ludoboardtest
