// The social window from its real template, opened through the hall's hand-over, with its
// friend and recent rows made by the list views from the server's answers (real frames), taps
// injected, screenshots checked by pixels.
#include <algorithm>

#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "friends_fixture.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "social/friends/teman_window.h"
#include "social/private/msg_page_fixture.h"
#include "social/social_context.h"
#include "account/heads/head_ctrl.h"
#include "chat/quick/quick_hooks.h"
#include "core/app_config.h"
#include "core/util/time_helper.h"
#include "net/url_define.h"
#include "platform/android_bridge.h"
#include "support/drawn_text.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "support/player_card.h"
#include "account/user_msg_mgr.h"
#include "core/util/vant_helper.h"
#include "shop/install_shop.h"
#include "shop/profile/game_player_info_window.h"
#include "ui/text/text_pro.h"

namespace friendstest {
namespace {

using Game::Hall::FriendListItem;
using Game::Hall::RecentListItem;
using Game::Hall::TemanWindow;

class SocialWindowTest : public chattest::MsgPageTest {
 protected:
  void SetUp() override {
    CopyWindows({"TemanWindow"});
    for (const char* f : {"Common.spriteatlas", "Male.png", "Female.png", "None.png", "Unknow.png"})
      CopyContent(std::string("Assets/GameData/GameHall/Texture/Common/") + f);
    for (const char* f : {"SegmentIcons.spriteatlas", "SegmentIcon3.png", "SegmentIcon6.png"})
      CopyContent(std::string("Assets/GameData/GameHall/Texture/SegmentIcon/") + f);
    chattest::MsgPageTest::SetUp();
    if (HasFatalFailure()) return;
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t, float) { sounds.push_back(path); };
  }
  template <class M>
  void Answer(std::int32_t command, M message) {
    message.set_command(static_cast<D::Command>(command));
    Push(halltest::kHallMsg, command, message);
  }
  // The hall's social button: the window opens and is handed its page.
  TemanWindow* OpenSocial(SocialPageName page) {
    auto* w = dynamic_cast<TemanWindow*>(Game::Hall::HallWindowLinks::Open("TemanWindow", Game::Hall::PageOpen{static_cast<std::int32_t>(page)}));
    Frame();
    return w;
  }
  void GiveFriends(const std::vector<PlayerSimpleInfo>& friends, std::int32_t count, std::int32_t limit) {
    F::FriendListResponse rsp;
    for (const auto& f : friends) *rsp.add_playerlist() = f;
    rsp.set_friendcount(count);
    rsp.set_friendlimit(limit);
    Answer(D::FriendList, rsp);
    Frame();
  }
  void GiveRecent(const std::vector<PlayerSimpleInfo>& players) {
    F::PlayerRecentResponse rsp;
    for (const auto& p : players) *rsp.add_playerlist() = p;
    Answer(D::PlayerRecent, rsp);
    Frame();
  }
  template <class T>
  std::vector<T*> Rows(engine::LoopListView2* list) {
    std::vector<T*> out;
    for (int32_t i = 0; list && i < list->ShownItemCount(); ++i)
      if (auto* item = list->GetShownItemByIndex(i))
        if (auto* row = item->GetComponent<T>()) out.push_back(row);
    return out;
  }
  template <class T>
  T* Row(engine::LoopListView2* list, std::int32_t id) {
    for (T* r : Rows<T>(list))
      if (r->record().idx() == id) return r;
    return nullptr;
  }
  static bool On(const engine::Weak<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
  std::vector<std::string> sounds;
};

PlayerSimpleInfo WithSegment(PlayerSimpleInfo p, std::int32_t tier, std::int32_t stars) {
  p.mutable_segdata()->set_segid(tier);
  p.mutable_segdata()->set_legendstar(stars);
  return p;
}

TEST_F(SocialWindowTest, FriendRowsFromTheAnswerOnScreen) {
  auto* w = OpenSocial(SocialPageName::friend_);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->currentPage, SocialPageName::friend_);
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FriendList) == 1; }));
  auto online = WithSegment(Player(301, 5, D::FRIENDFacebook, "Ayu"), 3, 0);
  auto ludo = Player(302, Game::Hall::kPlaceLudo, D::FRIENDAccount, "Bima");
  auto legend = WithSegment(Player(303, 7, D::FRIENDAccount, "Citra"), 6, 0);
  auto away = WithSegment(Player(304, -1, D::FRIENDAccount, "Dewi"), 6, 12);
  GiveFriends({away, legend, ludo, online}, 4, 150);
  auto* d = w->dataComponent();
  ASSERT_TRUE(d->FriendFormObj->activeSelf());
  EXPECT_FALSE(d->FriendTipObj->activeSelf());
  EXPECT_EQ(d->TextFriendCountText->text(), "4/150");
  auto* list = d->FriendList.Get();
  ASSERT_EQ(Rows<FriendListItem>(list).size(), 4u);
  // Sorted: online Facebook first, then by id; offline last.
  EXPECT_EQ(Rows<FriendListItem>(list).front()->record().idx(), 301);
  EXPECT_EQ(Rows<FriendListItem>(list).back()->record().idx(), 304);

  struct Case {
    std::int32_t id;
    bool veil, fb, watch, segment, stars;
    float sexX, sexY;
  };
  for (const Case& c : {Case{301, false, true, false, true, false, -426.2f, 40},
                        Case{302, false, false, true, false, false, -508, 40},
                        Case{303, false, false, false, false, false, -508, 40},
                        Case{304, true, false, false, false, true, -508, 0}}) {
    SCOPED_TRACE(c.id);
    auto* r = Row<FriendListItem>(list, c.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(On(r->object_mask), c.veil);
    EXPECT_EQ(On(r->object_canHide), !c.veil);
    EXPECT_EQ(On(r->object_fb), c.fb);
    EXPECT_EQ(On(r->object_viewBtn), c.watch);
    EXPECT_EQ(r->text_segment->gameObject()->activeSelf(), c.stars);
    EXPECT_EQ(r->image_sex->rectTransform()->anchoredPosition.y, c.sexY);
    if (c.id == 301) EXPECT_TRUE(r->image_segment->gameObject()->activeSelf());
    if (c.id == 303 || c.id == 304) EXPECT_TRUE(r->image_segment->gameObject()->activeSelf()) << "segment 6 shows its icon";
    EXPECT_EQ(r->image_sex->sprite() ? r->image_sex->sprite()->name() : "", "Male");
  }
  EXPECT_EQ(Row<FriendListItem>(list, 304)->text_segment->text(), "12");
  EXPECT_FLOAT_EQ(Row<FriendListItem>(list, 301)->image_sex->rectTransform()->anchoredPosition.x, -426.2f);

  Frame(0);
  auto shot = testsupport::Screenshot("social_friend_rows");
  ASSERT_NE(shot, nullptr);
  // The offline row is veiled: its background is darker than an online row's.
  auto bgPixel = [&](FriendListItem* r) {
    const auto c = ScreenCentre(r->gameObject());
    return shot->GetPixel32(static_cast<int>(c.x), static_cast<int>(c.y));
  };
  const auto veiled = bgPixel(Row<FriendListItem>(list, 304));
  const auto plain = bgPixel(Row<FriendListItem>(list, 303));
  EXPECT_LT(veiled.r + veiled.g + veiled.b, plain.r + plain.g + plain.b);
  auto px = [&](engine::GameObject* g) {
    const auto c = ScreenCentre(g);
    return shot->GetPixel32(static_cast<int>(c.x), static_cast<int>(c.y));
  };
  // The watch button (orange) on the Ludo player's row only.
  const auto watch = px(Row<FriendListItem>(list, 302)->object_viewBtn.Get());
  EXPECT_GT(watch.r, 200);
  EXPECT_LT(watch.b, 80);
  // The Facebook mark (blue) on the Facebook friend's row.
  const auto fb = px(Row<FriendListItem>(list, 301)->object_fb.Get());
  EXPECT_GT(fb.b, fb.r);
  // Segment 6 draws its own icon (purple), with no star count at 0 stars.
  const auto tier6 = px(Row<FriendListItem>(list, 303)->image_segment->gameObject());
  EXPECT_GT(tier6.b, tier6.g + 80);
  EXPECT_GT(tier6.r, tier6.g + 40);
  EXPECT_TRUE(testsupport::DrawsText(d->TextFriendCountText.Get(), "4/150", testsupport::Ink::LighterThan(150)));
}

// A sex the common atlas has no sprite for hides the row's icon with a line; the same recycled
// rows given a known sex afterwards show their icons again.
TEST_F(SocialWindowTest, AnUnknownSexHidesTheIconAndARecycledRowShowsItAgain) {
  auto* w = OpenSocial(SocialPageName::friend_);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FriendList) == 1; }));
  testsupport::LogCapture log;
  auto female = Player(311, 5);
  female.set_sex(2);
  auto above = Player(312, 5);
  above.set_sex(4);
  auto below = Player(313, 5);
  below.set_sex(-1);
  GiveFriends({female, above, below}, 3, 150);
  auto* list = w->dataComponent()->FriendList.Get();
  struct Case {
    std::int32_t id;
    const char* sprite;
  };
  for (const Case& c : {Case{311, "Female"}, Case{312, ""}, Case{313, ""}}) {
    SCOPED_TRACE(c.id);
    auto* r = Row<FriendListItem>(list, c.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->image_sex->gameObject()->activeSelf(), *c.sprite != 0);
    EXPECT_EQ(r->image_sex->sprite() ? r->image_sex->sprite()->name() : "", c.sprite);
  }
  EXPECT_EQ(log.Count(engine::LogType::Warning, "has no sex sprite for 4"), 1u);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "has no sex sprite for -1"), 1u);

  // The next answer names the same three, all male: the rows that showed no icon show it again.
  GiveFriends({Player(311, 5), Player(312, 5), Player(313, 5)}, 3, 150);
  for (std::int32_t id : {311, 312, 313}) {
    SCOPED_TRACE(id);
    auto* r = Row<FriendListItem>(list, id);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->image_sex->gameObject()->activeSelf());
    EXPECT_EQ(r->image_sex->sprite() ? r->image_sex->sprite()->name() : "", "Male");
  }
}

TEST_F(SocialWindowTest, EmptyListsLateAnswersAndTheRecentAdd) {
  auto* w = OpenSocial(SocialPageName::friend_);
  ASSERT_NE(w, nullptr);
  GiveFriends({}, 0, 200);
  auto* d = w->dataComponent();
  EXPECT_TRUE(d->FriendTipObj->activeSelf());
  EXPECT_EQ(d->TextFriendCountText->text(), "0/200");
  // A recent answer while the friend page shows is not drawn.
  GiveRecent({Player(401)});
  EXPECT_FALSE(d->RecentFormObj->activeSelf());
  EXPECT_FALSE(d->RecentList->ListViewInited());
  // The recent page: asked, then drawn.
  const size_t asked = FramesOf(halltest::kHallMsg, D::PlayerRecent);
  Tap(d->RecentDToggle.Get());
  EXPECT_EQ(w->currentPage, SocialPageName::recent);
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::PlayerRecent) == asked + 1; }));
  GiveRecent({Player(401, 0, D::FRIENDNone, "Eka"), WithSegment(Player(402), 3, 0)});
  ASSERT_TRUE(d->RecentFormObj->activeSelf());
  EXPECT_FALSE(d->FriendFormObj->activeSelf());
  auto* row = Row<RecentListItem>(d->RecentList.Get(), 401);
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->image_sex->rectTransform()->anchoredPosition.x, -510);
  EXPECT_FLOAT_EQ(Row<RecentListItem>(d->RecentList.Get(), 402)->image_sex->rectTransform()->anchoredPosition.x, -420);
  // Add: one request, the mark; a second tap sends nothing.
  const size_t adds = FramesOf(halltest::kHallMsg, D::FriendAddMsg);
  auto* add = row->transform()->Find("btn_add")->gameObject();
  sounds.clear();
  Tap(add);
  Tap(add);
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FriendAddMsg) == adds + 1; }));
  Until([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(FramesOf(halltest::kHallMsg, D::FriendAddMsg), adds + 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), RecentListItem::kClickSound), 1);
  EXPECT_TRUE(row->joinMask->activeSelf());
  // Its answer keeps the mark; reopening the recent page clears it.
  F::AddFriendMsgResponse rsp;
  rsp.set_fromidx(kUserId);
  rsp.set_toidx(401);
  rsp.set_result(D::Success);
  Answer(D::FriendAddMsg, rsp);
  EXPECT_TRUE(row->joinMask->activeSelf());
  Tap(d->FriendDToggle.Get());
  Tap(d->RecentDToggle.Get());
  GiveRecent({Player(401, 0, D::FRIENDNone, "Eka")});
  auto* again = Row<RecentListItem>(d->RecentList.Get(), 401);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->joinMask->activeSelf());
}

TEST_F(SocialWindowTest, QuietTogglesTheWatchLockTheChatButtonAndTheMailHook) {
  auto* w = OpenSocial(SocialPageName::friend_);
  ASSERT_NE(w, nullptr);
  // The page chosen by code while the window opens makes no click sound.
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(w->clickSoundReady);
  Run(0.35f);
  EXPECT_TRUE(w->clickSoundReady);
  EXPECT_TRUE(Trelm::Chat::QuickChatHooks::socialWindowOpen());
  GiveFriends({Player(501, Game::Hall::kPlaceLudo), Player(502, Game::Hall::kPlaceLudo)}, 2, 100);
  auto* d = w->dataComponent();
  auto* a = Row<FriendListItem>(d->FriendList.Get(), 501);
  auto* b = Row<FriendListItem>(d->FriendList.Get(), 502);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Watching one locks every watch button for a second.
  Tap(a->object_viewBtn.Get());
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::MatchWatch) == 1; }));
  auto* bButton = b->object_viewBtn->GetComponent<engine::Button>();
  EXPECT_FALSE(bButton->enabled());
  Run(1.1f);
  EXPECT_TRUE(bButton->enabled());
  // The chat button selects the message page and the partner.
  Tap(b->btn_chat.Get());
  EXPECT_EQ(w->currentPage, SocialPageName::message);
  EXPECT_TRUE(d->MsgDToggle->isOn());
  EXPECT_EQ(data()->selUserId, 502);
  // Hiding resets the heads and forgets the page; the settings window's mail button opens it on
  // the mail page.
  w->Hide();
  Frame();
  EXPECT_EQ(w->currentPage, SocialPageName::none);
  EXPECT_FALSE(Trelm::Chat::QuickChatHooks::socialWindowOpen());
  Game::Hall::HallHooks::openSocialMail();
  Frame();
  EXPECT_EQ(w->currentPage, SocialPageName::mail);
  EXPECT_TRUE(d->MailMailComp->activeSelf());
}

TEST_F(SocialWindowTest, TheInviteButtonSharesTheInvitePageUnlessTheTestLoginIsSet) {
  auto* w = OpenSocial(SocialPageName::friend_);
  ASSERT_NE(w, nullptr);
  GiveFriends({}, 0, 100);
  auto shares = [] {
    size_t n = 0;
    for (const auto& c : platform::AndroidBridge::Calls())
      if (c.method == "FaceBookShareLink") ++n;
    return n;
  };
  const std::string url = URLDefine::ShareInviteUrl();
  ASSERT_FALSE(url.empty());
  platform::AndroidBridge::ClearCalls();
  AppConfig::Instance().FBTestLogin = true;
  Tap(w->dataComponent()->InviteButtonPro.Get());
  EXPECT_EQ(shares(), 0u);
  AppConfig::Instance().FBTestLogin = false;
  Tap(w->dataComponent()->InviteButtonPro.Get());
  ASSERT_EQ(shares(), 1u);
  bool named = false;
  for (const auto& c : platform::AndroidBridge::Calls())
    if (c.method == "FaceBookShareLink") named = c.Text().find(url) != std::string::npos;
  EXPECT_TRUE(named) << url;
}

TEST_F(SocialWindowTest, HidingResetsTheHeadsOfTheShownRows) {
  auto* w = OpenSocial(SocialPageName::friend_);
  ASSERT_NE(w, nullptr);
  auto p = Player(701, 0, D::FRIENDAccount, "Gita");
  p.set_faceurl("https://127.0.0.1:1/g.png");
  p.set_facedynamicid(9);
  p.set_ornamentid(301);
  GiveFriends({p}, 1, 100);
  auto* row = Row<FriendListItem>(w->dataComponent()->FriendList.Get(), 701);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->headCtrl.Get(), nullptr);
  EXPECT_EQ(row->headCtrl->dynamicId(), 9);
  EXPECT_EQ(row->headFrame->frameId(), 301);
  w->Hide();
  Frame();
  // The frame goes back to the default one (the animated head has no loaded object here, so
  // the head's own reset leaves nothing to see).
  EXPECT_EQ(row->headFrame->frameId(), -1);
}

// The hall hands a page to the window while it is already on screen (a second tap, the chat's
// jump): the page stays the one shown, and the chat still counts the shown partner's messages
// as seen.
TEST_F(SocialWindowTest, HandedAPageWhileOnScreenTheWindowKeepsItAndTheChatReadsIt) {
  PushPartners(2, 700);
  TemanWindow* w = nullptr;
  for (SocialPageName page : {SocialPageName::friend_, SocialPageName::message}) {
    SCOPED_TRACE(static_cast<int>(page));
    w = OpenSocial(page);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->currentPage, page);
    ASSERT_EQ(OpenSocial(page), w);
    EXPECT_EQ(w->currentPage, page);
  }
  const std::int64_t shown = data()->selUserId;
  ASSERT_NE(shown, 0);
  PushChat(MakePush({Private("seen-1", TimeHelper::GetServerTimeMs(), shown, kSelf, 1, "while shown")}, 703, 0), 703);
  Frame();
  ASSERT_TRUE(data()->sesDic.count(shown));
  EXPECT_TRUE(data()->sesDic[shown]->IsRead());
  // Once the window is away, a message of the same partner is unread.
  w->Hide();
  Frame();
  PushChat(MakePush({Private("seen-2", TimeHelper::GetServerTimeMs() + 1, shown, kSelf, 1, "while away")}, 704, 0), 704);
  Frame();
  EXPECT_FALSE(data()->sesDic[shown]->IsRead());
}


// A recent player's head on the real card: the card's template packed, the shop layer installed
// as the client installs it, the player's details fetched over the loopback service.
class RecentCardTest : public testsupport::WithPlayerCard<SocialWindowTest> {};

TEST_F(RecentCardTest, ARecentPlayersHeadOpensTheRealCardBesideTheHead) {
  auto* w = OpenSocial(SocialPageName::friend_);
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  const size_t asked = FramesOf(halltest::kHallMsg, D::PlayerRecent);
  Tap(d->RecentDToggle.Get());
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::PlayerRecent) == asked + 1; }));
  GiveRecent({Player(401, 0, D::FRIENDNone, "Eka"), Player(402, 0, D::FRIENDNone, "Fajar")});
  ASSERT_TRUE(d->RecentFormObj->activeSelf());
  Run(0.5f);  // the window's own opening settles
  for (const auto& [id, name] : {std::pair<int32_t, const char*>{402, "Fajar"}, {401, "Eka"}}) {
    SCOPED_TRACE(name);
    Game::Hall::GamePlayerInfoWindow::HideWindow();
    Frame();
    auto* row = Row<RecentListItem>(d->RecentList.Get(), id);
    ASSERT_NE(row, nullptr);
    testsupport::ServeCard(script->account(), id, name);
    const engine::Vector3 head = row->headCtrl.Get()->transform()->position();
    Tap(row->transform()->Find("image_Head")->gameObject());
    ASSERT_TRUE(Until([&] { return testsupport::CardShowsRecordOf(id); }));
    EXPECT_EQ(testsupport::LastAskedId(Bodies(Game::Hall::UserMsgMgr::kProfileInfoPath)), id);
    EXPECT_TRUE(testsupport::CardMatches(testsupport::CardLook::Of(Game::Hall::PlayerInfoType::Rank, id, name)));
    EXPECT_NEAR(testsupport::CardWorld().x, head.x + 3.8f, 1e-3f);
    EXPECT_NEAR(testsupport::CardWorld().y, head.y + 0.3f, 1e-3f);
    EXPECT_TRUE(testsupport::CardOnScreen());
  }
}

}  // namespace
}  // namespace friendstest
