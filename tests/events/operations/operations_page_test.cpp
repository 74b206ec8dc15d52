// The operations page window and the root's operations picture tab over the signed-in hall:
// addresses and the token rule, the loading states on the fake clock, page messages, reports
// at the service, and the hall's button through the installed hand-over.
#include <gtest/gtest.h>

#include "core/util/helper_context.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "events/operations/event_operations_window.h"
#include "events/operations/operations_fixture.h"
#include "events/operations/operations_introduce_window.h"
#include "events/root/event_root_window.h"
#include "hall/hall_window.h"
#include "hall/hall_window_hooks.h"
#include "support/solid_picture.h"
#include "ui/widgets/screen_adaptation.h"

namespace operationstest {
namespace {

using Game::Hall::EventOperationsIntroduceWindow;
using Game::Hall::EventOperationsWindow;
using Game::Hall::EventRootMsgMgr;
using Trelm::UIFramwork::UIManager;

// Drives the operations page and the picture tab the way a player does, then checks what came out
// the other end: the addresses the view loaded, the window's active parts and the reports recorded
// by the loopback service. A test first puts its answer into the held data, opens a window through
// the helpers here, and moves the fake clock or injects page events. Windows are hidden and a
// frame is run before the next one opens, so pointers into a window or its view must be fetched
// again after each opening. Reports travel over the loopback connection, so tests wait for them.
class OperationsPageTest : public OperationsTest {
 protected:
  EventOperationsWindow* OpenPage(const std::string& url, bool operations, int64_t friendId) {
    return Game::Hall::OpenOperationsPage(url, operations, friendId);
  }
  EventOperationsWindow* PageWindow() const { return Window<EventOperationsWindow>("EventOperationsWindow"); }
  size_t Reports(int eventId) const {
    size_t n = 0;
    for (const auto& b : Bodies("/track/pushBuryingPoint")) n += b.value("eventId", 0) == eventId ? 1 : 0;
    return n;
  }
  bool Reported(int eventId) { return Until([&] { return !Report(eventId).is_null(); }); }
};

TEST_F(OperationsPageTest, TheAddressCarriesTheQueryOnceAndTheTokenOnlyForServicePages) {
  AdaptationBangs::statusBarHeight = 24.5f;
  const auto saved = core::HelperContext::accountToken;
  // The fake token holds a plus, a slash, an equals sign, a space and an ampersand, each of which
  // would change the query if it went in unencoded.
  core::HelperContext::accountToken = [] { return std::string("t+k/n=5 &x"); };
  const std::string lang = std::to_string(Language());
  // The same token percent-encoded: + becomes %2B, / becomes %2F, = becomes %3D, the space %20 and
  // & becomes %26.
  const std::string token = "t%2Bk%2Fn%3D5%20%26x";
  struct Row {
    const char* what;
    std::string url;
    bool operations;
    int64_t friendId;
    std::string address;
  };
  const std::string page = "https://act.korvel-test.example/op/";
  // The expected order is lang, barHeight, friendId, token. The bar height belongs to operations
  // pages only, and a friend id is named only there and only when it is not 0: the plain page is
  // given friend 7 and must drop it. An address that already has a query is continued with &
  // instead of a second question mark.
  const std::vector<Row> rows = {
      {"operations page, no friend", page, true, 0, page + "?lang=" + lang + "&barHeight=24.5&token=" + token},
      {"operations page, friend 7", page, true, 7, page + "?lang=" + lang + "&barHeight=24.5&friendId=7&token=" + token},
      {"plain page", page, false, 7, page + "?lang=" + lang + "&token=" + token},
      {"a query already", page + "?a=1", false, 0, page + "?a=1&lang=" + lang + "&token=" + token},
      {"another host: no token", "https://pages.evil.example/op/", false, 0,
       "https://pages.evil.example/op/?lang=" + lang},
      {"plain http: no token", "http://act.korvel-test.example/op/", true, 0,
       "http://act.korvel-test.example/op/?lang=" + lang + "&barHeight=24.5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Cleared for each row, so the token check below reads only the lines this opening wrote.
    log.Clear();
    EventOperationsWindow* w = OpenPage(row.url, row.operations, row.friendId);
    ASSERT_NE(w, nullptr);
    platform::WebView* view = w->View();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(Loads(view).empty());
    // The region follows everything else, so the row with ?a=1 ends in its token and then
    // &region=.
    EXPECT_EQ(Loads(view).back(), row.address + "&region=" + std::to_string(platform::WebView::appRegion));
    EXPECT_EQ(w->isOperationsPage, row.operations);
    // Both forms are looked for, because logging the finished address would reveal the encoded
    // token while logging the raw value would reveal the other.
    for (const auto& l : log.lines()) {
      EXPECT_EQ(l.message.find("t+k"), std::string::npos) << l.message;
      EXPECT_EQ(l.message.find(token), std::string::npos) << l.message;
    }
    // Hiding destroys the window, so the next row starts with a new window and a view without
    // earlier loads.
    w->Hide();
    Frame();
  }
  core::HelperContext::accountToken = saved;
  AdaptationBangs::statusBarHeight = 0;
}

TEST_F(OperationsPageTest, LoadingStatesFollowThePageOnTheClock) {
  // Finished at 5 s: no slow-page toast, no failure tip.
  EventOperationsWindow* w = OpenPage(std::string(kServicePage) + "op", true, 0);
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  platform::WebView* view = w->View();
  EXPECT_TRUE(d->loadingObj->activeSelf());
  EXPECT_FALSE(d->closeButtonPro->gameObject()->activeSelf());
  EXPECT_FALSE(d->TipsObj->activeSelf());
  EXPECT_EQ(view->Alpha(), 1.0f);
  // A short step is enough for the view to appear; 0.5 is the length of the transition it was
  // given, not time that has passed.
  Run(0.05f);
  EXPECT_TRUE(view->Visible());
  EXPECT_FLOAT_EQ(view->lastTransitionSeconds(), 0.5f);
  // The clock now stands at 5.05 s, just short of the toast at 6 s.
  Run(5.0f);
  view->FinishPage(200, view->url());
  EXPECT_FALSE(d->loadingObj->activeSelf());
  // This brings the clock to 16.05 s, past both the 6 s and the 15 s marks, so a timer that the
  // finished page had failed to stop would have shown itself.
  Run(11.0f);
  EXPECT_NE(LastToast(), "Still loading");
  EXPECT_FALSE(d->TipsObj->activeSelf());
  EXPECT_TRUE(view->Visible());
  w->Hide();
  Frame();
  // Hiding destroyed it.
  EXPECT_EQ(UIManager::Instance().GetWindw("EventOperationsWindow"), nullptr);

  // Never finished: the toast once at 6 s, the close button and the tip at 15 s, the view hidden.
  w = OpenPage(std::string(kServicePage) + "slow", true, 0);
  ASSERT_NE(w, nullptr);
  // The component and the view belong to the new window; the earlier pointers went with the
  // destroyed one.
  d = w->dataComponent();
  view = w->View();
  // The steps straddle each mark: 5.9 s and 6.1 s around the toast, then 14.9 s and 15.1 s around
  // the failure tip.
  Run(5.9f);
  // This also relies on the first half never having shown the toast, since the current toast is
  // read from one shared manager.
  EXPECT_NE(LastToast(), "Still loading");
  Run(0.2f);
  EXPECT_EQ(LastToast(), "Still loading");
  Run(8.8f);
  EXPECT_TRUE(view->Visible());
  Run(0.2f);
  EXPECT_FALSE(view->Visible());
  EXPECT_TRUE(d->closeButtonPro->gameObject()->activeSelf());
  EXPECT_TRUE(d->TipsObj->activeSelf());
  EXPECT_FALSE(d->loadingObj->activeSelf());
  EXPECT_FALSE(w->isShowing);
  // A late finish shows nothing again.
  view->FinishPage(200, view->url());
  EXPECT_TRUE(d->TipsObj->activeSelf());
  w->Hide();
  Frame();
}

TEST_F(OperationsPageTest, CloseWindowClosesThePageAndThePopUpAndTheCloseReportIsForOperationsPages) {
  const Json entrance = Json::array({Json{{"entranceType", 4}, {"img", Texts("", Language())}}});
  // The activity must be held before the page opens, as the close report further down takes its id
  // 57 from it.
  Operations(OperationsAnswer(Json::array({OperationsEntry(57, std::string(kServicePage) + "op", entrance)})));
  UIManager::Instance().VisibleWindow("OperationsIntroduceWindow");
  EventOperationsWindow* w = OpenPage(std::string(kServicePage) + "op", true, 0);
  ASSERT_NE(w, nullptr);
  platform::WebView* view = w->View();
  view->FinishPage(200, view->url());
  // The message of a page elsewhere changes nothing.
  view->StartPage("https://pages.evil.example/x");
  // The view accepts the message even from the foreign page; it is the window that must ignore it,
  // which the next check shows.
  ASSERT_TRUE(Page(view, "CloseWindow"));
  EXPECT_NE(PageWindow(), nullptr);
  view->StartPage(std::string(kServicePage) + "op");
  ASSERT_TRUE(Page(view, "CloseWindow"));
  Frame();
  EXPECT_EQ(PageWindow(), nullptr);
  auto* intro = UIManager::Instance().GetWindw("OperationsIntroduceWindow");
  // The pop-up may be destroyed or merely hidden; both count as closed.
  EXPECT_TRUE(!intro || !intro->Visible);

  // The close button: 10135 with the activity for an operations page, nothing for a plain one.
  for (bool operations : {false, true}) {
    SCOPED_TRACE(operations);
    // Reports of the steps before reach the service first, not the cleared record.
    ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
    peer->service.ClearRecord();
    w = OpenPage(std::string(kServicePage) + "op", operations, 0);
    ASSERT_NE(w, nullptr);
    Run(16.0f);  // the page never finished: the close button shows
    Click(w->dataComponent()->closeButtonPro.Get());
    EXPECT_EQ(PageWindow(), nullptr);
    if (operations) {
      ASSERT_TRUE(Reported(10135));
      EXPECT_EQ(Report(10135)["ext"], (Json{{"activityId", "57"}}));
    } else {
      // The result is left unchecked on purpose: the wait only gives a wrongly sent report time to
      // arrive before its absence is tested.
      Until([] { return testsupport::NoRequestInFlight(); });
      EXPECT_TRUE(Report(10135).is_null());
    }
  }
}

TEST_F(OperationsPageTest, AFriendRequestAnswerReachesTheOperationsPageAsJson) {
  EventOperationsWindow* w = OpenPage(std::string(kServicePage) + "op", true, 0);
  ASSERT_NE(w, nullptr);
  platform::WebView* view = w->View();
  view->FinishPage(200, view->url());
  // Drops the scripts run while the page loaded, so the single call counted below can only come
  // from the dispatched event.
  view->scripts.clear();
  // A quote, a closing script tag, the line separator U+2028 and a newline can each break a script
  // that pastes the text in unescaped. PageCalls really runs the script, so the text must come
  // back unchanged.
  const std::string text = "ok \"x\" </script>\u2028\n";
  UIEventControl::Dispatch(UIEventEnum::AddFriendTip, text);
  const auto calls = PageCalls(view);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].function, "ShowToastTip");
  EXPECT_EQ(calls[0].args, Json::array({Json{{"content", text}}}));
}

TEST_F(OperationsPageTest, TheHallsOperationsButtonOpensThePageThroughItsHandOver) {
  const Json entrance =
      Json::array({Json{{"entranceType", 2}, {"icon", Texts("https://cdn.korvel-test.example/i.png", Language())}}});
  Operations(OperationsAnswer(Json::array({OperationsEntry(57, std::string(kServicePage) + "op", entrance)})));
  auto* hall = UIManager::Instance().GetWindw<Game::Hall::HallWindow>();
  // The hall may already be open from signing in; it is popped up only when it is not.
  if (!hall) hall = UIManager::Instance().PopUpWindow<Game::Hall::HallWindow>();
  ASSERT_NE(hall, nullptr);
  engine::Button* button = hall->dataComponent()->EventOperationsButton.Get();
  ASSERT_NE(button, nullptr);
  // Switched on by hand, so the click does not depend on whether the hall decided to show the
  // button.
  button->gameObject()->SetActive(true);
  Click(button);
  EventOperationsWindow* w = PageWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(Loads(w->View()).empty());
  // Searching backwards from position 0 matches only at the start; the rest of the address is
  // covered by the address test.
  EXPECT_EQ(Loads(w->View()).back().rfind(std::string(kServicePage) + "op?lang=", 0), 0u) << Loads(w->View()).back();
  EXPECT_TRUE(w->isOperationsPage);
}

// ---- the root's picture tab (kind 7) ----

class OperationsTabTest : public OperationsPageTest {
 protected:
  // Serves a list holding just this activity, then opens the root on kind 7. The cooldowns are
  // cleared in between so that one left by an earlier opening cannot hold this one back.
  Game::Hall::EventRootWindow* OpenRoot(const Json& activity) {
    List(ListAnswer(Json::array({activity})));
    TimeHelper::ClearCooldowns();
    Game::Hall::HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, Game::Hall::PageOpen{7});
    Frame();
    return Window<Game::Hall::EventRootWindow>("EventRootWindow");
  }
  // The picture for language 99 comes first, so a tab that takes the first entry instead of
  // matching the language picks the wrong one.
  static Json Tab(int64_t id, int64_t endTime, const std::string& picture) {
    Json a = Activity(id, 7, "Ops");
    a["endTime"] = endTime;
    a["imageUrl"] = Json::array({Json{{"content", "https://cdn.korvel-test.example/other.png"}, {"languageId", 99}},
                                 Json{{"content", picture}, {"languageId", Language()}}});
    return a;
  }
};

TEST_F(OperationsTabTest, TheTabShowsThePictureOrTheEndedTipAndGoesToThePage) {
  // Without operations data the show asks for it, and reports nothing.
  Answer(EventRootMsgMgr::kOperationsPath, R"({"resultCode":200,"data":[]})");
  // Counted before the root opens, so that asked + 1 below means the request caused by this
  // showing.
  const size_t asked = CountOf(EventRootMsgMgr::kOperationsPath);
  // The end time lies one second before the timestamp OperationsAnswer uses, which makes the tab
  // an ended one.
  ASSERT_NE(OpenRoot(Tab(801, 1798649999999LL - 1000, "https://cdn.korvel-test.example/p.png")), nullptr);
  auto* tab = Window<EventOperationsIntroduceWindow>("EventOperationsIntroduceWindow");
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(Answered(EventRootMsgMgr::kOperationsPath, asked + 1));
  // Ended: the tip instead of the picture.
  EXPECT_TRUE(tab->dataComponent()->TipsObj->activeSelf());
  EXPECT_FALSE(tab->dataComponent()->eventContentRawImage->gameObject()->activeSelf());
  // Go without the activity: nothing.
  Click(tab->dataComponent()->goButton.Get());
  EXPECT_EQ(PageWindow(), nullptr);
  Window<Game::Hall::EventRootWindow>("EventRootWindow")->Hide();
  Frame();

  // With the activity: the show reports 10131; a running tab loads its picture of the language.
  Operations(OperationsAnswer(Json::array({OperationsEntry(57, std::string(kServicePage) + "go", Json::array())})));
  peer->service.OnHttp("/pics/p.png", [](const loopback::HttpRequestRecord&) {
    loopback::HttpReply r;
    r.contentType = "image/png";
    r.body = testsupport::SolidPng(8, 8, engine::Color32(200, 30, 90, 255));
    return r;
  });
  const std::string picture = peer->service.HttpsUrl("/pics/p.png");
  ASSERT_NE(OpenRoot(Tab(802, 4102444800000LL, picture)), nullptr);
  // Fetched again, because the root was hidden and reopened since the first tab was read.
  tab = Window<EventOperationsIntroduceWindow>("EventOperationsIntroduceWindow");
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(Reported(10131));
  EXPECT_EQ(Report(10131)["ext"], (Json{{"activityId", "57"}}));
  EXPECT_FALSE(tab->dataComponent()->TipsObj->activeSelf());
  // The picture comes over the connection, so its object turns active some time after the tab is
  // shown.
  ASSERT_TRUE(Until([&] { return tab->dataComponent()->eventContentRawImage->gameObject()->activeSelf(); }));
  bool other = false;
  for (const auto& r : peer->service.HttpRequests()) other = other || r.path == "/other.png";
  EXPECT_FALSE(other);
  Click(tab->dataComponent()->goButton.Get());
  ASSERT_TRUE(Reported(10132));
  EXPECT_EQ(Report(10132)["ext"], (Json{{"activityId", "57"}}));
  EventOperationsWindow* w = PageWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isOperationsPage);
  EXPECT_EQ(Loads(w->View()).back().rfind(std::string(kServicePage) + "go?lang=", 0), 0u);
}

}  // namespace
}  // namespace operationstest
