// The skin window's preview panel by the state of the shown skin, over the decoration service:
// the default card, a frame without its own template, a bubble that cannot load, and the
// exchange goods whose limits are used up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/ui_renderer.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "skin_window_fixture.h"

namespace shoptest {
namespace {

class SkinPreviewTest : public SkinWindowTest {
 protected:
  void TapTab(int32_t type) {
    for (auto* t : Window()->tabItems)
      if (static_cast<int32_t>(t->mType) == type) Click(t->mButton.Get());
    ASSERT_TRUE(Settled());
  }
};

// The worn default theme shows the default card with a nearly transparent picture over it that
// still takes taps: a tap opens the exhibition with the default card.
TEST_F(SkinPreviewTest, TheDefaultThemeShowsTheDefaultCardAndOpensTheExhibition) {
  UsePlayer(WindowPlayer());
  ASSERT_NE(Open(), nullptr);
  TapTab(3);
  SkinWindow* w = Window();
  ASSERT_NE(w->curShowSkinData, nullptr);
  EXPECT_EQ(w->curShowSkinData->goodsId, 2301);
  ASSERT_NE(w->curShowObj.Get(), nullptr);
  EXPECT_EQ(w->curShowObj.Get()->name(), "2301(Clone)");
  engine::Image* icon = w->dataComponent()->IconImage.Get();
  EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
  EXPECT_NEAR(icon->color().a, 1.0f / 255.0f, 1e-4);
  EXPECT_TRUE(icon->raycastTarget);
  Click(icon);
  Frame();
  auto* show = UIManager::Instance().GetWindw<Game::Hall::SkinExhibitionWindow>();
  ASSERT_TRUE(show && show->Visible);
  EXPECT_TRUE(show->dataComponent()->DefaultThemeRootObj.Get()->activeSelf());
  EXPECT_EQ(show->themeObj.Get(), nullptr);
}

// A frame without its own template falls back to the default frame 2100 with the player's
// head; a bubble whose cell still waits for its picture's bundle gives the loading look.
TEST_F(SkinPreviewTest, MissingTemplatesFallBackOrWait) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Click(CellOf(1004)->button.Get());
  ASSERT_TRUE(Settled());
  ASSERT_NE(w->curShowObj.Get(), nullptr);
  EXPECT_EQ(w->curShowObj.Get()->name(), "2100(Clone)");
  EXPECT_TRUE(On(w->dataComponent()->HeadHeadCtrl));
  EXPECT_FALSE(On(w->dataComponent()->LoadingObj));

  TapTab(15);
  ASSERT_NE(CellOf(2802), nullptr);
  EXPECT_TRUE(On(CellOf(2802)->loadingObj));
  EXPECT_TRUE(CellOf(2802)->listening());
  EXPECT_TRUE(On(w->dataComponent()->LoadingObj));
  EXPECT_FALSE(OnC(w->dataComponent()->SkinInfoRootTrans));
}

// Exchange goods whose limits are used up: the player's own limit or sold out for everyone,
// each button toasting its key when tapped.
TEST_F(SkinPreviewTest, UsedUpExchangeGoodsShowTheirLimit) {
  loopback::DecorationPlayer p = WindowPlayer();
  p.period = {1767000000000, 1900000000000, 7, true};
  loopback::ExchangeEntry own{1001, 601, 900001, 1, 50, 1};
  own.singleExchangeCount = 1;
  own.globalExchangeCount = 99;
  loopback::ExchangeEntry sold{1003, 602, 900001, 1, 50, 1};
  sold.singleExchangeCount = 1;
  sold.globalExchangeCount = 100;
  p.exchange = {own, sold};
  UsePlayer(p);
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  struct Case {
    int32_t goods, item;
    bool ownLimit;
    const char* toast;
  };
  for (const Case& c : std::vector<Case>{{1001, 601, true, "Your limit is used up"}, {1003, 602, false, "Sold out"}}) {
    SCOPED_TRACE(c.goods);
    SkinItem* cell = CellOf(c.goods, c.item);
    ASSERT_NE(cell, nullptr);
    if (!cell->IsSelected()) Click(cell->button.Get());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(OnC(d->curExcLimitButton), c.ownLimit);
    EXPECT_EQ(OnC(d->MaxExLimitButton), !c.ownLimit);
    EXPECT_TRUE(w->buyItems.empty());
    EXPECT_TRUE(On(cell->selloutObj));
    Click(c.ownLimit ? d->curExcLimitButton.Get() : d->MaxExLimitButton.Get());
    EXPECT_EQ(ToastText(), c.toast);
  }
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// A pendant previewed on the default card: the exhibition shows the card with the pendant as
// its third child.
TEST_F(SkinPreviewTest, ThePendantOnTheDefaultCardInTheExhibition) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // The account record names the worn default theme (the loopback currency refresh, answered
  // at show, carries no worn goods).
  user()->SetThemeID(2301);
  TapTab(3);
  Click(w->subTabItems[1]->button.Get());
  ASSERT_TRUE(Settled());
  ASSERT_NE(CellOf(2502), nullptr);
  Click(CellOf(2502)->button.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(w->curItemData.id, 2502);
  engine::Image* icon = w->dataComponent()->IconImage.Get();
  ASSERT_TRUE(icon->gameObject()->activeInHierarchy());
  Click(icon);
  Frame();
  auto* show = UIManager::Instance().GetWindw<Game::Hall::SkinExhibitionWindow>();
  ASSERT_TRUE(show && show->Visible);
  engine::GameObject* card = show->dataComponent()->DefaultThemeRootObj.Get();
  EXPECT_TRUE(card->activeSelf());
  engine::GameObject* pendant = show->pendantObj.Get();
  ASSERT_NE(pendant, nullptr);
  EXPECT_EQ(pendant->transform()->parent(), card->transform());
  EXPECT_EQ(pendant->transform()->GetSiblingIndex(), 2);
  Run(0.2f);
  auto shot = testsupport::Screenshot("skin_exhibition_pendant");
  ASSERT_NE(shot, nullptr);
  // The pendant's picture is drawn on the card.
  const engine::RectInt r = testsupport::ScreenRectOf(pendant->transform());
  const engine::Color32 px = engine::ScreenCapture::ReadScreenPixels({r.x + r.width / 2, r.y + r.height / 2, 1, 1}).front();
  EXPECT_NEAR(px.r, 250, 10);
  EXPECT_NEAR(px.g, 220, 10);
  EXPECT_NEAR(px.b, 90, 10);
}

}  // namespace
}  // namespace shoptest
