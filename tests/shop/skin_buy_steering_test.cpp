// Where the buy window steers a player short of blue or purple shells, and the price choice in
// the login world, over the decoration service with taps through the event system.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/world_manager.h"
#include "core/util/vant_helper.h"
#include "engine/ui/canvas.h"
#include "engine/application.h"
#include "hall/hall_window_hooks.h"
#include "shop/skin/skin_msg_mgr.h"
#include "skin_window_fixture.h"
#include "ui/framework/select_window.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

using Game::Hall::HallWindowHooks;
using Game::Hall::PassRedPoint;
using Game::Hall::SkinMsgMgr;

// A recording stand-in of the season pass window, which lives above this layer.
class PassWindow : public Trelm::UIFramwork::WindowBase {};

class SkinSteeringTest : public SkinWindowTest {
 protected:
  void SetUp() override {
    extraWindows = {uiframeworktest::TemplateSpec("PassWindow")};
    moreToasts = R"({"key": "PassActivityClose", "value": "The pass is closed", "toastEnum": 0, "showErrorCode": false})";
    SkinWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Trelm::UIFramwork::WindowRegistry::Register<PassWindow>();
  }
  void TearDown() override {
    HallWindowHooks::passRedPoint = savedPass_;
    WorldManager::curWorldEnum = savedWorld_;
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    SkinWindowTest::TearDown();
  }
  static bool Visible(const char* name) {
    auto* w = UIManager::Instance().GetWindw(name);
    return w && w->Visible;
  }
  BuyWindow* Buy() const {
    auto* b = UIManager::Instance().GetWindw<BuyWindow>();
    return b && b->Visible ? b : nullptr;
  }
  // Taps the cell, then its first price choice.
  void TapPrice(int32_t goodsId, int32_t itemId = -1) {
    SkinItem* cell = CellOf(goodsId, itemId);
    ASSERT_NE(cell, nullptr);
    if (!cell->IsSelected()) Click(cell->button.Get());
    ASSERT_TRUE(Settled());
    ASSERT_FALSE(Window()->buyItems.empty());
    Click(Window()->buyItems.front().Get()->button.Get());
    Frame();
  }
  std::function<std::optional<PassRedPoint>()> savedPass_ = HallWindowHooks::passRedPoint;
  WorldEnum savedWorld_ = WorldManager::curWorldEnum;
};

// Too few blue shells: the select dialog; its confirm opens the pass while the pass shows (the
// skin window made invisible), tells that the pass is closed when it does not, and opens
// nothing without a pass. Nothing is bought.
TEST_F(SkinSteeringTest, TooFewBlueShellsLeadToThePass) {
  struct Case {
    const char* name;
    std::optional<PassRedPoint> point;
    bool passOpens;
    const char* toast;
  };
  const std::vector<Case> cases = {
      {"pass showing", PassRedPoint{true, 3, true, 1}, true, ""},
      {"pass closed", PassRedPoint{false, 3, false, 0}, false, "The pass is closed"},
      {"no pass", std::nullopt, false, ""},
  };
  loopback::DecorationPlayer p = WindowPlayer();
  p.items[2].prices = {{1003, 50}};  // 1003 for blue shells
  UsePlayer(p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HallWindowHooks::passRedPoint = [c] { return c.point; };
    // The toast of the case before has gone.
    ASSERT_TRUE(Until([&] { return ToastText().empty(); }));
    if (!Window()) ASSERT_NE(Open(), nullptr);
    user()->SetBlueShell(10);
    TapPrice(1003);
    BuyWindow* buy = Buy();
    ASSERT_NE(buy, nullptr);
    Click(buy->dataComponent()->BuyButton.Get());
    Frame();
    auto* dialog = UIManager::Instance().GetWindw<Trelm::UIFramwork::SelectWindow>();
    ASSERT_TRUE(dialog && dialog->Visible);
    EXPECT_EQ(dialog->dataComponent()->ConentTextPro.Get()->text(), "Not enough shells");
    Click(dialog->dataComponent()->SureButton.Get());
    Frame();
    EXPECT_EQ(Buy(), nullptr);
    EXPECT_EQ(Visible("PassWindow"), c.passOpens);
    auto* skin = UIManager::Instance().GetWindw<SkinWindow>();
    EXPECT_EQ(skin->Visible, !c.passOpens);
    EXPECT_EQ(ToastText(), c.toast);
    EXPECT_EQ(RequestsOf(SkinMsgMgr::kPurchasePath), 0u);
    if (c.passOpens) {
      UIManager::Instance().HideWindow("PassWindow");
      skin->Hide();
      Frame();
    }
  }
}

// Too few purple shells: the shell guide opens over the buy window for a skin; for an exchange
// good the buy window closes first. Nothing is bought or exchanged.
TEST_F(SkinSteeringTest, TooFewPurpleShellsOpenTheShellGuide) {
  loopback::DecorationPlayer p = WindowPlayer();
  p.period = {1767000000000, 1900000000000, 7, true};
  p.shells = 10;
  p.items[2].prices = {{1004, 50}};  // 1003 for purple shells
  p.exchange = {{1005, 601, 900002, 1, 50, 1}};
  UsePlayer(p);
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Until([&] { return user()->purpleShell() == 10; }));
  struct Case {
    const char* name;
    int32_t tab, goods, item;
    bool buyStays;
  };
  for (const Case& c : std::vector<Case>{{"skin", 1, 1003, -1, true}, {"exchange good", 199, 1005, 601, false}}) {
    SCOPED_TRACE(c.name);
    for (auto* t : w->tabItems)
      if (static_cast<int32_t>(t->mType) == c.tab && w->lastSelectTab != t) Click(t->mButton.Get());
    ASSERT_TRUE(Settled());
    TapPrice(c.goods, c.item);
    BuyWindow* buy = Buy();
    ASSERT_NE(buy, nullptr);
    Click(buy->dataComponent()->BuyButton.Get());
    Frame();
    auto* guide = UIManager::Instance().GetWindw<ShellGuideWindow>();
    ASSERT_TRUE(guide && guide->Visible);
    EXPECT_EQ(Buy() != nullptr, c.buyStays);
    if (c.buyStays) EXPECT_GT(guide->WindowObject.Get()->GetComponent<engine::Canvas>()->sortingOrder,
                              buy->WindowObject.Get()->GetComponent<engine::Canvas>()->sortingOrder);
    guide->Hide();
    if (Buy()) Buy()->Hide();
    Frame();
  }
  Run(0.3f);
  EXPECT_EQ(RequestsOf(SkinMsgMgr::kPurchasePath), 0u);
  EXPECT_EQ(RequestsOf(SkinMsgMgr::kExchangePath), 0u);
}

// Without a connection a price opens nothing and says so, except in the login world, where the
// buy window opens anyway.
TEST_F(SkinSteeringTest, APriceWithoutConnectionOpensTheBuyWindowOnlyInTheLoginWorld) {
  UsePlayer(WindowPlayer());
  ASSERT_NE(Open(), nullptr);
  struct Case {
    const char* name;
    WorldEnum world;
    bool opens;
    const char* toast;
  };
  for (const Case& c : std::vector<Case>{{"hall", WorldEnum::HallWorld, false, "No network"},
                                         {"login world", WorldEnum::LoginWorld, true, ""}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Until([&] { return ToastText().empty(); }));
    WorldManager::curWorldEnum = c.world;
    engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
    TapPrice(1003);
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    WorldManager::curWorldEnum = WorldEnum::HallWorld;
    EXPECT_EQ(Buy() != nullptr, c.opens);
    EXPECT_EQ(ToastText(), c.toast);
    if (Buy()) {
      EXPECT_EQ(Buy()->dataComponent()->PriceTextPro.Get()->text(), VantHelper::OptimizeMoney(1000));
      Buy()->Hide();
    }
    Frame();
  }
}

}  // namespace
}  // namespace shoptest
