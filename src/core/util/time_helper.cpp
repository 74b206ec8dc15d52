/*
 * Derives the server's present time, date conversions, countdown texts and cooldowns from one
 * replaceable clock. SetServerTime stores a server timestamp beside the real-time counter, and
 * GetServerTimeMs adds what the counter has gained since, so a sync must come before server time
 * is used. Timestamps become dates through LocalEpoch, which shifts 1970 by the zone's offset at
 * that instant. Several format methods cut millisecond spans with Split and fetch their unit words
 * by key through HelperContext. Sync state and cooldowns are static and have no lock.
 */
#include "core/util/time_helper.h"

#include <time.h>

#include <stdexcept>

#include "core/util/helper_context.h"
#include "core/util/numeric.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/time.h"

using core::DateTime;
using core::Ticks;
using core::TimeSpan;
using namespace std::chrono;

namespace {

// A tick is 100 ns, so 10,000 of them make a millisecond.
constexpr std::int64_t kTicksPerMs = 10'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kMsPerDay = 86'400'000;

struct tm LocalTm(std::int64_t utcSeconds) {
  ::tzset();  // picks up a changed TZ; localtime_r alone need not
  time_t t = static_cast<time_t>(utcSeconds);
  struct tm out{};
  // A failed conversion leaves a zeroed struct, which the default clock reads as offset zero and
  // no daylight saving.
  if (!::localtime_r(&t, &out)) out = {};
  return out;
}

TimeHelper::Clock DefaultClock() {
  TimeHelper::Clock c;
  c.realtimeSinceStartup = [] { return engine::Time::realtimeSinceStartup(); };
  c.utcNowTicks = [] { return engine::WallClock::UtcNowMilliseconds() * kTicksPerMs; };
  c.utcOffsetSeconds = [](std::int64_t s) { return static_cast<std::int64_t>(LocalTm(s).tm_gmtoff); };
  // tm_isdst is negative when the system does not know; that counts as no daylight saving.
  c.isDaylightSaving = [](std::int64_t s) { return LocalTm(s).tm_isdst > 0; };
  return c;
}

// Built on first use. The time and zone lookups in the methods below read this slot at each call,
// so a clock set later takes effect at once.
TimeHelper::Clock& ClockSlot() {
  static TimeHelper::Clock clock = DefaultClock();
  return clock;
}

float Realtime() { return ClockSlot().realtimeSinceStartup(); }
std::int64_t UtcTicks() { return ClockSlot().utcNowTicks(); }

const DateTime kEpoch = core::MakeDateTime(1970, 1, 1);

std::string Text(std::string_view key) { return core::HelperContext::text(key); }
std::string DayUnit() { return Text("seven_day"); }
std::string HourUnit() { return Text("seven_hour"); }
std::string MinuteUnit() { return Text("seven_minute"); }

// Expects 0 to 99, which the hour, minute and second remainders from Split satisfy.
std::string TwoDigits(std::int64_t v) {
  std::string s = std::to_string(v);
  return s.size() == 2 ? s : "0" + s;
}

struct Parts {
  std::int64_t days, hours, minutes, seconds;
};
Parts Split(std::int64_t ms) {
  // Days are unbounded, the rest are remainders within the next larger unit: 93,784,000 ms gives 1
  // day, 2 hours, 3 minutes, 4 seconds.
  return {ms / kMsPerDay, ms / 3'600'000 % 24, ms / 60'000 % 60, ms / 1000 % 60};
}

// Days and hours, hours and minutes, minutes, or "<1" minute: for a span of 1 ms or more.
std::string SpanText(std::int64_t ms) {
  // Smaller units are dropped, not rounded: 119,999 ms reads as 1 minute.
  Parts p = Split(ms);
  if (p.days >= 1) return std::to_string(p.days) + DayUnit() + " " + std::to_string(p.hours) + HourUnit();
  if (p.hours >= 1) return std::to_string(p.hours) + HourUnit() + " " + std::to_string(p.minutes) + MinuteUnit();
  if (p.minutes >= 1) return std::to_string(p.minutes) + MinuteUnit();
  return "<1" + MinuteUnit();
}

void LogSpan(std::int64_t ms) {
  Parts p = Split(ms);
  engine::Debug::Log("Days:" + std::to_string(p.days) + "  Hours:" + std::to_string(p.hours) +
                     "Minutes:" + std::to_string(p.minutes));
}

std::int64_t ParseInt64(std::string_view text) {
  auto v = core::TryParseInt64(text);
  if (!v) throw std::invalid_argument("not a whole decimal number: \"" + std::string(text) + "\"");
  return *v;
}

}  // namespace

void TimeHelper::SetClock(Clock clock) {
  // Functions left unset fall back to the defaults, so a caller may replace just one. The stored
  // sync and cooldown times are not converted: after a switch to a counter with another zero
  // point, sync the server time again and clear the cooldowns.
  Clock d = DefaultClock();
  if (!clock.realtimeSinceStartup) clock.realtimeSinceStartup = d.realtimeSinceStartup;
  if (!clock.utcNowTicks) clock.utcNowTicks = d.utcNowTicks;
  if (!clock.utcOffsetSeconds) clock.utcOffsetSeconds = d.utcOffsetSeconds;
  if (!clock.isDaylightSaving) clock.isDaylightSaving = d.isDaylightSaving;
  ClockSlot() = std::move(clock);
}

void TimeHelper::ResetClock() { ClockSlot() = DefaultClock(); }
const TimeHelper::Clock& TimeHelper::CurrentClock() { return ClockSlot(); }

void TimeHelper::SetServerTime(std::int64_t serverMs) {
  serverTimeMs = serverMs;
  syncRealtime = Realtime();
}

void TimeHelper::SetRoomServerTime(std::int64_t serverMs) {
  SetServerTime(serverMs);
  // Read from the same zone-shifted clock that GetRemainSeconds uses, so that subtracting the two
  // gives the time passed since the sync.
  roomSyncLocalMs = GetLocalTimestampMs();
}

std::int64_t TimeHelper::GetServerTimeMs() {
  // Synced to 1,000,000 ms at counter 50.0, a reading of 52.5 adds 2,500 and gives 1,002,500.
  float elapsedMs = (Realtime() - syncRealtime) * 1000.0f;  // in float, as the counter is
  // A counter that makes no sense (not finite, far off) must not make the sum undefined.
  return core::SaturatingAdd(serverTimeMs, engine::Mathf::TruncateToLong(elapsedMs));
}

DateTime TimeHelper::GetServerDateTime() { return TimestampToDateTime(GetServerTimeMs(), false); }

std::int64_t TimeHelper::GetLeftTime(std::int64_t endTime, bool) { return core::WrapSub(endTime, GetServerTimeMs()); }

std::int32_t TimeHelper::GetRemainSeconds(std::int64_t endTime, std::int64_t serverTimeAtSync, std::int32_t maximum) {
  // Time left at the sync minus local time passed since then. With an end of 100,000, a server
  // time of 40,000, a sync at local 5,000 and local time now 15,000, this leaves 50,000 ms. It
  // relies on SetRoomServerTime having stored the local moment that belongs to serverTimeAtSync.
  std::int64_t leftMs =
      core::WrapSub(core::WrapSub(core::WrapAdd(endTime, roomSyncLocalMs), serverTimeAtSync), GetLocalTimestampMs());
  std::int32_t seconds = engine::Mathf::RoundToInt(static_cast<double>(leftMs) / 1000.0);
  // Just the upper end is limited; a deadline that has passed gives a negative count.
  return std::min(seconds, maximum);
}

DateTime TimeHelper::LocalEpoch() { return kEpoch + seconds{ClockSlot().utcOffsetSeconds(0)}; }

DateTime TimeHelper::LocalNow() {
  std::int64_t ticks = UtcTicks();
  // Division truncates toward zero, so a negative remainder takes one off to round down: tick -1
  // lies in second -1, not second 0.
  std::int64_t utcSeconds = ticks / kTicksPerSecond - (ticks % kTicksPerSecond < 0 ? 1 : 0);
  return kEpoch + Ticks{ticks} + seconds{ClockSlot().utcOffsetSeconds(utcSeconds)};
}

std::int64_t TimeHelper::GetLocalTimestampMs() {
  // Each end carries its own zone offset, so the result is UTC milliseconds plus the change of
  // offset since 1970. A zone at +1 hour then and +2 hours now reads 3,600,000 ms ahead of UTC.
  return duration_cast<milliseconds>(LocalNow() - LocalEpoch()).count();
}

std::int64_t TimeHelper::GetUtcNowMs() { return UtcTicks() / kTicksPerMs; }
std::int64_t TimeHelper::GetUtcSeconds() { return UtcTicks() / kTicksPerSecond; }

std::int64_t TimeHelper::GetUtcTimestamp(bool isSeconds) {
  // GetUtcNowMs and GetUtcSeconds drop the fraction by plain division, while this rounds, so the
  // results can differ by one.
  return core::DivRoundHalfEven(UtcTicks(), isSeconds ? kTicksPerSecond : kTicksPerMs);
}

std::string TimeHelper::GetUtcTimestampString(bool isSeconds) { return std::to_string(GetUtcTimestamp(isSeconds)); }

DateTime TimeHelper::TimestampToDateTime(std::int64_t time, bool isSeconds) {
  // The zone offset is the one of 1970 for every timestamp; daylight saving at the given time does
  // not move the result.
  return LocalEpoch() + (isSeconds ? duration_cast<Ticks>(seconds{time}) : duration_cast<Ticks>(milliseconds{time}));
}

std::int64_t TimeHelper::DateTimeToTimestamp(DateTime dateTime, bool isSeconds) {
  // Measures from 1970 UTC, not from LocalEpoch, so it does not undo TimestampToDateTime in a zone
  // whose 1970 offset was not zero: at +8 hours, timestamp 0 comes back as 28,800 seconds.
  // DateTimeToLocalSeconds measures from LocalEpoch.
  return core::DivRoundHalfEven((dateTime - kEpoch).count(), isSeconds ? kTicksPerSecond : kTicksPerMs);
}

double TimeHelper::DateTimeToLocalSeconds(DateTime dateTime) {
  return duration<double>(dateTime - LocalEpoch()).count();
}

DateTime TimeHelper::MillisTextToDateTime(std::string_view text) {
  // Four appended zeros turn milliseconds into ticks within the text, so "12" parses as 120,000. A
  // value too large for ticks then fails in the parser instead of overflowing in a multiplication.
  return LocalEpoch() + Ticks{ParseInt64(std::string(text) + "0000")};
}

DateTime TimeHelper::ToDateTimeInZone(std::int64_t secs, int hourOffset) {
  // Two arguments are markers: -1 seconds stands for the present, and an hour offset of 100
  // selects the device's local conversion.
  if (secs == -1) secs = GetUtcSeconds();
  if (hourOffset == 100) return TimestampToDateTime(secs, true);
  DateTime t = kEpoch + seconds{secs} + hours{hourOffset};
  // The extra hour depends on the device's zone at the present moment, not on the instant being
  // converted.
  if (ClockSlot().isDaylightSaving(GetUtcSeconds())) t += hours{1};
  return t;
}

double TimeHelper::SecondsBetween(DateTime a, DateTime b) { return std::abs(duration<double>(a - b).count()); }
double TimeHelper::SecondsBetween(TimeSpan a, TimeSpan b) { return std::abs(duration<double>(a - b).count()); }

int TimeHelper::DaysBetween(DateTime a, DateTime b) {
  // Counts full 24-hour periods, not calendar dates: 23:00 to 01:00 the next day gives 0.
  auto diff = a > b ? a - b : b - a;
  return static_cast<int>(duration_cast<days>(diff).count());
}

int TimeHelper::MinutesToDays(int minutes) { return minutes / 1440; }

int TimeHelper::CompareTimestampTexts(std::string_view a, std::string_view b) {
  // Parsed first so that the order is numeric: "9" comes before "10".
  DateTime ta = TimestampToDateTime(ParseInt64(a), true), tb = TimestampToDateTime(ParseInt64(b), true);
  return ta < tb ? -1 : ta > tb ? 1 : 0;
}

std::string TimeHelper::ShortDate(std::int64_t ms) { return FormatTimestamp(ms, false, "MM/dd/yyyy"); }

std::string TimeHelper::FormatTimestamp(std::int64_t time, bool isSeconds, std::string_view format) {
  return core::FormatDateTime(TimestampToDateTime(time, isSeconds), format);
}

std::string TimeHelper::FormatClock(std::int64_t timeMs) {
  std::string s = core::FormatDateTime(TimestampToDateTime(timeMs, false), kClockFormat);
  for (char& c : s)
    if (c == '.') c = ':';
  return s;
}

std::string TimeHelper::GetNowLongText() { return core::FormatDateTime(LocalNow(), "HH:mm:ss MMM dd yyyy"); }
std::string TimeHelper::GetNowText() { return core::FormatDateTime(LocalNow(), "G"); }

std::string TimeHelper::FormatCountdownHms(std::int64_t endTime) {
  std::int64_t left = GetLeftTime(endTime);
  if (left < 1) return "00:00:00";
  Parts p = Split(left);
  auto pad = [](std::int64_t v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
  // Days are folded into the hours, so 1 day and 2 hours left shows as 26:00:00.
  return pad(p.hours + p.days * 24) + ":" + pad(p.minutes) + ":" + pad(p.seconds);
}

std::string TimeHelper::FormatLeftTimeDhm(std::int64_t endTime) {
  std::int64_t left = GetLeftTime(endTime);
  if (left < 1) return "0" + MinuteUnit();
  return SpanText(left);
}

std::string TimeHelper::FormatLeftDuration(std::int64_t spanMs) {
  if (spanMs < 1) return Text("OffSeason");
  LogSpan(spanMs);
  return SpanText(spanMs);
}

std::string TimeHelper::FormatSeasonLeftTime(std::int64_t now, std::int64_t seasonEnd, std::int64_t nextBegin,
                                             bool withLabel) {
  // Between seasons the countdown runs to the next start, otherwise to the season's end. With an
  // end of 100 and a next start of 200, now 150 leaves 50; now 250 targets 100 again, leaves -150
  // and yields the "OffSeason" text.
  bool offSeason = seasonEnd <= now && now < nextBegin;
  std::int64_t target = offSeason ? nextBegin : seasonEnd;
  std::int64_t left = core::WrapSub(target, now);
  if (left < 1) return Text("OffSeason");
  LogSpan(left);
  std::string label = withLabel ? Text(offSeason ? "NewSeason" : "SeasonEndIn") : std::string();
  return label + SpanText(left);
}

std::string TimeHelper::FormatDurationDhms(std::int64_t spanMs) {
  if (spanMs < 1) return std::string();
  Parts p = Split(spanMs);
  if (p.days >= 1)
    return std::to_string(p.days) + DayUnit() + "," + TwoDigits(p.hours) + ":" + TwoDigits(p.minutes) + ":" +
           TwoDigits(p.seconds);
  if (p.hours >= 1) return TwoDigits(p.hours) + ":" + TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
  if (p.minutes >= 1) return "00:" + TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
  if (p.seconds >= 1) return "00:00:" + TwoDigits(p.seconds);
  // Reached for spans of 1 to 999 ms, which give an empty text like a span below 1.
  return std::string();
}

std::string TimeHelper::FormatDaysOrHours(std::int64_t secs) {
  if (secs < 1) return "0";
  if (secs / 86400 >= 1) return std::to_string(secs / 86400) + " " + Text("PassNDays");
  if (secs / 3600 >= 1) return std::to_string(secs / 3600) + " " + HourUnit();
  return "1 " + HourUnit();  // part of an hour counts as one
}

bool TimeHelper::IsInCooldown(const std::string& key, float secs) {
  float now = Realtime();
  auto it = cooldowns.find(key);
  // A refused check does not move the stored time, so repeated calls cannot prolong the cooldown.
  // With 5 seconds and a pass at 10.0, 14.9 is refused and 15.0 passes.
  if (it != cooldowns.end() && now - it->second < secs) return true;
  cooldowns[key] = now;
  return false;
}

void TimeHelper::ClearCooldowns() { cooldowns.clear(); }
