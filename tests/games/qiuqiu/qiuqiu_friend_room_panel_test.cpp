// The friend-room panel on the QiuQiu table built from its template, driven by the room's
// entry answer as a real frame over the loopback game connection: QiuQiu's layout values put
// the rule entries two to a line 413 apart and 80 high, the bottom group at -468, and leave the
// top-left group where the template has it; a second entry answer reuses the panel.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "games/qiuqiu/qiuqiu_handle.h"
#include "games/qiuqiu/table_window_fixture.h"
#include "hall/handle_manager.h"
#include "loopback/game_servers_friendroom.h"
#include "social/friendroom/friend_room_panel.h"
#include "social/friendroom/friend_room_records.h"
#include "social/install_social.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"

namespace qiuqiutest {
namespace {

namespace FR = KorvelDomino::FriendRoom;
using Game::Hall::FriendRoomCtrl;
using Game::Hall::FriendRoomItem;

// Runs the real table window with a scripted friend-room server beside it. A test enters the room,
// has EntryAnswer broadcast the room's data, waits until Panel finds the result, and then reads
// the entries through Shown and TextOf.
class QiuQiuFriendRoomPanelTest : public TableWindowTest {
 protected:
  void SetUp() override {
    // The content, the extra bundle and the extra texts are put in place before the base SetUp,
    // which brings up the client that loads them.
    for (const char* rel : {"Assets/GameData/GameHall/Prefabs/FriendRoom/FriendRoom.prefab",
                            "Assets/GameData/GameHall/Texture/FriendRoom/_friendroom.spriteatlas",
                            "Assets/GameData/GameHall/Texture/FriendRoom/icn_haoyoufang_kaishiyouxi.png",
                            "Assets/GameData/GameHall/Texture/FriendRoom/icn_haoyoufang_kaishiyouxi_ludo.png"})
      CopyContent(rel);
    moreBundles = R"({"name": "hallfriendroom", "assets": ["Assets/GameData/GameHall/Prefabs/FriendRoom/"]})";
    moreTexts = R"({"Key": "RoomIdKey", "value": "Room "}, {"Key": "RoomJuCountKey", "value": "Games:"},
      {"Key": "RoomBetsKey", "value": "Bets"}, {"Key": "MinTakeGoldsKey", "value": "Min take"})";
    TableWindowTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // lines below would go on to use a peer and a script that may not exist.
    if (HasFatalFailure()) return;
    Game::Hall::InstallSocial();
    Game::QiuQiu::RegisterQiuQiuHandle();
    Game::Hall::HandleManager::RegisterHandles();
    loopback::FriendRoomServerOptions o;
    // The local player's id, the same one EntryAnswer sends as the owner.
    o.selfIdx = kSelf;
    server = std::make_unique<loopback::FriendRoomServer>(peer->service, script->hall(), o);
  }
  void TearDown() override {
    TableWindowTest::TearDown();
    // Released after the base teardown, so the server object still exists while the client shuts
    // down.
    server.reset();
  }
  // Gives null while the window, its node, the control or the panel is missing, so a test can poll
  // it from before the answer arrives.
  FriendRoomItem* Panel() const {
    auto* t = table();
    engine::Transform* n = t && t->WindowTransform.Get() ? t->WindowTransform->Find("UIContent/FriendRoomCtrl") : nullptr;
    auto* ctrl = n ? n->gameObject()->GetComponent<FriendRoomCtrl>() : nullptr;
    return ctrl ? ctrl->panel() : nullptr;
  }
  // The room's entry answer (21303) as the service sends it, for a paid room the player owns.
  void EntryAnswer() {
    FR::FriendRoomEnterRsp rsp;
    auto* info = rsp.mutable_friendroominfo();
    info->set_friendroomid(880001);
    // The rules show this number, not the room id above. Of the values below, 10 appears as the
    // games, 1000 as the bets and 20000 shortened to "20K".
    info->set_friendroomno("415263");
    info->set_owneridx(kSelf);
    info->set_epochthreshold(10);
    auto* config = info->mutable_friendroomconfig();
    config->set_basebets(1000);
    config->set_minclamp(20000);
    config->set_diamondcost(30);
    rsp.set_ts(1767000000000);
    server->Broadcast(KorvelDomino::Dictionary::FriendRoomEnter, rsp);
  }
  // Skips entries that are destroyed or switched off and keeps the order of the rest, which the
  // comparison by index relies on.
  static std::vector<engine::GameObject*> Shown(const std::vector<engine::Weak<engine::GameObject>>& all) {
    std::vector<engine::GameObject*> out;
    for (const auto& w : all)
      if (w.Get() && w.Get()->activeSelf()) out.push_back(w.Get());
    return out;
  }
  static std::string TextOf(engine::GameObject* obj, const char* path) {
    engine::Transform* t = obj ? obj->transform()->Find(path) : nullptr;
    engine::Text* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return label ? std::string(label->text()) : "<none>";
  }

  std::unique_ptr<loopback::FriendRoomServer> server;
};

TEST_F(QiuQiuFriendRoomPanelTest, TheEntryAnswerShowsThePanelWithQiuQiusLayoutOnce) {
  Enter(Join({2}, 3));
  ASSERT_NE(table(), nullptr);
  EntryAnswer();
  // The answer travels over the loopback connection, so the panel is not there yet when
  // EntryAnswer returns.
  ASSERT_TRUE(Until([&] { return Panel() != nullptr; }));
  Frame();
  FriendRoomItem* panel = Panel();
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
  EXPECT_TRUE(panel->isOwner());

  // Four rules on two lines 80 high, two columns 413 apart from x -426; the number has the copy.
  const auto rules = Shown(panel->ruleEntries());
  // Fatal on a mismatch, because the loop and the screenshot check index into both lists.
  ASSERT_EQ(rules.size(), 4u);
  // Columns are at -426 and -426 + 413 = -13; lines are at 40 and 40 - 80 = -40. Entries fill a
  // line before starting the next.
  const std::vector<std::tuple<std::string, std::string, float, float>> expected{
      {"Room ", "415263", -426, 40}, {"Games:", "10", -13, 40}, {"Bets", "1000", -426, -40}, {"Min take", "20K", -13, -40}};
  for (size_t i = 0; i < rules.size(); ++i) {
    const auto& [name, value, x, y] = expected[i];
    EXPECT_EQ(TextOf(rules[i], "NameTxt"), name) << i;
    EXPECT_EQ(TextOf(rules[i], "ValueBg/value"), value) << i;
    EXPECT_EQ(rules[i]->rectTransform()->anchoredPosition, engine::Vector2(x, y)) << i;
  }
  // Two lines of 80.
  EXPECT_EQ(panel->Center->gameObject()->rectTransform()->sizeDelta.y, 160);
  EXPECT_FALSE(panel->Scroll->vertical);
  EXPECT_EQ(panel->Bottom->localPosition().y, -468);
  const float leftTopX = panel->LeftTop->gameObject()->rectTransform()->anchoredPosition.x;
  EXPECT_EQ(leftTopX, -900) << "QiuQiu shifts the top-left group by 0";
  ASSERT_NE(panel->StartIcon->sprite(), nullptr);
  EXPECT_EQ(panel->StartIcon->sprite()->name(), FriendRoomItem::kStartSprite);
  {
    auto shot = testsupport::Screenshot("friend_room_qiuqiu_panel");
    ASSERT_NE(shot, nullptr);
    engine::GameObject* copy = rules[0]->transform()->Find("Copy")->gameObject();
    const engine::RectInt r = testsupport::ScreenRectOf(copy->rectTransform());
    // Samples 3 pixels inside the left edge at half height, on the button's face. The tolerance of
    // 20 lets green range from 120 to 160, for example.
    const engine::Color32 face = shot->GetPixel32(r.x + 3, r.y + r.height / 2);
    EXPECT_NEAR(face.r, 242, 20);
    EXPECT_NEAR(face.g, 140, 20);
    EXPECT_NEAR(face.b, 26, 20);
    // The label's text was compared above; this looks for the digits in the rendered picture, as
    // dark ink on the value's background.
    EXPECT_TRUE(testsupport::DrawsText(rules[0]->transform()->Find("ValueBg/value")->gameObject()->GetComponent<engine::Text>(),
                                       "415263", testsupport::Ink::DarkerThan(120)));
  }

  // A second entry answer: the same panel, nothing moved again.
  EntryAnswer();
  // Success here means that nothing changes, so there is no condition to wait for; a fixed number
  // of frames gives the second answer time to be handled.
  Frames(10);
  // The same pointer shows that no second panel replaced the first. The unchanged x would expose a
  // shift applied twice, and the count of four would expose entries added again.
  EXPECT_EQ(Panel(), panel);
  EXPECT_EQ(panel->LeftTop->gameObject()->rectTransform()->anchoredPosition.x, leftTopX);
  EXPECT_EQ(Shown(panel->ruleEntries()).size(), 4u);
}

}  // namespace
}  // namespace qiuqiutest
