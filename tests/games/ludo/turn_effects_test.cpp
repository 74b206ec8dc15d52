// The completion steps of moves and effects within a turn, on the real board over the loopback
// service and the fake clock: step sounds and pauses of a walk, the captured piece's emoji once
// it is home, the combo of captures in one turn, the finishing experience after the finish
// effect, the use of a luck dice.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "games/ludo/board_fixture.h"
#include "games/ludo/ld_game_manager.h"
#include "hall/game_data.h"

namespace ludoboardtest {
namespace {

using Game::Ludo::LDConfig;

constexpr const char* kStep = "Assets/GameData/Sounds/token_move";

// The table keeps the times of what the board and the game manager ask of it.
class TimedTable : public ludonettest::RecordingTable {
 public:
  using RecordingTable::RecordingTable;
  void ShowCombo(int32_t count) override { combos.push_back(count); }
  void ShowFinalEffect(int32_t) override { finalAt.push_back(engine::Time::time()); }
  void ShowFinishExp(int32_t exp) override { finishExpAt.emplace_back(engine::Time::time(), exp); }
  std::vector<int32_t> combos;
  std::vector<float> finalAt;
  std::vector<std::pair<float, int32_t>> finishExpAt;
};

class TurnEffectsTest : public LudoBoardTest {
 protected:
  void SetUp() override {
    LudoBoardTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Ludo::UILudo::Inst = &timed;
  }
  bool Settle(const std::function<void()>& push) {
    const int64_t before = Released();
    push();
    return Until([&] { return Released() > before; });
  }
  TimedTable timed{parts};
};

TEST_F(TurnEffectsTest, AWalkOfThreePlaysAStepSoundAtEachCellAndPausesThere) {
  StartWith({Chess(0, L::Red, 3), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  const float start = engine::Time::time();
  ASSERT_TRUE(Settle([&] { PushMove({{0, L::Red, 6}}); }));
  std::vector<float> steps;
  for (const auto& s : sounds)
    if (s.what == kStep) steps.push_back(s.time - start);
  ASSERT_EQ(steps.size(), 3u);
  // Each step sound comes 0.165 s of walking after the last one plus its 0.01 s pause.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 0.165f + 0.01f, 0.02f) << i;
  ASSERT_FALSE(moveEnds.empty());
  EXPECT_NEAR(moveEnds.back().time - start, 3 * 0.165f + 3 * 0.01f, 0.03f);
  EXPECT_EQ(piece(0)->m_curPosIndex, LDConfig::GetCellIndex(6, L::Red));
}

TEST_F(TurnEffectsTest, ACapturedPieceShowsItsEmojiOnlyOnceItIsHome) {
  StartWith({Chess(0, L::Red, 3), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)},
            {InArea(Chess(20, L::Yellow, 5), L::Red), Chess(21, L::Yellow, 102), Chess(22, L::Yellow, 102),
             Chess(23, L::Yellow, 102)});
  Piece* victim = piece(20);
  ASSERT_NE(victim, nullptr);
  ASSERT_TRUE(Settle([&] { PushMove({{20, L::Yellow, 102, L::MoveBeHit}}, 400); }));
  auto* cry = victim->m_cryFace.Get();
  ASSERT_NE(cry, nullptr);
  EXPECT_EQ(victim->m_status, PieceStatus::HOME);
  EXPECT_FALSE(cry->gameObject()->activeInHierarchy()) << "the emoji shows before the piece is home";
  ASSERT_TRUE(RunUntil([&] { return cry->gameObject()->activeInHierarchy(); }, 1.5f));
  EXPECT_EQ(victim->m_rect->localPosition(), LDConfig::HomeSlots[victim->m_playerSitId][victim->m_pieceIndex]);
}

TEST_F(TurnEffectsTest, TwoCapturesAfterOneInTheSameTurnShowTheComboThree) {
  // Four players: Green 2002, Yellow 3003, Blue 4004. Single pieces of Green and Yellow wait on
  // Red 9, one of Green on Red 5.
  StartSeats({{kUserId, L::Red}, {2002, L::Green}, {3003, L::Yellow}, {4004, L::Blue}},
             {Chess(0, L::Red, 3), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102),
              InArea(Chess(10, L::Green, 5), L::Red), InArea(Chess(11, L::Green, 9), L::Red), Chess(12, L::Green, 102),
              Chess(13, L::Green, 102), InArea(Chess(20, L::Yellow, 9), L::Red), Chess(21, L::Yellow, 102),
              Chess(22, L::Yellow, 102), Chess(23, L::Yellow, 102), Chess(30, L::Blue, 102), Chess(31, L::Blue, 102),
              Chess(32, L::Blue, 102), Chess(33, L::Blue, 102)});
  ASSERT_EQ(board()->m_pieces.size(), 16u);
  ASSERT_TRUE(Settle([&] { PushLudo(L::LudoGameplayerstatus, Status(kUserId, L::ThrowStart)); }));
  ASSERT_TRUE(Settle([&] { PushMove({{0, L::Red, 5}}); }));
  ASSERT_TRUE(Settle([&] { PushLudo(L::LudoGameMapGridEvent, Grid(kUserId, L::Fight, 0, L::Red, 5)); }));
  EXPECT_EQ(gm()->m_comboCount, 1);
  EXPECT_TRUE(timed.combos.empty()) << "one capture is no combo";
  ASSERT_TRUE(Settle([&] { PushMove({{10, L::Green, 101, L::MoveBeHit}}, 400); }));
  // The bonus throw of the same turn takes two pieces at once.
  ASSERT_TRUE(Settle([&] { PushLudo(L::LudoGameplayerstatus, Status(kUserId, L::ThrowStart)); }));
  ASSERT_TRUE(Settle([&] { PushMove({{0, L::Red, 9}}); }));
  ASSERT_TRUE(Settle([&] { PushLudo(L::LudoGameMapGridEvent, Grid(kUserId, L::Fight, 0, L::Red, 9)); }));
  EXPECT_EQ(gm()->m_comboCount, 3);
  EXPECT_EQ(timed.combos, std::vector<int32_t>{3});
  // The next player's turn starts the count again.
  ASSERT_TRUE(Settle([&] { PushLudo(L::LudoGameplayerstatus, Status(2002, L::ThrowStart)); }));
  EXPECT_EQ(gm()->m_comboCount, 0);
}

TEST_F(TurnEffectsTest, TheFinishingExperienceShowsNineTenthsOfASecondAfterTheFinishEffect) {
  GameData::Instance().m_ldRoomInfo.isPublic = 0;
  StartWith({Chess(0, L::Red, -3), Chess(1, L::Red, 102), Chess(2, L::Red, 102), Chess(3, L::Red, 102)}, {});
  GameData::Instance().m_ldRoomInfo.expEnd = 20;
  ASSERT_TRUE(Settle([&] { PushMove({{0, L::Red, -6}}); }));
  ASSERT_EQ(timed.finalAt.size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return !timed.finishExpAt.empty(); }, 2.0f, 0.005f));
  EXPECT_NEAR(timed.finishExpAt[0].first - timed.finalAt[0], 0.9f, 0.02f);
  EXPECT_EQ(timed.finishExpAt[0].second, 20);
  EXPECT_EQ(piece(0)->m_status, PieceStatus::FINISH);
}

}  // namespace
}  // namespace ludoboardtest
