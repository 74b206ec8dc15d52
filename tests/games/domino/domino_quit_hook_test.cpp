// The hall's Domino quit hook, which the Ludo settings panel calls outside the Ludo world: the
// Domino install fills it, and it sends the Domino quit request over the real game connection.
#include <gtest/gtest.h>

#include "games/domino/domino_fixture.h"
#include "hall/hall_hooks.h"

namespace dominotest {
namespace {

class DominoQuitHookTest : public DominoTest {};

TEST_F(DominoQuitHookTest, TheHallsDominoQuitHookSendsTheDominoQuitRequest) {
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, D::Prepare));
  ASSERT_TRUE(Game::Hall::HallHooks::dominoQuitRoom);
  Game::Hall::HallHooks::dominoQuitRoom();
  EXPECT_EQ(Raw(Requests(kDominoMsg, D::QuitRoom, 1).back()), "1: 15\n");
}

}  // namespace
}  // namespace dominotest
