/*
 * Drives the first screen: it binds the buttons, tries to sign the player in from what the device
 * has stored, and shows the sign-in buttons when that does not work. OnAwake prepares the world,
 * bindings, listeners and stored defaults, and then starts AutoLogin, which relies on them. The
 * automatic path goes from a token refresh to the saved answer, then to guest sign-in or the
 * buttons, depending on the results. OnShow refreshes whatever depends on consent, language,
 * platform and region, and starts the timers that OnDestroy removes. RegisterSignInWindows makes
 * the windows and their binding readers known to the framework.
 */
#include "account/start_window.h"

#include "account/login_feedback_window.h"

#include "account/account_context.h"
#include "account/face_book_utils.h"
#include "account/login_logic_ctrl.h"
#include "account/area_code_window.h"
#include "account/login_store.h"
#include "account/login_window.h"
#include "account/privacy_and_service_window.h"
#include "account/user_data_mgr.h"
#include "core/app_config.h"
#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "platform/apple_sign_in.h"
#include "platform/clipboard.h"
#include "platform/web_view.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

using Trelm::UIFramwork::UIManager;

namespace {

// The same text key that the SMS sign-in uses for a missing consent; it is a lookup key, so its
// spelling has to stay.
constexpr const char* kAgreeFirst = "PlaseAgreePrivacy";
// CodeType of the sign-up window: registration and SMS-code login.
constexpr int kRegisterAndLogin = 1;

// Gives null for a field that is not bound, which SetActive accepts.
engine::GameObject* ObjectOf(const Trelm::UIFramwork::BindingComponent& data, const char* field) {
  engine::Transform* t = data.BoundTransform(field);
  return t ? t->gameObject() : nullptr;
}

void SetActive(const engine::Weak<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* o = obj.Get()) o->SetActive(on);
}

}  // namespace

// Fills the fields by name and then connects the listeners, which take their elements from those
// fields, so the bindings must come first. The strings are lookup keys and have to match the names
// in the window's binding data, odd spellings included.
void StartWindowDataComponent::GeneratorListener(StartWindow* window) {
  BackgroundRawImage = Bound<engine::RawImage>("BackgroundRawImage");
  ButtonsRootObj = ObjectOf(*this, "ButtonsRootObj");
  FBLoginButton = Bound<engine::Button>("FBLoginButton");
  FBRewardObj = ObjectOf(*this, "FBRewardObj");
  LoginButton = Bound<engine::Button>("LoginButton");
  MBRewardObj = ObjectOf(*this, "MBRewardObj");
  GuestLoginButton = Bound<engine::Button>("GuestLoginButton");
  AppleLoginButton = Bound<engine::Button>("AppleLoginButton");
  AppleRewardObj = ObjectOf(*this, "AppleRewardObj");
  ServicesButton = Bound<engine::Button>("ServicesButton");
  PrivacyToggle = Bound<engine::Toggle>("PrivacyToggle");
  IndonesiaServerisObj = ObjectOf(*this, "IndonesiaServerisObj");
  EnghisServerisObj = ObjectOf(*this, "EnghisServerisObj");
  TermsButton = Bound<engine::Button>("TermsButton");
  PolicyButton = Bound<engine::Button>("PolicyButton");
  EnghisTermsButton = Bound<engine::Button>("EnghisTermsButton");
  EnghisPolicyButton = Bound<engine::Button>("EnghisPolicyButton");
  window->AddButtonClickListener(FBLoginButton.Get(), [window] { window->OnFBLoginButtonClick(); });
  window->AddButtonClickListener(LoginButton.Get(), [window] { window->OnLoginButtonClick(); });
  window->AddButtonClickListener(GuestLoginButton.Get(), [window] { window->OnGuestLoginButtonClick(); });
  window->AddButtonClickListener(AppleLoginButton.Get(), [window] { window->OnAppleLoginButtonClick(); });
  window->AddButtonClickListener(ServicesButton.Get(), [window] { window->OnServicesButtonClick(); });
  window->AddToggleClickListener(PrivacyToggle.Get(), [window](bool isOn, engine::Toggle*) { window->OnPrivacyToggle(isOn); });
  window->AddButtonClickListener(PolicyButton.Get(), [window] { window->OnPolicyButtonClick(); });
  // The English and Indonesian blocks have their own link buttons; both pairs lead to the same two
  // handlers.
  window->AddButtonClickListener(EnghisPolicyButton.Get(), [window] { window->OnPolicyButtonClick(); });
  window->AddButtonClickListener(TermsButton.Get(), [window] { window->OnTermsButtonClick(); });
  window->AddButtonClickListener(EnghisTermsButton.Get(), [window] { window->OnTermsButtonClick(); });
}

Game::Hall::LoginLogicCtrl* StartWindow::Logic() const { return World::GetExitsLogicCtrl<Game::Hall::LoginLogicCtrl>(); }

void StartWindow::OnAwake() {
  // Comes first because the controller and user data lookups further down go through World.
  WorldManager::RestSetWorld(WorldEnum::LoginWorld);
  mDisableAnim = true;
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<StartWindowDataComponent>() : nullptr) {
    mDataComponent = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
  if (StartWindowDataComponent* data = mDataComponent.Get()) {
    if (engine::RawImage* bg = data->BackgroundRawImage.Get()) {
      auto texture = engine::Resources::Load<engine::Texture2D>(kBackgroundTexture);
      if (texture) bg->SetTexture(texture);
      else Debuger::Warn("StartWindow: the background texture {0} is missing", kBackgroundTexture);
    }
  }

  // Registered before AutoLogin runs, since the token refresh it may start reports back through
  // GetUserTokenCallBack.
  UIEventControl::AddListener(UIEventEnum::ShowLoginButtons, this, &StartWindow::OnShowLoginButtons);
  UIEventControl::AddListener(UIEventEnum::GetUserTokenCallBack, this, &StartWindow::OnGetUserTokenCallBack);
  UIEventControl::AddListener(UIEventEnum::ShowLoginFeedBack, this, &StartWindow::OnShowLoginFeedBack);

  // Defaults only where the device has no choice yet: a withdrawn consent stays withdrawn.
  if (!engine::PlayerPrefs::HasKey(Game::Hall::LoginLogicCtrl::kPrivacyStateKey))
    engine::PlayerPrefs::SetInt(Game::Hall::LoginLogicCtrl::kPrivacyStateKey, 1);
  // Saving passwords is on unless the stored text differs from "Yes". The flag is copied to the
  // user data before AutoLogin, so the sign-in code finds it set.
  if (!engine::PlayerPrefs::HasKey(kIsSaveLoginPassKey)) engine::PlayerPrefs::SetString(kIsSaveLoginPassKey, "Yes");
  if (Game::Hall::UserDataMgr* user = World::GetExitsDataCtrl<Game::Hall::UserDataMgr>())
    user->IsSavePass = engine::PlayerPrefs::GetString(kIsSaveLoginPassKey) == "Yes";

  AutoLogin();

  // The test button copies the Facebook user id; release builds have none, and the access
  // token is never copied.
  if (engine::Transform* gm = obj ? obj->transform()->Find(kGMButtonPath) : nullptr) {
    if (AppConfig::Instance().packagedVersionType() == VersionType::RELEASE) {
      gm->gameObject()->SetActive(false);
    } else if (auto* button = gm->gameObject()->GetComponent<engine::Button>()) {
      AddButtonClickListener(button, [this] { OnGMButtonClick(); });
    }
  }
}

// May run more than once for one window, so timers are guarded by their ids, with -1 meaning none.
void StartWindow::OnShow() {
  WindowBase::OnShow();
  account::AccountContext::destroyMarquee();
  clickSoundReady = false;
  // Drops a delay left from an earlier OnShow; otherwise that older timer could switch the click
  // sound on too early.
  if (clickSoundTimer_ != -1) TimerManager::RemoveTimer(clickSoundTimer_);
  clickSoundTimer_ = TimerManager::DelayCall(kClickSoundDelay, TimerBase::Callback(this, &StartWindow::OnClickSoundReady));
  StartWindowDataComponent* data = mDataComponent.Get();
  if (!data) return;
  // Set without notifying, because OnPrivacyToggle would write the value straight back to the
  // preferences.
  if (engine::Toggle* toggle = data->PrivacyToggle.Get()) toggle->SetIsOnWithoutNotify(Game::Hall::PrivacyAgreed());
  const auto language = Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage();
  // One block at most is visible; in a language other than these two, both stay hidden.
  SetActive(data->EnghisServerisObj, language == LanguageType::English);
  SetActive(data->IndonesiaServerisObj, language == LanguageType::Indonesia);
  if (engine::Button* apple = data->AppleLoginButton.Get()) apple->gameObject()->SetActive(platform::AppleSignIn::IsAvailable());
  // Polls once at once and then on the timer. The id test keeps a second OnShow from adding
  // another repeating timer.
  if (pollTimer_ == -1) {
    PollFeedBack(0);
    pollTimer_ = TimerManager::AddRepeatTimer(kFeedBackPollSeconds, 0, TimerBase::Callback(this, &StartWindow::PollFeedBack));
  }
  if (engine::Button* phone = data->LoginButton.Get())
    phone->gameObject()->SetActive(AppConfig::Instance().AppRegion == AppRegion::Indonesia);
}

void StartWindow::OnDestroy() {
  UIEventControl::RemoveListener(UIEventEnum::ShowLoginButtons, this, &StartWindow::OnShowLoginButtons);
  UIEventControl::RemoveListener(UIEventEnum::GetUserTokenCallBack, this, &StartWindow::OnGetUserTokenCallBack);
  UIEventControl::RemoveListener(UIEventEnum::ShowLoginFeedBack, this, &StartWindow::OnShowLoginFeedBack);
  if (clickSoundTimer_ != -1) TimerManager::RemoveTimer(clickSoundTimer_);
  if (pollTimer_ != -1) TimerManager::RemoveTimer(pollTimer_);
  // Back to -1, so no removed id is taken for a running timer.
  clickSoundTimer_ = pollTimer_ = -1;
  WindowBase::OnDestroy();
}

// Mutes clicks until the delay started in OnShow has passed, whatever the caller asks for.
void StartWindow::PlayClickSound(bool play) { WindowBase::PlayClickSound(play && clickSoundReady); }

void StartWindow::OnClickSoundReady(std::int32_t) {
  // The timer has fired, so its id is forgotten and neither OnShow nor OnDestroy tries to remove
  // it.
  clickSoundTimer_ = -1;
  clickSoundReady = true;
}

void StartWindow::PollFeedBack(std::int32_t) {
  // Skips the request while the feedback window is open; the timer goes on and asks again later.
  if (!account::AccountContext::loginFeedBackOpen()) account::AccountContext::sendHasNewReplayRequest();
}

// ---- automatic login ----

void StartWindow::AutoLogin() {
  if (!Game::Hall::PrivacyAgreed()) {
    // Nothing signs in without the player's consent.
    ShowLoginButtons();
    return;
  }
  // A stored type of 0, also the default, means no earlier sign-in and leads straight to
  // ReuseSavedAnswer. With another type the loading window opens first; if account data is saved,
  // the token is refreshed and OnGetUserTokenCallBack continues, otherwise the path falls through
  // to ReuseSavedAnswer with the loading window still up.
  if (engine::PlayerPrefs::GetInt(Game::Hall::LoginLogicCtrl::kLastLoginTypeKey, 0) != 0) {
    Debuger::Log("本地有登陆缓存，刷新Token，自动登陆");
    UIManager::Instance().VisibleWindow(UIManager::kLoadingWindow);
    const std::string saved = account::LoginStore::Get(account::LoginStore::kLastLoginAccountData);
    if (!saved.empty()) {
      account::AccountContext::getUserToken(saved);
      return;
    }
  } else {
    Debuger::Log("第一次登陆");
  }
  ReuseSavedAnswer();
}

void StartWindow::OnGetUserTokenCallBack(const std::any& arg) {
  // The pointer form of any_cast gives null instead of throwing when the argument is no bool. Only
  // a definite false leads on to the saved answer; true or another type brings the buttons back.
  const bool* failed = std::any_cast<bool>(&arg);
  if (failed && !*failed) {
    ReuseSavedAnswer();
    return;
  }
  ShowButtonsAndHideLoading();
}

// Last step of the automatic path. Result 0 needs nothing more here, 1 continues as if the guest
// button had been pressed, and other results, like a missing controller, give the player the
// buttons.
void StartWindow::ReuseSavedAnswer() {
  Game::Hall::LoginLogicCtrl* logic = Logic();
  if (!logic) {
    ShowButtonsAndHideLoading();
    return;
  }
  switch (logic->LoginWithAutoing()) {
    case 0: return;
    case 1: OnGuestLoginButtonClick(); return;
    default: ShowButtonsAndHideLoading(); return;
  }
}

// Used where the automatic path ends without a sign-in. The buttons come up before the loading
// window goes, so the player does not see an empty screen in between.
void StartWindow::ShowButtonsAndHideLoading() {
  ShowLoginButtons();
  UIManager::Instance().HideWindow(UIManager::kLoadingWindow);
}

void StartWindow::ShowLoginButtons() {
  StartWindowDataComponent* data = mDataComponent.Get();
  if (!data) return;
  SetActive(data->ButtonsRootObj, true);
  // Switched on separately, because an active root does not show a child that is itself inactive.
  if (engine::Button* guest = data->GuestLoginButton.Get()) guest->gameObject()->SetActive(true);
}

void StartWindow::OnShowLoginButtons(const std::any&) { ShowLoginButtons(); }

void StartWindow::OnShowLoginFeedBack(const std::any&) {
  if (StartWindowDataComponent* data = mDataComponent.Get())
    if (engine::Button* b = data->ServicesButton.Get()) b->gameObject()->SetActive(true);
}

// ---- element handlers ----

void StartWindow::OnFBLoginButtonClick() {
  StartWindowDataComponent* data = mDataComponent.Get();
  // The lock comes before the consent test, so a refused press disables the button for half a
  // second too.
  if (data) BaseT::DisableButtonFor(data->FBLoginButton.Get(), 0.5f);
  if (!Game::Hall::PrivacyAgreed()) {
    UIManager::Instance().ShowToast(kAgreeFirst);
    return;
  }
  Debuger::Log("OnFBLoginButtonClick");
  Game::Hall::LoginLogicCtrl* logic = Logic();
  if (!logic) return;
  // The Facebook answer may arrive after this window is gone; the callback tests the token before
  // it uses `this`.
  std::weak_ptr<const void> life = LifeToken();
  logic->LoginWithFaceBook([this, life](bool success) {
    if (life.expired()) return;
    if (!success) {
      UIManager::Instance().ShowToast("NeedFinishFBAthour");
      return;
    }
    engine::GameObject* obj = WindowObject.Get();
    // Cancelling has to precede the delayed call, which is tied to the same object.
    TimerManager::CancelTweens(obj);
    TimerManager::DelayCall(obj, 0.5f, [] { UIManager::Instance().VisibleWindow(UIManager::kLoadingWindow); });
  });
}

// Chooses between the password window and the sign-up window. If the last typed number has a local
// account with a stored password and saving is on, LoginWindow opens with that number; if one of
// these is missing, the SMS screen opens in registration and sign-in mode.
void StartWindow::OnLoginButtonClick() {
  if (!Game::Hall::PrivacyAgreed()) {
    UIManager::Instance().ShowToast(kAgreeFirst);
    return;
  }
  const std::string phone = engine::PlayerPrefs::GetString(Game::Hall::LoginLogicCtrl::kLastInputPhoneKey);
  bool remembered = false;
  if (!phone.empty()) {
    if (Game::Hall::LoginLogicCtrl* logic = Logic())
      for (const auto& entry : logic->GetLocalAccountList())
        if (entry.account == phone && !entry.pass.empty()) remembered = true;
  }
  if (remembered && engine::PlayerPrefs::GetString(kIsSaveLoginPassKey) == "Yes") {
    if (LoginWindow* login = UIManager::Instance().PopUpWindow<LoginWindow>()) login->RefreshBySaved(phone);
    return;
  }
  account::AccountContext::openSignUp(kRegisterAndLogin);
}

// Also called by ReuseSavedAnswer, so it must work without a press. Consent is not tested here:
// LoginWithGuest reports its absence as 3.
void StartWindow::OnGuestLoginButtonClick() {
  StartWindowDataComponent* data = mDataComponent.Get();
  if (data) BaseT::DisableButtonFor(data->GuestLoginButton.Get(), 2.0f);
  Game::Hall::LoginLogicCtrl* logic = Logic();
  if (!logic) return;
  switch (logic->LoginWithGuest()) {
    case 3: UIManager::Instance().ShowToast(kAgreeFirst); break;
    case 2: UIManager::Instance().ShowToast("NoNet"); break;
    default: break;
  }
}

void StartWindow::OnAppleLoginButtonClick() {
  // Tested before the lock, so a refused press leaves the button usable at once.
  if (!Game::Hall::PrivacyAgreed()) {
    UIManager::Instance().ShowToast(kAgreeFirst);
    return;
  }
  if (StartWindowDataComponent* data = mDataComponent.Get()) BaseT::DisableButtonFor(data->AppleLoginButton.Get(), 0.3f);
  if (Game::Hall::LoginLogicCtrl* logic = Logic()) logic->LoginWithApple();
}

void StartWindow::OnServicesButtonClick() { account::AccountContext::openLoginFeedBack(); }

void StartWindow::OnPrivacyToggle(bool isOn) {
  // Withdrawn consent is stored as 0 instead of removing the key, which is why the default in
  // OnAwake does not switch it back on.
  engine::PlayerPrefs::SetInt(Game::Hall::LoginLogicCtrl::kPrivacyStateKey, isOn ? 1 : 0);
  // Written out at once, so the choice does not depend on the app closing normally.
  engine::PlayerPrefs::Save();
}

void StartWindow::OnPolicyButtonClick() {
  if (auto* page = UIManager::Instance().PopUpWindow<PrivacyAndServiceWindow>()) page->ShowPage(1);
}

void StartWindow::OnTermsButtonClick() {
  // ShowPage treats values other than 1 as the terms; 2 has no meaning of its own.
  if (auto* page = UIManager::Instance().PopUpWindow<PrivacyAndServiceWindow>()) page->ShowPage(2);
}

void StartWindow::OnGMButtonClick() {
  FaceBookUtils* fb = FaceBookUtils::Instance();
  // Without a Facebook helper the copied text is just the "id: " label.
  platform::Clipboard::SetText("id: " + (fb ? fb->UserId() : std::string()));
  Debuger::Log("Copy Success!");
}

namespace account {

// Has to run before the first of these windows is opened. The reader names are the keys under
// which the components are found, so they must match the names in the window data. SignupWindow
// and SetPassWindow are not registered here.
void RegisterSignInWindows() {
  using namespace Trelm::UIFramwork;
  WindowRegistry::Register<StartWindow>();
  WindowRegistry::Register<PrivacyAndServiceWindow>();
  WindowRegistry::Register<LoginWindow>();
  WindowRegistry::Register<AreaCodeWindow>();
  RegisterBindingReader<StartWindowDataComponent>("StartWindowDataComponent");
  RegisterBindingReader<PrivacyAndServiceWindowDataComponent>("PrivacyAndServiceWindowDataComponent");
  RegisterBindingReader<LoginWindowDataComponent>("LoginWindowDataComponent");
  RegisterBindingReader<AreaCodeWindowDataComponent>("AreaCodeWindowDataComponent");
  RegisterBindingReader<AreaCodeItem>("AreaCodeItem");
  platform::RegisterWebViewTemplateReader();
  RegisterLoginFeedBackWindow();
}

}  // namespace account
