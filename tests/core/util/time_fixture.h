#pragma once
// A fake clock for TimeHelper: a real-time counter and a UTC clock the test moves, the
// local zone either fixed or taken from the system's time-zone database by name, and
// unit texts that show which key was used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "core/util/helper_context.h"
#include "core/util/time_helper.h"

class TimeHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    TimeHelper::Clock c;
    c.realtimeSinceStartup = [this] { return realtime; };
    c.utcNowTicks = [this] { return utcTicks; };
    TimeHelper::SetClock(c);
    UseZone("UTC");
    core::HelperContext::text = [](std::string_view key) {
      static const std::map<std::string, std::string, std::less<>> texts = {
          {"seven_day", "d"},           {"seven_hour", "h"},          {"seven_minute", "m"},
          {"OffSeason", "Off season"},  {"NewSeason", "Starts in "},  {"SeasonEndIn", "Ends in "},
          {"PassNDays", "days"}};
      auto it = texts.find(key);
      return it == texts.end() ? "?" + std::string(key) : it->second;
    };
    TimeHelper::serverTimeMs = 0;
    TimeHelper::syncRealtime = 0;
    TimeHelper::roomSyncLocalMs = 0;
    TimeHelper::ClearCooldowns();
  }
  void TearDown() override {
    TimeHelper::ResetClock();
    core::HelperContext::text = [](std::string_view k) { return std::string(k); };
    if (oldTz_)
      setenv("TZ", oldTz_->c_str(), 1);
    else
      unsetenv("TZ");
  }
  // A zone of the system's database, e.g. "Asia/Jakarta".
  static void UseZone(const char* name) { setenv("TZ", name, 1); }
  void SetUtcMs(std::int64_t ms) { utcTicks = ms * 10'000; }

  float realtime = 0;
  std::int64_t utcTicks = 0;

 private:
  std::optional<std::string> oldTz_;
};
