#pragma once
// The invite-new event's requests: signed JSON POSTs to the API base address. Each answer text
// goes to its handler of the hall world's EventDrawNewLogicCtrl, looked up when the answer
// arrives; a request that fails in transport calls no handler (one log line) and changes
// nothing. A message manager of the hall world; answers arriving after it is gone are dropped.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/world.h"

namespace Game::Hall {

class EventDrawNewLogicCtrl;

class EventDrawNewMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kInfoPath = "/task/invitation/taskList";
  static constexpr const char* kBindPath = "/task/invitation/assist";
  static constexpr const char* kRewardPath = "/task/invitation/receive";
  static constexpr const char* kRecordPath = "/task/invitation/assistRecord";

  // Installs the activity root's request hook (it checks the manager's life at each call).
  void OnCreate() override;
  void OnDestroy() override {}

  void SendDrawNewInfoRequest();
  // The code as the player typed it, sent as a JSON string.
  void SendDrawNewlBind(const std::string& codeid);
  // type: 1 the invite side, 2 the accept side.
  void SendDrawNewlReward(std::int64_t taskid, std::int32_t type);
  void SendDrawNewRecord();

 private:
  using Handler = std::function<void(EventDrawNewLogicCtrl&, const std::string&)>;
  void Post(const char* path, const nlohmann::ordered_json& body, Handler handler);
};

}  // namespace Game::Hall
