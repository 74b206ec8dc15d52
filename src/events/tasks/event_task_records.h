#pragma once
// The task records of the daily tasks, shared with the seven-day task list: one task with its
// texts, progress and rewards, and the day's set of daily tasks with its activity-point
// milestones. Read by field name (events/common/event_record_fields.h); Read gives none, with one
// line, for a record that does not read. Times are server times in ms.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "events/root/event_root_records.h"

namespace Game::Hall {

// Item id of the daily activity points among rewards.
inline constexpr int32_t kActivityPointItemId = 1006;

// Task states: 0 in progress, 1 finished and not collected, -1 collected.
struct TaskContentInfo {
  int64_t completeCount = 0;
  std::vector<DailyTaskDescribe> content;
  int64_t count = 0;
  int64_t date = 0;
  int64_t expireTime = 0;
  int64_t id = 0;
  std::vector<EventRewardInfo> rewards;
  int32_t state = 0;
  int32_t taskConditionId = 0;
  int32_t taskLevel = 0;
  virtual ~TaskContentInfo() = default;
  static std::optional<TaskContentInfo> Read(const nlohmann::json& j);
};

struct TaskRefreshInfo {
  int32_t refreshCount = 0;
  int32_t refreshSpentAmount = 0;
  int32_t remainderCount = 0;
  static std::optional<TaskRefreshInfo> Read(const nlohmann::json& j);
};

struct DailyTaskContentInfo : TaskContentInfo {
  TaskRefreshInfo refresh;
  static std::optional<DailyTaskContentInfo> Read(const nlohmann::json& j);
};

// One activity-point milestone: the points it needs and its rewards (the first one is shown).
struct DailyTaskExpReward {
  int64_t exp = 0;
  std::vector<EventRewardInfo> rewards;
  static std::optional<DailyTaskExpReward> Read(const nlohmann::json& j);
};

// The day's set: the `data` of the detail answer.
struct DailyTaskAllInfo {
  int64_t exp = 0;
  std::vector<DailyTaskExpReward> expRewards;
  int64_t expireTime = 0;
  int64_t date = 0;
  int64_t id = 0;
  std::vector<int64_t> receiveRewardExps;
  std::vector<DailyTaskContentInfo> tasks;
  static std::optional<DailyTaskAllInfo> Read(const nlohmann::json& j);
};

}  // namespace Game::Hall
