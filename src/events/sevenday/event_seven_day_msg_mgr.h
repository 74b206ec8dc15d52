#pragma once
// The collect requests of the seven-day task, seven-reward and level-reward events: signed JSON
// POSTs to the activity service. Each answer text goes, with a green line, to the handler of
// the hall world's EventSevenDayLogicCtrl found when it arrives; a request that fails in
// transport calls nothing (one log line). A message manager of the hall world; answers arriving
// after it is gone are dropped. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/world.h"

namespace Game::Hall {

class EventSevenDayLogicCtrl;

class EventSevenDayMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kSevenDayCollectPath = "/task/week/receiveTaskReward";
  static constexpr const char* kSevenRewardCollectPath = "/task/periodic/receiveTaskReward";
  static constexpr const char* kLevelRewardCollectPath = "/activity/level-reward/receiveReward";

  void OnCreate() override {}
  void OnDestroy() override {}

  void SevenDayCollectRewardRequest(std::int64_t taskId, std::int64_t dateTime);
  void SevenRewardCollectRewardRequest(std::int64_t taskId, std::int64_t dateTime);
  void LevelRewardCollectRewardRequest(std::int32_t levelId);

  static void SevenDayCollectRewardCallBack(const std::string& answer);
  static void SevenRewardCollectRewardCallBack(const std::string& answer);
  static void LevelRewardCollectRewardCallBack(const std::string& answer);

 private:
  void Post(const char* path, const nlohmann::ordered_json& body, void (*answer)(const std::string&));
};

}  // namespace Game::Hall
