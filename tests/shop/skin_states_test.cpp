// The skin window's preview and cells by the state of what they show, over the decoration
// service: the exchange goods' actions, a trial skin and its end, a bubble preview, the go-use
// and trial buttons, the corner tags (ended discounts, the looping tag's play position, tags
// arriving with their bundle) and what the window makes of bad entries and late events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "engine/ui/image.h"
#include "net/protocol/hall.pb.h"
#include "shop/skin/skin_msg_mgr.h"
#include "skin_window_fixture.h"
#include "ui/framework/ui_event_control.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

using Game::Hall::SkinBuyItem;
using Game::Hall::SkinMsgMgr;
using Trelm::AssetFramework::DownLoadAssetBundle;
using Trelm::AssetFramework::HotPatchManager;

class SkinStatesTest : public SkinWindowTest {
 protected:
  void TapTab(int32_t type) {
    for (auto* t : Window()->tabItems)
      if (static_cast<int32_t>(t->mType) == type) Click(t->mButton.Get());
    ASSERT_TRUE(Settled());
  }
  // Taps the cell unless it is the selected one, and waits for what the tap asks.
  void Pick(SkinItem* cell) {
    ASSERT_NE(cell, nullptr);
    if (!cell->IsSelected()) Click(cell->button.Get());
    ASSERT_TRUE(Settled());
  }
  static void Download(const std::string& name) {
    DownLoadAssetBundle bundle("https://cdn.invalid/" + name, "/tmp/" + name, "");
    bundle.m_FileNameWithoutExt = name;
    HotPatchManager::Instance().DownLoadAssetBundleFinish.Invoke(&bundle);
  }
  size_t Flushes() const { return Sent<KorvelDomino::Hall::FlushCurrencyRequest>(halltest::kHallMsg, 30).size(); }
  static std::string TagName(SkinItem* c) { return c && c->tagObj() ? c->tagObj()->name() : std::string(); }
};

// Every state of an exchange good has its one action under the preview, and no use button.
TEST_F(SkinStatesTest, ExchangeGoodsShowTheActionOfTheirState) {
  enum Action { OwnLimit, SoldOut, Exchange, Owned, GoUse };
  struct Case {
    const char* name;
    int32_t goodsType;
    bool possessed, equipped, permanent;
    int32_t finished, singleCount, singleLimit, globalCount, globalLimit;
    Action action;
  };
  const std::vector<Case> cases = {
      {"own limit used", 900001, false, false, false, 1, 1, 1, 99, 100, OwnLimit},
      {"sold out for everyone", 900001, false, false, false, 1, 1, 1, 100, 100, SoldOut},
      {"not owned", 900002, false, false, false, 0, 0, 1, 0, 100, Exchange},
      {"gold", 1, true, false, false, 0, 0, 5, 0, 100, Exchange},
      {"worn permanent skin", 900002, true, true, true, 0, 0, 1, 0, 100, Owned},
      {"owned permanent skin", 900002, true, false, true, 0, 0, 1, 0, 100, GoUse},
      {"owned lapsing skin", 900002, true, false, false, 0, 0, 1, 0, 100, Exchange},
      {"worn permanent time-limited", 900001, true, true, true, 0, 0, 1, 0, 100, Owned},
      {"owned permanent time-limited", 900001, true, false, true, 0, 0, 1, 0, 100, GoUse},
      {"worn finished time-limited", 900001, true, true, false, 1, 1, 1, 0, 100, Owned},
      {"owned finished time-limited", 900001, true, false, false, 1, 1, 1, 0, 100, SoldOut},
      {"own count reached", 900001, true, false, false, 0, 2, 2, 0, 100, GoUse},
      {"own count left", 900001, true, false, false, 0, 0, 2, 0, 100, Exchange},
  };
  const std::vector<int32_t> goods = {1003, 1004, 1005, 1006, 1007, 1001};
  // Six goods a time, so that every cell is on screen.
  for (size_t from = 0; from < cases.size(); from += goods.size()) {
    loopback::DecorationPlayer p = WindowPlayer();
    p.period = {1767000000000, 1900000000000, 7, true};
    p.exchange.clear();
    for (size_t k = from; k < cases.size() && k < from + goods.size(); ++k) {
      const Case& c = cases[k];
      loopback::ExchangeEntry e{c.goodsType == 1 ? 1 : goods[k - from], static_cast<int32_t>(700 + k), c.goodsType,
                                c.goodsType == 1 ? 20000 : 1, 40 + static_cast<int32_t>(k), c.singleLimit};
      e.singleExchangeCount = c.singleCount;
      e.globalExchangeCount = c.globalCount;
      e.globalExchangeLimit = c.globalLimit;
      e.possessed = c.possessed;
      e.equipped = c.equipped;
      e.permanentValidity = c.permanent;
      e.finished = c.finished;
      p.exchange.push_back(e);
    }
    if (Window()) {
      Window()->Hide();
      Frame();
    }
    UsePlayer(p);
    SkinWindow* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(SelectedTab(), 199);
    auto* d = w->dataComponent();
    for (size_t k = from; k < cases.size() && k < from + goods.size(); ++k) {
      const Case& c = cases[k];
      SCOPED_TRACE(c.name);
      const loopback::ExchangeEntry& e = p.exchange[k - from];
      Pick(CellOf(e.goodsId, e.itemId));
      ASSERT_NE(w->curShowSkinData, nullptr);
      ASSERT_EQ(w->curShowSkinData->itemId, e.itemId);
      EXPECT_EQ(OnC(d->curExcLimitButton), c.action == OwnLimit);
      EXPECT_EQ(OnC(d->MaxExLimitButton), c.action == SoldOut);
      EXPECT_EQ(On(d->AlreadyHaveObj), c.action == Owned);
      EXPECT_EQ(OnC(d->GoUseButton), c.action == GoUse);
      ASSERT_EQ(w->buyItems.size(), c.action == Exchange ? 1u : 0u);
      if (c.action == Exchange) {
        EXPECT_EQ(w->buyItems.front().Get()->mBuyData.GoodsId, Game::Hall::SkinCurrencyId::PurpleShell);
        EXPECT_EQ(w->buyItems.front().Get()->mBuyData.Count, e.goodsPrice);
      }
      EXPECT_FALSE(OnC(d->UseButton));
      EXPECT_FALSE(On(d->UseingObj));
      EXPECT_FALSE(OnC(d->CobaButton));
    }
  }
}

// An owned exchange theme sends the player to its category to wear it: the card tab with the
// theme sub-tab.
TEST_F(SkinStatesTest, GoUseJumpsToTheGoodsCategory) {
  loopback::DecorationPlayer p = WindowPlayer();
  p.period = {1767000000000, 1900000000000, 7, true};
  loopback::ExchangeEntry theme{2302, 801, 900002, 1, 60, 1};
  theme.possessed = true;
  theme.permanentValidity = true;
  theme.finished = 0;
  p.exchange = {theme};
  UsePlayer(p);
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Pick(CellOf(2302, 801));
  ASSERT_TRUE(OnC(w->dataComponent()->GoUseButton));
  Click(w->dataComponent()->GoUseButton.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(SelectedTab(), 3);
  ASSERT_NE(w->lastSelectSubTab, nullptr);
  EXPECT_EQ(w->lastSelectSubTab->mType, SkinTabelEnum::Theme);
  EXPECT_EQ(w->jumpSubTabelIndex, -1);
  ASSERT_FALSE(Cells().empty());
  for (SkinItem* c : Cells()) EXPECT_EQ(c->mSkinData->goodsTwoCategoryId, 4);
  EXPECT_EQ(ListRequests().back().value("twoCategoryId", -1), 4);
}

// A trial skin not worn: the trial button and its countdown; the trial button wears it like the
// use button. Alone in its list (no watcher over two or more), its countdown reaching zero reads
// the list again and the balances a second later.
TEST_F(SkinStatesTest, ATrialSkinCountsDownAndItsEndRereadsTheList) {
  loopback::DecorationPlayer p = WindowPlayer();
  const int64_t now = TimeHelper::GetServerTimeMs();
  for (auto& i : p.items)
    if (i.goodsId == 1004 || i.goodsId == 1201) {
      i.possessed = true;
      i.possessEffectiveTime = now - 60000;
      i.possessExpireTime = i.goodsId == 1004 ? now + 600000 : now + 8000;
    }
  UsePlayer(p);
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();

  // Ten minutes left on a frame: the trial button wears it, the equip request of its decoration
  // in slot 0, the use button locked for a second.
  Pick(CellOf(1004));
  ASSERT_TRUE(OnC(d->CobaButton));
  EXPECT_TRUE(On(d->CobaRootObj));
  EXPECT_FALSE(On(d->CobaTimeRootObj));
  EXPECT_FALSE(OnC(d->UseButton));
  Run(1.1f);
  const std::string left = d->CobaCountDownTextPro.Get()->text();
  EXPECT_NE(left.find("09"), std::string::npos) << left;
  const size_t equips = Bodies(SkinMsgMgr::kEquipPath).size();
  Click(d->CobaButton.Get());
  EXPECT_FALSE(d->UseButton.Get()->enabled() && d->UseButton.Get()->interactable());
  ASSERT_TRUE(Until([&] { return Bodies(SkinMsgMgr::kEquipPath).size() == equips + 1; }));
  const auto equip = Bodies(SkinMsgMgr::kEquipPath).back();
  EXPECT_EQ(equip.value("equippedDecorationId", 0), 14);
  EXPECT_EQ(equip.value("equipSerNum", -1), 0);
  EXPECT_FALSE(equip.contains("exchangedEquipSerNum"));
  ASSERT_TRUE(Settled());
  // Worn now: the remaining time instead of the trial button.
  ASSERT_TRUE(Until([&] { return w->curShowSkinData && w->curShowSkinData->goodsId == 1004 && w->curShowSkinData->equipped; }));
  EXPECT_FALSE(OnC(d->CobaButton));
  EXPECT_TRUE(On(d->CobaTimeRootObj));

  // The only head, on trial: at zero the list again, and the balances a second later.
  TapTab(2);
  ASSERT_NE(w->curShowSkinData, nullptr);
  ASSERT_EQ(w->curShowSkinData->goodsId, 1201);
  ASSERT_TRUE(OnC(d->CobaButton));
  EXPECT_FALSE(d->CobaCountDownTextPro.Get()->text().empty());
  const size_t lists = ListRequests().size();
  while (TimeHelper::GetServerTimeMs() < now + 8000 - 1500) Frame();
  EXPECT_EQ(ListRequests().size(), lists);
  const size_t flushes = Flushes();
  ASSERT_TRUE(Until([&] { return ListRequests().size() > lists; }));
  EXPECT_EQ(ListRequests().back(), nlohmann::json({{"oneCategoryId", 2}}));
  const int64_t reread = TimeHelper::GetServerTimeMs();
  ASSERT_TRUE(Until([&] { return Flushes() > flushes; }));
  EXPECT_GE(TimeHelper::GetServerTimeMs() - reread, 800);
}

// A bubble is previewed from its own template, 348 x 113 at 1.55, under the other preview parts,
// with the table's sample text.
TEST_F(SkinStatesTest, ABubbleIsPreviewedAtItsSize) {
  loopback::DecorationPlayer p = WindowPlayer();
  p.items.push_back({42, 2803, 15, 0, {{1, 3000}}, true, false, false, false, 0, false});
  UsePlayer(p);
  ASSERT_NE(Open(), nullptr);
  TapTab(15);
  SkinWindow* w = Window();
  Pick(CellOf(2803));
  engine::GameObject* shown = w->curShowObj.Get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "2803(Clone)");
  EXPECT_EQ(shown->transform()->parent(), w->dataComponent()->SkinShowRootTrans.Get());
  EXPECT_EQ(shown->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(shown->rectTransform()->sizeDelta, engine::Vector2(348, 113));
  EXPECT_EQ(shown->transform()->localScale(), engine::Vector3(1.55f, 1.55f, 1.55f));
  EXPECT_TRUE(On(w->dataComponent()->KorvelDominoTextObj));
  EXPECT_FALSE(w->dataComponent()->IconImage.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(On(w->dataComponent()->LoadingObj));
  ASSERT_EQ(w->buyItems.size(), 1u);
}

// Corner tags by type and discount: an ended discount takes the tag away except type 3; a type
// without a template shows none and says so once.
TEST_F(SkinStatesTest, TagsFollowTheirTypeAndTheDiscountsEnd) {
  loopback::DecorationPlayer p = WindowPlayer();
  const int64_t now = TimeHelper::GetServerTimeMs();
  struct Case {
    int32_t goods, tagType;
    bool ended;
    const char* tag;
  };
  const std::vector<Case> cases = {
      {1001, -1, false, "99(Clone)"}, {1003, -1, true, ""}, {1004, 1, true, ""},
      {1005, 3, true, "3(Clone)"},    {1006, 1, false, "1(Clone)"}, {1007, 42, false, ""},
  };
  for (const Case& c : cases)
    for (auto& i : p.items)
      if (i.goodsId == c.goods) {
        i.tagType = c.tagType;
        if (i.discountRate.empty()) {
          i.discountRate = "20";
          i.discountOrigin = 9000;
        }
        i.discountEffectiveTime = now - 86400000;
        i.discountExpireTime = c.ended ? now - 1000 : now + 86400000;
      }
  UsePlayer(p);
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goods);
    SkinItem* cell = CellOf(c.goods);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(TagName(cell), c.tag);
    if (cell->tagObj()) EXPECT_EQ(cell->tagObj()->transform()->parent(), cell->skinTagRoot.Get());
  }
  EXPECT_TRUE(log.Contains("no tag template Assets/GameData/GameHall/SkinSystem/Tag/42/42 for skin 1007"));
  // After the end only the paid price shows.
  Pick(CellOf(1003));
  ASSERT_EQ(w->buyItems.size(), 1u);
  SkinBuyItem* price = w->buyItems.front().Get();
  EXPECT_FALSE(price->disCountTrans.Get()->gameObject()->activeSelf());
  EXPECT_EQ(price->originPriceText.Get()->text(), VantHelper::OptimizeMoney(1000));
  EXPECT_EQ(price->originPriceTrans.Get()->localPosition(), engine::Vector3(0, 0, 0));
}

// The looping tag goes on from where it was when its row is bound again, by the list view's
// re-binding or by a re-read of the same list.
TEST_F(SkinStatesTest, TheLoopingTagKeepsItsPlayPositionAcrossRebinding) {
  loopback::DecorationPlayer p = WindowPlayer();
  p.items[3].tagType = 2;  // 1004
  UsePlayer(p);
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(TagName(CellOf(1004)), "2(Clone)");
  Run(1.2f);
  const float before = CellOf(1004)->TagTrackTime();
  ASSERT_GT(before, 1.0f);
  Grid()->RefreshAllShownItem();
  Frame();
  ASSERT_EQ(TagName(CellOf(1004)), "2(Clone)");
  EXPECT_GE(CellOf(1004)->TagTrackTime(), before);
  Run(0.5f);
  const float later = CellOf(1004)->TagTrackTime();
  skinMsg()->SendGetSKinItemlistRequest(SkinTabelEnum::HeadFrame, ItemSubType::None, false);
  ASSERT_TRUE(Settled());
  ASSERT_EQ(TagName(CellOf(1004)), "2(Clone)");
  EXPECT_GE(CellOf(1004)->TagTrackTime(), later);
}

// The tags come with the skin module's "skintag" bundle: cells bound before it arrived get
// their tag when it does, whether or not their picture was there.
class SkinTagDownloadTest : public SkinStatesTest {
 protected:
  void SetUp() override {
    tagsInSkinModule = true;
    SkinStatesTest::SetUp();
  }
};

TEST_F(SkinTagDownloadTest, ASkintagDownloadGivesTheCellsTheirTags) {
  loopback::DecorationPlayer p = WindowPlayer();
  p.items[2].tagType = 1;  // 1003
  UsePlayer(p);
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(CellOf(1001), nullptr);
  EXPECT_EQ(TagName(CellOf(1001)), "");
  EXPECT_EQ(TagName(CellOf(1003)), "");
  EXPECT_TRUE(log.Contains("no tag template Assets/GameData/GameHall/SkinSystem/Tag/1/1 for skin 1003"));
  // The pictures are there: no cell shows the loading mark for want of its tag.
  EXPECT_FALSE(On(CellOf(1003)->loadingObj));

  // The hot update brings the module's bundle list, then reports the tag bundle.
  ASSERT_TRUE(Trelm::AssetFramework::AssetBundleManager::Instance().LoadAssetBundleConfig(
      Trelm::AssetFramework::BundleModuleEnum::Skin));
  Download("skintag");
  EXPECT_EQ(TagName(CellOf(1001)), "99(Clone)");
  EXPECT_EQ(TagName(CellOf(1003)), "1(Clone)");
  EXPECT_EQ(TagName(CellOf(1004)), "");
  auto* rate = CellOf(1001)->tagObj()->transform()->Find("DiscountText")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(rate->text(), "30% \r\n off");
  EXPECT_FALSE(On(CellOf(1003)->loadingObj));
  // Once shown, a second report changes nothing.
  engine::GameObject* tag = CellOf(1003)->tagObj();
  Download("skintag");
  EXPECT_EQ(CellOf(1003)->tagObj(), tag);
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// Bad entries from the service and events the window no longer waits for: each is one log line
// or nothing, the rest of the window goes on.
TEST_F(SkinStatesTest, BadEntriesAndLateEventsLeaveTheWindowWorking) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // A head-frame list as the service might write it: an entry without prices, a goods id the
  // item table does not hold, a price in a currency without a picture, and an entry that is
  // not an object.
  const char* list = R"({"resultCode": 200, "resultMsg": "success", "data": {"oneCategoryId": 1, "twoCategoryId": 0,
    "goodsList": [
      {"decorationId": 61, "goodsId": 1003, "goodsOneCategoryId": 1, "decorationCanPurchase": true},
      {"decorationId": 62, "goodsId": 9999, "goodsOneCategoryId": 1, "decorationCanPurchase": true,
       "decorationSpentJsonConfig": [{"GoodsId": 1, "Count": 700}]},
      {"decorationId": 63, "goodsId": 1004, "goodsOneCategoryId": 1, "decorationCanPurchase": true,
       "decorationSpentJsonConfig": [{"GoodsId": 5555, "Count": 30}, "not a price"]},
      "not an entry",
      {"decorationId": 64, "goodsId": 2100, "goodsOneCategoryId": 1, "possessed": true, "equipped": true,
       "permanentValidity": true}]}})";
  size_t sentBefore = 0;
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"entries without prices, table rows or known currencies",
       [&] {
         decoration->SetFault(SkinMsgMgr::kFindGoodsListPath, Raw(list));
         skinMsg()->SendGetSKinItemlistRequest(SkinTabelEnum::HeadFrame, ItemSubType::None, true);
       },
       [&] {
         decoration->ClearFaults();
         ASSERT_EQ(Cells().size(), 4u);
         EXPECT_TRUE(log.Contains("an entry that is not an object is skipped"));
         // Not in the item table: an empty name and the loading mark until its bundle comes.
         SkinItem* unknown = CellOf(9999);
         ASSERT_NE(unknown, nullptr);
         EXPECT_TRUE(On(unknown->loadingObj));
         EXPECT_TRUE(unknown->listening());
         EXPECT_EQ(unknown->nameText.Get()->text(), "");
         // No prices: nothing to buy it with.
         Pick(CellOf(1003));
         EXPECT_TRUE(w->buyItems.empty());
         // A currency without a picture: the price shows, its icon stays empty.
         Pick(CellOf(1004));
         ASSERT_EQ(w->buyItems.size(), 1u);
         EXPECT_EQ(w->buyItems.front().Get()->originPriceText.Get()->text(), VantHelper::OptimizeMoney(30));
         EXPECT_EQ(w->buyItems.front().Get()->icon.Get()->sprite(), nullptr);
         EXPECT_TRUE(log.Contains("no currency picture for goods id 5555"));
       }},
      {"a bubble whose preview template does not load",
       [&] {
         decoration->SetFault(SkinMsgMgr::kFindGoodsListPath, Raw(R"({"resultCode": 200, "resultMsg": "success",
           "data": {"oneCategoryId": 15, "goodsList": [{"decorationId": 65, "goodsId": 1011, "goodsOneCategoryId": 15,
           "possessed": true, "permanentValidity": true}]}})"));
         TapTab(15);
       },
       [&] {
         decoration->ClearFaults();
         SkinItem* gem = CellOf(1011);
         ASSERT_NE(gem, nullptr);
         EXPECT_FALSE(On(gem->loadingObj));
         Pick(gem);
         EXPECT_TRUE(On(w->dataComponent()->LoadingObj));
         EXPECT_FALSE(OnC(w->dataComponent()->SkinInfoRootTrans));
         EXPECT_TRUE(log.Contains("LoadBubble Object is Null, Bubble id :1011"));
       }},
      {"a jump to a sub-tab the card tab does not have",
       [&] { w->JumpToTab(SkinTabelEnum::ThemeBusinessCard, static_cast<SkinTabelEnum>(9)); },
       [&] {
         EXPECT_EQ(SelectedTab(), 3);
         ASSERT_NE(w->lastSelectSubTab, nullptr);
         EXPECT_EQ(w->lastSelectSubTab->mType, SkinTabelEnum::Theme);
         EXPECT_EQ(w->jumpSubTabelIndex, -1);
         EXPECT_TRUE(log.Contains("no sub-tab for sub-category 9"));
       }},
      {"a jump to a category without a tab",
       [&] { w->JumpToTab(static_cast<SkinTabelEnum>(42), SkinTabelEnum::None); },
       [&] { EXPECT_EQ(SelectedTab(), 1); }},
      {"an empty list, then the window hidden with its cells still subscribed",
       [&] {
         decoration->SetFault(SkinMsgMgr::kFindGoodsListPath,
                              Raw(R"({"resultCode": 200, "resultMsg": "success", "data": {"oneCategoryId": 1, "goodsList": []}})"));
         skinMsg()->SendGetSKinItemlistRequest(SkinTabelEnum::HeadFrame, ItemSubType::None, true);
       },
       [&] {
         decoration->ClearFaults();
         EXPECT_TRUE(Cells().empty());
         w->Hide();
         Frame();
         EXPECT_EQ(Window(), nullptr);
       }},
      {"events after the window hid",
       [&] {
         sentBefore = ListRequests().size() + Bodies(SkinMsgMgr::kExchangeListPath).size();
         for (UIEventEnum e : {UIEventEnum::RefershSkinItemList, UIEventEnum::ExchangeItemList, UIEventEnum::BuySkinSuccess,
                               UIEventEnum::RefreshShowSkinList, UIEventEnum::RefershFlushCurrency})
           UIEventControl::Dispatch(e, true);
       },
       [&] {
         Run(1.5f);
         ASSERT_TRUE(Settled());
         EXPECT_EQ(ListRequests().size() + Bodies(SkinMsgMgr::kExchangeListPath).size(), sentBefore);
         EXPECT_EQ(Window(), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    ASSERT_TRUE(Settled());
    c.check();
  }
  // The window opens again as on the first day: head frames, the worn one selected.
  ASSERT_EQ(Open(), w);
  EXPECT_EQ(SelectedTab(), 1);
  EXPECT_EQ(Cells().size(), 7u);
  EXPECT_EQ(SelectedGoods(), std::vector<int32_t>{210000});
}

}  // namespace
}  // namespace shoptest
