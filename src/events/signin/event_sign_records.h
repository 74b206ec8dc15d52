#pragma once
// The sign-in records of the seven-day sign and the thirty-day sign-in, read by field name
// (events/common/event_record_fields.h); Read gives none, with one line, for a record that does
// not read. Times are server times in ms; `hours` is a lifetime in minutes.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "events/root/event_root_records.h"

namespace Game::Hall {

// One day of the seven-day sign.
struct SignListInfo {
  int32_t days = 0;
  bool secret = false;
  std::vector<EventRewardInfo> rewards;
  static std::optional<SignListInfo> Read(const nlohmann::json& j);
};

// The player's seven-day state: `days` is today's day (to collect while !hasSign).
struct UserSignInfo {
  int32_t days = 0;
  bool hasSign = false;
  int64_t signInExpireTimestamp = 0;
  static std::optional<UserSignInfo> Read(const nlohmann::json& j);
};

// A reward of the thirty-day sign-in; `hours` above 0 is a lifetime in minutes, else a plain
// amount.
struct EventRewardThirty : EventRewardInfo {
  int32_t hours = 0;
  static std::optional<EventRewardThirty> Read(const nlohmann::json& j);
};

// One day of the month, and also the month's totals.
struct ThirtySignListInfo {
  int32_t days = 0;
  bool hasSign = false;
  int64_t signInExpireTimestamp = 0;
  std::vector<EventRewardThirty> rewards;
  int32_t totalMakeUpSign = 0;
  int32_t freeMakeUpSign = 0;
  int32_t makeUpSign = 0;
  std::vector<int32_t> makeUpPayList;
  static std::optional<ThirtySignListInfo> Read(const nlohmann::json& j);
};

}  // namespace Game::Hall
