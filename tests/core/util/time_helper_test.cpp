/*
 * Pins down the clock arithmetic, text formats, zone conversions and cooldowns of TimeHelper by
 * moving fake clocks by hand. Two time sources stay separate: the server clock and the cooldowns
 * follow the real-time counter, while the UTC readings and the room countdown follow the device
 * clock. A sync call pairs a server time with the reading of its clock at that moment, so tests
 * set the clock first, sync next, and only then move it on. TimeHelper keeps this state in
 * statics, which the fixture resets before each of its tests; the last test has no fixture and
 * cleans up itself.
 */
#include "core/util/time_helper.h"

#include <limits>

#include "engine/time.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "time_fixture.h"

using core::MakeDateTime;

namespace {
constexpr std::int64_t kSec = 1000, kMin = 60 * kSec, kHour = 60 * kMin, kDay = 24 * kHour;
}

TEST_F(TimeHelperTest, ServerClockRunsOnTheRealTimeCounterNotTheDeviceClock) {
  const std::int64_t t = 1'700'000'000'000;
  realtime = 40.0f;
  // Puts the device clock decades away from the server time, so any use of it would show in the
  // results.
  SetUtcMs(5);
  TimeHelper::SetServerTime(t);
  EXPECT_EQ(TimeHelper::GetServerTimeMs(), t);
  realtime = 42.5f;
  // The counter moved from 40.0 to 42.5, so 2.5 s are added to the synced time. Both values are
  // exact in a float, which allows an equality check.
  EXPECT_EQ(TimeHelper::GetServerTimeMs(), t + 2500);
  SetUtcMs(t + 9 * kHour);  // the device clock moves; the server clock does not care
  EXPECT_EQ(TimeHelper::GetServerTimeMs(), t + 2500);
  EXPECT_EQ(TimeHelper::GetLeftTime(t + 3000), 500);
  EXPECT_EQ(TimeHelper::GetLeftTime(t + 3000, true), 500);
  // The plain left time goes negative once the deadline has passed, here by 2500 ms, whereas the
  // countdown text stops at zero.
  EXPECT_LT(TimeHelper::GetLeftTime(t), 0);
  EXPECT_EQ(TimeHelper::FormatCountdownHms(t), "00:00:00");
  // Before any server answer the clock counts from 0.
  TimeHelper::serverTimeMs = 0;
  // Both halves of the sync are cleared together: with a leftover 40.0 here, the reading at 1.25
  // would be negative instead of 1250.
  TimeHelper::syncRealtime = 0;
  realtime = 1.25f;
  EXPECT_EQ(TimeHelper::GetServerTimeMs(), 1250);
}

TEST_F(TimeHelperTest, CountdownAndDurationTexts) {
  const std::int64_t now = 1'700'000'000'000;
  TimeHelper::SetServerTime(now);
  // The hms text never turns hours into days, so 100 hours stay "100:00:00". The dhm text keeps
  // the two largest units and drops the rest: 59 min 59 s reads "59m". Under a minute it shows
  // "<1m", even for 1 ms, and "0m" is kept for zero or less.
  struct Case {
    std::int64_t left;
    const char* hms;
    const char* dhm;
  } cases[] = {
      {26 * kHour + 5 * kMin + 3 * kSec, "26:05:03", "1d 2h"},
      {100 * kHour, "100:00:00", "4d 4h"},
      {kDay, "24:00:00", "1d 0h"},
      {10 * kHour + 10 * kMin + 10 * kSec, "10:10:10", "10h 10m"},
      {kHour, "01:00:00", "1h 0m"},
      {59 * kMin + 59 * kSec, "00:59:59", "59m"},
      {kMin, "00:01:00", "1m"},
      {59 * kSec, "00:00:59", "<1m"},
      {1, "00:00:00", "<1m"},
      {0, "00:00:00", "0m"},
      {-5 * kSec, "00:00:00", "0m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    EXPECT_EQ(TimeHelper::FormatCountdownHms(now + c.left), c.hms);
    EXPECT_EQ(TimeHelper::FormatLeftTimeDhm(now + c.left), c.dhm);
  }

  // Less than one full second gives an empty text, and the day part appears only from one day on:
  // 90,061,000 ms is 86,400,000 + 3,661,000, hence "1d,01:01:01".
  struct Span {
    std::int64_t ms;
    const char* dhms;
  } spans[] = {
      {999, ""},
      {0, ""},
      {kSec, "00:00:01"},
      {61 * kSec, "00:01:01"},
      {kHour + kMin + kSec, "01:01:01"},
      {23 * kHour + 59 * kMin + 59 * kSec, "23:59:59"},
      {90'061'000, "1d,01:01:01"},
      {12 * kDay + 5 * kSec, "12d,00:00:05"},
  };
  for (const auto& s : spans) {
    SCOPED_TRACE(s.ms);
    EXPECT_EQ(TimeHelper::FormatDurationDhms(s.ms), s.dhms);
  }

  // Positive spans below an hour are raised to "1 h", later ones are cut to whole units (7199 s is
  // still 1 h), and from 86400 s the unit changes to days. Zero and negative spans give a bare
  // "0".
  struct Secs {
    std::int64_t seconds;
    const char* text;
  } secs[] = {{0, "0"}, {-3, "0"}, {30, "1 h"}, {3599, "1 h"}, {3600, "1 h"}, {7199, "1 h"},
              {7200, "2 h"}, {86399, "23 h"}, {86400, "1 days"}, {3 * 86400 + 5, "3 days"}};
  for (const auto& s : secs) {
    SCOPED_TRACE(s.seconds);
    EXPECT_EQ(TimeHelper::FormatDaysOrHours(s.seconds), s.text);
  }
}

TEST_F(TimeHelperTest, LeftDurationLogsItsPartsAndShowsOffSeasonWhenNothingIsLeft) {
  testsupport::LogCapture log;
  EXPECT_EQ(TimeHelper::FormatLeftDuration(0), "Off season");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(TimeHelper::FormatLeftDuration(2 * kDay + 3 * kHour + 4 * kMin), "2d 3h");
  EXPECT_EQ(TimeHelper::FormatLeftDuration(30 * kSec), "<1m");
  auto lines = log.Of(engine::LogType::Log);
  // Two lines for three calls: the call with 0 returns its text without logging, the two positive
  // ones log once each.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Days:2  Hours:3Minutes:4");
}

TEST_F(TimeHelperTest, SeasonLabelsAtTheBoundaries) {
  const std::int64_t end = 1'000 * kDay, next = end + 2 * kDay;
  // A moment equal to a boundary belongs to the phase after it: at the season end the countdown
  // already aims at the next season, and at the next start nothing is left to count. In the
  // unlabelled case 25 of the 48 hours between seasons are gone, leaving 23h.
  struct Case {
    const char* what;
    std::int64_t now;
    bool label;
    const char* text;
  } cases[] = {
      {"in season", end - 3 * kHour - 30 * kMin, true, "Ends in 3h 30m"},
      {"last minute of the season", end - 30 * kSec, true, "Ends in <1m"},
      {"now equal to the season end", end, true, "Starts in 2d 0h"},
      {"off season, no label", end + kDay + kHour, false, "23h 0m"},
      {"next season begun, not yet announced", next, true, "Off season"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TimeHelper::FormatSeasonLeftTime(c.now, end, next, c.label), c.text);
  }
}

TEST_F(TimeHelperTest, ClockTextsInTheLocalZone) {
  UseZone("Asia/Jakarta");  // +07:00 since before 1970
  // 2024-03-05 06:30:00 UTC = 13:30 in Jakarta.
  const std::int64_t t = 1'709'620'200'000;
  SetUtcMs(t);
  // Day 5 and month 3 tell the two date formats apart: one puts the day first, the other the
  // month. The 12-hour cases cover both readings of 12: 13:30 less 13 h 25 min is 00:05, shown as
  // 12:05 AM, and 13:30 less 90 min is noon, shown as 12:00 PM.
  struct Case {
    std::int64_t ms;
    const char* format;
    const char* text;
  } cases[] = {
      {t, "hh:mm tt", "01:30 PM"},
      {t, TimeHelper::kClockFormat, "13:30:00"},
      {t, TimeHelper::kDateClockFormat, "05/03/2024 13:30:00"},
      {t, TimeHelper::kClockDateFormat, "13:30:00 03 05 2024"},
      {t - 13 * kHour - 25 * kMin, "h:mm tt", "12:05 AM"},
      {t - 90 * kMin, "hh:mm tt", "12:00 PM"},
      {t, "dddd, MMMM d 'at' H'h'", "Tuesday, March 5 at 13h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(TimeHelper::FormatTimestamp(c.ms, false, c.format), c.text);
  }
  // The flag marks the value as seconds, so the same instant is passed divided by 1000.
  EXPECT_EQ(TimeHelper::FormatTimestamp(t / 1000, true, "HH:mm"), "13:30");
  EXPECT_EQ(TimeHelper::FormatClock(t + 1500), "13:30:01");
  // The two calls below take no time argument; they read the device clock set at the top of the
  // test.
  EXPECT_EQ(TimeHelper::GetNowLongText(), "13:30:00 Mar 05 2024");
  EXPECT_EQ(TimeHelper::GetNowText(), "03/05/2024 13:30:00");
}

TEST_F(TimeHelperTest, LocalEpochAndZonesFromTheTimeZoneDatabase) {
  const std::int64_t summer = 1'719'835'200'000;  // 2024-07-01 12:00 UTC
  const std::int64_t winter = 1'704'110'400'000;  // 2024-01-01 12:00 UTC
  struct Case {
    const char* zone;
    std::int64_t nowMs;
    core::DateTime epoch;
    std::int64_t localMinusUtcMs;  // GetLocalTimestampMs() - UTC ms
    core::DateTime inZone8;       // ToDateTimeInZone(0, 8)
  } cases[] = {
      {"Asia/Kolkata", summer, MakeDateTime(1970, 1, 1, 5, 30), 0, MakeDateTime(1970, 1, 1, 8)},
      {"Asia/Jakarta", winter, MakeDateTime(1970, 1, 1, 7), 0, MakeDateTime(1970, 1, 1, 8)},
      // Berlin: +1 in 1970, +2 in summer time now: the local epoch keeps the 1970 offset, and
      // a fixed-offset zone adds the hour of daylight saving time now.
      {"Europe/Berlin", summer, MakeDateTime(1970, 1, 1, 1), kHour, MakeDateTime(1970, 1, 1, 9)},
      {"Europe/Berlin", winter, MakeDateTime(1970, 1, 1, 1), 0, MakeDateTime(1970, 1, 1, 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.nowMs));
    UseZone(c.zone);
    SetUtcMs(c.nowMs);
    EXPECT_EQ(TimeHelper::LocalEpoch(), c.epoch);
    // The local timestamp is the local clock reading minus the local epoch. In Berlin's summer,
    // 14:00 now minus an epoch at 01:00 is 13 h into the day, one more than the 12 h of UTC; where
    // the offset equals that of 1970, the two cancel out.
    EXPECT_EQ(TimeHelper::GetLocalTimestampMs() - c.nowMs, c.localMinusUtcMs);
    EXPECT_EQ(TimeHelper::ToDateTimeInZone(0, 8), c.inZone8);
    // An offset of 100 hours is no usable zone, so the conversion falls back to the local epoch
    // plus the given seconds.
    EXPECT_EQ(TimeHelper::ToDateTimeInZone(3600, 100), c.epoch + std::chrono::hours{1});
    // A negative timestamp yields the current local time instead of a date before 1970.
    EXPECT_EQ(TimeHelper::ToDateTimeInZone(-1, 100), TimeHelper::TimestampToDateTime(c.nowMs / 1000, true));
  }
}

TEST_F(TimeHelperTest, TimestampConversionsAndRounding) {
  UseZone("Asia/Jakarta");
  // UTC now: rounding halves to even, the plain readings truncate.
  struct Now {
    std::int64_t ticks, seconds, ms, utcSeconds, utcMs;
  } nows[] = {
      {15'000'000, 2, 1500, 1, 1500},
      {25'000'000, 2, 2500, 2, 2500},
      {25'000'001, 3, 2500, 2, 2500},
      {5'000, 0, 0, 0, 0},
      {15'000, 0, 2, 0, 1},
      {19'999, 0, 2, 0, 1},
  };
  for (const auto& n : nows) {
    SCOPED_TRACE(n.ticks);
    utcTicks = n.ticks;
    EXPECT_EQ(TimeHelper::GetUtcTimestamp(true), n.seconds);
    EXPECT_EQ(TimeHelper::GetUtcTimestamp(false), n.ms);
    EXPECT_EQ(TimeHelper::GetUtcTimestampString(false), std::to_string(n.ms));
    EXPECT_EQ(TimeHelper::GetUtcSeconds(), n.utcSeconds);
    EXPECT_EQ(TimeHelper::GetUtcNowMs(), n.utcMs);
  }
  // A clock reading minus 1970-01-01 00:00, with no zone conversion.
  auto t = MakeDateTime(2024, 1, 2, 3, 4, 5, 500);
  EXPECT_EQ(TimeHelper::DateTimeToTimestamp(t, false), 1'704'164'645'500);
  EXPECT_EQ(TimeHelper::DateTimeToTimestamp(t, true), 1'704'164'646);  // .5 to even
  EXPECT_EQ(TimeHelper::DateTimeToTimestamp(t - std::chrono::seconds{1}, true), 1'704'164'644);
  // The way back does apply the local zone, so a round trip through both conversions shifts the
  // reading by Jakarta's 7 hours.
  EXPECT_EQ(TimeHelper::TimestampToDateTime(1'704'164'645'500, false), t + std::chrono::hours{7});
  EXPECT_DOUBLE_EQ(TimeHelper::DateTimeToLocalSeconds(MakeDateTime(1970, 1, 1, 7, 0, 1, 250)), 1.25);
  EXPECT_EQ(TimeHelper::MillisTextToDateTime("1500"), MakeDateTime(1970, 1, 1, 7, 0, 1, 500));
  EXPECT_EQ(TimeHelper::MillisTextToDateTime(""), TimeHelper::LocalEpoch());  // "0000" reads as 0
  // The last text fits a 64-bit integer, but as milliseconds it lies about three million years
  // after 1970. It is refused with the same exception as malformed digits.
  for (const char* bad : {"12a", "1 2", "99999999999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(TimeHelper::MillisTextToDateTime(bad), std::invalid_argument);
  }
  EXPECT_EQ(TimeHelper::CompareTimestampTexts("100", "200"), -1);
  EXPECT_EQ(TimeHelper::CompareTimestampTexts("200", "200"), 0);
  EXPECT_EQ(TimeHelper::CompareTimestampTexts("300", "-5"), 1);
  // Texts are compared as numbers, so outer spaces and a plus sign make no difference.
  EXPECT_EQ(TimeHelper::CompareTimestampTexts(" +300 ", "300"), 0);
  EXPECT_THROW(TimeHelper::CompareTimestampTexts("x", "1"), std::invalid_argument);

  // The gap is 1 day 22 h 48 min: 86,400 + 82,080 = 168,480 s. Both argument orders give the same
  // positive result, and the 1.95 days are cut to 1.
  auto a = MakeDateTime(2024, 1, 1), b = MakeDateTime(2024, 1, 2, 22, 48);
  EXPECT_DOUBLE_EQ(TimeHelper::SecondsBetween(a, b), 168480.0);
  EXPECT_DOUBLE_EQ(TimeHelper::SecondsBetween(b, a), 168480.0);
  EXPECT_DOUBLE_EQ(TimeHelper::SecondsBetween(core::TimeSpan{5'000'000}, core::TimeSpan{20'000'000}), 1.5);
  EXPECT_EQ(TimeHelper::DaysBetween(a, b), 1);
  EXPECT_EQ(TimeHelper::DaysBetween(b, a), 1);
  EXPECT_EQ(TimeHelper::MinutesToDays(2879), 1);
  EXPECT_EQ(TimeHelper::MinutesToDays(2880), 2);
}

TEST_F(TimeHelperTest, RemainSecondsOfARoomCountdown) {
  SetUtcMs(1'700'000'000'000);
  const std::int64_t serverAtSync = 5'000'000;
  // Stores the server time against the device clock set just above; the loop moves that clock from
  // this one sync and never syncs again.
  TimeHelper::SetRoomServerTime(serverAtSync);
  struct Case {
    std::int64_t elapsedMs, deadlineAfterSync;
    std::int32_t maximum, remain;
  } cases[] = {
      {2400, 10'000, 10, 8},   // 7.6 s
      {2400, 10'000, 3, 3},    // capped
      {2500, 5'000, 10, 2},    // 2.5 s: halves to even
      {3500, 5'000, 10, 2},    // 1.5 s
      {9000, 5'000, 10, -4},   // no lower bound
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsedMs);
    // The remainder is the deadline less the elapsed time: 10,000 - 2,400 = 7,600 ms, rounded to 8
    // s and then capped by the maximum. Past the deadline it goes negative, 5,000 - 9,000 giving
    // -4.
    SetUtcMs(1'700'000'000'000 + c.elapsedMs);
    EXPECT_EQ(TimeHelper::GetRemainSeconds(serverAtSync + c.deadlineAfterSync, serverAtSync, c.maximum), c.remain);
  }
}

TEST_F(TimeHelperTest, OutOfRangeConversionsClamp) {
  TimeHelper::serverTimeMs = 1'000;
  TimeHelper::syncRealtime = 0;
  // NaN counts as no elapsed time. An infinite or too large value is first clamped to the 64-bit
  // range and the server time is then added with saturation, so the lower end lands 1,000 above
  // the minimum while the upper end stays at the maximum.
  struct Case {
    float realtime;
    std::int64_t serverMs;
  } cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), 1'000},
      {std::numeric_limits<float>::infinity(), INT64_MAX},
      {-std::numeric_limits<float>::infinity(), INT64_MIN + 1'000},
      {1e30f, INT64_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.realtime);
    realtime = c.realtime;
    EXPECT_EQ(TimeHelper::GetServerTimeMs(), c.serverMs);
  }
  SetUtcMs(0);
  TimeHelper::SetRoomServerTime(0);
  // Half of the 64-bit range leaves room for the subtraction, yet in seconds it still exceeds 32
  // bits. The maximum is INT32_MAX here so that the cap cannot hide the clamp.
  EXPECT_EQ(TimeHelper::GetRemainSeconds(INT64_MAX / 2, 0, INT32_MAX), INT32_MAX);
  EXPECT_EQ(TimeHelper::GetRemainSeconds(INT64_MIN / 2, 0, 10), INT32_MIN);
}

TEST_F(TimeHelperTest, CooldownsPerKeyAndFirstCheckPasses) {
  realtime = 0.3f;  // shortly after start: a key never seen before is not in cooldown
  EXPECT_FALSE(TimeHelper::IsInCooldown("ActivityList", 2.0f));
  // The check that passed also started the period, so a second one at the same moment is refused.
  EXPECT_TRUE(TimeHelper::IsInCooldown("ActivityList", 2.0f));
  EXPECT_FALSE(TimeHelper::IsInCooldown("clickSoundEffect", 0.1f));
  realtime = 2.2f;
  EXPECT_TRUE(TimeHelper::IsInCooldown("ActivityList", 2.0f));  // 1.9 s after it passed
  EXPECT_FALSE(TimeHelper::IsInCooldown("clickSoundEffect", 0.1f));
  realtime = 2.3f;
  // One full period after 0.3 is enough to pass. It also shows that the refused check at 2.2 did
  // not restart the period.
  EXPECT_FALSE(TimeHelper::IsInCooldown("ActivityList", 2.0f));
  // A check in cooldown stores nothing: the period still runs from 2.3.
  realtime = 4.2f;
  EXPECT_TRUE(TimeHelper::IsInCooldown("ActivityList", 2.0f));
  realtime = 4.3f;
  EXPECT_FALSE(TimeHelper::IsInCooldown("ActivityList", 2.0f));
}

TEST(TimeHelperEngineClock, DefaultClockReadsTheEngineClocks) {
  testsupport::FakeClock clock(1'700'000'000'000);
  // Without the fixture, the fake clock is installed in the engine itself; ResetClock then puts
  // TimeHelper back on its default sources, which read it.
  engine::Time::SetClock(&clock);
  engine::WallClock::Set(&clock);
  TimeHelper::ResetClock();
  TimeHelper::SetServerTime(5'000'000);
  clock.Advance(2.5);
  EXPECT_EQ(TimeHelper::GetServerTimeMs(), 5'002'500);
  EXPECT_EQ(TimeHelper::GetUtcNowMs(), 1'700'000'002'500);
  clock.SetWallMilliseconds(1'800'000'000'000);  // the user moves the device's date
  EXPECT_EQ(TimeHelper::GetUtcNowMs(), 1'800'000'000'000);
  EXPECT_EQ(TimeHelper::GetServerTimeMs(), 5'002'500);
  // The engine holds pointers to a local object, so they are cleared before it goes out of scope.
  // The static sync values are zeroed as well, so that no later test starts from them.
  engine::Time::SetClock(nullptr);
  engine::WallClock::Set(nullptr);
  TimeHelper::serverTimeMs = 0;
  TimeHelper::syncRealtime = 0;
}
