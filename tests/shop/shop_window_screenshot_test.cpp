// The shop window on screen: both tabs rendered to PNG from the real templates and atlas, with a
// banner picture served by the loopback HTTPS service, checked by the pixels of the pack
// pictures, the tab captions and the banner, and by the glyphs of the pack amounts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/util/vant_helper.h"
#include "engine/ui/list_view.h"
#include "engine/ui/ui_renderer.h"
#include "shop/goods/shop_activitys.h"
#include "shop_window_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "support/solid_picture.h"

namespace shoptest {
namespace {

using Game::Shop::OperationsBanners;
using Game::Shop::ShopBannerHooks;

// Renders the window and compares single pixels and drawn words. The pixel helpers read the live
// screen, so each has to run while the tab it checks is still showing.
class ShopScreenshotTest : public ShopWindowTest {
 protected:
  // The hook is a static that outlives the test. Without restoring it, later tests would get this
  // test's banner, whose picture is served by this test's own service.
  void TearDown() override {
    ShopBannerHooks::operationsBanners = savedBanners_;
    ShopWindowTest::TearDown();
  }
  // The screen pixel at the middle of a component's rectangle.
  static engine::Color32 MiddleOf(const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return engine::ScreenCapture::ReadScreenPixels({r.x + r.width / 2, r.y + r.height / 2, 1, 1}).front();
  }
  // The plain part of a caption plate, left of its centred words.
  static engine::Color32 PlateOf(const engine::Component* c) {
    // Samples one twentieth of the width in from the left edge at half height, for example 10
    // pixels into a plate 200 wide. The middle could hit a letter instead of the plate.
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return engine::ScreenCapture::ReadScreenPixels({r.x + r.width / 20, r.y + r.height / 2, 1, 1}).front();
  }
  // Allows 8 steps of difference in each colour channel and ignores alpha. For a wanted red of
  // 200, readings from 192 to 208 pass.
  static ::testing::AssertionResult Near(engine::Color32 got, engine::Color32 want) {
    if (std::abs(got.r - want.r) <= 8 && std::abs(got.g - want.g) <= 8 && std::abs(got.b - want.b) <= 8)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << ") instead of (" << int(want.r) << ", " << int(want.g) << ", "
                                         << int(want.b) << ")";
  }
  // Works for gold and diamond items alike, as both have iconImage and numText. A failed ASSERT
  // leaves only this helper, so the calling test goes on with its later checks.
  template <class Item>
  void ExpectPacks(const std::vector<engine::Weak<Item>>& items, const std::vector<int64_t>& amounts,
                   engine::Color32 picture) {
    // The sizes must match before the loop, since amounts is indexed by the item's position.
    ASSERT_EQ(items.size(), amounts.size());
    for (size_t i = 0; i < items.size(); ++i) {
      Item* item = items[i].Get();
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(Near(MiddleOf(item->iconImage.Get()), picture)) << "pack " << i + 1;
      EXPECT_TRUE(testsupport::DrawsText(item->numText.Get(), VantHelper::OptimizeMoney(amounts[i]),
                                         testsupport::Ink::DarkerThan(120)))
          << "pack " << i + 1;
    }
  }

  // Taken when the fixture is constructed, hence before the test body installs its own banner
  // list.
  std::function<std::vector<OperationsBanners>()> savedBanners_ = ShopBannerHooks::operationsBanners;
};

TEST_F(ShopScreenshotTest, BothTabsOnScreen) {
  const std::vector<int64_t> gold = {10000, 55000, 120000, 600000, 2500000, 12000000};
  const std::vector<int64_t> diamonds = {60, 300, 980, 1980, 3280, 6480};
  std::vector<C::Goods> goods;
  // The sort key is the loop index, so the grid order equals the order of the amounts and
  // ExpectPacks can compare position by position.
  for (size_t i = 0; i < gold.size(); ++i)
    goods.push_back(Good(static_cast<int32_t>(100 + i), C::Coin, gold[i], static_cast<int32_t>(i + 1), static_cast<int32_t>(i)));
  for (size_t i = 0; i < diamonds.size(); ++i)
    goods.push_back(Good(static_cast<int32_t>(200 + i), C::Jewel, diamonds[i], static_cast<int32_t>(i + 1), static_cast<int32_t>(i)));
  Catalogue(goods);
  const engine::Color32 bannerColour(240, 60, 160, 255);
  const std::string png = testsupport::SolidPng(68, 15, bannerColour);
  // The picture route has to exist before the window opens and asks for the banner. The bytes are
  // captured by value, so the handler does not depend on the local string.
  peer->service.OnHttp("/banner/new_year.png", [png](const loopback::HttpRequestRecord&) {
    loopback::HttpReply r;
    r.contentType = "image/png";
    r.body = png;
    return r;
  });
  OperationsBanners banner;
  banner.imageUrl = {{peer->service.HttpsUrl("/banner/new_year.png"), 1}};
  banner.targetUrl = "https://act.example/new-year";
  // Installed before Open, so that the window finds the banner when it builds its activity list.
  ShopBannerHooks::operationsBanners = [banner] { return std::vector<OperationsBanners>{banner}; };

  ShopWindow* w = ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_1);
  ASSERT_NE(w, nullptr);
  engine::LoopListView2* list = w->shopActivitys()->loopListView.Get();
  // Looks the item up again on each call, because the list may not show item 0 yet; null means
  // that there is nothing to check so far.
  auto bannerImage = [&]() -> engine::RawImage* {
    engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(0);
    return item ? item->gameObject()->GetComponent<Game::Shop::ShopActivity>()->bannerImage.Get() : nullptr;
  };
  // An image component alone is not enough: its texture arrives only after the download, and a
  // shot taken earlier would lack the banner.
  ASSERT_TRUE(Until([&] { return bannerImage() && bannerImage()->texture(); }));
  Run(0.5f);
  auto shot = testsupport::Screenshot("shop_window_gold");
  ASSERT_NE(shot, nullptr);
  auto* d = w->dataComponent();
  // The words are searched in the saved shot or on the screen, while the colours come from the
  // live screen. All gold checks therefore stand before the click on the other toggle.
  ExpectPacks(w->goldItems, gold, engine::Color32(250, 196, 40, 255));
  EXPECT_TRUE(Near(PlateOf(d->GoldISwitchImage.Get()), engine::Color32(250, 200, 60, 255))) << "gold caption";
  EXPECT_TRUE(Near(PlateOf(d->DiamonSwitchTextImage.Get()), engine::Color32(60, 90, 120, 255))) << "diamond caption";
  // The fixture saved English: the captions of suffix 1.
  EXPECT_TRUE(testsupport::ShowsText(*shot, testsupport::ScreenRectOf(d->GoldISwitchImage.Get()), "COINS", 17,
                                     testsupport::Ink::DarkerThan(120)));
  // The ink tells the states apart: the caption of the closed tab is light on a dark plate, and
  // after the switch the same word must be dark on a bright one.
  EXPECT_TRUE(testsupport::ShowsText(*shot, testsupport::ScreenRectOf(d->DiamonSwitchTextImage.Get()), "DIAMONDS", 17,
                                     testsupport::Ink::LighterThan(120)));
  EXPECT_TRUE(Near(MiddleOf(bannerImage()), bannerColour)) << "banner";

  Click(d->DiamonsToggle.Get());
  Run(0.2f);
  shot = testsupport::Screenshot("shop_window_diamond");
  ASSERT_NE(shot, nullptr);
  // The same helper with the other list and picture colour shows that the diamond grid has
  // replaced the gold one on screen.
  ExpectPacks(w->diamondItems, diamonds, engine::Color32(90, 190, 250, 255));
  EXPECT_TRUE(Near(PlateOf(d->GoldISwitchImage.Get()), engine::Color32(120, 100, 70, 255))) << "gold caption";
  EXPECT_TRUE(Near(PlateOf(d->DiamonSwitchTextImage.Get()), engine::Color32(80, 200, 250, 255))) << "diamond caption";
  EXPECT_TRUE(testsupport::ShowsText(*shot, testsupport::ScreenRectOf(d->DiamonSwitchTextImage.Get()), "DIAMONDS", 17,
                                     testsupport::Ink::DarkerThan(120)));
  // Switching tabs must leave the banner in place.
  EXPECT_TRUE(Near(MiddleOf(bannerImage()), bannerColour)) << "banner";
}

}  // namespace
}  // namespace shoptest
