#pragma once
// One idea of the server's current time for the whole client, timestamp and date
// conversions, countdown and duration texts, and per-key cooldowns. Server deadlines are
// compared with the server clock: the server's time from its answers, carried forward with
// the engine's real-time counter, never with the device clock.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/util/date_time.h"

class TimeHelper {
 public:
  static constexpr const char* kClockFormat = "HH:mm:ss";
  static constexpr const char* kClockDateFormat = "HH:mm:ss MM dd yyyy";
  static constexpr const char* kDateClockFormat = "dd/MM/yyyy HH:mm:ss";

  // Where the helper reads time. The default reads the engine's real-time counter and wall
  // clock, and the system's time-zone database (the zone of TZ or /etc/localtime) for the
  // zone's offset at any instant (the local epoch needs the 1970 offset, and daylight saving
  // time matters); tests install their own.
  struct Clock {
    std::function<float()> realtimeSinceStartup;       // seconds, unaffected by the wall clock
    std::function<std::int64_t()> utcNowTicks;          // 100-ns ticks since 1970-01-01 UTC
    std::function<std::int64_t(std::int64_t utcSeconds)> utcOffsetSeconds;  // local zone at that instant
    std::function<bool(std::int64_t utcSeconds)> isDaylightSaving;         // local zone at that instant
  };
  static void SetClock(Clock clock);
  static void ResetClock();
  static const Clock& CurrentClock();

  // State of the server clock (main thread).
  static inline float syncRealtime = 0;
  static inline std::int64_t serverTimeMs = 0;
  static inline std::int64_t roomSyncLocalMs = 0;

  // A server answer carried the server's time: store it with the real-time counter now.
  static void SetServerTime(std::int64_t serverMs);
  // The same for a game room that counts down with GetRemainSeconds; also keeps the
  // local clock of this moment.
  static void SetRoomServerTime(std::int64_t serverMs);

  static std::int64_t GetServerTimeMs();
  static core::DateTime GetServerDateTime();
  // End time (ms) minus the server time now; the flag does not change the result.
  static std::int64_t GetLeftTime(std::int64_t endTime, bool flag = false);
  static std::int32_t GetRemainSeconds(std::int64_t endTime, std::int64_t serverTimeAtSync, std::int32_t maximum);

  static std::int64_t GetLocalTimestampMs();
  static std::int64_t GetUtcNowMs();
  static std::int64_t GetUtcSeconds();
  static std::int64_t GetUtcTimestamp(bool isSeconds);
  static std::string GetUtcTimestampString(bool isSeconds);
  static core::DateTime TimestampToDateTime(std::int64_t time, bool isSeconds);
  static std::int64_t DateTimeToTimestamp(core::DateTime dateTime, bool isSeconds);
  static double DateTimeToLocalSeconds(core::DateTime dateTime);
  // Throws std::invalid_argument when the text is not a decimal number that fits.
  static core::DateTime MillisTextToDateTime(std::string_view text);
  static core::DateTime ToDateTimeInZone(std::int64_t seconds, int hourOffset);
  static double SecondsBetween(core::DateTime a, core::DateTime b);
  static double SecondsBetween(core::TimeSpan a, core::TimeSpan b);
  static int DaysBetween(core::DateTime a, core::DateTime b);
  static int MinutesToDays(int minutes);
  // Throws std::invalid_argument when a text is not a decimal number.
  static int CompareTimestampTexts(std::string_view a, std::string_view b);
  // 1970-01-01 00:00 UTC as a local clock reading.
  static core::DateTime LocalEpoch();
  // The device's local clock now.
  static core::DateTime LocalNow();

  static std::string FormatTimestamp(std::int64_t time, bool isSeconds, std::string_view format);
  // The local date of a server time in ms as "MM/dd/yyyy": the daily sign's net time, written by
  // every answer that carries the server time.
  static std::string ShortDate(std::int64_t ms);
  static std::string FormatClock(std::int64_t timeMs);
  static std::string GetNowLongText();
  static std::string GetNowText();
  static std::string FormatCountdownHms(std::int64_t endTime);
  static std::string FormatLeftTimeDhm(std::int64_t endTime);
  static std::string FormatLeftDuration(std::int64_t spanMs);
  static std::string FormatSeasonLeftTime(std::int64_t now, std::int64_t seasonEnd, std::int64_t nextBegin,
                                          bool withLabel);
  static std::string FormatDurationDhms(std::int64_t spanMs);
  static std::string FormatDaysOrHours(std::int64_t seconds);

  // True when the key passed less than `seconds` ago (real-time counter); otherwise the
  // key passes now and the result is false. A key's first check always passes.
  static bool IsInCooldown(const std::string& key, float seconds);
  static void ClearCooldowns();

 private:
  static inline std::unordered_map<std::string, float> cooldowns;
};
