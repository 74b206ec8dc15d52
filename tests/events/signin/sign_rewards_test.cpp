// The rewards-received pop-up of the sign-ins, the daily tasks and the level rewards, opened by
// the sign-in logic over the signed-in hall: one entry per reward, thirty-day lifetimes in days,
// the title, the confirm that gives the activity root its mask back, and no pop-up outside the
// hall world.
#include <gtest/gtest.h>

#include "core/world_manager.h"
#include "engine/ui/canvas.h"
#include "events/signin/event_daily_sign_logic_ctrl.h"
#include "events/signin/sign_fixture.h"
#include "hall/hall_window_hooks.h"
#include "hall/items_get_window.h"
#include "ui/text/text_pro.h"

namespace signtest {
namespace {

using Game::Hall::EventDailySignLogicCtrl;
using Game::Hall::EventRewardInfo;
using Game::Hall::EventRewardThirty;
using Game::Hall::ItemsGetWindow;
using Trelm::UIFramwork::UIManager;

EventRewardInfo R(int32_t id, int64_t count) {
  EventRewardInfo r;
  r.id = id;
  r.count = count;
  return r;
}
EventRewardThirty T(int32_t id, int64_t count, int32_t hours) {
  EventRewardThirty r;
  r.id = id;
  r.count = count;
  r.hours = hours;
  return r;
}

class SignRewardsTest : public SignTest {
 protected:
  // Null both when the window was never opened and when it is merely hidden, so a null result
  // after Hide() shows that no new pop-up came.
  ItemsGetWindow* Received() {
    auto* w = dynamic_cast<ItemsGetWindow*>(UIManager::Instance().GetWindw("ItemsGetWindow"));
    return w && w->Visible ? w : nullptr;
  }
  struct Entry {
    int32_t id;
    int64_t num;
    int32_t days;  // -100: a plain item
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> Entries(ItemsGetWindow* w) {
    std::vector<Entry> out;
    for (const auto& item : w->items()) {
      const auto* limited = dynamic_cast<const LimitItem*>(item.get());
      // The marker for a plain item has to lie outside the real day values: a limited item can
      // itself hold -1, as the second list below shows.
      out.push_back({item->id, item->num, limited ? limited->day : -100});
    }
    return out;
  }
};

TEST_F(SignRewardsTest, OneEntryPerRewardAndThirtyDayLifetimesInWholeDays) {
  // The two rewards of id 1 must stay two entries in the order given; they are not added up to
  // 150.
  EventDailySignLogicCtrl::HandleRewardInfo(std::vector<EventRewardInfo>{R(1, 100), R(1, 50), R(2, 5)});
  Run(0.2f);
  ItemsGetWindow* w = Received();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Entries(w), (std::vector<Entry>{{1, 100, -100}, {1, 50, -100}, {2, 5, -100}}));
  EXPECT_FALSE(w->dataComponent()->TitleText->gameObject()->activeSelf());
  w->Hide();
  Run(0.2f);

  // Despite its name, `hours` is turned into days by 1440: 2880 gives 2, 1439 is cut down to 0,
  // and -1 stays -1 instead of being rounded to 0. Even the reward of id 1 becomes a limited item
  // here.
  EventDailySignLogicCtrl::HandleThirtyRewardInfo(
      std::vector<EventRewardThirty>{T(2050, 1, 2880), T(2051, 1, 0), T(1, 300, -1), T(2052, 1, 1439)});
  Run(0.2f);
  w = Received();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Entries(w), (std::vector<Entry>{{2050, 1, 2}, {2051, 1, 0}, {1, 300, -1}, {2052, 1, 0}}));
  // Only the thirty-day path shows the title, with the fixture's "SignTip" text; the plain list
  // above left it inactive.
  EXPECT_EQ(w->dataComponent()->TitleText->text(), "Signed");
  w->Hide();
  Run(0.2f);

  // No list: nothing opens.
  EventDailySignLogicCtrl::HandleRewardInfo(std::nullopt);
  Run(0.2f);
  EXPECT_EQ(Received(), nullptr);
}

TEST_F(SignRewardsTest, ConfirmGivesTheOpenActivityWindowItsMaskBack) {
  Game::Hall::HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, Game::Hall::PageOpen{0});
  Run(0.2f);
  auto* root = UIManager::Instance().GetWindw("EventRootWindow");
  ASSERT_TRUE(root && root->Visible);
  // The mask is taken before the pop-up opens, so the same CanvasGroup is read while it is covered
  // (0) and after the confirm (1).
  auto* mask = root->WindowTransform->Find("UIMask")->gameObject()->GetComponent<engine::CanvasGroup>();
  EventDailySignLogicCtrl::HandleRewardInfo(std::vector<EventRewardInfo>{R(1, 100)});
  Run(0.5f);
  ASSERT_NE(Received(), nullptr);
  // The single-mask rule gave the mask to the pop-up.
  EXPECT_FLOAT_EQ(mask->alpha, 0.0f);
  Click(Received()->dataComponent()->SureButton.Get());
  Run(0.5f);
  EXPECT_EQ(Received(), nullptr);
  EXPECT_FLOAT_EQ(mask->alpha, 1.0f);
}

TEST_F(SignRewardsTest, NoPopUpOutsideTheHallWorld) {
  const auto saved = WorldManager::curWorldEnum;
  // The world value is static, so it is put back before the check. The frames run while it still
  // says DominoWorld, so a pop-up opened a few frames late would also meet that world.
  WorldManager::curWorldEnum = WorldEnum::DominoWorld;
  EventDailySignLogicCtrl::HandleRewardInfo(std::vector<EventRewardInfo>{R(1, 100)});
  EventDailySignLogicCtrl::HandleThirtyRewardInfo(std::vector<EventRewardThirty>{T(1, 100, 0)});
  Run(0.2f);
  WorldManager::curWorldEnum = saved;
  EXPECT_EQ(Received(), nullptr);
}

}  // namespace
}  // namespace signtest
