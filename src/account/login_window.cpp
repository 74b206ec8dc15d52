/*
 * Runs the phone login form. OnAwake binds the controls and connects their events, OnShow loads
 * the remembered accounts and refills the fields, and Login hands the typed text to the login
 * logic and turns its result into a toast. The password field follows the phone field: a refresh
 * or an edit of the phone looks the number up in the list loaded by OnShow. The keep-password
 * choice is held twice, as "Yes" or "No" in the preferences and as IsSavePass in the user data;
 * the lookup reads only IsSavePass.
 */
#include "account/login_window.h"

#include "account/account_context.h"
#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "core/util/value_extensions.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

using Trelm::UIFramwork::UIManager;

namespace {
constexpr int kRegisterAndLogin = 1;
constexpr int kForget = 2;
constexpr const char* kIsSaveLoginPass = "IsSaveLoginPass";

// Both lookups can give null, so callers check the result before they use it.
Game::Hall::LoginLogicCtrl* Logic() { return World::GetExitsLogicCtrl<Game::Hall::LoginLogicCtrl>(); }
Game::Hall::UserDataMgr* User() { return World::GetExitsDataCtrl<Game::Hall::UserDataMgr>(); }
}  // namespace

void LoginWindowDataComponent::GeneratorListener(LoginWindow* window) {
  if (engine::Transform* t = BoundTransform("LoginRootObj")) LoginRootObj = t->gameObject();
  LoginCloseButton = Bound<engine::Button>("LoginCloseButton");
  ForgetButton = Bound<engine::Button>("ForgetButton");
  SignupButton = Bound<engine::Button>("SignupButton");
  AccountInput = Bound<engine::InputField>("AccountInput");
  PassInput = Bound<engine::InputField>("PassInput");
  LoginButton = Bound<engine::Button>("LoginButton");
  CountryButton = Bound<engine::Button>("CountryButton");
  AreacodeTextPro = Bound<Trelm::UGUIPro::TextPro>("AreacodeTextPro");
  CountryImage = Bound<engine::Image>("CountryImage");
  ChangeLoginButton = Bound<engine::Button>("ChangeLoginButton");
  SavePassToggle = Bound<engine::Toggle>("SavePassToggle");
  // The handlers capture the raw window pointer, so they must not run after the window is gone.
  window->AddButtonClickListener(LoginButton.Get(), [window] { window->Login(false); });
  window->AddButtonClickListener(LoginCloseButton.Get(), [window] {
    window->Hide();
    UIEventControl::Dispatch(UIEventEnum::ShowLoginFeedBack);
  });
  window->AddButtonClickListener(ForgetButton.Get(), [] { account::AccountContext::openSignUp(kForget); });
  window->AddButtonClickListener(SignupButton.Get(), [] { account::AccountContext::openSignUp(kRegisterAndLogin); });
  // Opens the same sign-up page as SignupButton but also hides this form, which SignupButton
  // leaves open.
  window->AddButtonClickListener(ChangeLoginButton.Get(), [window] {
    account::AccountContext::openSignUp(kRegisterAndLogin);
    window->Hide();
  });
  window->AddButtonClickListener(CountryButton.Get(), [] { UIManager::Instance().VisibleWindow("AreaCodeWindow"); });
  window->AddToggleClickListener(SavePassToggle.Get(), [window](bool isOn, engine::Toggle*) { window->OnSavePassToggle(isOn); });
  // The password input's own change and end-of-edit events do nothing.
  window->AddInputFieldListener(AccountInput.Get(), [window](const std::string& t) { window->OnAccountChanged(t); }, {});
}

void LoginWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  // Without the component mDataComponent stays empty, and the later methods skip their work on the
  // controls.
  if (auto* data = obj ? obj->GetComponent<LoginWindowDataComponent>() : nullptr) {
    mDataComponent = data;
    data->GeneratorListener(this);
  }
  mDisableAnim = true;
  WindowBase::OnAwake();
}

void LoginWindow::OnShow() {
  WindowBase::OnShow();
  Game::Hall::LoginLogicCtrl* logic = Logic();
  // This is a copy: an account remembered while the form is open is not found by FillPassword
  // until the next OnShow.
  mLocalAccounts = logic ? logic->GetLocalAccountList() : std::vector<Game::Hall::LocalAccountModel>();
  if (auto country = logic ? logic->LoadLastSelectCountry() : nullptr) {
    ShowCountry(*country);
  } else {
    Debuger::Warn("LoginWindow: lasetLoginCountry names no country row; no flag is shown");
    if (LoginWindowDataComponent* data = mDataComponent.Get())
      if (engine::Image* flag = data->CountryImage.Get()) flag->SetSprite(nullptr);
  }
  // Must follow the loading of mLocalAccounts, because the refresh ends by looking up the password
  // there.
  RefreshBySaved("");
}

void LoginWindow::RefreshBySaved(const std::string&) {
  LoginWindowDataComponent* data = mDataComponent.Get();
  if (!data) return;
  // Read before the toggle is touched, since the toggle's handler overwrites this same preference.
  const std::string keep = engine::PlayerPrefs::GetString(kIsSaveLoginPass);
  Game::Hall::UserDataMgr* user = User();
  if (engine::Toggle* toggle = data->SavePassToggle.Get()) {
    if (keep.empty() || keep == "Yes") {
      // Off and on again, so the toggle's handler writes "Yes" for an absent choice.
      toggle->SetIsOn(false);
      // The switch to on has to come last: the switch to off can save "No" through the same
      // handler.
      toggle->SetIsOn(true);
      if (user) user->IsSavePass = true;
    } else {
      toggle->SetIsOn(false);
      // Set directly as well, so that FillPassword below sees the right choice even if the toggle
      // was already off and reported no change.
      if (user) user->IsSavePass = false;
    }
  }
  const std::string phone = engine::PlayerPrefs::GetString(Game::Hall::LoginLogicCtrl::kLastInputPhoneKey);
  // Set without notification, so OnAccountChanged does not run; the explicit FillPassword call
  // does the lookup once.
  if (engine::InputField* account = data->AccountInput.Get()) account->SetTextWithoutNotify(phone);
  FillPassword(phone);
}

void LoginWindow::OnAccountChanged(const std::string& phone) { FillPassword(phone); }

// Needs an exact match and otherwise empties the field. With "555" remembered, typing "55" gives
// an empty password, "555" fills the saved one and "5551" empties it again. When passwords are not
// kept, the method returns first and leaves the typed text alone. If a phone is listed twice, the
// first entry wins.
void LoginWindow::FillPassword(const std::string& phone) {
  Game::Hall::UserDataMgr* user = User();
  if (!user || !user->IsSavePass) return;
  LoginWindowDataComponent* data = mDataComponent.Get();
  engine::InputField* pass = data ? data->PassInput.Get() : nullptr;
  if (!pass) return;
  std::string found;
  for (const auto& entry : mLocalAccounts) {
    if (entry.account == phone) {
      found = entry.pass;
      break;
    }
  }
  pass->SetTextWithoutNotify(found);
}

void LoginWindow::OnSavePassToggle(bool isOn) {
  engine::PlayerPrefs::SetString(kIsSaveLoginPass, isOn ? "Yes" : "No");
  engine::PlayerPrefs::Save();
  // Takes effect at the next lookup; the password now in the field is neither filled nor cleared
  // here.
  if (Game::Hall::UserDataMgr* user = User()) user->IsSavePass = isOn;
}

void LoginWindow::OnHide() {
  WindowBase::OnHide();
  // Clears the password so that it does not stay in the hidden form; the next OnShow fills it
  // again if passwords are kept.
  if (LoginWindowDataComponent* data = mDataComponent.Get())
    if (engine::InputField* pass = data->PassInput.Get()) pass->SetTextWithoutNotify("");
}

void LoginWindow::ShowCountry(const CountryConfig& country) {
  LoginWindowDataComponent* data = mDataComponent.Get();
  if (!data) return;
  // An areaCode of 44 is shown as "+44".
  if (engine::Text* code = data->AreacodeTextPro.Get()) code->SetText("+" + std::to_string(country.areaCode));
  if (!SetAtlasSprite(kCountryAtlas, country.flagUrl, data->CountryImage.Get()))
    Debuger::Warn("LoginWindow: no flag {0} in the country atlas", country.flagUrl);
}

std::string LoginWindow::PhoneText() const {
  LoginWindowDataComponent* data = mDataComponent.Get();
  engine::InputField* account = data ? data->AccountInput.Get() : nullptr;
  return account ? account->text() : std::string();
}

void LoginWindow::Login(bool isActiveAccount) {
  LoginWindowDataComponent* data = mDataComponent.Get();
  Game::Hall::LoginLogicCtrl* logic = Logic();
  if (!data || !logic) return;
  engine::InputField* pass = data->PassInput.Get();
  // Results 1 to 3 have a message here. Any other value shows nothing, as the answer to a request
  // that was sent arrives later through the login logic. A missing input field counts as empty
  // text.
  const int result = logic->LoginWithMobile(PhoneText(), pass ? pass->text() : std::string(), isActiveAccount);
  switch (result) {
    case 1: UIManager::Instance().ShowToast("EmptyPhone"); break;
    case 2: UIManager::Instance().ShowToast("EmptyPwd"); break;
    case 3: UIManager::Instance().ShowToast("PlaseAgreePrivacy"); break;
    default: break;
  }
}
