// The friend-room windows over the Domino table, opened from the panel by taps: the invite
// window with its friend rows (the friend list and the invitation states as real frames over
// loopback, the cooldowns on the fake clock), its shares and world-chat post, and the owner's
// rule update.
#include <cmath>

#include "assets/config/config_conter.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "hall/hall_hooks.h"
#include "engine/player_prefs.h"
#include "engine/ui/font.h"
#include "engine/ui/list_view.h"
#include "friend_room_panel_fixture.h"
#include "hall/create_room_window.h"
#include "net/protocol/chat.pb.h"
#include "net/protocol/friend.pb.h"
#include "net/url_define.h"
#include "platform/android_bridge.h"
#include "shop/bankrupt/bankrupt_facade.h"
#include "shop/goods/shop_window.h"
#include "shop/install_shop.h"
#include "shop/shop_window_content.h"
#include "ui/framework/select_window.h"

namespace dominotest {
namespace {

using namespace friendroompanel;
using Game::Hall::InvitesItem;
using Game::Hall::InvitesWindow;
using Game::Hall::UpdateRuleWindow;

KorvelDomino::User::PlayerSimpleInfo Friend(int32_t id, const std::string& name, int32_t place, int32_t segment = 0) {
  KorvelDomino::User::PlayerSimpleInfo p;
  p.set_idx(id);
  p.set_nickname(name);
  p.set_placeid(place);
  p.mutable_segdata()->set_segid(segment);
  return p;
}

class FriendRoomWindowsTest : public FriendRoomPanelTest {
 protected:
  void SetUp() override {
    moreToasts = R"({"key": "InvitesHasDone", "value": "Invited", "toastEnum": 0, "showErrorCode": false},
      {"key": "InvitesAfterSeconds", "value": "Again in xxx s", "toastEnum": 0, "showErrorCode": false},
      {"key": "FBMsgNotInstall", "value": "No Messenger", "toastEnum": 0, "showErrorCode": false},
      {"key": "fr_share_fail", "value": "Wait {0} s", "toastEnum": 0, "showErrorCode": false},
      {"key": "fr_share_succ", "value": "Posted", "toastEnum": 0, "showErrorCode": false})";
    // The create page's rows of Domino, from the packaged game configuration table.
    content.Write(ConfigConter::kGameConfigPath, R"({"QiuQiu": [], "DOMINO": [
      {"showType": 0, "name": "Games", "Choice": ["4", "8"]},
      {"showType": 1, "name": "Take", "Choice": ["5K"]},
      {"showType": 1, "name": "Base", "Choice": ["100"]}], "LUDO": []})");
    FriendRoomPanelTest::SetUp();
  }

  // The friend list the hall server answers with: two online friends and one offline.
  void ServeFriends() {
    KorvelDomino::Friend::FriendListResponse list;
    *list.add_playerlist() = Friend(3001, "Ayu", 0, 3);
    *list.add_playerlist() = Friend(3002, "Budi", 10021);
    *list.add_playerlist() = Friend(3003, "Citra", -1);
    script->hall().ScriptAnswer(KorvelDomino::Dictionary::FriendList, list.SerializeAsString());
  }

  // Opens the invite window from the panel and answers the invitation states it asks for.
  InvitesWindow* OpenInvites(int64_t secondCooling) {
    auto* panel = Panel();
    Tap(panel->Invite.Get());
    auto* window = ui().GetWindw<InvitesWindow>();
    EXPECT_NE(window, nullptr);
    if (!window) return nullptr;
    EXPECT_TRUE(window->Visible);
    EXPECT_TRUE(Until([&] { return !Received<FR::FindInviteFriendInfoReq>(Dic::FriendRoomFindInviteFriendInfo).empty(); }));
    AnswerStates(secondCooling);
    return window;
  }
  // 3001 invitable, 3002 invited with its cooldown ending that many ms from the server's now.
  void AnswerStates(int64_t secondCooling) {
    FR::FindInviteFriendInfoRsp rsp;
    auto* a = rsp.add_invitefriendinfos();
    a->set_idx(3001);
    a->set_invitestatus(1);
    auto* b = rsp.add_invitefriendinfos();
    b->set_idx(3002);
    b->set_invitestatus(2);
    const int64_t end = TimeHelper::GetServerTimeMs() + secondCooling;
    b->set_coolingendtime(end);
    server->Broadcast(Dic::FriendRoomFindInviteFriendInfo, rsp);
    // The row's cooldown runs on the server clock, which game time moves: game time stands
    // while the answer travels, then the next fixed step hands it on. A row grey from before
    // is not yet this answer.
    auto handled = [&] {
      const auto* f = Game::Hall::FindFriendRoomData() ? Game::Hall::FindFriendRoomData()->GetFriendInfo(3002) : nullptr;
      return f && f->coolingEndTime == end;
    };
    ASSERT_TRUE(Until([&] { return handled() || net()->queuedCount() > 0; }, loopback::kAnswerCeiling, 0));
    ASSERT_TRUE(Until([&] { return handled() && Row(3002) && Row(3002)->GreyBtn->gameObject()->activeSelf(); }));
  }
  InvitesItem* Row(int32_t id) {
    auto* window = ui().GetWindw<InvitesWindow>();
    engine::LoopListView2* list = window ? window->dataComponent()->FriendsLoopListView2.Get() : nullptr;
    if (!list) return nullptr;
    for (int32_t i = 0; i < list->ShownItemCount(); ++i)
      if (auto* row = list->GetShownItemByIndex(i)->gameObject()->GetComponent<InvitesItem>(); row && row->userId() == id)
        return row;
    return nullptr;
  }
  // Frames on the fake clock covering that many seconds.
  void Pass(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 20)); ++i) Frame(0.05f);
  }
  std::vector<std::string> WorldChatPosts() const {
    std::vector<std::string> out;
    for (const auto& f : script->hall().Frames())
      if (f.frame.command == Dic::WorldChat) {
        KorvelDomino::Chat::ChatSendReq req;
        if (req.ParseFromArray(f.frame.body.data(), static_cast<int>(f.frame.body.size()))) out.push_back(req.msg().content());
      }
    return out;
  }
};

TEST_F(FriendRoomWindowsTest, TheInviteWindowListsOnlineFriendsAndTheirCooldownsEndOnTheServersWholeSeconds) {
  Serve(20);
  ServeFriends();
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  // Remaining cooldown -> still grey just before, invitable just after (whole seconds rounded up).
  const std::vector<std::tuple<int64_t, float, float>> cases{{1500, 1.9f, 2.1f}, {800, 0.9f, 1.1f}};
  for (const auto& [remaining, before, after] : cases) {
    InvitesWindow* window = ui().GetWindw<InvitesWindow>();
    if (!window || !window->Visible) window = OpenInvites(remaining);
    else
      AnswerStates(remaining);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    // The friend list went out as a hall frame; the offline friend is no candidate.
    EXPECT_FALSE(window->dataComponent()->NoMsgObj->activeSelf());
    EXPECT_EQ(window->dataComponent()->FriendsLoopListView2->ItemTotalCount(), 2);
    InvitesItem* row = Row(3002);
    ASSERT_NE(row, nullptr);
    Pass(before);
    EXPECT_TRUE(row->GreyBtn->gameObject()->activeSelf()) << remaining << " ms at " << before << " s";
    EXPECT_FALSE(row->inviteBtn->gameObject()->activeSelf()) << remaining;
    Pass(after - before);
    EXPECT_FALSE(row->GreyBtn->gameObject()->activeSelf()) << remaining << " ms at " << after << " s";
    EXPECT_TRUE(row->inviteBtn->gameObject()->activeSelf()) << remaining;
    EXPECT_EQ(Game::Hall::FindFriendRoomData()->GetFriendInfo(3002)->inviteStatus, 1);
  }
  // The segment icon shows with the padding for a friend who has a segment.
  InvitesItem* ayu = Row(3001);
  ASSERT_NE(ayu, nullptr);
  EXPECT_TRUE(ayu->SegmentIcon->gameObject()->activeSelf());
  EXPECT_EQ(ayu->HorGroup->padding().left, -10);
  EXPECT_FALSE(Row(3002)->SegmentIcon->gameObject()->activeSelf());
  EXPECT_EQ(Row(3002)->HorGroup->padding().left, 0);
  EXPECT_EQ(ayu->Name->text(), "Ayu");

  auto shot = testsupport::Screenshot("friend_room_invites");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(Near(FaceOf(*shot, ayu->inviteBtn.Get()), {51, 166, 89, 255})) << "the invite button";

  // A tap greys the row at once and sends the invitation (21305) for that friend.
  Tap(ayu->inviteBtn.Get());
  EXPECT_TRUE(ayu->GreyBtn->gameObject()->activeSelf());
  EXPECT_FALSE(ayu->inviteBtn->gameObject()->activeSelf());
  ASSERT_TRUE(Until([&] { return !Received<FR::InviteFriendReq>(Dic::FriendRoomInviteFriend).empty(); }));
  EXPECT_EQ(Received<FR::InviteFriendReq>(Dic::FriendRoomInviteFriend).front().friendidx(), 3001);
  // The answer (cooldown end from the server) shows its toast and restarts the rows.
  ASSERT_TRUE(Until([&] { return ToastText() == "Invited"; }));
  EXPECT_EQ(Game::Hall::FindFriendRoomData()->GetFriendInfo(3001)->inviteStatus, 2);

  // A hide cancels every row's timer: a cooldown that ends while hidden turns nothing back.
  AnswerStates(500);
  InvitesItem* budi = Row(3002);
  ui().GetWindw<InvitesWindow>()->Hide();
  Pass(1.5f);
  EXPECT_TRUE(budi->GreyBtn->gameObject()->activeSelf());
  EXPECT_EQ(Game::Hall::FindFriendRoomData()->GetFriendInfo(3002)->inviteStatus, 2);
}

// A tap on a row still cooling down tells when the friend can be invited again, in the same
// rounded-up whole seconds the row waits for; with under a second left it tells nothing.
TEST_F(FriendRoomWindowsTest, ATapOnACoolingRowTellsTheRoundedUpSecondsTheRowWaits) {
  Serve(20);
  ServeFriends();
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  const std::vector<std::tuple<int64_t, std::string, float>> cases{
      {1500, "Again in 2 s", 2.1f}, {2100, "Again in 3 s", 3.1f}, {800, "", 1.1f}};
  for (const auto& [remaining, told, invitableAt] : cases) {
    InvitesWindow* window = ui().GetWindw<InvitesWindow>();
    if (!window || !window->Visible)
      window = OpenInvites(remaining);
    else
      AnswerStates(remaining);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    InvitesItem* row = Row(3002);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->GreyBtn->gameObject()->activeSelf());
    Tap(row->GreyBtn.Get());
    Frame();
    EXPECT_EQ(ToastText(), told) << remaining << " ms";
    EXPECT_TRUE(row->GreyBtn->gameObject()->activeSelf()) << remaining;
    Pass(invitableAt);
    EXPECT_TRUE(row->inviteBtn->gameObject()->activeSelf()) << remaining << " ms at " << invitableAt << " s";
  }
}

TEST_F(FriendRoomWindowsTest, SharesCarryTheRoomLinkAndTheWorldChatPostWaitsThreeSeconds) {
  Serve(20);
  ServeFriends();
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  InvitesWindow* window = OpenInvites(0);
  ASSERT_NE(window, nullptr);
  const std::string link = URLDefine::ShareUrl() + "?rooms=880001";
  EXPECT_EQ(window->shareLink(), link);
  EXPECT_NE(window->shareText().find("415263"), std::string::npos);
  EXPECT_NE(window->shareText().find("Domino"), std::string::npos);

  // Messenger missing: its toast, nothing shared. WhatsApp installed: the link with its type.
  platform::AndroidBridge::installedPackages = {"com.whatsapp"};
  platform::AndroidBridge::ClearCalls();
  Tap(window->dataComponent()->FbBtnButton.Get());
  EXPECT_EQ(ToastText(), "No Messenger");
  Tap(window->dataComponent()->WsBtnButton.Get());
  bool shared = false;
  for (const auto& call : platform::AndroidBridge::Calls())
    if (call.method == "ShareLink") {
      shared = true;
      ASSERT_EQ(call.args.size(), 3u);
      EXPECT_EQ(std::get<std::string>(call.args[0]), link + "&shareType=4" + window->shareText());
      EXPECT_EQ(std::get<std::string>(call.args[1]), "com.whatsapp");
      EXPECT_EQ(std::get<std::string>(call.args[2]), "com.whatsapp.contact.picker.ContactPicker");
    }
  EXPECT_TRUE(shared);

  // World chat: the first post goes out with the players and seats; a second within 3 s shows
  // the wait counting down and posts nothing.
  engine::Button* chat = window->dataComponent()->ChatBtnButton.Get();
  Tap(chat);
  EXPECT_EQ(ToastText(), "Posted");
  // Waited for without moving game time: the countdown below is timed from the first post.
  ASSERT_TRUE(Until([&] { return WorldChatPosts().size() == 1; }, loopback::kAnswerCeiling, 0));
  EXPECT_NE(WorldChatPosts().front().find("2/4"), std::string::npos) << WorldChatPosts().front();
  Pass(0.5f);
  Tap(chat);
  EXPECT_EQ(ToastText(), "Wait 3 s");
  Pass(1.0f);
  EXPECT_EQ(ToastText(), "Wait 2 s");
  EXPECT_FALSE(window->canPost());
  // A hide and a reopen allow a post at once.
  window->Hide();
  Tap(Panel()->Invite.Get());
  ASSERT_TRUE(window->Visible);
  EXPECT_TRUE(window->canPost());
  Tap(chat);
  ASSERT_TRUE(Until([&] { return WorldChatPosts().size() == 2; }));
}

TEST_F(FriendRoomWindowsTest, TheOwnersRuleUpdateGreysConfirmUntilTheRulesDifferAndSendsTheChange) {
  Serve(20);
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  // The configuration the create page had (grade 30 for the smallest bets, 4 or 8 games).
  Game::Hall::HallHooks::getFriendRoomConfig();
  ASSERT_TRUE(Until([&] { return Game::Hall::FindFriendRoomConfigData()->Ready(); }));
  Tap(Panel()->EditorBtn.Get());
  auto* window = ui().GetWindw<UpdateRuleWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Visible);
  ASSERT_TRUE(window->built());
  auto* d = window->dataComponent();
  // The room's own rules: confirm grey.
  EXPECT_TRUE(d->GreyCreateButton->gameObject()->activeSelf());
  EXPECT_FALSE(d->CreateRoomButton->gameObject()->activeSelf());
  // Titles at x -430; a title's width is the font's sum of glyph advances.
  // The rows are the service's configuration: rounds, take, bets and cost, each titled.
  const auto titles = window->Shown(UpdateRuleWindow::Element::Title);
  ASSERT_EQ(titles.size(), 4u);
  EXPECT_EQ(titles[0]->rectTransform()->anchoredPosition.x, UpdateRuleWindow::kTitleX);
  engine::Text* title = titles[0]->GetComponent<engine::Text>();
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title->font(), nullptr);
  const std::string caption(title->text());
  EXPECT_EQ(caption, "Games:");
  float advances = 0;
  title->font()->RequestCharactersInTexture(caption, title->fontSize(), title->fontStyle());
  for (char c : caption) {
    engine::CharacterInfo info;
    ASSERT_TRUE(title->font()->GetCharacterInfo(static_cast<char32_t>(c), info, title->fontSize(), title->fontStyle()));
    advances += static_cast<float>(info.advance);
  }
  EXPECT_GT(advances, 0);
  EXPECT_EQ(UpdateRuleWindow::GetTextWidth(title, caption), advances);

  // 8 games: the rules differ, confirm is live; back to 4: grey again.
  ASSERT_GE(window->toggles().size(), 2u);
  Tap(window->toggles()[1].Get());
  EXPECT_TRUE(d->CreateRoomButton->gameObject()->activeSelf());
  EXPECT_FALSE(d->GreyCreateButton->gameObject()->activeSelf());
  Tap(window->toggles()[0].Get());
  EXPECT_TRUE(d->GreyCreateButton->gameObject()->activeSelf());
  Tap(window->toggles()[1].Get());
  Frame();
  auto shot = testsupport::Screenshot("friend_room_rule_update");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(Near(FaceOf(*shot, d->CreateRoomButton.Get()), {51, 166, 89, 255})) << "the live confirm";

  // Confirm sends 21308 with the new rounds, keeps the choices under the create page's keys and hides.
  Tap(d->CreateRoomButton.Get());
  ASSERT_TRUE(Until([&] { return !Received<FR::UpdateFriendRoomInfoReq>(Dic::UpdateFriendRoomInfo).empty(); }));
  const auto sent = Received<FR::UpdateFriendRoomInfoReq>(Dic::UpdateFriendRoomInfo).front();
  EXPECT_EQ(sent.friendroomid(), 880001);
  EXPECT_EQ(sent.friendroomconfigid(), 30);
  EXPECT_EQ(sent.epochthreshold(), 8);
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Game::Hall::CreateRoomWindow::ChoiceKey(GameID::DOMINO, 0), -1), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Domino_0"));

  // The change broadcast (132) with the owner as operator: the panel's toast, and the window
  // shown again finds the rules as chosen (confirm grey).
  FR::UpdateFriendRoomInfoPub change;
  change.set_friendroomid(880001);
  change.set_operatoridx(kUserId);
  *change.mutable_friendroominfo() = *server->Room();
  change.mutable_friendroominfo()->set_owneridx(kUserId);
  change.mutable_friendroominfo()->set_epochthreshold(8);
  server->Broadcast(Dic::UpdateFriendRoomInfoPub, change);
  ASSERT_TRUE(Until([&] { return ToastText() == "Rules changed"; }));
  Tap(Panel()->EditorBtn.Get());
  ASSERT_TRUE(window->Visible);
  EXPECT_TRUE(d->GreyCreateButton->gameObject()->activeSelf());
}

TEST_F(FriendRoomWindowsTest, WithNoFriendOnlineTheListHidesAndAGameStartHidesTheWindow) {
  Serve(20);
  KorvelDomino::Friend::FriendListResponse offline;
  *offline.add_playerlist() = Friend(3003, "Citra", -1);
  script->hall().ScriptAnswer(KorvelDomino::Dictionary::FriendList, offline.SerializeAsString());
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  Tap(Panel()->Invite.Get());
  auto* window = ui().GetWindw<InvitesWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Visible);
  ASSERT_TRUE(Until([&] { return !Received<FR::FindInviteFriendInfoReq>(Dic::FriendRoomFindInviteFriendInfo).empty(); }));
  server->Broadcast(Dic::FriendRoomFindInviteFriendInfo, FR::FindInviteFriendInfoRsp());
  ASSERT_TRUE(Until([&] { return window->dataComponent()->NoMsgObj->activeSelf(); }));
  EXPECT_FALSE(window->dataComponent()->FriendsLoopListView2->gameObject()->activeSelf());
  // The game starts: the controls hide, and the invite window with them.
  Game::Hall::FindFriendRoomLogic()->FriendRoomControlBtnsShow(false);
  EXPECT_FALSE(Panel()->CanHide->activeSelf());
  EXPECT_FALSE(window->Visible);
  Game::Hall::FindFriendRoomLogic()->FriendRoomControlBtnsShow(true);
  EXPECT_TRUE(Panel()->CanHide->activeSelf());
}

// A player short of gold in a friend room: the dialog, and its confirm opens the shop on gold
// with the friend-room entry of the owner (12) or of a member (13), and the room id.
struct ShopCase {
  const char* name;
  bool owner;
  const char* enterType;
  friend void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }
};

class FriendRoomShopTest : public FriendRoomWindowsTest, public ::testing::WithParamInterface<ShopCase> {
 protected:
  void SetUp() override {
    shoptest::CopyShopWindowContent(content);
    moreTexts = R"({"Key": "NoGoldCanBuy", "value": "Not enough gold. Buy some now?"})";
    FriendRoomWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::InstallShop();
  }
};

TEST_P(FriendRoomShopTest, TooLittleGoldOpensTheDialogAndTheShopWithTheRoom) {
  if (GetParam().owner) {
    Serve(20);
  } else {
    Serve(20, 2002);
  }
  ASSERT_NO_FATAL_FAILURE(EnterRoom(GetParam().owner));
  ASSERT_EQ(Panel()->isOwner(), GetParam().owner);
  FR::FriendRoomPlayerUnderQualificationPub low;
  low.set_friendroomid(880001);
  low.set_idx(kUserId);
  low.set_type(1);
  server->Broadcast(Dic::FriendRoomPlayerUnderQualificationPub, low);
  Trelm::UIFramwork::SelectWindow* dialog = nullptr;
  ASSERT_TRUE(Until([&] {
    dialog = ui().GetWindw<Trelm::UIFramwork::SelectWindow>();
    return dialog && dialog->Visible;
  }));
  Frame();
  EXPECT_EQ(dialog->dataComponent()->ConentTextPro->text(), "Not enough gold. Buy some now?");
  Tap(dialog->dataComponent()->SureButton.Get());
  auto* shop = ui().GetWindw<Game::Shop::ShopWindow>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->Visible);
  ASSERT_TRUE(Until([&] { return !Report(10161).is_null(); }));
  const nlohmann::json report = Report(10161);
  EXPECT_NE(report.dump().find(std::string("\"enterType\":\"") + GetParam().enterType + "\""), std::string::npos)
      << report.dump();
  EXPECT_NE(report.dump().find("\"froomid\":\"880001\""), std::string::npos) << report.dump();
}

INSTANTIATE_TEST_SUITE_P(Entries, FriendRoomShopTest,
                         ::testing::Values(ShopCase{"Member", false, "13"}, ShopCase{"Owner", true, "12"}),
                         [](const ::testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.name); });

TEST_F(FriendRoomWindowsTest, TheRoomsBankruptcyHelpForThePlayerGoesToTheBankruptWindowWithItsFourNumbers) {
  Serve(20);
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  user()->SetBankruptState(std::nullopt);
  FR::ReceiveFriendRoomBankruptProtectGoldPub help;
  help.set_friendroomid(880001);
  help.set_idx(kUserId);
  help.set_receivecount(2);
  help.set_receivemaxcount(3);
  help.set_rewardgold(5000);
  help.set_protecttriggercoin(800);
  server->Broadcast(Dic::ReceiveFriendRoomBankruptProtectGoldPub, help);
  ASSERT_TRUE(Until([&] { return user()->bankrupt().has_value(); }));
  const auto& b = *user()->bankrupt();
  EXPECT_EQ(std::make_tuple(b.recCnt, b.recMax, b.gold, b.triggerNum), std::make_tuple(2, 3, int64_t{5000}, int64_t{800}));
}

// The room's bankruptcy help for the player opens the real bankrupt window with the help's
// numbers and a three-second countdown on its collect button, which then collects by itself.
class FriendRoomBankruptTest : public FriendRoomWindowsTest {
 protected:
  void SetUp() override {
    CopyWindows({"BankruptWindow"});
    moreTexts = R"({"Key": "CollectBtn", "value": "Collect"})";
    FriendRoomWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::InstallShop();
  }
};

TEST_F(FriendRoomBankruptTest, TheHelpOpensTheBankruptWindowCountingDownThreeSeconds) {
  Serve(20);
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  FR::ReceiveFriendRoomBankruptProtectGoldPub help;
  help.set_friendroomid(880001);
  help.set_idx(kUserId);
  help.set_receivecount(2);
  help.set_receivemaxcount(3);
  help.set_rewardgold(5000);
  help.set_protecttriggercoin(800);
  server->Broadcast(Dic::ReceiveFriendRoomBankruptProtectGoldPub, help);
  Game::Hall::BankruptWindow* window = nullptr;
  ASSERT_TRUE(Until([&] {
    window = ui().GetWindw<Game::Hall::BankruptWindow>();
    return window && window->Visible;
  }));
  auto* d = window->dataComponent();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->CountText->text(), "(2/3)");
  EXPECT_EQ(d->numText->text(), VantHelper::OptimizeMoney(5000));
  Frame(0.01f);
  EXPECT_EQ(d->SureTextPro->text(), "Collect (3)");
  Pass(1.2f);
  EXPECT_EQ(d->SureTextPro->text(), "Collect (2)");
  EXPECT_TRUE(window->Visible);
  Pass(2.0f);
  EXPECT_FALSE(window->Visible) << "the countdown collects";
}

// A table controller without its panel (the room's entry ran outside a game): the shortage
// and bankruptcy help frames still act, since their windows need no panel, and are not among
// the events logged as coming before the panel.
TEST_F(FriendRoomWindowsTest, ShortageAndBankruptcyHelpActWithoutThePanel) {
  Serve(20);
  Game::Hall::FriendRoomHooks::createFriendRoom(10021, 30, 4, 0);
  auto* queue = Game::Hall::FindFriendRoomMsg();
  ASSERT_TRUE(Until([&] { return queue->MsgAry.size() == 1; }));
  auto* bare = engine::GameObject::Create("BareCtrl")->AddComponent<FriendRoomCtrl>();
  ASSERT_TRUE(Until([&] { return Game::Hall::FindFriendRoomData()->roomInfo != nullptr; }));
  ASSERT_EQ(bare->panel(), nullptr);
  const size_t before = log.Count("before the panel exists");
  user()->SetBankruptState(std::nullopt);

  FR::FriendRoomPlayerUnderQualificationPub low;
  low.set_friendroomid(880001);
  low.set_idx(kUserId);
  low.set_type(1);
  server->Broadcast(Dic::FriendRoomPlayerUnderQualificationPub, low);
  ASSERT_TRUE(Until([&] {
    auto* dialog = ui().GetWindw<Trelm::UIFramwork::SelectWindow>();
    return dialog && dialog->Visible;
  }));
  FR::ReceiveFriendRoomBankruptProtectGoldPub help;
  help.set_friendroomid(880001);
  help.set_idx(kUserId);
  help.set_receivecount(1);
  help.set_receivemaxcount(3);
  help.set_rewardgold(4000);
  help.set_protecttriggercoin(700);
  server->Broadcast(Dic::ReceiveFriendRoomBankruptProtectGoldPub, help);
  ASSERT_TRUE(Until([&] { return user()->bankrupt().has_value(); }));
  EXPECT_EQ(user()->bankrupt()->gold, 4000);
  EXPECT_EQ(log.Count("before the panel exists"), before);
  // Another room event without the panel is logged.
  Game::Hall::FindFriendRoomLogic()->FriendroomStartBtn(true);
  EXPECT_EQ(log.Count("before the panel exists"), before + 1);
  engine::Object::DestroyImmediate(bare->gameObject());
}

TEST_F(FriendRoomWindowsTest, TheAcceptWindowListsTheRulesWithoutTheNumberAndAnswersTheChange) {
  Serve(20);
  ASSERT_NO_FATAL_FAILURE(EnterRoom(true));
  for (const bool accept : {true, false}) {
    auto* window = ui().PopUpWindow<Game::Hall::UpdateAcceptWindow>();
    ASSERT_NE(window, nullptr);
    window->ShowRule(GameID::DOMINO, *Game::Hall::FindFriendRoomData()->roomInfo);
    std::vector<engine::GameObject*> entries;
    for (const auto& w : window->entries())
      if (w.Get() && w.Get()->activeSelf()) entries.push_back(w.Get());
    // Three rules (no room number) at Domino's 386 apart: two on the first line, one below.
    ASSERT_EQ(entries.size(), 3u);
    const std::vector<engine::Vector2> at{{-426, 55}, {-40, 55}, {-426, -55}};
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(PosOf(entries[i]), at[i]) << i;
    EXPECT_EQ(TextOf(entries[0], "NameTxt"), "Games:");
    EXPECT_FALSE(window->dataComponent()->ScrollViewScrollRect->horizontal);
    Frame();
    const size_t before = Received<FR::UpdateFriendRoomInfoFeedbackReq>(Dic::UpdateFriendRoomInfoFeedback).size();
    Tap(accept ? window->dataComponent()->AcceptButton.Get() : window->dataComponent()->CancelButton.Get());
    ASSERT_TRUE(Until([&] {
      return Received<FR::UpdateFriendRoomInfoFeedbackReq>(Dic::UpdateFriendRoomInfoFeedback).size() == before + 1;
    }));
    const auto sent = Received<FR::UpdateFriendRoomInfoFeedbackReq>(Dic::UpdateFriendRoomInfoFeedback).back();
    EXPECT_EQ(sent.agreed(), accept);
    EXPECT_EQ(sent.friendroomid(), 880001);
    EXPECT_FALSE(window->Visible);
  }
}

}  // namespace
}  // namespace dominotest
