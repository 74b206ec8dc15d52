// The seven-reward collect's pop-up over the loopback service: the rewards-received window when
// no day is left locked or the event is short, with days of validity and the wear button only
// for a wearable reward; the wear jump into the skin window (a double under its name); the
// root's mask on close; the day queries; and the level-reward order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "events/root/event_root_window.h"
#include "events/sevenday/seven_day_fixture.h"
#include "hall/hall_window_hooks.h"
#include "events/common/event_reward_window.h"
#include "hall/items_get_window.h"
#include "shop/skin/skin_window.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_data.h"

namespace sevendaytest {
namespace {

using Game::Hall::EventRootMsgMgr;
using Game::Hall::ItemsGetWindow;
using Trelm::UIFramwork::UIManager;
using Trelm::UIFramwork::WindowBase;

// The skin window without its content: the real JumpToTab runs (and logs where it goes).
class SkinWindowDouble : public Game::Hall::SkinWindow {
 public:
  void OnAwake() override { WindowBase::OnAwake(); }
  void OnShow() override { WindowBase::OnShow(); }
  void OnHide() override { WindowBase::OnHide(); }
  void OnDestroy() override { WindowBase::OnDestroy(); }
};

class SevenRewardPopupTest : public SevenDayTest {
 protected:
  void SetUp() override {
    extraWindows.push_back(uiframeworktest::TemplateSpec("SkinWindow", 120));
    CopyWindows({"EventRewardWindow"});
    moreTexts = R"({"Key": "SevenRewardTomorrowTip", "value": "Come back on day N: N more"},
      {"Key": "GotoWear", "value": "Wear it"})";
    SevenDayTest::SetUp();
    if (HasFatalFailure()) return;
    Trelm::UIFramwork::WindowRegistry::Register("SkinWindow", [] { return std::make_shared<SkinWindowDouble>(); });
  }
  ItemsGetWindow* Received() const {
    auto* w = dynamic_cast<ItemsGetWindow*>(UIManager::Instance().GetWindw("ItemsGetWindow"));
    return w && w->Visible ? w : nullptr;
  }
  std::vector<std::string> ReceivedItems() const {
    std::vector<std::string> out;
    if (ItemsGetWindow* w = Received())
      for (const auto& item : w->items()) {
        std::string s = std::to_string(item->id) + "x" + std::to_string(item->num);
        if (auto* limit = dynamic_cast<const LimitItem*>(item.get())) s += "/" + std::to_string(limit->day);
        out.push_back(s);
      }
    return out;
  }
  bool WearButtonShown() const {
    ItemsGetWindow* w = Received();
    engine::Button* b = w && w->dataComponent() ? w->dataComponent()->OntherButton.Get() : nullptr;
    return b && b->gameObject()->activeInHierarchy();
  }
  // A seven-reward collect of day 0 answered with these rewards, handled.
  void CollectWith(const Json& rewards) {
    if (ItemsGetWindow* w = Received()) UIManager::Instance().HideWindow(w);
    CollectAnswer(EventSevenDayMsgMgr::kSevenRewardCollectPath,
                  Ok(Json{{"rewards", rewards}, {"taskIds", Json::array({500})}}));
    const size_t before = CountOf(EventSevenDayMsgMgr::kSevenRewardCollectPath);
    sevenLogic()->SevenRewardCollectRewardRequest(500, 20261230);
    ASSERT_TRUE(Answered(EventSevenDayMsgMgr::kSevenRewardCollectPath, before + 1));
  }
  static Json Reward(int32_t id, int64_t count, int32_t expire, int32_t one = 0, int32_t two = 0) {
    return Json{{"id", id}, {"count", count}, {"expireTime", expire}, {"oneCategoryId", one}, {"twoCategoryId", two}};
  }
};

// With no day left locked (day 7) or fewer than seven days, the plain rewards-received window:
// days of validity from minutes, 0 and -1 unchanged, and the wear button only above 2000.
TEST_F(SevenRewardPopupTest, WithoutALockedDayThePlainWindowShowsDaysAndTheWearButtonOnlyForWearables) {
  struct Row {
    const char* what;
    Json days;
    Json rewards;
    std::vector<std::string> items;
    bool wear;
  };
  const std::vector<Row> rows = {
      {"day 7, a wearable of 2880 minutes", RewardDays(7, 7, {1}),
       Json::array({Reward(2001, 1, 2880, 1, 6), Reward(1, 300, -1)}), {"2001x1/2", "1x300/-1"}, true},
      {"day 7, id 2000 only", RewardDays(7, 7, {1}), Json::array({Reward(2000, 2, 0)}), {"2000x2/0"}, false},
      {"six days, a wearable", RewardDays(6, 2, {1}), Json::array({Reward(2300, 1, -1, 4, 0)}), {"2300x1/-1"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Detail(EventRootMsgMgr::kSevenRewardPath, Ok(row.days));
    CollectWith(row.rewards);
    ASSERT_NE(Received(), nullptr);
    EXPECT_EQ(ReceivedItems(), row.items);
    EXPECT_EQ(WearButtonShown(), row.wear);
  }
}

// While a day is still locked (here day 3), the next-day preview: the received rewards one to
// one, the first locked day's rewards, the tip with every N as that day's number, and the wear
// button (which jumps) only for a wearable.
TEST_F(SevenRewardPopupTest, WhileADayIsLockedThePreviewShowsTomorrowsRewardsAndTheTip) {
  using Game::Hall::EventRewardWindow;
  Json days = RewardDays(7, 3, {1});
  days["tasks"][3]["rewards"] = Json::array({{{"id", 7}, {"count", 70}, {"expireTime", -1}}, {{"id", 2400}, {"count", 1}, {"expireTime", 1440}}});
  Detail(EventRootMsgMgr::kSevenRewardPath, Ok(days));
  ASSERT_EQ(sevenLogic()->CaculateLockDay(), 3);
  struct Row {
    Json rewards;
    bool wear;
  };
  for (const Row& row : {Row{Json::array({Reward(1, 300, -1), Reward(2001, 1, 2880, 1, 6)}), true},
                         Row{Json::array({Reward(2000, 5, 0)}), false}}) {
    SCOPED_TRACE(row.rewards.dump());
    CollectWith(row.rewards);
    auto* w = dynamic_cast<EventRewardWindow*>(UIManager::Instance().GetWindw("EventRewardWindow"));
    ASSERT_TRUE(w && w->Visible);
    EXPECT_EQ(Received(), nullptr);
    std::vector<std::string> today, tomorrow;
    for (const PassItem& p : w->todayRewards()) today.push_back(std::to_string(p.id) + "x" + std::to_string(p.count) + "/" + std::to_string(p.expireTime));
    for (const PassItem& p : w->tomorrowRewards()) tomorrow.push_back(std::to_string(p.id) + "x" + std::to_string(p.count) + "/" + std::to_string(p.expireTime));
    std::vector<std::string> wantToday;
    for (const Json& r : row.rewards) wantToday.push_back(std::to_string(r["id"].get<int>()) + "x" + std::to_string(r["count"].get<int>()) + "/" + std::to_string(r["expireTime"].get<int>()));
    EXPECT_EQ(today, wantToday);
    EXPECT_EQ(tomorrow, (std::vector<std::string>{"7x70/-1", "2400x1/1440"}));
    EXPECT_EQ(w->dataComponent()->ExplainText->text(), "Come back on day 4: 4 more");
    EXPECT_EQ(w->dataComponent()->goBtnButton->gameObject()->activeSelf(), row.wear);
    if (row.wear) {
      log.Clear();
      Click(w->dataComponent()->goBtnButton.Get());
      for (int i = 0; i < 4; ++i) Frame();
      EXPECT_FALSE(w->Visible);
      EXPECT_GE(LogIndex("skinType:HeadFrame  subType:StickerLeft"), 0);
      UIManager::Instance().HideWindow("SkinWindow");
    } else {
      UIManager::Instance().HideWindow(w);
    }
    Frame();
  }
}

// The wear button reports 10138, hides the window that carried it and opens the skin window on
// the last wearable reward's two tabs.
TEST_F(SevenRewardPopupTest, TheWearJumpReportsHidesThePopupAndOpensTheSkinTabsOfTheLastWearable) {
  Detail(EventRootMsgMgr::kSevenRewardPath, Ok(RewardDays(7, 7, {1})));
  CollectWith(Json::array({Reward(2001, 1, 2880, 1, 6), Reward(5, 1, -1, 3, 3), Reward(2500, 1, -1, 2, 7)}));
  ASSERT_TRUE(WearButtonShown());
  log.Clear();
  Click(Received()->dataComponent()->OntherButton.Get());
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(Received(), nullptr);
  WindowBase* skin = UIManager::Instance().GetWindw("SkinWindow");
  ASSERT_NE(skin, nullptr);
  EXPECT_TRUE(skin->Visible);
  EXPECT_GE(LogIndex("skinType:Head  subType:StickerRight"), 0);
  EXPECT_LT(LogIndex("skinType:HeadFrame"), 0);
  ASSERT_TRUE(Until([this] { return !Report(EventSevenDayLogicCtrl::kGoWearReport).is_null(); }));
}

// Closing the pop-up shows the open activity root's mask again.
TEST_F(SevenRewardPopupTest, ClosingThePopupShowsTheRootsMaskAgain) {
  List(ListAnswer(Json::array({Activity(801, 8, "Seven rewards")})));
  TimeHelper::ClearCooldowns();
  Game::Hall::HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, Game::Hall::PageOpen{8});
  for (int i = 0; i < 4; ++i) Frame();
  WindowBase* root = UIManager::Instance().GetWindw("EventRootWindow");
  ASSERT_TRUE(root && root->Visible);
  Detail(EventRootMsgMgr::kSevenRewardPath, Ok(RewardDays(7, 7, {1})));
  CollectWith(Json::array({Reward(1, 10, -1)}));
  ASSERT_NE(Received(), nullptr);
  engine::Transform* maskT = root->WindowObject.Get()->transform()->Find("UIMask");
  ASSERT_NE(maskT, nullptr);
  auto* mask = maskT->gameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(mask, nullptr);
  Run(1.0f);  // fades settle
  // The pop-up's close action itself, while the pop-up still covers the root.
  root->SetMaskVisible(false);
  ASSERT_EQ(mask->alpha, 0.0f);
  EventSevenDayLogicCtrl::HandleEventRoot();
  EXPECT_EQ(mask->alpha, 1.0f);
  // And through the player's tap on the confirm button.
  root->SetMaskVisible(false);
  Click(Received()->dataComponent()->SureButton.Get());
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(mask->alpha, 1.0f);
}

// The lock day and the day the list opens on, as a table; the red dots read the same lock day.
TEST_F(SevenRewardPopupTest, LockDayAndDisplayDayFollowTheUnlockTimesAndStates) {
  struct Row {
    const char* what;
    Json days;  // null: no record
    int32_t lock, display;
  };
  Json firstLocked = RewardDays(7, 0);
  const std::vector<Row> rows = {
      {"no record", nullptr, -1, -1},
      {"six days", RewardDays(6, 3), -1, -1},
      {"all open", RewardDays(7, 7), 7, 6},
      {"first locked", firstLocked, 0, -1},
      {"three open, day 1 collectable", RewardDays(7, 3, {2, 1, 0}), 3, 1},
      {"three open, none collectable", RewardDays(7, 3, {2, 2, 0}), 3, 2},
      {"a collectable day wins even when later", RewardDays(7, 5, {0, 0, 0, 0, 1}), 5, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.days.is_null())
      seven()->sevenRewardTaskAllInfo.reset();
    else
      Detail(EventRootMsgMgr::kSevenRewardPath, Ok(row.days));
    EXPECT_EQ(sevenLogic()->CaculateLockDay(), row.lock);
    EXPECT_EQ(sevenLogic()->DisplayDayNumber(), row.display);
    ASSERT_TRUE(RedDotData::sevenDayLockDay);
    EXPECT_EQ(RedDotData::sevenDayLockDay(), row.lock);
  }
}

// Collected levels sink to the end, each part in level order.
TEST_F(SevenRewardPopupTest, CollectedLevelsSinkToTheEndInLevelOrder) {
  struct Row {
    std::vector<int32_t> levels, collected, order;
  };
  const std::vector<Row> rows = {
      {{1, 2, 3, 4, 5}, {3, 5}, {1, 2, 4, 3, 5}},
      {{5, 10, 15}, {5}, {10, 15, 5}},
      {{15, 5, 10}, {}, {5, 10, 15}},
  };
  for (const Row& row : rows) {
    Json levels = Json::array();
    for (int32_t l : row.levels) levels.push_back({{"levelId", l}});
    Detail(EventRootMsgMgr::kLevelRewardPath,
           Ok(Json{{"currentLevel", 10}, {"levelRewards", levels}, {"receiveLevels", row.collected}}));
    std::vector<int32_t> order;
    for (const auto& r : seven()->levelRewardAllInfo->levelRewards) order.push_back(r.levelId);
    EXPECT_EQ(order, row.order);
  }
}

// A new server day under the root window drops the three records; the root asks again.
TEST_F(SevenRewardPopupTest, TheDayDropClearsTheThreeRecords) {
  Detail(EventRootMsgMgr::kSevenDayPath, Ok(SevenDays(1)));
  Detail(EventRootMsgMgr::kSevenRewardPath, Ok(RewardDays(7, 1)));
  Detail(EventRootMsgMgr::kLevelRewardPath, Ok(Json{{"levelRewards", Json::array()}}));
  ASSERT_TRUE(Game::Hall::EventRootHooks::DataPresent(3));
  Game::Hall::EventRootHooks::dropSevenDayDay();
  EXPECT_FALSE(seven()->sevenDayTaskAllInfo);
  EXPECT_FALSE(seven()->sevenRewardTaskAllInfo);
  EXPECT_FALSE(seven()->levelRewardAllInfo);
  for (int kind : {3, 6, 8}) EXPECT_FALSE(Game::Hall::EventRootHooks::DataPresent(kind)) << kind;
  EXPECT_FALSE(RedDotData::sevenDayTaskAllInfo());
}

}  // namespace
}  // namespace sevendaytest
