// The skin window's life over the decoration service: red dots read when a dotted tab is left,
// the expiry watcher, showing again from the start, the seen exchange period and the hall's skin
// badge, and the price choices of a discounted skin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/time_helper.h"
#include "engine/player_prefs.h"
#include "engine/ui/image.h"
#include "support/ui_builders.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_types.h"
#include "skin_window_fixture.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

using Game::Hall::SkinMsgMgr;

class SkinLifeTest : public SkinWindowTest {
 protected:
  Game::Hall::SkinTabItem* Tab(int32_t type) const {
    for (auto* t : Window()->tabItems)
      if (static_cast<int32_t>(t->mType) == type) return t;
    return nullptr;
  }
  std::vector<nlohmann::json> Reads() const { return Bodies(SkinMsgMgr::kReadRedDotPath); }
};

// The cards tab carries a red dot (a pendant with one): leaving it reads all its items on the
// service; leaving a tab without a dot sends nothing.
TEST_F(SkinLifeTest, LeavingADottedTabReadsItsItems) {
  UsePlayer(WindowPlayer());
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tab(3)->RedDotShowing());
  EXPECT_FALSE(Tab(1)->RedDotShowing());
  EXPECT_FALSE(Tab(15)->RedDotShowing());
  Click(Tab(15)->mButton.Get());
  ASSERT_TRUE(Settled());
  Click(Tab(3)->mButton.Get());
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(Reads().empty());
  Click(Tab(1)->mButton.Get());
  ASSERT_TRUE(Settled());
  ASSERT_EQ(Reads().size(), 1u);
  EXPECT_EQ(Reads().back(), nlohmann::json({{"oneCategoryId", 3}}));
  EXPECT_FALSE(Tab(3)->RedDotShowing());
  // The service read them: no card part carries a dot any more.
  for (const auto& i : Player().items)
    if (i.oneCategoryId == 3) EXPECT_FALSE(i.hasRedDot);
}

// A worn time-limited frame that runs out while the tab shows two or more skins is asked for
// again within a second; after hiding nothing more is sent; a new show starts at the first tab
// with no selection, and marks the period as seen.
TEST_F(SkinLifeTest, TheWatcherAndASecondShow) {
  loopback::DecorationPlayer p = WindowPlayer();
  const int64_t now = TimeHelper::GetServerTimeMs();
  p.items[2].possessed = true;
  p.items[2].possessEffectiveTime = now - 60000;
  p.items[2].possessExpireTime = now + 6000;
  UsePlayer(p);
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  const size_t lists = ListRequests().size();
  // A countdown with less than a second left shows nothing: the watcher counts that as ended.
  while (TimeHelper::GetServerTimeMs() < p.items[2].possessExpireTime - 1100) Frame();
  EXPECT_EQ(ListRequests().size(), lists);
  Run(1.1f);
  ASSERT_TRUE(Until([&] { return ListRequests().size() > lists; }));
  EXPECT_EQ(ListRequests().back(), nlohmann::json({{"oneCategoryId", 1}}));
  ASSERT_TRUE(Settled());

  Click(Tab(2)->mButton.Get());
  ASSERT_TRUE(Settled());
  w->Hide();
  Frame();
  const size_t afterHide = ListRequests().size() + Reads().size();
  Run(3.0f);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(ListRequests().size() + Reads().size(), afterHide);

  engine::PlayerPrefs::DeleteKey(RedDotKeys::ExChangeStore(skinData()->MallPeriodInfo.id, user()->id()));
  ASSERT_EQ(Open(), w);
  EXPECT_EQ(SelectedTab(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString(RedDotKeys::ExChangeStore(skinData()->MallPeriodInfo.id, user()->id())), "1");
  EXPECT_EQ(w->lastSelectSubTab, nullptr);
  EXPECT_EQ(SelectedGoods(), std::vector<int32_t>{210000});
}

// The hall's skin badge stands for an exchange period not yet seen. Showing the window marks the
// period seen; the badge follows once the window hides, through the red dots' own refresh.
TEST_F(SkinLifeTest, HidingRefreshesTheHallsSkinBadge) {
  loopback::DecorationPlayer p = WindowPlayer();
  for (auto& i : p.items) i.hasRedDot = false;
  p.period = {1767000000000, 1900000000000, 7, true};
  UsePlayer(p);
  const std::string seen = RedDotKeys::ExChangeStore(7, user()->id());
  engine::PlayerPrefs::DeleteKey(seen);
  // No new skin at the service: only the unseen period can light the badge.
  skinMsg()->SendGetSkinTabelRedDotRequest(0, false);
  ASSERT_TRUE(Settled());
  ASSERT_EQ(skinData()->SkinRedDotCount, 0);

  auto* button = testsupport::PlaceUI("SkinButton", nullptr, {0, 0}, {60, 60});
  button->SetActive(false);
  auto* dot = testsupport::PlaceUI("Dot", button->transform(), {10, 10}, {30, 30});
  dot->AddComponent<engine::Image>();
  auto* badge = button->AddComponent<RedDotItem>();
  badge->Go_RedDot = dot;
  badge->redDotTypes = {RedDotType::HallSkin};
  button->SetActive(true);
  Frame();
  ASSERT_TRUE(dot->activeSelf());

  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetString(seen), "1");
  Click(w->dataComponent()->CloseButton.Get());
  ASSERT_TRUE(Settled());
  ASSERT_EQ(Window(), nullptr);
  EXPECT_FALSE(dot->activeSelf());

  // A new period lights it again at its next refresh, which the next hide brings.
  engine::PlayerPrefs::DeleteKey(seen);
  ASSERT_EQ(Open(), w);
  engine::PlayerPrefs::DeleteKey(seen);
  w->Hide();
  Frame();
  EXPECT_TRUE(dot->activeSelf());
}

// A price during a running discount shows both prices, the paid one 13.5 lower; the currency
// pictures by the price's goods id.
TEST_F(SkinLifeTest, APriceChoiceShowsItsDiscount) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Click(CellOf(1001)->button.Get());
  ASSERT_TRUE(Settled());
  ASSERT_EQ(w->buyItems.size(), 1u);
  Game::Hall::SkinBuyItem* price = w->buyItems.front().Get();
  EXPECT_EQ(price->originPriceText.Get()->text(), "5000");
  EXPECT_TRUE(price->disCountTrans.Get()->gameObject()->activeSelf());
  EXPECT_EQ(price->disCountPriceText.Get()->text(), "7000");
  EXPECT_FLOAT_EQ(price->originPriceTrans.Get()->localPosition().y, -13.5f);
  EXPECT_EQ(price->icon.Get()->sprite()->name(), "icn_common_coin");
  // Without a discount only the price, at its place.
  Click(CellOf(1004)->button.Get());
  ASSERT_TRUE(Settled());
  ASSERT_EQ(w->buyItems.size(), 1u);
  price = w->buyItems.front().Get();
  EXPECT_FALSE(price->disCountTrans.Get()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(price->originPriceTrans.Get()->localPosition().y, 0.0f);
  struct Icon {
    int32_t goodsId;
    const char* sprite;
  };
  for (const Icon& c : std::vector<Icon>{{1, "icn_common_coin"}, {2, "icn_common_diamond"}, {1004, "zibeike"}}) {
    auto sprite = Game::Hall::SkinBuyItem::CurrencySprite(c.goodsId);
    ASSERT_NE(sprite, nullptr) << c.goodsId;
    EXPECT_EQ(sprite->name(), c.sprite);
  }
  // An unknown currency looks for its item icon; none here, so nothing.
  EXPECT_EQ(Game::Hall::SkinBuyItem::CurrencySprite(4242), nullptr);
}

}  // namespace
}  // namespace shoptest
