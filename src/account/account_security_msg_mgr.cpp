/*
 * Builds the JSON bodies of the account security requests, posts them and sorts the answers. Each
 * send method gives PostAccountRequest two continuations: one for an answer that arrived, one for
 * a failure in transport. Answer methods parse the text with ReadServiceAnswer and pass code and
 * data to the logic controller, which owns the resulting changes. Values that the handler needs
 * again, such as the deletion flag or the proof type, are captured in the continuation and not
 * read from the answer. The attribute counts are the exception, as they go directly into the user
 * record.
 */
#include "account/account_security_msg_mgr.h"

#include <nlohmann/json.hpp>

#include "account/account_security_logic_ctrl.h"
#include "account/account_security_types.h"
#include "account/face_book_utils.h"
#include "account/user_data_mgr.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/vant_helper.h"
#include "net/http_helper.h"
#include "net/reconnect_window.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace {

using nlohmann::json;
using ojson = nlohmann::ordered_json;
using Trelm::UIFramwork::UIManager;

// Looked up when an answer arrives, not when the request is sent. It can be null by then, and the
// answer is dropped.
AccountSecurityLogicCtrl* Logic() { return World::GetExitsLogicCtrl<AccountSecurityLogicCtrl>(); }

// The lambda keeps the pointer and not a copy of the text, so the path must outlive the request.
// The static path constants of the class do.
auto TransportFailure(const char* path) {
  return [path](const std::string& error) { AccountSecurityMsgMgr::OnTransportFailure(path, error); };
}

// A "userid" of a mobile proof ("62-812345678") shows its area code and the masked number.
std::string UserIdForLog(const std::string& userid) {
  // For "62-812345678" the dash is at index 2, so "62-" stays readable and "812345678" is masked.
  // An id without a dash is masked as a whole. Only the first dash splits.
  const size_t dash = userid.find('-');
  if (dash == std::string::npos) return PhoneForLog(userid);
  return userid.substr(0, dash + 1) + PhoneForLog(userid.substr(dash + 1));
}

}  // namespace

void ShowWaitingOverlay() {
  if (auto* overlay = UIManager::Instance().PopUpWindow<ReconnectWindow>()) overlay->SetTip("");
}

// Looks for the window first, so it may be called when no overlay was shown. A mobile binding
// relies on this: its controller method shows none, yet its transport failure ends here.
void HideWaitingOverlay() {
  UIManager& ui = UIManager::Instance();
  if (ui.GetWindw<ReconnectWindow>()) ui.HideWindow<ReconnectWindow>();
}

// The logic controller is not told, so neither BindMobileCallBack nor BindFialed runs and no UI
// event follows. The error text passes through RedactForLog before it is logged.
void AccountSecurityMsgMgr::OnTransportFailure(const char* path, const std::string& error) {
  Debuger::Error("{0}: the request failed in transport: {1}", path, HttpHelper::RedactForLog(error));
  HideWaitingOverlay();
  UIManager::Instance().MakeSpecifyToast(0);
}

// The number is normalised once, and the same form goes into the body and, masked, into the log.
// The password is put into the body as its MD5 digest.
void AccountSecurityMsgMgr::SendBindMobileRequest(const std::string& mobile, const std::string& pass,
                                                  const std::string& smsCode, bool isDeteAcctBindOperation) {
  const std::string number = VantHelper::OptimizePhone(mobile);
  // An ordered_json writes its members in the order they are set here; a plain json object would
  // sort them by key.
  ojson body;
  body["mobile"] = number;
  body["password"] = VantHelper::MD5Encrypt(pass);
  body["areaCode"] = RecordAreaCode();
  body["smsCode"] = smsCode;
  Debuger::Log("BindMobile areaCode:{0} mobile:{1}", RecordAreaCode(), PhoneForLog(number));
  PostAccountRequest(this, kBindMobilePath, body,
       [this, isDeteAcctBindOperation](const std::string& t) { OnBindMobileResponse(t, isDeteAcctBindOperation); },
       TransportFailure(kBindMobilePath));
}

// A success whose reward cannot be read still counts as a success: the controller gets the Success
// code with an empty reward and records the binding. A refusal passes its code on and also has no
// reward.
void AccountSecurityMsgMgr::OnBindMobileResponse(const std::string& text, bool isDeteAcctBindOperation) {
  const ServiceAnswer a = ReadServiceAnswer(text, kBindMobilePath);
  std::optional<RewardDataHttpModel> reward;
  if (a.code == HttpResultCode::Success) {
    reward = RewardDataHttpModel::Read(a.data);
    if (!reward) Debuger::Warn("{0}: data is not a reward; no reward is shown", kBindMobilePath);
  }
  if (AccountSecurityLogicCtrl* logic = Logic()) logic->BindMobileCallBack(a.code, reward, isDeteAcctBindOperation);
}

// Takes the identity that FaceBookUtils holds at this moment, so the login has to be finished.
// Both fields are present even without a FaceBookUtils instance, then as empty strings.
void AccountSecurityMsgMgr::SendBindFaceBookRequest(bool isDeleteBindOperation) {
  FaceBookUtils* fb = FaceBookUtils::Instance();
  ojson body;
  body["thirdPartyToken"] = fb ? fb->AccessToken() : std::string();
  body["thirdPartyUserId"] = fb ? fb->UserId() : std::string();
  PostAccountRequest(this, kBindFacebookPath, body,
       [this, isDeleteBindOperation](const std::string& t) { OnBindFaceBookResponse(t, isDeleteBindOperation); },
       TransportFailure(kBindFacebookPath));
}

// Stricter than the mobile answer: the binding is applied only if the data reads as a reward
// model, because BindFaceBookSuccess needs the avatar address from it. A Success code with null or
// unreadable data goes to BindFialed, where it matches neither 322 nor 324 and ends in the general
// toast.
void AccountSecurityMsgMgr::OnBindFaceBookResponse(const std::string& text, bool isDeleteBindOperation) {
  const ServiceAnswer a = ReadServiceAnswer(text, kBindFacebookPath);
  AccountSecurityLogicCtrl* logic = Logic();
  if (!logic) return;
  if (a.code == HttpResultCode::Success && !a.data.is_null()) {
    if (auto model = BindRewardHttpModel::Read(a.data)) {
      logic->BindFaceBookSuccess(*model, isDeleteBindOperation);
      return;
    }
    Debuger::Warn("{0}: data is not a binding reward; handled as code {1}", kBindFacebookPath, a.code);
  }
  logic->BindFialed(a.code, isDeleteBindOperation);
}

void AccountSecurityMsgMgr::SendBindAppleRequest(const std::string& userid, const std::string& token,
                                                 bool isDeteAcctBindOperation) {
  ojson body;
  body["thirdPartyToken"] = token;
  body["thirdPartyUserId"] = userid;
  PostAccountRequest(this, kBindApplePath, body,
       [this, isDeteAcctBindOperation](const std::string& t) { OnBindAppleResponse(t, isDeteAcctBindOperation); },
       TransportFailure(kBindApplePath));
}

// Only the code decides here. The data is not read, as BindAppleSuccess takes no reward.
void AccountSecurityMsgMgr::OnBindAppleResponse(const std::string& text, bool isDeteAcctBindOperation) {
  const ServiceAnswer a = ReadServiceAnswer(text, kBindApplePath);
  AccountSecurityLogicCtrl* logic = Logic();
  if (!logic) return;
  if (a.code == HttpResultCode::Success)
    logic->BindAppleSuccess(isDeteAcctBindOperation);
  else
    logic->BindFialed(a.code, isDeteAcctBindOperation);
}

// The type is a VerifyType as a number. It is sent to the service and also captured, so that the
// success event can name the kind that was proved.
void AccountSecurityMsgMgr::SendVerifyAccountIsBindRequest(int type, const std::string& userid, const std::string& token) {
  ojson body;
  body["thirdPartyToken"] = token;
  body["thirdPartyUserId"] = userid;
  body["type"] = type;
  body["bizType"] = kVerifyBizType;
  Debuger::Log("VerifyAccount type:{0} userId:{1}", type, UserIdForLog(userid));
  PostAccountRequest(this, kVerifyPath, body, [this, type](const std::string& t) { OnVerifyAccountIsBindResponse(t, type); },
       TransportFailure(kVerifyPath));
}

// A refused proof is finished here by hiding the overlay and showing the code's toast. The
// controller hears only of a success.
void AccountSecurityMsgMgr::OnVerifyAccountIsBindResponse(const std::string& text, int type) {
  const ServiceAnswer a = ReadServiceAnswer(text, kVerifyPath);
  if (a.code == HttpResultCode::Success) {
    if (AccountSecurityLogicCtrl* logic = Logic()) logic->VerifySuccess(type);
    return;
  }
  HideWaitingOverlay();
  UIManager::Instance().MakeSpecifyToast(a.code);
}

// Sends an empty object. A transport failure is only logged and shows no toast, and the counts in
// the record stay as they were.
void AccountSecurityMsgMgr::SendGetAccountAttributeRequest() {
  PostAccountRequest(this, kAttributePath, ojson::object(), [this](const std::string& t) { OnGetAccountAttributeResponse(t); },
       [](const std::string& error) {
         Debuger::Warn("{0}: no answer ({1})", kAttributePath, HttpHelper::RedactForLog(error));
       });
}

// Both counts are stored together or not at all. If friendNum reads as 12 but decorationNum does
// not read, the record keeps both of its old values. A refusal is ignored without a message.
void AccountSecurityMsgMgr::OnGetAccountAttributeResponse(const std::string& text) {
  const ServiceAnswer a = ReadServiceAnswer(text, kAttributePath);
  if (a.code != HttpResultCode::Success) return;
  const json& d = a.data;
  auto count = [&](const char* key) { return core::ReadNumber<std::int32_t>(d, key, {0, INT32_MAX}); };
  // The type is tested before any member is read, because the data may be something other than an
  // object.
  const auto friends = d.is_object() ? count("friendNum") : std::nullopt;
  const auto decorations = d.is_object() ? count("decorationNum") : std::nullopt;
  if (!friends || !decorations) {
    Debuger::Warn("{0}: data is not an attribute record; the counts stay", kAttributePath);
    return;
  }
  if (UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>()) user->SetAttributeData({*friends, *decorations});
}

// The type tells the service how ownership was proved, and the reason is passed on as given.
void AccountSecurityMsgMgr::SendDeleteAccountRequest(int type, const std::string& reson) {
  ojson body;
  body["reason"] = reson;
  body["verifyType"] = type;
  PostAccountRequest(this, kCloseAccountPath, body, [this](const std::string& t) { OnDeleteAccountResponse(t); },
       [](const std::string& error) {
         // Nothing covers the screen: the confirmation page stays open for another try.
         Debuger::Warn("{0}: no answer ({1})", kCloseAccountPath, HttpHelper::RedactForLog(error));
       });
}

// Success and refusal both go to the controller. The code is passed along with the flag because a
// refusal shows the toast for it.
void AccountSecurityMsgMgr::OnDeleteAccountResponse(const std::string& text) {
  const ServiceAnswer a = ReadServiceAnswer(text, kCloseAccountPath);
  if (AccountSecurityLogicCtrl* logic = Logic()) logic->OnDeleteAccountResult(a.code == HttpResultCode::Success, a.code);
}

}  // namespace Game::Hall
