/*
 * Builds the JSON bodies of the sign-up requests, posts them through PostAccountRequest and turns
 * the answers into window events. Each answer is reduced by ReadServiceAnswer to a code, which is
 * dispatched as an int; registration differs, as its answer goes to the login message manager.
 * Three of the four requests use one handler for both answer and transport error, so their screens
 * hear of a lost answer too. The class keeps no state between requests.
 */
#include "account/signup_msg_mgr.h"

#include <nlohmann/json.hpp>

#include "account/account_security_types.h"
#include "account/login_msg_mgr.h"
#include "account/user_data_mgr.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/vant_helper.h"
#include "net/http_helper.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace {

using ojson = nlohmann::ordered_json;
using Trelm::UIFramwork::UIManager;

}  // namespace

void SignupMsgMgr::SendGetSMSCodeRequest(const std::string& mobile, int type, int smsType,
                                         const std::string& mobileCode) {
  ojson body;
  body["mobile"] = VantHelper::OptimizePhone(mobile);
  // Both arms give text, so "areaCode" is a JSON string in this request, while the code check and
  // the registration send the record's value unconverted.
  body["areaCode"] = mobileCode.empty() ? std::to_string(RecordAreaCode()) : mobileCode;
  body["codeType"] = type;
  body["sendPlatform"] = smsType;
  PostAccountRequest(this, kSendSmsPath, body, [this](const std::string& t) { OnGetSMSCodeResponse(t); },
       [](const std::string& error) {
         // No answer step: the screen's countdown runs out and the controls come back.
         Debuger::Warn("{0}: no answer ({1})", kSendSmsPath, HttpHelper::RedactForLog(error));
       });
}

void SignupMsgMgr::OnGetSMSCodeResponse(const std::string& txt) {
  Debuger::Log("txt:{0}", HttpHelper::RedactForLog(txt));
  const ServiceAnswer a = ReadServiceAnswer(txt, kSendSmsPath);
  if (a.code == HttpResultCode::Success) {
    // The toast follows the channel named in the answer, not the one asked for. A missing
    // "sendPlatform" counts as 0 and shows the text message toast.
    const bool byWhatsApp = core::ReadNumber<std::int32_t>(a.data, "sendPlatform").value_or(0) != 0;
    UIManager::Instance().ShowToast(byWhatsApp ? "SendsmsByWhatsApp" : "SendsmsByMobile");
  }
  // Dispatched on failure as well, since the window stops its countdown on a bad code. The cast
  // matters: the listener unpacks with any_cast<int>, which throws if the stored type is the enum.
  UIEventControl::Dispatch(UIEventEnum::GetSMSCodeCallBack, static_cast<int>(a.code));
}

void SignupMsgMgr::SendSMSCodeVerifyRequest(const std::string& mb, const std::string& code, int codeType) {
  ojson body;
  body["codeType"] = codeType;
  body["smsCode"] = code;
  body["mobile"] = VantHelper::OptimizePhone(mb);
  body["areaCode"] = RecordAreaCode();
  // Serves as answer and error callback. An error text that does not read as an answer yields code
  // 0, which the window handles like other refusals.
  auto answer = [this](const std::string& t) { OnVerifySMSCodeResponse(t); };
  PostAccountRequest(this, kJudgeSmsCodePath, body, answer, answer);
}

void SignupMsgMgr::OnVerifySMSCodeResponse(const std::string& txt) {
  const ServiceAnswer a = ReadServiceAnswer(txt, kJudgeSmsCodePath);
  UIEventControl::Dispatch(UIEventEnum::VerifySMSCodeCallBack, static_cast<int>(a.code));
}

void SignupMsgMgr::SendRegisterMobileRequest(const std::string& mobine, const std::string& pass,
                                             const std::string& smsCode) {
  AppConfig& cfg = AppConfig::Instance();
  UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>();
  ojson body;
  body["smsCode"] = smsCode;
  body["mobile"] = VantHelper::OptimizePhone(mobine);
  body["areaCode"] = RecordAreaCode();
  // Registration and password reset must keep using the same digest, or a reset password would be
  // stored in another form than a registered one.
  body["password"] = VantHelper::MD5Encrypt(pass);
  body["nationalityId"] = user ? user->country() : UserDataMgr::kDefaultCountry;
  body["deviceId"] = cfg.DeviceId;
  body["deviceType"] = static_cast<int>(cfg.DeviceType);
  body["downloadChannelId"] = static_cast<int>(cfg.DownloadChannelId);
  body["languageId"] = static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  // The answer is a login answer; a transport failure reads as one that failed.
  auto answer = [](const std::string& t) {
    // The login manager is looked up when the answer arrives, not when the request leaves, and the
    // answer is dropped if there is none by then. No sign-up event is raised on this path.
    if (LoginMsgMgr* login = World::GetExitsMsg<LoginMsgMgr>()) login->OnLoginResponse(t, false);
  };
  PostAccountRequest(this, kRegisterPath, body, answer, answer);
}

void SignupMsgMgr::SendModifyMobilePassRequest(const std::string& mb, const std::string& pass,
                                               const std::string& smsCode, int areaCode) {
  ojson body;
  body["smsCode"] = smsCode;
  body["mobile"] = VantHelper::OptimizePhone(mb);
  // The caller supplies the area code here, unlike in the other requests, which can read it from
  // the record.
  body["areaCode"] = areaCode;
  body["password"] = VantHelper::MD5Encrypt(pass);
  auto answer = [this](const std::string& t) { ModifyMobilePassResponse(t); };
  PostAccountRequest(this, kSetPasswordPath, body, answer, answer);
}

void SignupMsgMgr::ModifyMobilePassResponse(const std::string& txt) {
  Debuger::Log("ModifyMobilePassResponse:{0}", HttpHelper::RedactForLog(txt));
  const ServiceAnswer a = ReadServiceAnswer(txt, kSetPasswordPath);
  UIEventControl::Dispatch(UIEventEnum::ModifyPassCallBack, static_cast<int>(a.code));
}

}  // namespace Game::Hall
