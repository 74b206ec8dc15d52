// The carry-bets panel against the scripted QiuQiu server: the opening amount, the slider's
// stop at the player's coins, the plus and minus steps, the confirm (sent, or held while the
// table animates) and the shop.
#include <gtest/gtest.h>

#include <filesystem>

#include "account/user_data_mgr.h"
#include "core/util/vant_helper.h"
#include "engine/ui/ui_renderer.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "engine/ui/selectable.h"
#include "games/qiuqiu/qiuqiu_fixture.h"
#include "games/qiuqiu/ui_qiuqiu_add_bet_view.h"
#include "shop/goods/shop_window.h"
#include "shop/shop_window_content.h"
#include "ui/framework/ui_manager.h"

namespace qiuqiutest {
namespace {

using Game::QiuQiu::UIQiuQiuAddBetView;

class AddBetViewTest : public QiuQiuTest {
 protected:
  void SetUp() override {
    // The panel's template sits with the hall's windows so the test layout packs it.
    auto bytes = testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) /
                                            "Assets/GameData/QiuQiu/Prefabs/Window/UIQiuQiuAddBetView.prefab");
    content.Write("Assets/GameData/GameHall/Prefabs/Window/UIQiuQiuAddBetView.prefab",
                  std::string(bytes.begin(), bytes.end()));
    // The shop it opens, from its real template.
    shoptest::CopyShopWindowContent(content);
    Game::Shop::RegisterShopWindow();
    QiuQiuTest::SetUp();
    auto j = Join();
    j.set_minrange(1000000);
    j.set_maxrange(10000000);
    j.set_defaultbets(2000000);
    Enter(j);
    ASSERT_NE(data(), nullptr);
  }
  // `coins` is the table's own balance; the hall's record holds another amount.
  UIQiuQiuAddBetView* Open(int64_t coins) {
    data()->totalCoins = coins;
    user()->SetGold(coins * 3 + 7);
    auto* view = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<UIQiuQiuAddBetView>();
    Frame();
    return view;
  }
  engine::Slider* SliderOf(UIQiuQiuAddBetView* v) { return v->dataComponent()->SliderSlider.Get(); }
  std::string Num(UIQiuQiuAddBetView* v) { return v->dataComponent()->NumTextPro->text(); }
};

TEST_F(AddBetViewTest, ThePartsCaseOpensAtTheDefaultAndStopsAtTheCoins) {
  UIQiuQiuAddBetView* v = Open(3500000);
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->dataComponent(), nullptr);
  EXPECT_EQ(v->carryAmount, 2000000);
  EXPECT_EQ(Num(v), VantHelper::OptimizeMoney(2000000));
  EXPECT_NEAR(SliderOf(v)->value(), 1.0f / 9, 1e-6);
  EXPECT_NE(v->dataComponent()->totalTextPro->text().find("<color=#007343>3,500,000</color>"), std::string::npos);
  EXPECT_EQ(v->dataComponent()->MinTextPro->text(), "Min " + VantHelper::OptimizeMoney(1000000));
  // Dragging to the end stops at the value of 3,500,000.
  SliderOf(v)->SetValue(1.0f);
  EXPECT_NEAR(SliderOf(v)->value(), 2.5f / 9, 1e-6);
  EXPECT_EQ(v->carryAmount, 3500000);
  // Minus from 3,500,000 goes to 3,000,000 and then 2,000,000; plus back to 3,000,000, 3,500,000.
  struct Step {
    bool plus;
    int64_t amount;
  };
  for (const Step& s : {Step{false, 3000000}, Step{false, 2000000}, Step{true, 3000000}, Step{true, 3500000},
                        Step{true, 3500000}}) {
    s.plus ? v->OnAddClick() : v->OnReduceClick();
    EXPECT_EQ(v->carryAmount, s.amount) << s.plus;
    EXPECT_EQ(Num(v), VantHelper::OptimizeMoney(s.amount));
  }
}

TEST_F(AddBetViewTest, CoinsAboveTheRangeFreeTheWholeSlider) {
  UIQiuQiuAddBetView* v = Open(50000000);
  EXPECT_EQ(v->carryAmount, 2000000);
  EXPECT_FLOAT_EQ(v->carrySliderMax, 1.0f);
  SliderOf(v)->SetValue(1.0f);
  EXPECT_EQ(v->carryAmount, 10000000);
  EXPECT_EQ(UIQiuQiuAddBetView::AmountOf(0.5f, 1000000, 10000000), 5500000);
  // 2.5 and 3.5 round to the even neighbours.
  EXPECT_EQ(UIQiuQiuAddBetView::AmountOf(0.25f, 0, 10), 2);
  EXPECT_EQ(UIQiuQiuAddBetView::AmountOf(0.35f, 0, 10), 4);
}

TEST_F(AddBetViewTest, ConfirmSendsTheCarryOrHoldsItWhileTheTableAnimates) {
  UIQiuQiuAddBetView* v = Open(3500000);
  // The own player tops up automatically: the toggle opens on.
  EXPECT_TRUE(v->dataComponent()->ChoiceToggle->isOn());
  EXPECT_TRUE(v->carryAutoAdd);
  data()->tweenRunning = true;
  v->OnTukarButtonClick();
  EXPECT_EQ(data()->pendingExitOp, 5);
  EXPECT_EQ(data()->pendingCarryBets, 2000000);
  EXPECT_TRUE(data()->pendingAutoAdd);
  EXPECT_EQ(log.Count("Tost key:QQTweenExit"), 1u);
  EXPECT_FALSE(v->WindowObject->activeSelf());
  // The lock holds a second confirm back, and nothing went out.
  v->OnTukarButtonClick();
  EXPECT_EQ(log.Count("Tost key:QQTweenExit"), 1u);
  EXPECT_TRUE(ClientBodies(pb::QQMsgId_ChangeCarryBetsRequest).empty());

  data()->requestPending = false;
  data()->tweenRunning = false;
  v = Open(3500000);
  v->dataComponent()->ChoiceToggle->SetIsOn(false);
  EXPECT_FALSE(v->carryAutoAdd);
  v->OnAddClick();
  v->OnTukarButtonClick();
  EXPECT_EQ(log.Count("Tost key:QQStandUp"), 1u);  // the room is waiting for the players
  const auto bodies = ClientBodies(pb::QQMsgId_ChangeCarryBetsRequest, 1);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(DecodeRaw(bodies[0]), "1: 3000000\n3: 777\n");
}

TEST_F(AddBetViewTest, TheShopOpensOnTheCoinPageWithTheGameIndex) {
  data()->juIndex = 12;
  UIQiuQiuAddBetView* v = Open(3500000);
  v->OnTokoClick();
  auto* shop = Trelm::UIFramwork::UIManager::Instance().GetWindw<Game::Shop::ShopWindow>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->Visible);
  EXPECT_EQ(shop->curGoodsType, Game::Shop::GoodsType::Coin);
  EXPECT_TRUE(shop->dataComponent()->GoldToggle->isOn());
  ASSERT_TRUE(Until([&] { return !Report(Game::Shop::ShopWindow::kClick10161).is_null(); }));
  EXPECT_EQ(Report(Game::Shop::ShopWindow::kClick10161)["ext"],
            (nlohmann::json{{"tabType", "1"}, {"enterType", "4"}, {"jid", "12"}}));
  EXPECT_FALSE(v->WindowObject->activeSelf());
}

TEST_F(AddBetViewTest, ThePanelOnScreenShowsTheChosenCarry) {
  UIQiuQiuAddBetView* v = Open(3500000);
  Run(0.5f);  // past the show animation
  std::filesystem::create_directories("ui_screenshots");
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/qiuqiu_carry_panel.png"));
  auto* d = v->dataComponent();
  EXPECT_TRUE(testsupport::DrawsText(d->NumTextPro.Get(), VantHelper::OptimizeMoney(2000000),
                                     testsupport::Ink::DarkerThan(160)));
  EXPECT_TRUE(testsupport::DrawsText(d->MaxTextPro.Get(), "Max " + VantHelper::OptimizeMoney(10000000),
                                     testsupport::Ink::DarkerThan(160)));
  v->OnAddClick();
  EXPECT_TRUE(testsupport::DrawsText(d->NumTextPro.Get(), VantHelper::OptimizeMoney(3000000),
                                     testsupport::Ink::DarkerThan(160)));
}

}  // namespace
}  // namespace qiuqiutest
