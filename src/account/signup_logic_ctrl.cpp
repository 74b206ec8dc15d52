/*
 * Screens the input of the sign-up and password screens, then hands the request to a message
 * manager. Checks run from the typed input towards the network, and the first one that fails
 * decides the result, so a refused call sends nothing. A result of 0 speaks only for these local
 * checks; the service's verdict reaches the screens later, through events or the login answer.
 * Managers are looked up through World and tested for null before use.
 */
#include "account/signup_logic_ctrl.h"

#include "account/account_security_msg_mgr.h"
#include "account/account_security_types.h"
#include "account/login_logic_ctrl.h"
#include "account/login_msg_mgr.h"
#include "account/signup_msg_mgr.h"
#include "account/user_data_mgr.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "device/os_utils.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace {

using Trelm::UIFramwork::UIManager;

bool NoNetwork() {
  return engine::Application::internetReachability == engine::NetworkReachability::NotReachable;
}

// Takes its argument by value, so the caller's text keeps its plus signs. "+62" becomes "62".
std::string WithoutPlus(std::string text) {
  std::erase(text, '+');
  return text;
}

}  // namespace

void SignupLogicCtrl::OnCreate() { mMsgMgr = World::GetExitsMsg<SignupMsgMgr>(); }

// Looks the manager up again while the cached pointer is null, so OnCreate may run before the
// manager exists.
SignupMsgMgr* SignupLogicCtrl::Msg() {
  if (!mMsgMgr) mMsgMgr = World::GetExitsMsg<SignupMsgMgr>();
  return mMsgMgr;
}

int SignupLogicCtrl::VerifyMobileAndGetSMSCode(const std::string& mobile, int codeType, int type, bool wathappisOn,
                                               const std::string& mobileCode) {
  if (mobile.empty()) return 1;
  if (!VantHelper::VerifyPhoneisVaild(mobile)) return 2;
  if (NoNetwork()) return 3;
  if (!IsCodeType(codeType)) {
    Debuger::Error("VerifyMobileAndGetSMSCode: unknown code type {0}; nothing sent", codeType);
    return 7;
  }
  // `type` stays the channel unless WhatsApp is asked for and both of its tests pass. With area
  // code 62 and the app installed, WHATSAPP replaces it; with area code 60 the call ends with 5
  // and nothing is sent.
  int channel = type;
  if (wathappisOn) {
    UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>();
    if (!user || user->countryAreaCode() != kWhatsAppAreaCode) {
      UIManager::Instance().ShowToast("WhatsAppRegionError");
      return 5;
    }
    if (!OSUtils::IsInstallApp("com.whatsapp", "whatsapp://")) {
      UIManager::Instance().ShowToast("SendsmsByWhatsAppFail");
      return 5;
    }
    Debuger::Log("检测到WhatsApp");
    channel = static_cast<int>(RegisterMsgType::WHATSAPP);
  }
  if (SignupMsgMgr* msg = Msg()) msg->SendGetSMSCodeRequest(mobile, codeType, channel, WithoutPlus(mobileCode));
  return 0;
}

int SignupLogicCtrl::VerifySMSCodeAndLogin(const std::string& mobile, const std::string& smsCode, int codeType,
                                           const std::string& areaCode, bool isActiveAccount) {
  if (mobile.empty()) return 1;
  if (smsCode.empty()) return 2;
  // Counts bytes and does not look for digits: "12345" gives 3, while "12a456" goes on to the
  // service.
  if (smsCode.size() != 6) return 3;
  if (!PrivacyAgreed()) {
    // Its own result: the screen adds nothing to this toast.
    UIManager::Instance().ShowToast("PlaseAgreePrivacy");
    return 6;
  }
  if (NoNetwork()) return 4;
  switch (codeType) {
    case static_cast<int>(CodeType::DELETE): {
      // The account id joins area code and number with a dash: "+62" and "0812345" give
      // "62-812345", as OptimizePhone drops one leading zero.
      const std::string userId = WithoutPlus(areaCode) + "-" + VantHelper::OptimizePhone(mobile);
      if (auto* security = World::GetExitsMsg<AccountSecurityMsgMgr>())
        security->SendVerifyAccountIsBindRequest(static_cast<int>(VerifyType::Mobile), userId, smsCode);
      return 0;
    }
    case static_cast<int>(CodeType::FORGET):
      if (SignupMsgMgr* msg = Msg()) msg->SendSMSCodeVerifyRequest(mobile, smsCode, codeType);
      return 0;
    case static_cast<int>(CodeType::REGISTERANDLOGIN):
    case static_cast<int>(CodeType::BIND): {
      // Stored before the request goes out, so the number is filled in again next time even if
      // this sign-in fails.
      engine::PlayerPrefs::SetString(LoginLogicCtrl::kLastInputPhoneKey, mobile);
      if (UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>()) {
        user->SetLoginType(static_cast<std::int32_t>(LoginType::MOBILECODE));
        user->IsAutoLogin = false;
      }
      if (auto* login = World::GetExitsMsg<LoginMsgMgr>())
        login->SendMobilSmsCodeLoginRequest(mobile, smsCode, isActiveAccount);
      return 0;
    }
    default:
      Debuger::Error("VerifySMSCodeAndLogin: unknown code type {0}; nothing sent", codeType);
      return 7;
  }
}

void SignupLogicCtrl::RememberForLogin(const std::string& mobile, const std::string& pass) {
  UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>();
  LoginLogicCtrl* login = World::GetExitsLogicCtrl<LoginLogicCtrl>();
  if (!user || !login || !user->IsSavePass) return;
  login->lastLoginMobile = mobile;
  login->lastMobilePass = pass;
}

int SignupLogicCtrl::RegisterMobile(const std::string& mobile, const std::string& pass, const std::string& smsCode) {
  if (!VantHelper::VerifyPassisVaild(pass)) return 1;
  // Follows the password check, so a password that breaks the rule never replaces the remembered
  // one.
  RememberForLogin(mobile, pass);
  if (SignupMsgMgr* msg = Msg()) msg->SendRegisterMobileRequest(mobile, pass, smsCode);
  return 0;
}

int SignupLogicCtrl::ModifyMobilePass(const std::string& mobile, const std::string& pass, const std::string& smsCode) {
  if (!VantHelper::VerifyPassisVaild(pass)) return 1;
  RememberForLogin(mobile, pass);
  UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>();
  // The area code comes from the user data here, with 0 when there is none.
  if (SignupMsgMgr* msg = Msg()) msg->SendModifyMobilePassRequest(mobile, pass, smsCode, user ? user->countryAreaCode() : 0);
  return 0;
}

}  // namespace Game::Hall
