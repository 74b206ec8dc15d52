// The QiuQiu table window drawn to PNG: the seated layout (own seat at the bottom left, empty
// seats with their empty pictures) against the watching one (own seat in the middle, sit
// buttons on the empty seats).
#include <gtest/gtest.h>

#include "engine/resources/texture2d.h"
#include "games/qiuqiu/table_window_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"

namespace qiuqiutest {
namespace {

bool Near(engine::Color32 a, engine::Color32 b, int slack = 14) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= slack && d(a.g, b.g) <= slack && d(a.b, b.b) <= slack;
}

// The template's colours.
const engine::Color32 kFelt(18, 84, 56, 255);
const engine::Color32 kHead(140, 153, 178, 255);
const engine::Color32 kEmptySeat(77, 84, 97, 255);
const engine::Color32 kSitButton(51, 153, 77, 255);

class TableWindowScreenshotTest : public TableWindowTest {
 protected:
  // The shot's pixel at the centre of an object's screen rectangle.
  static engine::Color32 At(const engine::Texture2D& shot, engine::Vector2 p) {
    return shot.GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(TableWindowScreenshotTest, SeatedAndWatchingLayouts) {
  Enter(Join({2, 4}, 3));
  Frame();
  const engine::Vector2 left = ScreenCentre(SeatView(0).head);
  auto seated = testsupport::Screenshot("qiuqiu_table_seated");
  ASSERT_NE(seated, nullptr);

  Enter(Join({2, 4}, 0));
  Frame();
  const engine::Vector2 middle = ScreenCentre(SeatView(0).sitButton);
  auto watching = testsupport::Screenshot("qiuqiu_table_watching");
  ASSERT_NE(watching, nullptr);

  // The own seat moved from (-233, -229) to (0, -229): half the screen's scale of 233 units.
  EXPECT_NEAR(middle.x - left.x, 233 * 0.5f, 1.0f);
  EXPECT_NEAR(middle.y, left.y, 1.0f);
  EXPECT_TRUE(Near(At(*seated, left), kHead));
  EXPECT_TRUE(Near(At(*seated, middle), kFelt));
  EXPECT_TRUE(Near(At(*watching, middle), kSitButton));
  EXPECT_TRUE(Near(At(*watching, left), kFelt));
  // The empty seats: pictures while seated, sit buttons while watching.
  for (int32_t s : {2, 4}) {
    const engine::Vector2 p = ScreenCentre(SeatView(s).root->gameObject());
    EXPECT_TRUE(Near(At(*seated, p), kEmptySeat)) << s;
    EXPECT_TRUE(Near(At(*watching, p), kSitButton)) << s;
  }
  // Taken seats show the player's picture in both.
  const engine::Vector2 other = ScreenCentre(SeatView(1).head);
  EXPECT_TRUE(Near(At(*seated, other), kHead));
  // Watching, the player at server seat 2 sits at local 5.
  EXPECT_TRUE(Near(At(*watching, ScreenCentre(SeatView(5).head)), kHead));
  // The other player's name is drawn above the seat in the watching view.
  EXPECT_TRUE(testsupport::DrawsText(SeatView(5).name->GetComponent<engine::Text>(), "p2001",
                                     testsupport::Ink::LighterThan(150)));
}

}  // namespace
}  // namespace qiuqiutest
