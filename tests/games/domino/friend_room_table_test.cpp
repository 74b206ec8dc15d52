// The Domino table and the friend-room logic of the hall world: the start button follows the
// seats' readiness, and a game under way hides the room's controls.
#include <gtest/gtest.h>

#include "domino_fixture.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "social/install_social.h"
#include "social/social_context.h"

namespace dominotest {
namespace {

class DominoFriendRoomTest : public DominoTest {
 protected:
  void SetUp() override {
    Game::Hall::InstallSocial();
    DominoTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(Game::Hall::FindFriendRoomLogic(), nullptr);
    Listen(UIEventEnum::FriendRoomStartBtnhandle);
    Listen(UIEventEnum::FriendRoomControlBtnsShow);
  }
};

TEST_F(DominoFriendRoomTest, StartButtonAndControlsFollowTheTable) {
  auto* room = Game::Hall::FindFriendRoomData();
  room->ShowPage = true;
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, D::Prepare, Dic::RoomFriend));
  // The room information tells the start button, before the seats are filled again: not yet.
  ASSERT_FALSE(Heard(UIEventEnum::FriendRoomStartBtnhandle).empty());
  EXPECT_FALSE(std::any_cast<bool>(Heard(UIEventEnum::FriendRoomStartBtnhandle).front()));
  EXPECT_TRUE(Heard(UIEventEnum::FriendRoomControlBtnsShow).empty());
  EXPECT_TRUE(room->ShowPage);
  // The players count for the invite window.
  EXPECT_EQ(Game::Hall::FindFriendRoomLogic()->GetGamePlayerNum(),
            (std::pair<std::int32_t, std::int32_t>{static_cast<std::int32_t>(mgr()->m_playerInfo.size()), 4}));
  EXPECT_GT(mgr()->m_playerInfo.size(), 0u);
  // A game under way hides the controls.
  D::GameEventPub ev;
  ev.set_status(D::Gaming);
  Event(ev);
  EXPECT_EQ(Heard(UIEventEnum::FriendRoomControlBtnsShow).size(), 1u);
  EXPECT_FALSE(room->ShowPage);
}

TEST_F(DominoFriendRoomTest, AGoldRoomLeavesTheFriendRoomControlsAlone) {
  auto* room = Game::Hall::FindFriendRoomData();
  room->ShowPage = true;
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, D::Prepare, Dic::RoomGold));
  D::GameEventPub ev;
  ev.set_status(D::Gaming);
  Event(ev);
  EXPECT_TRUE(Heard(UIEventEnum::FriendRoomControlBtnsShow).empty());
  EXPECT_TRUE(room->ShowPage);
}

}  // namespace
}  // namespace dominotest
