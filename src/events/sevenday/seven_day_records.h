#pragma once
// The answer records of the seven-day task, seven-reward and level-reward events. Read with the
// activity root's member rule (by name, letter case disregarded): a missing or null member
// keeps its default; a member of the wrong kind or a number its field cannot hold makes the
// record unreadable (none, one line). Times are server times in ms; a reward's `expireTime`
// is minutes of validity (negative: a plain amount).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/util/items.h"
#include "events/root/event_root_records.h"
#include "events/tasks/event_task_records.h"

namespace Game::Hall {

struct SevenDayTaskInfo {
  std::int32_t day = 0;
  std::vector<TaskContentInfo> tasks;
  std::int64_t unlockTime = 0;
  static std::optional<SevenDayTaskInfo> Read(const nlohmann::json& j);
};

struct SevenDayTaskAllInfo {
  std::int64_t expireTime = 0;
  std::int64_t id = 0;
  std::vector<SevenDayTaskInfo> tasks;  // one per day, in day order
  static std::optional<SevenDayTaskAllInfo> Read(const nlohmann::json& j);
};

// A reward of a seven-reward collect: a pass reward and, for a wearable one, its skin tabs.
struct EventRewardSeven {
  std::int64_t count = 0;
  std::int32_t id = 0;
  std::int32_t expireTime = -1;
  std::int32_t oneCategoryId = 0;
  std::int32_t twoCategoryId = 0;
  static std::optional<EventRewardSeven> Read(const nlohmann::json& j);
};

struct SevenRewardTaskInfo {
  std::int32_t accountId = 0;
  std::int64_t completeCount = 0;
  std::int32_t conditionId = 0;
  std::vector<DailyTaskDescribe> content;
  std::int64_t targetCount = 0;
  std::int64_t date = 0;
  std::int32_t days = 0;
  std::int64_t expireTime = 0;
  std::int64_t id = 0;
  std::vector<PassItem> rewards;
  std::int32_t state = 0;  // 0 not finished, 1 collectable, 2 (any other) collected
  std::int64_t unlockTime = 0;
  static std::optional<SevenRewardTaskInfo> Read(const nlohmann::json& j);
};

struct SevenRewardTaskAllInfo {
  std::int64_t expireTime = 0;
  std::vector<SevenRewardTaskInfo> tasks;  // day 1 first
  static std::optional<SevenRewardTaskAllInfo> Read(const nlohmann::json& j);
};

struct EventLevelRewardInfo {
  std::int32_t levelId = 0;
  std::vector<EventRewardInfo> rewards;
  std::int32_t sortId = 0;  // set by the data manager: levelId, + 1000 once collected
  static std::optional<EventLevelRewardInfo> Read(const nlohmann::json& j);
};

struct EventLevelRewardAllInfo {
  std::int32_t currentLevel = 0;
  std::vector<EventLevelRewardInfo> levelRewards;
  std::vector<std::int32_t> receiveLevels;
  static std::optional<EventLevelRewardAllInfo> Read(const nlohmann::json& j);
};

// The "data" of a seven-day or seven-reward collect answer.
template <class Reward>
struct SevenCollectAnswer {
  std::vector<Reward> rewards;
  std::vector<std::int64_t> taskIds;
  bool hasRewards = false;  // "rewards" was there (a list)
};
std::optional<SevenCollectAnswer<EventRewardInfo>> ReadSevenDayCollect(const nlohmann::json& data);
std::optional<SevenCollectAnswer<EventRewardSeven>> ReadSevenRewardCollect(const nlohmann::json& data);

}  // namespace Game::Hall
