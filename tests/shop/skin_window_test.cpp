// The skin window over the stateful decoration service: tabs and jumps, the recycled grid, the
// preview's pick and selection, its buttons, and purchases through the buy window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "hall/hall_window.h"
#include "shop/goods/shop_window.h"
#include "skin_window_fixture.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

using Game::Hall::SkinMsgMgr;

int32_t Cat(const nlohmann::json& body, const char* key) { return body.value(key, -1); }

TEST_F(SkinWindowTest, AClosedPeriodShowsFiveTabsTheFrameGridAndTheWornFramePreviewed) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TabTypes(), (std::vector<int32_t>{1, 2, 3, 16, 15}));
  EXPECT_EQ(SelectedTab(), 1);
  EXPECT_FALSE(w->dataComponent()->TablesRootTrans.Get()->GetChild(0)->gameObject()->activeSelf());
  ASSERT_FALSE(ListRequests().empty());
  EXPECT_EQ(Cat(ListRequests().back(), "oneCategoryId"), 1);

  // Seven frames: rows of three, three and one.
  EXPECT_EQ(Grid()->ItemTotalCount(), 3);
  const auto cells = Cells();
  ASSERT_EQ(cells.size(), 7u);
  engine::LoopListViewItem2* last = Grid()->GetShownItemByItemIndex(2);
  ASSERT_NE(last, nullptr);
  const auto& lastRow = last->gameObject()->GetComponent<SkinItemRow>()->mItemArr;
  EXPECT_TRUE(lastRow[0].Get()->gameObject()->activeSelf());
  EXPECT_FALSE(lastRow[1].Get()->gameObject()->activeSelf());
  EXPECT_FALSE(lastRow[2].Get()->gameObject()->activeSelf());

  // Locks on what the player does not own, the in-use mark and the selection on the worn one.
  for (SkinItem* c : cells) {
    SCOPED_TRACE(c->mSkinData->goodsId);
    EXPECT_EQ(On(c->lockObj), !c->mSkinData->possessed);
    EXPECT_EQ(On(c->useTagObj), c->mSkinData->equipped);
  }
  EXPECT_EQ(SelectedGoods(), std::vector<int32_t>{210000});
  ASSERT_NE(w->curShowSkinData, nullptr);
  EXPECT_EQ(w->curShowSkinData->goodsId, 2100);
  EXPECT_EQ(w->curItemData.id, 2100);

  // The discount tag shows the service's rate as plain text.
  SkinItem* discounted = CellOf(1001);
  ASSERT_NE(discounted, nullptr);
  ASSERT_NE(discounted->tagObj(), nullptr);
  auto* rate = discounted->tagObj()->transform()->Find("DiscountText")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(rate->text(), "30% \r\n off");
  EXPECT_FALSE(rate->supportRichText());
}

TEST_F(SkinWindowTest, JumpsSelectTheirTabAndSubTab) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  struct Case {
    SkinTabelEnum type, sub;
    int32_t tab, subTab, asked, askedSub;
  };
  const std::vector<Case> cases = {
      {SkinTabelEnum::Head, SkinTabelEnum::None, 2, -1, 2, -1},
      {SkinTabelEnum::ThemeBusinessCard, SkinTabelEnum::StickerLeft, 3, 6, 3, 6},
      {SkinTabelEnum::Bubble, SkinTabelEnum::None, 15, -1, 15, -1},
      // No exchange tab while the period is closed (and a category id 0 is the exchange's
      // position): the head frames instead.
      {SkinTabelEnum::ExchangeItem, SkinTabelEnum::None, 1, -1, 1, -1},
      {SkinTabelEnum::None, SkinTabelEnum::None, 1, -1, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.type));
    w->JumpToTab(c.type, c.sub);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(SelectedTab(), c.tab);
    // A card sub-tab jump is used up by the card tab; other jumps leave no sub-tab position.
    EXPECT_LT(w->jumpSubTabelIndex, 0);
    if (c.subTab > 0) EXPECT_EQ(w->jumpSubTabelIndex, -1);
    EXPECT_EQ(w->lastSelectSubTab ? static_cast<int32_t>(w->lastSelectSubTab->mType) : -1, c.subTab);
    if (c.subTab > 0) EXPECT_EQ(w->lastSelectSubTab, w->subTabItems[static_cast<size_t>(c.subTab - 4)]);
    const auto asked = ListRequests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(Cat(asked.back(), "oneCategoryId"), c.asked);
    EXPECT_EQ(Cat(asked.back(), "twoCategoryId"), c.askedSub);
    // The grid shows the list of the category landed on.
    for (SkinItem* cell : Cells()) EXPECT_EQ(cell->mSkinData->goodsOneCategoryId, c.asked);
  }
  EXPECT_GE(LogIndex("no exchange tab while the period is closed"), 0);
  EXPECT_GE(LogIndex("Server goodsOneCategoryId is 0,Plase Check!"), 0);
}

// Leaving a pendant sub-tab for the head frames forgets the sub-tab; leaving the theme sub-tab
// keeps it marked, and the card tab comes back to it.
TEST_F(SkinWindowTest, SubTabsAreForgottenOnlyWhenLeftFromAPart) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  auto tab = [&](int32_t type) {
    for (auto* t : w->tabItems)
      if (static_cast<int32_t>(t->mType) == type) return t;
    return w->tabItems.front();
  };
  Click(tab(3)->mButton.Get());
  ASSERT_TRUE(Settled());
  ASSERT_NE(w->lastSelectSubTab, nullptr);
  EXPECT_EQ(w->lastSelectSubTab->mType, SkinTabelEnum::Theme);
  Click(w->subTabItems[1]->button.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(w->lastSelectSubTab, w->subTabItems[1]);
  EXPECT_TRUE(On(w->subTabItems[1]->onObj));
  for (SkinItem* c : Cells()) EXPECT_EQ(c->mSkinData->goodsTwoCategoryId, 5);

  Click(tab(1)->mButton.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(w->lastSelectSubTab, nullptr);
  EXPECT_FALSE(On(w->subTabItems[1]->onObj));

  Click(tab(3)->mButton.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(w->lastSelectSubTab, w->subTabItems[0]);
  Click(tab(1)->mButton.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(w->lastSelectSubTab, w->subTabItems[0]);
  Click(tab(3)->mButton.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(w->lastSelectSubTab, w->subTabItems[0]);
  EXPECT_TRUE(On(w->subTabItems[0]->onObj));
}

// A tap on a cell selects and previews it and reports it; a tap on the selected cell does
// nothing; a cell re-bound while scrolling shows the selection only where it belongs.
TEST_F(SkinWindowTest, SelectionFollowsTapsAndSurvivesRebinding) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  SkinItem* ruby = CellOf(1003);
  ASSERT_NE(ruby, nullptr);
  const size_t reports = Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath).size();
  Click(ruby->button.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(SelectedGoods(), std::vector<int32_t>{100300});
  EXPECT_EQ(w->curShowSkinData->goodsId, 1003);
  auto clicks = [&] {
    int n = 0;
    for (const auto& b : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath)) n += b.value("eventId", 0) == 10011;
    return n;
  };
  ASSERT_TRUE(Until([&] { return Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath).size() > reports; }));
  const int before = clicks();
  EXPECT_GE(before, 1);
  // The same cell again: nothing reported, the preview not redrawn.
  engine::GameObject* shown = w->curShowObj.Get();
  Click(ruby->button.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(clicks(), before);
  EXPECT_EQ(w->curShowObj.Get(), shown);

  // The list view copies rows: a refresh re-binds every shown row, the selection stays on one.
  Grid()->RefreshAllShownItem();
  Frame();
  EXPECT_EQ(SelectedGoods(), std::vector<int32_t>{100300});
  skinMsg()->SendGetSKinItemlistRequest(SkinTabelEnum::HeadFrame, ItemSubType::None, false);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(SelectedGoods(), std::vector<int32_t>{100300});
  EXPECT_EQ(w->curShowSkinData->goodsId, 1003);
}

// The buttons of the window, each tapped as the player taps it.
TEST_F(SkinWindowTest, ButtonsDoWhatTheySay) {
  loopback::DecorationPlayer p = WindowPlayer();
  p.items[2].possessed = true;  // 1003 owned, not worn
  UsePlayer(p);
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();

  // Use: one equip request for the selected skin's decoration, the button locked for a second.
  Click(CellOf(1003)->button.Get());
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(OnC(d->UseButton));
  const size_t equips = Bodies(SkinMsgMgr::kEquipPath).size();
  Click(d->UseButton.Get());
  EXPECT_FALSE(d->UseButton.Get()->enabled() && d->UseButton.Get()->interactable());
  ASSERT_TRUE(Until([&] { return Bodies(SkinMsgMgr::kEquipPath).size() == equips + 1; }));
  const auto equip = Bodies(SkinMsgMgr::kEquipPath).back();
  EXPECT_EQ(equip.value("equippedDecorationId", 0), 13);
  EXPECT_EQ(equip.value("equipSerNum", -1), 0);
  EXPECT_FALSE(equip.contains("exchangedEquipSerNum"));
  Run(1.1f);
  EXPECT_TRUE(d->UseButton.Get()->enabled() && d->UseButton.Get()->interactable());
  ASSERT_TRUE(Settled());
  // The service wears it now; the re-read list says so.
  ASSERT_TRUE(Until([&] { return CellOf(1003) && CellOf(1003)->mSkinData->equipped; }));

  // Help and the purple shells open their pop-ups; the preview's icon the exhibition.
  Click(d->HelpButton.Get());
  Frame();
  auto* help = UIManager::Instance().GetWindw<Game::Hall::SkinHelpWindow>();
  ASSERT_TRUE(help && help->Visible);
  help->Hide();
  Frame();
  Click(d->PurpleShellButton.Get());
  Frame();
  auto* guide = UIManager::Instance().GetWindw<ShellGuideWindow>();
  ASSERT_TRUE(guide && guide->Visible);
  guide->Hide();
  Frame();

  // Diamonds: the shop's jewel tab, entered from here.
  Click(d->DiamondButton.Get());
  Frame();
  auto* shop = UIManager::Instance().GetWindw<Game::Shop::ShopWindow>();
  ASSERT_TRUE(shop && shop->Visible);
  EXPECT_EQ(shop->curGoodsType, Game::Shop::GoodsType::Jewel);
  ASSERT_TRUE(Until([&] {
    for (const auto& b : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath))
      if (b.value("eventId", 0) == Game::Shop::ShopWindow::kClick10161 && b.dump().find("\"enterType\":\"6\"") != std::string::npos)
        return true;
    return false;
  }));
  shop->Hide();
  Frame();

  // Close: hidden, then the balances asked for.
  const size_t flushes = Sent<KorvelDomino::Hall::FlushCurrencyRequest>(halltest::kHallMsg, 30).size();
  Click(d->CloseButton.Get());
  Frame();
  EXPECT_EQ(Window(), nullptr);
  EXPECT_TRUE(Until([&] { return Sent<KorvelDomino::Hall::FlushCurrencyRequest>(halltest::kHallMsg, 30).size() > flushes; }));
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// The hall's shop button opens the skin window by its name, reporting the shop's exposure.
TEST_F(SkinWindowTest, TheHallsShopButtonOpensIt) {
  UsePlayer(WindowPlayer());
  auto* hall = UIManager::Instance().GetWindw<Game::Hall::HallWindow>();
  ASSERT_TRUE(hall && hall->Visible);
  Click(hall->dataComponent()->TokoButton.Get());
  ASSERT_TRUE(Settled());
  SkinWindow* w = Window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(SelectedTab(), 1);
  EXPECT_EQ(Cells().size(), 7u);
  EXPECT_TRUE(Until([&] {
    for (const auto& b : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath))
      if (b.value("eventId", 0) == 10009) return true;
    return false;
  }));
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// A list answer for a category no longer shown, or one arriving while the emoji window is
// open, changes nothing on screen.
TEST_F(SkinWindowTest, AnswersForOtherCategoriesChangeNothing) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Click(CellOf(1004)->button.Get());
  ASSERT_TRUE(Settled());
  skinMsg()->SendGetSKinItemlistRequest(SkinTabelEnum::Bubble, ItemSubType::None, true);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Cells().size(), 7u);
  for (SkinItem* c : Cells()) EXPECT_EQ(c->mSkinData->goodsOneCategoryId, 1);
  EXPECT_EQ(w->curShowSkinData->goodsId, 1004);
  EXPECT_EQ(SelectedGoods(), std::vector<int32_t>{100400});

  for (auto* t : w->tabItems)
    if (t->mType == SkinTabelEnum::QuickEmoji) Click(t->mButton.Get());
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(w->EmojiSkinWindowOpen());
  skinMsg()->SendGetSKinItemlistRequest(SkinTabelEnum::HeadFrame, ItemSubType::None, true);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(w->lastSkinType, SkinTabelEnum::QuickEmoji);
  EXPECT_TRUE(Cells().empty());
}

}  // namespace
}  // namespace shoptest
