// The message page over the real chat store filled by pushes from the loopback chat server:
// session rows, selection and deletion by taps, the system-message view and its pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/files/picture_manager.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "social/private/msg_page_fixture.h"
#include "social/social_context.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "support/solid_picture.h"

namespace chattest {
namespace {

using namespace Game::Hall;

std::int64_t Now() { return TimeHelper::GetServerTimeMs(); }


constexpr const char* kEventText = R"([{"content":"New event","languageId":1}])";

// 59 partners and the system session make 60 sessions, more than the 51 rows an ordinary account
// gets. The customer-service flag lifts that limit, which the second half shows on the same data.
TEST_F(MsgPageTest, SixtySessionsShowFiftyOneRowsAndAllSixtyForACustomerServiceAccount) {
  PushPartners(59, 300);
  ASSERT_EQ(data()->chatSess.size(), 60u);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->list()->ItemTotalCount(), 51);
  // The system session on top, then the newest partner.
  auto rows = Shown<MsgListItem>(page->list());
  // Only the rows in view exist as items, so the test asks for the three it reads and not for all
  // 51.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_TRUE(Active(rows[0]->system));
  EXPECT_FALSE(Active(rows[0]->privateRoot));
  EXPECT_TRUE(Active(rows[1]->privateRoot));
  EXPECT_EQ(rows[1]->session->M_userId, 5058);
  EXPECT_EQ(rows[1]->nameText.Get()->text(), VantHelper::OptimizeName("Friend5058", MsgListItem::kNameWidth));
  // Opening the page selects the newest partner, whose chat is then read; the others stay unread.
  EXPECT_FALSE(Active(rows[1]->red));
  EXPECT_TRUE(Active(rows[2]->red));
  EXPECT_TRUE(Active(rows[1]->line));
  ASSERT_NE(testsupport::Screenshot("msg_page_sessions"), nullptr);
  // The second partner's row is not selected: light text on the dark row.
  EXPECT_EQ(rows[2]->nameText.Get()->text(), VantHelper::OptimizeName("Friend5057", MsgListItem::kNameWidth));
  EXPECT_TRUE(testsupport::DrawsText(rows[2]->nameText.Get(), rows[2]->nameText.Get()->text(),
                                     testsupport::Ink::LighterThan(150)));
  // The end of the list is the 51st row, which is not the last session: its line shows.
  page->list()->MovePanelToItemIndex(50);
  Frame();
  rows = Shown<MsgListItem>(page->list());
  ASSERT_FALSE(rows.empty());
  // Index 50 is the 51st session; the older nine are cut off, since 60 - 51 = 9.
  EXPECT_EQ(rows.back()->session, data()->chatSess[50]);

  // Hidden before the flag changes and shown after it, so that the row count is worked out again
  // for the new kind of account.
  page->ShowPage(false);
  user()->isCusSer = true;
  page->ShowPage(true);
  Frame();
  EXPECT_EQ(page->list()->ItemTotalCount(), 60);
  page->list()->MovePanelToItemIndex(59);
  Frame();
  rows = Shown<MsgListItem>(page->list());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back()->session, data()->chatSess.back());
  EXPECT_FALSE(Active(rows.back()->line));
  user()->isCusSer = false;
}

// Three partners and the system session give four rows: system, 5002, 5001, 5000. rows[2] is
// therefore player 5001, whose chat is selected by a tap and then deleted.
TEST_F(MsgPageTest, TheDeleteButtonShowsOnTheSelectedRowOnlyAndItsConfirmDeletesTheChat) {
  PushPartners(3, 301);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  auto rows = Shown<MsgListItem>(page->list());
  ASSERT_EQ(rows.size(), 4u);
  // Opening the page selects the last partner: only that row has the delete button.
  ASSERT_EQ(data()->selUserId, 5002);
  // Comparing the two conditions checks both sides at once: the button is there on the selected
  // row and missing on the others.
  for (auto* r : rows) EXPECT_EQ(Active(r->delBtn), r->session->M_userId == 5002) << r->session->M_userId;
  EXPECT_TRUE(Active(page->chatView()->gameObject()));

  Tap(rows[2]);
  ASSERT_EQ(data()->selUserId, 5001);
  for (auto* r : Shown<MsgListItem>(page->list()))
    EXPECT_EQ(Active(r->delBtn), r->session->M_userId == 5001) << r->session->M_userId;
  EXPECT_TRUE(Active(rows[2]->select));
  EXPECT_FALSE(Active(rows[2]->red));
  EXPECT_TRUE(Active(page->chatView()->gameObject()));
  EXPECT_FALSE(Active(page->systemView()->gameObject()));
  ASSERT_NE(testsupport::Screenshot("msg_page_selected"), nullptr);

  // Emptied here so that a true found below was recorded after this point, not left by the opening
  // or the selection.
  refreshes.clear();
  Tap(rows[2]->delBtn.Get());
  Confirm();
  EXPECT_NE(std::find(refreshes.begin(), refreshes.end(), true), refreshes.end());
  EXPECT_EQ(ToastText(), "Deleted");
  // The chat must be gone from the session map in memory as well as from the message and session
  // tables.
  EXPECT_EQ(data()->sesDic.count(5001), 0u);
  EXPECT_TRUE(Rows("SELECT M_msgId FROM PriChatMsg_1001 WHERE M_fromId = 5001").empty());
  EXPECT_TRUE(Rows("SELECT M_sessId FROM ChatSession_1001 WHERE M_userId = 5001").empty());
  // The deleted chat was the selected one: the page shows the system view.
  EXPECT_EQ(data()->selUserId, ChatDataMgr::kSystemUserId);
  EXPECT_TRUE(Active(page->systemView()->gameObject()));
  EXPECT_FALSE(Active(page->chatView()->gameObject()));
  EXPECT_EQ(page->list()->ItemTotalCount(), 3);
}

// The row still on screen holds a session that the data no longer has. The tap must neither select
// it nor put it back into the map; the selection is expected on the system session.
TEST_F(MsgPageTest, ARowWhoseSessionWasDeletedMeanwhileChangesNothingWhenTapped) {
  PushPartners(2, 302);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  auto rows = Shown<MsgListItem>(page->list());
  ASSERT_EQ(rows.size(), 3u);
  MsgListItem* stale = rows[1];
  // The id is copied before the delete, so nothing has to be read from the session afterwards.
  const std::int64_t gone = stale->session->M_userId;
  // Deleted elsewhere (the friends list) without a refresh of the page.
  data()->DeletePriChat(gone);
  Tap(stale);
  EXPECT_EQ(data()->selUserId, ChatDataMgr::kSystemUserId);
  EXPECT_TRUE(log.Contains("no longer exists"));
  EXPECT_EQ(data()->sesDic.count(gone), 0u);
}

// No partner is pushed, so the page opens on the system view. There none and the list take turns:
// none first, the list once messages arrive, none again after the deletion.
TEST_F(MsgPageTest, WithoutSystemMessagesOnlyNoneShowsAndDeletingAllResetsTheSystemSession) {
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  SysMsgComp* sys = page->systemView();
  EXPECT_TRUE(Active(sys->none));
  EXPECT_FALSE(Active(sys->list()->gameObject()));

  PushChat(MakePush({System("s-1", Now(), "9999999999"), System("s-2", Now() + 1, "9999999999")}, 0, 2), 303);
  Frame();
  EXPECT_FALSE(Active(sys->none));
  ASSERT_TRUE(Active(sys->list()->gameObject()));
  EXPECT_EQ(sys->list()->ItemTotalCount(), 2);
  auto items = Shown<SysMsgItem>(sys->list());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->msgText.Get()->text(), "Hi");
  EXPECT_FALSE(items[0]->msgText.Get()->playerText());
  ASSERT_NE(testsupport::Screenshot("msg_page_system"), nullptr);
  EXPECT_TRUE(testsupport::DrawsText(items[0]->msgText.Get(), "Hi", testsupport::Ink::DarkerThan(120)));

  // The button is looked up by name below the list object, so it can be tapped only while the list
  // is active.
  Tap(sys->list()->transform()->Find("Del")->gameObject());
  Confirm();
  EXPECT_TRUE(data()->sysMsgs.empty());
  EXPECT_TRUE(Active(sys->none));
  EXPECT_FALSE(Active(sys->list()->gameObject()));
  EXPECT_TRUE(Rows("SELECT M_msgId FROM SystemMsg_1001").empty());
  // Deleting the messages keeps the system session itself: user -1 still has one row, with its
  // read flag and time at 0.
  auto ses = Rows("SELECT M_isRead, M_timeStamp FROM ChatSession_1001 WHERE M_userId = -1");
  ASSERT_EQ(ses.rows.size(), 1u);
  EXPECT_EQ(SqlValueText(ses.rows[0][0]), "0");
  EXPECT_EQ(SqlValueText(ses.rows[0][1]), "0");
}

TEST_F(MsgPageTest, ASystemPictureIsShownAtTheFixedWidthAndAFailedOneHidesItsBoxAndRefreshes) {
  // The box is 580 wide and keeps the picture's proportions: 145 * 580 / 290 = 290 high. The
  // bubble grows by 310, that is the 290 of the box and 20 more.
  ServePicture("/sys/wide.png", 290, 145);
  // The reply succeeds with an image type but its body is no image, so the failure comes from
  // decoding and not from the transfer.
  chatService->OnHttp("/sys/broken.png", [](const loopback::HttpRequestRecord&) {
    return loopback::HttpReply{200, "image/png", {}, "not a picture"};
  });
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  PushChat(MakePush({System("s-p", Now(), "9999999999", kEventText, chatService->HttpsUrl("/sys/wide.png"))}, 0, 1), 304);
  SysMsgComp* sys = page->systemView();
  SysMsgItem* item = nullptr;
  ASSERT_TRUE(Until([&] {
    auto items = Shown<SysMsgItem>(sys->list());
    item = items.empty() ? nullptr : items[0];
    return item && Active(item->pictureBox);
  }));
  const float textHeight = item->msgText.Get()->preferredHeight();
  const auto box = item->pictureBox.Get()->rectTransform()->sizeDelta;
  EXPECT_FLOAT_EQ(box.x, 580);
  EXPECT_FLOAT_EQ(box.y, 290);
  EXPECT_FLOAT_EQ(item->bubbleHeight, textHeight + SysMsgItem::kBubblePadding + 310);
  EXPECT_FLOAT_EQ(item->bubble.Get()->sizeDelta.x, 625);
  EXPECT_FLOAT_EQ(item->gameObject()->rectTransform()->sizeDelta.y, item->bubbleHeight + SysMsgItem::kItemPadding);
  EXPECT_TRUE(data()->sysImg.empty());
  Frame(0);
  auto shot = testsupport::Screenshot("msg_page_system_picture");
  ASSERT_NE(shot, nullptr);
  // The served picture is one flat colour, so a sample at the icon's centre shows that it was
  // drawn and not just given its size.
  const auto c = ScreenCentre(item->icon.Get()->gameObject());
  const auto px = shot->GetPixel32(static_cast<int>(c.x), static_cast<int>(c.y));
  EXPECT_EQ(px.g, 160);
  EXPECT_EQ(px.r, 30);

  // A picture that does not decode: the box stays hidden and, with no load left, the page
  // refreshes.
  refreshes.clear();
  PushChat(MakePush({System("s-b", Now() + 1, "9999999999", kEventText, chatService->HttpsUrl("/sys/broken.png"))}, 0, 2), 305);
  // Both conditions are needed: a refresh alone may come from the push itself, while the load is
  // still pending.
  ASSERT_TRUE(Until([&] { return std::count(refreshes.begin(), refreshes.end(), true) > 0 && data()->sysImg.empty(); }));
  SysMsgItem* broken = nullptr;
  for (auto* i : Shown<SysMsgItem>(sys->list()))
    if (i->msg && i->msg->M_mid == "s-b") broken = i;
  ASSERT_NE(broken, nullptr);
  EXPECT_FALSE(Active(broken->pictureBox));
  // Shown again, the failed address is not asked for a second time.
  const auto asked = [&] {
    size_t n = 0;
    for (const auto& r : chatService->HttpRequests()) n += r.path == "/sys/broken.png";
    return n;
  };
  const size_t before = asked();
  page->OnPriChat(true);
  // A request that must not come cannot be waited for, so half a second is given for it to arrive
  // before the counts are compared.
  Run(0.5f);
  EXPECT_EQ(asked(), before);
}

// The picture is cached under the very address the message carries, before the push, so the page
// can find it there. The bubble must keep the height of its text and padding alone, without the
// 310 that a shown picture of 290 by 145 adds.
TEST_F(MsgPageTest, APictureWithoutWidthKeepsItsBoxHiddenAndIsNotAskedAgain) {
  // The cache holds a picture of no width for the address (a decoder may give one for a broken
  // header): the height rule would divide by zero.
  const std::string url = chatService->HttpsUrl("/sys/flat.png");
  PictureManager::Instance().CachePicture(url, std::make_shared<engine::Texture2D>(0, 0), false);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  refreshes.clear();
  PushChat(MakePush({System("s-z", Now(), "9999999999", kEventText, url)}, 0, 1), 306);
  Frame();
  auto items = Shown<SysMsgItem>(page->systemView()->list());
  ASSERT_EQ(items.size(), 1u);
  SysMsgItem* item = items[0];
  EXPECT_FALSE(Active(item->pictureBox));
  const float textHeight = item->msgText.Get()->preferredHeight();
  EXPECT_FLOAT_EQ(item->bubbleHeight, textHeight + SysMsgItem::kBubblePadding);
  EXPECT_TRUE(data()->sysImg.empty());
  EXPECT_NE(std::find(refreshes.begin(), refreshes.end(), true), refreshes.end());
}

// The path is served, so a request would succeed; that none is recorded comes from the plain http
// address being turned down.
TEST_F(MsgPageTest, OnlyHttpsPicturesAreAsked) {
  ServePicture("/sys/wide.png", 290, 145);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  PushChat(MakePush({System("s-h", Now(), "9999999999", kEventText, chatService->HttpUrl("/sys/wide.png"))}, 0, 1), 307);
  Run(0.5f);
  for (const auto& r : chatService->HttpRequests()) EXPECT_NE(r.path, "/sys/wide.png");
  EXPECT_TRUE(data()->sysImg.empty());
  EXPECT_TRUE(log.Contains("only https"));
}

// Two listeners of the test are added beside the page's. Destroying the window clears both events
// entirely, so even these hear nothing, and later listeners have to be added again.
TEST_F(MsgPageTest, ADestroyedPageTakesTheListenersOfBothEventsAndTheWindowOpensAgain) {
  PushPartners(2, 308);
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  int heard = 0;
  engine::Delegate<void(bool)> onRefresh([&](bool) { ++heard; });
  engine::Delegate<void()> onSelected([&] { ++heard; });
  EventManager::Instance().ChatRefresh.AddListener(onRefresh);
  EventManager::Instance().PrivateChatItemClicked.AddListener(onSelected);
  ui().DestroyWindow("TemanWindow");
  Frame();
  Frame();
  EventManager::Instance().ChatRefresh.Invoke(true);
  EventManager::Instance().PrivateChatItemClicked.Invoke();
  EXPECT_EQ(heard, 0);
  // The fixture's own refresh listener went with the others; without this line refreshes would no
  // longer be recorded.
  EventManager::Instance().ChatRefresh.AddListener(refreshListener);

  // Opened a second time, the new page shows the last partner's chat and its rows select.
  page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(data()->selUserId, 5001);
  EXPECT_TRUE(Active(page->chatView()->gameObject()));
  auto rows = Shown<MsgListItem>(page->list());
  ASSERT_EQ(rows.size(), 3u);
  Tap(rows[2]);
  EXPECT_EQ(data()->selUserId, 5000);
  EXPECT_TRUE(Active(rows[2]->delBtn));
  EXPECT_FALSE(Active(rows[1]->delBtn));
  EXPECT_EQ(page->chatView()->shown().size(), 1u);
}

// Player 7007 has sent nothing and has no session yet, so selecting the player also creates and
// stores one.
TEST_F(MsgPageTest, OpenedForAPlayerTheNameIsStoredWithDoubledQuotesAndShownWithOne) {
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  KorvelDomino::User::PlayerSimpleInfo info;
  info.set_idx(7007);
  info.set_nickname("O'Neil {b}");
  page->SetSelect(&info);
  Frame();
  EXPECT_EQ(data()->selUserId, 7007);
  auto stored = Rows("SELECT M_name FROM ChatSession_1001 WHERE M_userId = 7007");
  ASSERT_EQ(stored.rows.size(), 1u);
  // The doubled quote is part of the stored value, not just of the SQL text, so code that shows
  // the name has to turn two quotes back into one.
  EXPECT_EQ(SqlValueText(stored.rows[0][0]), "O''Neil {b}");
  ChatMsgComp* chat = page->chatView();
  ASSERT_TRUE(Active(chat->gameObject()));
  EXPECT_EQ(chat->nameText.Get()->text(), "O'Neil {b}");
  // What a player wrote is shown as written, markup included.
  EXPECT_TRUE(chat->nameText.Get()->playerText());
  auto rows = Shown<MsgListItem>(page->list());
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[1]->session->M_userId, 7007);
  EXPECT_EQ(rows[1]->nameText.Get()->text(), VantHelper::OptimizeName("O'Neil {b}", MsgListItem::kNameWidth));
  Frame(0);
  ASSERT_NE(testsupport::Screenshot("msg_page_player_name"), nullptr);

}

// The 300 ms delay keeps the first load open while a second refresh meets the same message. If
// both completions were applied, the bubble would grow by 620 and not by 310.
TEST_F(MsgPageTest, APictureAskedTwiceByTwoRefreshesGrowsTheBubbleOnce) {
  chatService->OnHttp("/sys/slow.png", [png = testsupport::SolidPng(290, 145, engine::Color32(30, 160, 60, 255))](
                                           const loopback::HttpRequestRecord&) {
    loopback::HttpReply r{200, "image/png", {}, png};
    r.delay = std::chrono::milliseconds(300);
    return r;
  });
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  PushChat(MakePush({System("s-s", Now(), "9999999999", kEventText, chatService->HttpsUrl("/sys/slow.png"))}, 0, 1), 309);
  // Another push refreshes the page while the picture is on its way.
  EventManager::Instance().ChatRefresh.Invoke(false);
  SysMsgItem* item = nullptr;
  ASSERT_TRUE(Until([&] {
    auto items = Shown<SysMsgItem>(page->systemView()->list());
    item = items.empty() ? nullptr : items[0];
    return item && Active(item->pictureBox) && data()->sysImg.empty();
  }));
  // Leaves time for a late second completion, which would show up in the heights below.
  Run(0.5f);
  EXPECT_FLOAT_EQ(item->bubbleHeight, item->msgText.Get()->preferredHeight() + SysMsgItem::kBubblePadding + 310);
  EXPECT_FLOAT_EQ(item->gameObject()->rectTransform()->sizeDelta.y, item->bubbleHeight + SysMsgItem::kItemPadding);
}

TEST_F(MsgPageTest, TappingASystemPictureOpensItsPageAndReportsTheClick) {
  ServePicture("/sys/wide.png", 290, 145);
  std::vector<std::string> opened;
  // Each call is recorded as one string with its three arguments, so one comparison covers the
  // address, the share flag, the friend id and the number of calls.
  social::SocialContext::loadOperationsPage = [&](const std::string& url, bool share, int64_t friendId) {
    opened.push_back(url + (share ? " share " : " page ") + std::to_string(friendId));
  };
  MsgComp* page = OpenPage();
  ASSERT_NE(page, nullptr);
  PushChat(MakePush({System("s-t", Now(), "9999999999", kEventText, chatService->HttpsUrl("/sys/wide.png"))}, 0, 1), 310);
  SysMsgItem* item = nullptr;
  ASSERT_TRUE(Until([&] {
    auto items = Shown<SysMsgItem>(page->systemView()->list());
    item = items.empty() ? nullptr : items[0];
    return item && Active(item->pictureBox);
  }));
  Tap(item->pictureBox.Get());
  EXPECT_EQ(opened, std::vector<std::string>{"https://events.example/1 page 0"});
  // The report may arrive some time after the tap, so it is polled for.
  ASSERT_TRUE(Until([&] { return !Report(10101).is_null(); }));
}

}  // namespace
}  // namespace chattest
