#pragma once
// The season pass's answer records. The service maps them by field name with letter case
// disregarded; a missing or null member keeps its default, a member of the wrong kind or out of
// its field's range makes the whole record unreadable (Read throws nlohmann::json::exception,
// which the answer handlers turn into one log line). Times are server times in ms.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/items.h"

namespace Game::Hall {

// The full red-point record of the pass; the hall's PassRedPoint is its four-field summary.
struct PassRedPointRecord {
  std::int32_t count = 0;
  std::int32_t itemType = 0;
  bool hasPoint = false;
  bool show = false;
  std::int32_t level = 0;
  std::int64_t beginTime = 0;
  std::int64_t endTime = 0;
  std::int64_t closeTime = 0;
  bool cycleTaskRewardReceive = false;
  bool levelRewardReceive = false;
  bool weekTaskRewardReceive = false;
  bool hasBuy = false;
  std::int32_t themeId = 0;
  static PassRedPointRecord Read(const nlohmann::json& j);
};

struct TasksContent {
  std::string content;
  std::int32_t languageId = 0;
  static TasksContent Read(const nlohmann::json& j);
};

struct TaskCnt {
  std::int32_t completeCount = 0;
  std::int32_t receiveTimes = 0;
  std::int32_t count = 0;
  std::vector<TasksContent> content;
  static TaskCnt Read(const nlohmann::json& j);
};

// One task group. The task list's header rows are groups with groupId -1 (weekly) and -2 (cycle).
struct Tasks {
  std::int64_t expireTime = 0;
  std::int32_t groupId = 0;
  std::int32_t state = 0;  // 1 claimable, 0 in progress, -1 received
  std::int64_t date = 0;
  std::int32_t taskConditionId = 0;
  std::vector<TaskCnt> tasks;
  std::vector<PassItem> rewards;
  static Tasks Read(const nlohmann::json& j);
};

struct LevelRewards {
  std::int32_t level = 0;
  std::vector<PassItem> freeRewards;
  std::vector<PassItem> payRewards;
  static LevelRewards Read(const nlohmann::json& j);
};

struct PassDataClass {
  std::int32_t activityId = 0;
  std::int64_t beginTime = 0;
  std::int64_t endTime = 0;
  std::int64_t closeTime = 0;
  std::int32_t exp = 0;
  std::int32_t expLimit = 0;
  bool hasBuy = false;
  std::int32_t level = 0;
  std::int64_t boxGold = 0;  // negative while the box cannot be opened
  std::int64_t todayExp = 0;
  std::int64_t dailyExpLimit = 0;
  bool cycleTaskRewardReceive = false;
  bool levelRewardReceive = false;
  bool weekTaskRewardReceive = false;
  std::vector<Tasks> cycleTask;
  std::vector<LevelRewards> levelRewards;
  std::vector<std::int32_t> receiveRewardFreeLevels;
  std::vector<std::int32_t> receiveRewardPayLevels;
  std::vector<Tasks> weeklyTasks;
  static PassDataClass Read(const nlohmann::json& j);
};

struct PassPayItemInfo {
  std::int32_t count = 0;  // negative: the item has no count
  std::int32_t id = 0;
  std::int32_t levelId = 0;
  static PassPayItemInfo Read(const nlohmann::json& j);
};

struct PassPayDetail {
  std::vector<PassPayItemInfo> rewards;
  static PassPayDetail Read(const nlohmann::json& j);
};

struct PassChangeValue {
  std::int64_t boxGold = 0;
  std::int32_t count = 0;
  std::int32_t exp = 0;
  bool hasBuy = false;
  bool hasPoint = false;
  std::int32_t level = 0;
  bool levelRewardReceive = false;
  bool weekTaskRewardReceive = false;
  bool cycleTaskRewardReceive = false;
  std::vector<std::int32_t> receiveRewardFreeLevels;
  std::vector<std::int32_t> receiveRewardPayLevels;
  static PassChangeValue Read(const nlohmann::json& j);
};

struct PassGetReward {
  std::vector<PassItem> rewards;
  PassChangeValue rewardInfo;
  static PassGetReward Read(const nlohmann::json& j);
};

struct PassTaskGet {
  std::int32_t taskType = 0;  // 0 cycle tasks, any other value weekly tasks
  PassChangeValue rewardInfo;
  std::vector<PassItem> rewards;
  std::vector<std::int32_t> taskIds;
  static PassTaskGet Read(const nlohmann::json& j);
};

// One step of the invite-new event.
struct DrawNewItemInfo {
  std::int32_t id = 0;
  std::int64_t count = 0;
  std::int32_t expireTime = 0;
  static DrawNewItemInfo Read(const nlohmann::json& j);
};
struct DrawNewContent {
  std::string content;
  std::int32_t languageId = 0;
  static DrawNewContent Read(const nlohmann::json& j);
};
struct TaskList {
  std::int64_t id = 0;
  std::int32_t status = 0;  // 0 in progress, 1 can be collected, 2 collected
  std::int64_t completeCount = 0;
  std::int64_t targetCount = 0;
  std::vector<DrawNewItemInfo> rewards;
  std::vector<DrawNewContent> content;
  static TaskList Read(const nlohmann::json& j);
};

// A pass reward read with the pass's case-free rule.
PassItem ReadPassItem(const nlohmann::json& j);

// Turns rewards of any record into PassItems, so other events show them with the pass views.
struct PassItemConvert {
  template <class T, class F>
  static std::vector<PassItem> Convert(const std::vector<T>& from, F&& converter) {
    std::vector<PassItem> out;
    out.reserve(from.size());
    for (const T& t : from) out.push_back(converter(t));
    return out;
  }
};

// Minutes of validity as whole days; a negative value (a plain amount) stays as it is.
std::int32_t MinutesToDays(std::int32_t minutes);
void ConvertToDays(std::vector<PassItem>& items);

}  // namespace Game::Hall
