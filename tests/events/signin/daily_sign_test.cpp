// The seven-day sign over the signed-in hall and the loopback activity service: the list answer
// and what it raises, the sign request's body, the sign answers (rewards, red point, signed
// state, list asked again, toasts), the page's seven slots under injected clicks, the continue
// button, the pop-up mark and the page on screen; bad answers change nothing.
#include <gtest/gtest.h>

#include "account/account_context.h"
#include "core/util/vant_helper.h"
#include "hall/hall_window_hooks.h"
#include "engine/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/root/event_root_msg_mgr.h"
#include "events/signin/event_daily_sign_data_mgr.h"
#include "events/signin/event_daily_sign_msg_mgr.h"
#include "events/signin/event_daily_sign_window.h"
#include "events/signin/sign_fixture.h"
#include "events/signin/sign_in_item.h"
#include "hall/hall_window.h"
#include "hall/items_get_window.h"
#include "support/screenshot.h"
#include "ui/text/text_pro.h"

namespace signtest {
namespace {

using Game::Hall::EventDailySignDataMgr;
using Game::Hall::EventDailySignMsgMgr;
using Game::Hall::EventDailySignWindow;
using Game::Hall::EventRootLogicCtrl;
using Game::Hall::EventRootMsgMgr;
using Game::Hall::ItemsGetWindow;
using Game::Hall::SignInItem;
using Trelm::UIFramwork::UIManager;

// Colours the screenshot checks compare with a slot's middle pixel: today's plate, the plain days'
// plate, day 7's plate and the signed mark drawn over a past day.
const engine::Color32 kTodayPlate(255, 140, 30, 255);
const engine::Color32 kNormalPlate(200, 170, 120, 255);
const engine::Color32 kDay7Plate(150, 110, 200, 255);
const engine::Color32 kSignedMark(41, 179, 79, 255);

// Each test gives the service a list with SignList, opens the page with OpenPage and reads the
// slots through Slot. The list comes first because the page draws from the stored one.
class DailySignTest : public SignTest {
 protected:
  void SetUp() override {
    // "Day X" is the pattern behind the slot titles: the X gives way to the day number, so slot 3
    // reads "Day 3".
    moreTexts = R"({"Key": "DayNumberTip", "value": "Day X"})";
    // The texts for the two refusal codes are the toasts that the sign answers test expects. Like
    // the text above, they are set before the base set-up runs.
    moreSocketErrors = R"({"Key": 3002, "value": "Already signed today", "toastEnum": 0, "showErrorCode": false},
      {"Key": 4005, "value": "Sign-in is closed", "toastEnum": 0, "showErrorCode": false})";
    SignTest::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so this one has to
    // stop by itself.
    if (HasFatalFailure()) return;
    Listen(UIEventEnum::ShowEventWindow);
    Listen(UIEventEnum::SignInSuccess);
  }
  // Seven days of gold; day 7 holds diamonds and gold in the given order.
  static Json Days(bool diamondFirst = true, size_t count = 7) {
    Json days = Json::array();
    for (int d = 1; d <= static_cast<int>(count); ++d) {
      // The amount tells the days apart: day 2 holds 2000 gold, day 4 holds 4000. Id 1 is gold and
      // id 2 diamonds.
      Json rewards = Json::array({{{"id", 1}, {"count", 1000 * d}}});
      // Only day 7 has two rewards, so a list cut to six days holds single gold rewards alone.
      if (d == 7)
        rewards = diamondFirst ? Json::array({{{"id", 2}, {"count", 20}}, {{"id", 1}, {"count", 5000}}})
                               : Json::array({{{"id", 1}, {"count", 5000}}, {{"id", 2}, {"count", 20}}});
      days.push_back({{"days", d}, {"secret", false}, {"rewards", rewards}});
    }
    return days;
  }
  // `today` is the number matched against each entry's own "days" value, and `hasSign` tells
  // whether that day is already signed.
  static Json SignDays(int32_t today, bool hasSign, const Json& days = Days()) {
    return Json{{"resultCode", 200},
                {"data", {{"activityDetails", days}, {"userSignInfo", {{"days", today}, {"hasSign", hasSign}, {"signInExpireTimestamp", 1}}}}}};
  }
  // Callers read the stored list or the redrawn slots straight after this, with no wait of their
  // own.
  void SignList(const Json& body) { RootAnswer(EventRootMsgMgr::kDailySignPath, body, &EventRootLogicCtrl::SendSignListInfoRequest); }
  EventDailySignDataMgr* sign() const { return World::GetExitsDataCtrl<EventDailySignDataMgr>(); }
  EventDailySignWindow* OpenPage() {
    auto* w = UIManager::Instance().PopUpWindow<EventDailySignWindow>();
    // ASSERT_NE needs a void function, so a missing page is only recorded here and the callers
    // that go on to use the pointer assert it themselves.
    EXPECT_NE(w, nullptr);
    Run(0.1f);
    return w;
  }
  // Days count from 1 and slots from 0, so day 7 is index 6. A day outside 1 to 7 makes at() throw
  // instead of reading past the end.
  SignInItem* Slot(EventDailySignWindow* w, int day) { return w->slots().at(static_cast<size_t>(day - 1)).Get(); }
  ItemsGetWindow* Received() {
    auto* w = dynamic_cast<ItemsGetWindow*>(UIManager::Instance().GetWindw("ItemsGetWindow"));
    // A window that exists but is hidden counts as not received, so one closed in an earlier row
    // cannot pass for a new one.
    return w && w->Visible ? w : nullptr;
  }
};

TEST_F(DailySignTest, TheListIsStoredThenThePageAndSignInSuccessAreRaised) {
  SignList(SignDays(3, false));
  ASSERT_TRUE(sign()->signListInfo);
  EXPECT_EQ(sign()->signListInfo->size(), 7u);
  EXPECT_EQ(sign()->signListInfo->back().rewards.size(), 2u);
  ASSERT_TRUE(sign()->userSignInfo);
  EXPECT_EQ(sign()->userSignInfo->days, 3);
  // The whole vector is compared, so a swapped order, a missing event or one raised twice all
  // fail.
  EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::ShowEventWindow, UIEventEnum::SignInSuccess}));
  EXPECT_EQ(Kinds(UIEventEnum::ShowEventWindow), std::vector<int32_t>{1});
  EXPECT_TRUE(Game::Hall::EventRootHooks::DataPresent(1));

  // Answers that change nothing: each is one line at most, and the held list stays.
  struct Row {
    const char* what;
    std::string body;
    const char* line;
  };
  const std::vector<Row> rows = {
      {"refused", R"({"resultCode":500,"data":{"activityDetails":[]}})", ""},
      {"not JSON", "<html>busy</html>", "not a JSON object"},
      {"no data", R"({"resultCode":200})", "no data object"},
      {"a day of the wrong kind", R"({"resultCode":200,"data":{"activityDetails":[{"days":"one"}]}})", "old list stays"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The events and the log are emptied for each row, so what is found below comes from this
    // row's answer alone.
    heardOrder.clear();
    log.Clear();
    Answer(EventRootMsgMgr::kDailySignPath, row.body);
    // The rows ask for the same path back to back, and the wait below needs each request to go
    // out.
    TimeHelper::ClearCooldowns();
    const size_t before = CountOf(EventRootMsgMgr::kDailySignPath);
    events()->SendSignListInfoRequest();
    ASSERT_TRUE(Answered(EventRootMsgMgr::kDailySignPath, before + 1));
    // The refused row carries an empty day list under code 500. Had it been stored, the size below
    // would be 0 instead of 7.
    EXPECT_TRUE(heardOrder.empty());
    ASSERT_TRUE(sign()->signListInfo);
    EXPECT_EQ(sign()->signListInfo->size(), 7u);
    EXPECT_EQ(sign()->userSignInfo->days, 3);
    // The refused row names no log line, so its logging is left unchecked. The other rows must log
    // theirs exactly once.
    if (*row.line) {
      EXPECT_EQ(log.Count(row.line), 1u) << log.All();
    }
  }
}

TEST_F(DailySignTest, SignAnswersShowTheRewardsLowerTheRedPointAndAskForTheListAgain) {
  struct Row {
    int32_t code;
    int32_t redBefore, redAfter;
    bool popUp, listAgain, signedAfter;
    const char* toast;
  };
  // In these rows 200 and 3002 both lower the red point and leave the day signed, while 4005
  // changes neither. Only 200 opens the rewards window, and only the two refusals ask for the list
  // again.
  for (const Row row : {Row{200, 3, 1, true, false, true, ""}, Row{200, 1, 0, true, false, true, ""},
                        Row{3002, 3, 1, false, true, true, "Already signed today"},
                        Row{4005, 3, 3, false, true, false, "Sign-in is closed"}}) {
    SCOPED_TRACE(row.code);
    // Puts day 3 back to unsigned, since the row before may have left it signed. The red point is
    // reset next for the same reason.
    SignList(SignDays(3, false));
    RedPoints(Json{{"resultCode", 200}, {"data", {{{"id", 301}, {"itemType", 1}, {"count", row.redBefore}}}}}.dump());
    // The list asked again is refused, so what the sign answer did stays to be read.
    Answer(EventRootMsgMgr::kDailySignPath, R"({"resultCode":500})");
    // Id 1 comes twice with 100 each. The window must list three items, so the two are not merged
    // into one of 200.
    Script(EventDailySignMsgMgr::kSignPath,
           Json{{"resultCode", row.code},
                {"data", {{"rewards", {{{"id", 1}, {"count", 100}}, {{"id", 1}, {"count", 100}}, {{"id", 2}, {"count", 5}}}}}}});
    EventDailySignWindow* w = OpenPage();
    ASSERT_NE(w, nullptr);
    TimeHelper::ClearCooldowns();
    // Counted after the page has opened, so requests made while opening are not taken for the
    // effect of the click.
    const size_t lists = CountOf(EventRootMsgMgr::kDailySignPath);
    const size_t signs = CountOf(EventDailySignMsgMgr::kSignPath);
    Click(Slot(w, 3)->imageBg.Get());
    ASSERT_TRUE(Answered(EventDailySignMsgMgr::kSignPath, signs + 1));
    // The full body is compared: the request carries the language alone, and a day number sent
    // along would fail here.
    EXPECT_EQ(Bodies(EventDailySignMsgMgr::kSignPath).back(), (Json{{"languageId", 1}}));
    if (row.listAgain) ASSERT_TRUE(Answered(EventRootMsgMgr::kDailySignPath, lists + 1));
    Run(0.2f);
    // The extra time before this count lets an unwanted request show up: a list after a 200, or a
    // second one after a refusal.
    EXPECT_EQ(CountOf(EventRootMsgMgr::kDailySignPath), lists + (row.listAgain ? 1 : 0));
    EXPECT_EQ(data()->HaveRedPointByTypeId(1), row.redAfter);
    EXPECT_EQ(sign()->userSignInfo->hasSign, row.signedAfter);
    EXPECT_EQ(ToastText(), row.toast);
    ItemsGetWindow* got = Received();
    EXPECT_EQ(got != nullptr, row.popUp);
    if (got) {
      ASSERT_EQ(got->items().Count(), 3u);
      EXPECT_EQ(got->items()[0]->id, 1);
      EXPECT_EQ(got->items()[1]->id, 1);
      EXPECT_EQ(got->items()[1]->num, 100);
      EXPECT_EQ(got->items()[2]->id, 2);
      // Closed here so that a later row which expects no rewards window does not find this one
      // still showing.
      got->Hide();
      // The slots redrew: today's glow is gone and it shows the signed mark.
      EXPECT_FALSE(Slot(w, 3)->signEffect->activeSelf());
      EXPECT_TRUE(Slot(w, 3)->alreadySignIn->activeSelf());
      EXPECT_TRUE(w->dataComponent()->SignReceivedObj->activeSelf());
    }
    // The next row opens the page again, which draws the slots from its own fresh list.
    w->Hide();
    Run(0.2f);
  }
}

TEST_F(DailySignTest, SlotsOnDayThreeAndTodayIsClickedOnce) {
  SignList(SignDays(3, false));
  EventDailySignWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->slots().size(), 7u);
  for (int d = 1; d <= 7; ++d) {
    SCOPED_TRACE(d);
    SignInItem* s = Slot(w, d);
    EXPECT_EQ(s->textDay->text(), "Day " + std::to_string(d));
    // With today at 3 and unsigned, days 1 and 2 carry the mark, day 3 glows and takes clicks, and
    // days 4 to 7 show neither.
    EXPECT_EQ(s->alreadySignIn->activeSelf(), d < 3);
    EXPECT_EQ(s->signEffect->activeSelf(), d == 3);
    EXPECT_EQ(s->Clickable(), d == 3);
  }
  EXPECT_FALSE(w->dataComponent()->SignReceivedObj->activeSelf());
  Run(0.2f);
  auto shot = testsupport::Screenshot("event_daily_sign_window");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(Near(MiddlePixel(Slot(w, 3)->imageBg.Get()), kTodayPlate));
  for (int d : {4, 5, 6}) EXPECT_TRUE(Near(MiddlePixel(Slot(w, d)->imageBg.Get()), kNormalPlate)) << d;
  EXPECT_TRUE(Near(MiddlePixel(Slot(w, 7)->imageBg.Get()), kDay7Plate));
  // The flags above tell only that the mark is switched on. The pixel tells that it is drawn and
  // not covered by the plate.
  for (int d : {1, 2}) EXPECT_TRUE(Near(MiddlePixel(Slot(w, d)->alreadySignIn.Get()->transform()), kSignedMark)) << d;
  // The counter-check: where day 4's mark would be, the signed colour is absent, so the matches on
  // days 1 and 2 do not come from the plate.
  EXPECT_FALSE(Near(MiddlePixel(Slot(w, 4)->alreadySignIn.Get()->transform()), kSignedMark));

  // Today's slot: one click sends, a second sends nothing.
  Script(EventDailySignMsgMgr::kSignPath, R"({"resultCode":4005})");
  // A refusal makes the page ask for the list again. Refusing that too keeps a good answer, with
  // day 3 still unsigned, from redrawing the slot before it is checked.
  Answer(EventRootMsgMgr::kDailySignPath, R"({"resultCode":500})");
  const size_t signs = CountOf(EventDailySignMsgMgr::kSignPath);
  Click(Slot(w, 3)->imageBg.Get());
  // The second click comes before the first answer has been waited for, so the slot has to shut on
  // the click itself and not on the answer.
  Click(Slot(w, 3)->imageBg.Get());
  ASSERT_TRUE(Answered(EventDailySignMsgMgr::kSignPath, signs + 1));
  Run(0.3f);
  EXPECT_EQ(CountOf(EventDailySignMsgMgr::kSignPath), signs + 1);
  // The refused sign does not give the click back while the page stays open. Opening it again
  // does, as the day is still unsigned.
  EXPECT_FALSE(Slot(w, 3)->Clickable());
  // Hiding the page puts today's glow out; showing it again draws the slots anew.
  w->Hide();
  Run(0.2f);
  EXPECT_FALSE(Slot(w, 3)->signEffect->activeSelf());
  w = OpenPage();
  EXPECT_TRUE(Slot(w, 3)->signEffect->activeSelf());
  EXPECT_TRUE(Slot(w, 3)->Clickable());
}

TEST_F(DailySignTest, DaySevenShowsGoldFirstWhicheverOrderTheRewardsCome) {
  for (bool diamondFirst : {true, false}) {
    SCOPED_TRACE(diamondFirst);
    SignList(SignDays(7, false, Days(diamondFirst)));
    EventDailySignWindow* w = OpenPage();
    ASSERT_NE(w, nullptr);
    // Slot 7 has two amounts: 5000 gold must land in the first and 20 diamonds in the second for
    // both orders. Expected texts go through the same formatter as the page, so the check does not
    // depend on its format.
    EXPECT_EQ(Slot(w, 7)->textNumber->text(), VantHelper::OptimizeMoney(5000));
    ASSERT_NE(Slot(w, 7)->textNumberSecond.Get(), nullptr);
    EXPECT_EQ(Slot(w, 7)->textNumberSecond->text(), VantHelper::OptimizeMoney(20));
    EXPECT_EQ(Slot(w, 2)->textNumber->text(), VantHelper::OptimizeMoney(2000));
    w->Hide();
    Run(0.1f);
  }
}

TEST_F(DailySignTest, ContinueReportsSendsAndTakesTheClicksOfTheSlotsItFilled) {
  // Days numbered outside 1..7 fall on the first and last slots, as the page fills them.
  Json days = Days();
  days[0]["days"] = 0;
  days[6]["days"] = 9;
  // Today is the day numbered 9, which the page put on the seventh slot.
  SignList(SignDays(9, false, days));
  EventDailySignWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  // Today is found by the entry's own number, 9, and not by the slot's place, 7. Comparing places
  // would leave no slot clickable.
  EXPECT_TRUE(Slot(w, 7)->Clickable());
  Script(EventDailySignMsgMgr::kSignPath, R"({"resultCode":4005})");
  Answer(EventRootMsgMgr::kDailySignPath, R"({"resultCode":500})");
  const size_t signs = CountOf(EventDailySignMsgMgr::kSignPath);
  Click(w->dataComponent()->LanjutButtonPro.Get());
  ASSERT_TRUE(Answered(EventDailySignMsgMgr::kSignPath, signs + 1));
  // The report travels apart from the sign request, so it is polled for and not assumed to have
  // arrived with the sign answer.
  EXPECT_TRUE(Until([&] { return !Report(EventDailySignWindow::kContinueReport).is_null(); }));
  // The received mark shows although the service refused the sign with 4005, so it follows the
  // button and not the answer.
  EXPECT_TRUE(w->dataComponent()->SignReceivedObj->activeSelf());
  Run(0.2f);
  for (int d = 1; d <= 7; ++d) EXPECT_FALSE(Slot(w, d)->Clickable()) << d;
}

TEST_F(DailySignTest, AListThatIsNotSevenDaysLeavesTheSlotsAsTheyWere) {
  SignList(SignDays(3, false));
  EventDailySignWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  log.Clear();
  // Six days with today at 5: had this list been drawn, the glow would have moved from slot 3 to
  // slot 5.
  SignList(SignDays(5, false, Days(true, 6)));
  EXPECT_EQ(log.Count("signListInfo.Count != 7 Count:6"), 1u) << log.All();
  EXPECT_TRUE(Slot(w, 3)->signEffect->activeSelf());
  EXPECT_FALSE(Slot(w, 5)->signEffect->activeSelf());
  // A day without rewards shows no amount.
  Json days = Days();
  days[3]["rewards"] = Json::array();
  // The page is still open, so this seven-day list redraws it in place, and slot 4 loses the 4000
  // it showed before.
  SignList(SignDays(3, false, days));
  EXPECT_EQ(Slot(w, 4)->textNumber->text(), "");
}

TEST_F(DailySignTest, ShowingThePageMarksTodaysPopUpWithTheServerDate) {
  // The activity list's server time reaches the sign-in data through the installed hook.
  List(ListAnswer(Json::array({Activity(301, 1)}), kBeforeMidnightMs));
  EXPECT_EQ(sign()->netTime, TimeHelper::ShortDate(kBeforeMidnightMs));
  SignList(SignDays(3, false));
  const std::string key = "lastPopActivityTime" + std::to_string(kUserId);
  // With the key gone, the date read below can only have been written by showing the page.
  engine::PlayerPrefs::DeleteKey(key);
  EventDailySignWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetString(key), "12/30/2026");
  EXPECT_EQ(Game::Hall::HallWindowHooks::signInServerDate(), std::optional<std::string>("12/30/2026"));
  // The date of the next day, given before the next hall world exists, is taken by it.
  account::AccountContext::setDailySignNetTime("12/31/2026");
  EXPECT_EQ(sign()->netTime, "12/31/2026");
}

}  // namespace
}  // namespace signtest

namespace signtest {
namespace {

// The hall's start-up pop-ups read the server date through the installed hook: a new date pops
// the sign page (through the activity root), whose show step saves the date, so the next start
// of the sequence on the same date pops nothing.
TEST_F(DailySignTest, TheHallPopsTheSignPageOncePerServerDate) {
  List(ListAnswer(Json::array({Activity(301, 1)}), kBeforeMidnightMs));
  SignList(SignDays(3, false));
  // The saved date is one day behind the server's 12/30/2026, which makes the server date a new
  // one for the first start.
  engine::PlayerPrefs::SetString("lastPopActivityTime" + std::to_string(kUserId), "12/29/2026");
  engine::PlayerPrefs::SetString("NewUserTimeInfo" + std::to_string(kUserId), "12/01/2026");
  engine::PlayerPrefs::SetInt("NewUserGameCount" + std::to_string(kUserId), 4);
  auto* hall = dynamic_cast<Game::Hall::HallWindow*>(UIManager::Instance().GetWindw("HallWindow"));
  ASSERT_NE(hall, nullptr);
  auto shown = [](const char* name) {
    auto* w = UIManager::Instance().GetWindw(name);
    return w && w->Visible;
  };
  hall->StartPopSequence();
  ASSERT_TRUE(Until([&] { return shown("EventDailySignWindow"); }));
  EXPECT_EQ(engine::PlayerPrefs::GetString("lastPopActivityTime" + std::to_string(kUserId)), "12/30/2026");
  UIManager::Instance().HideWindow("EventDailySignWindow");
  UIManager::Instance().HideWindow("EventRootWindow");
  // The second start has to begin with both windows gone, or the last checks would read what the
  // first one left behind.
  Run(0.5f);
  ASSERT_FALSE(shown("EventRootWindow"));
  hall->StartPopSequence();
  // A pop-up that must not come cannot be waited for, so the sequence gets a fixed two seconds to
  // show one.
  Run(2.0f);
  // The sign page opens through the activity root, so the root must stay hidden as well.
  EXPECT_FALSE(shown("EventRootWindow"));
  EXPECT_FALSE(shown("EventDailySignWindow"));
}

}  // namespace
}  // namespace signtest
