// The friend-room panel on the Ludo table built from its template: the room's entry builds the
// panel under the table's controller, with Ludo's start icon and the top-left group shifted by
// Ludo's 100 once.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "games/ludo/ludo_handle.h"
#include "games/ludo/ui_ludo.h"
#include "hall/handle_manager.h"
#include "social/friendroom/friend_room_panel.h"
#include "social/friendroom/friend_room_records.h"
#include "social/install_social.h"
#include "table_window_fixture.h"

namespace ludotabletest {
namespace {

using Game::Hall::FriendRoomCtrl;
using Game::Hall::FriendRoomItem;

// Puts the friend-room prefab, its sprites and the bundle entry in place before the base set-up
// runs, and installs the social part and the handles after it. Panel() then finds the built panel
// through the table window's tree.
class LudoFriendRoomPanelTest : public LudoTableTest {
 protected:
  void SetUp() override {
    for (const char* rel : {"Assets/GameData/GameHall/Prefabs/FriendRoom/FriendRoom.prefab",
                            "Assets/GameData/GameHall/Texture/FriendRoom/_friendroom.spriteatlas",
                            "Assets/GameData/GameHall/Texture/FriendRoom/icn_haoyoufang_kaishiyouxi.png",
                            "Assets/GameData/GameHall/Texture/FriendRoom/icn_haoyoufang_kaishiyouxi_ludo.png"})
      CopyContent(rel);
    moreBundles = R"({"name": "hallfriendroom", "assets": ["Assets/GameData/GameHall/Prefabs/FriendRoom/"]})";
    LudoTableTest::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so without this check
    // the registrations below would run on a half-made fixture.
    if (HasFatalFailure()) return;
    Game::Hall::InstallSocial();
    Game::Ludo::RegisterLudoHandle();
    Game::Hall::HandleManager::RegisterHandles();
  }
  // Walks from the table window to the controller's node and asks the component there for its
  // panel. The result is null when the table, its window, the node or the controller is missing,
  // so a test must assert on it before use.
  FriendRoomItem* Panel() const {
    auto* t = table();
    engine::Transform* n = t && t->WindowTransform.Get() ? t->WindowTransform->Find("UIContent/FriendRoomCtrl") : nullptr;
    auto* ctrl = n ? n->gameObject()->GetComponent<FriendRoomCtrl>() : nullptr;
    return ctrl ? ctrl->panel() : nullptr;
  }
};

TEST_F(LudoFriendRoomPanelTest, TheRoomsEntryShowsThePanelWithLudosShiftOnce) {
  EnterByMatch();
  ASSERT_FALSE(HasFatalFailure());
  Seat(L::Green, {{2002, L::Yellow}, {2003, L::Blue}, {2004, L::Red}});
  ASSERT_NE(table(), nullptr);
  KorvelDomino::FriendRoom::FriendRoomInfo details;
  details.set_epochthreshold(4);
  ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(kUserId, 880001, "415263", &details));
  FriendRoomItem* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
  // The shift counts once: -900 + 100 leaves x at -800.
  EXPECT_EQ(panel->LeftTop->gameObject()->rectTransform()->anchoredPosition.x, -900 + 100);
  EXPECT_EQ(panel->Bottom->localPosition().y, -291);
  ASSERT_NE(panel->StartIcon->sprite(), nullptr);
  EXPECT_EQ(panel->StartIcon->sprite()->name(), FriendRoomItem::kStartSpriteLudo);
  // Entering the same room again must reuse the same panel object and leave it where it was; a
  // second shift would put x at -700.
  ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(kUserId, 880001, "415263", &details));
  EXPECT_EQ(Panel(), panel);
  EXPECT_EQ(panel->LeftTop->gameObject()->rectTransform()->anchoredPosition.x, -900 + 100);
}

}  // namespace
}  // namespace ludotabletest
