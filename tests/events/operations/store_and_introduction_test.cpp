// The web store window from the hall's RP button, the operations introduction pop-up (the
// hall's pop-up and the tables' entrance) and the Facebook page tab, over the signed-in hall
// with the web-view stand-in, the picture cache over loopback and the fake clock.
#include <gtest/gtest.h>

#include <chrono>

#include "account/user_msg_mgr.h"
#include "assets/config/config_conter.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "events/operations/event_operations_window.h"
#include "events/operations/h5_rp_store_window.h"
#include "events/operations/operations_fixture.h"
#include "events/operations/operations_introduce_window.h"
#include "hall/hall_window.h"
#include "hall/record_last_game_info.h"
#include "net/protocol/hall.pb.h"
#include "shop/install_shop.h"
#include "hall/hall_window_hooks.h"
#include "net/url_define.h"
#include "platform/android_bridge.h"
#include "support/solid_picture.h"
#include "ui/framework/window_registry.h"

namespace operationstest {
namespace {

using Game::Hall::EventFBHomePageWindow;
using Game::Hall::EventOperationsWindow;
using Game::Hall::H5RPStoreWindow;
using Game::Hall::HallWindowLinks;
using Game::Hall::OperationsIntroduceWindow;
using Game::Hall::PageOpen;
using Trelm::UIFramwork::UIManager;

// An empty window class gives the registry something to create for a name whose real behaviour the
// tests do not need; only its visibility is read.
class Recording : public Trelm::UIFramwork::WindowBase {};

class StoreTest : public OperationsTest {
 protected:
  void SetUp() override {
    // The template is added before the base set-up runs, while the two installs below need that
    // set-up to have finished.
    extraWindows.push_back(uiframeworktest::TemplateSpec("ShopWindow", 50));
    OperationsTest::SetUp();
    // A fatal assertion inside the base set-up returns only from that function, so without this
    // check the layers would be installed on a half-built fixture.
    if (HasFatalFailure()) return;
    // The shop below, installed as the client installs the layers.
    Game::Hall::InstallShop();
    Game::Hall::InstallEvents();
  }
  Game::Hall::HallWindow* Hall() {
    auto* hall = UIManager::Instance().GetWindw<Game::Hall::HallWindow>();
    return hall ? hall : UIManager::Instance().PopUpWindow<Game::Hall::HallWindow>();
  }
  // The store is reached through the hall's button rather than popped up directly, so the button's
  // own wiring is tested too. Null means that there is no hall, or that the click left no visible
  // store; a window that exists but is hidden does not count as opened.
  H5RPStoreWindow* OpenStore() {
    Game::Hall::HallWindow* hall = Hall();
    if (!hall) return nullptr;
    engine::Button* rp = hall->dataComponent()->RPButton.Get();
    // Activated by hand, so the click does not depend on whether the hall currently shows the
    // button.
    rp->gameObject()->SetActive(true);
    Click(rp);
    auto* w = Window<H5RPStoreWindow>("H5RPStoreWindow");
    return w && w->Visible ? w : nullptr;
  }
};

TEST_F(StoreTest, TheRpButtonOpensTheStoreWithItsAddressAndNoTokenInTheLog) {
  H5RPStoreWindow* w = OpenStore();
  ASSERT_NE(w, nullptr);
  platform::WebView* view = w->View();
  ASSERT_NE(view, nullptr);
  // The last game's first mode row gives the threshold (none: 0).
  const auto rows = ConfigConter::GetModeSelectDataList(w->lastGameId, true);
  const int32_t clamp = rows.empty() ? 0 : rows.front()->MinClampRange;
  EXPECT_EQ(w->minGoldClamp, clamp);
  const std::string lang =
      std::to_string(static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()));
  ASSERT_EQ(Loads(view).size(), 1u);
  // The whole address is compared, so the order of the parameters counts as well as their values:
  // token, minGoldClamp, lang, region.
  EXPECT_EQ(Loads(view)[0], URLDefine::RpShoppingUrl() + "?token=" + std::string(kAccessToken) + "&minGoldClamp=" +
                                std::to_string(clamp) + "&lang=" + lang +
                                "&region=" + std::to_string(platform::WebView::appRegion));
  // The address just checked carries the token, so a log line with the full address would fail
  // here.
  EXPECT_FALSE(log.Contains(kAccessToken));
  EXPECT_TRUE(w->dataComponent()->LoadingRootObj->activeSelf());
  // The view stays fully transparent while the page loads; FinishPage below is what brings it to
  // 1.
  EXPECT_EQ(view->Alpha(), 0.0f);
  // A page error is logged; the loading indicator stays.
  view->FailPage(-6, "net::ERR_CONNECTION_REFUSED");
  EXPECT_TRUE(log.Contains("Load Web View ErrorCode:-6 errorMsg:net::ERR_CONNECTION_REFUSED"));
  EXPECT_TRUE(w->dataComponent()->LoadingRootObj->activeSelf());
  view->FinishPage(200, view->url());
  EXPECT_FALSE(w->dataComponent()->LoadingRootObj->activeSelf());
  EXPECT_TRUE(view->Visible());
  EXPECT_EQ(view->Alpha(), 1.0f);
}

// The coin threshold of the store's address is the first mode row of the last game that is
// not Ludo (Domino when there is none): the fixture's mode table names them.
TEST_F(StoreTest, TheThresholdIsTheFirstModeRowOfTheLastGame) {
  struct Row {
    const char* what;
    int32_t lastGame;  // 0: no record
    int32_t clamp;
  };
  const Row rows[] = {
      {"no last game: Domino's first row shown (the free row is hidden)", 0, 20000},
      {"QiuQiu last", 10023, 5000},
      {"Ludo last counts as Domino", 10019, 20000},
      {"a game without mode rows", 10099, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Zero needs the stored record removed, not a record with game 0; the failed Load confirms
    // that nothing is left from the login or an earlier row.
    if (row.lastGame == 0) {
      engine::PlayerPrefs::DeleteKey(Game::Hall::RecordLastGameInfo::kLastTaskGameKey + std::to_string(kUserId));
      ASSERT_FALSE(Game::Hall::RecordLastGameInfo::Load(Game::Hall::RecordLastGameInfo::kLastTaskGameKey, kUserId));
    } else {
      Game::Hall::RecordLastGameInfo record;
      record.gameId = row.lastGame;
      record.Save(Game::Hall::RecordLastGameInfo::kLastTaskGameKey, kUserId);
    }
    // A closed store is kept for reuse, so the former row's window is destroyed and a frame run.
    // The next click then builds a new one, whose threshold comes from the record just written.
    UIManager::Instance().DestroyWindow("H5RPStoreWindow");
    Frame();
    H5RPStoreWindow* w = OpenStore();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->minGoldClamp, row.clamp);
    ASSERT_FALSE(Loads(w->View()).empty());
    // The trailing "&lang=" closes the number: without it a wanted 5000 would also match an
    // address with 50000.
    EXPECT_NE(Loads(w->View()).back().find("&minGoldClamp=" + std::to_string(row.clamp) + "&lang="), std::string::npos)
        << Loads(w->View()).back();
  }
}

TEST_F(StoreTest, OnlySoundAndStatisticsReachTheBridgeAndTheCodesActInThePagesOrder) {
  H5RPStoreWindow* w = OpenStore();
  ASSERT_NE(w, nullptr);
  platform::WebView* view = w->View();
  view->FinishPage(200, view->url());
  // Statistics reach the hall's report at the service; other paths are not forwarded.
  ASSERT_TRUE(Page(view, "DoBuriedPoint?eventId=10777&eventType=1&ext=" + Enc(R"({"k":"v"})")));
  ASSERT_TRUE(Until([&] { return !Report(10777).is_null(); }));
  EXPECT_EQ(Report(10777)["ext"], (Json{{"k", "v"}}));
  ASSERT_TRUE(Page(view, "PlaySound?soundType=1"));
  EXPECT_TRUE(log.Contains("message.Path:PlaySound##webView="));
  // Emptied so that a script found below can only be an answer to the next two messages.
  view->scripts.clear();
  // Page returns true for these messages too, so its result does not show whether the store acted.
  // That is shown by the checks after them: no script goes back, the window stays visible and no
  // bridge line is logged for CloseWindow.
  ASSERT_TRUE(Page(view, "GetUserInfo"));
  ASSERT_TRUE(Page(view, "CloseWindow"));
  EXPECT_TRUE(view->scripts.empty());
  EXPECT_TRUE(w->Visible);
  EXPECT_FALSE(log.Contains("message.Path:CloseWindow##webView="));

  // The codes in the page's order of values (not the order of their keys).
  log.Clear();
  // Earlier reports are dropped so that the one awaited below must come from the codes.
  peer->service.ClearRecord();
  // Key b stands first in the query, so 1002123 must act before 1002124. Taking the keys in
  // alphabetical order would hide the window first and turn round the two log positions compared
  // below.
  ASSERT_TRUE(Page(view, "Act?b=1002123&a=1002124"));
  Frame();
  // The two log lines serve as time marks. LogIndex gives a position, and a negative one means the
  // line is absent, so both are checked against 0 before they are compared.
  const ptrdiff_t play = LogIndex("上次游戏数据为空");
  const ptrdiff_t hidden = LogIndex("H5RPStoreWindow hidden");
  ASSERT_GE(play, 0);
  EXPECT_FALSE(w->Visible);
  ASSERT_TRUE(Until([&] { return !Report(10161).is_null(); }));
  EXPECT_EQ(Report(10161)["ext"], (Json{{"tabType", "1"}, {"enterType", "14"}}));
  ASSERT_GE(hidden, 0);
  EXPECT_LT(play, hidden);
  // Hiding cleaned the cache and asked for the currency.
  EXPECT_EQ(view->cacheCleared(), 1);
  EXPECT_FALSE(view->Visible());
}

// The page may have changed the balances: closing the store asks the game server for them
// again, once, and cleans the page's cache; the window stays, hidden, for the next visit.
TEST_F(StoreTest, ClosingTheStoreCleansThePageAndAsksForTheBalancesOnce) {
  H5RPStoreWindow* w = OpenStore();
  ASSERT_NE(w, nullptr);
  platform::WebView* view = w->View();
  ASSERT_NE(view, nullptr);
  view->FinishPage(200, view->url());
  auto* user = World::GetExitsMsg<Game::Hall::UserMsgMgr>();
  ASSERT_NE(user, nullptr);
  // Counts the refresh requests that have arrived at the server, while flushCurrencyRequests
  // counts them on the client. The two must agree before the baseline is taken, or a late login
  // refresh would pass for the one caused by closing.
  auto flushes = [&] { return FramesOf(halltest::kHallMsg, KorvelDomino::Dictionary::FlushCurrency); };
  // The login's and the hall's own refreshes reach the server first.
  ASSERT_TRUE(Until([&] { return flushes() == size_t(user->flushCurrencyRequests()); }));
  const int sent = user->flushCurrencyRequests();
  // Opening and finishing the page must not clean the cache, so the count of 1 below belongs to
  // the close button alone.
  EXPECT_EQ(view->cacheCleared(), 0);

  Click(w->dataComponent()->CloseButton.Get());
  EXPECT_FALSE(w->Visible);
  EXPECT_FALSE(view->Visible());
  EXPECT_EQ(view->cacheCleared(), 1);
  EXPECT_EQ(Window<H5RPStoreWindow>("H5RPStoreWindow"), w);
  // With 2 requests at the baseline, this waits for the third to arrive; the client's counter is
  // then compared with 3 as well, which catches a second request that has not reached the server
  // yet.
  ASSERT_TRUE(Until([&] { return flushes() == size_t(sent) + 1; }));
  EXPECT_EQ(user->flushCurrencyRequests(), sent + 1);
  const auto asked = Sent<KorvelDomino::Hall::FlushCurrencyRequest>(halltest::kHallMsg, KorvelDomino::Dictionary::FlushCurrency);
  ASSERT_EQ(asked.size(), size_t(sent) + 1);
  EXPECT_EQ(asked.back().command(), KorvelDomino::Dictionary::FlushCurrency);
}

// ---- the introduction pop-up ----

class IntroductionTest : public OperationsTest {
 protected:
  void SetUp() override {
    for (const char* name : {"LudoSelectWindow"}) extraWindows.push_back(uiframeworktest::TemplateSpec(name, 50));
    OperationsTest::SetUp();
    if (HasFatalFailure()) return;
    Trelm::UIFramwork::WindowRegistry::Register("LudoSelectWindow", [] { return std::make_shared<Recording>(); });
    // The delay runs at the service, while Run moves the fake clock. A test can therefore pass
    // five clock seconds while the picture is still on its way. The 40 x 30 size is what the shown
    // image is later measured against.
    peer->service.OnHttp("/pics/slow.png", [](const loopback::HttpRequestRecord&) {
      loopback::HttpReply r;
      r.contentType = "image/png";
      r.body = testsupport::SolidPng(40, 30, engine::Color32(30, 160, 90, 255));
      r.delay = std::chrono::milliseconds(1500);
      return r;
    });
  }
  // Two entries share one picture, but only the one with entranceType 4 gives a close icon
  // position, so finding (610, 390) on the window proves that this entry was used. The default end
  // time lies far ahead; a test passes a small value such as 1000 to get an ended activity.
  void Activity57(int64_t endTime = 4102444800000LL) {
    const Json config = {{"entranceType", 4},
                         {"img", Texts(peer->service.HttpsUrl("/pics/slow.png"), Language())},
                         {"closeIconX", 610},
                         {"closeIconY", 390}};
    const Json game = {{"entranceType", 3}, {"img", Texts(peer->service.HttpsUrl("/pics/slow.png"), Language())}};
    Operations(OperationsAnswer(
        Json::array({OperationsEntry(57, std::string(kServicePage) + "op57", Json::array({config, game}), endTime)})));
  }
  OperationsIntroduceWindow* Intro() const { return Window<OperationsIntroduceWindow>("OperationsIntroduceWindow"); }
  // The mark is kept per player and holds the activity's id as text, such as "57". A missing key
  // means that nothing has been shown yet. It must match the key the window writes.
  std::string SeenKey() const { return "OperationsInfo" + std::to_string(kUserId); }
};

TEST_F(IntroductionTest, TheHallPopUpMarksTheActivityShowsGoAndReports) {
  Activity57();
  // With the key gone, the "57" read below can only have been written by this opening.
  engine::PlayerPrefs::DeleteKey(SeenKey());
  ASSERT_TRUE(HallWindowLinks::Push(Game::Hall::HallWindowNames::OperationsIntroduce, PageOpen{4}));
  OperationsIntroduceWindow* w = Intro();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Visible);
  auto* d = w->dataComponent();
  EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey(), ""), "57");
  EXPECT_TRUE(d->goButton->gameObject()->activeSelf());
  EXPECT_EQ(d->closeButton->gameObject()->rectTransform()->anchoredPosition, engine::Vector2(610, 390));
  // The picture comes later than 5 s of the clock: the close button shows at 5 s, hides with it.
  EXPECT_TRUE(d->loadingObj->activeSelf());
  EXPECT_FALSE(d->ClosePageButton->gameObject()->activeSelf());
  // The two runs bracket the limit: at 4.9 s the button is still hidden, at 5.1 s it shows.
  Run(4.9f);
  EXPECT_FALSE(d->ClosePageButton->gameObject()->activeSelf());
  Run(0.2f);
  EXPECT_TRUE(d->ClosePageButton->gameObject()->activeSelf());
  ASSERT_TRUE(Until([&] { return d->eventContentRawImage->gameObject()->activeSelf(); }));
  EXPECT_FALSE(d->loadingObj->activeSelf());
  EXPECT_FALSE(d->ClosePageButton->gameObject()->activeSelf());
  EXPECT_EQ(d->eventContentRawImage->rectTransform()->sizeDelta, engine::Vector2(40, 30));
  ASSERT_TRUE(Until([&] { return !Report(10134).is_null(); }));
  EXPECT_EQ(Report(10134)["ext"], (Json{{"activityId", "57"}}));

  // Go: the Ludo selection hides, 10130, the page as the operations page.
  UIManager::Instance().VisibleWindow("LudoSelectWindow");
  // Both selection windows are put up so that Go has something to close. The check after this line
  // makes sure the second was really open, otherwise its being closed later would prove nothing.
  UIManager::Instance().VisibleWindow("ModeSelectWindow");
  ASSERT_TRUE(HallWindowLinks::IsOpen("ModeSelectWindow"));
  UIManager::Instance().VisibleWindow("OperationsIntroduceWindow");
  Click(d->goButton.Get());
  auto* ludo = UIManager::Instance().GetWindw("LudoSelectWindow");
  // The Ludo window must still exist and merely be hidden; for the mode selection it is enough
  // that it is no longer open.
  EXPECT_TRUE(ludo && !ludo->Visible);
  EXPECT_FALSE(HallWindowLinks::IsOpen("ModeSelectWindow"));
  ASSERT_TRUE(Until([&] { return !Report(10130).is_null(); }));
  EXPECT_EQ(Report(10130)["ext"], (Json{{"activityId", "57"}}));
  auto* page = Window<EventOperationsWindow>("EventOperationsWindow");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isOperationsPage);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // what follows "?lang=" is left open.
  EXPECT_EQ(Loads(page->View()).back().rfind(std::string(kServicePage) + "op57?lang=", 0), 0u);
}

// The hall's own pop-up rule, from the hall window's show: the introduction comes once per
// hall window for an activity the player has not been shown, never on the player's first day.
TEST_F(IntroductionTest, TheHallPopsTheIntroductionForANewActivityOnlyPastTheFirstDay) {
  Activity57();
  const std::string games = "NewUserGameCount" + std::to_string(kUserId);
  const std::string firstSeen = "NewUserTimeInfo" + std::to_string(kUserId);
  // What the hall's show starts after its short delay; the windows it stacks are put away in turn.
  auto showHall = [&]() -> bool {
    // Both windows go, because the pop-up comes once per hall window and an introduction left from
    // the former row would count as opened by this one.
    UIManager::Instance().DestroyWindow("OperationsIntroduceWindow");
    UIManager::Instance().DestroyWindow("HallWindow");
    Frame();
    if (!UIManager::Instance().PopUpWindow<Game::Hall::HallWindow>()) return false;
    // Up to 8 turns of 0.7 s give the hall 5.6 s of clock time. The loop ends as soon as the
    // introduction opens, so only the rows without a pop-up run to the end.
    for (int i = 0; i < 8; ++i) {
      Run(0.7f);
      if (HallWindowLinks::IsOpen(Game::Hall::HallWindowNames::OperationsIntroduce)) return true;
      for (const char* other : {"EventRootWindow", "ItemsGetWindow"})
        if (HallWindowLinks::IsOpen(other)) UIManager::Instance().HideWindow(other);
    }
    return false;
  };
  struct Row {
    const char* what;
    int32_t gamesPlayed;
    bool firstDay;
    std::string seen;
    bool pops;
  };
  // The first day blocks the pop-up only while no game has been played: 0 games today gives none,
  // but 3 games today, or 0 games with an old date, give one. Past that, only the stored id
  // matters: "57" blocks it, "41" does not.
  const Row rows[] = {
      {"a player of earlier days, nothing seen", 0, false, "", true},
      {"games played, nothing seen", 3, true, "", true},
      {"the same activity seen before", 3, false, "57", false},
      {"another activity seen before", 3, false, "41", true},
      {"the first day without a game", 0, true, "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::PlayerPrefs::SetInt(games, row.gamesPlayed);
    // The first-day mark: today's date as the hall reads it, or a day long gone.
    const std::string today = Game::Hall::HallWindowHooks::signInServerDate().value_or("");
    engine::PlayerPrefs::SetString(firstSeen, row.firstDay ? today : std::string("2001-01-01"));
    // An empty text stands for no stored mark, so the key is deleted. Each row sets the key anew,
    // since a pop-up in the former row has left "57" in it.
    if (row.seen.empty())
      engine::PlayerPrefs::DeleteKey(SeenKey());
    else
      engine::PlayerPrefs::SetString(SeenKey(), row.seen);
    EXPECT_EQ(showHall(), row.pops);
    // Nothing has opened in these rows, so there is no window to inspect.
    if (!row.pops) continue;
    OperationsIntroduceWindow* w = Intro();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Visible);
    EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey(), ""), "57");
    EXPECT_TRUE(w->dataComponent()->goButton->gameObject()->activeSelf());
  }
}

TEST_F(IntroductionTest, TheTableEntranceHidesGoAndAnEndedActivityOnlyHidesThePicture) {
  Activity57();
  auto* w = dynamic_cast<OperationsIntroduceWindow*>(UIManager::Instance().VisibleWindow("OperationsIntroduceWindow"));
  ASSERT_NE(w, nullptr);
  // A value other than 57 makes a write visible: the table entrance must leave "12" alone, where
  // the hall's pop-up would replace it.
  engine::PlayerPrefs::SetString(SeenKey(), "12");
  w->InitPage(Game::Hall::EntranceType::GameEnter);
  EXPECT_FALSE(w->dataComponent()->goButton->gameObject()->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey(), ""), "12");
  ASSERT_TRUE(Until([&] { return !Report(10129).is_null(); }));
  EXPECT_EQ(Report(10129)["ext"], (Json{{"activityId", "57"}}));
  // Hidden while the picture is still loading; the picture must reach the hidden window all the
  // same.
  w->Hide();
  ASSERT_TRUE(Until([&] { return w->dataComponent()->eventContentRawImage->gameObject()->activeSelf(); }));
  // All requests must be finished before the answer changes and the record is cleared, or a late
  // one would be blamed on the ended activity.
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));

  // Ended: the picture hides, nothing else happens; the loading state and the close button stay.
  Activity57(1000);
  peer->service.ClearRecord();
  w = dynamic_cast<OperationsIntroduceWindow*>(UIManager::Instance().VisibleWindow("OperationsIntroduceWindow"));
  // The table entrance above hid this button. Setting it active by hand shows that an ended
  // activity does not touch it, since InitPage would otherwise have to change it.
  w->dataComponent()->goButton->gameObject()->SetActive(true);
  const std::string seen = engine::PlayerPrefs::GetString(SeenKey(), "");
  w->InitPage(Game::Hall::EntranceType::PopEnter);
  EXPECT_FALSE(w->dataComponent()->eventContentRawImage->gameObject()->activeSelf());
  EXPECT_TRUE(w->dataComponent()->goButton->gameObject()->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey(), ""), seen);
  Run(5.1f);
  EXPECT_TRUE(w->dataComponent()->ClosePageButton->gameObject()->activeSelf());
  Click(w->dataComponent()->goButton.Get());
  // Waits for requests still under way, so that one started by InitPage or by the click on Go is
  // in the record before it is searched.
  Until([] { return testsupport::NoRequestInFlight(); });
  bool slow = false;
  for (const auto& r : peer->service.HttpRequests()) slow = slow || r.path == "/pics/slow.png";
  EXPECT_FALSE(slow);
}

TEST_F(IntroductionTest, TheFacebookTabReportsAndOpensThePage) {
  auto* w = dynamic_cast<EventFBHomePageWindow*>(UIManager::Instance().VisibleWindow("EventFBHomePageWindow"));
  ASSERT_NE(w, nullptr);
  // This list and the opened addresses are static and shared by the whole process. They are set
  // here for a known start, and the packages are emptied again at the end so that later tests do
  // not see the app as installed.
  platform::AndroidBridge::installedPackages = {"com.facebook.katana"};
  engine::Application::openedURLs.clear();
  Click(w->FindButton("goButtonPro"));
  ASSERT_TRUE(Until([&] { return !Report(10230).is_null(); }));
  EXPECT_TRUE(Report(10230)["ext"].is_null());
  ASSERT_EQ(engine::Application::openedURLs.size(), 1u);
  // The page id comes from the same setting the window names, so the test does not repeat it. A
  // missing setting would make the expected address end in "?".
  EXPECT_EQ(engine::Application::openedURLs[0],
            "fb://page/" + core::Settings::Shared()->Get(EventFBHomePageWindow::kPageIdSetting).value_or("?"));
  platform::AndroidBridge::installedPackages.clear();
}

}  // namespace
}  // namespace operationstest
