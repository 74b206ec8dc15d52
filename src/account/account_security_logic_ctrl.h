#pragma once
// Account security: binds a mobile number, a Facebook or an Apple account to the signed-in game
// account (each binding rewarded once), proves ownership before a deletion (a guest by binding,
// others by signing in again with their own kind), switches to the account that already owns a
// Facebook or Apple identity, and handles the deletion's answer. It answers the AccountSecurity
// red dot (seen once the security window was created since the app started) and tells the
// sign-in whether a switch of accounts is under way. A logic controller of the hall world; main
// thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "account/account_security_types.h"
#include "core/world.h"

namespace Game::Hall {

class AccountSecurityMsgMgr;

class AccountSecurityLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  // 1 the password breaks the rule; 2 number shorter than 5 characters; 3 empty SMS code; 0 sent.
  int BindMobileAccount(const std::string& mobile, const std::string& pass, const std::string& smsCode,
                        bool isDeteAcctBindOperation);
  void BindFaceBook(bool isDeleteBindOperation);
  void BindApple(std::function<void(bool bindCallback)> callback, bool isDeleteBindOperation);
  void VerifyAccountIsBindFaceBook();
  void VerifyAccountIsBindApple();
  void VerifyAccountIsBindMobile(const std::string&, const std::string&) {}

  // ---- answers ----
  void BindMobileCallBack(int code, const std::optional<RewardDataHttpModel>& reward, bool isDeteAcctBindOperation);
  void BindFaceBookSuccess(const BindRewardHttpModel& model, bool isDeleteBindOperation);
  void BindAppleSuccess(bool isDeteAcctBindOperation);
  void BindFialed(int code, bool isDeleteBindOperation);
  void VerifySuccess(int type);
  void OnDeleteAccountResult(bool isSuccess, int code);

  // Signs in again as the account that owns the identity (FACEBOOK or APPLE); other kinds are
  // logged and change nothing.
  void ChangeAccount(int loginType);
  // The record's and the saved login answer's login kind and bind flag.
  void ReSetLocalLoginType(int loginType);

  AccountSecurityMsgMgr* mMsgMgr = nullptr;
  std::string mMobilePhone;
  std::string mAreaCode;
  bool isAlreadShowBindRed = false;
  bool isChangeLogin = false;

 private:
  AccountSecurityMsgMgr* Msg();
  void RefreshBindRedDot();
  void RefreshCurrency();
  // The deleted account leaves the device: remembered entries, last number, saved answer, token.
  void ForgetDeletedAccount();

  // The password of the mobile binding under way, remembered only once the binding is accepted.
  std::string mPendingPass;
  std::string mAppleUserId;
  std::string mAppleToken;
};

// A logic controller of the hall world with no behaviour.
class BindAccountLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}
  void BindAccountAndVerify() {}
};

}  // namespace Game::Hall
