// The daily tasks over the signed-in hall and the loopback activity service: the detail answer
// (sorted, what it raises), the four action requests and their bodies, their answers (points,
// states, red points, the reward pop-up and toast, the currency asked first, toasts), the page
// (bar, list copies, counter, collect-all, help) and its rows and milestone cells under injected
// clicks and the fake clock; bad answers change nothing.
#include <gtest/gtest.h>

#include "account/user_data_mgr.h"
#include "core/world_manager.h"
#include "engine/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/root/event_root_msg_mgr.h"
#include "events/signin/sign_fixture.h"
#include "events/tasks/daily_task_item.h"
#include "events/tasks/refresh_task_tip_window.h"
#include "events/tasks/event_daily_task_data_mgr.h"
#include "events/tasks/event_daily_task_logic_ctrl.h"
#include "events/tasks/event_daily_task_msg_mgr.h"
#include "events/tasks/event_daily_task_window.h"
#include "hall/hall_window_hooks.h"
#include "hall/items_get_window.h"
#include "hall/toast_reward.h"
#include "net/protocol/dictionary.pb.h"
#include "shop/goods/shop_window.h"
#include "ui/framework/select_window.h"
#include "shop/install_shop.h"
#include "shop/shop_window_content.h"
#include "support/screenshot.h"
#include "ui/text/text_pro.h"

namespace signtest {
namespace {

using Game::Hall::DailyTaskExpRewardItem;
using Game::Hall::DailyTaskItem;
using Game::Hall::EventDailyTaskDataMgr;
using Game::Hall::EventDailyTaskLogicCtrl;
using Game::Hall::EventDailyTaskMsgMgr;
using Game::Hall::EventDailyTaskWindow;
using Game::Hall::EventRootLogicCtrl;
using Game::Hall::EventRootMsgMgr;
using Trelm::UIFramwork::UIManager;

// The same date stands in the held set and in each task, and the tests expect it back unquoted in
// the request bodies, so changing it means changing the literal bodies as well.
constexpr int64_t kDate = 20261231;
constexpr int64_t kNow = 1798649999999LL;        // the fixture's server time is set to this
constexpr int64_t kEnd = kNow + 3600 * 1000LL;    // the set ends an hour later
const engine::Color32 kBarFill(51, 191, 89, 255);

// Builds one task as the service would send it. State 1 is finished and collectable, 0 is still in
// progress and -1 is already collected. The defaults give 1 of 3 done, two refreshes left and an
// expiry an hour ahead, so a test spells out just what it cares about. Of the two rewards, item
// 1006 is the one that counts as points; item 1 leaves the points alone.
Json Task(int64_t id, int32_t state, int32_t level, int64_t done = 1, int64_t count = 3, int32_t remainder = 2,
          int64_t expire = kEnd) {
  return Json{{"id", id},
              {"state", state},
              {"taskLevel", level},
              {"completeCount", done},
              {"count", count},
              {"date", kDate},
              {"expireTime", expire},
              {"taskConditionId", 1001},
              {"content", {{{"content", "Win games"}, {"languageId", 1}}, {{"content", "Menang"}, {"languageId", 2}}}},
              {"rewards", {{{"id", 1}, {"count", 500}}, {{"id", 1006}, {"count", 15}}}},
              {"refresh", {{"refreshCount", 0}, {"refreshSpentAmount", 20}, {"remainderCount", remainder}}}};
}
// Each milestone's reward count is a tenth of its points, so the milestone of 100 pays 10, the
// number the cell test reads back from the cell's text.
Json Milestones(std::vector<int64_t> exps) {
  Json out = Json::array();
  for (int64_t e : exps) out.push_back({{"exp", e}, {"rewards", {{{"id", 2}, {"count", e / 10}}}}});
  return out;
}
// Wraps tasks in a successful detail answer. With the default 40 points over 20, 50, 100 and 200,
// the next milestone to reach is 50, which the red point sums below depend on.
Json Detail(const Json& tasks, int64_t exp = 40, const Json& milestones = Milestones({20, 50, 100, 200}),
            int64_t expire = kEnd, Json received = Json::array()) {
  return Json{{"resultCode", 200},
              {"data", {{"exp", exp}, {"expRewards", milestones}, {"expireTime", expire}, {"date", kDate}, {"id", 9},
                        {"receiveRewardExps", received}, {"tasks", tasks}}}};
}

class DailyTaskTest : public SignTest {
 protected:
  // The shop content and the extra texts, toasts and socket errors are filled in before the base
  // SetUp so they are in place when it runs. The shop, the clock and the language are set after
  // it.
  void SetUp() override {
    shoptest::CopyShopWindowContent(content);
    moreTexts = R"({"Key": "daily_attention", "value": "Attention"}, {"Key": "daily_reFreshCost", "value": "Refresh for"},
      {"Key": "daily_expDescribe", "value": "Points"}, {"Key": "daily_refreshTip", "value": "Refresh"},
      {"Key": "daily_taskReplaceTip", "value": "Replace"}, {"Key": "NoDiamondCanBuy", "value": "Not enough diamonds"})";
    moreToasts = R"({"key": "PassNoReceive", "value": "Nothing to collect", "toastEnum": 0, "showErrorCode": false},
      {"key": "PassTaskRefresh", "value": "The day is over", "toastEnum": 0, "showErrorCode": false},
      {"key": "RefreshSuccess", "value": "Refreshed", "toastEnum": 0, "showErrorCode": false},
      {"key": "NoNet", "value": "No network", "toastEnum": 0, "showErrorCode": false})";
    moreSocketErrors = R"({"Key": 3503, "value": "Nothing to collect now", "toastEnum": 0, "showErrorCode": false},
      {"Key": 4001, "value": "Try again later", "toastEnum": 0, "showErrorCode": false})";
    SignTest::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so without this check the
    // steps below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    Game::Hall::InstallShop();
    // Expiry is judged against server time. With the clock at kNow, a set ending at kEnd is open
    // and one ending at kNow - 1 has been over for a millisecond.
    TimeHelper::SetServerTime(kNow);
    engine::PlayerPrefs::SetInt(Trelm::UGUIPro::LocalizationManager::kLanguagePrefKey, 1);
    Listen(UIEventEnum::ShowEventWindow);
    Listen(UIEventEnum::DailyTaskCollectSuccess);
  }
  void DetailAnswer(const Json& body) { RootAnswer(EventRootMsgMgr::kDailyTaskPath, body, &EventRootLogicCtrl::DailyTaskDetailRequest); }
  EventDailyTaskDataMgr* tasks() const { return World::GetExitsDataCtrl<EventDailyTaskDataMgr>(); }
  EventDailyTaskLogicCtrl* taskLogic() const { return World::GetExitsLogicCtrl<EventDailyTaskLogicCtrl>(); }
  // Reads the ids in stored order, which is how the tests see the sorting. It needs a held set:
  // dailyTaskAllInfo is dereferenced without a check, so a detail answer must have been taken
  // first.
  std::vector<int64_t> Order() const {
    std::vector<int64_t> ids;
    for (const auto& t : tasks()->dailyTaskAllInfo->tasks) ids.push_back(t.id);
    return ids;
  }
  // Sets the count that the tests read back with HaveRedPointByTypeId(2). The later sums start
  // from it, so it has to come after the detail answer and before the action under test.
  void RedPoint(int32_t count) {
    RedPoints(Json{{"resultCode", 200}, {"data", {{{"id", 302}, {"itemType", 2}, {"count", count}}}}}.dump());
  }
  // Sends through `send` and waits for the answer of `path` to be handled.
  void Act(const std::string& path, const std::function<void()>& send) {
    // The count is taken before sending, so answers from earlier requests on the same path cannot
    // satisfy the wait. The ASSERT leaves this helper and not the calling test, which carries on.
    const size_t before = CountOf(path);
    send();
    ASSERT_TRUE(Answered(path, before + 1));
    Run(0.1f);
  }
  // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. A page
  // that fails to open therefore comes back as null to the caller.
  EventDailyTaskWindow* OpenPage() {
    auto* w = UIManager::Instance().PopUpWindow<EventDailyTaskWindow>();
    EXPECT_NE(w, nullptr);
    Run(0.2f);
    return w;
  }
  // Walks the rows the list currently shows, not the tasks held, so a task whose row is scrolled
  // out of view is not found here. An entry is null if its object carries no DailyTaskItem, which
  // RowOf allows for.
  std::vector<DailyTaskItem*> Rows(EventDailyTaskWindow* w) {
    std::vector<DailyTaskItem*> out;
    auto* list = w->dataComponent()->ScrollViewRootLoopListView2.Get();
    for (int32_t i = 0; i < list->ShownItemCount(); ++i)
      out.push_back(list->GetShownItemByIndex(i)->gameObject()->GetComponent<DailyTaskItem>());
    return out;
  }
  // Finds a row by its task's id, since the position changes with sorting. It returns null when no
  // shown row holds that task.
  DailyTaskItem* RowOf(EventDailyTaskWindow* w, int64_t id) {
    for (DailyTaskItem* r : Rows(w))
      if (r && r->taskInfo && r->taskInfo->id == id) return r;
    return nullptr;
  }
  static float Width(const engine::Component* c) { return c->gameObject()->rectTransform()->rect().width; }
  // A window that does not exist counts as not shown, so the tests can ask about windows that were
  // never opened.
  static bool Shown(const char* name) {
    auto* w = UIManager::Instance().GetWindw(name);
    return w && w->Visible;
  }
  // The network manager's line for each currency frame it sends on the hall connection.
  const std::string kCurrencyAsked =
      "SendMsg:  hallMsg  cmd: " + std::to_string(KorvelDomino::Dictionary::FlushCurrency) + "  msg length";
  // Counts the frames that reached the service, whereas kCurrencyAsked matches what the client
  // logged on sending. The refresh test needs both, because the two can be out of step for a
  // moment.
  size_t CurrencyFrames() const { return FramesOf(halltest::kHallMsg, KorvelDomino::Dictionary::FlushCurrency); }
};

TEST_F(DailyTaskTest, TheDetailIsStoredSortedThenThePageAndCollectSuccessAreRaised) {
  // Finished tasks come first, then those in progress, then the collected ones, and lower levels
  // lead within a state. Tasks 5 and 3 are finished at levels 1 and 3, tasks 4 and 1 are in
  // progress at levels 1 and 2, and task 2 is collected, which gives 5, 3, 4, 1, 2.
  DetailAnswer(Detail(Json::array({Task(1, 0, 2), Task(2, -1, 1), Task(3, 1, 3), Task(4, 0, 1), Task(5, 1, 1)})));
  ASSERT_TRUE(tasks()->dailyTaskAllInfo);
  EXPECT_EQ(Order(), (std::vector<int64_t>{5, 3, 4, 1, 2}));
  EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::ShowEventWindow, UIEventEnum::DailyTaskCollectSuccess}));
  EXPECT_EQ(Kinds(UIEventEnum::ShowEventWindow), std::vector<int32_t>{2});
  EXPECT_EQ(tasks()->dailyTaskAllInfo->tasks.front().refresh.refreshSpentAmount, 20);
  EXPECT_TRUE(Game::Hall::EventRootHooks::DataPresent(2));
  // Answers that change nothing.
  struct Row {
    const char* what;
    std::string body;
    const char* line;
  };
  for (const Row& row : std::vector<Row>{{"refused", R"({"resultCode":500,"data":{}})", ""},
                                         {"not JSON", "{\"resultCode\":200,", "not a JSON object"},
                                         {"no data", R"({"resultCode":200})", "no data object"},
                                         {"a task of the wrong kind", R"({"resultCode":200,"data":{"tasks":[{"id":"x"}]}})",
                                          "data does not read"}}) {
    SCOPED_TRACE(row.what);
    heardOrder.clear();
    log.Clear();
    Answer(EventRootMsgMgr::kDailyTaskPath, row.body);
    // Without clearing the cooldowns the repeated detail request could be held back, and the wait
    // for its answer would fail.
    TimeHelper::ClearCooldowns();
    const size_t before = CountOf(EventRootMsgMgr::kDailyTaskPath);
    events()->DailyTaskDetailRequest();
    // Waiting for the answer proves the bad body was really delivered. Otherwise the empty event
    // list and the unchanged order below would also hold if nothing had been sent.
    ASSERT_TRUE(Answered(EventRootMsgMgr::kDailyTaskPath, before + 1));
    EXPECT_TRUE(heardOrder.empty());
    EXPECT_EQ(Order(), (std::vector<int64_t>{5, 3, 4, 1, 2}));
    // The log is checked just for the rows that name a line, and that line must appear exactly
    // once.
    if (*row.line) {
      EXPECT_EQ(log.Count(row.line), 1u) << log.All();
    }
  }
}

// Bodies are compared as text, so the order of the keys matters: the task collect puts taskId
// before date and the refresh puts date first. Collect-all and the milestone collect are given no
// date by the caller; theirs is the held set's.
TEST_F(DailyTaskTest, EachActionPostsItsBody) {
  DetailAnswer(Detail(Json::array({Task(7, 1, 1), Task(8, 0, 1)})));
  struct Row {
    const char* path;
    std::function<void()> send;
    const char* body;
  };
  const std::vector<Row> rows = {
      {EventDailyTaskMsgMgr::kCollectAllPath, [&] { taskLogic()->DailyTaskCollectAllRewardRequest(); }, R"({"date":20261231})"},
      {EventDailyTaskMsgMgr::kCollectExpPath, [&] { taskLogic()->DailyTaskCollectExpRewardRequest(100); },
       R"({"exp":100,"date":20261231})"},
      {EventDailyTaskMsgMgr::kCollectTaskPath, [&] { taskLogic()->DailyTaskCollectTaskRewardRequest(7, kDate); },
       R"({"taskId":7,"date":20261231})"},
      {EventDailyTaskMsgMgr::kRefreshPath, [&] { taskLogic()->DailyTaskRefreshTaskRequest(8, kDate); },
       R"({"date":20261231,"taskId":8})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    // A refusal is scripted for each action so the held tasks stay as they are from one row to the
    // next.
    Script(row.path, R"({"resultCode":4001})");
    Act(row.path, row.send);
    EXPECT_EQ(BodyTexts(row.path).back(), row.body);
  }
}

TEST_F(DailyTaskTest, CollectAllMovesThePointsClosesTheTasksAndKeepsTheRedPointInStep) {
  // Points start at 40 with tasks 1 and 2 finished. The answer's 30 of item 1006 brings them to
  // 70, while the 900 of item 1 is shown in the pop-up but adds no points.
  DetailAnswer(Detail(Json::array({Task(1, 1, 1), Task(2, 1, 2), Task(3, 0, 1)}), 40));
  RedPoint(5);
  Script(EventDailyTaskMsgMgr::kCollectAllPath,
         Json{{"resultCode", 200}, {"data", {{"rewards", {{{"id", 1}, {"count", 900}}, {{"id", 1006}, {"count", 30}}}}, {"taskIds", {1, 2}}}}});
  // The detail answer has already raised events, so the list is emptied to leave what the collect
  // itself raises.
  heardOrder.clear();
  Act(EventDailyTaskMsgMgr::kCollectAllPath, [&] { taskLogic()->DailyTaskCollectAllRewardRequest(); });
  EXPECT_EQ(tasks()->dailyTaskAllInfo->exp, 70);
  // The list is sorted again after the collect: task 3, still in progress, moves ahead of tasks 1
  // and 2, which now have state -1 and keep their level order.
  EXPECT_EQ(Order(), (std::vector<int64_t>{3, 1, 2}));
  EXPECT_EQ(tasks()->dailyTaskAllInfo->tasks[1].state, -1);
  EXPECT_EQ(tasks()->dailyTaskAllInfo->tasks[2].state, -1);
  // 40 -> 70 reaches the milestone of 50: up by 1, down by the two tasks.
  EXPECT_EQ(data()->HaveRedPointByTypeId(2), 4);
  auto* got = dynamic_cast<Game::Hall::ItemsGetWindow*>(UIManager::Instance().GetWindw("ItemsGetWindow"));
  ASSERT_TRUE(got && got->Visible);
  EXPECT_EQ(got->items().Count(), 2u);
  EXPECT_EQ(heardOrder, std::vector<UIEventEnum>{UIEventEnum::DailyTaskCollectSuccess});

  // Refusals: 3503 only toasts, another code also asks for the set again.
  struct Row {
    int32_t code;
    bool detail;
    const char* toast;
  };
  for (const Row row : {Row{3503, false, "Nothing to collect now"}, Row{4001, true, "Try again later"}}) {
    SCOPED_TRACE(row.code);
    Script(EventDailyTaskMsgMgr::kCollectAllPath, Json{{"resultCode", row.code}});
    // The follow-up detail request is itself refused, so the held set is not replaced and the
    // points can still be checked at 70 afterwards.
    Answer(EventRootMsgMgr::kDailyTaskPath, R"({"resultCode":500})");
    TimeHelper::ClearCooldowns();
    const size_t details = CountOf(EventRootMsgMgr::kDailyTaskPath);
    Act(EventDailyTaskMsgMgr::kCollectAllPath, [&] { taskLogic()->DailyTaskCollectAllRewardRequest(); });
    if (row.detail) ASSERT_TRUE(Answered(EventRootMsgMgr::kDailyTaskPath, details + 1));
    // The extra frames give an unwanted detail request time to show up before the exact count is
    // compared. For 3503 that count must not have moved.
    Run(0.2f);
    EXPECT_EQ(CountOf(EventRootMsgMgr::kDailyTaskPath), details + (row.detail ? 1 : 0));
    EXPECT_EQ(ToastText(), row.toast);
    EXPECT_EQ(tasks()->dailyTaskAllInfo->exp, 70);
  }
}

TEST_F(DailyTaskTest, SingleMilestoneAndRefreshAnswers) {
  // Task 1 is finished and can be collected; task 2 is in progress with two refreshes left and is
  // the one replaced later on. The steps of this test build on each other's points, red points and
  // held tasks, so their order matters.
  DetailAnswer(Detail(Json::array({Task(1, 1, 1), Task(2, 0, 2, 1, 3, 2)}), 60));
  RedPoint(3);
  // A single collect: the reward toast with the rewards as pass items; the raw answer logged
  // without its secrets.
  Script(EventDailyTaskMsgMgr::kCollectTaskPath,
         Json{{"resultCode", 200}, {"token", "s3cret-77"},
              {"data", {{"rewards", {{{"id", 1}, {"count", 500}}, {{"id", 1006}, {"count", 15}}}}, {"taskIds", {1, 404}}}}});
  // Cleared so the counts below cover this one collect: its answer is logged once, and the token's
  // value must not be in that line.
  log.Clear();
  Act(EventDailyTaskMsgMgr::kCollectTaskPath, [&] { taskLogic()->DailyTaskCollectTaskRewardRequest(1, kDate); });
  auto* toast = Game::Hall::ToastRewardManager::Current();
  ASSERT_NE(toast, nullptr);
  ASSERT_EQ(toast->rewards().size(), 2u);
  EXPECT_EQ(toast->rewards()[1].id, 1006);
  EXPECT_EQ(toast->rewards()[1].count, 15);
  // 60 points plus the 15 of item 1006 make 75; the 500 of item 1 is not added. The next milestone
  // is 100, so the red point gets no increase.
  EXPECT_EQ(tasks()->dailyTaskAllInfo->exp, 75);
  EXPECT_EQ(log.Count("daily task collect: "), 1u);
  EXPECT_EQ(log.Count("s3cret-77"), 0u) << log.All();
  EXPECT_EQ(log.Count("the collected task 404 is not held"), 1u);
  // 60 -> 75 reaches nothing new; one task listed (and one unknown): 3 - 2.
  EXPECT_EQ(data()->HaveRedPointByTypeId(2), 1);

  // A milestone: appended to the collected ones.
  Script(EventDailyTaskMsgMgr::kCollectExpPath,
         Json{{"resultCode", 200}, {"data", {{"rewards", {{{"id", 2}, {"count", 5}}}}, {"exps", {50}}}}});
  Act(EventDailyTaskMsgMgr::kCollectExpPath, [&] { taskLogic()->DailyTaskCollectExpRewardRequest(50); });
  EXPECT_EQ(tasks()->dailyTaskAllInfo->receiveRewardExps, std::vector<int64_t>{50});
  // Collecting a milestone takes one from the red point as well, so the 1 left by the task collect
  // becomes 0.
  EXPECT_EQ(data()->HaveRedPointByTypeId(2), 0);

  // A refresh: the currency is asked first whatever the answer; success replaces the task.
  struct Row {
    Json answer;
    int64_t heldId;
    int32_t remainder;
    const char* toast;
  };
  // The replacement keeps id 2 but has one refresh left in place of two, so the remaining count
  // tells whether the held task was really swapped.
  Json fresh = Task(2, 0, 5, 0, 10, 1);
  fresh["content"] = {{{"content", "Play Ludo"}, {"languageId", 1}}};
  // An answer for a task that is not in the set. Its remaining count is 0, so a wrong replacement
  // of task 2 would show, and so would an extra entry in the list.
  Json notHeld = Task(99, 0, 1, 0, 10, 0);
  // The rows run in order on the same set. The refusal leaves the count at 2, the success lowers
  // it to 1, and the answer for unknown task 99 leaves that 1 in place yet still toasts success.
  for (const Row& row : std::vector<Row>{{Json{{"resultCode", 4001}}, 2, 2, "Try again later"},
                                          {Json{{"resultCode", 200}, {"data", fresh}}, 2, 1, "Refreshed"},
                                          {Json{{"resultCode", 200}, {"data", notHeld}}, 2, 1, "Refreshed"}}) {
    SCOPED_TRACE(row.answer.dump());
    Script(EventDailyTaskMsgMgr::kRefreshPath, row.answer);
    Answer(EventRootMsgMgr::kDailyTaskPath, R"({"resultCode":500})");
    TimeHelper::ClearCooldowns();
    log.Clear();
    const size_t currency = CurrencyFrames();
    Act(EventDailyTaskMsgMgr::kRefreshPath, [&] { taskLogic()->DailyTaskRefreshTaskRequest(2, kDate); });
    // The client asks once; the service's count may still be waiting for an earlier act's ask,
    // so it is checked to grow, the single ask by what the client sent.
    EXPECT_EQ(log.Count(kCurrencyAsked), 1u) << log.All();
    // The frame reaches the service on the hall connection, apart from the refresh answer Act
    // waited for, so its arrival is polled for instead of read once.
    ASSERT_TRUE(Until([&] { return CurrencyFrames() >= currency + 1; }));
    const auto& held = tasks()->dailyTaskAllInfo->tasks;
    auto it = std::find_if(held.begin(), held.end(), [](const auto& t) { return t.id == 2; });
    ASSERT_NE(it, held.end());
    EXPECT_EQ(it->refresh.remainderCount, row.remainder);
    EXPECT_EQ(ToastText(), row.toast);
    EXPECT_EQ(held.size(), 2u);
  }
}

TEST_F(DailyTaskTest, TheBarFollowsThePointsOverTheFirstFourMilestones) {
  struct Row {
    std::vector<int64_t> milestones;
    int64_t points;
    std::optional<float> width;
  };
  // Fewer than four milestones give no width at all. Reaching the second mark gives 512 and the
  // fourth 1000, and more points than that stay at 1000. The 150 points lie midway between 100 and
  // 200, and 363.5 lies midway between 215 and 512. With 0 points the bar is empty.
  const std::vector<Row> rows = {
      {{100, 200, 300}, 150, std::nullopt},
      {{100, 200, 300, 400}, 200, 512.0f},
      {{100, 200, 300, 400}, 400, 1000.0f},
      {{100, 200, 300, 400}, 9000, 1000.0f},
      {{100, 200, 300, 400}, 150, 363.5f},
      {{100, 200, 300, 400}, 0, 0.0f},
      // No span before the first milestone: the mark itself, never a division by 0.
      {{0, 200, 300, 400}, -10, 0.0f},
      {{-5, 200, 300, 400}, -10, 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.milestones) + " " + std::to_string(row.points));
    std::vector<Game::Hall::DailyTaskExpReward> ms;
    for (int64_t e : row.milestones) ms.push_back({e, {}});
    EXPECT_EQ(EventDailyTaskWindow::BarWidth(ms, row.points), row.width);
  }
  // On the page, drawn: 150 points over 100..400.
  DetailAnswer(Detail(Json::array({Task(1, 1, 1), Task(2, 0, 1, 3, 6), Task(3, -1, 1)}), 150, Milestones({100, 200, 300, 400})));
  EventDailyTaskWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_FLOAT_EQ(Width(d->ExpImageProcessRectTrans.Get()), 363.5f);
  EXPECT_EQ(d->TextProcessTextPro->text(), "150");
  // Collected tasks count as done along with finished ones: tasks 1 and 3 have states 1 and -1,
  // task 2 is in progress, so the counter reads 2 of 3.
  EXPECT_EQ(d->TextTaskTipText->text(), "2/3");
  // Task 1 can be collected, so the mark for having nothing to collect is off. The collect-all
  // test at the end covers the opposite case.
  EXPECT_FALSE(d->UnCollectObj->activeSelf());
  Run(0.2f);
  auto shot = testsupport::Screenshot("event_daily_task_window");
  ASSERT_NE(shot, nullptr);
  // The bar's fill on screen: green from its left edge to 363.5 of its 1032-unit track.
  const engine::RectInt track = testsupport::ScreenRectOf(d->ExpImageProcessRectTrans->parent());
  const int y = track.y + track.height / 2;
  // Turns a position in the bar's own units into a screen pixel by its share of the track, so the
  // check does not depend on the screen's scale. At 363.5 units of fill, 340 falls just inside and
  // 400 outside.
  auto px = [&](float units) {
    const int x = track.x + static_cast<int>(units / 1032.0f * track.width);
    return engine::ScreenCapture::ReadScreenPixels({x, y, 1, 1}).front();
  };
  EXPECT_TRUE(Near(px(20), kBarFill));
  EXPECT_TRUE(Near(px(340), kBarFill));
  EXPECT_FALSE(Near(px(400), kBarFill));
  // A set with three milestones leaves the bar and its text as they were.
  DetailAnswer(Detail(Json::array({Task(1, 1, 1)}), 50, Milestones({10, 20, 30})));
  // The new set has 50 points, so a text still reading 150 shows that the bar's update was skipped
  // as a whole, not just its width.
  EXPECT_FLOAT_EQ(Width(d->ExpImageProcessRectTrans.Get()), 363.5f);
  EXPECT_EQ(d->TextProcessTextPro->text(), "150");
}

TEST_F(DailyTaskTest, RowsShowProgressAndTheRefreshButtonAndRefuseActionsAfterThePeriod) {
  DetailAnswer(Detail(Json::array({Task(1, 0, 1, 3, 6, 2), Task(2, 1, 1, 6, 6, 2), Task(3, 0, 2, 2, 0, 0),
                                   Task(4, -1, 1, 6, 6, 2)})));
  EventDailyTaskWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  struct Row {
    int64_t id;
    float width;
    bool refresh;
  };
  // The full progress width is 454, so 3 of 6 gives 227. Task 3 needs a count of 0 and must give
  // width 0, not a division by zero. The refresh button shows for task 1 alone: tasks 2 and 4 are
  // not in progress, and task 3 has no refreshes left.
  for (const Row r : {Row{1, 227, true}, Row{2, 454, false}, Row{3, 0, false}, Row{4, 454, false}}) {
    SCOPED_TRACE(r.id);
    DailyTaskItem* row = RowOf(w, r.id);
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(Width(row->image_progress.Get()), r.width);
    EXPECT_EQ(row->refreshBtn->activeSelf(), r.refresh);
  }
  // After the period's end every button toasts, asks for the set and sends nothing.
  Json late = Detail(Json::array({Task(1, 0, 1, 3, 6, 2, kNow - 1), Task(2, 1, 1, 6, 6, 2, kNow - 1)}), 60,
                     Milestones({20, 50, 100, 200}), kNow - 1);
  DetailAnswer(late);
  // Each press below asks for the set again. Answering with the same expired set keeps the period
  // over for the presses that follow.
  Answer(EventRootMsgMgr::kDailyTaskPath, late);
  Run(0.2f);
  struct Press {
    const char* what;
    std::function<engine::Component*()> button;
  };
  // The buttons are looked up when pressed, not in advance, because each new detail answer can lay
  // the rows and milestone cells out afresh.
  const std::vector<Press> presses = {
      {"refresh", [&] { return RowOf(w, 1)->refreshBtn->GetComponent<engine::Button>(); }},
      {"go", [&] { return RowOf(w, 1)->goBtn->GetComponent<engine::Button>(); }},
      {"collect", [&] { return RowOf(w, 2)->collectBtn->GetComponent<engine::Button>(); }},
      {"milestone", [&] { return w->milestoneItems()[0]->collectRewardBtn->GetComponent<engine::Button>(); }},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    TimeHelper::ClearCooldowns();
    // Longer than the second a button rests after a click, so a press is not swallowed because of
    // the one before it.
    Run(1.1f);
    const size_t details = CountOf(EventRootMsgMgr::kDailyTaskPath);
    Click(p.button());
    ASSERT_TRUE(Answered(EventRootMsgMgr::kDailyTaskPath, details + 1));
    EXPECT_EQ(ToastText(), "The day is over");
    // The period is checked before the refresh prompt opens, and a late press does not close the
    // page either.
    EXPECT_FALSE(Shown("ReFreshTaskTipWindow"));
    EXPECT_TRUE(Shown("EventDailyTaskWindow"));
  }
  for (const char* path : {EventDailyTaskMsgMgr::kCollectExpPath, EventDailyTaskMsgMgr::kCollectTaskPath,
                           EventDailyTaskMsgMgr::kRefreshPath})
    EXPECT_EQ(CountOf(path), 0u) << path;
}

TEST_F(DailyTaskTest, RefreshWithTooFewDiamondsOffersTheShopAndTheTipAgain) {
  DetailAnswer(Detail(Json::array({Task(1, 0, 1, 3, 6, 2)})));
  // The task's refresh costs 20, so 10 diamonds are too few and the 25 set further down are
  // enough.
  user()->SetDiamond(10);
  EventDailyTaskWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  Click(RowOf(w, 1)->refreshBtn->GetComponent<engine::Button>());
  Run(0.3f);
  ASSERT_TRUE(Shown("ReFreshTaskTipWindow"));
  // Reports arrive on their own time, so the test polls for them after the click.
  EXPECT_TRUE(Until([&] { return !Report(DailyTaskItem::kRefreshReport).is_null(); }));
  auto* tip = dynamic_cast<Game::Hall::ReFreshTaskTipWindow*>(UIManager::Instance().GetWindw("ReFreshTaskTipWindow"));
  EXPECT_EQ(tip->dataComponent()->CountTextPro->text(), "20");
  Click(tip->dataComponent()->SureButton.Get());
  Run(0.3f);
  ASSERT_TRUE(Shown("SelectWindow"));
  // Confirming without enough diamonds opens the offer instead of sending the refresh request.
  EXPECT_EQ(CountOf(EventDailyTaskMsgMgr::kRefreshPath), 0u);
  auto* select = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(UIManager::Instance().GetWindw("SelectWindow"));
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->dataComponent()->ConentTextPro->text(), "Not enough diamonds");
  Click(select->dataComponent()->SureButton.Get());
  Run(0.5f);
  EXPECT_TRUE(Shown("ShopWindow"));
  EXPECT_TRUE(Shown("ReFreshTaskTipWindow"));
  // The diamonds tab, entered as entry 5.
  auto* shop = UIManager::Instance().GetWindw<Game::Shop::ShopWindow>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->curGoodsType, Game::Shop::GoodsType::Jewel);
  ASSERT_TRUE(Until([&] { return !Report(Game::Shop::ShopWindow::kClick10161).is_null(); }));
  EXPECT_EQ(Report(Game::Shop::ShopWindow::kClick10161)["ext"], (Json{{"tabType", "2"}, {"enterType", "5"}}));
  // With enough diamonds the confirm sends.
  user()->SetDiamond(25);
  Script(EventDailyTaskMsgMgr::kRefreshPath, R"({"resultCode":4001})");
  Answer(EventRootMsgMgr::kDailyTaskPath, R"({"resultCode":500})");
  // This is the same prompt as before: it stayed open under the shop, so the player can confirm
  // again without starting over from the row.
  Click(tip->dataComponent()->SureButton.Get());
  ASSERT_TRUE(Answered(EventDailyTaskMsgMgr::kRefreshPath, 1));
}

TEST_F(DailyTaskTest, GoJumpsOverTheRootWindowAndADoubleClickCollectsOnce) {
  DetailAnswer(Detail(Json::array({Task(1, 1, 1), Task(2, 0, 1)})));
  // The activity window is opened under the page so that the jump at the end has something to
  // hide.
  Game::Hall::HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, Game::Hall::PageOpen{0});
  Run(0.2f);
  ASSERT_TRUE(Shown("EventRootWindow"));
  EventDailyTaskWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  Script(EventDailyTaskMsgMgr::kCollectTaskPath, R"({"resultCode":4001})");
  Answer(EventRootMsgMgr::kDailyTaskPath, R"({"resultCode":500})");
  // The button is kept for three clicks. That works because both the collect and the detail
  // request it leads to are refused, so the set and its rows are not replaced in between.
  engine::Component* collect = RowOf(w, 1)->collectBtn->GetComponent<engine::Button>();
  Click(collect);
  Click(collect);
  ASSERT_TRUE(Answered(EventDailyTaskMsgMgr::kCollectTaskPath, 1));
  // Half a second is left for a second request to appear before the exact count is checked.
  // Together with the 0.6 seconds further down it also takes the button past its one-second rest.
  Run(0.5f);
  EXPECT_EQ(CountOf(EventDailyTaskMsgMgr::kCollectTaskPath), 1u);
  EXPECT_TRUE(Until([&] { return !Report(DailyTaskItem::kCollectReport).is_null(); }));
  // After its second of rest the button sends again.
  Run(0.6f);
  Click(collect);
  ASSERT_TRUE(Answered(EventDailyTaskMsgMgr::kCollectTaskPath, 2));
  // Go: the jump of the task's condition (the hall) hides the activity window.
  Click(RowOf(w, 2)->goBtn->GetComponent<engine::Button>());
  Run(0.5f);
  EXPECT_TRUE(Until([&] { return !Report(DailyTaskItem::kGoReport).is_null(); }));
  EXPECT_FALSE(Shown("EventRootWindow"));
}

// The cell under test is the first one, at 100 points. Claimable means reached and not yet
// collected, and the button and the effect follow it, while the progress image follows reached and
// the mask follows collected.
TEST_F(DailyTaskTest, MilestoneCellsAreClaimableOnlyWhenReachedAndNotCollected) {
  struct Row {
    int64_t points;
    std::vector<int64_t> received;
    bool claimable, reached, collected;
    engine::Color32 bg;
  };
  const engine::Color32 kClaimable(255, 190, 40, 255), kNot(150, 150, 160, 255);
  // Exactly 100 points already reach the milestone and 99 do not. At 150 with 100 collected the
  // cell counts as reached but can no longer be claimed, so its plate goes back to the grey.
  for (const Row& row : std::vector<Row>{{100, {}, true, true, false, kClaimable},
                                          {99, {}, false, false, false, kNot},
                                          {150, {100}, false, true, true, kNot}}) {
    SCOPED_TRACE(row.points);
    Json received = row.received;
    DetailAnswer(Detail(Json::array({Task(1, 0, 1)}), row.points, Milestones({100, 200, 300, 400}), kEnd, received));
    EventDailyTaskWindow* w = OpenPage();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->milestoneItems().size(), 4u);
    DailyTaskExpRewardItem* cell = w->milestoneItems()[0].Get();
    EXPECT_EQ(cell->Claimable(), row.claimable);
    EXPECT_EQ(cell->collectRewardBtn->activeSelf(), row.claimable);
    EXPECT_EQ(cell->expEffect->activeSelf(), row.claimable);
    EXPECT_EQ(cell->imageProcess->activeSelf(), row.reached);
    EXPECT_EQ(cell->mask->activeSelf(), row.collected);
    EXPECT_EQ(cell->text_exp->text(), "100");
    EXPECT_EQ(cell->text_number->text(), "10");
    Run(0.1f);
    (void)testsupport::Screenshot("event_daily_task_milestones");
    // The plate beside the icon, at the cell's left edge.
    const engine::RectInt r = testsupport::ScreenRectOf(cell->image_rewardBg.Get());
    // Sampled 4 pixels in from the left edge at mid-height, where the icon does not cover the
    // plate's colour.
    const auto plate = engine::ScreenCapture::ReadScreenPixels({r.x + 4, r.y + r.height / 2, 1, 1}).front();
    if (!row.collected) EXPECT_TRUE(Near(plate, row.bg)) << row.points;  // the collected mask darkens it
    // The page is hidden at the end of each round so the next one opens it anew with its own set.
    w->Hide();
    Run(0.2f);
    // Hiding the page puts every milestone's effect out.
    EXPECT_FALSE(cell->expEffect->activeSelf());
  }
  // A claimable cell sends its milestone.
  DetailAnswer(Detail(Json::array({Task(1, 0, 1)}), 120, Milestones({100, 200, 300, 400})));
  EventDailyTaskWindow* w = OpenPage();
  Script(EventDailyTaskMsgMgr::kCollectExpPath, R"({"resultCode":4001})");
  Answer(EventRootMsgMgr::kDailyTaskPath, R"({"resultCode":500})");
  // This set lists no collected milestones, so at 120 points the first cell is claimable again and
  // the click sends its 100.
  Click(w->milestoneItems()[0]->collectRewardBtn->GetComponent<engine::Button>());
  ASSERT_TRUE(Answered(EventDailyTaskMsgMgr::kCollectExpPath, 1));
  EXPECT_EQ(BodyTexts(EventDailyTaskMsgMgr::kCollectExpPath).back(), R"({"exp":100,"date":20261231})");
}

TEST_F(DailyTaskTest, CollectAllWithNothingFinishedSendsNothing) {
  // One task is in progress and the other already collected, so neither has the state 1 that
  // collect-all looks for.
  DetailAnswer(Detail(Json::array({Task(1, 0, 1), Task(2, -1, 1)})));
  EventDailyTaskWindow* w = OpenPage();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->dataComponent()->UnCollectObj->activeSelf());
  Click(w->dataComponent()->ButtonProCollectButtonPro.Get());
  Run(0.3f);
  EXPECT_EQ(ToastText(), "Nothing to collect");
  EXPECT_EQ(CountOf(EventDailyTaskMsgMgr::kCollectAllPath), 0u);
  // The click is reported even though no collect request goes out.
  EXPECT_TRUE(Until([&] { return !Report(EventDailyTaskWindow::kCollectAllReport).is_null(); }));
  // The help: shown with its three texts, closed by its button.
  Click(w->dataComponent()->HelpBtnButton.Get());
  EXPECT_TRUE(w->dataComponent()->HelpContentObj->activeSelf());
  EXPECT_EQ(w->dataComponent()->ExpDescribeTextPro->text(), "Points");
  EXPECT_EQ(w->dataComponent()->ReplaceTipTextPro->text(), "Replace");
  Click(w->dataComponent()->CloseHelpBtnButton.Get());
  EXPECT_FALSE(w->dataComponent()->HelpContentObj->activeSelf());
}

}  // namespace
}  // namespace signtest

namespace signtest {
namespace {

// In a game world the answers change the data and the red points only: no pop-up, no toast.
TEST_F(DailyTaskTest, InAGameWorldAnswersChangeDataAndRedPointsOnly) {
  DetailAnswer(Detail(Json::array({Task(1, 1, 1), Task(2, 1, 2), Task(3, 0, 1)}), 40));
  RedPoint(5);
  Script(EventDailyTaskMsgMgr::kCollectTaskPath,
         Json{{"resultCode", 200}, {"data", {{"rewards", {{{"id", 1006}, {"count", 15}}}}, {"taskIds", {1}}}}});
  // Both answers are scripted before the world is switched. Their rewards differ on purpose: the
  // first carries 15 points, the second just item 1, which adds none.
  Script(EventDailyTaskMsgMgr::kCollectAllPath,
         Json{{"resultCode", 200}, {"data", {{"rewards", {{{"id", 1}, {"count", 10}}}}, {"taskIds", {2}}}}});
  // The current world is a static shared by the whole test program, so it is put back before the
  // checks. A failed ASSERT inside Act returns from Act alone, so the line that restores it is
  // still reached.
  const auto saved = WorldManager::curWorldEnum;
  WorldManager::curWorldEnum = WorldEnum::LudoWorld;
  Act(EventDailyTaskMsgMgr::kCollectTaskPath, [&] { taskLogic()->DailyTaskCollectTaskRewardRequest(1, kDate); });
  Act(EventDailyTaskMsgMgr::kCollectAllPath, [&] { taskLogic()->DailyTaskCollectAllRewardRequest(); });
  WorldManager::curWorldEnum = saved;
  EXPECT_EQ(Game::Hall::ToastRewardManager::Current(), nullptr);
  auto* got = UIManager::Instance().GetWindw("ItemsGetWindow");
  EXPECT_FALSE(got && got->Visible);
  // 40 plus the 15 points of the single collect make 55. The collect-all still closes task 2,
  // which is why tasks 1 and 2 both end up behind task 3.
  EXPECT_EQ(tasks()->dailyTaskAllInfo->exp, 55);
  EXPECT_EQ(Order(), (std::vector<int64_t>{3, 1, 2}));
  // 40 -> 55 reaches the milestone of 50: +1, then -1 and -1 for the two collects.
  EXPECT_EQ(data()->HaveRedPointByTypeId(2), 4);
}

}  // namespace
}  // namespace signtest
