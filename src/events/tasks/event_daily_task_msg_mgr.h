#pragma once
// The daily tasks' action requests to the activity service (under HttpHead::ActivityServerUrl,
// protected, carrying the access token): collect all, collect a milestone, collect one task,
// refresh one task. Each answer is logged and handed, as raw text, to the daily-task logic of the
// hall world current when it arrives (none: logged and dropped). A transfer failure is one line.
// Main thread only.
#include <cstdint>
#include <string>

#include "core/world.h"

namespace Game::Hall {

class EventDailyTaskMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kCollectAllPath = "/task/daily/receiveAllTaskReward";
  static constexpr const char* kCollectExpPath = "/task/daily/receiveExpReward";
  static constexpr const char* kCollectTaskPath = "/task/daily/receiveTaskReward";
  static constexpr const char* kRefreshPath = "/task/daily/refreshTask";

  void OnCreate() override {}
  void OnDestroy() override {}

  void DailyTaskCollectAllRewardRequest(int64_t dateTime);
  void DailyTaskCollectExpRewardRequest(int64_t exp, int64_t dateTime);
  void DailyTaskCollectTaskRewardRequest(int64_t taskId, int64_t dateTime);
  void DailyTaskRefreshTaskRequest(int64_t taskId, int64_t dateTime);

  static void DailyTaskCollectAllRewardCallBack(const std::string& answer);
  static void DailyTaskCollectExpRewardCallBack(const std::string& answer);
  static void DailyTaskCollectTaskRewardCallBack(const std::string& answer);
  static void DailyTaskRefreshTaskCallBack(const std::string& answer);
};

}  // namespace Game::Hall
