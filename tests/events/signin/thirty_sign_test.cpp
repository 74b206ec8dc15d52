// The thirty-day sign-in over the signed-in hall and the loopback activity service: the list
// answer, the sign-in and make-up requests and answers, the page's rows and days (copied by the
// list view) at the day boundaries of the fake clock, free and paid make-ups under injected
// clicks, the goods intro, the amounts, late pictures and the jump to the end.
#include <gtest/gtest.h>

#include "account/user_data_mgr.h"
#include "assets/config/config_conter.h"
#include "engine/application.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/root/event_root_msg_mgr.h"
#include "events/signin/event_daily_sign_data_mgr.h"
#include "events/signin/event_daily_sign_logic_ctrl.h"
#include "events/signin/event_daily_sign_msg_mgr.h"
#include "events/signin/event_thirty_sign_window.h"
#include "events/signin/sign_fixture.h"
#include "events/tasks/refresh_task_tip_window.h"
#include "hall/items_get_window.h"
#include "shop/goods/shop_window.h"
#include "shop/install_shop.h"
#include "shop/shop_window_content.h"
#include "support/screenshot.h"
#include "ui/framework/select_window.h"
#include "ui/text/text_pro.h"

namespace signtest {
namespace {

using Game::Hall::EventDailySignDataMgr;
using Game::Hall::EventDailySignMsgMgr;
using Game::Hall::EventRootLogicCtrl;
using Game::Hall::EventRootMsgMgr;
using Game::Hall::EventThirtyItem;
using Game::Hall::EventThirtySignWindow;
using Trelm::UIFramwork::UIManager;

// Server time in milliseconds, like kDay. Every expiry in these tests is an offset from it, so the
// clock has to be set to this value before a page is drawn.
constexpr int64_t kNow = 1798649999999LL;
constexpr int64_t kDay = 86400000;
// Expected plate colours, compared through Near, which allows 14 per channel.
const engine::Color32 kTodayPlate(255, 140, 30, 255);
const engine::Color32 kMakeUpPlate(70, 160, 230, 255);
const engine::Color32 kOtherPlate(190, 180, 160, 255);

// Day d of a month whose today is `today`: its sign-in ends an hour into the day.
Json Day(int32_t d, int32_t today, bool signed_, Json reward = Json{{"id", 1}, {"count", 100}, {"hours", 0}}) {
  // With today = 9, day 9 ends at kNow + 1 h, day 8 ended at kNow - 23 h and day 10 ends at kNow +
  // 25 h. The page therefore sees one current day, with missed or signed days before it and coming
  // days after it.
  return Json{{"days", d}, {"hasSign", signed_}, {"signInExpireTimestamp", kNow + (d - today) * kDay + 3600000},
              {"rewards", Json::array({reward})}};
}
// A whole list answer: days 1 to `signedUpTo` are signed, and the days from there up to `today`
// count as missed. `free`, `used` and `total` are make-up counts, and `prices` holds the cost of
// each paid make-up in order.
Json Month(int32_t count, int32_t today, int32_t signedUpTo, int32_t free = 1, int32_t used = 0, int32_t total = 3,
           Json prices = Json::array({20, 50})) {
  Json days = Json::array();
  for (int32_t d = 1; d <= count; ++d) days.push_back(Day(d, today, d <= signedUpTo));
  // The last day gets an amount of its own so that the page's last-day text can be told from the
  // usual 100. `count` must be at least 1, as the index is count - 1.
  days[count - 1]["rewards"] = Json::array({{{"id", 1}, {"count", 88888}, {"hours", 0}}});
  return Json{{"resultCode", 200},
              {"data", {{"taskResps", days}, {"totalMakeUpSign", total}, {"freeMakeUpSign", free}, {"makeUpSign", used},
                        {"makeUpPayList", prices}, {"days", 0}}}};
}

class ThirtySignTest : public SignTest {
 protected:
  // The content and the `more...` strings are set before SignTest::SetUp, which appends its own
  // texts to `moreTexts`; assigning them afterwards would wipe those out. The item config, the
  // shop and the server time follow once the base is up.
  void SetUp() override {
    shoptest::CopyShopWindowContent(content);
    content.Write(ConfigConter::kGlobalItemPath, R"([
      {"id": 2050, "name": "b", "englishName": "Star bubble", "indonesiaName": "Gelembung bintang", "type": 15,
       "englishTypeDes": "Bubble", "indonesiaTypeDes": "Gelembung"},
      {"id": 2100, "name": "f", "englishName": "Plain frame", "indonesiaName": "Bingkai", "type": 1,
       "englishTypeDes": "Head frame", "indonesiaTypeDes": "Bingkai kepala"}])");
    moreBundles = R"({"name": "skincfgtest", "assets": ["Assets/GameData/GameHall/SkinSystem/Config/"]})";
    // List members without the outer brackets: SignTest::SetUp joins its own entries to these with
    // a comma.
    moreTexts = R"({"Key": "SevenRewardDay", "value": "Day N"}, {"Key": "ReSignKey", "value": "Re-sign"},
      {"Key": "ReSignCountKey", "value": "Make-ups"}, {"Key": "FreeCountersign", "value": "Free make-ups left: {0}"},
      {"Key": "PayCountersign", "value": "Pay {0} for day {1}"}, {"Key": "ThirtyPurpleKey", "value": "Purple shells"},
      {"Key": "HeadFrame", "value": "Frame"}, {"Key": "NoDiamondCanBuy", "value": "Not enough diamonds"})";
    moreToasts = R"({"key": "MakeUpOutLimit", "value": "No make-ups left", "toastEnum": 0, "showErrorCode": false},
      {"key": "NoNet", "value": "No network", "toastEnum": 0, "showErrorCode": false})";
    moreSocketErrors = R"({"Key": 3002, "value": "Already signed today", "toastEnum": 0, "showErrorCode": false})";
    SignTest::SetUp();
    if (HasFatalFailure()) return;
    ConfigConter::LoadGlobalItemConfig();
    Game::Hall::InstallShop();
    // Day() counts its expiries from kNow, so the server clock has to start there for "today" to
    // be the day a test asked for.
    TimeHelper::SetServerTime(kNow);
    Listen(UIEventEnum::ShowEventWindow);
    Listen(UIEventEnum::SignInSuccess);
  }
  void TearDown() override {
    // The reachability is static and some tests switch it off. Restoring it here also covers a
    // test that an ASSERT ended before its own restore.
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    SignTest::TearDown();
  }
  void MonthAnswer(const Json& body) {
    // The month takes the client's own list request instead of being written into the data. A
    // second call in the same test replaces the month, also while the page is open.
    RootAnswer(EventRootMsgMgr::kThirtySignPath, body, &EventRootLogicCtrl::SendThirtySignListInfoRequest);
  }
  EventDailySignDataMgr* sign() const { return World::GetExitsDataCtrl<EventDailySignDataMgr>(); }
  EventThirtySignWindow* OpenPage() {
    auto* w = UIManager::Instance().PopUpWindow<EventThirtySignWindow>();
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. Callers
    // check the pointer themselves before they use it.
    EXPECT_NE(w, nullptr);
    Run(0.2f);
    return w;
  }
  engine::LoopListView2* List(EventThirtySignWindow* w) { return w->dataComponent()->ScrollViewRootLoopListView2.Get(); }
  // The shown day item of that day number (a copy made by the list view), or null.
  EventThirtyItem* DayItem(EventThirtySignWindow* w, int32_t day) {
    // Searches only the rows the list currently shows, so a day scrolled out of view gives null.
    // The page opens on today's row; tests that need an earlier day move the list to row 0 first.
    // Inactive items are skipped, which leaves out the unused places of a short last row.
    engine::LoopListView2* list = List(w);
    for (int32_t i = 0; i < list->ShownItemCount(); ++i)
      for (auto* item : list->GetShownItemByIndex(i)->gameObject()->GetComponentsInChildren<EventThirtyItem>(false))
        if (item->day().days == day) return item;
    return nullptr;
  }
  static engine::Color32 Plate(EventThirtyItem* item) {
    const engine::RectInt r = testsupport::ScreenRectOf(item->bg.Get());
    // Reads one pixel close to the corner of the background, where MiddlePixel would read its
    // centre.
    return engine::ScreenCapture::ReadScreenPixels({r.x + 4, r.y + 4, 1, 1}).front();
  }
  static bool Shown(const char* name) {
    auto* w = UIManager::Instance().GetWindw(name);
    return w && w->Visible;
  }
  Trelm::UIFramwork::SelectWindow* Select() {
    // Null while the question is hidden, so a non-null result means that it is open and can be
    // clicked.
    auto* s = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(UIManager::Instance().GetWindw("SelectWindow"));
    return s && s->Visible ? s : nullptr;
  }
};

TEST_F(ThirtySignTest, TheListStoresTheDaysAndTheTotalsAndTheRequestsPostTheirBodies) {
  MonthAnswer(Month(31, 9, 8));
  ASSERT_TRUE(sign()->thirtySignListInfo);
  EXPECT_EQ(sign()->thirtySignListInfo->size(), 31u);
  ASSERT_TRUE(sign()->thirtyOherInfo);
  EXPECT_EQ(sign()->thirtyOherInfo->totalMakeUpSign, 3);
  EXPECT_EQ(sign()->thirtyOherInfo->makeUpPayList, (std::vector<int32_t>{20, 50}));
  // One list answer raises both events, the window event first; listeners that depend on this
  // order would notice a swap.
  EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::ShowEventWindow, UIEventEnum::SignInSuccess}));
  EXPECT_EQ(Kinds(UIEventEnum::ShowEventWindow), std::vector<int32_t>{13});
  // Sign-in: no members; make-up: the day.
  RedPoints(R"({"resultCode":200,"data":[{"id":313,"itemType":13,"count":3}]})");
  // Two constants share the name kThirtySignPath: the one in EventDailySignMsgMgr takes the
  // sign-in, the one in EventRootMsgMgr the list. Further down this test scripts both.
  Script(EventDailySignMsgMgr::kThirtySignPath,
         Json{{"resultCode", 200}, {"data", {{"days", 9}, {"hasSign", true}, {"rewards", {{{"id", 2050}, {"count", 1}, {"hours", 2880}}}}}}});
  World::GetExitsLogicCtrl<Game::Hall::EventDailySignLogicCtrl>()->SendThirtySignRequest();
  ASSERT_TRUE(Answered(EventDailySignMsgMgr::kThirtySignPath, 1));
  Run(0.2f);
  // A request without members still posts a body, this placeholder object.
  EXPECT_EQ(BodyTexts(EventDailySignMsgMgr::kThirtySignPath).back(), R"({"None":"none"})");
  // The list is indexed from 0, so at(8) is day 9, the day the answer named.
  EXPECT_TRUE(sign()->thirtySignListInfo->at(8).hasSign);
  // The sign-in leaves 1 here and not the 3 of the red-point answer; the make-up below must keep
  // that 1, and the 3002 answer must take it to 0.
  EXPECT_EQ(data()->HaveRedPointByTypeId(13), 1);
  auto* got = dynamic_cast<Game::Hall::ItemsGetWindow*>(UIManager::Instance().GetWindw("ItemsGetWindow"));
  ASSERT_TRUE(got && got->Visible);
  const auto* limited = dynamic_cast<const LimitItem*>(got->items()[0].get());
  ASSERT_NE(limited, nullptr);
  // 2880 / 1440 = 2 days.
  EXPECT_EQ(limited->day, 2);
  got->Hide();
  // A make-up answer takes the new count and leaves the red point alone.
  Script(EventDailySignMsgMgr::kThirtyMakeUpPath,
         Json{{"resultCode", 200}, {"data", {{"days", 3}, {"hasSign", true}, {"makeUpSign", 1}, {"rewards", Json::array()}}}});
  // The empty reward list in this answer is valid: the day is still marked and the count still
  // taken over.
  World::GetExitsLogicCtrl<Game::Hall::EventDailySignLogicCtrl>()->SendThirtyMakesUpRequest(3);
  ASSERT_TRUE(Answered(EventDailySignMsgMgr::kThirtyMakeUpPath, 1));
  EXPECT_EQ(BodyTexts(EventDailySignMsgMgr::kThirtyMakeUpPath).back(), R"({"day":3})");
  EXPECT_TRUE(sign()->thirtySignListInfo->at(2).hasSign);
  EXPECT_EQ(sign()->thirtyOherInfo->makeUpSign, 1);
  EXPECT_EQ(data()->HaveRedPointByTypeId(13), 1);
  // 3002 on a sign-in: the red point drops, the list is asked again, the code's toast.
  Script(EventDailySignMsgMgr::kThirtySignPath, R"({"resultCode":3002})");
  Answer(EventRootMsgMgr::kThirtySignPath, R"({"resultCode":500})");
  // MonthAnswer has already asked for the list in this test; without clearing the cooldowns the
  // repeated request could be held back.
  TimeHelper::ClearCooldowns();
  // Counted before the sign-in is sent, so that lists + 1 can only be reached by the request its
  // failure sets off.
  const size_t lists = CountOf(EventRootMsgMgr::kThirtySignPath);
  World::GetExitsLogicCtrl<Game::Hall::EventDailySignLogicCtrl>()->SendThirtySignRequest();
  ASSERT_TRUE(Answered(EventRootMsgMgr::kThirtySignPath, lists + 1));
  EXPECT_EQ(data()->HaveRedPointByTypeId(13), 0);
  EXPECT_EQ(ToastText(), "Already signed today");
}

TEST_F(ThirtySignTest, RowsOfSixOpenOnTodaysRowAndTheLastShowsDayThirtyOneOnly) {
  MonthAnswer(Month(31, 9, 8));
  EventThirtySignWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  // 31 days in rows of six need 6 rows (five full ones hold 30). Day 9 lies in row (9 - 1) / 6 =
  // 1, counting from 0.
  EXPECT_EQ(w->RowCount(), 6);
  EXPECT_EQ(w->TodayRow(), 1);
  // Opened on row 1 (days 7 to 12): its top edge at the top of the view.
  auto* row1 = List(w)->GetShownItemByItemIndex(1);
  ASSERT_NE(row1, nullptr);
  // A y of 0 means that the row's top edge meets the top of the viewport; one unit of tolerance
  // absorbs rounding in the layout.
  EXPECT_NEAR(List(w)->GetItemCornerPosInViewPort(row1, engine::ItemCornerEnum::LeftTop).y, 0.0f, 1.0f);
  EXPECT_EQ(w->dataComponent()->TipsText->text(), "Make-ups: 0/3");
  // Taken from the last day's reward, which Month() sets to 88888.
  EXPECT_EQ(w->dataComponent()->Reward31CountText->text(), "88888");
  Run(0.2f);
  auto shot = testsupport::Screenshot("event_thirty_sign_window");
  ASSERT_NE(shot, nullptr);
  EventThirtyItem* today = DayItem(w, 9);
  ASSERT_NE(today, nullptr);
  EXPECT_TRUE(Near(Plate(today), kTodayPlate));
  EXPECT_TRUE(today->effect->activeSelf());
  EXPECT_TRUE(Near(Plate(DayItem(w, 10)), kOtherPlate));
  EXPECT_TRUE(DayItem(w, 8)->complete->activeSelf());
  // The jump goes to the last row, clamped; it holds day 31 and five hidden items.
  Click(w->dataComponent()->JumpTo31Button.Get());
  Run(0.2f);
  engine::LoopListView2* list = List(w);
  // GetShownItemByItemIndex takes the row number, while GetShownItemByIndex in DayItem counts only
  // the rows on show. Row 5 is null here unless the jump really brought it into view.
  auto* last = list->GetShownItemByItemIndex(5);
  ASSERT_NE(last, nullptr);
  // `true` includes inactive children; without it the five hidden items would be missing and the
  // size would be 1.
  auto items = last->gameObject()->GetComponentsInChildren<EventThirtyItem>(true);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_TRUE(items[0]->gameObject()->activeSelf());
  EXPECT_EQ(items[0]->day().days, 31);
  for (size_t i = 1; i < 6; ++i) EXPECT_FALSE(items[i]->gameObject()->activeSelf()) << i;
}

TEST_F(ThirtySignTest, DayStatesAtTheBoundariesOfToday) {
  struct Row {
    int64_t left;
    bool today, missed;
  };
  // `left` is the expiry minus the server time. A day is today for 0 <= left < kDay: kDay - 1 and
  // 0 are both today, kDay is still to come, and -1 is missed.
  for (const Row row : {Row{kDay - 1, true, false}, Row{kDay, false, false}, Row{-1, false, true}, Row{0, true, false}}) {
    SCOPED_TRACE(row.left);
    Json month = Month(6, 3, 0, 0, 3, 3);  // no make-ups left: a missed day shows the mask
    // Index 2 is day 3. The server time is set again after the answer has arrived, because the
    // clock moves on while waiting; with left = 0 a single millisecond more would turn today into
    // a missed day.
    month["data"]["taskResps"][2]["signInExpireTimestamp"] = kNow + row.left;
    MonthAnswer(month);
    // The days are drawn when the page shows, at this server time.
    TimeHelper::SetServerTime(kNow);
    EventThirtySignWindow* w = OpenPage();
    ASSERT_NE(w, nullptr);
    EventThirtyItem* item = DayItem(w, 3);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->effect->activeSelf(), row.today);
    EXPECT_EQ(item->mask->activeSelf(), row.missed);
    ASSERT_NE(item->bg->sprite(), nullptr);
    // Coming and missed days share one background here, so the mask checked above is what tells
    // them apart.
    EXPECT_EQ(item->bg->sprite()->name(), row.today ? "bg_30riqiandao_kelingqu" : "bg_30riqiandao_bukelingqu");
    // Hidden at the end of each round so that the next PopUpWindow shows the page anew and draws
    // the days from the new month.
    w->Hide();
    Run(0.1f);
  }
}

TEST_F(ThirtySignTest, AFreeMakeUpAsksAndSendsAndTheCounterFollows) {
  MonthAnswer(Month(31, 9, 2, 1, 0, 3));  // days 3 to 8 missed
  EventThirtySignWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  // The page opens on row 1 (days 7 to 12), while day 3 is in row 0; without the move DayItem
  // would return null.
  List(w)->MovePanelToItemIndex(0, 0);
  Run(0.1f);
  EventThirtyItem* missed = DayItem(w, 3);
  ASSERT_NE(missed, nullptr);
  EXPECT_EQ(missed->dayText->text(), "Re-sign");
  const engine::Color c = missed->dayText->color();
  // The expected colour is 254, 244, 63 out of 255, for example 244 / 255 = 0.9569.
  EXPECT_NEAR(c.r, 0.9961f, 0.002f);
  EXPECT_NEAR(c.g, 0.9569f, 0.002f);
  EXPECT_NEAR(c.b, 0.2471f, 0.002f);
  Run(0.1f);
  (void)testsupport::Screenshot("event_thirty_sign_makeup");
  EXPECT_TRUE(Near(Plate(missed), kMakeUpPlate));
  // Without network the confirm toasts "NoNet" and sends nothing.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  // Clicking a missed day only opens the question; it is the confirm button that checks the
  // network and sends.
  Click(missed->bg.Get());
  Run(0.3f);
  ASSERT_NE(Select(), nullptr);
  Click(Select()->dataComponent()->SureButton.Get());
  Run(0.3f);
  EXPECT_EQ(ToastText(), "No network");
  EXPECT_EQ(CountOf(EventDailySignMsgMgr::kThirtyMakeUpPath), 0u);
  // The network comes back before the second click, so the same day can now go through the whole
  // path: question, confirm, request, answer.
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  Run(0.2f);
  Click(missed->bg.Get());
  Run(0.3f);
  ASSERT_NE(Select(), nullptr);
  // One free make-up minus none used leaves 1.
  EXPECT_EQ(Select()->dataComponent()->ConentTextPro->text(), "Free make-ups left: 1");
  Script(EventDailySignMsgMgr::kThirtyMakeUpPath,
         Json{{"resultCode", 200}, {"data", {{"days", 3}, {"hasSign", true}, {"makeUpSign", 1}, {"rewards", {{{"id", 1}, {"count", 5}}}}}}});
  RedPoints(R"({"resultCode":200,"data":[{"id":313,"itemType":13,"count":2}]})");
  Click(Select()->dataComponent()->SureButton.Get());
  ASSERT_TRUE(Answered(EventDailySignMsgMgr::kThirtyMakeUpPath, 1));
  Run(0.2f);
  EXPECT_EQ(BodyTexts(EventDailySignMsgMgr::kThirtyMakeUpPath).back(), R"({"day":3})");
  // The counter takes `makeUpSign` from the answer (1) over the month's total (3), and the open
  // page redraws without being shown again.
  EXPECT_EQ(w->dataComponent()->TipsText->text(), "Make-ups: 1/3");
  // The make-up does not touch the red point itself; the 2 is what the scripted red-point answer
  // says.
  EXPECT_EQ(data()->HaveRedPointByTypeId(13), 2);
  EXPECT_TRUE(DayItem(w, 3)->complete->activeSelf());
}

TEST_F(ThirtySignTest, PaidMakeUpsCostTheirPriceAndOfferTheShopWithTooFewDiamonds) {
  // One free make-up and two used: the next one is paid and takes price index 2 - 1 = 1, which is
  // 50. With 40 diamonds the player could afford the first price of 20 but not this one.
  MonthAnswer(Month(31, 9, 2, 1, 2, 5, Json::array({20, 50})));
  user()->SetDiamond(40);
  EventThirtySignWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  List(w)->MovePanelToItemIndex(0, 0);
  Run(0.1f);
  Click(DayItem(w, 4)->bg.Get());
  Run(0.3f);
  ASSERT_TRUE(Shown("ReFreshTaskTipWindow"));
  auto* tip = dynamic_cast<Game::Hall::ReFreshTaskTipWindow*>(UIManager::Instance().GetWindw("ReFreshTaskTipWindow"));
  EXPECT_EQ(tip->dataComponent()->CountTextPro->text(), "50");
  EXPECT_EQ(tip->dataComponent()->ConentTextPro->text(), "Pay 50 for day 4");
  // Two windows follow each other: the tip shows the price, and confirming it with too few
  // diamonds opens the question that leads to the shop.
  Click(tip->dataComponent()->SureButton.Get());
  Run(0.3f);
  ASSERT_NE(Select(), nullptr);
  EXPECT_EQ(Select()->dataComponent()->ConentTextPro->text(), "Not enough diamonds");
  Click(Select()->dataComponent()->SureButton.Get());
  Run(0.5f);
  EXPECT_TRUE(Shown("ShopWindow"));
  EXPECT_EQ(CountOf(EventDailySignMsgMgr::kThirtyMakeUpPath), 0u);
  // The diamonds tab, entered as entry 5.
  auto* shop = UIManager::Instance().GetWindw<Game::Shop::ShopWindow>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->curGoodsType, Game::Shop::GoodsType::Jewel);
  // The report arrives some frames after the shop has opened, so the test waits for it before
  // reading its members, which are strings and not numbers.
  ASSERT_TRUE(Until([&] { return !Report(Game::Shop::ShopWindow::kClick10161).is_null(); }));
  EXPECT_EQ(Report(Game::Shop::ShopWindow::kClick10161)["ext"], (Json{{"tabType", "2"}, {"enterType", "5"}}));
  // Without network: the toast and nothing sent.
  UIManager::Instance().HideWindow("ShopWindow");
  // Now the diamonds cover the price, so the missing network is the only thing left to stop the
  // request.
  user()->SetDiamond(100);
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  Run(0.2f);
  // Calls the confirm handler directly with the price, without going through the tip window again.
  DayItem(w, 4)->ClickOk(50);
  Run(0.3f);
  EXPECT_EQ(ToastText(), "No network");
  EXPECT_EQ(CountOf(EventDailySignMsgMgr::kThirtyMakeUpPath), 0u);
}

TEST_F(ThirtySignTest, NoMakeUpLeftOrNoPriceListShowsTheMaskAndSendsNothing) {
  struct Row {
    const char* what;
    int32_t free, used, total;
    Json prices;
  };
  // The first row is stopped by the total alone: 3 of 3 are used, though a price could still be
  // found. The other two have make-ups left in the total but neither a free one nor a price.
  for (const Row& row : std::vector<Row>{{"all used", 1, 3, 3, Json::array({20})}, {"no prices", 0, 0, 3, Json::array()},
                                          {"free used, no prices", 1, 1, 3, Json::array()}}) {
    SCOPED_TRACE(row.what);
    MonthAnswer(Month(31, 9, 2, row.free, row.used, row.total, row.prices));
    EventThirtySignWindow* w = OpenPage();
    ASSERT_NE(w, nullptr);
    List(w)->MovePanelToItemIndex(0, 0);
    Run(0.1f);
    EventThirtyItem* missed = DayItem(w, 3);
    ASSERT_NE(missed, nullptr);
    EXPECT_TRUE(missed->mask->activeSelf());
    // The item must not invite a make-up it would refuse: it keeps its mask and never shows the
    // re-sign word.
    EXPECT_NE(missed->dayText->text(), "Re-sign");
    Click(missed->bg.Get());
    Run(0.3f);
    EXPECT_EQ(ToastText(), "No make-ups left");
    EXPECT_FALSE(Shown("ReFreshTaskTipWindow"));
    EXPECT_EQ(Select(), nullptr);
    EXPECT_EQ(CountOf(EventDailySignMsgMgr::kThirtyMakeUpPath), 0u);
    w->Hide();
    Run(0.1f);
  }
}

TEST_F(ThirtySignTest, TheNextMakeUpIsFreeOrHasItsPrice) {
  // An answer has to come first: it creates the make-up info that the rows below overwrite in
  // place.
  MonthAnswer(Month(6, 3, 0));
  struct Row {
    int32_t free, used;
    std::vector<int32_t> prices;
    bool isFree;
    int32_t residue;
  };
  // `residue` has two meanings. When free it is the free count left (2 - 1 = 1). When paid it is
  // the price at index used - free: 2 - 2 = 0 gives 10, while 5 - 2 = 3 runs past the list and
  // takes its last price, 20. With neither, it is -1.
  for (const Row& row : std::vector<Row>{{2, 1, {}, true, 1}, {2, 5, {10, 20}, false, 20}, {2, 2, {10, 20}, false, 10},
                                          {0, 0, {}, false, -1}}) {
    sign()->thirtyOherInfo->freeMakeUpSign = row.free;
    sign()->thirtyOherInfo->makeUpSign = row.used;
    sign()->thirtyOherInfo->makeUpPayList = row.prices;
    int32_t residue = 0;
    EXPECT_EQ(sign()->IsFreeMakeUp(residue), row.isFree) << row.used;
    EXPECT_EQ(residue, row.residue) << row.used;
  }
}

TEST_F(ThirtySignTest, ComingDaysExplainTheirRewardAboveTheItem) {
  // Day 1 is today, so days 2 to 12 are coming, and a click on one of them explains its reward
  // instead of signing. The indices below are the day minus one: index 2 is day 3.
  Json month = Month(12, 1, 0);
  month["data"]["taskResps"][2]["rewards"] = Json::array({{{"id", 2}, {"count", 5}, {"hours", 0}}});
  month["data"]["taskResps"][3]["rewards"] = Json::array({{{"id", 1004}, {"count", 5}, {"hours", 0}}});
  month["data"]["taskResps"][4]["rewards"] = Json::array({{{"id", 2050}, {"count", 1}, {"hours", 4320}}});
  month["data"]["taskResps"][5]["rewards"] = Json::array({{{"id", 2100}, {"count", 1}, {"hours", 0}}});
  MonthAnswer(month);
  EventThirtySignWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  auto* intro = w->dataComponent()->GoodsIntroButton.Get();
  // Id 2: a click that does nothing.
  Click(DayItem(w, 3)->bg.Get());
  EXPECT_FALSE(intro->gameObject()->activeSelf());
  // 1004: the explanation 0.8 above the item, gone after its timer.
  Click(DayItem(w, 4)->bg.Get());
  ASSERT_TRUE(intro->gameObject()->activeSelf());
  EXPECT_EQ(w->dataComponent()->GoodsIntroText->text(), "Purple shells");
  // Both positions are read after the click, so the check holds wherever the list has placed the
  // row.
  EXPECT_NEAR(intro->transform()->position().y, DayItem(w, 4)->transform()->position().y + 0.8f, 0.02);
  // Longer than the explanation's timer, so it has to be gone by then without another click.
  Run(2.5f);
  EXPECT_FALSE(intro->gameObject()->activeSelf());
  // A decoration: its type and name in the current language; a drag of the list hides it.
  Click(DayItem(w, 5)->bg.Get());
  ASSERT_TRUE(intro->gameObject()->activeSelf());
  // Built from the item config as type, colon, name, using the English fields of id 2050.
  EXPECT_EQ(w->dataComponent()->GoodsIntroText->text(), "Bubble : Star bubble");
  const engine::RectInt r = testsupport::ScreenRectOf(List(w));
  // A drag of 60 pixels that starts inside the list.
  es->InjectDrag({r.x + r.width * 0.1f, r.y + r.height * 0.85f}, {r.x + r.width * 0.1f, r.y + r.height * 0.85f - 60.0f});
  // A single frame, so it is the drag that hides the text and not its timer, which needs far
  // longer.
  Frame();
  EXPECT_FALSE(intro->gameObject()->activeSelf());
  // Amounts: days for a lifetime, the word for a head frame, money for the rest.
  List(w)->MovePanelToItemIndex(0, 0);
  Run(0.1f);
  // 4320 / 1440 = 3, followed by the "PassNDays" word.
  EXPECT_EQ(DayItem(w, 5)->number->text(), "3 Days");
  // Id 2100 is the head frame of the item config; its count of 1 is not shown.
  EXPECT_EQ(DayItem(w, 6)->number->text(), "Frame");
  EXPECT_EQ(DayItem(w, 3)->number->text(), "5");
}

TEST_F(ThirtySignTest, APictureArrivingAfterARefillIsGivenBack) {
  Json month = Month(6, 1, 0);
  month["data"]["taskResps"][1]["rewards"] = Json::array({{{"id", 2050}, {"count", 1}, {"hours", 0}}});
  MonthAnswer(month);
  // From here on the skins keep their callbacks in `held` instead of answering, so the test
  // decides when a picture arrives.
  FixtureSkin::hold = true;
  EventThirtySignWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(FixtureSkin::held.empty());
  // A copy, because the list is cleared next and the refill puts its own requests into it.
  const auto late = FixtureSkin::held;
  FixtureSkin::held.clear();
  // The day is refilled with another reward before its picture answers.
  month["data"]["taskResps"][1]["rewards"] = Json::array({{{"id", 2100}, {"count", 1}, {"hours", 0}}});
  // The page stays open, so this answer refills the day items while the picture of 2050 is still
  // outstanding. `hold` is still set, so the new picture waits as well.
  MonthAnswer(month);
  Run(0.1f);
  // Drops releases made by the refill itself, so that the check counts only what the late answer
  // causes.
  FixtureSkin::released.clear();
  for (auto& [skinObj, callback] : late)
    if (skinObj->id == 2050) callback(skinObj);
  // An item that now shows 2100 must hand the late 2050 back exactly once; keeping it would put
  // the wrong picture on the day, and dropping it would leave the skin unreleased.
  EXPECT_EQ(FixtureSkin::released, std::vector<int32_t>{2050});
  EXPECT_EQ(DayItem(w, 2)->itemId, 2100);
}

}  // namespace
}  // namespace signtest

namespace signtest {
namespace {

// Answers that cannot be used, and a link that drops mid-answer: one line each, the month held as
// it was, nothing raised.
TEST_F(ThirtySignTest, BadAnswersAndATransferFailureChangeNothing) {
  MonthAnswer(Month(31, 9, 2, 1, 0, 3));
  struct Row {
    const char* what;
    loopback::HttpReply reply;
    const char* line;
  };
  // The body itself is a valid answer for day 3, so only the broken transfer can keep that day
  // unsigned.
  loopback::HttpReply dropped = loopback::HttpReply::Json(R"({"resultCode":200,"data":{"days":3,"hasSign":true}})");
  dropped.closeMidBody = true;
  const std::vector<Row> rows = {
      {"not JSON", loopback::HttpReply::Text("<html>busy</html>"), "not a JSON object"},
      {"no data", loopback::HttpReply::Json(R"({"resultCode":200})"), "no data object"},
      {"a day of the wrong kind", loopback::HttpReply::Json(R"({"resultCode":200,"data":{"days":"three"}})"),
       "data does not read"},
      {"dropped", dropped, "/activity/month-activity/signMakeUp failed"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The reply is copied into the handler, which stays installed beyond this round of the loop.
    // Each round replaces the handler of the one before.
    peer->service.OnHttp(EventDailySignMsgMgr::kThirtyMakeUpPath, [reply = row.reply](const loopback::HttpRequestRecord&) { return reply; });
    log.Clear();
    heardOrder.clear();
    const size_t before = CountOf(EventDailySignMsgMgr::kThirtyMakeUpPath);
    World::GetExitsLogicCtrl<Game::Hall::EventDailySignLogicCtrl>()->SendThirtyMakesUpRequest(3);
    // Both conditions are needed: the count shows that the request reached the service, and the
    // in-flight check that the client has finished with it, even when the transfer broke off.
    ASSERT_TRUE(Until([&] {
      return CountOf(EventDailySignMsgMgr::kThirtyMakeUpPath) == before + 1 && testsupport::NoRequestInFlight();
    }));
    Run(0.2f);
    EXPECT_EQ(log.Count(row.line), 1u) << log.All();
    // Day 3 is the day asked for, so a partly applied answer would show here or in the make-up
    // count.
    EXPECT_FALSE(sign()->thirtySignListInfo->at(2).hasSign);
    EXPECT_EQ(sign()->thirtyOherInfo->makeUpSign, 0);
    EXPECT_TRUE(heardOrder.empty());
  }
  // A list answer that is not JSON keeps the month.
  log.Clear();
  Answer(EventRootMsgMgr::kThirtySignPath, "<html>busy</html>");
  // The month was already requested at the start of the test, so the cooldown is cleared to let
  // this second list request out.
  TimeHelper::ClearCooldowns();
  const size_t lists = CountOf(EventRootMsgMgr::kThirtySignPath);
  events()->SendThirtySignListInfoRequest();
  ASSERT_TRUE(Answered(EventRootMsgMgr::kThirtySignPath, lists + 1));
  EXPECT_EQ(log.Count("not a JSON object"), 1u);
  EXPECT_EQ(sign()->thirtySignListInfo->size(), 31u);
}

}  // namespace
}  // namespace signtest

namespace signtest {
namespace {

// A day that comes without rewards shows no picture and no amount, with its line; a last day
// without rewards leaves the last-day amount empty.
TEST_F(ThirtySignTest, ADayWithoutRewardsShowsNoPictureAndNoAmount) {
  // Today is day 9, so the page opens on the row of days 7 to 12 and every day checked below is in
  // view without moving the list.
  Json month = Month(12, 9, 8);
  // Index 9 is day 10 and index 11 is day 12, the last one, whose 88888 from Month() is replaced
  // by an empty list.
  month["data"]["taskResps"][9]["rewards"] = Json::array();
  month["data"]["taskResps"][11]["rewards"] = Json::array();
  log.Clear();
  MonthAnswer(month);
  EventThirtySignWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  EventThirtyItem* empty = DayItem(w, 10);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->number->text(), "");
  // -1 stands for no item, so a picture that arrives later cannot match this day.
  EXPECT_EQ(empty->itemId, -1);
  // Only "at least once" is asked for, since a day may be filled more than once while the page
  // opens.
  EXPECT_NE(log.Count("day 10 has no reward"), 0u) << log.All();
  // The neighbour keeps its default reward of 100: an empty day must not stop the rest of the row
  // from being filled.
  EXPECT_EQ(DayItem(w, 11)->number->text(), "100");
  EXPECT_EQ(w->dataComponent()->Reward31CountText->text(), "");
}

}  // namespace
}  // namespace signtest
