// Buying through the skin window's price choices and the buy window, over the stateful
// decoration service: the balance checks only steer, the service decides, and what the player
// owns and holds comes only from its answers. Also the exchange shop's rewards and the shell guide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/vant_helper.h"
#include "engine/application.h"
#include "hall/hall_data_mgr.h"
#include "hall/items_get_window.h"
#include "shop/goods/shop_window.h"
#include "skin_window_fixture.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/select_window.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

using Game::Hall::SkinBuyItem;
using Game::Hall::SkinMsgMgr;

class SkinBuyTest : public SkinWindowTest {
 protected:
  void SetUp() override {
    moreSocketErrors = R"({"Key": 1201, "value": "Not enough to pay", "toastEnum": 0, "showErrorCode": false},
      {"Key": 1202, "value": "Not for sale", "toastEnum": 0, "showErrorCode": false})";
    SkinWindowTest::SetUp();
  }
  BuyWindow* Buy() const {
    auto* b = UIManager::Instance().GetWindw<BuyWindow>();
    return b && b->Visible ? b : nullptr;
  }
  // Taps the frame's cell, then its first price choice; the buy window is open afterwards.
  BuyWindow* OpenBuy(int32_t goodsId, int32_t itemId = -1) {
    SkinItem* cell = CellOf(goodsId, itemId);
    EXPECT_NE(cell, nullptr);
    if (!cell) return nullptr;
    Click(cell->button.Get());
    EXPECT_TRUE(Settled());
    SkinWindow* w = Window();
    EXPECT_FALSE(w->buyItems.empty());
    if (w->buyItems.empty()) return nullptr;
    Click(w->buyItems.front().Get()->button.Get());
    Frame();
    return Buy();
  }
  std::string PriceText() const { return Buy()->dataComponent()->PriceTextPro.Get()->text(); }
};

// Cancel sends nothing; a confirm tapped twice sends one purchase; success shows its toast,
// hides, re-reads the list, and the cell shows owned once the service's list says so.
TEST_F(SkinBuyTest, APurchaseIsSentOnceAndOwnershipComesFromTheList) {
  UsePlayer(WindowPlayer());
  ASSERT_NE(Open(), nullptr);
  BuyWindow* buy = OpenBuy(1003);
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(PriceText(), VantHelper::OptimizeMoney(1000));
  Click(buy->dataComponent()->CancelButton.Get());
  Frame();
  EXPECT_EQ(Buy(), nullptr);
  Run(0.3f);
  EXPECT_EQ(RequestsOf(SkinMsgMgr::kPurchasePath), 0u);

  decoration->SetFault(SkinMsgMgr::kPurchasePath, Late(300));
  buy = OpenBuy(1003);
  ASSERT_NE(buy, nullptr);
  const size_t lists = ListRequests().size();
  Click(buy->dataComponent()->BuyButton.Get());
  Click(buy->dataComponent()->BuyButton.Get());
  EXPECT_FALSE(CellOf(1003)->mSkinData->possessed);
  ASSERT_TRUE(Until([&] { return Buy() == nullptr; }));
  EXPECT_EQ(RequestsOf(SkinMsgMgr::kPurchasePath), 1u);
  EXPECT_EQ(ToastText(), "Bought");
  ASSERT_TRUE(Settled());
  EXPECT_GT(ListRequests().size(), lists);
  ASSERT_TRUE(Until([&] { return CellOf(1003) && CellOf(1003)->mSkinData->possessed; }));
  EXPECT_FALSE(On(CellOf(1003)->lockObj));
  // The balances are the service's, brought by the currency refresh.
  ASSERT_TRUE(Until([&] { return user()->gold() == Player().gold; }));
  EXPECT_EQ(Player().gold, 1000000 - 1000);
}

// Refusals and lost answers: the window tells the player and the re-read list shows the truth.
TEST_F(SkinBuyTest, RefusedAndLostPurchasesShowWhatTheServiceHolds) {
  struct Case {
    const char* name;
    loopback::DecorationFault fault;
    const char* toast;
    bool staysOpen;
    bool owned;
  };
  const std::vector<Case> cases = {
      {"refused", Refuse(loopback::DecorationServer::kNotEnough), "Not enough to pay", true, false},
      {"connection refused", Drop(), "Purchase failed", true, false},
      {"applied then dropped", ApplyThenDrop(), "Purchase failed", true, true},
  };
  UsePlayer(WindowPlayer());
  ASSERT_NE(Open(), nullptr);
  int32_t goods = 1003;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    decoration->SetFault(SkinMsgMgr::kPurchasePath, c.fault);
    BuyWindow* buy = OpenBuy(goods);
    ASSERT_NE(buy, nullptr);
    const auto heard = Heard(UIEventEnum::BuySkinSuccess).size();
    Click(buy->dataComponent()->BuyButton.Get());
    ASSERT_TRUE(Until([&] { return !skinLogic()->PurchaseInFlight() && testsupport::NoRequestInFlight(); }));
    Frame();
    EXPECT_EQ(ToastText(), c.toast);
    EXPECT_EQ(Buy() != nullptr, c.staysOpen);
    if (c.fault.code) EXPECT_EQ(Heard(UIEventEnum::BuySkinSuccess).size(), heard);
    if (Buy()) Buy()->Hide();
    decoration->ClearFaults();
    // What the list shows is what the service holds.
    Window()->JumpToTab(SkinTabelEnum::HeadFrame, SkinTabelEnum::None);
    ASSERT_TRUE(Settled());
    ASSERT_NE(CellOf(goods), nullptr);
    EXPECT_EQ(CellOf(goods)->mSkinData->possessed, c.owned);
    bool atService = false;
    for (const auto& i : Player().items)
      if (i.goodsId == goods) atService = i.possessed;
    EXPECT_EQ(atService, c.owned);
    ++goods;
  }
}

// A permanent skin the player already owns, bought again: here it was bought elsewhere after the
// list was read, so the window still offers it. The service itself refuses; the player sees that
// refusal's toast, the buy window stays with nothing changed and no purchase event, the guard
// lets a second confirm through (refused alike), and the re-read list shows it owned.
TEST_F(SkinBuyTest, BuyingAnOwnedPermanentSkinAgainIsRefusedByTheService) {
  UsePlayer(WindowPlayer());
  ASSERT_NE(Open(), nullptr);
  BuyWindow* buy = OpenBuy(1003);
  ASSERT_NE(buy, nullptr);
  loopback::DecorationPlayer held = Player();
  for (auto& i : held.items)
    if (i.goodsId == 1003) i.possessed = i.permanentValidity = true;
  decoration->SetPlayer(kAccessToken, held);
  ASSERT_FALSE(CellOf(1003)->mSkinData->possessed);
  const int64_t gold = user()->gold();
  const auto heard = Heard(UIEventEnum::BuySkinSuccess).size();
  for (size_t tap = 1; tap <= 2; ++tap) {
    SCOPED_TRACE(tap);
    Click(buy->dataComponent()->BuyButton.Get());
    ASSERT_TRUE(Until([&] {
      return RequestsOf(SkinMsgMgr::kPurchasePath) == tap && !skinLogic()->PurchaseInFlight() &&
             testsupport::NoRequestInFlight();
    }));
    Frame();
    EXPECT_EQ(ToastText(), "Not for sale");
    EXPECT_EQ(Buy(), buy);
    EXPECT_EQ(Heard(UIEventEnum::BuySkinSuccess).size(), heard);
    EXPECT_EQ(Player().gold, held.gold);
    EXPECT_EQ(user()->gold(), gold);
    EXPECT_FALSE(CellOf(1003)->mSkinData->possessed);
  }
  Buy()->Hide();
  Window()->JumpToTab(SkinTabelEnum::HeadFrame, SkinTabelEnum::None);
  ASSERT_TRUE(Settled());
  ASSERT_NE(CellOf(1003), nullptr);
  EXPECT_TRUE(CellOf(1003)->mSkinData->possessed);
  EXPECT_EQ(Player().gold, held.gold);
}

// Too little gold: the select dialog, whose confirm opens the shop's gold tab for this item and
// closes the buy window; nothing is sent to the service.
TEST_F(SkinBuyTest, TooLittleGoldLeadsToTheShop) {
  loopback::DecorationPlayer p = WindowPlayer();
  p.gold = 499;
  p.items[2].prices = {{1, 500}};
  UsePlayer(p);
  skinMsg();
  ASSERT_NE(Open(), nullptr);
  user()->SetGold(499);
  BuyWindow* buy = OpenBuy(1003);
  ASSERT_NE(buy, nullptr);
  Click(buy->dataComponent()->BuyButton.Get());
  Frame();
  auto* dialog = UIManager::Instance().GetWindw<Trelm::UIFramwork::SelectWindow>();
  ASSERT_TRUE(dialog && dialog->Visible);
  EXPECT_EQ(dialog->dataComponent()->ConentTextPro.Get()->text(), "Not enough gold");
  Click(dialog->dataComponent()->SureButton.Get());
  Frame();
  auto* shop = UIManager::Instance().GetWindw<Game::Shop::ShopWindow>();
  ASSERT_TRUE(shop && shop->Visible);
  EXPECT_EQ(shop->curGoodsType, Game::Shop::GoodsType::Coin);
  EXPECT_EQ(Buy(), nullptr);
  ASSERT_TRUE(Until([&] {
    for (const auto& b : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath))
      if (b.value("eventId", 0) == Game::Shop::ShopWindow::kClick10161 && b["ext"].value("enterType", "") == "7" &&
          b["ext"].value("itemid", "") == "0")
        return true;
    return false;
  }));
  EXPECT_EQ(RequestsOf(SkinMsgMgr::kPurchasePath), 0u);
}

// A price tap without a connection toasts and opens nothing.
TEST_F(SkinBuyTest, WithoutAConnectionAPriceOpensNothing) {
  UsePlayer(WindowPlayer());
  ASSERT_NE(Open(), nullptr);
  Click(CellOf(1003)->button.Get());
  ASSERT_TRUE(Settled());
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  Click(Window()->buyItems.front().Get()->button.Get());
  Frame();
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  EXPECT_EQ(Buy(), nullptr);
  EXPECT_EQ(ToastText(), "No network");
}

}  // namespace
}  // namespace shoptest
