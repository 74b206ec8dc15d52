// The four seat heads drawn by the software renderer during a game: the user's head with the
// dealer mark and a win floating up, a turn countdown ring with its number, a pass record,
// and an empty seat. The PNG is written to "ui_screenshots/" in the build folder and checked
// by its pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "core/util/vant_helper.h"
#include "engine/resources/texture2d.h"
#include "games/domino/domino_head_fixture.h"
#include "account/heads/head_ctrl.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"

namespace dominotest {
namespace {

bool Near(engine::Color32 a, engine::Color32 b, int slack = 16) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= slack && d(a.g, b.g) <= slack && d(a.b, b.b) <= slack;
}

engine::Color32 CentreOf(const engine::Texture2D& shot, const engine::Component* c) {
  const engine::RectInt r = testsupport::ScreenRectOf(c);
  return shot.GetPixel32(r.x + r.width / 2, r.y + r.height / 2);
}

class HeadScreenshotTest : public DominoHeadTest {};

TEST_F(HeadScreenshotTest, FourHeadsDuringAGame) {
  EnterFull(D::Gaming);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  ChangeSelfStatus(D::PlayerGaming);
  InfoOf(kUserId)->set_isdealer(true);
  InfoOf(kUserId)->set_money(25000);
  SeatAll();
  heads[3]->SetBasicInfo(nullptr, true);
  // Seat 1's turn with the warning ring; seat 2 passed on 3 and 5.
  heads[1]->StartCount(EndIn(10), true);
  line.leftEnd = 3;
  line.rightEnd = 5;
  heads[2]->AddPointRecord();
  heads[0]->WinMoney(1200, false, 0);
  Run(1.6f);  // the win number is rising, the ring has run 1.6 s
  ASSERT_TRUE(Active(heads[0]->winNumObj));

  auto shot = testsupport::Screenshot("domino_heads");
  ASSERT_NE(shot, nullptr);

  // The empty seat shows the grey seat picture, the seated heads their avatars.
  EXPECT_TRUE(Near(CentreOf(*shot, heads[3]->seatImage.Get()), engine::Color32(110, 110, 120, 255)));
  // (Inside the game's default frame, which rings the avatar.)
  const engine::RectInt avatar =
      testsupport::ScreenRectOf(heads[2]->headCtrl->gameObject()->GetComponent<engine::Image>());
  EXPECT_TRUE(Near(shot->GetPixel32(avatar.x + avatar.width / 2, avatar.y + avatar.height / 3),
                   engine::Color32(140, 153, 191, 255)));
  // The dealer mark on the user's head.
  EXPECT_TRUE(Near(CentreOf(*shot, heads[0]->dealerMark->GetComponent<engine::Image>()), engine::Color32(255, 140, 26, 255)));
  // The warning ring: orange on the annulus around the avatar, none inside it.
  const engine::RectInt ring = testsupport::ScreenRectOf(heads[1]->countRing.Get());
  const float cx = ring.x + ring.width / 2.0f, cy = ring.y + ring.height / 2.0f;
  int onRing = 0, inside = 0;
  for (int x = ring.x; x < ring.x + ring.width; ++x)
    for (int y = ring.y; y < ring.y + ring.height; ++y) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / (ring.width / 2.0f);
      const bool orange = Near(shot->GetPixel32(x, y), {235, 120, 40, 255}, 24);
      if (d > 0.9f && d < 0.98f) onRing += orange;
      if (d < 0.7f) inside += orange;
    }
  EXPECT_GT(onRing, 100);
  EXPECT_EQ(inside, 0);
  // Its number reads the seconds left; the win number reads "+1.2K"-style money.
  EXPECT_EQ(TextOf(heads[1]->countText), "8");
  EXPECT_TRUE(testsupport::DrawsText(heads[1]->countText.Get(), "8", testsupport::Ink::LighterThan(200)));
  const engine::RectInt number = testsupport::ScreenRectOf(heads[1]->countText.Get());
  int white = 0;
  for (int x = number.x; x < number.x + number.width; ++x)
    for (int y = number.y; y < number.y + number.height; ++y) white += Near(shot->GetPixel32(x, y), {255, 255, 255, 255}, 30);
  EXPECT_GT(white, 20);
  EXPECT_TRUE(testsupport::DrawsText(heads[0]->winNumText.Get(), "+" + VantHelper::OptimizeMoney(1200),
                                     testsupport::Ink::LighterThan(190), 2));
  // The pass record: two pip icons with their dark borders and light faces.
  ASSERT_EQ(heads[2]->pointIcons.size(), 2u);
  for (const auto& [pip, icon] : heads[2]->pointIcons) {
    const engine::RectInt r = testsupport::ScreenRectOf(icon->GetComponent<engine::Image>());
    EXPECT_TRUE(Near(shot->GetPixel32(r.x + r.width / 2, r.y + 2), {250, 246, 232, 255}, 30)) << pip;
  }
  EXPECT_GT(testsupport::ScreenRectOf(heads[2]->pointIcons.at(5)->GetComponent<engine::Image>()).x,
            testsupport::ScreenRectOf(heads[2]->pointIcons.at(3)->GetComponent<engine::Image>()).x);
}

// Coins half-way along their arc from seat 1 to the user's head, each drawn where its flight is.
TEST_F(HeadScreenshotTest, CoinsInFlightBetweenTwoHeads) {
  EnterFull(D::Gaming);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  SeatAll();
  heads[1]->PlayCoinFly(heads[0], 0);
  Run(0.45f);
  auto shot = testsupport::Screenshot("domino_coins");
  ASSERT_NE(shot, nullptr);
  const engine::RectInt from = testsupport::ScreenRectOf(heads[1]->headCtrl->gameObject()->GetComponent<engine::Image>());
  const engine::RectInt to = testsupport::ScreenRectOf(heads[0]->headCtrl->gameObject()->GetComponent<engine::Image>());
  int shown = 0;
  for (const auto& c : heads[1]->flyingCoins) {
    engine::GameObject* coin = c->coin.Get();
    ASSERT_NE(coin, nullptr);
    if (!coin->activeSelf()) continue;
    ++shown;
    const engine::RectInt r = testsupport::ScreenRectOf(coin->GetComponent<engine::Image>());
    // On its way: between the two heads, gold at its centre.
    EXPECT_LT(r.x + r.width / 2, from.x) << r.x;
    EXPECT_GT(r.x + r.width / 2, to.x + to.width) << r.x;
    EXPECT_TRUE(Near(CentreOf(*shot, coin->GetComponent<engine::Image>()), {240, 190, 40, 255}, 40));
  }
  EXPECT_GE(shown, 4);
}

}  // namespace
}  // namespace dominotest
