// The QiuQiu table window drawn by the software renderer: the raise panel with and without the
// call button beside it, and the result with its pools and the winner's highlight. The PNGs are
// written to "ui_screenshots/" in the build folder and checked by their pixels.
#include <gtest/gtest.h>

#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/qiuqiu/table_hand_fixture.h"
#include "support/screenshot.h"

namespace qiuqiutest {
namespace {

using Game::QiuQiu::CardBehaviour;
using Game::QiuQiu::CoinBehaviour;

using TablePlayScreenshotTest = TableHandTest;

engine::Color32 At(const engine::Texture2D& shot, int x, int y) { return shot.GetPixel32(x, y); }
int Lum(engine::Color32 c) { return (3 * c.r + 6 * c.g + c.b) / 10; }

// The share of a rectangle's pixels that pass a test.
template <class F>
double Share(const engine::Texture2D& shot, const engine::RectInt& r, F pass) {
  int n = 0, hit = 0;
  for (int y = r.y + 2; y < r.y + r.height - 2; ++y)
    for (int x = r.x + 2; x < r.x + r.width - 2; ++x) {
      if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
      ++n;
      hit += pass(At(shot, x, y));
    }
  return n ? static_cast<double>(hit) / n : 0;
}

TEST_F(TablePlayScreenshotTest, TheRaisePanelIsWideBesideTheCallButtonAndNarrowWithout) {
  Levels(2, 800, 200, 5000);
  Tip(kSelf);
  Run(0.4f);
  ASSERT_TRUE(Shown(ui()->IkutButton));
  Tap(ui()->NaikButton);
  ASSERT_TRUE(Shown(ui()->AddBets));
  EXPECT_FLOAT_EQ(ui()->AddCover->sizeDelta.x, 1252.0f);
  auto wide = testsupport::Screenshot("qiuqiu_raise_panel_wide");
  ASSERT_NE(wide, nullptr);
  const engine::RectInt r1 = testsupport::ScreenRectOf(ui()->AddCover.Get());
  // The table is drawn at half size (960 x 540 for 1920 x 1080).
  EXPECT_NEAR(r1.width, 626, 2);
  const int midY = r1.y + r1.height / 2;
  const int probeX = r1.x + 12;  // inside the wide cover, left of the narrow one
  EXPECT_LT(Lum(At(*wide, probeX, midY)), 50) << "the dark cover";
  // The lit coins of the slider: two of ten.
  EXPECT_GT(Share(*wide, testsupport::ScreenRectOf(ui()->AddCoins[0]->GetComponent<engine::Image>()),
                  [](engine::Color32 c) { return c.r > 200 && c.b < 100; }),
            0.8);

  table()->CloseRaisePanel();
  ui()->IkutButton->gameObject()->SetActive(false);
  table()->OpenRaisePanel(1000, 5000);
  EXPECT_FLOAT_EQ(ui()->AddCover->sizeDelta.x, 872.0f);
  auto narrow = testsupport::Screenshot("qiuqiu_raise_panel_narrow");
  ASSERT_NE(narrow, nullptr);
  const engine::RectInt r2 = testsupport::ScreenRectOf(ui()->AddCover.Get());
  EXPECT_NEAR(r2.width, 436, 2);
  EXPECT_NEAR(r2.x + r2.width / 2, r1.x + r1.width / 2, 1) << "the cover keeps its place and height";
  EXPECT_EQ(r2.height, r1.height);
  const engine::Color32 outside = At(*narrow, probeX, midY);
  EXPECT_GT(Lum(outside), Lum(At(*wide, probeX, midY)) + 20) << "the felt shows where the wide cover was";
  EXPECT_LT(Lum(At(*narrow, r2.x + 12, midY)), 50);
}

TEST_F(TablePlayScreenshotTest, TheResultShowsThePoolsAndTheWinnersHighlight) {
  Start({Card(1, 6, 6), Card(2, 1, 4), Card(3, 0, 3)});
  Run(6.0f);
  pb::CardResultNotify r;
  r.set_roomid(kRoom);
  auto* p = r.add_playercards();
  p->set_userid(kLeft);
  p->set_cardtype(1);
  for (auto c : {Card(11, 2, 2), Card(12, 3, 3), Card(13, 1, 0)}) *p->add_cards() = c;
  // The right player holds a special hand: its picture instead of a value.
  auto* special = r.add_playercards();
  special->set_userid(kRight);
  special->set_cardtype(3);
  for (auto c : {Card(21, 6, 6), Card(22, 5, 5), Card(23, 4, 4)}) *special->add_cards() = c;
  for (auto [amount, user] : {std::pair<std::int64_t, std::int32_t>{200, kLeft}, {100, kRight}}) {
    auto* pool = r.add_betpools();
    pool->set_betnum(amount);
    auto* g = pool->add_getplayers();
    g->set_userid(user);
    g->set_getbetsnum(amount);
    g->set_totalbets(5000 + amount);
  }
  Server(pb::QQMsgId_CardResultNotify, r);
  for (int i = 0; i < 200 && !Shown(SeatView(1).settle); ++i) Run(0.05f);
  ASSERT_TRUE(Shown(SeatView(1).settle));
  Run(0.2f);
  auto shot = testsupport::Screenshot("qiuqiu_result");
  ASSERT_NE(shot, nullptr);
  CoinBehaviour* coins = CoinBehaviour::Existing();
  ASSERT_NE(coins, nullptr);
  ASSERT_EQ(coins->poolItems.size(), 2u);
  // The first pool is on its way to its winner; the second's label still waits, dark on the
  // felt with its pale amount.
  EXPECT_FALSE(coins->poolItems[0]->gameObject()->activeSelf());
  ASSERT_TRUE(coins->poolItems[1]->gameObject()->activeSelf());
  auto* bg = coins->poolItems[1]->Find("Bg")->gameObject()->GetComponent<engine::Image>();
  EXPECT_GT(Share(*shot, testsupport::ScreenRectOf(bg), [](engine::Color32 c) { return Lum(c) < 60; }), 0.5);
  EXPECT_TRUE(testsupport::DrawsText(coins->poolItems[1]->Find("Bg/num")->gameObject()->GetComponent<engine::Text>(),
                                     Money(100), testsupport::Ink::LighterThan(150)));
  // Nothing covers what the player reads in the middle: every pot digit and the base.
  for (size_t j = 0; j < ui()->BetsNum.size(); ++j)
    EXPECT_TRUE(testsupport::DrawsText(ui()->BetsNum[j].Get(), ui()->BetsNum[j]->text(),
                                       testsupport::Ink::LighterThan(150)))
        << "pot digit " << j;
  EXPECT_TRUE(testsupport::DrawsText(ui()->BaseBet.Get(), "Base:" + Money(100), testsupport::Ink::LighterThan(150)));
  // The special hand's picture is drawn: the gold badge.
  ASSERT_TRUE(Shown(SeatView(6).specialType));
  auto* picture = SeatView(6).cardType->GetComponent<engine::Image>();
  ASSERT_NE(picture->sprite(), nullptr);
  EXPECT_GT(Share(*shot, testsupport::ScreenRectOf(picture), [](engine::Color32 c) { return c.r > 180 && c.b < 110; }),
            0.4);
  // The winner's seat glows yellow; the other winner's has not been paid yet.
  auto yellow = [](engine::Color32 c) { return c.r > c.b + 30; };
  EXPECT_GT(Share(*shot, testsupport::ScreenRectOf(SeatView(1).settle->GetComponent<engine::Image>()), yellow), 0.6);
  EXPECT_FALSE(Shown(SeatView(6).settle));
  EXPECT_LT(Share(*shot, testsupport::ScreenRectOf(SeatView(6).head->GetComponent<engine::Image>()), yellow), 0.2);
  // The left hand is face up with its value.
  for (const auto& v : CardBehaviour::Existing()->GetSeatCards(1)) EXPECT_TRUE(Shown(v.face));
  EXPECT_TRUE(Shown(SeatView(1).cardDot));
}

}  // namespace
}  // namespace qiuqiutest
