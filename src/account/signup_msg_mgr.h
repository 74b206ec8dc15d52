#pragma once
// The account service's requests of mobile sign-up: the SMS code (by text message or WhatsApp),
// the code check of a forgotten password, the registration with a new password (answered as a
// login) and the password reset. All are protected JSON POSTs to the API base; numbers lose one
// leading "0" and passwords travel as the MD5 of their GB2312 bytes. Answers raise the window
// events GetSMSCodeCallBack, VerifySMSCodeCallBack and ModifyPassCallBack with the answer's
// code (0 for an answer that does not read). A message manager of the hall world; main thread.
#include <string>

#include "core/world.h"

namespace Game::Hall {

class SignupMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kSendSmsPath = "/account/sms/sendSms";
  static constexpr const char* kJudgeSmsCodePath = "/account/sms/judgeSmsCode";
  static constexpr const char* kRegisterPath = "/account/login/mobileRegisterBySmsCode";
  static constexpr const char* kSetPasswordPath = "/account/setPasswordBySms";

  void OnCreate() override {}
  void OnDestroy() override {}

  // "areaCode" is the text `mobileCode`, or the record's area code when that is empty. A lost
  // answer raises nothing (the screen's countdown runs out).
  void SendGetSMSCodeRequest(const std::string& mobile, int type, int smsType, const std::string& mobileCode);
  void OnGetSMSCodeResponse(const std::string& txt);
  void SendSMSCodeVerifyRequest(const std::string& mb, const std::string& code, int codeType);
  void OnVerifySMSCodeResponse(const std::string& txt);
  void SendRegisterMobileRequest(const std::string& mobine, const std::string& pass, const std::string& smsCode);
  void SendModifyMobilePassRequest(const std::string& mb, const std::string& pass, const std::string& smsCode,
                                   int areaCode);
  void ModifyMobilePassResponse(const std::string& txt);
};

}  // namespace Game::Hall
