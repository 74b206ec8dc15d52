/*
 * Holds the daily-task record and applies refreshed tasks, collected rewards and received
 * milestones to it. The state sits in one optional, dailyTaskAllInfo; while it is empty the
 * queries answer 0 or false and the updates change nothing. Both methods that change tasks end in
 * SortDailyTask, so the list keeps its order.
 */
#include "events/tasks/event_daily_task_data_mgr.h"

#include <algorithm>

#include "core/log/debuger.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_hooks.h"
#include "events/root/event_root_logic_ctrl.h"

namespace Game::Hall {

void EventDailyTaskDataMgr::OnCreate() {
  // The hooks can outlive this manager, so they test the token before they touch a member.
  auto life = LifeToken();
  EventRootHooks::dailyTaskDataPresent = [this, life] { return !life.expired() && dailyTaskAllInfo.has_value(); };
  EventRootHooks::dropDailyTaskDay = [this, life] {
    if (!life.expired()) dailyTaskAllInfo.reset();
  };
}

// Runs when the world goes and at every new sign-in, while the manager lives on.
void EventDailyTaskDataMgr::OnDestroy() { dailyTaskAllInfo.reset(); }

void EventDailyTaskDataMgr::SortDailyTask() {
  if (!dailyTaskAllInfo) return;
  std::stable_sort(dailyTaskAllInfo->tasks.begin(), dailyTaskAllInfo->tasks.end(),
                   [](const DailyTaskContentInfo& a, const DailyTaskContentInfo& b) {
                     // Higher states come first, so the order is 1, 0, -1. Within a state the
                     // lower taskLevel leads, and equal tasks keep their places because the sort
                     // is stable.
                     if (a.state != b.state) return a.state > b.state;
                     return a.taskLevel < b.taskLevel;
                   });
}

bool EventDailyTaskDataMgr::ReFreshOneTaskInfo(const DailyTaskContentInfo& info) {
  bool found = false;
  if (dailyTaskAllInfo) {
    for (DailyTaskContentInfo& held : dailyTaskAllInfo->tasks) {
      if (held.id != info.id) continue;
      found = true;
      // The held task is replaced only when fewer refreshes are left: 3 to 2 is taken, 3 to 3 is
      // not. The result is true in both cases, as it only tells that the id was found.
      if (info.refresh.remainderCount < held.refresh.remainderCount) held = info;
      break;
    }
  }
  if (!found) Debuger::Error("daily tasks: the refreshed task {0} is not held; nothing replaced", info.id);
  SortDailyTask();
  return found;
}

void EventDailyTaskDataMgr::UpdateAllInfoByRewardList(const std::vector<EventRewardInfo>& rewardInfo,
                                                      const std::vector<int64_t>& taskId) {
  if (!dailyTaskAllInfo) return;
  int64_t points = 0;
  for (const EventRewardInfo& r : rewardInfo) {
    if (r.id == kActivityPointItemId) {
      points = r.count;
      break;
    }
  }
  // Counted on both sides of the change, so the root gets the difference and not the total. With
  // milestones at 20, 40 and 60, going from 30 to 45 points moves the count from 1 to 2 and passes
  // 1.
  const int32_t before = CaculateRedPoint();
  dailyTaskAllInfo->exp += points;
  const int32_t after = CaculateRedPoint();
  if (after != before)
    if (EventRootDataMgr* root = FindEventRootData()) root->SetRedPointInfoByTypeId(kDailyTaskKind, after - before);
  for (int64_t id : taskId) {
    auto it = std::find_if(dailyTaskAllInfo->tasks.begin(), dailyTaskAllInfo->tasks.end(),
                           [id](const DailyTaskContentInfo& t) { return t.id == id; });
    if (it == dailyTaskAllInfo->tasks.end()) {
      Debuger::Error("daily tasks: the collected task {0} is not held", id);
      continue;
    }
    // At -1 the task sorts behind those at 1 and 0, and CompleteTaskCount still counts it.
    it->state = -1;
  }
  SortDailyTask();
}

int32_t EventDailyTaskDataMgr::CaculateRedPoint() const {
  if (!dailyTaskAllInfo) return 0;
  int32_t n = 0;
  // Milestones already collected count too; they cancel out in the difference
  // UpdateAllInfoByRewardList takes.
  for (const DailyTaskExpReward& m : dailyTaskAllInfo->expRewards) n += m.exp <= dailyTaskAllInfo->exp ? 1 : 0;
  return n;
}

void EventDailyTaskDataMgr::UpdateExpInfo(const std::vector<int64_t>& exp) {
  if (!dailyTaskAllInfo) return;
  // Duplicates are not filtered. The argument must not be receiveRewardExps itself, since insert
  // does not allow a range from its own vector.
  dailyTaskAllInfo->receiveRewardExps.insert(dailyTaskAllInfo->receiveRewardExps.end(), exp.begin(), exp.end());
}

bool EventDailyTaskDataMgr::IsCollectReward() const {
  if (!dailyTaskAllInfo) return false;
  return std::any_of(dailyTaskAllInfo->tasks.begin(), dailyTaskAllInfo->tasks.end(),
                     [](const DailyTaskContentInfo& t) { return t.state == 1; });
}

int32_t EventDailyTaskDataMgr::CompleteTaskCount() const {
  if (!dailyTaskAllInfo) return 0;
  return static_cast<int32_t>(std::count_if(dailyTaskAllInfo->tasks.begin(), dailyTaskAllInfo->tasks.end(),
                                            [](const DailyTaskContentInfo& t) { return t.state != 0; }));
}

EventDailyTaskDataMgr* FindEventDailyTaskData() {
  // A manager of another type gives null as well, so callers have to test the result.
  return dynamic_cast<EventDailyTaskDataMgr*>(World::FindData("EventDailyTaskDataMgr"));
}

}  // namespace Game::Hall
