// The Domino jackpot entry on the fake clock: its buttons, the explanation bubble, the shell
// tasks and the reward it does not have.
#include <gtest/gtest.h>

#include "core/base_t.h"
#include "engine/game_object.h"
#include "games/domino/domino_jackpot_item.h"
#include "hall/jackpot/jackpot_rule_window.h"
#include "support/log_capture.h"
#include "ui/input/button_pro.h"
#include "ui/window_fixture.h"

namespace dominotest {
namespace {

using Game::Domino::DominoJackpotItem;
using Trelm::UGUIPro::ButtonPro;
namespace jp = KorvelDomino::Jackpot;

class DominoJackpotItemTest : public uiframeworktest::WindowTest {
 protected:
  void SetUp() override {
    Start();
    item = engine::GameObject::CreateUI("Jackpot", uiRoot->transform())->AddComponent<DominoJackpotItem>();
    auto* root = item->transform();
    item->Explain = engine::GameObject::CreateUI("Explain", root);
    item->Btn = engine::GameObject::CreateUI("Btn", root)->AddComponent<ButtonPro>();
    item->PaoBtn = engine::GameObject::CreateUI("PaoBtn", item->Explain->transform())->AddComponent<ButtonPro>();
    Game::Jackpot::JackpotRuleWindow::open = [this](int32_t type) { rules.push_back(type); };
  }
  void TearDown() override {
    Game::Jackpot::JackpotRuleWindow::open = nullptr;
    uiframeworktest::WindowTest::TearDown();
  }
  static jp::PurpleShellTaskPub Pub(int tasks) {
    jp::PurpleShellTaskPub pub;
    pub.set_gameid(10021);
    pub.set_goodsid(1004);
    for (int i = 0; i < tasks; ++i) pub.add_taskinfos();
    return pub;
  }

  DominoJackpotItem* item = nullptr;
  std::vector<int32_t> rules;
};

TEST_F(DominoJackpotItemTest, InitSkinTwiceLeavesOneListenerPerButtonAndHidesTheBubble) {
  testsupport::LogCapture log;
  item->InitSkin(Pub(2));
  item->Explain->SetActive(true);
  item->InitSkin(Pub(2));
  EXPECT_TRUE(log.Contains("InitSkin"));
  EXPECT_FALSE(item->Explain->activeSelf());
  EXPECT_EQ(item->Btn->m_ButtonClickEvent.GetListenerCount(), 1u);
  EXPECT_EQ(item->PaoBtn->m_ButtonClickEvent.GetListenerCount(), 1u);
  item->Btn->m_ButtonClickEvent.Invoke();
  EXPECT_EQ(rules, std::vector<int32_t>{40006}) << "one tap opens the Domino jackpot rules once";
  EXPECT_EQ(item->shownTasks, 0) << "the skin does not read the tasks";
}

TEST_F(DominoJackpotItemTest, TheBubblesCloseButtonHidesItAndCancelsWhatWasPendingOnIt) {
  item->InitSkin(Pub(0));
  item->Explain->SetActive(true);
  engine::GameObject* bubble = item->Explain;
  bool fired = false;
  BaseT::DelayCall(bubble, 1.0f, [&fired] { fired = true; });
  item->PaoBtn->m_ButtonClickEvent.Invoke();
  EXPECT_FALSE(bubble->activeSelf());
  Run(1.5f);
  EXPECT_FALSE(fired) << "the delayed call on the bubble was cancelled";
  EXPECT_TRUE(rules.empty());
}

TEST_F(DominoJackpotItemTest, UpdateDataShowsTheTasksAndRunsTheCallbackOnlyWhenGiven) {
  int called = 0;
  item->UpdateData(Pub(3), [&called] { ++called; }, false);
  EXPECT_EQ(item->shownTasks, 3);
  EXPECT_EQ(called, 1);
  item->UpdateData(Pub(1), nullptr, true);
  EXPECT_EQ(item->shownTasks, 1);
  EXPECT_EQ(called, 1);
}

TEST_F(DominoJackpotItemTest, AJackpotRewardIsLoggedAndChangesNothing) {
  testsupport::LogCapture log;
  item->Explain->SetActive(true);
  item->JackpotReward(5000, 10000);
  EXPECT_TRUE(log.Contains("Domino has no jackpot reward (5000 of 10000)"));
  EXPECT_TRUE(item->Explain->activeSelf());
  EXPECT_EQ(item->shownTasks, 0);
}

}  // namespace
}  // namespace dominotest
