// The world chat beside the friend-room panel on the Domino table: the panel opens the real
// world chat window and places its strip; the table's entry must not hide it again.
#include <gtest/gtest.h>

#include "friend_room_panel_fixture.h"
#include "social/chat/world/world_chat_install.h"
#include "social/chat/world/world_chat_window.h"

namespace dominotest {
namespace friendroompanel {
namespace {

using Game::Hall::WorldChatWindow;

class FriendRoomWorldChatTest : public FriendRoomPanelTest {
 protected:
  void SetUp() override {
    realWorldChat = true;
    FriendRoomPanelTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::InstallWorldChat();
  }
  WorldChatWindow* Chat() const {
    auto* w = Trelm::UIFramwork::UIManager::Instance().GetWindw<WorldChatWindow>();
    return w && w->Visible ? w : nullptr;
  }
  engine::RectTransform* Strip() const {
    WorldChatWindow* w = Chat();
    engine::Transform* t = w ? w->WindowObject.Get()->transform()->Find("UIContent/AbbreviatedChatRootRectTrans") : nullptr;
    return t ? t->gameObject()->rectTransform() : nullptr;
  }
};

TEST_F(FriendRoomWorldChatTest, ThePanelShowsTheWorldChatStripBesideIt) {
  Serve(20);
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  Run(0.5f);
  ASSERT_NE(Chat(), nullptr) << "the world chat window is hidden";
  ASSERT_NE(Strip(), nullptr);
  EXPECT_EQ(Strip()->anchoredPosition, engine::Vector2(50, 487));
}

}  // namespace
}  // namespace friendroompanel
}  // namespace dominotest
