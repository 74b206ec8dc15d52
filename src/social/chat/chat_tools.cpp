/*
 * Turns a message's UTC milliseconds into a short local label. GetMsgTimeFormat shifts both the
 * message time and the current time with LocalMs, splits them into day numbers and a time of day
 * with FloorDiv, then picks the label by comparing the days. CivilFromDays and CaculateWeekDay
 * supply the date and the day name.
 */
#include "social/chat/chat_tools.h"

#include <cstdio>

#include "core/util/time_helper.h"

namespace Game::Hall {

namespace {

// The civil date of a day number since 1970-01-01 (proleptic Gregorian).
struct Civil {
  std::int64_t y;
  unsigned m, d;
};

// Counts from 1 March of year 0, so the leap day ends each counted year. Day 0 gives era 4, yoe
// 369, doy 306 and mp 10, hence 1970-01-01.
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

// Rounds down where plain division rounds toward zero: -1 ms falls on day -1, not day 0. b must
// not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Local milliseconds since 1970 of a UTC instant, in the zone's offset at that instant.
std::int64_t LocalMs(std::int64_t utcMs) {
  const auto& clock = TimeHelper::CurrentClock();
  const std::int64_t offset = clock.utcOffsetSeconds ? clock.utcOffsetSeconds(FloorDiv(utcMs, 1000)) : 0;
  return utcMs + offset * 1000;
}

}  // namespace

std::string ChatTools::CaculateWeekDay(int dayOfWeek) {
  static const char* const kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // The double modulo keeps the index in 0..6 for negative input: -1 gives 6, Saturday.
  return kNames[((dayOfWeek % 7) + 7) % 7];
}

std::string ChatTools::GetMsgTimeFormat(std::int64_t time) {
  const std::int64_t local = LocalMs(time);
  const std::int64_t nowLocal = LocalMs(TimeHelper::GetUtcNowMs());
  const std::int64_t day = FloorDiv(local, 86400000);
  const std::int64_t today = FloorDiv(nowLocal, 86400000);
  const std::int64_t msOfDay = local - day * 86400000;
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(msOfDay / 3600000),
                static_cast<int>(msOfDay / 60000 % 60), static_cast<int>(msOfDay / 1000 % 60));
  // A message dated after today also lands here and shows only its time.
  if (today - day < 1) return clock;
  // 1970-01-01 was a Thursday (4).
  auto weekDay = [](std::int64_t d) { return static_cast<int>(((d + 4) % 7 + 7) % 7); };
  // Equal Sundays mean the same week: day 0 is a Thursday, so its week starts on day -4.
  if (day - weekDay(day) == today - weekDay(today)) return CaculateWeekDay(weekDay(day)) + " " + clock;
  const Civil c = CivilFromDays(day);
  char date[24];
  std::snprintf(date, sizeof date, "%02u/%02u/%04lld ", c.d, c.m, static_cast<long long>(c.y));
  return date + std::string(clock);
}

}  // namespace Game::Hall
