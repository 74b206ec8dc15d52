#pragma once
// The number-and-code screen (SMS sign-in and registration, forgotten password, the deletion
// proof by SMS code) and the password screen that follows a checked code. Main thread only.
#include <any>
#include <string>

#include "account/account_window_parts.h"
#include "ui/framework/window_base.h"

struct CountryConfig;

class SignupWindowDataComponent : public account::AccountWindowParts {};
class SetPassWindowDataComponent : public account::AccountWindowParts {};

class SignupWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kConfirmLockSeconds = 1.5f;  // 1 s, then 0.5 s more after the checks

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  // Opens the screen in a mode (CodeType).
  void SetCodeType(int codeType);
  void Confirm(bool isActiveAccount);
  void GetCode();
  void ShowCountry(const CountryConfig& country);

  int codeType() const { return mCodeType; }
  const account::SmsCountdown& countdown() const { return mCountdown; }
  SignupWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  void OnGetSMSCodeCallBack(const std::any& arg);
  void OnVerifySMSCodeCallBack(const std::any& arg);
  void OnVerifyAccountSuccess(const std::any& arg);

  engine::Weak<SignupWindowDataComponent> mData;
  int mCodeType = 1;
  account::SmsCountdown mCountdown;
};

class SetPassWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kLoginLockSeconds = 0.5f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  void SetData(int codeType, const std::string& mobile, const std::string& smsCode);
  void Confirm();
  SetPassWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  void OnModifyPassCallBack(const std::any& arg);

  engine::Weak<SetPassWindowDataComponent> mData;
  int mCodeType = 1;
  std::string mMobile;
  std::string mSmsCode;
};
