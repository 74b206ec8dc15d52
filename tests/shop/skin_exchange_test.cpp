// The exchange shop tab and the shell guide over the stateful decoration service: the period
// header, the selection of goods that share a goods id, exchanges and their rewards, and where
// the shell guide leads.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ui/framework/toast.h"
#include "core/util/time_helper.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_window_hooks.h"
#include "hall/items_get_window.h"
#include "skin_window_fixture.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

using Game::Hall::HallWindowHooks;
using Game::Hall::PassRedPoint;
using Game::Hall::SkinMsgMgr;

// Recording stand-ins of the season pass and segment windows, which live above this layer.
class PassWindow : public Trelm::UIFramwork::WindowBase {};
class SegmentWindow : public Trelm::UIFramwork::WindowBase {};

class SkinExchangeTest : public SkinWindowTest {
 protected:
  void SetUp() override {
    CopyWindows({"ItemsGetWindow"});
    extraWindows = {uiframeworktest::TemplateSpec("PassWindow"), uiframeworktest::TemplateSpec("SegmentWindow")};
    SkinWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Trelm::UIFramwork::WindowRegistry::Register<PassWindow>();
    Trelm::UIFramwork::WindowRegistry::Register<SegmentWindow>();
  }
  void TearDown() override {
    HallWindowHooks::passRedPoint = savedPass_;
    SkinWindowTest::TearDown();
  }
  // Two gold goods of goods id 1 (item ids 7 and 8), a permanent skin, the period open.
  static loopback::DecorationPlayer ExchangePlayer() {
    loopback::DecorationPlayer p = WindowPlayer();
    p.exchange = {{1, 7, 1, 60000000, 50, 2}, {1, 8, 1, 20000, 40, 2}, {1001, 503, 900002, 1, 120, 1}};
    p.exchange[2].globalExchangeLimit = 0;
    p.period = {1767000000000, 1900000000000, 7, true};
    return p;
  }
  static bool Visible(const char* name) {
    auto* w = UIManager::Instance().GetWindw(name);
    return w && w->Visible;
  }
  Game::Hall::ItemsGetWindow* Rewards() const {
    auto* w = UIManager::Instance().GetWindw<Game::Hall::ItemsGetWindow>();
    return w && w->Visible ? w : nullptr;
  }
  std::function<std::optional<PassRedPoint>()> savedPass_ = HallWindowHooks::passRedPoint;
};

TEST_F(SkinExchangeTest, TheOpenPeriodShowsTheExchangeTabFirstWithItsGoods) {
  UsePlayer(ExchangePlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TabTypes(), (std::vector<int32_t>{199, 1, 2, 3, 16, 15}));
  EXPECT_EQ(SelectedTab(), 199);
  auto* d = w->dataComponent();
  EXPECT_TRUE(On(d->ExTitleRootObj));
  const std::string header = d->ExTimeText.Get()->text();
  EXPECT_TRUE(std::regex_match(header, std::regex(R"(Duration: \d\d/\d\d \d\d:\d\d - \d\d/\d\d \d\d:\d\d)"))) << header;
  // Entering the tab selects its first good.
  EXPECT_EQ(SelectedGoods(), std::vector<int32_t>{107});
  // The gold goods show their amounts and the gold pictures of their amount step.
  ASSERT_NE(CellOf(1, 7), nullptr);
  EXPECT_EQ(CellOf(1, 7)->nameText.Get()->text(), "60M");
  EXPECT_EQ(CellOf(1, 7)->icon.Get()->sprite()->name(), "icn_shop_gold3");
  EXPECT_EQ(CellOf(1, 8)->icon.Get()->sprite()->name(), "icn_shop_gold1");

  // Select item 8, refresh the list: only item 8 stays selected.
  Click(CellOf(1, 8)->button.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(SelectedGoods(), std::vector<int32_t>{108});
  skinMsg()->SendGetExchangeItemListRequest(std::nullopt, false);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(SelectedGoods(), std::vector<int32_t>{108});
  EXPECT_EQ(w->curShowSkinData->itemId, 8);
  // The preview shows the amount and one purple-shell price.
  EXPECT_TRUE(On(d->ExItemRootObj));
  ASSERT_EQ(w->buyItems.size(), 1u);
  EXPECT_EQ(w->buyItems.front().Get()->mBuyData.GoodsId, 1004);
  EXPECT_EQ(w->buyItems.front().Get()->mBuyData.Count, 40);

  auto shot = testsupport::Screenshot("skin_window_exchange");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(testsupport::DrawsText(d->ExTimeText.Get(), header, testsupport::Ink::LighterThan(200)));
}

// An exchange the service carries out opens the rewards window for the good asked for; an
// answer naming another good shows no rewards, and the re-read list shows what the service did.
TEST_F(SkinExchangeTest, ExchangeRewardsNameOnlyTheGoodAsked) {
  UsePlayer(ExchangePlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Click(CellOf(1, 8)->button.Get());
  ASSERT_TRUE(Settled());
  Click(w->buyItems.front().Get()->button.Get());
  Frame();
  auto* buy = UIManager::Instance().GetWindw<BuyWindow>();
  ASSERT_TRUE(buy && buy->Visible);
  Click(buy->dataComponent()->BuyButton.Get());
  ASSERT_TRUE(Until([&] { return Rewards() != nullptr; }));
  EXPECT_FALSE(buy->Visible);
  // A currency good: no title and no second button.
  EXPECT_FALSE(Rewards()->dataComponent()->OntherButton.Get()->gameObject()->activeInHierarchy());
  Rewards()->Hide();
  ASSERT_TRUE(Settled());

  // The service answers with other ids than those asked: no rewards window.
  decoration->SetFault(SkinMsgMgr::kExchangePath,
                       Raw(R"({"resultCode": 200, "data": {"goodsId": 1, "itemId": 7}})"));
  Click(CellOf(1, 8)->button.Get());
  ASSERT_TRUE(Settled());
  Click(w->buyItems.front().Get()->button.Get());
  Frame();
  Click(buy->dataComponent()->BuyButton.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Rewards(), nullptr);
  EXPECT_FALSE(buy->Visible);
  EXPECT_GE(LogIndex("no rewards shown"), 0);
}

// Where the shell guide's task button leads, by the segment record.
TEST_F(SkinExchangeTest, TheShellGuideLeadsByTheSegmentRecord) {
  UsePlayer(WindowPlayer());
  ASSERT_NE(Open(), nullptr);
  struct Case {
    const char* name;
    std::optional<Game::Hall::SegmentRankHallData> record;
    const char* toast;
    bool segment;
  };
  auto record = [](int32_t level, int32_t limit, int32_t rankNo) {
    Game::Hall::SegmentRankHallData r;
    r.level = level;
    r.segmentLevelLimit = limit;
    r.rankNo = rankNo;
    return std::optional<Game::Hall::SegmentRankHallData>(r);
  };
  const std::vector<Case> cases = {
      {"below the level", record(8, 10, 3), "Opens at level 10", false},
      {"no tier yet", record(10, 10, 0), "Join next season", false},
      // The segment data has not arrived: ask for it instead of reading a record that is not there.
      {"no record", std::nullopt, "Join next season", false},
      {"a tier", record(12, 10, 3), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hallData()->SegmentRankData = c.record;
    Click(Window()->dataComponent()->PurpleShellButton.Get());
    Frame();
    auto* guide = UIManager::Instance().GetWindw<ShellGuideWindow>();
    ASSERT_TRUE(guide && guide->Visible);
    const size_t asked = Bodies(Game::Hall::HallMsgMgr::kSegmentHomePath).size();
    Click(guide->dataComponent()->GoTaskButton.Get());
    Frame();
    if (c.segment) {
      EXPECT_TRUE(Visible("SegmentWindow"));
      EXPECT_FALSE(guide->Visible);
      ASSERT_TRUE(Until([&] {
        for (const auto& b : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath))
          if (b.value("eventId", 0) == 10079) return true;
        return false;
      }));
      UIManager::Instance().HideWindow("SegmentWindow");
    } else {
      EXPECT_EQ(ToastText(), c.toast);
      EXPECT_TRUE(Until([&] { return Bodies(Game::Hall::HallMsgMgr::kSegmentHomePath).size() > asked; }));
      EXPECT_FALSE(Visible("SegmentWindow"));
      guide->Hide();
      // The answer writes the service's segment record: handled here, not over the next case's.
      ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
    }
    // Each case reads its own toast, not the one of the case before.
    if (auto* toast = Trelm::UIFramwork::ToastManager::Current()) toast->HideToast();
    Frame();
  }
}

// The pass button shows only with the pass red point's show; its tap hides the guide, makes the
// skin window invisible, reports and opens the pass window.
TEST_F(SkinExchangeTest, TheShellGuidesPassButton) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  HallWindowHooks::passRedPoint = [] { return std::optional<PassRedPoint>(PassRedPoint{false, 1, true, 0}); };
  Click(w->dataComponent()->PurpleShellButton.Get());
  Frame();
  auto* guide = UIManager::Instance().GetWindw<ShellGuideWindow>();
  ASSERT_TRUE(guide && guide->Visible);
  EXPECT_FALSE(guide->dataComponent()->BattlePassButton.Get()->gameObject()->activeSelf());
  guide->Hide();
  Frame();
  HallWindowHooks::passRedPoint = [] { return std::optional<PassRedPoint>(PassRedPoint{true, 1, true, 0}); };
  Click(w->dataComponent()->PurpleShellButton.Get());
  Frame();
  ASSERT_TRUE(guide->dataComponent()->BattlePassButton.Get()->gameObject()->activeSelf());
  Click(guide->dataComponent()->BattlePassButton.Get());
  Frame();
  EXPECT_FALSE(guide->Visible);
  EXPECT_TRUE(Visible("PassWindow"));
  EXPECT_FALSE(w->Visible);
  ASSERT_TRUE(Until([&] {
    for (const auto& b : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath))
      if (b.value("eventId", 0) == 10164) return true;
    return false;
  }));
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// The period ending while the exchange tab shows: the tab goes, the buy window with it, and the
// head frames are shown.
TEST_F(SkinExchangeTest, ThePeriodEndingClosesTheExchangeTab) {
  loopback::DecorationPlayer p = ExchangePlayer();
  p.period.expireTime = TimeHelper::GetServerTimeMs() + 8000;
  UsePlayer(p);
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(SelectedTab(), 199);
  Click(w->buyItems.front().Get()->button.Get());
  Frame();
  auto* buy = UIManager::Instance().GetWindw<BuyWindow>();
  ASSERT_TRUE(buy && buy->Visible);
  // The service's next period answer says closed.
  p.period.opened = false;
  decoration->SetPlayer(kAccessToken, p);
  while (TimeHelper::GetServerTimeMs() < p.period.expireTime) Frame();
  Run(1.1f);
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(w->dataComponent()->TablesRootTrans.Get()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_EQ(SelectedTab(), 1);
  EXPECT_FALSE(buy->Visible);
  for (SkinItem* c : Cells()) EXPECT_FALSE(c->mSkinData->isExItem);
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// An exchanged skin: the rewards window names it with "GotoWear", the red dots of its category
// are asked for, and its wear button jumps to the category and sub-category, where the service's
// list shows it owned.
TEST_F(SkinExchangeTest, AnExchangedPendantOffersToWearItInItsSubTab) {
  loopback::DecorationPlayer p = ExchangePlayer();
  for (auto& i : p.items)
    if (i.goodsId == 2502) i.possessed = false;
  loopback::ExchangeEntry pendant{2502, 905, 900002, 1, 40, 1};
  pendant.oneCategoryId = 3;
  pendant.twoCategoryId = 5;
  p.exchange.push_back(pendant);
  UsePlayer(p);
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Click(CellOf(2502, 905)->button.Get());
  ASSERT_TRUE(Settled());
  ASSERT_EQ(w->buyItems.size(), 1u);
  Click(w->buyItems.front().Get()->button.Get());
  Frame();
  auto* buy = UIManager::Instance().GetWindw<BuyWindow>();
  ASSERT_TRUE(buy && buy->Visible);
  const size_t dots = Bodies(SkinMsgMgr::kFindRedDotPath).size();
  Click(buy->dataComponent()->BuyButton.Get());
  ASSERT_TRUE(Until([&] { return Rewards() != nullptr; }));
  EXPECT_FALSE(buy->Visible);
  engine::Button* wear = Rewards()->dataComponent()->OntherButton.Get();
  ASSERT_TRUE(wear->gameObject()->activeInHierarchy());
  ASSERT_TRUE(Until([&] {
    const auto bodies = Bodies(SkinMsgMgr::kFindRedDotPath);
    for (size_t k = dots; k < bodies.size(); ++k)
      if (bodies[k].value("categoryId", 0) == 3) return true;
    return false;
  }));
  Click(wear);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Rewards(), nullptr);
  EXPECT_EQ(SelectedTab(), 3);
  ASSERT_NE(w->lastSelectSubTab, nullptr);
  EXPECT_EQ(w->lastSelectSubTab->mType, SkinTabelEnum::Pendant);
  ASSERT_NE(CellOf(2502), nullptr);
  EXPECT_TRUE(CellOf(2502)->mSkinData->possessed);
  EXPECT_EQ(Player().shells, p.shells - 40);
}

}  // namespace
}  // namespace shoptest
