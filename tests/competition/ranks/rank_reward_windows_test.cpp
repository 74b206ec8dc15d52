// The reward tables opened from the own row's gift bags, their rows from the real templates,
// the red dot the Global table clears, a table answer while a table is shown, the screenshot of
// the Global table; and the rules page with its page messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competition/ranks/rank_window_fixture.h"
#include "device/web_view_tool.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "platform/web_view.h"
#include "support/screenshot.h"
#include "ui/framework/ui_hooks.h"
#include "ui/reddot/red_dot_manager.h"

namespace ranktest {
namespace {

using Game::Hall::RankExpRewardWindow;
using Game::Hall::RankGlobalRewardWindow;
using Game::Hall::RankGloablRewardItem;
using Game::Hall::RankRewardItemBase;
using Game::Hall::RankRuleWindow;

// A table entry whose top is the band text: "4-10" is a range, "2" a single place and "" no place
// at all. Without rewards the row has no duration or count to show.
json Band(const std::string& top, json rewards = json::array()) { return json{{"top", top}, {"rewards", std::move(rewards)}}; }
// The last argument is the reward's time in minutes, sent in the member "hours": 10080 / 1440 is
// shown as 7 Days.
json Reward(int id, int count, int minutes) { return json{{"goodsId", id}, {"count", count}, {"hours", minutes}}; }

class RankRewardTest : public RankWindowTest {
 protected:
  // RankRuleTest::Open installs a sound hook that captures the fixture, so the hook is dropped
  // before the fixture goes away. Left in place, a later sound would call into a destroyed object.
  void TearDown() override {
    Trelm::UIFramwork::UIHooks::playSound = nullptr;
    RankWindowTest::TearDown();
  }
  // The rank window on a tab, its tables answered as given, and the own row's gift bag clicked.
  template <class W>
  W* OpenTable(bool exp, const json& globalTable, const json& expTable) {
    // The summary decides the tab the window opens on: with exp true it is the Exp tab, otherwise
    // the Global one. It must therefore be taken in before OpenRank.
    TakeSummary(json{{"exp", exp}});
    // Both table answers are in place before the window opens, so whichever table is asked for has
    // one.
    ranks->SetStanding(RankServer::kGlobalRewardPath, RankServer::Envelope(globalTable));
    ranks->SetStanding(RankServer::kExpRewardPath, RankServer::Envelope(expTable));
    // The list answer has to fit that tab, type 4 for Exp and 1 for Global. The player is sent
    // twice, as the first list row and as the own row, and it is the own row that carries the gift
    // bag.
    QueueList(exp ? RankServer::kExpPath : RankServer::kGlobalPath, ListData(exp ? 4 : 1, Rows(1, 3, 1), Row(1, kUserId, "Tester")));
    RankWindow* w = OpenRank();
    EXPECT_TRUE(Settle());
    RankItem* own = w->dataComponent()->SlefInfoRankItem.Get();
    // The own row holds one bag object per tab and shows the one of its tab, so the click has to
    // go to the matching object.
    Click(own->Object(exp ? "expRankgiftBagObj" : "globalgfitBagObj")->GetComponent<engine::Button>());
    Run(0.4f);
    auto* table = UIManager::Instance().GetWindw<W>();
    // A window that exists but is hidden counts as not opened. Callers must check for null before
    // they read its rows.
    return table && table->Visible ? table : nullptr;
  }
  static std::string TextOf(RankRewardItemBase* row, const char* field) {
    auto* t = row->Bound<engine::Text>(field);
    return t ? t->text() : "<none>";
  }
  // Looks at the whole parent chain, so a field under a hidden parent is not shown either. An
  // unbound field also reads as not shown.
  static bool Shown(RankRewardItemBase* row, const char* field) {
    engine::GameObject* go = row->BoundObject(field);
    return go && go->activeInHierarchy();
  }
  // Sound paths in the order played, filled by the hook that RankRuleTest::Open sets.
  std::vector<std::string> sounds;
};

TEST_F(RankRewardTest, GlobalRowsShowBandsMedalsAndDays) {
  // One band for each case: a range, a place with a medal, a number without a medal sprite, and an
  // empty band. Whole days are counted, so 1439 minutes, one short of a day, gives 0 Days.
  const json table = json::array({Band("4-10", json::array({Reward(1, 500, 10080)})), Band("2", json::array({Reward(2, 9, 1439)})),
                                  Band("77"), Band("")});
  RankGlobalRewardWindow* w = OpenTable<RankGlobalRewardWindow>(false, table, json::array());
  ASSERT_NE(w, nullptr);
  // Rows keep the order of the table, which lets the bands below be picked by index.
  ASSERT_EQ(w->rows().size(), 4u);
  RankRewardItemBase* range = w->rows()[0].Get();
  RankRewardItemBase* second = w->rows()[1].Get();
  RankRewardItemBase* unknown = w->rows()[2].Get();
  RankRewardItemBase* empty = w->rows()[3].Get();
  EXPECT_TRUE(Shown(range, "rankNum"));
  EXPECT_EQ(TextOf(range, "rankNum"), "NO.4-10");
  EXPECT_FALSE(Shown(range, "rankIcon"));
  EXPECT_EQ(TextOf(range, "goodNum"), "7 Days");
  EXPECT_TRUE(Shown(second, "rankIcon"));
  EXPECT_EQ(SpriteOf(second->Bound<engine::Image>("rankIcon")), "Ranking2");
  EXPECT_FALSE(Shown(second, "rankNum"));
  EXPECT_EQ(TextOf(second, "goodNum"), "0 Days");
  // A band naming no sprite leaves the medal hidden; no rewards, no duration.
  EXPECT_FALSE(Shown(unknown, "rankIcon"));
  EXPECT_FALSE(Shown(unknown, "goodNum"));
  EXPECT_FALSE(Shown(empty, "rankNum"));
  EXPECT_FALSE(Shown(empty, "rankIcon"));

  auto shot = testsupport::Screenshot("rank_global_reward_window");
  ASSERT_NE(shot, nullptr);
  // The component's text alone does not prove that it was drawn, so both texts are also looked for
  // in the pixels of their own rectangles.
  EXPECT_TRUE(testsupport::ShowsText(*shot, testsupport::ScreenRectOf(range->Bound<engine::Text>("rankNum")), "NO.4-10", 18,
                                     testsupport::Ink::LighterThan(160)));
  EXPECT_TRUE(testsupport::ShowsText(*shot, testsupport::ScreenRectOf(range->Bound<engine::Text>("goodNum")), "7 Days", 17,
                                     testsupport::Ink::LighterThan(150)));
  const engine::RectInt medal = testsupport::ScreenRectOf(second->Bound<engine::Image>("rankIcon"));
  // Samples the middle of the medal. Each channel may differ by 14, so red passes from 186 to 214.
  const engine::Color32 c = shot->GetPixel32(medal.x + medal.width / 2, medal.y + medal.height / 2);
  EXPECT_NEAR(c.r, 200, 14);
  EXPECT_NEAR(c.g, 205, 14);
  EXPECT_NEAR(c.b, 215, 14);
}

TEST_F(RankRewardTest, OpeningTheGlobalTableClearsItsRedDotAtOnce) {
  const RedDotArgs none{};
  // The badge cannot show before a summary has arrived, so one is taken in here to see the dot lit
  // before the table is opened.
  TakeSummary(json{{"exp", false}});
  EXPECT_TRUE(RedDotManager::Instance().IsShowRedDot(RedDotType::GlobalRankReward, none));
  RankGlobalRewardWindow* w = OpenTable<RankGlobalRewardWindow>(false, json::array({Band("1")}), json::array());
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(RedDotManager::Instance().IsShowRedDot(RedDotType::GlobalRankReward, none));
  EXPECT_TRUE(rankLogic()->GetRewardRedDotIsRead(RankType::Global));
}

TEST_F(RankRewardTest, ATableArrivingWhileShownReplacesTheRows) {
  // Starts with more bands than the second answer brings, so that a third row left over from the
  // first table would be noticed.
  RankGlobalRewardWindow* w = OpenTable<RankGlobalRewardWindow>(false, json::array({Band("1"), Band("2"), Band("3")}),
                                                                json::array());
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->rows().size(), 3u);
  // The next request gets this queued answer rather than the standing table of three bands.
  ranks->Queue(RankServer::kGlobalRewardPath, RankServer::Envelope(json::array({Band("1-5"), Band("6-20")})));
  // Sent through the message manager with the table still open, so the rows change by the answer
  // alone, without a click or a new showing.
  rankMsg()->SendGetRankGloablRewardListRequest();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(w->rows().size(), 2u);
  EXPECT_EQ(TextOf(w->rows()[1].Get(), "rankNum"), "NO.6-20");
  // Only the two rows are shown under the content.
  engine::Transform* content = w->rows()[0]->transform()->parent();
  // Counts active children rather than childCount, because a released row may stay under the
  // content as an inactive object.
  int active = 0;
  for (int i = 0; i < content->childCount(); ++i) active += content->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 2);
  // Hiding releases them; the next showing builds them again.
  w->Hide();
  Frame();
  EXPECT_TRUE(w->rows().empty());
  active = 0;
  for (int i = 0; i < content->childCount(); ++i) active += content->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 0);
}

TEST_F(RankRewardTest, ExpRowsShowTheBandAndTheFirstCount) {
  // The first count is shown in full, 1200, and the second reward's 5 does not appear. The second
  // band has no rewards, which hides its count.
  const json table = json::array({Band("1-3", json::array({Reward(1, 1200, 0), Reward(2, 5, 0)})), Band("4-50")});
  RankExpRewardWindow* w = OpenTable<RankExpRewardWindow>(true, json::array(), table);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->rows().size(), 2u);
  EXPECT_EQ(TextOf(w->rows()[0].Get(), "topText"), "1-3");
  EXPECT_EQ(TextOf(w->rows()[0].Get(), "goodNum"), "1200");
  EXPECT_TRUE(Shown(w->rows()[0].Get(), "goodNum"));
  EXPECT_EQ(TextOf(w->rows()[1].Get(), "topText"), "4-50");
  EXPECT_FALSE(Shown(w->rows()[1].Get(), "goodNum"));
  EXPECT_TRUE(rankLogic()->GetRewardRedDotIsRead(RankType::Exp));
}

// ---- the rules page ----

class RankRuleTest : public RankRewardTest {
 protected:
  static constexpr const char* kPage = "https://act.korvel-test.example/plovRank/index.html";
  RankRuleWindow* Open() {
    // Set before the window pops up, so sounds played while it opens are recorded too.
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t, float) { sounds.push_back(path); };
    auto* w = UIManager::Instance().PopUpWindow<RankRuleWindow>();
    Run(0.3f);
    return w;
  }
};

TEST_F(RankRuleTest, ThePageShowsOnlyOnceItWasAskedFor) {
  RankRuleWindow* w = Open();
  ASSERT_NE(w, nullptr);
  platform::WebView* view = w->View();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->backButtonEnabled());
  EXPECT_FALSE(view->bouncesEnabled());
  EXPECT_FALSE(view->toolbarShown());
  EXPECT_EQ(view->BackgroundColor().a, 0.0f);
  // Loads the page on the view directly, past OpenPage. The window has no request on record, so
  // even a page that finishes with 200 stays hidden.
  view->Load(kPage);
  view->FinishPage(200, view->url());
  EXPECT_FALSE(view->Visible());
  w->OpenPage(kPage);
  EXPECT_TRUE(w->pageRequested());
  // Now that the request is on record, the same finished load makes the view visible.
  view->FinishPage(200, view->url());
  EXPECT_TRUE(view->Visible());
  EXPECT_EQ(view->Alpha(), 1.0f);
  // Hiding forgets the request and the page's cache.
  const int cleared = view->cacheCleared();
  w->Hide();
  Frame();
  EXPECT_FALSE(w->pageRequested());
  // Compared with the count read just before hiding, so that clears from opening or loading do not
  // matter and exactly one more is required.
  EXPECT_EQ(view->cacheCleared(), cleared + 1);
  EXPECT_FALSE(view->Visible());
}

TEST_F(RankRuleTest, OnlyTheServicesPagesPlayTheClick) {
  // Precondition of the test: if this page were not allowed, silence further down would prove
  // nothing about the other host.
  ASSERT_TRUE(WebViewTool::IsAllowedPage(kPage));
  RankRuleWindow* w = Open();
  platform::WebView* view = w->View();
  w->OpenPage(kPage);
  view->FinishPage(200, view->url());
  ASSERT_TRUE(view->InjectMessage("korvel://PlaySound"));
  EXPECT_EQ(sounds, std::vector<std::string>{"Assets/GameData/Sounds/click"});
  // Another message from the same allowed page adds no sound, so the click belongs to PlaySound
  // and not to messages in general.
  view->InjectMessage("korvel://OpenShop");
  EXPECT_EQ(sounds.size(), 1u);
  // The same PlaySound message from a page on another host is ignored, and the count stays at 1.
  w->OpenPage("https://pages.elsewhere.example/rank.html");
  view->FinishPage(200, view->url());
  view->InjectMessage("korvel://PlaySound");
  EXPECT_EQ(sounds.size(), 1u);
  // Its close button destroys the window.
  auto* d = w->WindowObject->GetComponent<Game::Hall::RankRuleWindowDataComponent>();
  ASSERT_NE(d, nullptr);
  Click(d->Bound<engine::Button>("CloseButton"));
  Run(0.5f);
  EXPECT_EQ(UIManager::Instance().GetWindw<RankRuleWindow>(), nullptr);
}

}  // namespace
}  // namespace ranktest
