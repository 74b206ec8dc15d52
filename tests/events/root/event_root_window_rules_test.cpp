// The root window's rules over the signed-in hall, with recording pages registered under the
// page windows' real class names: selection and scrolling, page switches, sounds, details asked
// once per opening, web-page badges per user, the day drop, sorting and hiding.
#include <gtest/gtest.h>

#include <memory>

#include "engine/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "events/root/event_root_fixture.h"
#include "events/root/event_root_window.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "net/protocol/dictionary.pb.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_keys.h"

namespace eventroottest {
namespace {

using Game::Hall::EventRootWindow;
using Game::Hall::HallWindowLinks;
using Game::Hall::PageOpen;
using Trelm::UIFramwork::UIManager;

// What the recording pages saw, in order ("show EventDailySignWindow", ...).
std::vector<std::string>& PageLog() {
  // One log for the whole process, because the pages are made by the registry and have no link to
  // the fixture. SetUp empties it, or entries of an earlier test would remain.
  static std::vector<std::string> log;
  return log;
}

// A single class stands in for all five pages; Name tells them apart in the log. The base call
// comes first, so an entry is written once the base has done its part.
class RecordingPage : public Trelm::UIFramwork::WindowBase {
 public:
  void OnShow() override {
    WindowBase::OnShow();
    PageLog().push_back("show " + Name);
  }
  void OnHide() override {
    WindowBase::OnHide();
    PageLog().push_back("hide " + Name);
  }
};

const std::vector<std::string> kPages = {"EventDailySignWindow", "EventThirtySignWindow", "EventDailyTaskWindow",
                                         "EventNoticeWindow", "EventDrawNewWindow"};

class EventRootRulesTest : public EventRootTest {
 protected:
  // The page templates must be in extraWindows before the base SetUp, which prepares the content.
  // The classes are registered after it, since InstallEvents runs inside it and the recording
  // pages have to be the last ones registered under these names.
  void SetUp() override {
    for (const auto& page : kPages) extraWindows.push_back(uiframeworktest::TemplateSpec(page, 50));  // below the root: taps reach its tabs
    EventRootTest::SetUp();
    if (HasFatalFailure()) return;
    for (const auto& page : kPages)
      Trelm::UIFramwork::WindowRegistry::Register(page, [] { return std::make_shared<RecordingPage>(); });
    PageLog().clear();
    // This hook and the next capture the fixture, so neither may outlive it: TearDown clears the
    // sound hook, and the base TearDown resets the event hooks.
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int, float) { sounds.push_back(path); };
    Game::Hall::EventRootHooks::sendDrawNewInfoRequest = [this] { ++drawNew; };
  }
  void TearDown() override {
    Trelm::UIFramwork::UIHooks::playSound = nullptr;
    EventRootTest::TearDown();
  }
  // Ids are given out in list order from the starting id, so {1, 13, 5} becomes 501 for kind 1,
  // 502 for kind 13 and 503 for kind 5. The tests find their tabs by these ids.
  static Json Kinds(const std::vector<int32_t>& kinds, int64_t id = 501) {
    Json list = Json::array();
    for (int32_t k : kinds) list.push_back(Activity(id++, k, "Event " + std::to_string(k)));
    return list;
  }
  // The list is answered and handled before the window is pushed, so the root has its tabs to
  // build from. The cooldowns are cleared again because List has just used the list request's own,
  // and the opening may send requests too. The window can be null after a failure, so callers
  // assert on it.
  EventRootWindow* Open(const Json& list, int32_t page) {
    Answer(EventRootMsgMgr::kActivityListPath, ListAnswer(list));
    List(ListAnswer(list));
    TimeHelper::ClearCooldowns();
    HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, PageOpen{page});
    auto* w = dynamic_cast<EventRootWindow*>(UIManager::Instance().GetWindw("EventRootWindow"));
    EXPECT_NE(w, nullptr);
    return w;
  }
  engine::Toggle* Tab(EventRootWindow* w, int64_t id) { return w->tabs.at(id).toggle.Get(); }
  std::vector<std::string> sounds;
  int drawNew = 0;
};

TEST_F(EventRootRulesTest, TheOpeningPageIsSelectedAndScrolledIntoTheList) {
  struct Row {
    const char* what;
    std::vector<int32_t> kinds;
    int32_t page;
    int32_t shown;
    float scroll;
    int64_t firstId;  // an activity id keeps its kind: each row lists its own
  };
  // The third of ten gives 0.7, which is 1 - 3/10; the tolerance of 0.01 would not let 1 - 2/9,
  // about 0.78, pass.
  const std::vector<Row> rows = {
      {"daily sign without one listed: thirty days", {2, 3, 13}, 1, 13, 0.0f, 601},
      {"third of ten", {1, 2, 3, 5, 6, 8, 9, 12, 13, 14}, 3, 3, 0.7f, 611},
      {"no page: the first", {6, 2, 8}, 0, 6, 1.0f, 631},
      {"a page not listed: the first", {6, 2, 8}, 12, 6, 1.0f, 641},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EventRootWindow* w = Open(Kinds(row.kinds, row.firstId), row.page);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->currentWindow, row.shown);
    // The scroll position is compared only where the requested page is itself the one shown, which
    // in this table is the second row.
    if (row.page != 0 && row.shown == row.page) {
      EXPECT_NEAR(w->dataComponent()->barScrollbar->verticalNormalizedPosition(), row.scroll, 0.01f);
    }
    // Falling back from the daily sign to the thirty days is also written to the shared choice,
    // which then holds 13 in place of 1.
    if (row.page == 1) {
      EXPECT_EQ(data()->showWindow, 13);
    }
    // The automatic selection is silent.
    EXPECT_TRUE(sounds.empty());
    w->Hide();
    Frame();
    // Clears the remembered page so that the next row starts from its own request.
    data()->showWindow = 0;
  }
}

TEST_F(EventRootRulesTest, SwitchingPagesHidesTheOldOneAndOnlyALateClickSounds) {
  Game::Hall::EventRootHooks::dailySignDataPresent = [] { return true; };
  Game::Hall::EventRootHooks::thirtySignDataPresent = [] { return true; };
  EventRootWindow* w = Open(Kinds({1, 13, 5}), 1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(PageLog(), std::vector<std::string>{"show EventDailySignWindow"});
  // A click within 0.3 s of the build is silent too; one after plays the sound.
  Click(Tab(w, 502));
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(PageLog(), (std::vector<std::string>{"show EventDailySignWindow", "hide EventDailySignWindow",
                                                 "show EventThirtySignWindow"}));
  // Moves past the 0.3 s of silence, so the same kind of click now has to be heard, exactly once.
  Run(0.35f);
  Click(Tab(w, 501));
  EXPECT_EQ(sounds.size(), 1u);
  // The selected tab once more: nothing opens again (a web page would only be marked seen).
  const size_t before = PageLog().size();
  // Initialises the view again while tab 501 is selected; an unchanged log length shows that its
  // page was neither hidden nor shown anew.
  UIEventControl::Dispatch(UIEventEnum::InitActivityView);
  EXPECT_EQ(PageLog().size(), before);
}

TEST_F(EventRootRulesTest, DetailsAreAskedOncePerOpeningButTheInviteNewInfoEachTime) {
  // 501 is the daily task and 502 the invite-new page. The task tab is selected four times, at the
  // opening and once in each round, yet asks once; the invite-new tab is selected three times and
  // asks three times.
  EventRootWindow* w = Open(Kinds({2, 12}), 2);
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 3; ++i) {
    // Cleared before every click, so the single daily task request can only come from the rule of
    // once per opening and not from the two-second cooldown.
    TimeHelper::ClearCooldowns();
    Click(Tab(w, 502));
    TimeHelper::ClearCooldowns();
    Click(Tab(w, 501));
  }
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  EXPECT_EQ(CountOf(EventRootMsgMgr::kDailyTaskPath), 1u);
  EXPECT_EQ(drawNew, 3);
  // The next opening asks again.
  w->Hide();
  Frame();
  TimeHelper::ClearCooldowns();
  HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, PageOpen{2});
  // The record is not emptied in between, so 2 means one request from each opening.
  ASSERT_TRUE(Until([&] { return CountOf(EventRootMsgMgr::kDailyTaskPath) == 2; }));
}

TEST_F(EventRootRulesTest, AWebTabsBadgeGoesWhenSeenStaysAfterAReloadAndShowsForAnotherUser) {
  EventRootWindow* w = Open(Kinds({2, 5}), 2);
  ASSERT_NE(w, nullptr);
  const int32_t self = *RedDotKeys::UserId();
  // Looks the tab up afresh on each call, so it does not hold on to an object from before a
  // rebuild. The dot counts as shown only if its parents are active as well.
  auto badge = [&] { return Tab(w, 502)->transform()->Find("RedDot")->gameObject()->activeInHierarchy(); };
  Frame();
  EXPECT_TRUE(badge());
  Run(0.35f);
  Click(Tab(w, 502));
  Frame();
  EXPECT_FALSE(badge());
  EXPECT_EQ(RedDotKeys::ReadIdArray64(RedDotKeys::EventHtmlRedPoint(self)), std::vector<int64_t>{502});
  // After a restart of the preferences the mark is read from the file.
  engine::PlayerPrefs::Unload(true);
  EXPECT_EQ(RedDotKeys::ReadIdArray64(RedDotKeys::EventHtmlRedPoint(self)), std::vector<int64_t>{502});
  // Another player has not seen it.
  EXPECT_TRUE(RedDotKeys::ReadIdArray64(RedDotKeys::EventHtmlRedPoint(self + 1)).empty());
  // Selecting it again adds nothing.
  Click(Tab(w, 501));
  Run(0.35f);
  Click(Tab(w, 502));
  EXPECT_EQ(RedDotKeys::ReadIdArray64(RedDotKeys::EventHtmlRedPoint(self)), std::vector<int64_t>{502});
}

TEST_F(EventRootRulesTest, PassingServerMidnightDropsTheDaysDataOnceAtTheNextTabChange) {
  int drops = 0;
  Game::Hall::EventRootHooks::dropDailySignDay = [&] { ++drops; };
  // 23:59:50 in UTC+7.
  TimeHelper::SetServerTime(kBeforeMidnightMs - 9999);
  EventRootWindow* w = Open(Kinds({2, 3, 6}), 2);
  ASSERT_NE(w, nullptr);
  // The list answer handled in Open carries 23:59:59.999 as its timestamp, so the time is put back
  // to 23:59:50 before any tab is clicked.
  TimeHelper::SetServerTime(kBeforeMidnightMs - 9999);
  EXPECT_EQ(drops, 0);
  Click(Tab(w, 502));
  EXPECT_EQ(drops, 0);
  // Twenty seconds on from 23:59:50 is 00:00:10 of the next day. The frame alone drops nothing;
  // the click on 503 does, and the click on 501 finds the new day already taken over.
  clock.Advance(20.0);
  Frame();
  EXPECT_EQ(drops, 0);
  Click(Tab(w, 503));
  EXPECT_EQ(drops, 1);
  Click(Tab(w, 501));
  EXPECT_EQ(drops, 1);
}

TEST_F(EventRootRulesTest, APageShowsAtMostOncePerTenthOfASecondAndTheNoticeSortsAbove) {
  EventRootWindow* w = Open(Kinds({1, 5}), 1);
  ASSERT_NE(w, nullptr);
  PageLog().clear();
  // Both calls fall on the same clock time, so the second is swallowed. After 0.11 s, just over
  // the tenth, the page shows again although it is already the current one.
  w->ShowEventChildWindow(1);
  w->ShowEventChildWindow(1);
  EXPECT_EQ(PageLog().size(), 1u);
  clock.Advance(0.11);
  w->ShowEventChildWindow(1);
  EXPECT_EQ(PageLog().size(), 2u);
  // The notice page: the root at 600 and its close button at 602; others 100 and 102.
  auto* close = w->dataComponent()->CloseButton->gameObject()->GetComponent<engine::Canvas>();
  EXPECT_EQ(w->Canvas->sortingOrder, 100);
  EXPECT_EQ(close->sortingOrder, 102);
  Run(0.35f);
  // The close button has its own canvas and must move with the root, staying two above it; left at
  // 102 it would lie beneath a root at 600. Going back to the first tab has to restore both.
  Click(Tab(w, 502));
  EXPECT_EQ(w->Canvas->sortingOrder, 600);
  EXPECT_EQ(close->sortingOrder, 602);
  Click(Tab(w, 501));
  EXPECT_EQ(w->Canvas->sortingOrder, 100);
  EXPECT_EQ(close->sortingOrder, 102);
}

TEST_F(EventRootRulesTest, HidingTurnsTabsOffHidesPagesAndAsksForListAndCurrencyUnlessLoggedOut) {
  Listen(UIEventEnum::EventNoticeDestroyWebView);
  Game::Hall::EventRootHooks::dailySignDataPresent = [] { return true; };
  // The logged-out round comes last because nothing in the loop takes the mark back.
  for (bool loggedOut : {false, true}) {
    SCOPED_TRACE(loggedOut);
    EventRootWindow* w = Open(Kinds({1, 5}), 1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
    Run(0.2f);
    // The counts below are starting values, so requests from the opening must have finished first;
    // a late one would be taken for a request made by hiding.
    ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
    const size_t lists = CountOf(EventRootMsgMgr::kActivityListPath);
    const size_t currency = FramesOf(halltest::kHallMsg, KorvelDomino::Dictionary::FlushCurrency);
    const size_t heard = Heard(UIEventEnum::EventNoticeDestroyWebView).size();
    PageLog().clear();
    if (loggedOut) Game::Hall::HallHooks::markActivityLoggedOut();
    // The opening has only just asked for the list, and its cooldown would hold back the request
    // that hiding is expected to make.
    TimeHelper::ClearCooldowns();
    Click(w->dataComponent()->CloseButton.Get());
    Frame();
    ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
    for (auto& [id, tab] : w->tabs) EXPECT_FALSE(tab.toggle->isOn());
    // Only the page that was showing is hidden; the notice page was never opened and leaves no
    // entry.
    EXPECT_EQ(PageLog(), std::vector<std::string>{"hide EventDailySignWindow"});
    EXPECT_EQ(CountOf(EventRootMsgMgr::kActivityListPath), lists + (loggedOut ? 0 : 1));
    // The currency request is counted among the hall's message frames and not the HTTP requests,
    // so its arrival is waited for separately.
    if (!loggedOut) {
      EXPECT_TRUE(Until([&] {
        return FramesOf(halltest::kHallMsg, KorvelDomino::Dictionary::FlushCurrency) == currency + 1;
      }));
    } else {
      EXPECT_EQ(FramesOf(halltest::kHallMsg, KorvelDomino::Dictionary::FlushCurrency), currency);
    }
    // Heard keeps the events of both rounds, hence the comparison with the count taken before the
    // click. The event is sent whether or not the player is logged out.
    EXPECT_EQ(Heard(UIEventEnum::EventNoticeDestroyWebView).size(), heard + 1);
  }
}

}  // namespace
}  // namespace eventroottest
