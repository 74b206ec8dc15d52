// A friend room of Domino from the hall's friend-room window to the settlement, over the
// loopback service with the scripted friend-room server beside the hall server (which stands
// in as the Domino server): taps on the create page send the create request, its answer the
// room entry, and the room's entry answer waits in the room queue until the table's panel
// host is there; the room's broadcasts then reach the table in order, and the settlement's
// countdown reads the server time of that entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "assets/config/config_conter.h"
#include "core/localization.h"
#include "core/util/time_helper.h"
#include "domino_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/domino/domino_handle.h"
#include "hall/create_room_window.h"
#include "hall/game_settle_window.h"
#include "hall/friend_room_hooks.h"
#include "hall/handle_manager.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "loopback/game_servers_friendroom.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "social/friendroom/friend_room_records.h"
#include "social/install_social.h"
#include "ui/framework/ui_manager.h"

namespace dominotest {
namespace {

namespace FR = KorvelDomino::FriendRoom;
using Game::Hall::CreateRoomWindow;

class DominoFriendRoomRoadTest : public DominoTest {
 protected:
  void SetUp() override {
    // The create page's rows come from the packaged game configuration table.
    content.Write(ConfigConter::kGameConfigPath, R"({"QiuQiu": [], "DOMINO": [
      {"showType": 0, "name": "Games", "Choice": ["4", "8", "16"]},
      {"showType": 1, "name": "Take", "Choice": ["5K", "20K"]},
      {"showType": 1, "name": "Base", "Choice": ["100", "500"]}], "LUDO": []})");
    CopyWindows({"CreateRoomWindow"});
    Game::Hall::InstallSocial();
    DominoTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Domino::RegisterDominoHandle();
    Game::Hall::HandleManager::RegisterHandles();
    loopback::FriendRoomServerOptions o;
    o.selfIdx = kUserId;
    o.grades = {friendroomtest::GradeOf(31, 10021, 500), friendroomtest::GradeOf(30, 10021, 100),
                friendroomtest::GradeOf(40, 10019, 200)};
    o.thresholds = {friendroomtest::RoundsOf(10021, {16, 4, 8})};
    o.ts = kTs;
    server = std::make_unique<loopback::FriendRoomServer>(peer->service, script->hall(), o);
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    host.reset();
    DominoTest::TearDown();
    server.reset();
  }

  template <class M>
  std::vector<M> Received(std::int32_t command) const {
    return friendroomtest::ReceivedBy<M>(*server, command);
  }
  std::vector<std::int32_t> TypesOf(std::int32_t command) const {
    return friendroomtest::TypesReceivedBy(*server, command);
  }
  // A tap in the middle of an element, through the event system.
  void Tap(engine::Component* c) {
    ASSERT_NE(c, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 corners[4];
    c->gameObject()->rectTransform()->GetWorldCorners(corners);
    engine::Camera* cam = Trelm::UIFramwork::UIManager::Instance().UICamera();
    const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
    es->InjectClick({(a.x + b.x) / 2, (a.y + b.y) / 2});
  }
  std::vector<UIEventEnum> HeardOf(std::initializer_list<UIEventEnum> ids) const {
    std::vector<UIEventEnum> out;
    for (UIEventEnum e : heardOrder)
      if (std::find(ids.begin(), ids.end(), e) != ids.end()) out.push_back(e);
    return out;
  }

  std::unique_ptr<loopback::FriendRoomServer> server;
  std::unique_ptr<friendroomtest::PanelHost> host;
  engine::EventSystem* es = nullptr;
};

TEST_F(DominoFriendRoomRoadTest, CreatedFromTheWindowEnteredOnceTheTableIsThereBroadcastInOrderSettledOnTheServerClock) {
  // The hall's preloading asks for the configuration.
  Game::Hall::HallHooks::getFriendRoomConfig();
  ASSERT_TRUE(Until([&] { return Game::Hall::FindFriendRoomConfigData()->Ready(); }));
  ASSERT_EQ(TypesOf(Dic::FriendRoomConfig), (std::vector<std::int32_t>{halltest::kHallMsg}));

  // The hall window's friend-room button opens the window on its join page; the player taps
  // the create page, Domino, 8 games, then create.
  Game::Hall::FriendRoomHooks::recordLeft = 0;
  auto* window = dynamic_cast<CreateRoomWindow*>(Game::Hall::HallWindowLinks::Open(
      Game::Hall::HallWindowNames::CreateRoom, Game::Hall::CreateRoomOpen{1, -1}));
  ASSERT_NE(window, nullptr);
  Frame();
  auto* d = window->dataComponent();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->JoinPageObj->activeSelf());
  Tap(d->CreateToggle.Get());
  Tap(d->DominoToggle.Get());
  ASSERT_TRUE(d->CreatePageObj->activeSelf());
  ASSERT_TRUE(window->built());
  ASSERT_GE(window->toggles().size(), 3u);
  Tap(window->toggles()[1].Get());
  Listen(UIEventEnum::FriendRoomEnter);
  Listen(UIEventEnum::FriendRoomPlayerState);
  Listen(UIEventEnum::FriendRoomState);
  Listen(UIEventEnum::FriendRoomJuCountChange);
  Tap(d->CreateRoomButton.Get());

  // 21301 with Domino's grade of the smallest bets and the 8 games tapped.
  ASSERT_TRUE(Until([&] { return !Received<FR::FriendRoomCreateReq>(Dic::FriendRoomCreate).empty(); }));
  const auto create = Received<FR::FriendRoomCreateReq>(Dic::FriendRoomCreate);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].gameid(), 10021);
  EXPECT_EQ(create[0].friendroomconfigid(), 30);
  EXPECT_EQ(create[0].epochthreshold(), 8);
  EXPECT_EQ(TypesOf(Dic::FriendRoomCreate), (std::vector<std::int32_t>{halltest::kHallMsg}));
  // Its answer sends the room entry (20000), whose friend-room answer (21303) arrives and waits.
  ASSERT_TRUE(Until([&] { return !Received<KorvelDomino::Config::RoomEnterReq>(Dic::GameEnterRoom).empty(); }));
  const auto enter = Received<KorvelDomino::Config::RoomEnterReq>(Dic::GameEnterRoom).front();
  EXPECT_EQ(enter.gameid(), 10021);
  EXPECT_EQ(enter.roomtype(), Dic::RoomFriend);
  EXPECT_EQ(enter.logicroomid(), 880001);
  EXPECT_EQ(TypesOf(Dic::GameEnterRoom), (std::vector<std::int32_t>{halltest::kGameMsg}));
  auto* queue = Game::Hall::FindFriendRoomMsg();
  auto* room = Game::Hall::FindFriendRoomData();
  ASSERT_TRUE(Until([&] { return queue->MsgAry.size() == 1; }));
  EXPECT_EQ(queue->MsgAry.front().cmd, Dic::FriendRoomEnter);
  EXPECT_TRUE(Heard(UIEventEnum::FriendRoomEnter).empty());
  EXPECT_EQ(room->roomInfo, nullptr);

  // The Domino server's room comes, the table's panel host is made: the entry runs.
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, D::Prepare, Dic::RoomFriend));
  host = std::make_unique<friendroomtest::PanelHost>(queue);
  ASSERT_EQ(Heard(UIEventEnum::FriendRoomEnter).size(), 1u);
  ASSERT_NE(room->roomInfo, nullptr);
  EXPECT_EQ(room->roomInfo->friendroomid(), 880001);
  EXPECT_TRUE(room->IsRoomOwner);
  EXPECT_EQ(room->SeverTimeStamp, kTs);
  EXPECT_TRUE(queue->MsgAry.empty());

  // Three broadcasts of the room, in the order they were sent.
  FR::FriendRoomPlayerProgressPub ready;
  ready.set_friendroomid(880001);
  ready.add_idxes(2002);
  ready.set_type(FR::FriendRoomPlayerProgressType(1));
  server->Broadcast(Dic::FriendRoomPlayerProgressPub, ready);
  FR::FriendRoomProgressPub progress;
  progress.set_friendroomid(880001);
  progress.set_type(FR::FriendRoomProgressType(1));
  server->Broadcast(Dic::FriendRoomProgressPub, progress);
  FR::RefreshFriendRoomEpochCountPub count;
  count.set_friendroomid(880001);
  count.set_epochcount(1);
  server->Broadcast(Dic::RefreshFriendRoomEpochCountPub, count);
  ASSERT_TRUE(Until([&] { return !Heard(UIEventEnum::FriendRoomJuCountChange).empty(); }));
  EXPECT_EQ(HeardOf({UIEventEnum::FriendRoomPlayerState, UIEventEnum::FriendRoomState,
                     UIEventEnum::FriendRoomJuCountChange}),
            (std::vector<UIEventEnum>{UIEventEnum::FriendRoomPlayerState, UIEventEnum::FriendRoomState,
                                      UIEventEnum::FriendRoomJuCountChange}));
  EXPECT_EQ(room->roomInfo->epochcount(), 1);

  // The settlement closes five seconds from now on the server's clock of the entry: its
  // countdown starts at five (without the entry's stamp it would be capped at ten).
  D::FriendRoomSettlementPanelPub pub;
  pub.set_command(D::DominoCommand_FriendRoomSettlementPanelPub);
  pub.set_winneridx(kUserId);
  for (int32_t id : {kUserId, 2002}) {
    auto* p = pub.add_settlementplayerinfo();
    p->set_idx(id);
    p->set_nickname("P" + std::to_string(id));
    p->set_winscore(id == kUserId ? 100 : -100);
  }
  pub.set_panelclosetime(kTs + (TimeHelper::GetLocalTimestampMs() - TimeHelper::roomSyncLocalMs) + 5000);
  PushDomino(D::DominoCommand_FriendRoomSettlementPanelPub, pub);
  auto* settle = ui().GetWindw<Game::Hall::GameSettleWindow>();
  ASSERT_NE(settle, nullptr);
  ASSERT_TRUE(settle->Visible);
  Frame();
  ASSERT_NE(settle->dataComponent(), nullptr);
  ASSERT_NE(settle->dataComponent()->CloseTextPro.Get(), nullptr);
  EXPECT_TRUE(settle->CountdownRunning());
  EXPECT_EQ(settle->dataComponent()->CloseTextPro->text(),
            Trelm::UGUIPro::LocalizationManager::Instance().GetText("confirm") + " (5)");

  friendroomtest::ExpectNoFriendRoomStandIn(log);
}

}  // namespace
}  // namespace dominotest
