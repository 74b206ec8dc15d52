// The level-reward and game-task pages opened by the activity root over the loopback service:
// the level rows by the player's level and the collected levels (a level above 1000 among
// them), the collect tap, the exposure; the game-task page's report, picture, seen mark and
// its go button into the web store page (a recording double under its name).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_config.h"
#include "core/localization.h"
#include "engine/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "events/sevenday/seven_day_page_fixture.h"
#include "events/tasks/event_game_task_window.h"
#include "events/tasks/event_level_reward_window.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"

namespace sevendaytest {
namespace {

using Game::Hall::EventGameTaskWindow;
using Game::Hall::EventLevelRewardItem;
using Game::Hall::EventLevelRewardWindow;
using Trelm::UIFramwork::UIManager;
using Trelm::UIFramwork::WindowBase;

std::vector<std::string>& Opened() {
  static std::vector<std::string> opened;
  return opened;
}
class RecordingWindow : public WindowBase {
 public:
  void OnShow() override {
    WindowBase::OnShow();
    Opened().push_back(Name);
  }
};

class LevelAndGameTaskTest : public SevenDayPageTest {
 protected:
  void SetUp() override {
    for (const char* name : {"H5RPStoreWindow", "LudoSelectWindow"})
      extraWindows.push_back(uiframeworktest::TemplateSpec(name, 50));
    SevenDayPageTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* name : {"H5RPStoreWindow", "LudoSelectWindow"})
      Trelm::UIFramwork::WindowRegistry::Register(name, [] { return std::make_shared<RecordingWindow>(); });
    Opened().clear();
  }
  static Json Levels(int32_t current, const std::vector<int32_t>& levels, const std::vector<int32_t>& collected) {
    Json rows = Json::array();
    for (int32_t l : levels) rows.push_back({{"levelId", l}, {"rewards", Json::array({{{"id", 1}, {"count", l * 10}}})}});
    return Json{{"currentLevel", current}, {"levelRewards", rows}, {"receiveLevels", collected}};
  }
  EventLevelRewardWindow* OpenLevels(const Json& levels) {
    return OpenPage<EventLevelRewardWindow>(6, Game::Hall::EventRootMsgMgr::kLevelRewardPath, Ok(levels));
  }
  EventLevelRewardItem* LevelRow(EventLevelRewardWindow* w, int32_t level) {
    engine::LoopListView2* list = w->dataComponent()->ScrollViewRootLoopListView2.Get();
    for (int32_t i = 0; i < list->ShownItemCount(); ++i)
      if (auto* row = list->GetShownItemByIndex(i)->gameObject()->GetComponent<EventLevelRewardItem>())
        if (row->levelInfo && row->levelInfo->levelId == level) return row;
    return nullptr;
  }
  static bool On(const engine::Weak<engine::GameObject>& go) { return go.Get() && go->activeSelf(); }
};

// At level 10: collect on 10 and below, not yet on 15, the mask on collected levels; a level
// above 1000 that is not collected shows its collect button.
TEST_F(LevelAndGameTaskTest, LevelRowsFollowThePlayersLevelAndTheCollectedLevels) {
  EventLevelRewardWindow* w = OpenLevels(Levels(1500, {5, 10, 15, 1200, 1300}, {5, 1300}));
  ASSERT_NE(w, nullptr);
  Detail(Game::Hall::EventRootMsgMgr::kLevelRewardPath, Ok(Levels(10, {5, 10, 15, 1200, 1300}, {5, 1300})));
  for (int i = 0; i < 3; ++i) Frame();
  struct Row {
    int32_t level;
    bool collect, notYet, mask;
  };
  const std::vector<Row> rows = {
      {10, true, false, false}, {15, false, true, false}, {5, false, false, true}, {1300, false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    EventLevelRewardItem* r = LevelRow(w, row.level);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(On(r->collectBtn), row.collect);
    EXPECT_EQ(On(r->unCollect), row.notYet);
    EXPECT_EQ(On(r->mask), row.mask);
    EXPECT_EQ(TextOf(r->text_level->transform()), std::to_string(row.level));
    // Every N of the text is the level.
    EXPECT_EQ(TextOf(r->text_describe->transform()),
              "Reach level " + std::to_string(row.level) + ", " + std::to_string(row.level) + " or more");
  }
  // Level 1200, reached and not collected (its sort id is 1200), offers its collect.
  Detail(Game::Hall::EventRootMsgMgr::kLevelRewardPath, Ok(Levels(1500, {5, 1200, 1300}, {5, 1300})));
  for (int i = 0; i < 3; ++i) Frame();
  EventLevelRewardItem* high = LevelRow(w, 1200);
  ASSERT_NE(high, nullptr);
  EXPECT_TRUE(On(high->collectBtn));
  EXPECT_FALSE(On(high->mask));
}

// A tap reports 10069, turns the button off for a second and posts the level; the exposure
// 10082 goes out on the first show.
TEST_F(LevelAndGameTaskTest, ACollectTapReportsDisablesAndPostsTheLevel) {
  EventLevelRewardWindow* w = OpenLevels(Levels(10, {5, 10, 15}, {}));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Until([this] { return !Report(EventLevelRewardWindow::kExposureReport).is_null(); }));
  EventLevelRewardItem* row = LevelRow(w, 10);
  ASSERT_NE(row, nullptr);
  auto* button = row->collectBtn->GetComponent<engine::Button>();
  const size_t before = Bodies(EventSevenDayMsgMgr::kLevelRewardCollectPath).size();
  Click(button);
  EXPECT_FALSE(button->enabled());
  ASSERT_TRUE(Answered(EventSevenDayMsgMgr::kLevelRewardCollectPath, before + 1));
  EXPECT_EQ(Bodies(EventSevenDayMsgMgr::kLevelRewardCollectPath).back(), (Json{{"levelId", 10}}));
  ASSERT_TRUE(Until([this] { return !Report(EventLevelRewardItem::kCollectReport).is_null(); }));
  Run(1.1f);
  EXPECT_TRUE(button->enabled());
}

// The game-task page: its report, the Ludo and mode windows hidden, the seen mark (the type-9
// badge goes off and stays off after a reload), the picture by language, and the go button.
TEST_F(LevelAndGameTaskTest, TheGameTaskPageMarksItselfSeenAndOpensTheStore) {
  auto* badge = engine::GameObject::Create("badge")->AddComponent<RedDotItem>();
  badge->tag = "9";
  auto shown = [badge] { return RedDotManager::Instance().IsShowRedDot(RedDotType::EventLocalBase, {std::any(badge)}); };
  ASSERT_TRUE(shown());
  UIManager::Instance().VisibleWindow("LudoSelectWindow");
  Frame();
  List(ListAnswer(Json::array({Activity(709, 9, "Game task")}), kNow));
  TimeHelper::ClearCooldowns();
  Game::Hall::HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, Game::Hall::PageOpen{9});
  for (int i = 0; i < 6; ++i) Frame();
  auto* w = dynamic_cast<EventGameTaskWindow*>(UIManager::Instance().GetWindw("EventGameTaskWindow"));
  ASSERT_TRUE(w && w->Visible);
  EXPECT_FALSE(UIManager::Instance().GetWindw("LudoSelectWindow")->Visible);
  // The page itself hides the Ludo selection (the root did so too when it opened): shown again
  // over a Ludo selection opened meanwhile.
  UIManager::Instance().VisibleWindow("LudoSelectWindow");
  UIManager::Instance().HideWindow(w);
  Frame();
  UIManager::Instance().VisibleWindow("EventGameTaskWindow");
  Frame();
  EXPECT_TRUE(w->Visible);
  EXPECT_FALSE(UIManager::Instance().GetWindw("LudoSelectWindow")->Visible);
  EXPECT_EQ(engine::PlayerPrefs::GetString(RedDotKeys::EventGameTaskRedPoint(kUserId)), "open");
  EXPECT_FALSE(shown());
  engine::PlayerPrefs::Unload(true);
  EXPECT_FALSE(shown());
  ASSERT_TRUE(Until([this] { return !Report(EventGameTaskWindow::kShowReport).is_null(); }));
  // English (language 1) shows "RPeng".
  ASSERT_NE(w->rawImage(), nullptr);
  ASSERT_NE(w->rawImage()->texture(), nullptr);
  EXPECT_NE(w->rawImage()->texture()->name().find("RPeng"), std::string::npos) << w->rawImage()->texture()->name();
  // Go: reported, the store page opened by name, the button off for a second.
  engine::Button* go = w->dataComponent()->goButtonPro.Get();
  Click(go);
  EXPECT_EQ(Opened(), (std::vector<std::string>{"LudoSelectWindow", "LudoSelectWindow", "H5RPStoreWindow"}));
  EXPECT_FALSE(go->interactable());
  Run(1.1f);
  EXPECT_TRUE(go->interactable());
  ASSERT_TRUE(Until([this] { return !Report(EventGameTaskWindow::kGoReport).is_null(); }));
  // Another language shows "RPind".
  UIManager::Instance().HideWindow("H5RPStoreWindow");
  // The Indonesian build lets the player pick the language (the Indian one keeps English).
  const AppRegion region = AppConfig::Instance().AppRegion;
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  UIManager::Instance().HideWindow(w);
  Frame();
  UIManager::Instance().VisibleWindow("EventGameTaskWindow");
  Frame();
  EXPECT_NE(w->rawImage()->texture()->name().find("RPind"), std::string::npos)
      << w->rawImage()->texture()->name() << " language "
      << static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()) << " visible " << w->Visible;
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::English);
  AppConfig::Instance().AppRegion = region;
  engine::Object::Destroy(badge->gameObject());
}

}  // namespace
}  // namespace sevendaytest
