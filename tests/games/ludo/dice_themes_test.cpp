// The dice theme catalogue read from its JSON text.
#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "core/log_to_engine.h"
#include "games/ludo/dice_themes.h"
#include "support/log_capture.h"

namespace {

using Game::Ludo::ThemeManager;

TEST(DiceThemes, ATextBuildsTheRecordsInOrderAndRaisesThemeChanged) {
  coretest::LogToEngine();
  int raised = 0;
  // The handler captures the local counter by reference, so the listeners are dropped again before
  // the test body ends.
  EventManager::Instance().ThemeChanged.AddListener(EventManager::Event00::Handler([&] { ++raised; }));
  auto& tm = ThemeManager::Instance();
  testsupport::LogCapture log;
  // Two of the four entries are kept, 10020 and 10010, in text order. The third repeats 10020, and
  // the fourth has a first point of only two numbers, "1,2".
  ASSERT_TRUE(tm.LoadThemes(R"({"version":3,"httpPre":"https://cdn/","dices":[
      {"skinId":"10020","backUrl":"b.png","pos":"1,2,3|4,5,6","scale":"1.5,1.5,1","isScalePlay":"false"},
      {"skinId":"10010","pos":"","scale":""},
      {"skinId":"10020","backUrl":"second.png"},
      {"skinId":"10030","pos":"1,2|3,4,5"}]})"));
  EventManager::Instance().ThemeChanged.RemoveAllListeners();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(tm.version, 3);
  EXPECT_EQ(tm.httpPre, "https://cdn/");
  EXPECT_EQ(tm.m_skinIds, (std::vector<int64_t>{10020, 10010}));
  const auto c = tm.GetDiceConfig(10020);
  EXPECT_EQ(c.backUrl, "b.png") << "a duplicate keeps the first";
  EXPECT_FALSE(c.isScalePlay);
  // A bar parts the points and a comma the coordinates: "1,2,3|4,5,6" gives pos[0] = (1,2,3) and
  // pos[1] = (4,5,6).
  EXPECT_FLOAT_EQ(c.pos[1].y, 5.0f);
  EXPECT_FLOAT_EQ(c.pos[0].z, 3.0f);
  EXPECT_FLOAT_EQ(c.scale[0].x, 1.5f);
  EXPECT_TRUE(log.Contains("comes twice"));
  EXPECT_TRUE(log.Contains("'10030' does not read"));
  EXPECT_EQ(tm.GetDiceConfig(77).skinId, 10010) << "a missing id falls back to 10010";
}

TEST(DiceThemes, TextThatDoesNotReadLeavesAnEmptyCatalogueAndTheDefaultLook) {
  coretest::LogToEngine();
  auto& tm = ThemeManager::Instance();
  for (const std::string& text : std::vector<std::string>{"not json", "[1,2]", std::string(40, '[') + std::string(40, ']'),
                                 R"({"dices":[{"skinId":5}]})"}) {
    SCOPED_TRACE(text);
    // A good load comes first in each round, so the empty catalogue below shows that the failed
    // load cleared the earlier record.
    ASSERT_TRUE(tm.LoadThemes(R"({"dices":[{"skinId":"10010"}]})"));
    testsupport::LogCapture log;
    EXPECT_FALSE(tm.LoadThemes(text));
    EXPECT_TRUE(tm.m_configs.empty());
    // Record 10010 is gone too, so the lookup ends at the built-in look with id 10000.
    const auto c = tm.GetDiceConfig(10010);
    EXPECT_EQ(c.skinId, 10000);
    EXPECT_TRUE(c.isScalePlay);
    EXPECT_TRUE(log.Contains("dice themes"));
  }
}

}  // namespace
