// A friend room of Domino from end to end on the client booted as the executable boots it:
// the wiring and the entry object on the real first scene with the packaged content, the
// guest's first sign-in over the loopback service's built-in servers, the hall; then the
// friend-room scene beside the hall server (which stands in as the Domino server), every tap
// an injected pointer event, every message real protocol bytes, on the fake clock. The friend
// and the other owner are the service's frames: one client per test process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_fixture.h"
#include "assets/config/config_conter.h"
#include "core/settings/settings.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "games/domino/card_item.h"
#include "games/domino/domino_manager.h"
#include "games/domino/friend_room_capstone_script.h"
#include "games/domino/ui_domino.h"
#include "hall/create_room_window.h"
#include "hall/friend_room_hooks.h"
#include "hall/game_settle_window.h"
#include "hall/hall_window.h"
#include "loopback/game_servers_builtin.h"
#include "loopback/game_servers_friendroom.h"
#include "loopback/test_rsa_key.h"
#include "main_job.h"
#include "net/network_manager.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/friend.pb.h"
#include "net/protocol/im_agent.pb.h"
#include "net/protocol/socket_msg_type.h"
#include "net/socket_frames.h"
#include "net/url_define.h"
#include "platform/clipboard.h"
#include "service_wiring.h"
#include "social/chat/private/pri_msg_json.h"
#include "social/chat/store/chat_records.h"
#include "social/friendroom/friend_room_config.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "social/friendroom/friend_room_panel.h"
#include "social/friendroom/friend_room_records.h"
#include "social/friendroom/friend_room_windows.h"
#include "social/private/chat_keys.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"

namespace apptest {
namespace {

namespace cap = friendroomcapstone;
namespace FR = KorvelDomino::FriendRoom;
namespace D = KorvelDomino::Domino;
namespace Dic = KorvelDomino::Dictionary;
using Game::Hall::FriendRoomCtrl;
using Game::Hall::FriendRoomItem;

constexpr std::int32_t kGuest = 1001;
constexpr std::int32_t kFriend = 2002;  // the friend the guest invites, and the owner of the room the guest joins
constexpr std::int64_t kTs = 1'790'000'000'000;
constexpr std::int32_t kDominoMsg = static_cast<std::int32_t>(SocketMsgType::dominoMsg);
constexpr std::int32_t kHallMsg = static_cast<std::int32_t>(SocketMsgType::hallMsg);

std::string TextOf(engine::GameObject* obj, const char* path) {
  engine::Transform* t = obj ? obj->transform()->Find(path) : nullptr;
  engine::Text* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  return label ? std::string(label->text()) : "<none>";
}

template <class C>
bool On(const engine::Weak<C>& c) {
  return c.Get() && c.Get()->gameObject()->activeSelf();
}

class FriendRoomBootTest : public AppTest, public cap::Steps {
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
    // The service's RSA key and a chat key in the client's settings, as a build for the
    // loopback service has them.
    previousSettings_ = core::Settings::Shared()->Path();
    const std::string settings = (dataDir.path() / "settings.json").string();
    loopback::TestRsaKey::Shared().WriteSettings(core::Settings::DefaultPath(), settings);
    core::Settings::UseFile(settings);
    keys_ = std::make_unique<chattest::ScopedChatKeys>();
    std::string base = service.HttpsUrl("");
    while (!base.empty() && base.back() == '/') base.pop_back();
    URLDefine::apiBaseOverride = base;
    Trelm::AssetFramework::AssetBundleSetting::apiHostOverride = base;
    HttpHead::ResetCache();  // the service of this test, not a former one

    loopback::BuiltinScriptOptions o;
    o.packagedFolder = engine::Resources::DefaultPackagedFolder();
    o.settingsFile = core::Settings::Shared()->Path();
    o.guestUserId = kGuest;
    o.privateChat = true;
    script = std::make_unique<loopback::BuiltinScript>(service, o);
    loopback::FriendRoomServerOptions fo;
    fo.selfIdx = kGuest;
    auto grade = friendroomtest::GradeOf(30, 10021, 100);
    grade.set_diamond(20);
    fo.grades = {grade};
    fo.thresholds = {friendroomtest::RoundsOf(10021, {4, 8})};
    fo.ts = kTs;
    room = std::make_unique<loopback::FriendRoomServer>(service, script->hall(), fo);
    // One online friend on the friend list.
    KorvelDomino::Friend::FriendListResponse list;
    auto* p = list.add_playerlist();
    p->set_idx(kFriend);
    p->set_nickname("Ayu");
    p->set_placeid(0);
    script->hall().ScriptAnswer(Dic::FriendList, list.SerializeAsString());
    platform::Clipboard::Reset();
  }
  void TearDown() override {
    if (HasFailure()) {
      for (const auto& l : log.lines()) std::cerr << "log: " << l.message << "\n";
      for (const auto& p : script->Problems()) std::cerr << "service: " << p << "\n";
    }
    ResetServices();
    room.reset();
    script.reset();
    URLDefine::apiBaseOverride.clear();
    HttpHead::ResetCache();
    Trelm::AssetFramework::AssetBundleSetting::apiHostOverride.clear();
    keys_.reset();
    core::Settings::UseFile(previousSettings_);
  }

  // The executable's start: the wiring, the first scene, the guest's first sign-in, the hall.
  void BootToHall() {
    app::WireServices();
    Boot();
    ASSERT_TRUE(PumpUntil([] { return app::StandingInHall(); }, std::chrono::seconds(120)));
    EXPECT_EQ(script->GuestLogins(), 1u);
    ASSERT_FALSE(script->hall().Logins().empty());
    EXPECT_EQ(script->hall().Logins().front().idx, 5001);  // the guest account the service made
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Frames(3);
  }

  bool Until(const std::function<bool()>& condition) { return PumpUntil(condition); }
  void Run(float seconds) { Frames(static_cast<int>(seconds * 64.0f)); }
  void Tap(engine::Component* c) {
    ASSERT_NE(c, nullptr);
    cap::Tap(es, c);
    Frame();
  }
  // A frame from the server, waited for until the client has handled it.
  void Push(std::int32_t type, std::int32_t command, const google::protobuf::MessageLite& m) {
    const std::string body = m.SerializeAsString();
    const net::Bytes f = net::BuildGameFrame(type, command, std::vector<std::uint8_t>(body.begin(), body.end()), 0, kGuest);
    NetWorkManager* n = NetWorkManager::Existing();
    ASSERT_NE(n, nullptr);
    const size_t before = n->QueuedCopies(f);
    service.PushBinary(std::string(f.begin(), f.end()));
    ASSERT_TRUE(PumpUntil([&] { return n->QueuedCopies(f) > before; }, loopback::kAnswerCeiling, 0));
    ASSERT_TRUE(PumpUntil([&] { return n->queuedCount() == 0; }));
  }
  void Event(D::GameEventPub ev) {
    ev.set_command(D::DominoCommand_GameEvent);
    ev.set_type(Dic::Domino);
    Push(kDominoMsg, D::DominoCommand_GameEvent, ev);
  }
  template <class M>
  void Broadcast(std::int32_t command, const M& m) {
    room->Broadcast(command, m);
    Run(0.2f);
  }
  template <class M>
  std::vector<M> Received(std::int32_t command) const {
    return friendroomtest::ReceivedBy<M>(*room, command);
  }
  template <class M>
  std::vector<M> Sent(std::int32_t type, std::int32_t command) const {
    std::vector<M> out;
    for (const auto& f : script->hall().Frames()) {
      if (f.frame.type != type || f.frame.command != command) continue;
      M m;
      if (m.ParseFromArray(f.frame.body.data(), static_cast<int>(f.frame.body.size()))) out.push_back(m);
    }
    return out;
  }
  // The private messages the client sent to players, deciphered: (target, content as JSON).
  std::vector<std::pair<std::int32_t, nlohmann::json>> Battles() const {
    std::vector<std::pair<std::int32_t, nlohmann::json>> out;
    for (const auto& req : Sent<KorvelDomino::IMAgent::IMSendMsgReq>(kHallMsg, Dic::ImSendMsg)) {
      auto body = Game::Hall::PriMsgJson::Parse(chattest::Decipher(req.msgbody()));
      if (!body || body->msgType != static_cast<std::int32_t>(Game::Hall::PriMsgType::Battle)) continue;
      out.emplace_back(req.targetuserid(), nlohmann::json::parse(body->msgCont, nullptr, false));
    }
    return out;
  }

  Trelm::UIFramwork::UIManager& ui() const { return Trelm::UIFramwork::UIManager::Instance(); }
  Game::Domino::UIDomino* table() const { return Game::Domino::UIDomino::Inst; }
  FriendRoomItem* Panel() const {
    auto* t = table();
    engine::Transform* root = t ? t->WindowTransform.Get() : nullptr;
    engine::Transform* node = root ? root->Find("UIContent/FriendRoomCtrl") : nullptr;
    FriendRoomCtrl* ctrl = node ? node->gameObject()->GetComponent<FriendRoomCtrl>() : nullptr;
    return ctrl ? ctrl->panel() : nullptr;
  }
  static std::vector<engine::GameObject*> Shown(const std::vector<engine::Weak<engine::GameObject>>& all) {
    std::vector<engine::GameObject*> out;
    for (const auto& w : all)
      if (w.Get() && w.Get()->activeSelf()) out.push_back(w.Get());
    return out;
  }
  std::string TopValue() const {
    const auto tops = Shown(Panel()->topEntries());
    return tops.empty() ? std::string("<none>") : TextOf(tops[0], "Item/value");
  }

  // The hall's friend-room button: the friend-room page, once the hall's preload has read the
  // friend-room configuration (21300) from the service.
  Game::Hall::CreateRoomWindow* OpenFriendRoomPage() {
    EXPECT_TRUE(Until([&] { return !Received<FR::FriendRoomConfigReq>(Dic::FriendRoomConfig).empty(); }));
    EXPECT_TRUE(Until([&] {
      auto* config = Game::Hall::FindFriendRoomConfigData();
      return config && config->Ready();
    }));
    auto* hall = ui().GetWindw<Game::Hall::HallWindow>();
    EXPECT_TRUE(hall && hall->Visible);
    if (!hall) return nullptr;
    Tap(hall->dataComponent()->MabarButton.Get());
    auto* page = ui().GetWindw<Game::Hall::CreateRoomWindow>();
    EXPECT_TRUE(Until([&] { return page || (page = ui().GetWindw<Game::Hall::CreateRoomWindow>()); }));
    EXPECT_TRUE(page && page->Visible);
    return page && page->Visible ? page : nullptr;
  }
  // The room entry (20000) on its way, the room's entry answer (21303) held by the queue; the
  // Domino server's room detail (a friend room: the private chat stays open in friend mode)
  // then makes the Domino world and its table, whose panel comes.
  void SitAtTheTable() {
    ASSERT_TRUE(Until([&] { return !Received<KorvelDomino::Config::RoomEnterReq>(Dic::GameEnterRoom).empty(); }));
    EXPECT_EQ(Received<KorvelDomino::Config::RoomEnterReq>(Dic::GameEnterRoom).front().roomtype(), Dic::RoomFriend);
    auto* queue = Game::Hall::FindFriendRoomMsg();
    ASSERT_NE(queue, nullptr);
    ASSERT_TRUE(Until([&] { return queue->MsgAry.size() == 1; }));
    const D::RoomInfo info = loopback::domino::Room(room->Room()->friendroomid(), {{10, 2, kGuest}, {11, 3, kFriend}},
                                                    kGuest, D::Prepare, Dic::RoomFriend, kTs + 9000);
    D::RoomDetailPub detail;
    *detail.mutable_roominfo() = info;
    detail.set_ts(kTs);
    detail.add_emojis(1);
    Push(kDominoMsg, D::DominoCommand_RoomDetailPub, detail);
    ASSERT_TRUE(Until([&] { return WorldManager::IsDominoWorld() && Panel() != nullptr; }));
    Frame();
  }
  // The owner's confirmed start (21315) and the short hand dealt with its animation; the game
  // under way hides the room's controls.
  void StartedAndDealt(bool withThird) {
    const std::int64_t roomId = room->Room()->friendroomid();
    Broadcast(Dic::FriendRoomProgressPub, cap::Confirmed(roomId));
    Event(loopback::domino::Info(roomId, kFriend, cap::ShortHand(kGuest, kFriend, withThird)));
    ASSERT_TRUE(Until([&] { return !Panel()->CanHide.Get()->activeSelf(); }));
    Run(6.0f);
  }
  Game::Hall::GameSettleWindow* Settled(std::int32_t winner, const std::vector<cap::SettleRow>& rows) {
    Push(kDominoMsg, D::DominoCommand_FriendRoomSettlementPanelPub, cap::Settlement(winner, rows, kTs));
    auto* settle = ui().GetWindw<Game::Hall::GameSettleWindow>();
    EXPECT_TRUE(settle && settle->Visible);
    Run(0.3f);
    return settle && settle->Visible ? settle : nullptr;
  }
  // Confirm on the settlement: 21318 for the room, the window closed, the controls back.
  void Confirm(Game::Hall::GameSettleWindow* settle) {
    Tap(settle->dataComponent()->CloseButton.Get());
    ASSERT_TRUE(Until([&] {
      return !Received<FR::ConfirmFriendRoomSettlementPanelReq>(Dic::ConfirmFriendRoomSettlementPanel).empty();
    }));
    EXPECT_EQ(Received<FR::ConfirmFriendRoomSettlementPanelReq>(Dic::ConfirmFriendRoomSettlementPanel).front().friendroomid(),
              room->Room()->friendroomid());
    EXPECT_FALSE(settle->Visible);
    EXPECT_TRUE(Panel()->CanHide.Get()->activeSelf());
  }

  std::unique_ptr<loopback::BuiltinScript> script;
  std::unique_ptr<loopback::FriendRoomServer> room;
  engine::EventSystem* es = nullptr;

 private:
  std::string previousSettings_;
  std::unique_ptr<chattest::ScopedChatKeys> keys_;
};

TEST_F(FriendRoomBootTest, TheGuestOwnsAFriendRoomAndPlaysItsFirstRoundWithAFriend) {
  ASSERT_NO_FATAL_FAILURE(BootToHall());
  // 1. The friend-room page from the hall's button; its Domino rows are the service's
  //    configuration answer: 4 games chosen, create (21301), then the room entry.
  //    One toggle per round count of the answer (4 and 8); the packaged table has none.
  ASSERT_NO_FATAL_FAILURE(CreateWithTheFirstRoundCount(OpenFriendRoomPage(), 2, 4));
  EXPECT_EQ(Received<FR::FriendRoomCreateReq>(Dic::FriendRoomCreate).front().friendroomconfigid(), 30);
  ASSERT_NO_FATAL_FAILURE(SitAtTheTable());
  FriendRoomItem* panel = Panel();
  const std::string number = room->Room()->friendroomno();
  // The panel with the number and "0 / 4"; copy, with the packaged "RoomIdCopy" toast.
  ASSERT_NO_FATAL_FAILURE(CheckTheOwnersPanelAndCopy(panel, number, "0 / 4", "friend_room_boot_owner"));
  {
    auto* toast = Trelm::UIFramwork::ToastManager::Current();
    const auto row = ConfigConter::GetToastData("RoomIdCopy");
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->value, "noConfig");
    ASSERT_TRUE(toast && toast->IsShowing());
    EXPECT_EQ(toast->CurrentText(), row->value);
  }

  // 2. The invite window lists the friend from the friend list (40) and the room's invite
  //    states (21304); a tap sends the Battle message carrying the number, then 21305.
  Tap(panel->Invite.Get());
  auto* invites = ui().GetWindw<Game::Hall::InvitesWindow>();
  ASSERT_TRUE(invites && invites->Visible);
  ASSERT_TRUE(Until([&] { return !Received<FR::FindInviteFriendInfoReq>(Dic::FriendRoomFindInviteFriendInfo).empty(); }));
  FR::FindInviteFriendInfoRsp states;
  states.add_invitefriendinfos()->set_idx(kFriend);
  states.mutable_invitefriendinfos(0)->set_invitestatus(1);
  Broadcast(Dic::FriendRoomFindInviteFriendInfo, states);
  engine::LoopListView2* list = invites->dataComponent()->FriendsLoopListView2.Get();
  ASSERT_TRUE(Until([&] { return list->ShownItemCount() == 1; }));
  auto* row = list->GetShownItemByIndex(0)->gameObject()->GetComponent<Game::Hall::InvitesItem>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->userId(), kFriend);
  Frame();
  {
    auto shot = testsupport::Screenshot("friend_room_boot_invites");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(cap::FaceIs(*shot, row->inviteBtn.Get(), {51, 166, 89, 255})) << "the invite button";
    EXPECT_TRUE(testsupport::DrawsText(row->Name.Get(), "Ayu", testsupport::Ink::DarkerThan(120)));
  }
  Tap(row->inviteBtn.Get());
  ASSERT_TRUE(Until([&] { return !Received<FR::InviteFriendReq>(Dic::FriendRoomInviteFriend).empty() && !Battles().empty(); }));
  EXPECT_EQ(Received<FR::InviteFriendReq>(Dic::FriendRoomInviteFriend).front().friendidx(), kFriend);
  const auto battles = Battles();
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0].first, kFriend);
  ASSERT_TRUE(battles[0].second.is_object());
  EXPECT_EQ(battles[0].second.value("rmKey", std::string()), number);
  EXPECT_EQ(battles[0].second.value("gType", 0), 10021);
  EXPECT_EQ(battles[0].second.value("pNum", 0), 4);
  EXPECT_EQ(battles[0].second.value("rmId", std::int64_t{0}), room->Room()->friendroomid());
  EXPECT_EQ(battles[0].second.value("pay", std::int64_t{0}), 100);
  EXPECT_EQ(battles[0].second.value("minCoin", std::int64_t{0}), 5000);
  invites->Hide();
  Frame();

  // 3. The friend joins by the number from the clipboard (the script admits no other); the
  //    friend and the owner ready (21313) make Start live; Start sends 21314.
  EXPECT_FALSE(room->FriendJoins(kFriend, "000000"));
  ASSERT_TRUE(room->FriendJoins(kFriend, platform::Clipboard::GetText()));
  EXPECT_TRUE(On(panel->StartGrey));
  EXPECT_FALSE(On(panel->Start));
  const std::int64_t roomId = room->Room()->friendroomid();
  Broadcast(Dic::FriendRoomPlayerProgressPub, cap::Prepared(roomId, {kGuest, kFriend}));
  ASSERT_TRUE(Until([&] { return On(panel->Start); }));
  EXPECT_FALSE(On(panel->StartGrey));
  Tap(panel->Start.Get());
  ASSERT_TRUE(Until([&] { return !Received<FR::ConfirmFriendRoomGameReq>(Dic::ConfirmFriendRoomGame).empty(); }));

  // 4. The hand: 21315 and the animated deal; the friend opens, the guest's double tap plays 6-5.
  ASSERT_NO_FATAL_FAILURE(StartedAndDealt(true));
  ASSERT_EQ(table()->ownHands.m_cardList[0].m_cardList.size(), 3u);
  ASSERT_NO_FATAL_FAILURE(AnswerTheOpening(roomId, kGuest, kFriend));

  // 5. The settlement with a row per player; confirm answers it (21318), the server's close
  //    (21319) keeps it closed, and the rounds count on (21316).
  Game::Hall::GameSettleWindow* settle = Settled(kGuest, {{kGuest, "Guest", 300}, {kFriend, "Ayu", -300}});
  ASSERT_NO_FATAL_FAILURE(CheckTheSettlement(settle, true, 1, "Ayu", "friend_room_boot_settlement"));
  ASSERT_NO_FATAL_FAILURE(Confirm(settle));
  Broadcast(Dic::CloseFriendRoomSettlementPanelPub, cap::SettlementClosed(roomId));
  EXPECT_FALSE(settle->Visible);
  EXPECT_TRUE(panel->CanHide.Get()->activeSelf());
  Broadcast(Dic::RefreshFriendRoomEpochCountPub, cap::RoundsPlayed(roomId, 1));
  ASSERT_TRUE(Until([&] { return TopValue() == "1 / 4"; }));
}

// The guest joins the scripted owner's room by the number typed on the join page's pad, as a
// non-owner: ready, the owner's rule change shown without the owner's toast, and the owner's
// start running the game to its settlement.
TEST_F(FriendRoomBootTest, TheGuestJoinsByTheNumberReadiesAndPlaysToTheSettlement) {
  auto options = room->Options();
  options.ownerIdx = kFriend;
  room->SetOptions(options);
  ASSERT_NO_FATAL_FAILURE(BootToHall());
  Game::Hall::CreateRoomWindow* page = OpenFriendRoomPage();
  ASSERT_NE(page, nullptr);
  auto* d = page->dataComponent();
  if (!d->JoinPageObj->activeSelf()) Tap(d->JoinToggle.Get());
  ASSERT_TRUE(d->JoinPageObj->activeSelf());
  const std::string number = options.roomNo;
  engine::Transform* pad = d->NumberParTrans.Get();
  ASSERT_NE(pad, nullptr);
  for (char c : number) Tap(pad->GetChild(c - '0')->gameObject()->GetComponent<engine::Button>());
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
  EXPECT_FALSE(On(panel->EditorBtn)) << "only the owner changes the rules";
  {
    auto shot = testsupport::Screenshot("friend_room_boot_member");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(cap::FaceIs(*shot, panel->Ready.Get(), {51, 115, 229, 255})) << "the ready button";
  }

  // Ready: 21312 with cancelled false; the state broadcast listing the guest shows Cancel.
  Tap(panel->Ready.Get());
  ASSERT_TRUE(Until([&] { return !Received<FR::PrepareFriendRoomGameReq>(Dic::PrepareFriendRoomGame).empty(); }));
  EXPECT_FALSE(Received<FR::PrepareFriendRoomGameReq>(Dic::PrepareFriendRoomGame).front().cancelled());
  const std::int64_t roomId = room->Room()->friendroomid();
  Broadcast(Dic::FriendRoomPlayerProgressPub, cap::Prepared(roomId, {kGuest}));
  ASSERT_TRUE(Until([&] { return On(panel->Cancel); }));
  EXPECT_FALSE(On(panel->Ready));

  // The owner's rule change (21309): sixteen games now, and no toast for the guest.
  ASSERT_NE(room->Room()->epochthreshold(), 16);
  Broadcast(Dic::UpdateFriendRoomInfoPub, cap::RulesChanged(*room->Room(), kFriend, 16));
  ASSERT_TRUE(Until([&] {
    const auto rules = Shown(Panel()->ruleEntries());
    return rules.size() > 1 && TextOf(rules[1], "ValueBg/value") == "16";
  }));
  auto* toast = Trelm::UIFramwork::ToastManager::Current();
  EXPECT_FALSE(toast && toast->IsShowing()) << toast->CurrentText();

  // The owner starts: the hand is dealt; the owner wins, and the guest's settlement shows both
  // rows with the lost look; its confirm answers it.
  ASSERT_NO_FATAL_FAILURE(StartedAndDealt(false));
  EXPECT_EQ(table()->ownHands.m_cardList[0].m_cardList.size(), 2u);
  Game::Hall::GameSettleWindow* settle = Settled(kFriend, {{kFriend, "Owner", 200}, {kGuest, "Guest", -200}});
  ASSERT_NO_FATAL_FAILURE(CheckTheSettlement(settle, false, 0, "Guest", "friend_room_boot_member_settlement"));
  ASSERT_NO_FATAL_FAILURE(Confirm(settle));
}

}  // namespace
}  // namespace apptest
