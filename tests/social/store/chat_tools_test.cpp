// Message time labels in a fixed zone seven hours east of UTC: the clock today, the day name
// within the Sunday-based week, the full date before it.
#include <gtest/gtest.h>

#include "core/util/time_helper.h"
#include "social/chat/chat_tools.h"

using Game::Hall::ChatTools;

namespace {

class ChatToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TimeHelper::Clock c;
    c.utcNowTicks = [this] { return nowMs * 10'000; };
    c.utcOffsetSeconds = [](std::int64_t) { return std::int64_t{7 * 3600}; };
    c.isDaylightSaving = [](std::int64_t) { return false; };
    TimeHelper::SetClock(c);
  }
  void TearDown() override { TimeHelper::ResetClock(); }
  std::int64_t nowMs = 0;
};

}  // namespace

TEST_F(ChatToolsTest, LabelsByDayAndWeekInTheLocalZone) {
  // Local times (UTC+7), in milliseconds since 1970.
  constexpr std::int64_t kWed1000 = 1710298800000;   // Wednesday 2024-03-13 10:00:00
  constexpr std::int64_t kWed0001 = 1710262801000;   // Wednesday 00:00:01
  constexpr std::int64_t kTue2359 = 1710262799000;   // Tuesday 2024-03-12 23:59:59
  constexpr std::int64_t kSun0000 = 1710003600000;   // Sunday 2024-03-10 00:00:00
  constexpr std::int64_t kSat2359 = 1710003599000;   // Saturday 2024-03-09 23:59:59
  constexpr std::int64_t kSun1000 = 1710039600000;   // Sunday 10:00:00
  constexpr std::int64_t kNewYearEve = 1703984709000;  // Sunday 2023-12-31 08:05:09
  struct Case {
    const char* name;
    std::int64_t now, time;
    const char* want;
  } cases[] = {
      {"today", kWed1000, kWed0001, "00:00:01"},
      {"today, later than now", kWed1000, kWed1000 + 3600000, "11:00:00"},
      {"yesterday in this week", kWed1000, kTue2359, "Tuesday 23:59:59"},
      {"the week's Sunday", kWed1000, kSun0000, "Sunday 00:00:00"},
      {"the Saturday before", kWed1000, kSat2359, "09/03/2024 23:59:59"},
      {"last Saturday seen on Sunday", kSun1000, kSat2359, "09/03/2024 23:59:59"},
      {"an earlier year", kWed1000, kNewYearEve, "31/12/2023 08:05:09"},
  };
  for (const Case& c : cases) {
    nowMs = c.now;
    EXPECT_EQ(ChatTools::GetMsgTimeFormat(c.time), c.want) << c.name;
  }
}
