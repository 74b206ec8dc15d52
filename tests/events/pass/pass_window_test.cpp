// The season pass's window as the hall opens it by name over packed content: the season skin
// chosen by the red point's theme (with its fallbacks), the experience bar and its tween, the
// countdown, the first-open hint and its preference, the claim-all button, closing, and the
// window's answers to the pass logic's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/pass/pass_fixture.h"
#include "events/pass/pass_window_fixture.h"
#include "events/pass/pass_mouse_event.h"
#include "events/pass/pass_over_behaviour.h"
#include "engine/anim/animator.h"
#include "events/pass/pass_rule_window.h"
#include "events/pass/pass_window.h"
#include "events/tasks/task_goto_manager.h"
#include "hall/hall_window.h"
#include "hall/items_get_window.h"
#include "net/protocol/dictionary.pb.h"
#include "support/packed_content.h"
#include "ui/framework/window_registry.h"
#include "support/drawn_text.h"
#include "ui/framework/ui_manager.h"

namespace passtest {
namespace {

using Game::Hall::PassWindow;
using loopback::PassServer;

TEST_F(PassWindowTest, ThemeChoosesTheSkinWithTheDefaultAsFallback) {
  struct Case {
    std::int32_t theme;
    const char* skin;
  };
  for (const Case c : {Case{0, "20000"}, Case{20005, "20000"}, Case{20003, "20003"}, Case{-7, "20000"},
                       Case{20000, "20000"}}) {
    SCOPED_TRACE(c.theme);
    RedPoint(RedPointData(true, c.theme));
    PassWindow* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->skin.Get(), nullptr);
    EXPECT_EQ(w->skin.Get()->name(), std::string(c.skin) + "(Clone)") << w->skin.Get()->name();
    // The skin stretches over the window's content and its elements are bound.
    ASSERT_NE(w->ui.close.Get(), nullptr);
    ASSERT_NE(w->ui.levelNum.Get(), nullptr);
    EXPECT_EQ(w->ui.levelNum.Get()->text(), "10");
    Click(w->ui.close.Get());
    EXPECT_FALSE(IsVisible("PassWindow"));
  }
}

TEST_F(PassWindowTest, SkinPathIsBuiltFromTheIdAlone) {
  EXPECT_EQ(PassWindow::SkinPath(0), "Assets/GameData/GameHall/Prefabs/DefaultSkin/20000/20000");
  EXPECT_EQ(PassWindow::SkinPath(-3), "Assets/GameData/GameHall/Prefabs/DefaultSkin/20000/20000");
  EXPECT_EQ(PassWindow::SkinPath(20003), "Assets/GameData/HotAsset/PassModule/20003/20003");
}

class PassWindowWithoutSkinTest : public PassWindowTest {
 protected:
  void SetUp() override {
    withDefaultSkin = false;
    PassWindowTest::SetUp();
  }
};

TEST_F(PassWindowWithoutSkinTest, BothSkinsMissingLogsAndShowsNoContent) {
  RedPoint(RedPointData(true, 20005));
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->skin.Get(), nullptr);
  EXPECT_EQ(w->ui.close.Get(), nullptr);
  EXPECT_GE(LogIndex("加载通行证皮肤出问题了:Assets/GameData/GameHall/Prefabs/DefaultSkin/20000/20000"), 0);
  // The data answers reach a window without elements and change nothing there.
  ASSERT_TRUE(LoadDetail(DetailData(1, 5)));
}

// exp / expLimit, and for the last level's empty limit a full bar once there is experience;
// never a NaN for the tween.
TEST_F(PassWindowTest, BarTargetOfEmptyLimitIsFullOrEmpty) {
  struct Case {
    std::int32_t exp, limit;
    float target;
  };
  for (const Case c : {Case{250, 1000, 0.25f}, Case{0, 0, 0.0f}, Case{5, 0, 1.0f}, Case{5, -1, 1.0f}, Case{0, -1, 0.0f},
                       Case{1200, 1000, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.exp) + "/" + std::to_string(c.limit));
    const float t = PassWindow::BarTarget(c.exp, c.limit);
    EXPECT_FALSE(std::isnan(t));
    EXPECT_FLOAT_EQ(t, c.target);
  }
}

TEST_F(PassWindowTest, TopBarTweensUpInItsDistanceAndJumpsDown) {
  RedPoint(RedPointData());
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  engine::Image* bar = w->ui.slider.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(w->ui.speedNum.Get()->text(), "EXP 250 / 1000");
  bar->SetFillAmount(0.0f);
  w->RefreshTopBar();
  // Half way (the engine's default ease): moving, not there yet.
  Run(0.125f, 1.0f / 64.0f);
  EXPECT_GT(bar->fillAmount(), 0.1f);
  EXPECT_LT(bar->fillAmount(), 0.24f);
  Run(0.2f, 1.0f / 64.0f);
  EXPECT_NEAR(bar->fillAmount(), 0.25f, 1e-4f);
  bar->SetFillAmount(0.5f);
  w->RefreshTopBar();
  EXPECT_NEAR(bar->fillAmount(), 0.25f, 1e-6f);
  // The last level: an empty limit fills the bar.
  json last = DetailData(1, 30, 30);
  last["exp"] = 40;
  last["expLimit"] = 0;
  bar->SetFillAmount(0.0f);
  ASSERT_TRUE(LoadDetail(last));
  Run(1.1f, 1.0f / 64.0f);
  EXPECT_NEAR(bar->fillAmount(), 1.0f, 1e-4f);
  EXPECT_EQ(w->ui.speedNum.Get()->text(), "EXP 40 / 0");
}

TEST_F(PassWindowTest, CountdownShowsTheSeasonOrAwardLabelFromTheServerTime) {
  RedPoint(RedPointData());
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  const std::string during = w->ui.countdown.Get()->text();
  EXPECT_EQ(during, "Season ends\xEF\xBC\x9A" + TimeHelper::FormatLeftDuration(kEnd - kDuring));
  Run(5.0f);
  EXPECT_EQ(w->ui.countdown.Get()->text(), during);  // it does not tick
  ASSERT_TRUE(LoadDetail(DetailData(1, 30), kEnd + 1000));
  EXPECT_EQ(w->ui.countdown.Get()->text(),
            "Rewards close\xEF\xBC\x9A" + TimeHelper::FormatLeftDuration(kClose - kEnd - 1000));
}

TEST_F(PassWindowTest, FirstOpenHintShowsOnceForAPlayerWithoutTheTrack) {
  const std::string key = std::string("PassOpened") + std::to_string(kUserId);
  engine::PlayerPrefs::DeleteKey(key);
  RedPoint(RedPointData());
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Active(w->ui.arrow.Get()));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 1);
  Click(w->ui.close.Get());
  w = Open();
  EXPECT_FALSE(Active(w->ui.arrow.Get()));
  // A player holding the track never sees it; the mark is written all the same.
  Click(w->ui.close.Get());
  engine::PlayerPrefs::DeleteKey(key);
  json held = RedPointData();
  held["hasBuy"] = true;
  RedPoint(held);
  w = Open();
  EXPECT_FALSE(Active(w->ui.arrow.Get()));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 1);
}

TEST_F(PassWindowTest, ClaimAllPostsTheRewardViewsClaimAndIsGreyWithNothingToClaim) {
  RedPoint(RedPointData());
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Active(w->ui.oneKey.Get() ? w->ui.oneKey.Get()->gameObject() : nullptr));
  json got{{"rewards", json::array({Item(1, 100)})}, {"rewardInfo", ChangeValue()}};
  server->Queue(PassMsgMgr::kAllLevelPath, PassServer::AnswerText(200, kDuring, got));
  Click(w->ui.oneKey.Get());
  ASSERT_TRUE(Answered(PassMsgMgr::kAllLevelPath));
  EXPECT_EQ(server->RequestsOf(PassMsgMgr::kAllLevelPath).back().body, (json{{"activityId", kActivity}}));
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath));
  Until([&] { return !Report(10025).is_null(); });
  EXPECT_FALSE(Report(10025).is_null());
  // The claim left nothing claimable: the grey button shows.
  EXPECT_TRUE(Active(w->ui.oneKeyGrey.Get()->gameObject()));
  EXPECT_FALSE(Active(w->ui.oneKey.Get()->gameObject()));
}

TEST_F(PassWindowTest, ClosedSeasonHidesTheWindowAndCloseReports) {
  RedPoint(RedPointData());
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(IsVisible("PassWindow"));
  ASSERT_TRUE(Exchange(PassMsgMgr::kBoxGoldPath, PassServer::AnswerText(3511, kDuring, nullptr),
                       [](PassMsgMgr& m) { m.SendGetBoxGold(kActivity); }));
  Frame();
  EXPECT_FALSE(IsVisible("PassWindow"));

  RedPoint(RedPointData());
  w = Open();
  Click(w->ui.close.Get());
  EXPECT_FALSE(IsVisible("PassWindow"));
  Until([&] { return !Report(10020).is_null(); });
  EXPECT_FALSE(Report(10020).is_null());
}

TEST_F(PassWindowTest, TimeOutAnswersByValueAndSeason) {
  struct Case {
    const char* what;
    bool award;
    bool show;
    std::int32_t value;
    const char* toast;
  };
  const Case cases[] = {
      {"closed", false, false, 1, "The season is closed"},
      {"award 1", true, true, 1, "The tasks are over"},
      {"award 3", true, true, 3, "The tasks are over"},
      {"running 2", false, true, 2, "Nothing to claim"},
      {"running 3", false, true, 3, "Tasks refreshed"},
  };
  RedPoint(RedPointData());
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(3.0f);
    passData()->IsAwardTime = c.award;
    passData()->RedPoint->show = c.show;
    const size_t details = server->RequestsOf(PassMsgMgr::kDetailPath).size();
    UIEventControl::Dispatch(UIEventEnum::PassHandleTimeOut, std::any(c.value));
    EXPECT_EQ(ToastText(), c.toast);
    if (std::string(c.what) == "running 3") {
      EXPECT_TRUE(w->reloadPending);
      EXPECT_TRUE(Answered(PassMsgMgr::kDetailPath, details + 1));
    }
  }
}

// The view the window opens on, by what is claimable, the saved last view and the season.
TEST_F(PassWindowTest, FirstViewFollowsClaimsThenTheLastViewExceptInTheAwardTime) {
  struct Case {
    const char* what;
    bool level, weekly;
    std::int32_t lastView;
    std::int64_t now;
    bool rewardView;
  };
  const Case cases[] = {
      {"claimable level over last view 2", true, false, 2, kDuring, true},
      {"only a weekly claim", false, true, 0, kDuring, false},
      {"last view 2, nothing claimable", false, false, 2, kDuring, false},
      {"last view 0, nothing claimable", false, false, 0, kDuring, true},
      {"last view 2 in the award time", false, false, 2, kEnd + 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json rp = RedPointData();
    rp["levelRewardReceive"] = c.level;
    rp["weekTaskRewardReceive"] = c.weekly;
    Run(2.5f);
    ASSERT_TRUE(Exchange(PassMsgMgr::kRedPointPath, PassServer::AnswerText(200, c.now, rp),
                         [](PassMsgMgr& m) { m.SendPassRedpointRequest(); }));
    engine::PlayerPrefs::SetInt(PassWindow::kLastViewKey, c.lastView);
    PassWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->rewardViewShown, c.rewardView);
    EXPECT_EQ(Active(w->ui.taskView.Get()), !c.rewardView);
    EXPECT_EQ(Active(w->ui.rewardCheck.Get()), c.rewardView);
    // The reward view saves itself as the last view.
    if (c.rewardView) {
      EXPECT_EQ(engine::PlayerPrefs::GetInt(PassWindow::kLastViewKey, 9), 0);
    }
    Click(w->ui.close.Get());
    ASSERT_FALSE(IsVisible("PassWindow"));
  }
}

}  // namespace
}  // namespace passtest

namespace passtest {
namespace {

class PassRuleWindowTest : public PassWindowTest {
 protected:
  void SetUp() override {
    CopyWindows({"PassRuleWindow"});
    PassWindowTest::SetUp();
  }
};

// The rules button opens the rules over the pass; their close button hides only them.
TEST_F(PassRuleWindowTest, RulesOpenFromThePassAndCloseAlone) {
  RedPoint(RedPointData());
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Click(w->ui.explain.Get());
  ASSERT_TRUE(IsVisible("PassRuleWindow"));
  auto* rules = dynamic_cast<Game::Hall::PassRuleWindow*>(
      Trelm::UIFramwork::UIManager::Instance().GetWindw("PassRuleWindow"));
  ASSERT_NE(rules, nullptr);
  ASSERT_NE(rules->dataComponent(), nullptr);
  Click(rules->dataComponent()->CloseButton.Get());
  EXPECT_FALSE(IsVisible("PassRuleWindow"));
  EXPECT_TRUE(IsVisible("PassWindow"));
  // A second opening shows the same window again.
  Click(w->ui.explain.Get());
  EXPECT_TRUE(IsVisible("PassRuleWindow"));
}

}  // namespace
}  // namespace passtest

namespace passtest {
namespace {

class PassMouseEventTest : public PassRuleWindowTest {};

// The skin's glow over the rules button carries the pass-through: a click on it reaches the
// button beneath; with nothing beneath, nothing happens.
TEST_F(PassMouseEventTest, ClickOnTheGlowReachesTheButtonBeneath) {
  RedPoint(RedPointData());
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  engine::Transform* glow = w->skin.Get()->transform()->Find("UIContent/[GameObject]ExplainGlow");
  ASSERT_NE(glow, nullptr);
  ASSERT_NE(glow->gameObject()->GetComponent<Game::Hall::PassMouseEvent>(), nullptr);
  Click(glow->gameObject()->GetComponent<engine::Image>());
  EXPECT_TRUE(IsVisible("PassRuleWindow"));
  Trelm::UIFramwork::UIManager::Instance().HideWindow("PassRuleWindow");

  // Nothing clickable beneath: the rules button and the background gone.
  w->ui.explain.Get()->gameObject()->SetActive(false);
  w->ui.baseMap.Get()->gameObject()->SetActive(false);
  Click(glow->gameObject()->GetComponent<engine::Image>());
  EXPECT_FALSE(IsVisible("PassRuleWindow"));
  EXPECT_TRUE(IsVisible("PassWindow"));
}

}  // namespace
}  // namespace passtest

namespace passtest {
namespace {

// A lock animator as a level row carries it: "OverTrigger" enters the unlock state, which ends
// by itself; leaving it ends the paid-track unlock in the open pass window.
TEST_F(PassWindowTest, LeavingTheUnlockStateEndsTheUnlockInTheWindow) {
  RedPoint(RedPointData());
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Exchange(PassMsgMgr::kBuyValuePath, PassServer::AnswerText(200, kDuring, ChangeValue()),
                       [](PassMsgMgr& m) { m.SendBuyValueChange(kActivity); }));
  ASSERT_TRUE(passData()->IsBuying);
  std::vector<engine::Transform*> ended;
  engine::Event<engine::Transform*>::Handler probe([&](engine::Transform* t) { ended.push_back(t); });
  w->lockAnimationActions.Add(probe);

  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("OverTrigger", engine::AnimatorControllerParameterType::Trigger);
  controller->AddState("Locked");
  controller->AddState("Unlock");
  controller->AddState("Open");
  controller->AddTransition("Locked", "Unlock").When("OverTrigger");
  controller->AddTransition("Unlock", "Open").ExitTime(1.0f);
  controller->AddBehaviour<Game::Hall::PassOverBehaviour>("Unlock");
  engine::GameObject* row = engine::GameObject::Create("LockEffect");
  auto* animator = row->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  Run(0.1f);
  EXPECT_TRUE(ended.empty());
  animator->SetTrigger("OverTrigger");
  Run(0.5f);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], row->transform());
  EXPECT_FALSE(passData()->IsBuying);
}

}  // namespace
}  // namespace passtest

namespace passtest {
namespace {

class PassClaimWindowTest : public PassWindowTest {
 protected:
  void SetUp() override {
    CopyWindows({"ItemsGetWindow"});
    PassWindowTest::SetUp();
  }
};

// A level or box claim with the paid track shows the received items in days; without it the
// pass's reward window is asked for by name; both refresh the skin list and raise its event.
TEST_F(PassClaimWindowTest, LevelClaimShowsReceivedItemsWithTheTrackElseTheRewardWindow) {
  struct Case {
    bool hasBuy;
    bool itemsWindow;
  };
  Listen(UIEventEnum::RefreshShowSkinList);
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.hasBuy);
    RedPoint(RedPointData());
    json detail = DetailData(1, 30);
    detail["hasBuy"] = c.hasBuy;
    PassWindow* w = Open(detail);
    ASSERT_NE(w, nullptr);
    const size_t heard = Heard(UIEventEnum::RefreshShowSkinList).size();
    json got{{"rewards", json::array({Item(1001, 1, 4320), Item(1, 500)})}, {"rewardInfo", ChangeValue()}};
    ASSERT_TRUE(Exchange(PassMsgMgr::kLevelRewardPath, PassServer::AnswerText(200, kDuring, got),
                         [](PassMsgMgr& m) { m.SendLevelRewardRequest(kActivity, 1, 0); }));
    Frame();
    EXPECT_EQ(IsVisible("ItemsGetWindow"), c.itemsWindow);
    if (c.itemsWindow) {
      auto* items = Trelm::UIFramwork::UIManager::Instance().GetWindw<Game::Hall::ItemsGetWindow>();
      ASSERT_NE(items, nullptr);
      ASSERT_EQ(items->items().Count(), 2u);
      Trelm::UIFramwork::UIManager::Instance().HideWindow("ItemsGetWindow");
    } else {
      // The pass's reward window, opened by its class name.
      EXPECT_TRUE(IsVisible("PassRewardWindow"));
      Trelm::UIFramwork::UIManager::Instance().HideWindow("PassRewardWindow");
    }
    EXPECT_EQ(Heard(UIEventEnum::RefreshShowSkinList).size(), heard + 1);
    Click(w->ui.close.Get());
  }
}

}  // namespace
}  // namespace passtest

namespace passtest {
namespace {

// The task tab asks for the server's time first: once the season's play time is over it toasts
// that the tasks are over and the reward view stays; before that it opens the tasks without a
// toast.
TEST_F(PassWindowTest, TaskTabInTheAwardTimeToastsAndKeepsTheRewardView) {
  struct Case {
    const char* what;
    std::int64_t openAt, tapAt;
    const char* toast;
    bool rewardView;
  };
  const Case cases[] = {
      {"opened in the award time", kEnd + 1000, kEnd + 5000, "The tasks are over", true},
      {"award time begun since the opening", kDuring, kEnd + 5000, "The tasks are over", true},
      {"season running", kDuring, kDuring + 5000, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (auto* t = Trelm::UIFramwork::ToastManager::Current()) t->HideToast();
    Run(2.5f);
    ASSERT_TRUE(Exchange(PassMsgMgr::kRedPointPath, PassServer::AnswerText(200, c.openAt, RedPointData()),
                         [](PassMsgMgr& m) { m.SendPassRedpointRequest(); }));
    PassWindow* w = Open(DetailData(1, 30), c.openAt);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->rewardViewShown);
    const size_t times = server->RequestsOf(PassMsgMgr::kServerTimePath).size();
    server->Queue(PassMsgMgr::kServerTimePath, PassServer::AnswerText(200, c.tapAt, json()));
    Click(w->ui.taskTab.Get());
    ASSERT_TRUE(Answered(PassMsgMgr::kServerTimePath, times + 1));
    Frame();
    EXPECT_EQ(ToastText(), c.toast);
    EXPECT_EQ(w->rewardViewShown, c.rewardView);
    EXPECT_EQ(Active(w->ui.rewardList.Get()), c.rewardView);
    EXPECT_EQ(Active(w->ui.taskView.Get()), !c.rewardView);
    EXPECT_EQ(Active(w->ui.rewardCheck.Get()), c.rewardView);
    Click(w->ui.close.Get());
    ASSERT_FALSE(IsVisible("PassWindow"));
  }
}

// A red point without a theme (or with a null one) after a themed season: the default skin, not
// the former season's; the member is read whatever its case.
TEST_F(PassWindowTest, RedPointWithoutAThemeLoadsTheDefaultSkin) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* skin;
  };
  const Case cases[] = {
      {"themed", [](json&) {}, "20003"},
      {"absent", [](json& rp) { rp.erase("themeId"); }, "20000"},
      {"themed again", [](json&) {}, "20003"},
      {"null", [](json& rp) { rp["themeId"] = nullptr; }, "20000"},
      {"other case", [](json& rp) { rp.erase("themeId"); rp["ThemeID"] = 20003; }, "20003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json rp = RedPointData(true, 20003);
    c.change(rp);
    RedPoint(rp);
    PassWindow* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->skin.Get(), nullptr);
    EXPECT_EQ(w->skin.Get()->name(), std::string(c.skin) + "(Clone)");
    ASSERT_NE(w->ui.levelNum.Get(), nullptr);
    EXPECT_EQ(w->ui.levelNum.Get()->text(), "10");
    ASSERT_NE(w->ui.close.Get(), nullptr);
    Click(w->ui.close.Get());
    EXPECT_FALSE(IsVisible("PassWindow"));
  }
}

// The themed skin with one element taken away each time, as a skin made for an older window
// may come: the window opens on it, names what it lacks in one line, and runs without it.
class PassSkinLackingTest : public PassWindowTest {
 protected:
  struct Lack {
    std::int32_t theme;
    const char* path;
    bool (*unbound)(PassWindow&);
  };
  static const std::vector<Lack>& Lacks() {
    static const std::vector<Lack> lacks = {
        {20011, "UIContent/[Button]Close", [](PassWindow& w) { return !w.ui.close.Get(); }},
        {20012, "UIContent/TopCnt/LevelBg/[Image]Slider", [](PassWindow& w) { return !w.ui.slider.Get(); }},
        {20013, "UIContent/[Button]OneKeyBtn", [](PassWindow& w) { return !w.ui.oneKey.Get(); }},
        {20014, "UIContent/[GameObject]Task/[LoopListView2]Task", [](PassWindow& w) { return !w.ui.taskList.Get(); }},
        {20015, "UIContent/[RectTransform]TopTime/[TextPro]Time", [](PassWindow& w) { return !w.ui.countdown.Get(); }},
    };
    return lacks;
  }
  void SetUp() override {
    const auto bytes = testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) / kThemedSkin);
    for (const Lack& l : Lacks()) {
      json skin = json::parse(bytes.begin(), bytes.end());
      const std::string id = std::to_string(l.theme);
      skin["name"] = id;
      ASSERT_TRUE(Remove(skin, l.path)) << l.path;
      const std::string folder = "Assets/GameData/HotAsset/PassModule/" + id + "/";
      content.Write(folder + id + ".prefab", skin.dump(1));
      moreSkinBundles += std::string(moreSkinBundles.empty() ? "" : ", ") + R"({"name": "pass)" + id +
                         R"(", "assets": [")" + folder + R"("]})";
    }
    PassWindowTest::SetUp();
  }
  // Takes the element at `path` (names from the root) out of the template.
  static bool Remove(json& node, const std::string& path) {
    json* at = &node;
    std::string rest = path;
    while (true) {
      const size_t slash = rest.find('/');
      const std::string name = rest.substr(0, slash);
      if (!at->contains("children")) return false;
      json& children = (*at)["children"];
      auto it = std::find_if(children.begin(), children.end(), [&](const json& c) { return c.value("name", "") == name; });
      if (it == children.end()) return false;
      if (slash == std::string::npos) {
        children.erase(it);
        return true;
      }
      at = &*it;
      rest = rest.substr(slash + 1);
    }
  }
};

TEST_F(PassSkinLackingTest, ASkinLackingAnElementOpensAndRunsWithoutIt) {
  for (const Lack& l : Lacks()) {
    SCOPED_TRACE(l.path);
    RedPoint(RedPointData(true, l.theme));
    PassWindow* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(IsVisible("PassWindow"));
    ASSERT_NE(w->skin.Get(), nullptr);
    EXPECT_EQ(w->skin.Get()->name(), std::to_string(l.theme) + "(Clone)");
    EXPECT_TRUE(l.unbound(*w));
    const std::string line = "pass skin " + std::to_string(l.theme) + "(Clone) lacks " + l.path + ";";
    EXPECT_GE(LogIndex(line), 0) << line;
    // The rest of the skin works: the level, a later detail, the two views and their lists.
    ASSERT_NE(w->ui.levelNum.Get(), nullptr);
    EXPECT_EQ(w->ui.levelNum.Get()->text(), "10");
    ASSERT_TRUE(LoadDetail(DetailData(1, 30, 12)));
    Run(1.0f);
    EXPECT_EQ(w->ui.levelNum.Get()->text(), "12");
    const size_t times = server->RequestsOf(PassMsgMgr::kServerTimePath).size();
    server->Queue(PassMsgMgr::kServerTimePath, PassServer::AnswerText(200, kDuring + 5000, json()));
    Click(w->ui.taskTab.Get());
    ASSERT_TRUE(Answered(PassMsgMgr::kServerTimePath, times + 1));
    Frame();
    EXPECT_FALSE(w->rewardViewShown);
    EXPECT_TRUE(Active(w->ui.taskView.Get()));
    Click(w->ui.rewardTab.Get());
    EXPECT_TRUE(w->rewardViewShown);
    ASSERT_NE(w->ui.levelList.Get(), nullptr);
    EXPECT_EQ(w->ui.levelList.Get()->ItemTotalCount(), 32);
    if (engine::Button* close = w->ui.close.Get()) {
      Click(close);
    } else {
      // Nothing closes it from the skin; the window manager still can.
      Trelm::UIFramwork::UIManager::Instance().HideWindow("PassWindow");
      Frame();
    }
    EXPECT_FALSE(IsVisible("PassWindow"));
  }
  // The full skins name nothing.
  EXPECT_LT(LogIndex("pass skin 20000(Clone) lacks"), 0);
  RedPoint(RedPointData(true, 20003));
  PassWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_LT(LogIndex("pass skin 20003(Clone) lacks"), 0);
}

// Stand-ins for the shop's skin windows, from which the pass jump opens the pass.
class StandInWindow : public Trelm::UIFramwork::WindowBase {};

class PassCloseTest : public PassWindowTest {
 protected:
  static constexpr const char* kSkinWindows[] = {"SkinWindow", "EmojiSkinWindow"};
  static constexpr std::int32_t kPassJump = 1012;  // "PassWindowForm" in the goto table
  void SetUp() override {
    for (const char* name : kSkinWindows) extraWindows.push_back(uiframeworktest::TemplateSpec(name, 120));
    PassWindowTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* name : kSkinWindows)
      Trelm::UIFramwork::WindowRegistry::Register(name, [] { return std::make_shared<StandInWindow>(); });
  }
  static bool Shown(const std::string& name) {
    auto* w = Trelm::UIFramwork::UIManager::Instance().GetWindw(name);
    return w && w->Visible && w->WindowObject.Get() && w->WindowObject.Get()->activeSelf();
  }
};

// Closing the pass: the close report, the hall opaque again, a currency refresh, and the skin
// windows the pass jump made invisible visible again; skin windows that were not open stay
// closed.
TEST_F(PassCloseTest, CloseRestoresTheHallTheCurrencyAndOnlyTheOpenSkinWindows) {
  using Trelm::UIFramwork::UIManager;
  namespace D = KorvelDomino::Dictionary;
  auto* hall = UIManager::Instance().PopUpWindow<Game::Hall::HallWindow>();
  ASSERT_NE(hall, nullptr);
  Frame();
  RedPoint(RedPointData());
  auto alpha = [hall] { return hall->WindowObject->GetComponent<engine::CanvasGroup>()->alpha; };
  auto flushes = [this] { return FramesOf(halltest::kHallMsg, D::FlushCurrency); };

  // From the hall's pass button.
  engine::Button* button = hall->dataComponent()->PassButton.Get();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->gameObject()->activeInHierarchy());
  const size_t details = server->RequestsOf(PassMsgMgr::kDetailPath).size();
  server->Queue(PassMsgMgr::kDetailPath, PassServer::AnswerText(200, kDuring, DetailData(1, 30)));
  Click(button);
  ASSERT_TRUE(IsVisible("PassWindow"));
  ASSERT_TRUE(Answered(PassMsgMgr::kDetailPath, details + 1));
  EXPECT_EQ(alpha(), 0.0f);
  auto* w = dynamic_cast<PassWindow*>(UIManager::Instance().GetWindw("PassWindow"));
  ASSERT_NE(w, nullptr);
  size_t before = flushes();
  Click(w->ui.close.Get());
  EXPECT_FALSE(IsVisible("PassWindow"));
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_TRUE(Until([&] { return flushes() > before; }));
  EXPECT_TRUE(Until([&] { return !Report(10020).is_null(); }));
  for (const char* name : kSkinWindows) {
    EXPECT_FALSE(Shown(name)) << name;
    EXPECT_FALSE(IsVisible(name)) << name;
  }

  // From the skin windows, through the pass jump, which makes them invisible.
  for (const char* name : kSkinWindows) {
    UIManager::Instance().VisibleWindow(name);
    ASSERT_TRUE(Shown(name)) << name;
  }
  Run(2.5f);
  server->Queue(PassMsgMgr::kDetailPath, PassServer::AnswerText(200, kDuring, DetailData(1, 30)));
  ASSERT_NE(Game::Hall::TaskGotoManager::Instance(), nullptr);
  Game::Hall::TaskGotoManager::Instance()->GotoTask(kPassJump, "");
  ASSERT_TRUE(Answered(PassMsgMgr::kDetailPath, details + 2));
  Frame();
  ASSERT_TRUE(IsVisible("PassWindow"));
  for (const char* name : kSkinWindows) EXPECT_FALSE(Shown(name)) << name;
  w = dynamic_cast<PassWindow*>(UIManager::Instance().GetWindw("PassWindow"));
  ASSERT_NE(w, nullptr);
  before = flushes();
  Click(w->ui.close.Get());
  EXPECT_FALSE(IsVisible("PassWindow"));
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_TRUE(Until([&] { return flushes() > before; }));
  for (const char* name : kSkinWindows) {
    EXPECT_TRUE(Shown(name)) << name;
    auto* skin = UIManager::Instance().GetWindw(name);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->WindowObject.Get()->GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << name;
  }
}

}  // namespace
}  // namespace passtest
