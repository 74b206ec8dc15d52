// The season pass window's two views rendered as a player sees them and read by their pixels:
// the reward view's level rows (claimable glow, received cover, the not-reached shade, the
// lock line) and the task view's headers and rows (get and go buttons, the received cover).
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "events/pass/pass_items.h"
#include "events/pass/pass_window_fixture.h"
#include "shop/screen_pixels.h"
#include "support/screenshot.h"

namespace passtest {
namespace {

using Game::Hall::PassLevelItem;
using Game::Hall::PassTaskItem;
using shoptest::NearColour;
using shoptest::PixelOf;

class PassViewsScreenTest : public PassWindowTest {
 protected:
  engine::LoopListViewItem2* ShownAt(engine::LoopListView2* list, std::int32_t index) {
    return list ? list->GetShownItemByItemIndex(index) : nullptr;
  }
};

TEST_F(PassViewsScreenTest, RewardViewShowsEachRowsStateByItsColours) {
  RedPoint(RedPointData());
  // The player at level 4: levels 1 and 2 received, 3 and 4 claimable, 5 the next, 6 on beyond.
  json d = DetailData(1, 30, 4);
  for (auto& row : d["levelRewards"]) {
    row["freeRewards"] = json::array({Item(1011, 500)});
    row["payRewards"] = json::array({Item(1001, 1, 4320)});
  }
  d["receiveRewardFreeLevels"] = json::array({1, 2});
  PassWindow* w = Open(d);
  ASSERT_NE(w, nullptr);
  engine::LoopListView2* list = w->ui.levelList.Get();
  ASSERT_NE(list, nullptr);
  list->MovePanelToItemIndex(0);
  Frame();
  engine::Canvas::ForceUpdateCanvases();
  auto shot = testsupport::Screenshot("pass_window_reward_view");
  ASSERT_NE(shot, nullptr);
  // Eight rows across the view: the header and levels 1 to 7.
  for (std::int32_t i = 0; i < 8; ++i) ASSERT_NE(ShownAt(list, i), nullptr) << i;
  auto row = [&](std::int32_t level) { return ShownAt(list, level)->gameObject()->GetComponent<PassLevelItem>(); };
  const engine::Color32 glow(77, 255, 102, 255), freeButton(64, 115, 191, 255);
  for (std::int32_t level : {3, 4}) {
    SCOPED_TRACE(level);
    // The green glow frames the free half of a claimable level.
    EXPECT_TRUE(NearColour(PixelOf(*shot, row(level)->FreeEffect.Get()->GetComponent<engine::Image>(), 0.5f, 0.99f), glow));
    EXPECT_TRUE(NearColour(PixelOf(*shot, row(level)->FreeBtn.Get(), 0.05f, 0.5f), freeButton));
  }
  // A received reward is covered: its button's blue is darkened.
  const engine::Color32 covered = PixelOf(*shot, row(1)->FreeBtn.Get(), 0.05f, 0.5f);
  EXPECT_LT(covered.b, 120);
  EXPECT_FALSE(NearColour(covered, freeButton, 30));
  EXPECT_FALSE(NearColour(PixelOf(*shot, row(1)->FreeBtn.Get(), 0.5f, 1.02f), glow, 30));
  // Beyond the player's level the shade darkens the whole row; the next level has the pink line.
  for (std::int32_t level : {5, 6}) {
    const engine::Color32 shaded = PixelOf(*shot, row(level)->FreeBtn.Get(), 0.05f, 0.5f);
    EXPECT_LT(shaded.b, 110) << level;
  }
  EXPECT_TRUE(NearColour(PixelOf(*shot, row(5)->LockLine.Get()->GetComponent<engine::Image>(), 0.5f, 0.5f),
                         engine::Color32(255, 51, 153, 255), 60));
  EXPECT_EQ(row(6)->LockLine.Get()->activeSelf(), false);
  // Level numbers are drawn on the rows.
  const engine::RectInt numRect = testsupport::ScreenRectOf(row(4)->LevelNum.Get());
  const int fontPx = static_cast<int>(34.0f * numRect.height / 50.0f + 0.5f);
  EXPECT_TRUE(testsupport::ShowsText(*shot, numRect, "4", fontPx, testsupport::Ink::LighterThan(110)));
}

TEST_F(PassViewsScreenTest, TaskViewShowsHeadersAndRowsWithTheirButtons) {
  json r = RedPointData();
  r["levelRewardReceive"] = false;
  r["weekTaskRewardReceive"] = true;
  RedPoint(r);
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->rewardViewShown);
  engine::LoopListView2* list = w->ui.taskList.Get();
  ASSERT_NE(list, nullptr);
  Frame();
  engine::Canvas::ForceUpdateCanvases();
  auto shot = testsupport::Screenshot("pass_window_task_view");
  ASSERT_NE(shot, nullptr);
  // [-1, 12 (200, claimable), 13 (50, claimable)... ]: the list as the logic ordered it.
  ASSERT_GE(w->currentTasks.size(), 4u);
  ASSERT_EQ(w->currentTasks[0].groupId, -1);
  engine::LoopListViewItem2* header = ShownAt(list, 0);
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(NearColour(PixelOf(*shot, header->gameObject()->GetComponent<engine::Image>(), 0.02f, 0.5f),
                         engine::Color32(26, 89, 153, 255)));
  const engine::Color32 get(51, 191, 77, 255), go(64, 140, 230, 255);
  for (std::int32_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    engine::LoopListViewItem2* item = ShownAt(list, i);
    ASSERT_NE(item, nullptr);
    auto* row = item->gameObject()->GetComponent<PassTaskItem>();
    ASSERT_NE(row, nullptr);
    const auto state = w->currentTasks[i].state;
    if (state == 1) EXPECT_TRUE(NearColour(PixelOf(*shot, row->GetBtn.Get(), 0.05f, 0.5f), get));
    if (state == 0) EXPECT_TRUE(NearColour(PixelOf(*shot, row->GoBtn.Get(), 0.05f, 0.5f), go));
    // The bar is green over its first fifth (2 of 10) and dark beyond.
    EXPECT_TRUE(NearColour(PixelOf(*shot, row->image_progress[0].Get(), 0.1f, 0.5f), engine::Color32(51, 217, 89, 255), 30));
    EXPECT_TRUE(NearColour(PixelOf(*shot, row->image_progress[0].Get(), 0.6f, 0.5f), engine::Color32(51, 51, 64, 255), 20));
    // The row's ground shows left of its texts.
    EXPECT_TRUE(NearColour(PixelOf(*shot, item->gameObject()->GetComponent<engine::Image>(), 0.01f, 0.5f),
                           engine::Color32(46, 41, 77, 255)));
  }
}

}  // namespace
}  // namespace passtest
