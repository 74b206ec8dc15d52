#pragma once
// The daily tasks' logic in the hall world: the detail answer and the four action answers, the
// daily-task red point, and the reward display (the rewards-received pop-up after a collect-all,
// the reward toast after a single or milestone collect; both only in the hall world).
// Main thread only.
#include <cstdint>
#include <string>

#include "core/world.h"

namespace Game::Hall {

class EventDailyTaskDataMgr;
class EventDailyTaskMsgMgr;

class EventDailyTaskLogicCtrl : public ILogicBehaviour {
 public:
  static constexpr int32_t kDailyTaskKind = 2;
  // A collect-all refused with this code is not followed by a new detail request.
  static constexpr int32_t kNothingToCollect = 3503;

  void OnCreate() override;
  void OnDestroy() override {}

  void DailyTaskDetailCallBack(const std::string& answer);
  void DailyTaskCollectAllRewardCallBack(const std::string& answer);
  void DailyTaskCollectExpRewardCallBack(const std::string& answer);
  void DailyTaskCollectTaskRewardCallBack(const std::string& answer);
  void DailyTaskRefreshTaskCallBack(const std::string& answer);

  // With the held set's date; nothing without a set.
  void DailyTaskCollectAllRewardRequest();
  void DailyTaskCollectExpRewardRequest(int64_t exp);
  void DailyTaskCollectTaskRewardRequest(int64_t taskId, int64_t dateTime);
  void DailyTaskRefreshTaskRequest(int64_t taskId, int64_t dateTime);
  // The daily-task red point down by `rewardCount` (never below 0).
  void HandleRedPointData(int32_t rewardCount);

  EventDailyTaskDataMgr* dataMgr = nullptr;
  EventDailyTaskMsgMgr* msgMgr = nullptr;
};

EventDailyTaskLogicCtrl* FindEventDailyTaskLogic();

}  // namespace Game::Hall
