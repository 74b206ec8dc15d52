#pragma once
// The first screen of the app and the screen a player returns to after logging out. On its
// creation it tries to sign in without asking: with the saved login answer of the previous
// start (after the user logic refreshed its token), or as a guest on a device that never
// signed in. Only when that is not possible, or fails, does it show the login buttons
// (Facebook, phone, guest, Apple). It also carries the privacy-consent toggle with the links to
// the privacy policy and the terms, and the entry to the login-feedback window.
//
// Consent defaults ("privacyState" 1, "IsSaveLoginPass" "Yes") are written only where the
// device has none, so a withdrawn consent stays withdrawn: then nothing signs in by itself and
// every button answers "PlaseAgreePrivacy". Main thread.
#include <any>
#include <cstdint>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Toggle;
}  // namespace engine

namespace Game::Hall {
class LoginLogicCtrl;
}

class StartWindow;

class StartWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::RawImage> BackgroundRawImage;
  // Parent of the login buttons; hidden in the template.
  engine::Weak<engine::GameObject> ButtonsRootObj;
  engine::Weak<engine::Button> FBLoginButton;
  engine::Weak<engine::GameObject> FBRewardObj;
  // The phone login.
  engine::Weak<engine::Button> LoginButton;
  engine::Weak<engine::GameObject> MBRewardObj;
  engine::Weak<engine::Button> GuestLoginButton;
  engine::Weak<engine::Button> AppleLoginButton;
  engine::Weak<engine::GameObject> AppleRewardObj;
  // The login-feedback entry; hidden until the login logic asks for it.
  engine::Weak<engine::Button> ServicesButton;
  engine::Weak<engine::Toggle> PrivacyToggle;
  // The consent line in Indonesian and in English.
  engine::Weak<engine::GameObject> IndonesiaServerisObj;
  engine::Weak<engine::GameObject> EnghisServerisObj;
  engine::Weak<engine::Button> TermsButton;
  engine::Weak<engine::Button> PolicyButton;
  engine::Weak<engine::Button> EnghisTermsButton;
  engine::Weak<engine::Button> EnghisPolicyButton;
  void GeneratorListener(StartWindow* window);
};

class StartWindow : public Trelm::UIFramwork::WindowBase {
 public:
  // The packaged background texture (a resource path, without extension).
  static constexpr const char* kBackgroundTexture = "Imgs/Login/bg_login_linshi";
  // The test button of non-release builds.
  static constexpr const char* kGMButtonPath = "UIContent/GMButton";
  static constexpr float kClickSoundDelay = 0.2f;
  static constexpr std::uint32_t kFeedBackPollSeconds = 30;
  static constexpr const char* kIsSaveLoginPassKey = "IsSaveLoginPass";

  void OnAwake() override;
  void OnShow() override;
  void OnDestroy() override;
  // No click sound while the window has just been shown.
  void PlayClickSound(bool play) override;

  // Activates the buttons' root and the guest button.
  void ShowLoginButtons();

  void OnFBLoginButtonClick();
  void OnLoginButtonClick();
  void OnGuestLoginButtonClick();
  void OnAppleLoginButtonClick();
  void OnServicesButtonClick();
  void OnPrivacyToggle(bool isOn);
  void OnPolicyButtonClick();
  void OnTermsButtonClick();
  void OnGMButtonClick();

  StartWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }
  bool clickSoundReady = true;

 private:
  void AutoLogin();
  void ReuseSavedAnswer();
  void OnShowLoginButtons(const std::any& arg);
  void OnGetUserTokenCallBack(const std::any& arg);
  void OnShowLoginFeedBack(const std::any& arg);
  void OnClickSoundReady(std::int32_t timerId);
  void PollFeedBack(std::int32_t timerId);
  void ShowButtonsAndHideLoading();
  Game::Hall::LoginLogicCtrl* Logic() const;

  engine::Weak<StartWindowDataComponent> mDataComponent;
  std::int32_t clickSoundTimer_ = -1;
  std::int32_t pollTimer_ = -1;
};

namespace account {
// Registers the sign-in windows by class name and their data components' template readers
// (called by RegisterAccountWindows).
void RegisterSignInWindows();
}  // namespace account
