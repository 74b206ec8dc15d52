#pragma once
// The activity root's requests to the activity service (under HttpHead::ActivityServerUrl, all
// protected and carrying the access token) and their answers. An answer is handed, as raw text,
// to the handler of the hall world that is current when it arrives; with no hall world it is
// logged and dropped. Main thread only.
#include <string>

#include "core/world.h"

namespace Game::Hall {

class EventRootMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kActivityListPath = "/activity/list";
  static constexpr const char* kRedPointPath = "/activity/redPoint";
  static constexpr const char* kDailySignPath = "/activity/sign-activity/activityInfo";
  static constexpr const char* kThirtySignPath = "/activity/month-activity/activityInfo";
  static constexpr const char* kDailyTaskPath = "/task/daily/detail";
  static constexpr const char* kSevenDayPath = "/task/week/detail";
  static constexpr const char* kSevenRewardPath = "/task/periodic/detail";
  static constexpr const char* kLevelRewardPath = "/activity/level-reward/list";
  static constexpr const char* kOperationsPath = "/activity/operatingActivity";

  void OnCreate() override {}
  void OnDestroy() override {}

  void SendActivityListRequest();
  void RedPointRequest();
  void DailySignListInfoRequest();
  void ThirtySignListInfoRequest();
  void DailyTaskDetailRequest();
  void SevenDayDetailRequest();
  void SevenRewardDetailRequest();
  void LevelRewardDetailRequest();
  void OperationsRequest();

  static void ActivityListCallBack(const std::string& answer);
  static void RedPointCallBack(const std::string& answer);
  static void DailySignListInfoCallBack(const std::string& answer);
  static void ThirtySignListInfoCallBack(const std::string& answer);
  static void DailyTaskDetailCallBack(const std::string& answer);
  static void SevenDayDetailCallBack(const std::string& answer);
  static void SevenRewardDetailCallBack(const std::string& answer);
  static void LevelRewardDetailCallBack(const std::string& answer);
  static void OperationsCallBack(const std::string& answer);
};

}  // namespace Game::Hall
