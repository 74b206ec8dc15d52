// The QiuQiu table parts drawn by the software renderer: seven seats after a deal with the
// local player's four tiles face up, and six chip pools laid out. The PNG is written to
// "ui_screenshots/" in the build folder and checked by its pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/util/vant_helper.h"
#include "engine/application.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "games/qiuqiu/qiuqiu_config.h"
#include "games/qiuqiu/table_parts_fixture.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "support/screenshot.h"

namespace qiuqiutest {
namespace {

using Game::QiuQiu::CardBehaviour;
using Game::QiuQiu::CoinBehaviour;
using Game::QiuQiu::QiuQiuConfig;
using engine::Vector3;

class TableScreenshotTest : public TablePartsTest {
 protected:
  TableScreenshotTest() {
    engine::Screen::width = 960;
    engine::Screen::height = 540;
  }
  ~TableScreenshotTest() override {
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }

 private:
  int savedW_ = engine::Screen::width, savedH_ = engine::Screen::height;
};

// The pixel of the shot at the centre of a component's screen rectangle.
engine::Color32 CentreOf(const engine::Texture2D& shot, const engine::Component* c) {
  const engine::RectInt r = testsupport::ScreenRectOf(c);
  return shot.GetPixel32(r.x + r.width / 2, r.y + r.height / 2);
}

bool Near(engine::Color32 a, engine::Color32 b, int slack = 12) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= slack && d(a.g, b.g) <= slack && d(a.b, b.b) <= slack;
}

TEST_F(TableScreenshotTest, SevenSeatsAfterADealAndSixPools) {
  auto* canvas = engine::GameObject::CreateUI("TableCanvas")->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 500;
  // The felt under the table, so the white pool labels stand out.
  canvas->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.35f, 0.2f, 1));
  table->SetParent(canvas->transform(), false);
  // The table is laid out for 1920 x 1080.
  table->SetLocalScale({0.5f, 0.5f, 1});
  for (int s = 0; s < 7; ++s) {
    players[s].root->SetLocalPosition(s == 0 ? QiuQiuConfig::SelfSeatPosSeated : QiuQiuConfig::BankerIconPos[s]);
    if (s == 0) players[s].cardPar->SetLocalPosition(QiuQiuConfig::SelfCardHolderSeated);
  }
  auto* deck = engine::GameObject::CreateUI("Deck", table)->transform();
  deck->SetLocalPosition({0, 120, 0});
  CardBehaviour& cards = *CardBehaviour::Instance();
  cards.CreateCardDeck(28, deck, {}, true);
  const std::vector<pb::CardInfo> hand{Tile(1, 6, 6), Tile(2, 1, 4), Tile(3, 0, 3), Tile(4, 5, 2)};
  cards.SendCard({0, 1, 2, 3, 4, 5, 6}, players, hand, true, {}, {}, true);
  ASSERT_EQ(cards.deck.size(), 0u);

  auto* pools = engine::GameObject::CreateUI("Pools", table)->transform();
  pools->SetLocalPosition({0, 300, 0});
  CoinBehaviour& coins = *CoinBehaviour::Instance();
  coins.CoinsToDeskAtOnce({[] { pb::BetsInfo b; b.set_count(6); b.set_betvalue(1000000); return b; }()}, table);
  std::vector<pb::BetPools> betPools;
  std::vector<Game::QiuQiu::QiuQiuPool> sorted;
  for (int i = 0; i < 6; ++i) {
    pb::BetPools p;
    p.set_betnum(6000000 - i * 800000);
    p.add_getplayers()->set_userid(1);
    betPools.push_back(p);
    sorted.push_back({i, p.betnum()});
  }
  coins.CoinsToSlidePools(sorted, betPools, pools, pools);
  Run(2.0f);
  ASSERT_EQ(coins.poolItems.size(), 6u);

  auto shot = testsupport::Screenshot("qiuqiu_table");
  ASSERT_NE(shot, nullptr);

  const engine::Color32 faceColour(245, 240, 224, 255);
  const engine::Color32 backColour(41, 89, 158, 255);
  // The local tiles face up with their pips, the others face down.
  for (const auto& v : cards.GetSeatCards(0)) {
    EXPECT_TRUE(v.face->activeSelf());
    const engine::RectInt r = testsupport::ScreenRectOf(v.face->GetComponent<engine::Image>());
    // A corner of the face: outside both pip halves.
    EXPECT_TRUE(Near(shot->GetPixel32(r.x + 1, r.y + 1), faceColour)) << r.x << "," << r.y;
  }
  // 6 | 6: the top half shows six dark pips, so some of its pixels are ink.
  const auto* top = cards.GetSeatCards(0)[0].topImage->GetComponent<engine::Image>();
  const engine::RectInt tr = testsupport::ScreenRectOf(top);
  int ink = 0;
  for (int x = tr.x; x < tr.x + tr.width; ++x)
    for (int y = tr.y; y < tr.y + tr.height; ++y) ink += shot->GetPixel32(x, y).r < 80;
  EXPECT_GT(ink, 10);
  for (int s = 1; s < 7; ++s) {
    ASSERT_EQ(cards.GetSeatCards(s).size(), 4u);
    EXPECT_TRUE(Near(CentreOf(*shot, cards.GetSeatCards(s)[0].back->GetComponent<engine::Image>()), backColour)) << s;
  }
  // The six pool labels have faded in on two rows: dark backgrounds with their pale amounts.
  for (size_t i = 0; i < coins.poolItems.size(); ++i) {
    auto* label = coins.poolItems[i];
    auto* bg = label->Find("Bg")->gameObject()->GetComponent<engine::Image>();
    const engine::RectInt r = testsupport::ScreenRectOf(bg);
    const engine::Color32 inside = shot->GetPixel32(r.x + r.width - 12, r.y + r.height / 2);
    EXPECT_LT((3 * inside.r + 6 * inside.g + inside.b) / 10, 60) << i;
    const auto* amount = label->Find("Bg/num")->gameObject()->GetComponent<engine::Text>();
    EXPECT_TRUE(testsupport::DrawsText(amount, VantHelper::OptimizeMoney(betPools[i].betnum()),
                                       testsupport::Ink::LighterThan(150)))
        << i;
  }
  EXPECT_GT(testsupport::ScreenRectOf(coins.poolItems[0]->Find("Bg")->gameObject()->GetComponent<engine::Image>()).y,
            testsupport::ScreenRectOf(coins.poolItems[4]->Find("Bg")->gameObject()->GetComponent<engine::Image>()).y);
}

TEST_F(TableScreenshotTest, PointerClicksOnTheDrawnTilesStepTheArrangement) {
  auto* es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto* canvas = engine::GameObject::CreateUI("TableCanvas")->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 500;
  canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
  table->SetParent(canvas->transform(), false);
  table->SetLocalScale({0.5f, 0.5f, 1});
  players[0].cardPar->SetLocalPosition(QiuQiuConfig::SelfCardHolderSeated);
  CardBehaviour& cards = *CardBehaviour::Instance();
  cards.CreateCardDeck(28, table, {}, true);
  const std::vector<pb::CardInfo> three{Tile(1, 6, 6), Tile(2, 1, 4), Tile(3, 0, 3)};
  cards.SendCard({0, 1}, players, three, true, {}, {}, true);
  Frame();
  auto click = [&](int tile) {
    const engine::RectInt r =
        testsupport::ScreenRectOf(cards.GetSeatCards(0)[tile].face->GetComponent<engine::Image>());
    es->InjectClick({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
    Run(0.3f);
  };
  auto flags = [&] { return cards.GetSeatCardFlags(0).value_or(std::vector<int32_t>{}); };
  click(1);  // the second tile swaps the last two
  EXPECT_EQ(flags(), (std::vector<int32_t>{1, 3, 2}));
  click(0);  // the first rotates them
  EXPECT_EQ(flags(), (std::vector<int32_t>{3, 2, 1}));
  // A click beside the tiles, and one while dealing, change nothing.
  es->InjectClick({5, 5});
  data.dealing = true;
  click(2);
  data.dealing = false;
  EXPECT_EQ(flags(), (std::vector<int32_t>{3, 2, 1}));
}

}  // namespace
}  // namespace qiuqiutest
