// The friend-room panel on the Domino table built from its template, driven by the room's
// frames over the loopback service. The screen is rendered to PNG files and checked by its
// pixels.
#include "friend_room_panel_fixture.h"

namespace dominotest {
namespace {

using namespace friendroompanel;

TEST_F(FriendRoomPanelTest, TheOwnerOfAPaidRoomSeesCostRulesAndCopiesTheNumber) {
  Serve(20);
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  FriendRoomItem* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Ctrl()->panelPath(), "Assets/GameData/GameHall/Prefabs/FriendRoom/FriendRoom");
  EXPECT_TRUE(panel->isOwner());
  EXPECT_EQ(panel->roomNo(), "415263");
  // The panel covers the controller.
  auto* rt = panel->gameObject()->rectTransform();
  EXPECT_EQ(rt->anchorMax, engine::Vector2(1, 1));
  EXPECT_EQ(rt->offsetMin(), engine::Vector2(0, 0));
  EXPECT_EQ(rt->offsetMax(), engine::Vector2(0, 0));

  // Four rules on two lines, two columns 466 apart from x -426; only the number has the copy.
  const auto rules = ShownEntries(panel->ruleEntries());
  ASSERT_EQ(rules.size(), 4u);
  const std::vector<std::tuple<std::string, std::string, float, float, bool>> expected{
      {"Room ", "415263", -426, 55, true}, {"Games:", "4", 40, 55, false},
      {"Take", "5000", -426, -55, false}, {"Base", "100", 40, -55, false}};
  for (size_t i = 0; i < rules.size(); ++i) {
    const auto& [name, value, x, y, copy] = expected[i];
    EXPECT_EQ(TextOf(rules[i], "NameTxt"), name) << i;
    EXPECT_EQ(TextOf(rules[i], "ValueBg/value"), value) << i;
    EXPECT_EQ(PosOf(rules[i]), engine::Vector2(x, y)) << i;
    EXPECT_EQ(ChildShown(rules[i], "Copy"), copy) << i;
  }
  EXPECT_EQ(panel->Center->gameObject()->rectTransform()->sizeDelta.y, 220);
  // Two lines are as tall as the template's scroll view, not taller: no scrolling.
  EXPECT_FALSE(panel->Scroll->vertical);
  EXPECT_FALSE(panel->Scroll->horizontal);

  // Top left: rounds played and to play, then the owner's cost with its icon.
  const auto tops = ShownEntries(panel->topEntries());
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_EQ(TextOf(tops[0], "Item/value"), "0 / 4");
  EXPECT_FALSE(ChildShown(tops[0], "Item/Icon"));
  EXPECT_EQ(TextOf(tops[1], "Item/NameTxt"), "Cost");
  EXPECT_EQ(TextOf(tops[1], "Item/value"), "20/Games");
  EXPECT_TRUE(ChildShown(tops[1], "Item/Icon"));
  EXPECT_EQ(panel->topItem->rectTransform()->sizeDelta.x, FriendRoomItem::kPaidTopWidth);
  EXPECT_TRUE(On(panel->Coast));
  EXPECT_EQ(panel->CoastValue->text(), "20/Games");
  EXPECT_EQ(panel->Coast->spacing(), -12);
  EXPECT_EQ(panel->Bottom->localPosition().y, -287);
  EXPECT_TRUE(On(panel->EditorBtn));
  EXPECT_FALSE(On(panel->Ready));
  EXPECT_FALSE(On(panel->Cancel));
  ASSERT_NE(panel->StartIcon->sprite(), nullptr);
  EXPECT_EQ(panel->StartIcon->sprite()->name(), FriendRoomItem::kStartSprite);

  // The room's start switch (126) follows the seats: grey, then live.
  Game::Hall::FindFriendRoomLogic()->FriendroomStartBtn(false);
  EXPECT_TRUE(On(panel->StartGrey));
  EXPECT_FALSE(On(panel->Start));
  Game::Hall::FindFriendRoomLogic()->FriendroomStartBtn(true);
  EXPECT_TRUE(On(panel->Start));
  EXPECT_FALSE(On(panel->StartGrey));

  Frame();
  auto shot = testsupport::Screenshot("friend_room_owner_panel");
  ASSERT_NE(shot, nullptr);
  engine::GameObject* copy = rules[0]->transform()->Find("Copy")->gameObject();
  EXPECT_TRUE(Near(FaceOf(*shot, copy->rectTransform()), {242, 140, 26, 255})) << "the copy button";
  EXPECT_TRUE(Near(FaceOf(*shot, panel->Start.Get()), {51, 178, 77, 255})) << "the start button";
  EXPECT_TRUE(testsupport::DrawsText(rules[0]->transform()->Find("ValueBg/value")->gameObject()->GetComponent<engine::Text>(),
                                     "415263", testsupport::Ink::DarkerThan(120)));

  // Copy: the number alone goes to the clipboard, with its toast.
  engine::Button* copyButton = copy->GetComponent<engine::Button>();
  Tap(copyButton);
  EXPECT_EQ(platform::Clipboard::GetText(), "415263");
  EXPECT_EQ(platform::Clipboard::copies(), 1);
  EXPECT_EQ(ToastText(), "Number copied");

  // Start sends the start request.
  Tap(panel->Start.Get());
  ASSERT_TRUE(Until([&] { return !Received<FR::ConfirmFriendRoomGameReq>(Dic::ConfirmFriendRoomGame).empty(); }));
}

TEST_F(FriendRoomPanelTest, ANonOwnerSeesTheRoundsButNoCostAndReadiesUp) {
  Serve(20, 2002);
  ASSERT_NO_FATAL_FAILURE(EnterRoom(false));
  FriendRoomItem* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isOwner());
  const auto tops = ShownEntries(panel->topEntries());
  ASSERT_EQ(tops.size(), 1u);
  EXPECT_EQ(TextOf(tops[0], "Item/NameTxt"), "Games:");
  EXPECT_FALSE(On(panel->Coast));
  EXPECT_FALSE(On(panel->EditorBtn));
  EXPECT_TRUE(On(panel->Ready));
  EXPECT_FALSE(On(panel->Cancel));
  // Not the owner: no start button whatever the switch says.
  Game::Hall::FindFriendRoomLogic()->FriendroomStartBtn(true);
  EXPECT_FALSE(On(panel->Start));
  EXPECT_FALSE(On(panel->StartGrey));

  Frame();
  auto shot = testsupport::Screenshot("friend_room_member_panel");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(Near(FaceOf(*shot, panel->Ready.Get()), {51, 115, 229, 255})) << "the ready button";

  // Ready sends 21312 with cancelled false; the state broadcast listing the player shows Cancel.
  Tap(panel->Ready.Get());
  ASSERT_TRUE(Until([&] { return !Received<FR::PrepareFriendRoomGameReq>(Dic::PrepareFriendRoomGame).empty(); }));
  EXPECT_FALSE(Received<FR::PrepareFriendRoomGameReq>(Dic::PrepareFriendRoomGame).front().cancelled());
  FR::FriendRoomPlayerProgressPub ready;
  ready.set_friendroomid(880001);
  ready.add_idxes(kUserId);
  ready.set_type(FR::FriendRoomPlayerProgressType(1));
  server->Broadcast(Dic::FriendRoomPlayerProgressPub, ready);
  ASSERT_TRUE(Until([&] { return On(panel->Cancel); }));
  EXPECT_FALSE(On(panel->Ready));
  for (engine::Button* b : {panel->Ready.Get(), panel->Cancel.Get()})
    EXPECT_EQ(b->transform()->localScale(), engine::Vector3(FriendRoomItem::kReadyScale, FriendRoomItem::kReadyScale, 1));

  // The owner's rule change refreshes the rules without the toast meant for the owner.
  FR::UpdateFriendRoomInfoPub change;
  change.set_friendroomid(880001);
  change.set_operatoridx(2002);
  *change.mutable_friendroominfo() = *server->Room();
  change.mutable_friendroominfo()->set_owneridx(2002);
  change.mutable_friendroominfo()->set_epochthreshold(0);
  server->Broadcast(Dic::UpdateFriendRoomInfoPub, change);
  ASSERT_TRUE(Until([&] { return TextOf(ShownEntries(panel->ruleEntries())[1], "ValueBg/value") == "Endless"; }));
  EXPECT_NE(ToastText(), "Rules changed");
}

TEST_F(FriendRoomPanelTest, AFreeRoomAndASecondEntryReuseThePanelAndShiftTheTopLeftOnce) {
  Serve(0);
  // The top-left shift of a game that has one (Ludo's 100), on the Domino table.
  Game::Hall::HandleManager::GetHandle(GameID::DOMINO)->leftTopShiftX = 100;
  // Where the template puts the top-left group.
  constexpr float x0 = -900;
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true, 0));
  FriendRoomItem* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->LeftTop->gameObject()->rectTransform()->anchoredPosition.x, x0 + 100);
  EXPECT_FALSE(On(panel->Coast));
  EXPECT_EQ(panel->CoastValue->text(), "Free now");
  EXPECT_EQ(panel->Coast->spacing(), 12);
  EXPECT_EQ(panel->Editor->transform()->localPosition().x, 0);
  EXPECT_EQ(panel->EditorGrey->transform()->localPosition().x, 0);
  EXPECT_EQ(panel->topItem->rectTransform()->sizeDelta.x, FriendRoomItem::kFreeTopWidth);
  const auto tops = ShownEntries(panel->topEntries());
  ASSERT_EQ(tops.size(), 1u);
  EXPECT_EQ(TextOf(tops[0], "Item/value"), "Endless");
  const auto firstRules = panel->ruleEntries().size();

  // A second entry answer for the same table: the same panel, its entries reused, no new shift.
  FR::FriendRoomEnterRsp again;
  *again.mutable_friendroominfo() = *server->Room();
  again.mutable_friendroominfo()->set_owneridx(kUserId);
  again.mutable_friendroominfo()->set_epochcount(1);
  again.set_ts(kTs);
  server->Broadcast(Dic::FriendRoomEnter, again);
  ASSERT_TRUE(Until([&] { return Game::Hall::FindFriendRoomData()->roomInfo->epochcount() == 1; }));
  EXPECT_EQ(Panel(), panel);
  EXPECT_EQ(panel->ruleEntries().size(), firstRules);
  EXPECT_EQ(panel->LeftTop->gameObject()->rectTransform()->anchoredPosition.x, x0 + 100);
  Game::Hall::HandleManager::GetHandle(GameID::DOMINO)->leftTopShiftX = 0;

  // Leaving the table destroys the controller: the queue is emptied and the panel released.
  auto* queue = Game::Hall::FindFriendRoomMsg();
  queue->isWait = true;
  queue->AddMsgList(Dic::RefreshFriendRoomEpochCountPub, {});
  EXPECT_FALSE(queue->MsgAry.empty());
  engine::Object::DestroyImmediate(Ctrl());
  EXPECT_TRUE(queue->MsgAry.empty());
  EXPECT_TRUE(queue->isWait);
}

TEST_F(FriendRoomPanelTest, EventsBeforeThePanelAreLoggedAndIgnored) {
  Serve(20);
  Game::Hall::FriendRoomHooks::createFriendRoom(10021, 30, 4, 0);
  auto* queue = Game::Hall::FindFriendRoomMsg();
  ASSERT_TRUE(Until([&] { return queue->MsgAry.size() == 1; }));
  // The table's controller exists before the room entry runs only when the table is there; a
  // bare controller without a room hears the room's events first.
  auto* bare = engine::GameObject::Create("BareCtrl")->AddComponent<FriendRoomCtrl>();
  // Its creation released the queue; the entry ran outside a game, so no panel was built.
  EXPECT_EQ(bare->panel(), nullptr);
  Game::Hall::FindFriendRoomLogic()->FriendroomStartBtn(true);
  Game::Hall::FindFriendRoomLogic()->FriendRoomControlBtnsShow(false);
  EXPECT_TRUE(log.Contains("the start switch before the panel exists"));
  EXPECT_TRUE(log.Contains("the controls switch before the panel exists"));
  engine::Object::DestroyImmediate(bare->gameObject());
}

}  // namespace
}  // namespace dominotest
