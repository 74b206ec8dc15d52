// The rank window and the Global reward table as the player sees them, read from the pixels of
// the captured screen.
#include <gtest/gtest.h>

#include "competition/ranks/rank_window_fixture.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "shop/screen_pixels.h"
#include "support/screenshot.h"

namespace ranktest {
namespace {

using RankScreenshotTest = RankWindowTest;

using shoptest::PixelOf;
bool Near(engine::Color32 a, engine::Color32 b) { return shoptest::NearColour(a, b, 14); }

TEST_F(RankScreenshotTest, TheGlobalTabShowsMedalsThePlacesTheOwnRowAndTheCountdown) {
  TakeSummary(json{{"exp", false}});
  json rows = Rows(1, 4, 2);
  rows[3]["ranking"] = 1001;
  QueueList(RankServer::kGlobalPath,
            ListData(1, rows, Row(2, kUserId, "Tester", 99990), json{{"settlementTime", kNowMs + 3 * kDayMs + 5 * 3600000},
                                                                      {"nextSegmentBeginTime", kNowMs + 4 * kDayMs}}));
  RankWindow* w = OpenRank();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath));
  Run(0.3f);
  const auto shown = ShownRows(w);
  ASSERT_GE(shown.size(), 4u);
  auto shot = testsupport::Screenshot("rank_window_global");
  ASSERT_NE(shot, nullptr);
  // Medals of the first three places, in their own colours.
  const engine::Color32 medals[] = {{250, 200, 40, 255}, {200, 205, 215, 255}, {205, 127, 50, 255}};
  for (int i = 0; i < 3; ++i) {
    auto* medal = shown[static_cast<size_t>(i)]->Element<engine::Image>("rankImage");
    ASSERT_TRUE(Active(medal->gameObject())) << i;
    EXPECT_TRUE(Near(PixelOf(*shot, medal, 0.5f, 0.5f), medals[i])) << i;
    EXPECT_FALSE(Active(shown[static_cast<size_t>(i)]->Object("rankText"))) << i;
  }
  // The fourth place is beyond the 1000 counted places.
  EXPECT_TRUE(testsupport::ShowsText(*shot, testsupport::ScreenRectOf(shown[3]->Element<engine::Text>("rankText")), "1000+",
                                     20, testsupport::Ink::LighterThan(160)));
  // The player's row is highlighted in the list.
  EXPECT_TRUE(Active(shown[1]->Object("selectObj")));
  EXPECT_FALSE(Active(shown[0]->Object("selectObj")));
  const engine::Color32 plain = PixelOf(*shot, shown[0]->Object("selectObj")->GetComponent<engine::Image>(), 0.98f, 0.1f);
  const engine::Color32 lit = PixelOf(*shot, shown[1]->Object("selectObj")->GetComponent<engine::Image>(), 0.98f, 0.1f);
  EXPECT_GT(lit.r, plain.r + 60);
  // The own row at the bottom shows the player's place and name.
  RankItem* own = w->dataComponent()->SlefInfoRankItem.Get();
  EXPECT_TRUE(testsupport::DrawsText(own->Element<engine::Text>("nameText"), "Tester", testsupport::Ink::LighterThan(160)));
  EXPECT_TRUE(Active(own->Element<engine::Image>("rankImage")->gameObject()));
  // The countdown to the settlement: three days and five hours, with its label.
  EXPECT_TRUE(testsupport::DrawsText(w->dataComponent()->RankTimeTextPro.Get(), "Season ends3d 5h",
                                     testsupport::Ink::LighterThan(160)));
}

}  // namespace
}  // namespace ranktest
