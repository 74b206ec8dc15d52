#pragma once
// The season pass's requests: signed JSON POSTs and signed GETs to the task API base address
// (the server time to the account API base address). Each answer text goes to its handler of
// the hall world's PassLogicCtrl, looked up when the answer arrives; a request that fails in
// transport calls no handler (one log line) and changes nothing. A message manager of the hall
// world; answers arriving after it is gone are dropped. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/world.h"

namespace Game::Hall {

class PassLogicCtrl;

class PassMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kRedPointPath = "/task/pass-activity/redPoint";
  static constexpr const char* kDetailPath = "/task/pass-activity/detail";
  static constexpr const char* kPayDetailPath = "/task/pass-activity/payDetail";
  static constexpr const char* kAllLevelPath = "/task/pass-activity/receiveAllLevelReward";
  static constexpr const char* kAllTaskPath = "/task/pass-activity/receiveAllTaskReward";
  static constexpr const char* kLevelRewardPath = "/task/pass-activity/receiveLevelReward";
  static constexpr const char* kTaskRewardPath = "/task/pass-activity/receiveTaskReward";
  static constexpr const char* kBoxGoldPath = "/task/pass-activity/receiveBoxGold";
  static constexpr const char* kBuyValuePath = "/task/pass-activity/rewardReceiveInfo";
  static constexpr const char* kServerTimePath = "/account/common/currentTime";
  static constexpr const char* kRedDotCooldownKey = "PassRedDot";
  static constexpr float kRedDotCooldown = 2.0f;

  void OnCreate() override;
  void OnDestroy() override;

  // Dropped while the last accepted one is less than 2 s (real time) ago.
  void SendPassRedpointRequest();
  void SendPassInfoRequest();
  void SendGetPayInfo(std::int32_t activityid);
  void SendPassAllLevelRequest(std::int32_t activityid);
  void SendPassAllTaskRequest(std::int32_t activityid, std::int32_t type);
  // type: 0 the free reward, 1 the paid one.
  void SendLevelRewardRequest(std::int32_t activityid, std::int32_t level, std::int32_t type);
  // type 3 for a weekly task.
  void SendPassGetTaskRequest(std::int64_t date, std::int32_t id, std::int32_t type);
  void SendGetBoxGold(std::int32_t activityId);
  void SendBuyValueChange(std::int32_t activityId);
  // The four values stay with the request and go to the handler with the answer.
  void SendGetServerTime(bool isbuy, std::int64_t expireTime, std::int32_t taskConditionId, std::int32_t click);

 private:
  using Handler = std::function<void(PassLogicCtrl&, const std::string&)>;
  void Post(const char* path, const nlohmann::ordered_json& body, Handler handler);
  void Get(const std::string& url, const char* path, Handler handler);
};

}  // namespace Game::Hall
