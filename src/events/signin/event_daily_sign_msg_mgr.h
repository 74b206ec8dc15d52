#pragma once
// The sign-in requests to the activity service (under HttpHead::ActivityServerUrl, protected,
// carrying the access token): the seven-day sign, the thirty-day sign-in and its make-up. Each
// answer is logged and handed, as raw text, to the sign-in logic of the hall world current when
// it arrives (none: logged and dropped). A transfer failure is one line and nothing else.
// Main thread only.
#include <cstdint>
#include <string>

#include "core/world.h"

namespace Game::Hall {

class EventDailySignMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kSignPath = "/activity/sign-activity/sign";
  static constexpr const char* kThirtySignPath = "/activity/month-activity/signIn";
  static constexpr const char* kThirtyMakeUpPath = "/activity/month-activity/signMakeUp";

  void OnCreate() override {}
  void OnDestroy() override {}

  void DailySignInfoRequest();
  void ThirtySignRequest();
  void ThirtyMakesUpSignRequest(int32_t day);

  static void SignInfoCallBack(const std::string& answer);
  static void ThirtySignCallBack(const std::string& answer);
  static void ThirtyMakesUpCallBack(const std::string& answer);
};

}  // namespace Game::Hall
