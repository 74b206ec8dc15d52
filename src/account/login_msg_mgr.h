#pragma once
// The account service's requests of the hall world: the five login kinds (phone and password,
// guest, SMS code, Facebook, Apple), whose answers go to OnLoginResponse and from there to the
// login logic, the force-update check (which also carries the server clock and the pre-release
// switch), the logout, the server-time query on resume, the daily login point (whose answer feeds
// the retention events) and the FAQ document's address. All are protected requests to the API
// base; answers are JSON objects with "resultCode" (200 is success), "data" and
// "currentTimestamp".
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/world.h"

namespace Game::Hall {

class LoginMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kForceUpdatePath = "/account/common/forceUpdate";
  static constexpr const char* kLoginOutPath = "/account/login/loginOut";
  static constexpr const char* kCurrentTimePath = "/account/common/currentTime";
  static constexpr const char* kLoginInfoPath = "/account/accountRelation/loginInfo";
  static constexpr const char* kFaqFileUrlPath = "/account/faq/fileUrl";
  static constexpr const char* kMobileLoginPath = "/account/login/loginByMobilePwd";
  static constexpr const char* kGuestLoginPath = "/account/login/visitorLogin";
  static constexpr const char* kSmsLoginPath = "/account/login/loginBySms";
  static constexpr const char* kFacebookLoginPath = "/account/login/loginByFacebook";
  static constexpr const char* kAppleLoginPath = "/account/login/loginByApple";

  void OnCreate() override {}
  void OnDestroy() override {}

  // ---- logins; each answer goes to OnLoginResponse, a transport failure to the login
  // logic's LoginFialed (the start screen shows its buttons again) ----
  // The number loses one leading "0"; the password travels as the MD5 of its GB2312 bytes.
  void SendMobileLoginRequest(const std::string& mb, const std::string& pass, bool isActiveAccount);
  void SendGuestLoginRequest(bool isActiveAccount);
  void SendMobilSmsCodeLoginRequest(const std::string& mobile, const std::string& smsCode, bool isActiveAccount);
  // With the Facebook wrapper's last access token and user id.
  void SendFBLoginRequest(bool isActiveAccount);
  void SendAppleLoginRequest(const std::string& userid, const std::string& token, bool isActiveAccount);
  // Every login answer (the sign-up's registration answer too).
  void OnLoginResponse(const std::string& txt, bool isActiveAccount);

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

 private:
  void SendLogin(const char* path, const nlohmann::ordered_json& body, bool isActiveAccount);
};

// An empty message manager of the hall world.
class ForceUpdateMsgMgr : public IMsgBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}
};

}  // namespace Game::Hall
