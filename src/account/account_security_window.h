#pragma once
// The account-security window (what is bound, the bindings with their rewards), the mobile
// binding screen, the proof screen of a guest account before a deletion, and the activation
// window of a deactivated account. Main thread only.
#include <any>
#include <string>

#include "account/account_window_parts.h"
#include "ui/framework/window_base.h"

struct CountryConfig;

class AccountSecurityWindowDataComponent : public account::AccountWindowParts {};
class BindMobileWindowDataComponent : public account::AccountWindowParts {};
class VerifyAccountWindowDataComponent : public account::AccountWindowParts {};
class ActiveAccountWindowDataComponent : public account::AccountWindowParts {};

class AccountSecurityWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kFacebookNameWidth = 13;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  void Refresh();
  AccountSecurityWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  void OnBindFaceBookCallBack(const std::any& arg);
  void OnBindAppleCallBack(const std::any& arg);
  void AskThenBind(const char* tipKey, std::function<void()> bind);

  engine::Weak<AccountSecurityWindowDataComponent> mData;
};

class BindMobileWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kConfirmLockSeconds = 1.0f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  // Set by the proof screen after opening: the binding proves ownership before a deletion.
  void SetDeleteProof(bool on) { mIsDeleteProof = on; }
  bool isDeleteProof() const { return mIsDeleteProof; }
  void GetCode();
  void Confirm();
  void ShowCountry(const CountryConfig& country);
  const account::SmsCountdown& countdown() const { return mCountdown; }
  BindMobileWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  void OnGetSMSCodeCallBack(const std::any& arg);
  void OnBindMobileCallBack(const std::any& arg);

  engine::Weak<BindMobileWindowDataComponent> mData;
  account::SmsCountdown mCountdown;
  bool mIsDeleteProof = false;
};

class VerifyAccountWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  VerifyAccountWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  void OnVerifyAccountSuccess(const std::any& arg);
  engine::Weak<VerifyAccountWindowDataComponent> mData;
};

class ActiveAccountWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  // Signs in again with the activation flag, by the record's login kind.
  void Sure();
  ActiveAccountWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  engine::Weak<ActiveAccountWindowDataComponent> mData;
};

namespace account {
// Registers the sign-up, security and deletion windows and their data components' readers.
void RegisterAccountSecurityWindows();
// The sign-in's hooks that open the sign-up window in a mode and the activation window.
void InstallAccountWindowHooks();
}  // namespace account
