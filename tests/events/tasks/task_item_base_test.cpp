// The task row base: the task text in the saved language, the progress text and fill (no
// division by a count of 0 or less), the reward cells in order and which button shows per state.
#include <gtest/gtest.h>

#include <cmath>

#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "engine/player_prefs.h"
#include "engine/ui/image.h"
#include "events/common/event_reward_item_base.h"
#include "events/signin/sign_fixture.h"
#include "events/tasks/event_task_item_base.h"
#include "support/ui_builders.h"
#include "ui/text/text_pro.h"

namespace signtest {
namespace {

using Game::Hall::DailyTaskDescribe;
using Game::Hall::EventRewardItemBase;
using Game::Hall::EventTaskItemBase;
using Game::Hall::TaskContentInfo;

// Builds task rows by hand from plain objects, so the row component can be tested without a
// template. MakeRow gives the objects and Task the data to put in them.
class TaskItemBaseTest : public SignTest {
 protected:
  // A row with three reward cells, as the row templates carry it.
  EventTaskItemBase* MakeRow() {
    engine::GameObject* go = engine::GameObject::Create("Row");
    auto* t = go->transform();
    testsupport::PlaceUI("describe", t, {0, 0}, {300, 40})->AddComponent<Trelm::UGUIPro::TextPro>();
    testsupport::PlaceUI("progress", t, {0, -40}, {300, 40})->AddComponent<Trelm::UGUIPro::TextPro>();
    testsupport::PlaceUI("fill", t, {0, -80}, {300, 20})->AddComponent<engine::Image>();
    // These three need no component, since the tests only read whether each object is active.
    for (const char* n : {"mask", "collect", "go"}) testsupport::PlaceUI(n, t, {0, 0}, {10, 10});
    engine::GameObject* list = testsupport::PlaceUI("rewards", t, {0, 60}, {300, 80});
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* cell = testsupport::PlaceUI("cell" + std::to_string(i), list->transform(), {i * 90.0f, 0}, {80, 80});
      testsupport::PlaceUI("icon", cell->transform(), {0, 0}, {60, 60})->AddComponent<engine::Image>();
      testsupport::PlaceUI("count", cell->transform(), {0, -30}, {80, 20})->AddComponent<Trelm::UGUIPro::TextPro>();
      // The paths are relative to the cell, so the same two names work in each of the three cells.
      cell->AddComponent<EventRewardItemBase>()->fieldPaths = {{"image_reward", "icon"}, {"text_number", "count"}};
    }
    auto* row = go->AddComponent<EventTaskItemBase>();
    // Maps each field of the row to the child created above, so a renamed child must be renamed
    // here too. The rewardItemList entry names the parent of the cells, and the test expects the
    // three cells as its elements.
    row->fieldPaths = {{"text_describe", "describe"}, {"text_progress", "progress"}, {"image_progress", "fill"},
                       {"mask", "mask"},          {"collectBtn", "collect"},     {"goBtn", "go"},
                       {"rewardItemList", "rewards"}};
    return row;
  }
  // Reward counts grow by ten with the position, so three rewards carry 10, 20 and 30 and a cell
  // filled out of order shows the wrong number.
  static TaskContentInfo Task(int32_t state, int64_t done, int64_t count, size_t rewards) {
    TaskContentInfo t;
    t.state = state;
    t.completeCount = done;
    t.count = count;
    t.content = {{"Win 3 games", 1}, {"Menang 3 kali", 2}};
    for (size_t i = 0; i < rewards; ++i) {
      Game::Hall::EventRewardInfo r;
      r.id = i == 0 ? 1 : 1006;
      r.count = 10 * static_cast<int64_t>(i + 1);
      t.rewards.push_back(r);
    }
    return t;
  }
};

TEST_F(TaskItemBaseTest, TheTextIsTheLastEntryOfTheSavedLanguageWithZeroReadAsTwo) {
  struct Row {
    int32_t saved;
    std::vector<DailyTaskDescribe> content;
    const char* shown;
  };
  // A saved 0 picks the entry of language 2. When two entries share the language the later one
  // wins, and when none matches the text is empty rather than taken from another language.
  const std::vector<Row> rows = {
      {0, {{"Win", 1}, {"Menang", 2}}, "Menang"},
      {1, {{"Win", 1}, {"Menang", 2}}, "Win"},
      {2, {{"Menang", 2}, {"Menang lagi", 2}}, "Menang lagi"},
      {1, {{"Menang", 2}}, ""},
      {2, {}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    engine::PlayerPrefs::SetInt(Trelm::UGUIPro::LocalizationManager::kLanguagePrefKey, row.saved);
    EXPECT_EQ(EventTaskItemBase::GetDescribeText(row.content), row.shown);
  }
}

TEST_F(TaskItemBaseTest, ProgressButtonsAndRewardCellsFollowTheTask) {
  // Fixes the language to 1, so the describe text is "Win 3 games" in each case.
  engine::PlayerPrefs::SetInt(Trelm::UGUIPro::LocalizationManager::kLanguagePrefKey, 1);
  // One row serves all the cases, so whatever an earlier case left must be overwritten: going from
  // three rewards to one has to hide two cells again.
  EventTaskItemBase* row = MakeRow();
  struct Row {
    int32_t state;
    int64_t done, count;
    size_t rewards;
    float fill;
    bool go, collect, mask;
  };
  // State 0 shows go, 1 shows collect and -1 shows the mask, one at a time. 3 of 6 fills half the
  // bar, while counts of 0 and -4 leave it empty.
  for (const Row r : {Row{0, 3, 6, 2, 0.5f, true, false, false}, Row{1, 6, 6, 3, 1.0f, false, true, false},
                      Row{-1, 6, 6, 1, 1.0f, false, false, true}, Row{0, 5, 0, 0, 0.0f, true, false, false},
                      Row{0, 2, -4, 0, 0.0f, true, false, false}}) {
    SCOPED_TRACE(std::to_string(r.state) + " " + std::to_string(r.done) + "/" + std::to_string(r.count));
    const TaskContentInfo task = Task(r.state, r.done, r.count, r.rewards);
    row->SetItemData(&task);
    EXPECT_EQ(row->text_describe->text(), "Win 3 games");
    // The expected text uses the same money helper, so this checks the "done/count" layout and not
    // the number format. A count of 0 or less is still printed as it is.
    EXPECT_EQ(row->text_progress->text(), VantHelper::OptimizeMoney(r.done) + "/" + VantHelper::OptimizeMoney(r.count));
    const float fill = row->image_progress->fillAmount();
    // An unguarded 5 / 0 in floating point would be infinite and fail here; 2 / -4 would be a
    // finite -0.5, which the next check catches.
    EXPECT_TRUE(std::isfinite(fill));
    EXPECT_FLOAT_EQ(fill, r.fill);
    EXPECT_EQ(row->goBtn->activeSelf(), r.go);
    EXPECT_EQ(row->collectBtn->activeSelf(), r.collect);
    EXPECT_EQ(row->mask->activeSelf(), r.mask);
    // Fatal, because the loop below indexes three cells.
    ASSERT_EQ(row->rewardItemList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EventRewardItemBase* cell = row->rewardItemList[i].Get();
      EXPECT_EQ(cell->gameObject()->activeSelf(), i < r.rewards) << i;
      // Only active cells have their text checked; a hidden one may keep an old number.
      if (i < r.rewards) EXPECT_EQ(cell->text_number->text(), std::to_string(10 * (i + 1))) << i;
    }
  }
  // A null task leaves the row as it was.
  row->SetItemData(nullptr);
  // 2 and -4 come from the last case of the loop.
  EXPECT_EQ(row->text_progress->text(), VantHelper::OptimizeMoney(2) + "/" + VantHelper::OptimizeMoney(-4));
  // The task objects of the loop are gone by now, so the count is read from what the row itself
  // kept. The check is fatal because the next line dereferences the optional.
  ASSERT_TRUE(row->taskInfo.has_value());
  EXPECT_EQ(row->taskInfo->count, -4);
}

}  // namespace
}  // namespace signtest
