/*
 * Turns the security window's bind, verify and delete actions into service requests, and applies
 * the answers to the account. Each flow runs in two halves: an entry method checks input or
 * obtains a Facebook or Apple identity and hands it to the message manager, then an answer method
 * updates the user record, the PlayerPrefs flags and the saved login answer before it dispatches a
 * UI event. The number, area code, password and Apple identity wait in members between the halves.
 * The delete-binding flag travels with the request and decides whether a successful binding also
 * counts as proof of ownership. Sign-in callbacks hold a weak life token and do nothing once the
 * controller is gone.
 */
#include "account/account_security_logic_ctrl.h"

#include <nlohmann/json.hpp>

#include "account/account_context.h"
#include "account/account_security_msg_mgr.h"
#include "account/account_security_window.h"
#include "account/face_book_utils.h"
#include "account/login_logic_ctrl.h"
#include "account/login_msg_mgr.h"
#include "account/login_store.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "core/log/debuger.h"
#include "core/pref_keys.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "engine/outside_text.h"
#include "engine/player_prefs.h"
#include "net/http_helper.h"
#include "net/net_context.h"
#include "platform/apple_sign_in.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

namespace {

using nlohmann::json;
using Trelm::UIFramwork::UIManager;

constexpr const char* kDeleteAccountWindow = "DeleteAccountWindow";

// Null while no user record exists, so callers check the result before each use.
UserDataMgr* User() { return World::GetExitsDataCtrl<UserDataMgr>(); }

void VerifyAccountSuccessEvent(VerifyType type) {
  UIEventControl::Dispatch(UIEventEnum::VerifyAccountSuccess, static_cast<int>(type));
}

}  // namespace

// Installs the queries that the red dot and the sign-in ask. The lambdas that capture this test
// the life token first, so no member is read after the controller is gone. The binding query
// captures nothing: it looks the user record up at each call and answers a default AccountBinding
// when there is none.
void AccountSecurityLogicCtrl::OnCreate() {
  mMsgMgr = World::GetExitsMsg<AccountSecurityMsgMgr>();
  std::weak_ptr<const void> life = LifeToken();
  RedDotData::alreadyShowBindRed = [this, life] { return !life.expired() && isAlreadShowBindRed; };
  RedDotData::accountBinding = [] {
    RedDotData::AccountBinding b;
    if (UserDataMgr* user = User()) {
      b.hasBindFaceBook = user->hasBindFaceBook();
      b.hasBindMobile = user->hasBindMobile();
    }
    return b;
  };
  account::AccountContext::isChangeLogin = [this, life] { return !life.expired() && isChangeLogin; };
  account::InstallAccountWindowHooks();
}

// Takes back the hooks installed in OnCreate. isChangeLogin gets a function that answers false,
// not null, so a caller can still invoke it without a check.
void AccountSecurityLogicCtrl::OnDestroy() {
  RedDotData::alreadyShowBindRed = nullptr;
  RedDotData::accountBinding = nullptr;
  account::AccountContext::isChangeLogin = [] { return false; };
}

// Repeats the lookup for as long as it has found nothing, so a message manager created after this
// controller is still picked up. Once found, the pointer is kept.
AccountSecurityMsgMgr* AccountSecurityLogicCtrl::Msg() {
  if (!mMsgMgr) mMsgMgr = World::GetExitsMsg<AccountSecurityMsgMgr>();
  return mMsgMgr;
}

void AccountSecurityLogicCtrl::RefreshBindRedDot() {
  RedDotManager::Instance().RefreshRedDot(RedDotType::AccountSecurity);
}

void AccountSecurityLogicCtrl::RefreshCurrency() {
  if (UserMsgMgr* user = World::GetExitsMsg<UserMsgMgr>()) user->SendRefershFlushCurrency();
}

// The checks run in order and the first failure wins: a bad password together with an empty SMS
// code gives 1, not 3. Nothing is remembered or sent unless all three pass. Number and area code
// are stored here because the answer carries neither, and BindMobileCallBack needs both. Without a
// user record the area code becomes "0".
int AccountSecurityLogicCtrl::BindMobileAccount(const std::string& mobile, const std::string& pass,
                                                const std::string& smsCode, bool isDeteAcctBindOperation) {
  if (!VantHelper::VerifyPassisVaild(pass)) return 1;
  if (!VantHelper::VerifyPhoneisVaild(mobile)) return 2;
  if (smsCode.empty()) return 3;
  UserDataMgr* user = User();
  mAreaCode = std::to_string(user ? user->countryAreaCode() : 0);
  mMobilePhone = mobile;
  // Remembered once the binding is accepted: a refused one must not replace the password
  // remembered for that number.
  mPendingPass = pass;
  if (AccountSecurityMsgMgr* msg = Msg()) msg->SendBindMobileRequest(mobile, pass, smsCode, isDeteAcctBindOperation);
  return 0;
}

// Runs for accepted and refused bindings alike, and dispatches BindMobileCallBack in both cases.
// The event carries a reward only for an accepted binding outside the deletion flow. In the
// deletion flow VerifyAccountSuccess goes out first and the reward is left empty.
void AccountSecurityLogicCtrl::BindMobileCallBack(int code, const std::optional<RewardDataHttpModel>& reward,
                                                  bool isDeteAcctBindOperation) {
  // Taken out before the code is looked at, so a refused binding leaves no password behind in the
  // member.
  const std::string pass = std::exchange(mPendingPass, std::string());
  std::optional<RewardDataHttpModel> shown;
  if (code == HttpResultCode::Success) {
    UserDataMgr* user = User();
    if (user) {
      user->SetPhoneNumber(mMobilePhone);
      user->SetHasBindMobile(true);
      user->SetFaceBookHeadUrl("");
      user->SetBindAreaCode(mAreaCode);
    }
    // The password is stored on the device only when the user record says that passwords are to be
    // saved.
    if (user && user->IsSavePass)
      if (LoginLogicCtrl* login = World::GetExitsLogicCtrl<LoginLogicCtrl>()) login->LocalAccountSave(mMobilePhone, pass);
    // This is the number as it was typed, while the request sent the OptimizePhone form.
    // ForgetDeletedAccount therefore normalises both sides before it compares them.
    engine::PlayerPrefs::SetString(LoginLogicCtrl::kLastInputPhoneKey, mMobilePhone);
    engine::PlayerPrefs::SetString(PlayerPrefsTAG::IsForeverHideGuestButton, PlayerPrefsTAG::Yes);
    ReSetLocalLoginType(static_cast<int>(LoginType::MOBILE));
    engine::PlayerPrefs::SetInt(PlayerPrefsTAG::isBindMobile, 1);
    engine::PlayerPrefs::Save();
    RefreshCurrency();
    if (isDeteAcctBindOperation)
      VerifyAccountSuccessEvent(VerifyType::Mobile);
    else
      shown = reward;
  } else {
    UIManager::Instance().MakeSpecifyToast(code);
  }
  UIEventControl::Dispatch(UIEventEnum::BindMobileCallBack, shown);
}

// Nothing is sent when the Facebook login fails or is given up. The request reads user id and
// token from FaceBookUtils itself, so it must follow a successful login.
void AccountSecurityLogicCtrl::BindFaceBook(bool isDeleteBindOperation) {
  FaceBookUtils* fb = FaceBookUtils::Instance();
  if (!fb) return;
  std::weak_ptr<const void> life = LifeToken();
  fb->Login([this, life, isDeleteBindOperation](bool success, const std::string&) {
    if (life.expired() || !success) return;
    if (AccountSecurityMsgMgr* msg = Msg()) msg->SendBindFaceBookRequest(isDeleteBindOperation);
    ShowWaitingOverlay();
  });
}

// The callback reports only whether the Apple sign-in gave an identity, not whether the binding
// was accepted. That answer comes later through BindAppleSuccess or BindFialed.
void AccountSecurityLogicCtrl::BindApple(std::function<void(bool)> callback, bool isDeleteBindOperation) {
  std::weak_ptr<const void> life = LifeToken();
  platform::AppleSignIn::SignIn([this, life, callback = std::move(callback),
                                 isDeleteBindOperation](const platform::AppleSignInResult& r) {
    if (life.expired()) return;
    const bool ok = r.error.empty();
    if (ok) {
      // Kept for ChangeAccount: if the service answers 324, the switch signs in with this same
      // identity without asking the user again.
      mAppleUserId = r.userId;
      mAppleToken = r.identityToken;
      ShowWaitingOverlay();
      if (AccountSecurityMsgMgr* msg = Msg()) msg->SendBindAppleRequest(r.userId, r.identityToken, isDeleteBindOperation);
    } else {
      UIManager::Instance().ShowToast("CancelBindApple");
    }
    if (callback) callback(ok);
  });
}

// Logs out of Facebook first, so that the id and token sent as proof come from the login made here
// and not from an earlier session. They are read from FaceBookUtils inside the callback, after
// that login has finished.
void AccountSecurityLogicCtrl::VerifyAccountIsBindFaceBook() {
  FaceBookUtils* fb = FaceBookUtils::Instance();
  if (!fb) return;
  fb->LogOut();
  std::weak_ptr<const void> life = LifeToken();
  fb->Login([this, life](bool success, const std::string&) {
    if (life.expired() || !success) return;
    FaceBookUtils* again = FaceBookUtils::Instance();
    if (AccountSecurityMsgMgr* msg = Msg(); msg && again)
      msg->SendVerifyAccountIsBindRequest(static_cast<int>(VerifyType::Facebook), again->UserId(), again->AccessToken());
  });
}

// The identity goes straight into the request and is not stored. mAppleUserId and mAppleToken keep
// what the last BindApple obtained.
void AccountSecurityLogicCtrl::VerifyAccountIsBindApple() {
  std::weak_ptr<const void> life = LifeToken();
  platform::AppleSignIn::SignIn([this, life](const platform::AppleSignInResult& r) {
    if (life.expired()) return;
    if (!r.error.empty()) {
      UIManager::Instance().ShowToast("CancelDeleteApple");
      return;
    }
    if (AccountSecurityMsgMgr* msg = Msg())
      msg->SendVerifyAccountIsBindRequest(static_cast<int>(VerifyType::Apple), r.userId, r.identityToken);
  });
}

// Beyond the local record and flags, the Facebook avatar is also sent to the service as the
// player's face. In the deletion flow VerifyAccountSuccess is dispatched before
// BindFaceBookCallBack, and the reward is passed on in both flows.
void AccountSecurityLogicCtrl::BindFaceBookSuccess(const BindRewardHttpModel& model, bool isDeleteBindOperation) {
  if (UserDataMgr* user = User()) {
    user->SetHasBindFaceBook(true);
    user->SetFaceBookHeadUrl(model.facebookAvatar);
  }
  engine::PlayerPrefs::SetInt(PlayerPrefsTAG::isBindFaceBook, 1);
  engine::PlayerPrefs::SetString(PlayerPrefsTAG::IsForeverHideGuestButton, PlayerPrefsTAG::Yes);
  if (UserMsgMgr* userMsg = World::GetExitsMsg<UserMsgMgr>())
    userMsg->SendModifyUserInfoRequest(2 /* SetFace */, "", 0, model.facebookAvatar, 0, "");
  ReSetLocalLoginType(static_cast<int>(LoginType::FACEBOOK));
  if (isDeleteBindOperation) VerifyAccountSuccessEvent(VerifyType::Facebook);
  UIEventControl::Dispatch(UIEventEnum::BindFaceBookCallBack, std::optional<RewardDataHttpModel>(model.bindAward));
}

// The Apple event carries no reward, unlike the mobile and Facebook ones. The record and the saved
// login are updated before the red dot refresh, and the proof for a deletion is announced last.
void AccountSecurityLogicCtrl::BindAppleSuccess(bool isDeteAcctBindOperation) {
  if (UserDataMgr* user = User()) user->SetHasBindApple(true);
  engine::PlayerPrefs::SetInt(PlayerPrefsTAG::isBindApple, 1);
  engine::PlayerPrefs::SetString(PlayerPrefsTAG::IsForeverHideGuestButton, PlayerPrefsTAG::Yes);
  ReSetLocalLoginType(static_cast<int>(LoginType::APPLE));
  UIEventControl::Dispatch(UIEventEnum::BindAppleCallBack);
  RefreshCurrency();
  RefreshBindRedDot();
  if (isDeteAcctBindOperation) VerifyAccountSuccessEvent(VerifyType::Apple);
}

// Refusals of Facebook and Apple bindings both arrive here. Code 324 switches to the Apple
// identity's account and 322 to the Facebook one, but only outside the deletion flow, where the
// player stays on the account to be deleted. Code 322 also dispatches BindFaceBookCallBack with an
// empty reward in both flows. Other codes show their own toast and hide the overlay.
void AccountSecurityLogicCtrl::BindFialed(int code, bool isDeleteBindOperation) {
  Debuger::Log("BindFaceBookFialed code:{0}", code);
  if (isDeleteBindOperation) {
    HideWaitingOverlay();
    UIManager::Instance().ShowToast("AccountBindOntherAccount");
  }
  if (code == HttpResultCode::Code324) {
    if (!isDeleteBindOperation) ChangeAccount(static_cast<int>(LoginType::APPLE));
    return;
  }
  if (code == HttpResultCode::Code322) {
    if (!isDeleteBindOperation) ChangeAccount(static_cast<int>(LoginType::FACEBOOK));
    UIEventControl::Dispatch(UIEventEnum::BindFaceBookCallBack, std::optional<RewardDataHttpModel>());
    return;
  }
  UIManager::Instance().MakeSpecifyToast(code);
  HideWaitingOverlay();
}

// The kind is checked before anything changes, so an unsupported one leaves flags, windows and
// world as they were. Apple signs in with the identity kept by BindApple, whereas the Facebook
// request is given no identity here.
void AccountSecurityLogicCtrl::ChangeAccount(int loginType) {
  if (loginType != static_cast<int>(LoginType::APPLE) && loginType != static_cast<int>(LoginType::FACEBOOK)) {
    Debuger::Error("ChangeAccount: login type {0} cannot be switched to; nothing sent", loginType);
    return;
  }
  // Set before the world changes, because the sign-in reads it through
  // AccountContext::isChangeLogin.
  isChangeLogin = true;
  isAlreadShowBindRed = false;
  UIManager& ui = UIManager::Instance();
  ui.VisibleWindow(UIManager::kLoadingWindow);
  HideWaitingOverlay();
  WorldManager::RestSetWorld(WorldEnum::LoginWorld);
  // Looked up only after the switch to the login world, since the request has to go through the
  // manager that exists there.
  LoginMsgMgr* login = World::GetExitsMsg<LoginMsgMgr>();
  if (!login) return;
  if (UserDataMgr* user = User()) user->SetLoginType(loginType);
  if (loginType == static_cast<int>(LoginType::APPLE))
    login->SendAppleLoginRequest(mAppleUserId, mAppleToken, false);
  else
    login->SendFBLoginRequest(false);
}

// Updates three places: the user record, the last-login preference and the saved login answer. The
// first two change even when the saved answer is empty or unreadable. With FACEBOOK (3), the saved
// answer gets loginType 3 and hasBindFaceBook true, while its other bind flags stay as they are.
void AccountSecurityLogicCtrl::ReSetLocalLoginType(int loginType) {
  if (UserDataMgr* user = User()) user->SetLoginType(loginType);
  engine::PlayerPrefs::SetInt(LoginLogicCtrl::kLastLoginTypeKey, loginType);
  const std::string saved = account::LoginStore::Get(account::LoginStore::kLastLoginAccountData);
  if (saved.empty()) {
    Debuger::Log("上次登陆的账号数据为空...");
    return;
  }
  auto j = engine::ParseOutsideJson(saved, "the saved login");
  if (j.is_discarded() || !j.is_object()) {
    Debuger::Error("The saved login answer does not read; its login type stays");
    return;
  }
  // Kept as the object it is, so members the client does not model survive.
  j["loginType"] = loginType;
  switch (static_cast<LoginType>(loginType)) {
    case LoginType::APPLE: j["hasBindApple"] = true; break;
    case LoginType::FACEBOOK: j["hasBindFaceBook"] = true; break;
    case LoginType::MOBILE: j["hasBindMobile"] = true; break;
    default: break;
  }
  account::LoginStore::Set(account::LoginStore::kLastLoginAccountData, j.dump());
}

// Dispatches the same event as a binding made for a deletion, so a listener handles both kinds of
// proof alike. The type is the one given when the request was sent.
void AccountSecurityLogicCtrl::VerifySuccess(int type) {
  Debuger::Log("第三方账号验证通过");
  UIManager::Instance().ShowToast("VerifySuccess");
  UIEventControl::Dispatch(UIEventEnum::VerifyAccountSuccess, type);
}

// The phone number is read first because the remembered entry is removed by it. An account without
// a number skips that part, and the last typed number is deleted only if it belongs to this
// account.
void AccountSecurityLogicCtrl::ForgetDeletedAccount() {
  UserDataMgr* user = User();
  const std::string phone = user ? user->phoneNumber() : std::string();
  if (!phone.empty()) {
    if (LoginLogicCtrl* login = World::GetExitsLogicCtrl<LoginLogicCtrl>()) login->LocalAccountRemove(phone);
    const std::string last = engine::PlayerPrefs::GetString(LoginLogicCtrl::kLastInputPhoneKey);
    if (!last.empty() && VantHelper::OptimizePhone(last) == VantHelper::OptimizePhone(phone))
      engine::PlayerPrefs::DeleteKey(LoginLogicCtrl::kLastInputPhoneKey);
  }
  // Without a saved answer the next start waits for a login kind instead of signing in again.
  account::LoginStore::Delete(account::LoginStore::kLastLoginAccountData);
  if (user) user->SetToken("");
  engine::PlayerPrefs::Save();
}

// On success the account's traces are removed before the way back to login is taken, otherwise the
// login world could still find the saved answer. A refusal removes nothing: it closes the delete
// window and shows the toast of the code.
void AccountSecurityLogicCtrl::OnDeleteAccountResult(bool isSuccess, int code) {
  Debuger::Log("OnDeleteAccount Result Code:{0}", code);
  UIManager& ui = UIManager::Instance();
  if (isSuccess) {
    ForgetDeletedAccount();
    ui.ShowToast("AccountDeletedSuccess");
    if (net::NetContext::backToLogin)
      net::NetContext::backToLogin();
    else
      Debuger::Error("OnDeleteAccountResult: nothing leads back to the login world");
    return;
  }
  ui.HideWindow(kDeleteAccountWindow);
  ui.MakeSpecifyToast(code);
}

}  // namespace Game::Hall
