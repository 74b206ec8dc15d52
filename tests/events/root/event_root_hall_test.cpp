// The hall's ways into the activity root: its buttons open the root on their pages through the
// installed hand-over, the seven-reward button follows the list, and the activity-button rows
// are ordered by the hall login's activity icons.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "events/root/activity_btns.h"
#include "events/root/event_root_fixture.h"
#include "events/root/event_root_window.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window.h"

namespace eventroottest {
namespace {

using Game::Hall::ActivityBtns;
using Game::Hall::EventRootWindow;
using Trelm::UIFramwork::UIManager;

class EventRootHallTest : public EventRootTest {
 protected:
  // Takes the hall window that is already there and pops one up only when there is none, so
  // repeated calls in a test work on the same window.
  Game::Hall::HallWindow* Hall() {
    auto* hall = UIManager::Instance().GetWindw<Game::Hall::HallWindow>();
    if (!hall) hall = UIManager::Instance().PopUpWindow<Game::Hall::HallWindow>();
    return hall;
  }
  // Null both when the root was never made and when it is hidden, because a closed window may
  // still be found by name. That lets the tests poll this with Until after each press.
  EventRootWindow* Root() {
    auto* w = dynamic_cast<EventRootWindow*>(UIManager::Instance().GetWindw("EventRootWindow"));
    return w && w->Visible ? w : nullptr;
  }
  // The children's names by sibling index, which is the order the row lays them out in.
  static std::vector<std::string> Order(engine::Transform* row) {
    std::vector<std::string> names;
    for (int i = 0; i < row->childCount(); ++i) names.push_back(row->GetChild(i)->name());
    return names;
  }
};

TEST_F(EventRootHallTest, TheHallsButtonsOpenTheRootOnTheirPages) {
  const Json list = Json::array({Activity(701, 2, "Tasks"), Activity(702, 8, "Rewards"), Activity(703, 6, "Levels")});
  Answer(EventRootMsgMgr::kActivityListPath, ListAnswer(list));
  Game::Hall::HallWindow* hall = Hall();
  ASSERT_NE(hall, nullptr);
  auto* d = hall->dataComponent();
  ASSERT_NE(d, nullptr);
  // Switched off by hand first, so that finding it active after List shows that handling the
  // answer turned it on.
  d->EventSevenRewardButton->gameObject()->SetActive(false);
  List(ListAnswer(list));
  // The list holds the seven-reward event: its button shows.
  EXPECT_TRUE(d->EventSevenRewardButton->gameObject()->activeSelf());
  struct Row {
    const char* button;
    std::function<void()> press;
    int32_t page;
  };
  const std::vector<Row> rows = {
      {"activity", [&] { Click(d->EventsButton.Get()); }, 2},  // no page: the first tab
      {"seven-reward", [&] { Click(d->EventSevenRewardButton.Get()); }, 8},
      {"daily task", [&] { hall->OnDailyTaskClick(); }, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    row.press();
    ASSERT_TRUE(Until([&] { return Root() != nullptr; }));
    EXPECT_EQ(Root()->currentWindow, row.page);
    Root()->Hide();
    Frame();
    // The page choice lives in the shared data manager and outlasts the window. Without the reset,
    // the next row could open on the page left by this one instead of its own.
    data()->showWindow = 0;
  }
  // The invite link's path opens it on the page chosen before.
  data()->showWindow = 6;
  Game::Hall::HallHooks::openActivityRootWindow();
  ASSERT_TRUE(Until([&] { return Root() != nullptr; }));
  EXPECT_EQ(Root()->currentWindow, 6);
}

TEST_F(EventRootHallTest, TheActivityIconsPutTheirButtonsFirstInTheListsOrder) {
  struct Row {
    std::vector<int32_t> icons;
    std::vector<std::string> order;
  };
  const std::vector<std::string> children = {"[Button]PackGift", "Other", "[Button]Pass", "[Button]EventOperations",
                                             "[Button]EventSevenReward"};
  // With icons 8 and 4, the seven-reward button comes first and the pass second; the three
  // children without a matching icon follow in their old order. In the second row 99 matches no
  // button and is passed over, so 7 alone moves the operations button to the front. With no match
  // at all, or no icons, the row stays as built.
  const std::vector<Row> rows = {
      {{8, 4}, {"[Button]EventSevenReward", "[Button]Pass", "[Button]PackGift", "Other", "[Button]EventOperations"}},
      {{99, 7}, {"[Button]EventOperations", "[Button]PackGift", "Other", "[Button]Pass", "[Button]EventSevenReward"}},
      {{99}, children},
      {{}, children},
  };
  for (const Row& row : rows) {
    hallData()->ActivityIcons = row.icons;
    auto* go = engine::GameObject::CreateUI("ActivityRow", nullptr);
    // The row stays inactive until its children and the component are in place, so the component
    // first becomes active with the icons set and all five children present.
    go->SetActive(false);
    for (const auto& name : children) {
      auto* child = engine::GameObject::CreateUI(name, go->transform());
      // "Other" is the one child without a Button; the expected orders show that it keeps its
      // place among the unmatched ones.
      if (name != "Other") child->AddComponent<engine::Button>();
    }
    go->AddComponent<ActivityBtns>();
    go->SetActive(true);
    Frame();
    EXPECT_EQ(Order(go->transform()), row.order);
    // Each row of the table builds a fresh object, so no order carries over from the one before.
    engine::Object::Destroy(go);
  }
  // The hall's own rows carry the component.
  Game::Hall::HallWindow* hall = Hall();
  ASSERT_NE(hall, nullptr);
  auto* pass = hall->dataComponent()->PassButton.Get();
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(pass->gameObject()->name(), "[Button]Pass");
  EXPECT_NE(pass->transform()->parent()->gameObject()->GetComponent<ActivityBtns>(), nullptr);
}

}  // namespace
}  // namespace eventroottest
