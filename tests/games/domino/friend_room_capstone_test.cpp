// A friend room of Domino from end to end on the signed-in client, over the loopback service
// (hall server standing in as the Domino server, the scripted friend-room server beside it),
// every tap an injected pointer event, every server message real protocol bytes:
// the owner creates the room from the hall's friend-room button, copies the number, invites a
// friend (the private Battle message and the room's invite request), the friend is ready, the
// owner starts, a Domino hand is dealt and played, the friend-room settlement shows and is
// confirmed, and the rounds count on. Then the same client joins another owner's room by the
// number typed on the join page, readies up and sees the owner's rule change.
#include "assets/config/config_conter.h"
#include "friend_room_capstone_script.h"
#include "friend_room_invite_fixture.h"
#include "games/domino/card_item.h"
#include "games/domino/do_card.h"
#include "games/domino/domino_manager.h"
#include "hall/create_room_window.h"
#include "hall/game_settle_window.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window.h"
#include "loopback/game_servers_domino.h"
#include "core/util/time_helper.h"

namespace dominotest {
namespace {

using namespace friendroompanel;
namespace cap = friendroomcapstone;
using Game::Hall::CreateRoomWindow;
using Game::Hall::GameSettleWindow;
using Game::Hall::InvitesItem;
using Game::Hall::InvitesWindow;

class FriendRoomCapstoneTest : public FriendRoomInviteTest, public cap::Steps {
 protected:
  void StepTap(engine::Component* c) override { Tap(c); }
  bool StepUntil(const std::function<bool()>& condition) override { return Until(condition); }
  void StepEvent(D::GameEventPub ev) override { Event(std::move(ev)); }
  void StepRun(float seconds) override { Run(seconds); }
  std::vector<D::GameOperateReq> StepOperations() const override {
    return Sent<D::GameOperateReq>(kDominoMsg, D::DominoCommand_GameOperate);
  }
  std::vector<FR::FriendRoomCreateReq> StepCreates() const override {
    return Received<FR::FriendRoomCreateReq>(Dic::FriendRoomCreate);
  }
  void SetUp() override {
    content.Write(ConfigConter::kGameConfigPath, R"({"QiuQiu": [], "DOMINO": [
      {"showType": 0, "name": "Games", "Choice": ["4", "8"]},
      {"showType": 1, "name": "Take", "Choice": ["5K"]},
      {"showType": 1, "name": "Base", "Choice": ["100"]}], "LUDO": []})");
    CopyWindows({"CreateRoomWindow"});
    moreToasts = R"({"key": "InvitesHasDone", "value": "Invited", "toastEnum": 0, "showErrorCode": false})";
    FriendRoomInviteTest::SetUp();
  }
  // The hall's preloading reads the friend-room configuration (21300); the hall window's
  // friend-room button opens the friend-room page.
  CreateRoomWindow* OpenFriendRoomPage() {
    Game::Hall::HallHooks::getFriendRoomConfig();
    EXPECT_TRUE(Until([&] { return Game::Hall::FindFriendRoomConfigData()->Ready(); }));
    auto* hall = ui().GetWindw<Game::Hall::HallWindow>();
    EXPECT_TRUE(hall && hall->Visible);
    if (!hall) return nullptr;
    Tap(hall->dataComponent()->MabarButton.Get());
    Frame();
    auto* page = ui().GetWindw<CreateRoomWindow>();
    EXPECT_TRUE(page && page->Visible);
    return page;
  }
  // The room entry sent, the room's entry answer held by the queue; the Domino server's entry
  // answer then makes the table, whose panel comes.
  void SitAtTheTable() {
    ASSERT_TRUE(Until([&] { return !Received<KorvelDomino::Config::RoomEnterReq>(Dic::GameEnterRoom).empty(); }));
    EXPECT_EQ(Received<KorvelDomino::Config::RoomEnterReq>(Dic::GameEnterRoom).front().roomtype(), Dic::RoomFriend);
    auto* queue = Game::Hall::FindFriendRoomMsg();
    ASSERT_TRUE(Until([&] { return queue->MsgAry.size() == 1; }));
    EnterTable(Dic::RoomFriend);
    ASSERT_TRUE(Until([&] { return Panel() != nullptr; }));
    Frame();
  }
  // The owner's confirmed start (21315) and the deal of the short hand; the game under way
  // hides the room's controls.
  void StartedAndDealt(bool withThird) {
    server->Broadcast(Dic::FriendRoomProgressPub, cap::Confirmed(server->Room()->friendroomid()));
    Run(0.2f);
    Event(loopback::domino::Info(kRoomId, 2002, cap::ShortHand(kUserId, 2002, withThird)));
    ASSERT_TRUE(Until([&] { return !Panel()->CanHide.Get()->activeSelf(); }));
    Run(6.0f);
  }
  // The friend-room settlement push with a row per (player, name, score).
  GameSettleWindow* Settled(int32_t winner, const std::vector<cap::SettleRow>& rows) {
    PushDomino(D::DominoCommand_FriendRoomSettlementPanelPub, cap::Settlement(winner, rows, kTs));
    auto* settle = ui().GetWindw<GameSettleWindow>();
    EXPECT_TRUE(settle && settle->Visible);
    Run(0.3f);
    return settle && settle->Visible ? settle : nullptr;
  }
  // Confirm on the settlement: 21318 for the room, the window closed, the controls back.
  void Confirm(GameSettleWindow* settle) {
    Tap(settle->dataComponent()->CloseButton.Get());
    ASSERT_TRUE(Until([&] { return !Received<FR::ConfirmFriendRoomSettlementPanelReq>(Dic::ConfirmFriendRoomSettlementPanel).empty(); }));
    EXPECT_EQ(Received<FR::ConfirmFriendRoomSettlementPanelReq>(Dic::ConfirmFriendRoomSettlementPanel).front().friendroomid(),
              server->Room()->friendroomid());
    EXPECT_FALSE(settle->Visible);
    EXPECT_TRUE(Panel()->CanHide.Get()->activeSelf());
  }
  std::string TopValue() const {
    const auto tops = ShownEntries(Panel()->topEntries());
    return tops.empty() ? std::string("<none>") : TextOf(tops[0], "Item/value");
  }
};

TEST_F(FriendRoomCapstoneTest, TheOwnersRoomFromCreationToTheSecondRound) {
  Serve(20);
  ServeFriend(2002, "Ayu");
  // 1. The create page's Domino rows come from the configuration; 4 games, create: 21301.
  ASSERT_NO_FATAL_FAILURE(CreateWithTheFirstRoundCount(OpenFriendRoomPage(), 2, 4));
  ASSERT_NO_FATAL_FAILURE(SitAtTheTable());
  FriendRoomItem* panel = Panel();
  const std::string number = server->Room()->friendroomno();
  // The panel with the number and "0 / 4"; copy puts the number on the clipboard.
  ASSERT_NO_FATAL_FAILURE(CheckTheOwnersPanelAndCopy(panel, number, "0 / 4", "friend_room_capstone_owner"));

  // 2. The invite window lists the friend; a tap sends the Battle message with that number,
  //    then the invite request.
  InvitesItem* row = InvitableRow(2002);
  ASSERT_NE(row, nullptr);
  Frame();
  {
    auto shot = testsupport::Screenshot("friend_room_capstone_invites");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(FaceOf(*shot, row->inviteBtn.Get()), {51, 166, 89, 255})) << "the invite button";
    EXPECT_TRUE(testsupport::DrawsText(row->Name.Get(), "Ayu", testsupport::Ink::DarkerThan(120)));
  }
  Tap(row->inviteBtn.Get());
  ASSERT_TRUE(Until([&] { return !Invites().empty() && !Messages().empty(); }));
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].target, 2002);
  EXPECT_EQ(messages[0].body.msgType, static_cast<int32_t>(Game::Hall::PriMsgType::Battle));
  ASSERT_TRUE(messages[0].battle.is_object()) << messages[0].body.msgCont;
  EXPECT_EQ(messages[0].battle.value("rmKey", std::string()), number);
  EXPECT_EQ(messages[0].battle.value("gType", 0), 10021);
  ui().GetWindw<InvitesWindow>()->Hide();
  Frame();

  // 3. The friend (at the table already) and the owner are ready (21313): Start goes live.
  EXPECT_TRUE(On(panel->StartGrey));
  server->Broadcast(Dic::FriendRoomPlayerProgressPub, cap::Prepared(server->Room()->friendroomid(), {kUserId, 2002}));
  ASSERT_TRUE(Until([&] { return On(panel->Start); }));
  EXPECT_FALSE(On(panel->StartGrey));
  Tap(panel->Start.Get());
  ASSERT_TRUE(Until([&] { return !Received<FR::ConfirmFriendRoomGameReq>(Dic::ConfirmFriendRoomGame).empty(); }));

  // 4. The hand: dealt, the friend lays the first tile, the player's double tap plays 6-5.
  ASSERT_NO_FATAL_FAILURE(StartedAndDealt(true));
  ASSERT_EQ(table()->ownHands.m_cardList[0].m_cardList.size(), 3u);
  ASSERT_NO_FATAL_FAILURE(AnswerTheOpening(kRoomId, kUserId, 2002));

  // 5. The friend-room settlement: a row for each player; confirm answers it (21318), the
  //    server's close (21319) after it changes nothing more, and the rounds count on (21316).
  GameSettleWindow* settle = Settled(kUserId, {{kUserId, "Tester", 300}, {2002, "Ayu", -300}});
  ASSERT_NO_FATAL_FAILURE(CheckTheSettlement(settle, true, 1, "Ayu", "friend_room_capstone_settlement"));
  EXPECT_TRUE(testsupport::DrawsText(settle->dataComponent()->CloseTextPro.Get(),
                                     settle->dataComponent()->CloseTextPro->text(), testsupport::Ink::LighterThan(180)));
  ASSERT_NO_FATAL_FAILURE(Confirm(settle));
  server->Broadcast(Dic::CloseFriendRoomSettlementPanelPub, cap::SettlementClosed(server->Room()->friendroomid()));
  Run(0.2f);
  EXPECT_FALSE(settle->Visible);
  EXPECT_TRUE(panel->CanHide.Get()->activeSelf());
  server->Broadcast(Dic::RefreshFriendRoomEpochCountPub, cap::RoundsPlayed(server->Room()->friendroomid(), 1));
  ASSERT_TRUE(Until([&] { return TopValue() == "1 / 4"; }));
}

// The same client as a joiner: the number of the scripted owner's room typed on the join page's
// pad, the room entered as a non-owner, ready, the owner's rule change shown without the owner's
// toast, and the owner's start running the game to its settlement.
TEST_F(FriendRoomCapstoneTest, AJoinerTypesTheNumberReadiesAndPlaysToTheSettlement) {
  Serve(20, 2002);
  CreateRoomWindow* page = OpenFriendRoomPage();
  ASSERT_NE(page, nullptr);
  auto* d = page->dataComponent();
  if (!d->JoinPageObj->activeSelf()) Tap(d->JoinToggle.Get());
  ASSERT_TRUE(d->JoinPageObj->activeSelf());
  const std::string number = "415263";
  engine::Transform* pad = d->NumberParTrans.Get();
  ASSERT_NE(pad, nullptr);
  for (char c : number) Tap(pad->GetChild(c - '0')->gameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(page->Input(), number);
  // 21302 with the number and no room id, then the room entry.
  ASSERT_TRUE(Until([&] { return !Received<FR::FriendRoomJoinReq>(Dic::FriendRoomJoin).empty(); }));
  const auto join = Received<FR::FriendRoomJoinReq>(Dic::FriendRoomJoin);
  ASSERT_EQ(join.size(), 1u);
  EXPECT_EQ(join[0].friendroomno(), number);
  EXPECT_EQ(join[0].friendroomid(), 0);
  ASSERT_NO_FATAL_FAILURE(SitAtTheTable());
  FriendRoomItem* panel = Panel();
  EXPECT_FALSE(panel->isOwner());
  EXPECT_EQ(panel->roomNo(), number);
  EXPECT_TRUE(On(panel->Ready));
  EXPECT_FALSE(On(panel->Start));
  EXPECT_FALSE(On(panel->StartGrey));
  {
    auto shot = testsupport::Screenshot("friend_room_capstone_member");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(FaceOf(*shot, panel->Ready.Get()), {51, 115, 229, 255})) << "the ready button";
  }

  // Ready: 21312 with cancelled false; the state broadcast listing the player shows Cancel.
  Tap(panel->Ready.Get());
  ASSERT_TRUE(Until([&] { return !Received<FR::PrepareFriendRoomGameReq>(Dic::PrepareFriendRoomGame).empty(); }));
  EXPECT_FALSE(Received<FR::PrepareFriendRoomGameReq>(Dic::PrepareFriendRoomGame).front().cancelled());
  const int64_t roomId = server->Room()->friendroomid();
  server->Broadcast(Dic::FriendRoomPlayerProgressPub, cap::Prepared(roomId, {kUserId}));
  ASSERT_TRUE(Until([&] { return On(panel->Cancel); }));
  EXPECT_FALSE(On(panel->Ready));

  // The owner's rule change (21309): eight games now, no toast for the joiner.
  server->Broadcast(Dic::UpdateFriendRoomInfoPub, cap::RulesChanged(*server->Room(), 2002, 8));
  ASSERT_TRUE(Until([&] { return TextOf(ShownEntries(panel->ruleEntries())[1], "ValueBg/value") == "8"; }));
  EXPECT_NE(ToastText(), "Rules changed");

  // The owner starts: the hand is dealt; the owner wins, and the joiner's settlement shows both
  // rows with the lost look; its confirm answers it.
  ASSERT_NO_FATAL_FAILURE(StartedAndDealt(false));
  EXPECT_EQ(table()->ownHands.m_cardList[0].m_cardList.size(), 2u);
  GameSettleWindow* settle = Settled(2002, {{2002, "Owner", 200}, {kUserId, "Tester", -200}});
  ASSERT_NE(settle, nullptr);
  EXPECT_EQ(settle->dataComponent()->LoopLoopListView2->ItemTotalCount(), 2);
  EXPECT_TRUE(settle->dataComponent()->LoseSkinObj.Get()->activeSelf());
  EXPECT_FALSE(settle->dataComponent()->WinSkinObj.Get()->activeSelf());
  ASSERT_NO_FATAL_FAILURE(Confirm(settle));
}

}  // namespace
}  // namespace dominotest
