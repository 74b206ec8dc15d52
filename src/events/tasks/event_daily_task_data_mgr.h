#pragma once
// The daily tasks of the hall world: the day's set, kept sorted (finished first, then in
// progress, then collected; lower level first within a state), with the activity points and the
// milestones collected. None until the first detail answer; the root's day drop and OnDestroy
// (also at every new sign-in) empty it. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/world.h"
#include "events/tasks/event_task_records.h"

namespace Game::Hall {

class EventDailyTaskDataMgr : public IDataBehaviour {
 public:
  static constexpr int32_t kDailyTaskKind = 2;

  void OnCreate() override;
  void OnDestroy() override;

  void SortDailyTask();
  // Puts the refreshed task in place of the held one of its id when it has fewer refreshes
  // left; sorts in every case. False (one line) when no held task has its id.
  bool ReFreshOneTaskInfo(const DailyTaskContentInfo& info);
  // A collect answer: the activity points among the rewards raise `exp` (and the daily-task red
  // point by the milestones newly reached), the listed tasks become collected; sorts. Ids naming
  // no held task are one line each.
  void UpdateAllInfoByRewardList(const std::vector<EventRewardInfo>& rewardInfo, const std::vector<int64_t>& taskId);
  // The milestones reached by the current points.
  int32_t CaculateRedPoint() const;
  void UpdateExpInfo(const std::vector<int64_t>& exp);
  bool IsCollectReward() const;
  int32_t CompleteTaskCount() const;

  std::optional<DailyTaskAllInfo> dailyTaskAllInfo;
};

EventDailyTaskDataMgr* FindEventDailyTaskData();

}  // namespace Game::Hall
