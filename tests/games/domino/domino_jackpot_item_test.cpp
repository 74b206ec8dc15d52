// The Domino jackpot entry on the fake clock: its buttons, the explanation bubble, the shell
// tasks and the reward it does not have.
#include <gtest/gtest.h>

#include "core/base_t.h"
#include "engine/game_object.h"
#include "games/domino/domino_jackpot_item.h"
#include "hall/jackpot/jackpot_rule_window.h"
#include "support/log_capture.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"
#include "ui/input/button_pro.h"
#include "ui/window_fixture.h"

namespace dominotest {
namespace {

using Game::Domino::DominoJackpotItem;
using Trelm::UGUIPro::ButtonPro;
namespace jp = KorvelDomino::Jackpot;

// Builds the entry by hand on a bare UI object and fills its public fields, then lets each test
// call the entry's methods and invoke its button events directly. What a click opened is read back
// through rules() from the window manager, the entry's own state from its fields.
class DominoJackpotItemTest : public uiframeworktest::WindowTest {
 protected:
  void SetUp() override {
    // The real rules window, which the rules button opens.
    CopyWindows({"JackpotRuleWindow"});
    Game::Jackpot::RegisterJackpotRuleWindow();
    Start();
    item = engine::GameObject::CreateUI("Jackpot", uiRoot->transform())->AddComponent<DominoJackpotItem>();
    auto* root = item->transform();
    item->Explain = engine::GameObject::CreateUI("Explain", root);
    item->Btn = engine::GameObject::CreateUI("Btn", root)->AddComponent<ButtonPro>();
    // PaoBtn sits under Explain, so hiding the bubble takes its close button off the screen with
    // it.
    item->PaoBtn = engine::GameObject::CreateUI("PaoBtn", item->Explain->transform())->AddComponent<ButtonPro>();
    for (int i = 0; i < 3; ++i)
      item->Name.push_back(engine::GameObject::CreateUI("name", root)->AddComponent<Trelm::UGUIPro::TextPro>());
  }
  // The rule types the open rules windows show.
  std::vector<int32_t> rules() {
    std::vector<int32_t> out;
    // One element per rules window visible at this moment: an empty result means none is open, and
    // two open ones give two entries.
    for (const auto& w : ui().VisibleWindows())
      if (auto* r = dynamic_cast<Game::Jackpot::JackpotRuleWindow*>(w.get())) out.push_back(r->ruleType());
    return out;
  }
  static jp::PurpleShellTaskPub Pub(int tasks) {
    jp::PurpleShellTaskPub pub;
    pub.set_gameid(10021);
    pub.set_goodsid(1004);
    // Ids count up from 100, so Pub(3) carries 100, 101 and 102, and Pub(0) carries no task.
    for (int i = 0; i < tasks; ++i) pub.add_taskinfos()->set_id(100 + i);
    return pub;
  }

  DominoJackpotItem* item = nullptr;
};

TEST_F(DominoJackpotItemTest, InitSkinTwiceLeavesOneListenerPerButtonAndHidesTheBubble) {
  testsupport::LogCapture log;
  item->InitSkin(Pub(2));
  // Shown again between the two calls, so that the second InitSkin has something to hide.
  item->Explain->SetActive(true);
  item->InitSkin(Pub(2));
  EXPECT_TRUE(log.Contains("InitSkin"));
  EXPECT_FALSE(item->Explain->activeSelf());
  EXPECT_EQ(item->Btn->m_ButtonClickEvent.GetListenerCount(), 1u);
  EXPECT_EQ(item->PaoBtn->m_ButtonClickEvent.GetListenerCount(), 1u);
  item->Btn->m_ButtonClickEvent.Invoke();
  EXPECT_EQ(rules(), std::vector<int32_t>{40006}) << "one tap opens the Domino jackpot rules once";
  EXPECT_TRUE(item->taskIds.empty()) << "the skin does not read the tasks";
}

TEST_F(DominoJackpotItemTest, TheBubblesCloseButtonHidesItAndCancelsWhatWasPendingOnIt) {
  item->InitSkin(Pub(0));
  item->Explain->SetActive(true);
  engine::GameObject* bubble = item->Explain;
  bool fired = false;
  // Due after one second; the later Run(1.5f) goes past that moment, so a call still pending would
  // have set the flag.
  BaseT::DelayCall(bubble, 1.0f, [&fired] { fired = true; });
  item->PaoBtn->m_ButtonClickEvent.Invoke();
  EXPECT_FALSE(bubble->activeSelf());
  Run(1.5f);
  EXPECT_FALSE(fired) << "the delayed call on the bubble was cancelled";
  EXPECT_TRUE(rules().empty());
}

TEST_F(DominoJackpotItemTest, UpdateDataShowsTheTasksAndRunsTheCallbackOnlyWhenGiven) {
  int called = 0;
  item->UpdateData(Pub(3), [&called] { ++called; }, false);
  EXPECT_EQ(item->taskIds, (std::vector<int32_t>{100, 101, 102}));
  EXPECT_EQ(called, 1);
  // One task after three must leave {100} alone, which shows that the ids are replaced and not
  // appended. The null callback has to be accepted without being run.
  item->UpdateData(Pub(1), nullptr, true);
  EXPECT_EQ(item->taskIds, std::vector<int32_t>{100});
  EXPECT_EQ(called, 1);
}

TEST_F(DominoJackpotItemTest, AJackpotRewardIsLoggedAndChangesNothing) {
  testsupport::LogCapture log;
  // The bubble starts visible so that a reward which hid it would be noticed below.
  item->Explain->SetActive(true);
  item->JackpotReward(5000, 10000);
  EXPECT_TRUE(log.Contains("Domino has no jackpot reward (5000 of 10000)"));
  EXPECT_TRUE(item->Explain->activeSelf());
  EXPECT_TRUE(item->taskIds.empty());
}

}  // namespace
}  // namespace dominotest
