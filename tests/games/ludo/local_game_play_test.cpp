// Whole local games of every kind and size, thrown with injected taps on the seats' dice and
// played with injected taps on the pieces, against the independent model of the rules: at
// every throw the client offers exactly the model's legal moves, after every move the pieces,
// stacks, captures and turn order equal the model's, and the game ends with its ranking.
#include <gtest/gtest.h>

#include "local_game_fixture.h"

namespace ludolocaltest {
namespace {

namespace M = ludomodel;

struct GameCase {
  M::GameKind kind;
  int players;
  uint32_t seed;
};

std::string CaseName(const testing::TestParamInfo<GameCase>& info) {
  static const char* kinds[] = {"Normal", "Master", "Quick", "Fire"};
  return std::string(kinds[static_cast<int>(info.param.kind)]) + std::to_string(info.param.players) + "Players";
}

class LudoLocalWholeGameTest : public LudoLocalGameTest, public testing::WithParamInterface<GameCase> {};

TEST_P(LudoLocalWholeGameTest, PlaysToTheEndAsTheModelSays) {
  const GameCase c = GetParam();
  std::vector<std::string> names;
  for (int i = 0; i < c.players; ++i) names.push_back("P" + std::to_string(i + 1));
  ASSERT_TRUE(StartNew(c.kind, names));
  M::LocalGameModel model(c.kind, c.players);
  PlayToEnd(model, c.seed);
  // The finishers' names in order, then the others'.
  std::vector<std::string> want;
  for (int seat : model.Ranking()) want.push_back(names[static_cast<size_t>(Game::Ludo::LocalRecord::IndexOf(c.players, seat))]);
  ASSERT_NE(gm(), nullptr) << "the game manager left with its world";
  EXPECT_EQ(gm()->m_localRankingNames, want);
}

INSTANTIATE_TEST_SUITE_P(Games, LudoLocalWholeGameTest,
                         testing::Values(GameCase{M::GameKind::Normal, 2, 11}, GameCase{M::GameKind::Normal, 3, 12},
                                         GameCase{M::GameKind::Normal, 4, 13}, GameCase{M::GameKind::Master, 2, 21},
                                         GameCase{M::GameKind::Master, 3, 22}, GameCase{M::GameKind::Master, 4, 23},
                                         GameCase{M::GameKind::Quick, 2, 31}, GameCase{M::GameKind::Quick, 3, 32},
                                         GameCase{M::GameKind::Quick, 4, 33}, GameCase{M::GameKind::Fire, 2, 41},
                                         GameCase{M::GameKind::Fire, 3, 42}, GameCase{M::GameKind::Fire, 4, 43}),
                         CaseName);

}  // namespace
}  // namespace ludolocaltest
