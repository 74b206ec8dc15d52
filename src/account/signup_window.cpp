/*
 * Runs the number-and-code screen and the password screen behind it. SignupWindow passes its
 * fields to SignupLogicCtrl, shows a toast for a local refusal, and learns the service's verdict
 * through events it listens to between OnShow and OnHide. A checked code opens SetPassWindow,
 * which receives the mode, number and code through SetData and sends the new password. The mode
 * set by SetCodeType decides which request goes out, so it has to be set before the player
 * confirms. Fields are read before Hide, because both OnHide methods empty an input.
 */
#include "account/signup_window.h"

#include "account/account_context.h"
#include "account/account_security_types.h"
#include "account/delete_account_window.h"
#include "account/face_book_utils.h"
#include "account/login_logic_ctrl.h"
#include "account/login_window.h"
#include "account/signup_logic_ctrl.h"
#include "core/base_t.h"
#include "core/log/debuger.h"
#include "core/util/value_extensions.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

using Game::Hall::CodeType;
using Trelm::UIFramwork::UIManager;

namespace {

Game::Hall::SignupLogicCtrl* Signup() { return World::GetExitsLogicCtrl<Game::Hall::SignupLogicCtrl>(); }
Game::Hall::LoginLogicCtrl* Login() { return World::GetExitsLogicCtrl<Game::Hall::LoginLogicCtrl>(); }

// Null-tolerant, so a window without its object ends up with empty data, which the methods below
// test for.
template <class T>
T* Parts(engine::GameObject* obj) {
  return obj ? obj->GetComponent<T>() : nullptr;
}

// Modes other than FORGET and DELETE, unknown ones included, get the sign-in title.
const char* TitleKey(int codeType) {
  switch (static_cast<CodeType>(codeType)) {
    case CodeType::FORGET: return "ForgetPassTitle";
    case CodeType::DELETE: return "DeleteAccountKey";
    default: return "LoginWithMobile";
  }
}

}  // namespace

// ---- SignupWindow ----

void SignupWindow::OnAwake() {
  mData = Parts<SignupWindowDataComponent>(WindowObject.Get());
  if (FaceBookUtils* fb = FaceBookUtils::Instance()) fb->LogOut();
  if (SignupWindowDataComponent* d = mData.Get()) {
    AddButtonClickListener(d->Button("GetCodeButton"), [this] { GetCode(); });
    AddButtonClickListener(d->Button("ConfirmButton"), [this] { Confirm(false); });
    // The mode is read at the click, not when the listener is added, as SetCodeType may change it
    // later. Leaving the sign-in mode raises ShowLoginFeedBack, on which the start window shows
    // its services button.
    AddButtonClickListener(d->Button("CloseButton"), [this] {
      Hide();
      if (mCodeType == static_cast<int>(CodeType::REGISTERANDLOGIN)) UIEventControl::Dispatch(UIEventEnum::ShowLoginFeedBack);
    });
    AddButtonClickListener(d->Button("ChangeLoginButton"), [this] {
      // The cast gives null if the window is missing or of another type; the refresh is then
      // skipped, but this screen still closes.
      if (auto* login = dynamic_cast<LoginWindow*>(UIManager::Instance().VisibleWindow("LoginWindow"))) login->RefreshBySaved("");
      Hide();
    });
    AddButtonClickListener(d->Button("CountryButton"), [] { UIManager::Instance().VisibleWindow("AreaCodeWindow"); });
    d->Show("CountdownText", false);
  }
  WindowBase::OnAwake();
}

void SignupWindow::OnShow() {
  WindowBase::OnShow();
  UIEventControl::AddListener(UIEventEnum::GetSMSCodeCallBack, this, &SignupWindow::OnGetSMSCodeCallBack);
  UIEventControl::AddListener(UIEventEnum::VerifySMSCodeCallBack, this, &SignupWindow::OnVerifySMSCodeCallBack);
  UIEventControl::AddListener(UIEventEnum::VerifyAccountSuccess, this, &SignupWindow::OnVerifyAccountSuccess);
  // The two hooks below sit in the shared AccountContext and could be called after this window is
  // gone. They hold a weak token and test it before touching `this`.
  std::weak_ptr<const void> life = LifeToken();
  account::AccountContext::signUpPhoneText = [this, life] {
    // The expiry test must stay first: the short circuit keeps mData from being read on a dead
    // window. An empty optional tells the caller that no number is available, which differs from
    // an empty field.
    return life.expired() || !mData.Get() ? std::optional<std::string>() : std::optional<std::string>(mData->InputText("PhoneInput"));
  };
  account::AccountContext::refreshSignUpCountry = [this, life](const CountryConfig& c) {
    if (!life.expired()) ShowCountry(c);
  };
  if (SignupWindowDataComponent* d = mData.Get())
    if (engine::InputField* phone = d->Input("PhoneInput"))
      phone->SetTextWithoutNotify(engine::PlayerPrefs::GetString(Game::Hall::LoginLogicCtrl::kLastInputPhoneKey));
}

void SignupWindow::OnHide() {
  WindowBase::OnHide();
  // Mirrors the registrations of OnShow; one left out would be registered twice at the next
  // OnShow.
  UIEventControl::RemoveListener(UIEventEnum::GetSMSCodeCallBack, this, &SignupWindow::OnGetSMSCodeCallBack);
  UIEventControl::RemoveListener(UIEventEnum::VerifySMSCodeCallBack, this, &SignupWindow::OnVerifySMSCodeCallBack);
  UIEventControl::RemoveListener(UIEventEnum::VerifyAccountSuccess, this, &SignupWindow::OnVerifyAccountSuccess);
  // Standby versions replace the hooks, so callers still find something to call: the first reports
  // no number, the second does nothing.
  account::AccountContext::signUpPhoneText = core::Standby([] { return std::optional<std::string>(); });
  account::AccountContext::refreshSignUpCountry = core::Standby([](const CountryConfig&) {});
  if (SignupWindowDataComponent* d = mData.Get())
    if (engine::InputField* code = d->Input("CodeInput")) code->SetTextWithoutNotify("");
}

// Without bound data the call returns before the mode is stored, and the earlier mode stays in
// force.
void SignupWindow::SetCodeType(int codeType) {
  SignupWindowDataComponent* d = mData.Get();
  if (!d) return;
  mCodeType = codeType;
  d->Show("ChangeLoginButton", codeType == static_cast<int>(CodeType::REGISTERANDLOGIN));
  if (Game::Hall::LoginLogicCtrl* login = Login()) {
    if (auto country = login->LoadLastSelectCountry())
      ShowCountry(*country);
    else
      Debuger::Warn("SignupWindow: the last country has no table row; no flag is shown");
  }
  d->SetText("TitleText", Trelm::UGUIPro::LocalizationManager::Instance().GetText(TitleKey(codeType)));
}

void SignupWindow::ShowCountry(const CountryConfig& country) { account::ShowCountry(this, mData.Get(), country); }

// Starts the countdown as soon as the local checks pass, without waiting for the service.
// OnGetSMSCodeCallBack stops it again if the answer is a refusal.
void SignupWindow::GetCode() {
  SignupWindowDataComponent* d = mData.Get();
  Game::Hall::SignupLogicCtrl* signup = Signup();
  if (!d || !signup) return;
  engine::Toggle* whatsApp = d->Toggle("WhatsAppToggle");
  const int result = signup->VerifyMobileAndGetSMSCode(d->InputText("PhoneInput"), mCodeType,
                                                       static_cast<int>(Game::Hall::RegisterMsgType::SMS),
                                                       whatsApp && whatsApp->isOn(), d->AreaCodeText());
  UIManager& ui = UIManager::Instance();
  switch (result) {
    case 0: mCountdown.Start(WindowObject.Get(), d); break;
    case 1: ui.ShowToast("EmptyPhone"); break;
    case 2: ui.ShowToast("MobileCodeError"); break;
    case 3: ui.ShowToast("NoNet"); break;
    // Results 5 and 7 need nothing more here: the controller has already shown a toast for 5 and
    // logged 7.
    default: break;
  }
}

void SignupWindow::Confirm(bool isActiveAccount) {
  SignupWindowDataComponent* d = mData.Get();
  Game::Hall::SignupLogicCtrl* signup = Signup();
  if (!d || !signup) return;
  // The area code matters in deletion mode alone, where it becomes part of the account id.
  std::string area = d->AreaCodeText();
  std::erase(area, '+');
  const int result =
      signup->VerifySMSCodeAndLogin(d->InputText("PhoneInput"), d->InputText("CodeInput"), mCodeType, area, isActiveAccount);
  // Indexed by the controller's result: 3, a code of the wrong length, picks "CodeError". Results
  // 6 and 7 lie outside the range on purpose of the test below, so a new result with a toast needs
  // both a table entry and a wider bound.
  static const char* const kToasts[] = {nullptr, "EmptyPhone", "EmptySms", "CodeError", "NoNet"};
  if (result >= 1 && result <= 4) UIManager::Instance().ShowToast(kToasts[result]);
  BaseT::DisableButtonFor(d->Button("ConfirmButton"), kConfirmLockSeconds);
}

void SignupWindow::OnGetSMSCodeCallBack(const std::any& arg) {
  const int code = std::any_cast<int>(arg);
  // On success the countdown keeps running and the message manager has already shown its toast.
  // Other codes, including 0 for an unreadable answer, free the screen for another try.
  if (code == 200) return;
  mCountdown.Stop();
  UIManager::Instance().MakeSpecifyToast(code);
}

void SignupWindow::OnVerifySMSCodeCallBack(const std::any& arg) {
  const int code = std::any_cast<int>(arg);
  if (code != 200) {
    UIManager::Instance().MakeSpecifyToast(code);
    return;
  }
  SignupWindowDataComponent* d = mData.Get();
  // SetData comes before Hide, since OnHide empties CodeInput and the password screen would
  // otherwise receive no code.
  if (auto* pass = UIManager::Instance().PopUpWindow<SetPassWindow>(); pass && d)
    pass->SetData(mCodeType, d->InputText("PhoneInput"), d->InputText("CodeInput"));
  Hide();
}

void SignupWindow::OnVerifyAccountSuccess(const std::any& arg) {
  // The event reaches this window in whichever mode it is shown; outside deletion it is ignored
  // before the argument is unpacked.
  if (mCodeType != static_cast<int>(CodeType::DELETE)) return;
  account::OpenDeletionTips(std::any_cast<int>(arg));
}

// ---- SetPassWindow ----

void SetPassWindow::OnAwake() {
  mData = Parts<SetPassWindowDataComponent>(WindowObject.Get());
  if (SetPassWindowDataComponent* d = mData.Get()) {
    AddButtonClickListener(d->Button("LoginButton"), [this] { Confirm(); });
    AddButtonClickListener(d->Button("CloseButton"), [this] { Hide(); });
    // Each edit runs the password filter, which is given the two marks to work with.
    AddInputFieldListener(
        d->Input("PassInput"), [d](const std::string&) { account::ApplyPasswordFilter(d, "PassInput", "ErrorMark", "TickMark"); },
        {});
  }
  WindowBase::OnAwake();
}

void SetPassWindow::OnShow() {
  WindowBase::OnShow();
  if (SetPassWindowDataComponent* d = mData.Get()) {
    // A fresh screen shows neither mark until the first edit brings a verdict.
    d->Show("ErrorMark", false);
    d->Show("TickMark", false);
  }
  UIEventControl::AddListener(UIEventEnum::ModifyPassCallBack, this, &SetPassWindow::OnModifyPassCallBack);
}

void SetPassWindow::OnHide() {
  WindowBase::OnHide();
  if (SetPassWindowDataComponent* d = mData.Get())
    if (engine::InputField* pass = d->Input("PassInput")) pass->SetTextWithoutNotify("");
  UIEventControl::RemoveListener(UIEventEnum::ModifyPassCallBack, this, &SetPassWindow::OnModifyPassCallBack);
}

// Keeps copies of number and code, because the screen they came from clears its code when it
// hides. Call it before Confirm, which sends these copies.
void SetPassWindow::SetData(int codeType, const std::string& mobile, const std::string& smsCode) {
  mCodeType = codeType;
  mMobile = mobile;
  mSmsCode = smsCode;
}

void SetPassWindow::Confirm() {
  SetPassWindowDataComponent* d = mData.Get();
  Game::Hall::SignupLogicCtrl* signup = Signup();
  if (!d || !signup) return;
  BaseT::DisableButtonFor(d->Button("LoginButton"), kLoginLockSeconds);
  const std::string pass = d->InputText("PassInput");
  // Stays 0 for a mode that sets no password, so that case is logged but shows no format toast.
  int result = 0;
  if (mCodeType == static_cast<int>(CodeType::FORGET))
    result = signup->ModifyMobilePass(mMobile, pass, mSmsCode);
  else if (mCodeType == static_cast<int>(CodeType::REGISTERANDLOGIN))
    result = signup->RegisterMobile(mMobile, pass, mSmsCode);
  else
    Debuger::Error("SetPassWindow: code type {0} sets no password; nothing sent", mCodeType);
  if (result == 1) UIManager::Instance().ShowToast("SetPassFormatError");
}

void SetPassWindow::OnModifyPassCallBack(const std::any& arg) {
  // A refused change leaves the window open with its text in place.
  if (std::any_cast<int>(arg) != 200) return;
  SetPassWindowDataComponent* d = mData.Get();
  // Read before Hide, which empties the field. The new password then signs the player in directly,
  // with the number kept by SetData.
  const std::string pass = d ? d->InputText("PassInput") : std::string();
  if (Game::Hall::LoginLogicCtrl* login = Login()) login->LoginWithMobile(mMobile, pass, false);
  Hide();
  UIManager::Instance().ShowToast("PassModifySuccess");
}
