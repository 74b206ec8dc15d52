#pragma once
// Checks the sign-up screens' input and picks the request: an SMS code (text message or
// WhatsApp, the latter only for area code 62 with WhatsApp installed), the SMS sign-in, the
// forgotten-password code check, the deletion proof by SMS code, the registration and the
// password reset. Results are the small codes the screens turn into toasts. A logic controller
// of the hall world; main thread only.
#include <string>

#include "core/world.h"

namespace Game::Hall {

class SignupMsgMgr;

class SignupLogicCtrl : public ILogicBehaviour {
 public:
  static constexpr int kWhatsAppAreaCode = 62;

  void OnCreate() override;
  void OnDestroy() override {}

  // 1 empty number; 2 number too short; 3 no network; 5 WhatsApp refused (toast shown);
  // 7 unknown code type (logged); 0 sent.
  int VerifyMobileAndGetSMSCode(const std::string& mobile, int codeType, int type, bool wathappisOn,
                                const std::string& mobileCode);
  // 1 empty number; 2 empty code; 3 code not 6 characters; 4 no network; 6 privacy not
  // accepted (toast shown); 7 unknown code type (logged); 0 sent.
  int VerifySMSCodeAndLogin(const std::string& mobile, const std::string& smsCode, int codeType,
                            const std::string& areaCode, bool isActiveAccount);
  // 1 the password breaks the rule (nothing sent); 0 sent.
  int RegisterMobile(const std::string& mobile, const std::string& pass, const std::string& smsCode);
  int ModifyMobilePass(const std::string& mobile, const std::string& pass, const std::string& smsCode);

  SignupMsgMgr* mMsgMgr = nullptr;

 private:
  SignupMsgMgr* Msg();
  // The login controller remembers number and password for the sign-in that follows.
  void RememberForLogin(const std::string& mobile, const std::string& pass);
};

}  // namespace Game::Hall
