// The event reward pop-up from its real template over the signed-in hall: its two lists (cells
// copied by the list views), their widths and places, the go button, the explanation, its two
// buttons under injected clicks, the icons given back on hide and loaded again on show, and its
// look on screen; the reward cell base.
#include <gtest/gtest.h>

#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "events/common/event_reward_item_base.h"
#include "events/common/event_reward_window.h"
#include "events/root/event_root_window.h"
#include "events/signin/sign_fixture.h"
#include "core/util/vant_helper.h"
#include "hall/hall_window_hooks.h"
#include "support/ui_builders.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/text/text_pro.h"

namespace signtest {
namespace {

using Game::Hall::EventRewardItemBase;
using Game::Hall::EventRewardWindow;
using Game::Hall::EventRewardWindowItem;
using Trelm::UIFramwork::UIManager;

const engine::Color32 kPlate(250, 219, 140, 255);
const engine::Color32 kSkin(255, 0, 255, 255);

std::vector<PassItem> Rewards(std::vector<int32_t> ids) {
  std::vector<PassItem> out;
  for (size_t i = 0; i < ids.size(); ++i) out.emplace_back(ids[i], static_cast<int64_t>(100 * (i + 1)));
  return out;
}

class EventRewardWindowTest : public SignTest {
 protected:
  EventRewardWindow* Open(const std::vector<PassItem>& today, const std::vector<PassItem>& tomorrow,
                          std::function<void()> onSure = nullptr, std::function<void()> onGo = nullptr,
                          const std::string& explain = "RewardTip") {
    auto* w = UIManager::Instance().PopUpWindow<EventRewardWindow>();
    EXPECT_NE(w, nullptr);
    if (!w) return nullptr;
    w->ShowItems(today, tomorrow, std::move(onSure), "GotoWear", std::move(onGo), explain);
    Run(0.1f);
    return w;
  }
  // The cells the list shows now, in index order.
  static std::vector<EventRewardWindowItem*> Cells(engine::LoopListView2* list) {
    std::vector<EventRewardWindowItem*> out;
    for (int32_t i = 0; i < list->ShownItemCount(); ++i)
      if (auto* item = list->GetShownItemByIndex(i)) out.push_back(item->gameObject()->GetComponent<EventRewardWindowItem>());
    return out;
  }
  static bool Shown(const char* name) {
    auto* w = UIManager::Instance().GetWindw(name);
    return w && w->Visible;
  }
};

TEST_F(EventRewardWindowTest, ListsShrinkToTheirCellsUpToFiveAndScrollInsideTheirFrameFromSix) {
  struct Row {
    size_t today, tomorrow;
  };
  for (const Row row : {Row{3, 2}, Row{1, 7}, Row{6, 5}}) {
    SCOPED_TRACE(std::to_string(row.today) + "/" + std::to_string(row.tomorrow));
    std::vector<int32_t> a(row.today, 1), b(row.tomorrow, 2);
    EventRewardWindow* w = Open(Rewards(a), Rewards(b));
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    struct ListCase {
      engine::LoopListView2* list;
      size_t n;
      float frame;
      engine::Vector3 place;
    };
    for (const ListCase c : {ListCase{d->topLoopListLoopListView2.Get(), row.today, w->topTemplateWidth(), w->topTemplatePosition()},
                             ListCase{d->buttomLoopListLoopListView2.Get(), row.tomorrow, w->bottomTemplateWidth(),
                                      w->bottomTemplatePosition()}}) {
      const bool scrolls = c.n > 5;
      EXPECT_EQ(c.list->scrollRect()->horizontal, scrolls);
      // The template's cell is 180 wide; the frame of both lists is 1000.
      EXPECT_FLOAT_EQ(c.frame, 1000.0f);
      EXPECT_FLOAT_EQ(c.list->gameObject()->rectTransform()->rect().width, scrolls ? 1000.0f : 180.0f * c.n);
      EXPECT_EQ(c.list->transform()->localPosition(), c.place);
      // Every cell in view is a copy showing its reward.
      const auto cells = Cells(c.list);
      // 1000 / 180: five whole cells and part of a sixth in view, the list makes one more ahead.
      if (scrolls) {
        EXPECT_GE(cells.size(), 6u);
        EXPECT_LE(cells.size(), c.n);
      } else {
        ASSERT_EQ(cells.size(), c.n);
      }
      for (size_t i = 0; i < cells.size(); ++i) {
        ASSERT_NE(cells[i], nullptr);
        EXPECT_EQ(cells[i]->num->text(), std::to_string(100 * (i + 1)));
      }
    }
    w->Hide();
    Run(0.1f);
  }
}

TEST_F(EventRewardWindowTest, GoButtonOnlyForADecorationAndTheExplanationAsKeyOrAsText) {
  struct Row {
    std::vector<int32_t> today;
    bool go;
    const char* explain;
    const char* shown;
  };
  for (const Row& row : {Row{{1001, 1500}, false, "RewardTip", "Come back tomorrow"},
                         Row{{1001, 2000}, false, "Day 3 opens tomorrow", "Day 3 opens tomorrow"},
                         Row{{1, 2050}, true, "", ""}}) {
    SCOPED_TRACE(row.shown);
    EventRewardWindow* w = Open(Rewards(row.today), Rewards({2}), nullptr, nullptr, row.explain);
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    EXPECT_EQ(d->goBtnButton->gameObject()->activeSelf(), row.go);
    EXPECT_EQ(d->ExplainText->text(), row.shown);
    if (row.go) EXPECT_EQ(d->goText->text(), "Wear it");
  }
}

TEST_F(EventRewardWindowTest, OkRunsItsActionThenHidesAndGoAlsoHidesTheActivityWindows) {
  // The activity root is open below the pop-up.
  Game::Hall::HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, Game::Hall::PageOpen{0});
  Run(0.1f);
  ASSERT_TRUE(Shown("EventRootWindow"));
  std::vector<std::string> ran;
  EventRewardWindow* w = Open(
      Rewards({2050}), Rewards({1}), [&] { ran.push_back(Shown("EventRewardWindow") ? "sure while shown" : "sure late"); },
      [&] { ran.push_back(Shown("EventRewardWindow") ? "go while shown" : "go late"); });
  ASSERT_NE(w, nullptr);
  Click(w->dataComponent()->oKBtnButton.Get());
  Run(0.5f);
  EXPECT_EQ(ran, std::vector<std::string>{"sure while shown"});
  EXPECT_FALSE(Shown("EventRewardWindow"));
  EXPECT_TRUE(Shown("EventRootWindow"));

  w = Open(Rewards({2050}), Rewards({1}), [&] { ran.push_back("sure"); },
           [&] { ran.push_back(Shown("EventRootWindow") ? "go while shown" : "go late"); });
  Click(w->dataComponent()->goBtnButton.Get());
  Run(0.5f);
  EXPECT_EQ(ran, (std::vector<std::string>{"sure while shown", "go while shown"}));
  EXPECT_FALSE(Shown("EventRootWindow"));
}

TEST_F(EventRewardWindowTest, HidingGivesBackEveryIconAndShowingLoadsThemAgainWithTheBonusSound) {
  EventRewardWindow* w = Open(Rewards({1, 2, 2050}), Rewards({1001, 3}));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(EventRewardWindow::kBonusSound)), 1);
  auto sorted = [](std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted(FixtureSkin::loads), (std::vector<int32_t>{1, 2, 3, 1001, 2050}));
  EXPECT_TRUE(FixtureSkin::released.empty());
  EXPECT_EQ(w->HideActionSize(), 5u);
  w->Hide();
  Run(0.5f);
  EXPECT_EQ(sorted(FixtureSkin::released), (std::vector<int32_t>{1, 2, 3, 1001, 2050}));
  EXPECT_EQ(w->HideActionSize(), 0u);
  // Shown again with the same rewards: the icons come anew.
  FixtureSkin::loads.clear();
  w = Open(Rewards({1, 2, 2050}), Rewards({1001, 3}));
  EXPECT_EQ(sorted(FixtureSkin::loads), (std::vector<int32_t>{1, 2, 3, 1001, 2050}));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(EventRewardWindow::kBonusSound)), 2);
  // Refilled with other rewards: copies come back from the list's pool in any order, but every
  // cell shows its own reward and no icon is held twice or left behind.
  FixtureSkin::loads.clear();
  FixtureSkin::released.clear();
  w->ShowItems(Rewards({3, 2, 2050}), Rewards({1001, 3}), nullptr, "", nullptr, "");
  Run(0.1f);
  std::vector<int32_t> shown;
  for (auto* list : {w->dataComponent()->topLoopListLoopListView2.Get(), w->dataComponent()->buttomLoopListLoopListView2.Get()})
    for (EventRewardWindowItem* cell : Cells(list)) shown.push_back(cell->ShownId());
  EXPECT_EQ(sorted(shown), (std::vector<int32_t>{2, 3, 3, 1001, 2050}));
  EXPECT_EQ(FixtureSkin::loads.size(), FixtureSkin::released.size());
  EXPECT_EQ(w->HideActionSize(), 5u);
}

TEST_F(EventRewardWindowTest, OnScreen) {
  EventRewardWindow* w = Open(Rewards({1, 2, 2050}), Rewards({1001, 3}));
  ASSERT_NE(w, nullptr);
  auto shot = testsupport::Screenshot("event_reward_window");
  ASSERT_NE(shot, nullptr);
  auto* d = w->dataComponent();
  for (engine::LoopListView2* list : {d->topLoopListLoopListView2.Get(), d->buttomLoopListLoopListView2.Get()}) {
    const auto cells = Cells(list);
    ASSERT_FALSE(cells.empty());
    for (EventRewardWindowItem* cell : cells) {
      // The icon (the skin) in the middle of its root, the plate beside it.
      EXPECT_TRUE(Near(MiddlePixel(cell->transform()->Find("root")), kSkin));
      const engine::RectInt r = testsupport::ScreenRectOf(cell);
      EXPECT_TRUE(Near(engine::ScreenCapture::ReadScreenPixels({r.x + r.width / 8, r.y + r.height / 2, 1, 1}).front(), kPlate));
      EXPECT_TRUE(testsupport::DrawsText(cell->num.Get(), cell->num->text(), testsupport::Ink::DarkerThan(140)));
    }
  }
  // The shrunk upper list is centred in its frame: nothing of a plate beyond its three cells.
  const engine::RectInt top = testsupport::ScreenRectOf(d->topLoopListLoopListView2.Get());
  const auto outside = engine::ScreenCapture::ReadScreenPixels({top.x - 40, top.y + top.height / 2, 1, 1}).front();
  EXPECT_FALSE(Near(outside, kPlate));
  EXPECT_TRUE(testsupport::DrawsText(d->ExplainText.Get(), "Come back tomorrow", testsupport::Ink::DarkerThan(140)));
}

// A reward cell with its two parts, as the task rows' templates carry it.
TEST_F(EventRewardWindowTest, RewardCellShowsTheItemSpriteAndCountAndKeepsThemForNull) {
  engine::GameObject* go = engine::GameObject::Create("Cell");
  testsupport::PlaceUI("icon", go->transform(), {0, 0}, {80, 80})->AddComponent<engine::Image>();
  testsupport::PlaceUI("count", go->transform(), {0, -50}, {80, 30})->AddComponent<Trelm::UGUIPro::TextPro>();
  auto* probe = go->AddComponent<EventRewardItemBase>();
  probe->fieldPaths = {{"image_reward", "icon"}, {"text_number", "count"}};
  auto* cell = go->GetComponent<EventRewardItemBase>();
  ASSERT_NE(cell, nullptr);
  Game::Hall::EventRewardInfo reward;
  reward.id = 1001;
  reward.count = 12500;
  cell->SetItemData(&reward);
  ASSERT_NE(cell->image_reward->sprite(), nullptr);
  EXPECT_EQ(cell->image_reward->sprite()->name(), "1001");
  EXPECT_EQ(cell->text_number->text(), VantHelper::OptimizeMoney(12500));
  cell->SetItemData(nullptr);
  EXPECT_EQ(cell->image_reward->sprite()->name(), "1001");
  EXPECT_EQ(cell->text_number->text(), VantHelper::OptimizeMoney(12500));
  ASSERT_TRUE(cell->rewardInfo.has_value());
  EXPECT_EQ(cell->rewardInfo->id, 1001);
}

}  // namespace
}  // namespace signtest
