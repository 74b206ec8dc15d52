/*
 * Connects the buttons of four account windows to the logic controllers and shows the results that
 * come back as UI events. The answer to a binding, a code request or a proof arrives later, in a
 * callback that is registered in OnShow and removed in OnHide. The bind state is read from the
 * shared user record, so a successful binding is followed by a Refresh. BindMobileWindow serves
 * both plain binding and the proof before a deletion, told apart by a flag. Two functions at the
 * end register the windows and install the hooks that open two of them.
 */
#include "account/account_security_window.h"

#include <optional>

#include "account/account_context.h"
#include "account/account_security_logic_ctrl.h"
#include "account/account_security_msg_mgr.h"
#include "account/account_security_types.h"
#include "account/delete_account_window.h"
#include "account/login_data_model.h"
#include "account/login_logic_ctrl.h"
#include "account/login_msg_mgr.h"
#include "account/login_window.h"
#include "account/signup_logic_ctrl.h"
#include "account/signup_window.h"
#include "account/user_data_mgr.h"
#include "assets/config/config_conter.h"
#include "core/app_config.h"
#include "core/base_t.h"
#include "core/log/debuger.h"
#include "core/util/value_extensions.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/apple_sign_in.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_manager.h"

using Game::Hall::RewardDataHttpModel;
using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;
using Trelm::UIFramwork::UIManager;

namespace {

// Event ids for ReportEvent. The two "Bound" ids are sent from the result callbacks after a
// success, not from a button, though they carry the CLICK type as well.
constexpr int kClickBindFacebook = 10036;
constexpr int kClickFacebookBound = 10037;
constexpr int kClickBindMobile = 10038;
constexpr int kClickMobileBound = 10039;

// Both lookups can give null, so callers test the result before each use.
Game::Hall::UserDataMgr* User() { return World::GetExitsDataCtrl<Game::Hall::UserDataMgr>(); }
Game::Hall::AccountSecurityLogicCtrl* Security() { return World::GetExitsLogicCtrl<Game::Hall::AccountSecurityLogicCtrl>(); }

template <class T>
T* Parts(engine::GameObject* obj) {
  return obj ? obj->GetComponent<T>() : nullptr;
}

// A field without a RectTransform is skipped, but d itself is not tested here and must not be
// null.
void SetPosition(const account::AccountWindowParts* d, const char* field, float x, float y) {
  if (engine::RectTransform* r = d->Rect(field)) r->anchoredPosition = engine::Vector2(x, y);
}
void SetHeight(const account::AccountWindowParts* d, const char* field, float h) {
  if (engine::RectTransform* r = d->Rect(field)) r->sizeDelta.y = h;
}

void RefreshBindRedDot() { RedDotManager::Instance().RefreshRedDot(RedDotType::AccountSecurity); }

// The analytics service has no binding event on this platform.
void NotifyAnalyticsBind() {}

void ShowReward(const RewardDataHttpModel& reward) { account::AccountContext::showRewardItem(reward.awardType, reward.awardNum); }

}  // namespace

// ---- AccountSecurityWindow ----

void AccountSecurityWindow::OnAwake() {
  mData = Parts<AccountSecurityWindowDataComponent>(WindowObject.Get());
  // The flag is set before the red dot is refreshed, so the refresh already runs with it true.
  if (auto* security = Security()) security->isAlreadShowBindRed = true;
  RefreshBindRedDot();
  if (AccountSecurityWindowDataComponent* d = mData.Get()) {
    AddButtonClickListener(d->Button("CloseButton"), [this] { Hide(); });
    // The click only asks; the report and the binding screen follow after the user confirms.
    AddButtonClickListener(d->Button("MobileBindButton"), [this] {
      AskThenBind("BindMobileTips", [this] {
        ReportEvent(static_cast<ReportEventID>(kClickBindMobile), ReportEventType::CLICK);
        NotifyAnalyticsBind();
        UIManager::Instance().PopUpWindow<BindMobileWindow>();
      });
    });
    AddButtonClickListener(d->Button("FaceBookBindButton"), [this] {
      AskThenBind("BindFaceBookTips", [this] {
        ReportEvent(static_cast<ReportEventID>(kClickBindFacebook), ReportEventType::CLICK);
        NotifyAnalyticsBind();
        // false asks for a plain binding; VerifyAccountWindow calls the same method with true to
        // prove ownership before a deletion.
        if (auto* security = Security()) security->BindFaceBook(false);
      });
    });
    AddButtonClickListener(d->Button("AppleBindButton"), [this] {
      AskThenBind("BindAppleTips", [] {
        if (auto* security = Security()) security->BindApple({}, false);
      });
    });
  }
  WindowBase::OnAwake();
}

// Shows a confirm/cancel question under tipKey and runs bind on confirm. The cancel handler is
// empty, so declining changes nothing.
void AccountSecurityWindow::AskThenBind(const char* tipKey, std::function<void()> bind) {
  // The question can outlive this window, and bind may hold a raw this. The weak life token lets
  // the confirm handler do nothing once the window is gone.
  std::weak_ptr<const void> life = LifeToken();
  UIManager::Instance().ShowUISelect(
      Trelm::UIFramwork::SelectType::NORMAL, tipKey,
      [life, bind = std::move(bind)] {
        if (!life.expired()) bind();
      },
      {}, "confirm", "cancel", true, "daily_attention", engine::TextAnchor::MiddleCenter);
}

void AccountSecurityWindow::OnShow() {
  WindowBase::OnShow();
  // These registrations must mirror the removals in OnHide; otherwise a hidden window would go on
  // reacting to binding results, or a second show would register again.
  UIEventControl::AddListener(UIEventEnum::BindFaceBookCallBack, this, &AccountSecurityWindow::OnBindFaceBookCallBack);
  UIEventControl::AddListener(UIEventEnum::BindAppleCallBack, this, &AccountSecurityWindow::OnBindAppleCallBack);
  Refresh();
}

void AccountSecurityWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::BindFaceBookCallBack, this, &AccountSecurityWindow::OnBindFaceBookCallBack);
  UIEventControl::RemoveListener(UIEventEnum::BindAppleCallBack, this, &AccountSecurityWindow::OnBindAppleCallBack);
  // Puts back what the India layout in Refresh changes. Refresh sets the title and the close
  // button's position only in its India branch, so without this step they would keep that layout.
  if (AccountSecurityWindowDataComponent* d = mData.Get()) {
    SetPosition(d, "CloseButton", 398.4f, 325.82f);
    SetHeight(d, "BoundBlock", 340);
    d->Show("CommonTitle", true);
  }
}

// Redraws the whole window from the user record, with no state of its own. It can be called again
// at any time, as the binding callbacks and BindMobileWindow do; without parts or record it leaves
// the window as it is.
void AccountSecurityWindow::Refresh() {
  AccountSecurityWindowDataComponent* d = mData.Get();
  Game::Hall::UserDataMgr* user = User();
  if (!d || !user) return;
  const bool mobile = user->hasBindMobile(), facebook = user->hasBindFaceBook(), apple = user->hasBindApple();
  Debuger::Log("AccountSecurity bind state mobile:{0} facebook:{1} apple:{2}", mobile, facebook, apple);
  const std::string phone = user->phoneNumber();
  // MaskPhone returns numbers under 5 characters unmasked, so those are not written to the label
  // at all. With area code 62, the number 81234567890 shows as "+62 812****7890".
  if (phone.size() > 4) d->SetText("MobileBoundText", "+" + user->BindAreaCode() + " " + Game::Hall::MaskPhone(phone));
  // OptimizeName is called only for a name that is not empty, with 13 as its limit; otherwise both
  // labels are cleared.
  const std::string name = user->faceBookName().empty() ? std::string() : VantHelper::OptimizeName(user->faceBookName(), 13);
  d->SetText("FaceBookBoundText", name);
  d->SetText("AppleBoundText", name);
  d->Show("MobileReward", !mobile);
  d->Show("MobileBindButton", !mobile);
  d->Show("MobileBound", mobile);
  d->Show("FaceBookReward", !facebook);
  d->Show("FaceBookBindButton", !facebook);
  d->Show("FaceBookBound", facebook);
  // Availability of Apple sign-in decides the layout: with it the Apple row is shown and the bound
  // block is 207 high; without it the row is hidden, the buttons move from -14 to 122 and the
  // block is 340 high.
  const bool appleAvailable = platform::AppleSignIn::IsAvailable();
  d->Show("AppleReward", appleAvailable && !apple);
  if (appleAvailable) {
    d->Show("AppleBindButton", !apple);
    d->Show("AppleBound", apple);
    SetPosition(d, "BindButtonsBlock", 0, -14);
    SetHeight(d, "BoundBlock", 207);
  } else {
    d->Show("AppleBindButton", false);
    d->Show("AppleBound", false);
    SetPosition(d, "BindButtonsBlock", 0, 122);
    SetHeight(d, "BoundBlock", 340);
  }
  d->Show("IOSFrame", appleAvailable);
  d->Show("AndroidFrame", !appleAvailable);
  const bool india = AppConfig::Instance().AppRegion == AppRegion::India;
  d->Show("IndiaFrame", india);
  // Must come after the general layout, because it overrides it: the mobile binding and both
  // frames are hidden whatever was chosen above. With Apple sign-in available the block shrinks
  // from 207 to 147, without it from 340 to 225.
  if (india) {
    d->Show("CommonTitle", false);
    d->Show("IOSFrame", false);
    d->Show("AndroidFrame", false);
    d->Show("MobileBindButton", false);
    d->Show("MobileReward", false);
    d->Show("MobileBound", false);
    SetPosition(d, "CloseButton", 398.4f, 249);
    SetPosition(d, "BindButtonsBlock", 0, appleAvailable ? -76.0f : 0.0f);
    SetHeight(d, "BoundBlock", appleAvailable ? 147.0f : 225.0f);
  }
}

void AccountSecurityWindow::OnBindFaceBookCallBack(const std::any& arg) {
  // The event must carry exactly this optional type, or any_cast throws. An empty optional means
  // that the binding failed.
  const auto reward = std::any_cast<std::optional<RewardDataHttpModel>>(arg);
  UIManager& ui = UIManager::Instance();
  if (reward) {
    ReportEvent(static_cast<ReportEventID>(kClickFacebookBound), ReportEventType::CLICK);
    ui.ShowToast("BindFBSuccess");
    // The rows are redrawn before the reward pop-up is opened, so the new state is already in
    // place behind it.
    Refresh();
    ShowReward(*reward);
    RefreshBindRedDot();
    if (ui.GetWindw("HeadWindow")) ui.HideWindow("HeadWindow");
  } else {
    ui.ShowToast("BindFBfaided");
  }
  // Runs after success and failure alike, so that the waiting overlay does not stay over the
  // window.
  Game::Hall::HideWaitingOverlay();
}

// The argument is not read: this event has no failure branch and brings no reward, so each arrival
// is shown as a success.
void AccountSecurityWindow::OnBindAppleCallBack(const std::any&) {
  Refresh();
  Game::Hall::HideWaitingOverlay();
  UIManager::Instance().ShowToast("BindAppleSuccess");
}

// ---- BindMobileWindow ----

void BindMobileWindow::OnAwake() {
  mData = Parts<BindMobileWindowDataComponent>(WindowObject.Get());
  if (BindMobileWindowDataComponent* d = mData.Get()) {
    AddButtonClickListener(d->Button("GetCodeButton"), [this] { GetCode(); });
    AddButtonClickListener(d->Button("ConfirmButton"), [this] { Confirm(); });
    AddButtonClickListener(d->Button("CloseButton"), [this] { Hide(); });
    AddButtonClickListener(d->Button("CountryButton"), [] { UIManager::Instance().VisibleWindow("AreaCodeWindow"); });
    // Runs on each change of the password text. ApplyPasswordFilter writes a corrected text back
    // without notification, so this listener does not call itself.
    AddInputFieldListener(
        d->Input("PassInput"), [d](const std::string&) { account::ApplyPasswordFilter(d, "PassInput", "ErrorMark", "TickMark"); },
        {});
    // The countdown label stays hidden until SmsCountdown::Start shows it.
    d->Show("CountdownText", false);
  }
  WindowBase::OnAwake();
}

void BindMobileWindow::OnShow() {
  WindowBase::OnShow();
  UIEventControl::AddListener(UIEventEnum::GetSMSCodeCallBack, this, &BindMobileWindow::OnGetSMSCodeCallBack);
  UIEventControl::AddListener(UIEventEnum::BindMobileCallBack, this, &BindMobileWindow::OnBindMobileCallBack);
  std::weak_ptr<const void> life = LifeToken();
  // The hook is shared by the whole program and holds a raw this, so it checks the life token
  // first. While this window is shown, a country chosen elsewhere reaches it through here.
  account::AccountContext::refreshBindPhoneCountry = [this, life](const CountryConfig& c) {
    if (!life.expired()) ShowCountry(c);
  };
  BindMobileWindowDataComponent* d = mData.Get();
  if (!d) return;
  d->Show("ErrorMark", false);
  d->Show("TickMark", false);
  // Each show goes back to the default country, in the record and on the screen together, so a
  // country picked during an earlier show is not kept.
  if (Game::Hall::UserDataMgr* user = User()) {
    if (auto country = ConfigConter::GetCountryConfig(user->defaulteCountry)) {
      user->SetCountry(country->id);
      ShowCountry(*country);
    } else {
      Debuger::Warn("BindMobileWindow: the default country {0} has no table row; the area code stays",
                    user->defaulteCountry);
    }
  }
}

void BindMobileWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::GetSMSCodeCallBack, this, &BindMobileWindow::OnGetSMSCodeCallBack);
  UIEventControl::RemoveListener(UIEventEnum::BindMobileCallBack, this, &BindMobileWindow::OnBindMobileCallBack);
  // Replaces the hook with one that does nothing, so a later country choice no longer changes this
  // hidden window.
  account::AccountContext::refreshBindPhoneCountry = core::Standby([](const CountryConfig&) {});
  // Clears the typed number, code and passwords without notification, so the password filter is
  // not run; the marks are hidden by the next OnShow.
  if (BindMobileWindowDataComponent* d = mData.Get())
    for (const char* f : {"PhoneInput", "CodeInput", "PassInput", "PassAgainInput"})
      if (engine::InputField* in = d->Input(f)) in->SetTextWithoutNotify("");
  // The next opening is a plain binding again unless the proof window sets the flag anew.
  mIsDeleteProof = false;
}

void BindMobileWindow::ShowCountry(const CountryConfig& country) { account::ShowCountry(this, mData.Get(), country); }

// Has the sign-up controller check the number and request a code for the BIND purpose, then acts
// on its result. The WhatsApp choice is passed as its own argument beside the SMS channel; a
// missing toggle counts as off.
void BindMobileWindow::GetCode() {
  BindMobileWindowDataComponent* d = mData.Get();
  auto* signup = World::GetExitsLogicCtrl<Game::Hall::SignupLogicCtrl>();
  if (!d || !signup) return;
  engine::Toggle* whatsApp = d->Toggle("WhatsAppToggle");
  const int result = signup->VerifyMobileAndGetSMSCode(d->InputText("PhoneInput"), static_cast<int>(Game::Hall::CodeType::BIND),
                                                       static_cast<int>(Game::Hall::RegisterMsgType::SMS),
                                                       whatsApp && whatsApp->isOn(), d->AreaCodeText());
  switch (result) {
    case 1: UIManager::Instance().ShowToast("EmptyPhone"); break;
    case 2: UIManager::Instance().ShowToast("MobileCodeError"); break;
    // These two results show no toast here and start no countdown.
    case 5:
    case 7: break;
    // The countdown starts as soon as the request is accepted, before the server has answered;
    // OnGetSMSCodeCallBack stops it if the answer is not 200.
    default: mCountdown.Start(WindowObject.Get(), d); break;
  }
}

void BindMobileWindow::Confirm() {
  BindMobileWindowDataComponent* d = mData.Get();
  auto* security = Security();
  if (!d || !security) return;
  // Locks the button for one second before the checks, so quick repeated clicks send one request,
  // and an input that is rejected below also waits out the lock.
  BaseT::DisableButtonFor(d->Button("ConfirmButton"), kConfirmLockSeconds);
  engine::Toggle* whatsApp = d->Toggle("WhatsAppToggle");
  std::string area = d->AreaCodeText();
  // The label holds a plus sign, for example "+62"; it is removed so that the digits can be
  // compared with the plain number kWhatsAppAreaCode.
  std::erase(area, '+');
  if (whatsApp && whatsApp->isOn() && area != std::to_string(Game::Hall::SignupLogicCtrl::kWhatsAppAreaCode)) {
    UIManager::Instance().ShowToast("WhatsAppRegionError");
    return;
  }
  const int result =
      security->BindMobileAccount(d->InputText("PhoneInput"), d->InputText("PassInput"), d->InputText("CodeInput"), mIsDeleteProof);
  // The index is the controller's result. Index 0 has no text, so the range test below must keep 0
  // and unknown results away from the array.
  static const char* const kToasts[] = {nullptr, "PassFormatError", "MobileCodeError", "EmptySms"};
  if (result >= 1 && result <= 3) UIManager::Instance().ShowToast(kToasts[result]);
}

void BindMobileWindow::OnGetSMSCodeCallBack(const std::any& arg) {
  const int code = std::any_cast<int>(arg);
  // On 200 the countdown goes on and holds back a new request. Other codes show their toast and
  // stop it, which makes the button usable at once.
  if (code == 200) return;
  UIManager::Instance().MakeSpecifyToast(code);
  mCountdown.Stop();
}

void BindMobileWindow::OnBindMobileCallBack(const std::any& arg) {
  const auto reward = std::any_cast<std::optional<RewardDataHttpModel>>(arg);
  // An empty optional means no success: the window stays open with its input, and no toast is
  // shown from here.
  if (!reward) return;
  ReportEvent(static_cast<ReportEventID>(kClickMobileBound), ReportEventType::CLICK);
  UIManager& ui = UIManager::Instance();
  ui.ShowToast("MobileBindSuccess");
  ShowReward(*reward);
  // The security window may be open underneath; it does not listen for this event, so its rows are
  // redrawn from here.
  if (auto* security = ui.GetWindw<AccountSecurityWindow>()) security->Refresh();
  Hide();
  RefreshBindRedDot();
}

// ---- VerifyAccountWindow ----

void VerifyAccountWindow::OnAwake() {
  mData = Parts<VerifyAccountWindowDataComponent>(WindowObject.Get());
  if (VerifyAccountWindowDataComponent* d = mData.Get()) {
    // Set once on awake, unlike the mobile button, which OnShow sets on each show.
    d->Show("AppleButton", platform::AppleSignIn::IsAvailable());
    AddButtonClickListener(d->Button("AppleButton"), [] {
      // true marks the call as a proof before a deletion. None of these handlers holds this, so
      // they do not depend on the window's life.
      if (auto* security = Security()) security->BindApple({}, true);
    });
    AddButtonClickListener(d->Button("FaceBookButton"), [] {
      if (auto* security = Security()) security->BindFaceBook(true);
    });
    AddButtonClickListener(d->Button("MobileButton"), [] {
      // The flag is set after the window is opened, and BindMobileWindow clears it when hidden, so
      // it holds for this one opening.
      if (auto* bind = UIManager::Instance().PopUpWindow<BindMobileWindow>()) bind->SetDeleteProof(true);
    });
    AddButtonClickListener(d->Button("CloseButton"), [this] { Hide(); });
  }
  WindowBase::OnAwake();
}

void VerifyAccountWindow::OnShow() {
  WindowBase::OnShow();
  UIEventControl::AddListener(UIEventEnum::VerifyAccountSuccess, this, &VerifyAccountWindow::OnVerifyAccountSuccess);
  // Proof by mobile number is offered in the Indonesia region only.
  if (VerifyAccountWindowDataComponent* d = mData.Get())
    d->Show("MobileButton", AppConfig::Instance().AppRegion == AppRegion::Indonesia);
}

void VerifyAccountWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::VerifyAccountSuccess, this, &VerifyAccountWindow::OnVerifyAccountSuccess);
}

// The int in the event goes on unchanged to the deletion tips; another type in the event would
// make any_cast throw.
void VerifyAccountWindow::OnVerifyAccountSuccess(const std::any& arg) { account::OpenDeletionTips(std::any_cast<int>(arg)); }

// ---- ActiveAccountWindow ----

void ActiveAccountWindow::OnAwake() {
  mData = Parts<ActiveAccountWindowDataComponent>(WindowObject.Get());
  if (ActiveAccountWindowDataComponent* d = mData.Get()) {
    AddButtonClickListener(d->Button("SureButton"), [this] { Sure(); });
    for (const char* b : {"CloseButton", "CancelButton"}) AddButtonClickListener(d->Button(b), [this] { Hide(); });
  }
  WindowBase::OnAwake();
}

// Repeats the sign-in with the activation flag true, by the login type in the user record. The
// phone and code logins go through their own window, which must still be open; Facebook and Apple
// go through the message manager.
void ActiveAccountWindow::Sure() {
  Game::Hall::UserDataMgr* user = User();
  if (!user) return;
  UIManager& ui = UIManager::Instance();
  auto* login = World::GetExitsMsg<Game::Hall::LoginMsgMgr>();
  auto* loginLogic = World::GetExitsLogicCtrl<Game::Hall::LoginLogicCtrl>();
  switch (static_cast<LoginType>(user->loginType())) {
    case LoginType::MOBILE:
      if (auto* window = dynamic_cast<LoginWindow*>(ui.GetWindw("LoginWindow")))
        window->Login(true);
      else
        Debuger::Error("ActiveAccountWindow: the phone login window is not open; nothing sent");
      break;
    case LoginType::FACEBOOK:
      if (login) login->SendFBLoginRequest(true);
      break;
    case LoginType::APPLE:
      // Uses the Apple id and token that the login controller holds, so no new Apple sign-in is
      // started here.
      if (login && loginLogic) login->SendAppleLoginRequest(loginLogic->appleUserId, loginLogic->appleToken, true);
      break;
    case LoginType::MOBILECODE:
      if (auto* signup = ui.GetWindw<SignupWindow>())
        signup->Confirm(true);
      else
        Debuger::Error("ActiveAccountWindow: the sign-up window is not open; nothing sent");
      break;
    default: Debuger::Error("ActiveAccountWindow: login type {0} cannot be activated; nothing sent", user->loginType()); break;
  }
}

// ---- registration ----

namespace account {

// Windows are registered by type, the data component readers by a name that matches the class
// name. A new window with its own component needs a line in both groups.
void RegisterAccountSecurityWindows() {
  using namespace Trelm::UIFramwork;
  WindowRegistry::Register<SignupWindow>();
  WindowRegistry::Register<SetPassWindow>();
  WindowRegistry::Register<AccountSecurityWindow>();
  WindowRegistry::Register<BindMobileWindow>();
  WindowRegistry::Register<VerifyAccountWindow>();
  WindowRegistry::Register<ActiveAccountWindow>();
  WindowRegistry::Register<DeleteAccountWindow>();
  RegisterBindingReader<SignupWindowDataComponent>("SignupWindowDataComponent");
  RegisterBindingReader<SetPassWindowDataComponent>("SetPassWindowDataComponent");
  RegisterBindingReader<AccountSecurityWindowDataComponent>("AccountSecurityWindowDataComponent");
  RegisterBindingReader<BindMobileWindowDataComponent>("BindMobileWindowDataComponent");
  RegisterBindingReader<VerifyAccountWindowDataComponent>("VerifyAccountWindowDataComponent");
  RegisterBindingReader<ActiveAccountWindowDataComponent>("ActiveAccountWindowDataComponent");
  RegisterBindingReader<DeleteAccountWindowDataComponent>("DeleteAccountWindowDataComponent");
}

void InstallAccountWindowHooks() {
  // The window is opened first, and the code type is then set on the instance that comes back; if
  // none comes back, nothing is set.
  AccountContext::openSignUp = [](int codeType) {
    if (auto* signup = UIManager::Instance().PopUpWindow<SignupWindow>()) signup->SetCodeType(codeType);
  };
  AccountContext::openAccountActivation = [] { UIManager::Instance().PopUpWindow<ActiveAccountWindow>(); };
}

}  // namespace account
