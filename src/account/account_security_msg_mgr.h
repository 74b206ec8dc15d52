#pragma once
// The account service's requests of account security: binding a mobile number, a Facebook or an
// Apple account, the proof of ownership before a deletion, the account attributes (friend and
// decoration counts) and the deletion itself. Protected JSON POSTs to the API base; answers go to
// AccountSecurityLogicCtrl. Logs carry the area code and the masked number, never a password,
// digest, SMS code or token. A binding or proof that fails in transport hides the waiting
// overlay and shows the toast of code 0. A message manager of the hall world; main thread.
#include <string>

#include "core/world.h"

namespace Game::Hall {

class SignupMsgMgr;

class AccountSecurityMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kBindMobilePath = "/account/bindMobile";
  static constexpr const char* kBindFacebookPath = "/account/bindFacebook";
  static constexpr const char* kBindApplePath = "/account/bindApple";
  static constexpr const char* kVerifyPath = "/account/verify";
  static constexpr const char* kAttributePath = "/account/accountRelation/accountAttribute";
  static constexpr const char* kCloseAccountPath = "/account/closeAccount";
  static constexpr int kVerifyBizType = 4;

  void OnCreate() override {}
  void OnDestroy() override {}

  void SendBindMobileRequest(const std::string& mobile, const std::string& pass, const std::string& smsCode,
                             bool isDeteAcctBindOperation);
  void OnBindMobileResponse(const std::string& text, bool isDeteAcctBindOperation);
  void SendBindFaceBookRequest(bool isDeleteBindOperation);
  void OnBindFaceBookResponse(const std::string& text, bool isDeleteBindOperation);
  void SendBindAppleRequest(const std::string& userid, const std::string& token, bool isDeteAcctBindOperation);
  void OnBindAppleResponse(const std::string& text, bool isDeteAcctBindOperation);
  void SendVerifyAccountIsBindRequest(int type, const std::string& userid, const std::string& token);
  void OnVerifyAccountIsBindResponse(const std::string& text, int type);
  void SendGetAccountAttributeRequest();
  void OnGetAccountAttributeResponse(const std::string& text);
  void SendDeleteAccountRequest(int type, const std::string& reson);
  void OnDeleteAccountResponse(const std::string& text);

  // A binding or proof that got no answer: the overlay goes (when shown), the toast of code 0.
  static void OnTransportFailure(const char* path, const std::string& error);
};

// Shows and hides the waiting overlay (the reconnect overlay with an empty tip, no countdown).
void ShowWaitingOverlay();
void HideWaitingOverlay();

}  // namespace Game::Hall
