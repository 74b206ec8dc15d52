// The season pass's task view as a player opens it: the task list copied from the skin's
// templates (headers, one- and two-condition rows), the bars of the weekly tasks with the
// any-of rule, the times of cycle tasks, the go and get clicks with their reports, the view's
// sub-tab choice and red dots, the item tip bubble's limits, and the reward view asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/pass/pass_items.h"
#include "events/pass/pass_window_fixture.h"

namespace passtest {
namespace {

using Game::Hall::PassTaskItem;

json Cond(std::int32_t done, std::int32_t target, std::int32_t times = 0) { return Condition(done, target, times); }

json TaskGroup(std::int32_t groupId, std::int32_t state, std::vector<json> conds, std::int64_t rewardCount = 40) {
  json t = Task(groupId, state, rewardCount);
  t["tasks"] = json::array();
  for (auto& c : conds) t["tasks"].push_back(c);
  t["rewards"] = json::array({Item(1011, rewardCount)});
  return t;
}

// Weekly: 11 two conditions 5/5 and 2/10 (claimable), 12 one condition 2/10 (in progress),
// 13 received; cycle: 21 done 3 times, 22 in progress.
json TaskDetail() {
  json d = DetailData(1, 30);
  d["weeklyTasks"] = json::array({TaskGroup(11, 1, {Cond(5, 5), Cond(2, 10)}), TaskGroup(12, 0, {Cond(2, 10)}),
                                  TaskGroup(13, -1, {Cond(10, 10)})});
  d["cycleTask"] = json::array({TaskGroup(21, 0, {Cond(1, 4, 3)}), TaskGroup(22, 0, {Cond(0, 4, 0)})});
  return d;
}

json TaskRedPoint(bool weekly = true, bool cycle = false) {
  json r = RedPointData();
  r["levelRewardReceive"] = false;
  r["weekTaskRewardReceive"] = weekly;
  r["cycleTaskRewardReceive"] = cycle;
  return r;
}

class PassTaskRowsTest : public PassWindowTest {
 protected:
  engine::LoopListViewItem2* ShownTask(PassWindow* w, std::int32_t index) {
    engine::LoopListView2* list = w->ui.taskList.Get();
    if (!list) return nullptr;
    if (!list->GetShownItemByItemIndex(index)) {
      list->MovePanelToItemIndex(index);
      Frame();
    }
    return list->GetShownItemByItemIndex(index);
  }
  // The shown row of a task group (found along the list).
  PassTaskItem* Group(PassWindow* w, std::int32_t groupId, std::string* templ = nullptr) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(w->currentTasks.size()); ++i) {
      if (w->currentTasks[i].groupId != groupId) continue;
      engine::LoopListViewItem2* item = ShownTask(w, i);
      if (!item) return nullptr;
      if (templ) *templ = item->ItemPrefabName();
      return item->gameObject()->GetComponent<PassTaskItem>();
    }
    return nullptr;
  }
  static bool On(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
  template <class C>
  static bool On(const engine::Weak<C>& c) {
    if constexpr (std::is_same_v<C, engine::GameObject>) return On(c.Get());
    else return c.Get() && c.Get()->gameObject()->activeInHierarchy();
  }
};

TEST_F(PassTaskRowsTest, TaskListCopiesHeadersAndRowsWithBarsButtonsAndTimes) {
  RedPoint(TaskRedPoint());
  PassWindow* w = Open(TaskDetail());
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->rewardViewShown);
  ASSERT_TRUE(w->ui.taskList.Get() && w->ui.taskList.Get()->ListViewInited());
  EXPECT_EQ(w->ui.taskList.Get()->ItemTotalCount(), 7);
  // The headers are the templates of their kind.
  ASSERT_NE(ShownTask(w, 0), nullptr);
  EXPECT_EQ(ShownTask(w, 0)->ItemPrefabName(), "Weekly");
  ASSERT_NE(ShownTask(w, 4), nullptr);
  EXPECT_EQ(ShownTask(w, 4)->ItemPrefabName(), "Cycle");

  struct Case {
    std::int32_t group;
    const char* templ;
    bool get, go, cover, times;
    std::vector<std::string> progress;
    std::vector<bool> grey;
    std::string timeNum;
  } cases[] = {
      {11, "TwoItem", true, false, false, false, {"5/5", "2/10"}, {false, true}, ""},  // met by the first: second grey
      {12, "OneItem", false, true, false, false, {"2/10"}, {false}, ""},
      {13, "OneItem", false, false, true, false, {"10/10"}, {false}, ""},
      {21, "OneItem", false, false, false, true, {}, {}, "3"},
      {22, "OneItem", false, false, false, true, {}, {}, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    std::string templ;
    PassTaskItem* row = Group(w, c.group, &templ);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(templ, c.templ);
    EXPECT_EQ(On(row->GetBtn), c.get);
    EXPECT_EQ(On(row->GoBtn), c.go);
    EXPECT_EQ(On(row->Cover), c.cover);
    EXPECT_EQ(On(row->Times), c.times);
    for (auto& s : row->Slider_) EXPECT_EQ(On(s), !c.times);
    for (size_t j = 0; j < c.progress.size(); ++j) {
      EXPECT_EQ(row->text_progress[j].Get()->text(), c.progress[j]);
      EXPECT_EQ(On(row->grey_progress[j]), c.grey[j]) << j;
      EXPECT_EQ(On(row->image_progress[j]), !c.grey[j]) << j;
    }
    if (c.times) EXPECT_EQ(row->TimeNum.Get()->text(), c.timeNum);
    EXPECT_EQ(row->Cnt[0].Get()->text(), "Win games");
    EXPECT_EQ(row->ExpNum.Get()->text(), "40");
    EXPECT_TRUE(On(row->Icon));
    EXPECT_FLOAT_EQ(row->DefaultWid, 105.0f);  // a sprite item's box
  }
  // The bar fills to the share done.
  PassTaskItem* two = Group(w, 11);
  ASSERT_NE(two, nullptr);
  EXPECT_FLOAT_EQ(two->grey_progress[1].Get()->fillAmount(), 0.2f);
  EXPECT_FLOAT_EQ(two->image_progress[0].Get()->fillAmount(), 1.0f);
  // Recycled for a group without rewards: the former reward's icon and amount are gone.
  Game::Hall::Tasks bare = w->currentTasks[1];
  bare.rewards.clear();
  ASSERT_TRUE(On(two->Icon));
  two->SetItemData(w, bare, false);
  EXPECT_FALSE(On(two->Icon));
  EXPECT_EQ(two->ExpNum.Get()->text(), "");
}

TEST_F(PassTaskRowsTest, GoAndGetSendTheirRequestsWithTheirReports) {
  RedPoint(TaskRedPoint());
  PassWindow* w = Open(TaskDetail());
  ASSERT_NE(w, nullptr);
  PassTaskItem* get = Group(w, 11);
  ASSERT_NE(get, nullptr);
  server->Queue(PassMsgMgr::kTaskRewardPath,
                PassServer::AnswerText(200, kDuring, json{{"rewards", json::array({Item(1011, 40)})}, {"rewardInfo", ChangeValue()}}));
  Click(get->GetBtn.Get());
  ASSERT_TRUE(Answered(PassMsgMgr::kTaskRewardPath));
  EXPECT_EQ(server->RequestsOf(PassMsgMgr::kTaskRewardPath).back().body,
            (json{{"date", 20261231}, {"id", 11}, {"type", 3}}));
  Until([&] { return !Report(PassTaskItem::kGetReport).is_null(); });
  EXPECT_FALSE(Report(PassTaskItem::kGetReport).is_null());

  PassTaskItem* go = Group(w, 12);
  ASSERT_NE(go, nullptr);
  const size_t before = server->RequestsOf(PassMsgMgr::kServerTimePath).size();
  Click(go->GoBtn.Get());
  ASSERT_TRUE(Answered(PassMsgMgr::kServerTimePath, before + 1));
  Until([&] { return !Report(PassTaskItem::kGoReport).is_null(); });
  EXPECT_FALSE(Report(PassTaskItem::kGoReport).is_null());
}

TEST_F(PassTaskRowsTest, SubTabChoiceIsSavedReportedAndDecidesTheDots) {
  RedPoint(TaskRedPoint(true, true));
  PassWindow* w = Open(TaskDetail());
  ASSERT_NE(w, nullptr);
  // A claimable cycle task: the daily sub-tab is chosen and saved.
  EXPECT_FALSE(w->rewardViewShown);
  EXPECT_TRUE(w->dailyTabSelected);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PassWindow::kLastViewKey, -1), 2);
  Until([&] { return !Report(10027).is_null() && !Report(10024).is_null(); });
  EXPECT_FALSE(Report(10027).is_null());
  EXPECT_FALSE(Report(10024).is_null());  // the task page, entered by the window itself
  // Both sub-tab buttons stay hidden; both dots show.
  EXPECT_FALSE(On(w->ui.weekTab));
  EXPECT_FALSE(On(w->ui.dailyTab));
  EXPECT_TRUE(w->ui.dayRed.Get() && w->ui.dayRed.Get()->activeSelf());
  EXPECT_TRUE(w->ui.weekRed.Get() && w->ui.weekRed.Get()->activeSelf());
  EXPECT_TRUE(w->ui.daCheck.Get()->activeSelf());
  EXPECT_FALSE(w->ui.weCheck.Get()->activeSelf());
  w->SelectTaskTab(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PassWindow::kLastViewKey, -1), 1);
  EXPECT_TRUE(w->ui.weCheck.Get()->activeSelf());
  EXPECT_FALSE(w->ui.daCheck.Get()->activeSelf());
  Until([&] { return !Report(10028).is_null(); });
  EXPECT_FALSE(Report(10028).is_null());

  // The pass asks for the reward view (a claim elsewhere): the window goes there.
  UIEventControl::Dispatch(UIEventEnum::PassShowReward);
  EXPECT_TRUE(w->rewardViewShown);
  EXPECT_TRUE(On(w->ui.rewardList));
  EXPECT_FALSE(On(w->ui.taskView));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PassWindow::kLastViewKey, -1), 0);
  Until([&] { return !Report(10023).is_null(); });
  EXPECT_FALSE(Report(10023).is_null());
}

TEST_F(PassTaskRowsTest, TheBubbleStaysWithinItsLimitsAndItsArrowPointsAtTheItem) {
  RedPoint(RedPointData());
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  const float right = w->bubbleRightLimit, left = w->bubbleLeftLimit;
  ASSERT_GT(right, left);
  engine::GameObject* anchor = engine::GameObject::CreateUI("Anchor", w->skin.Get()->transform());
  engine::Canvas::ForceUpdateCanvases();
  w->ShowItemExplain("Head frame : Gold frame", anchor->transform());
  const float half = w->ui.bubbleBody.Get()->rect().width / 100.0f * 0.5f;
  ASSERT_GT(half, 0.0f);
  struct Case {
    float x;
    float bubbleX, arrowX;
  } cases[] = {
      {right + 3, right - half, right - 0.7f},          // far right: pinned, arrow at most 0.7 inside
      {right - half + 0.01f, right - half, right - half + 0.01f},
      {left - 3, left + half, left + 0.7f},             // far left
      {(left + right) / 2, (left + right) / 2, (left + right) / 2},  // in the middle: above the item
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    anchor->transform()->SetPosition(engine::Vector3(c.x, 1.0f, 0));
    w->ShowItemExplain("Head frame : Gold frame", anchor->transform());
    EXPECT_NEAR(w->ui.bubble.Get()->position().x, c.bubbleX, 1e-3);
    EXPECT_NEAR(w->ui.bubbleArrow.Get()->position().x, c.arrowX, 1e-3);
    EXPECT_NEAR(w->ui.bubble.Get()->position().y, 1.72f, 1e-3);
    EXPECT_NEAR(w->ui.bubbleArrow.Get()->position().y, 1.78f, 1e-3);
  }
  // A scroll of the level list hides it.
  w->ui.levelList.Get()->gameObject()->GetComponent<engine::ScrollRect>()->onValueChanged.Invoke(engine::Vector2(0.5f, 0));
  EXPECT_FALSE(On(w->ui.bubble));
}

// A task claimed from its row toasts the success and shows the group as received; a claim
// that finds the task time over, or an error code, never toasts the success.
TEST_F(PassTaskRowsTest, ClaimingATaskToastsTheSuccessOnlyWhenItWasClaimed) {
  RedPoint(TaskRedPoint());
  PassWindow* w = Open(TaskDetail());
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->rewardViewShown);
  json info = ChangeValue();
  info["weekTaskRewardReceive"] = false;
  const json claimed{{"taskType", 1},
                     {"taskIds", json::array({11})},
                     {"rewards", json::array({Item(1011, 40)})},
                     {"rewardInfo", info}};
  struct Case {
    const char* what;
    std::string answer;
    bool reloads, received;
  };
  const Case cases[] = {
      {"task time over", PassServer::AnswerText(3502, kDuring, nullptr), true, false},
      {"error code", PassServer::AnswerText(1001, kDuring, nullptr), false, false},
      {"claimed", PassServer::AnswerText(200, kDuring, claimed), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (auto* t = Trelm::UIFramwork::ToastManager::Current()) t->HideToast();
    PassTaskItem* row = Group(w, 11);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(On(row->GetBtn));
    const size_t claims = server->RequestsOf(PassMsgMgr::kTaskRewardPath).size();
    const size_t details = server->RequestsOf(PassMsgMgr::kDetailPath).size();
    // The task time over reloads the pass.
    if (c.reloads) server->Queue(PassMsgMgr::kDetailPath, PassServer::AnswerText(200, kDuring, TaskDetail()));
    server->Queue(PassMsgMgr::kTaskRewardPath, c.answer);
    Click(row->GetBtn.Get());
    ASSERT_TRUE(Answered(PassMsgMgr::kTaskRewardPath, claims + 1));
    if (c.reloads) {
      EXPECT_EQ(ToastText(), "Tasks refreshed");
      ASSERT_TRUE(Answered(PassMsgMgr::kDetailPath, details + 1));
    }
    Frame();
    if (c.received) {
      EXPECT_EQ(ToastText(), "Task reward claimed");
    } else {
      EXPECT_NE(ToastText(), "Task reward claimed");
      EXPECT_FALSE(ToastText().empty());
    }
    row = Group(w, 11);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(On(row->Cover), c.received);
    EXPECT_EQ(On(row->GetBtn), !c.received);
  }
}

// On the task view the claim-all button claims the tasks (type 3, not the levels) with its own
// report, and goes grey once the answer leaves no weekly task to claim, even with a level
// reward claimable on the other view.
TEST_F(PassTaskRowsTest, ClaimAllOnTheTaskViewClaimsTheTasksWithItsReport) {
  RedPoint(TaskRedPoint());
  PassWindow* w = Open(TaskDetail());
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->rewardViewShown);
  ASSERT_TRUE(On(w->ui.oneKey));
  EXPECT_FALSE(On(w->ui.oneKeyGrey));
  json info = ChangeValue();
  info["weekTaskRewardReceive"] = false;
  info["levelRewardReceive"] = true;
  const json got{{"taskType", 1},
                 {"taskIds", json::array({11})},
                 {"rewards", json::array({Item(1011, 40)})},
                 {"rewardInfo", info}};
  const size_t levels = server->RequestsOf(PassMsgMgr::kAllLevelPath).size();
  server->Queue(PassMsgMgr::kAllTaskPath, PassServer::AnswerText(200, kDuring, got));
  Click(w->ui.oneKey.Get());
  ASSERT_TRUE(Answered(PassMsgMgr::kAllTaskPath));
  EXPECT_EQ(server->RequestsOf(PassMsgMgr::kAllTaskPath).back().body, (json{{"activityId", kActivity}, {"type", 3}}));
  EXPECT_EQ(server->RequestsOf(PassMsgMgr::kAllLevelPath).size(), levels);
  ASSERT_TRUE(Until([&] { return !Report(10026).is_null(); }));
  EXPECT_TRUE(Report(10025).is_null());
  EXPECT_EQ(ToastText(), "Task reward claimed");
  PassTaskItem* row = Group(w, 11);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(On(row->Cover));
  EXPECT_FALSE(On(row->GetBtn));
  // Nothing left to claim on this view: the grey button, whose click sends nothing.
  EXPECT_FALSE(w->rewardViewShown);
  EXPECT_TRUE(On(w->ui.oneKeyGrey));
  EXPECT_FALSE(On(w->ui.oneKey));
  EXPECT_TRUE(On(w->ui.rewardRed));
  Click(w->ui.oneKeyGrey.Get());
  Run(0.5f);
  EXPECT_EQ(server->RequestsOf(PassMsgMgr::kAllTaskPath).size(), 1u);
  EXPECT_EQ(server->RequestsOf(PassMsgMgr::kAllLevelPath).size(), levels);
}

}  // namespace
}  // namespace passtest
