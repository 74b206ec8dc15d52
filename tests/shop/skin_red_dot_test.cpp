// A dotted pendant read on the service in its chain, and the buy window of a purple animated
// head on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "skin_window_fixture.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

using Game::Hall::SkinMsgMgr;

class SkinRedDotTest : public SkinWindowTest {
 protected:
  void TapTab(int32_t type) {
    for (auto* t : Window()->tabItems)
      if (static_cast<int32_t>(t->mType) == type) Click(t->mButton.Get());
    ASSERT_TRUE(Settled());
  }
};

// Selecting the only dotted pendant reads it, then its sub-category, then the card category,
// each after the answer before, and asks for the card dots again; the pendant sub-tab's dot goes.
TEST_F(SkinRedDotTest, ADottedPendantIsReadInItsChain) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  TapTab(3);
  ASSERT_TRUE(w->subTabItems[1]->RedDotShowing());
  Click(w->subTabItems[1]->button.Get());
  ASSERT_TRUE(Settled());
  ASSERT_NE(CellOf(2502), nullptr);
  ASSERT_TRUE(On(CellOf(2502)->redDotObj));
  const size_t dots = Bodies(SkinMsgMgr::kFindRedDotPath).size();
  Click(CellOf(2502)->button.Get());
  ASSERT_TRUE(Settled());
  Run(0.2f);
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(On(CellOf(2502)->redDotObj));
  EXPECT_EQ(Bodies(SkinMsgMgr::kReadRedDotPath),
            (std::vector<nlohmann::json>{{{"oneCategoryId", 5}, {"twoCategoryId", 5}, {"decorationId", 36}},
                                         {{"oneCategoryId", 3}, {"twoCategoryId", 5}},
                                         {{"oneCategoryId", 3}}}));
  const auto asked = Bodies(SkinMsgMgr::kFindRedDotPath);
  ASSERT_GT(asked.size(), dots);
  // Each read answer also asks for all dots ({"expanded": false}), on its own link: those asks
  // may reach the service after the card dots.
  const nlohmann::json cardDots{{"categoryId", 3}, {"expanded", true}};
  EXPECT_NE(std::find(asked.begin() + static_cast<std::ptrdiff_t>(dots), asked.end(), cardDots), asked.end());
  EXPECT_FALSE(w->subTabItems[1]->RedDotShowing());
}

// The buy window of a purple animated head: purple frame, grey plate, its name and price.
TEST_F(SkinRedDotTest, TheBuyWindowOfAPurpleHeadOnScreen) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  TapTab(2);
  ASSERT_NE(CellOf(1201), nullptr);
  Click(CellOf(1201)->button.Get());
  ASSERT_TRUE(Settled());
  ASSERT_FALSE(w->buyItems.empty());
  Click(w->buyItems.front().Get()->button.Get());
  Frame();
  auto* buy = UIManager::Instance().GetWindw<BuyWindow>();
  ASSERT_TRUE(buy && buy->Visible);
  Run(0.2f);
  auto shot = testsupport::Screenshot("skin_buy_window_purple_head");
  ASSERT_NE(shot, nullptr);
  auto* d = buy->dataComponent();
  EXPECT_EQ(d->BaseFrameImage.Get()->sprite()->name(), "banzi-zi");
  EXPECT_EQ(d->NameBGImage.Get()->sprite()->name(), "qualityGray");
  EXPECT_TRUE(testsupport::DrawsText(d->NameTextPro.Get(), "Dancing head", testsupport::Ink::LighterThan(200)));
  EXPECT_EQ(d->PriceTextPro.Get()->text(), w->buyItems.front().Get()->originPriceText.Get()->text());
  EXPECT_EQ(buy->buyType, static_cast<Game::Hall::BuyType>(w->buyItems.front().Get()->mBuyData.GoodsId));
}

}  // namespace
}  // namespace shoptest
