// The rank window's tabs: the show (and the hall's hand-over) select a tab by themselves, so a
// tab makes the click sound only for selections 0.3 s or more after the show. Taps are injected
// pointer events on the fake clock; the sounds are those the window asks the player to hear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competition/ranks/rank_window_fixture.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/window_base.h"

namespace ranktest {
namespace {

using Trelm::UIFramwork::UIHooks;
using Trelm::UIFramwork::WindowBase;

class RankTabSoundTest : public RankWindowTest {
 protected:
  void SetUp() override {
    RankWindowTest::SetUp();
    UIHooks::playSound = [this](const std::string& path, int32_t, float) { sounds.push_back(path); };
  }
  void TearDown() override {
    UIHooks::playSound = nullptr;
    RankWindowTest::TearDown();
  }
  // Opens the window as the hall does, without letting any time pass after its show.
  RankWindow* OpenNow(int page) {
    Game::Hall::HallWindowLinks::Open(Game::Hall::HallWindowNames::Rank, Game::Hall::PageOpen{page});
    auto* w = UIManager::Instance().GetWindw<RankWindow>();
    return w && w->Visible ? w : nullptr;
  }
  std::vector<std::string> sounds;
};

TEST_F(RankTabSoundTest, TabsAreSilentUntilThreeTenthsOfASecondAfterEachShow) {
  const std::vector<std::string> click{WindowBase::kClickSoundPath};
  struct Case {
    const char* what;
    int page;        // what the hall asks for; the show selects Global, page 1 selects it again
    float wait;      // time let pass after the show before the tap (the tap's frame adds 1/64 s)
    bool sound;
  };
  const Case cases[] = {{"a tap right after the show", 0, 0.0f, false},
                        {"a tap just before the rest ends", 0, 0.28f, false},
                        {"a tap once it has ended", 0, 0.3f, true},
                        {"a tap long after", 0, 2.0f, true},
                        {"right after the hall's own selection of Global", 1, 0.0f, false},
                        {"after the hall's selection, once the rest ended", 1, 0.3f, true}};
  for (const Case& c : cases) {
    // Closing asks for the summary again; each case starts from one without the Exp rank.
    Settle();
    TakeSummary(json{{"exp", false}});
    sounds.clear();
    RankWindow* w = OpenNow(c.page);
    ASSERT_NE(w, nullptr) << c.what;
    ASSERT_EQ(w->GetCurTabRankType(), RankType::Global) << c.what;
    // Neither the show's selection nor the hall's makes a sound.
    EXPECT_TRUE(sounds.empty()) << c.what;
    if (c.wait > 0) Frame(c.wait);
    Click(w->tabs().at(2)->button());
    EXPECT_EQ(w->GetCurTabRankType(), RankType::Friend) << c.what;
    EXPECT_EQ(sounds, c.sound ? click : std::vector<std::string>{}) << c.what;
    // The window's other buttons keep their ordinary sound, at any time.
    sounds.clear();
    Click(w->dataComponent()->CloseButton.Get());
    EXPECT_EQ(sounds, click) << c.what;
    ASSERT_FALSE(w->Visible) << c.what;
  }
}

// A show made before the previous show's rest ended starts a rest of its own.
TEST_F(RankTabSoundTest, AQuickReopeningRestsAgain) {
  TakeSummary(json{{"exp", false}});
  RankWindow* w = OpenNow(0);
  ASSERT_NE(w, nullptr);
  Frame(0.2f);
  Click(w->dataComponent()->CloseButton.Get());
  ASSERT_EQ(OpenNow(0), w);
  Frame(0.15f);  // the first show's rest would end now
  sounds.clear();
  Click(w->tabs().at(2)->button());
  EXPECT_EQ(w->GetCurTabRankType(), RankType::Friend);
  EXPECT_TRUE(sounds.empty());
  Frame(0.2f);
  Click(w->tabs().at(1)->button());
  EXPECT_EQ(w->GetCurTabRankType(), RankType::Global);
  EXPECT_EQ(sounds, std::vector<std::string>{WindowBase::kClickSoundPath});
}

}  // namespace
}  // namespace ranktest
