// The table chat window's single instance: it must never outlive its window object, whichever
// way the window manager lets go of it.
#include <gtest/gtest.h>

#include "chat/quick/quick_chat.h"
#include "social/chat/room/ui_ld_msg.h"
#include "ui/framework/ui_manager.h"
#include "ui/window_fixture.h"

namespace socialroomtest {
namespace {

using Game::Hall::UILDMsg;
using Trelm::UIFramwork::UIManager;

class RoomChatWindowLifeTest : public uiframeworktest::WindowTest {
 protected:
  void SetUp() override {
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/UILDMsg.prefab");
    Game::Hall::RegisterRoomChatWindow();
    Start({});
  }
};

// The manager's reset drops its windows without their destroy steps; a line handed to the
// window afterwards, before the next table's window wakes, must find none.
TEST_F(RoomChatWindowLifeTest, AWindowDroppedWithoutItsDestroyStepsIsNoLongerTheWindow) {
  UIManager::Instance().VisibleWindow("UILDMsg");
  ASSERT_NE(UILDMsg::Inst, nullptr);
  UIManager::Instance().ResetState();
  EXPECT_EQ(UILDMsg::Inst, nullptr);
  UILDMsg::OnReceiveMsg(GMMsg(2002, "after the reset", "Budi"));
  EXPECT_EQ(UILDMsg::Inst, nullptr);
}

}  // namespace
}  // namespace socialroomtest
