#pragma once
// The account service's requests of the hall world besides the logins: the force-update check
// (which also carries the server clock and the pre-release switch), the logout, the server-time
// query on resume, the daily login point (whose answer feeds the retention events) and the FAQ
// document's address. All are protected requests to the API base; answers are JSON objects with
// "resultCode" (200 is success), "data" and "currentTimestamp".
#include <cstdint>
#include <string>

#include "core/world.h"

namespace Game::Hall {

class LoginMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kForceUpdatePath = "/account/common/forceUpdate";
  static constexpr const char* kLoginOutPath = "/account/login/loginOut";
  static constexpr const char* kCurrentTimePath = "/account/common/currentTime";
  static constexpr const char* kLoginInfoPath = "/account/accountRelation/loginInfo";
  static constexpr const char* kFaqFileUrlPath = "/account/faq/fileUrl";

  void OnCreate() override {}
  void OnDestroy() override {}

  void SendGetForceUpdateRequest();
  void OnGetForceUpdate(const std::string& text);
  void SendLoginOutRequest();
  void OnLoginOut(const std::string& text);
  void SendGetServerTimeHttpRequest();
  void OnGetServerTime(const std::string& text);
  void SendLoginPointRequest();
  void OnLoginPoint(const std::string& text);
  void SendGetFAQInfoRequest();
  void OnGetFAQInfo(const std::string& text);

  // UTC ms when the force-update or server-time request was sent.
  std::int64_t mRequestServerTime = 0;

  // The retention event of a first login `days` after registration ("af_retention_d1", "d3",
  // "d7"); empty for any other count.
  static std::string RetentionEvent(int days);
};

// An empty message manager of the hall world.
class ForceUpdateMsgMgr : public IMsgBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}
};

}  // namespace Game::Hall
