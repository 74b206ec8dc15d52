#pragma once
// Sign-in: turns the player's choice of a login kind (phone and password, guest, Facebook, Apple;
// the SMS-code login is started by the sign-up logic) or the saved answer of the previous start
// into an accepted login answer, saves it for the next start, connects the game connection to the
// game server the answer names (trying the answer's alternate addresses within a budget of
// attempts, each guarded by an 80 s timer) and, once it opens, hands over to the hall login
// through the connection's hallLogin hook. Windows call the entry operations and learn the
// outcome through toasts, dialogs and window events (ShowLoginButtons, ShowLoginFeedBack,
// FaceBookCallBack, VerifySMSCodeCallBack).
//
// The host lookup that feeds the connection reports runs on the task pool; an attempt never
// waits for it. A logic controller of the hall world. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/login_data_model.h"
#include "core/world.h"

struct CountryConfig;

namespace Game::Hall {

class UserDataMgr;
class LoginMsgMgr;

// One remembered phone account.
struct LocalAccountModel {
  std::string account;  // phone number
  std::string pass;     // plain password; kept only in the protected storage
};

class LoginLogicCtrl : public ILogicBehaviour {
 public:
  static constexpr float kConnectTimeoutSeconds = 80;
  static constexpr float kRetryDelaySeconds = 1;
  // The most attempts one login answer buys, however many alternates it lists.
  static constexpr std::int32_t kMaxConnectCount = 10;
  static constexpr const char* kPrivacyStateKey = "privacyState";
  static constexpr const char* kLastLoginTypeKey = "lasetLoginType";
  static constexpr const char* kLastInputPhoneKey = "LastInputPhone";
  static constexpr const char* kLastLoginCountryKey = "lasetLoginCountry";

  // What a host lookup found: every address as text, or the error.
  struct HostLookupResult {
    std::vector<std::string> addresses;
    std::string error;
  };
  // The system's lookup (getaddrinfo). Runs on a worker thread.
  static HostLookupResult SystemHostLookup(const std::string& host);
  // The lookup the attempts use (tests slow it down or script it). Called on a worker thread.
  static inline std::function<HostLookupResult(const std::string& host)> hostLookup = &SystemHostLookup;

  void OnCreate() override;
  void OnDestroy() override;

  // ---- entry operations; results are the codes the windows turn into toasts ----
  // 1 empty phone, 2 empty password, 3 no consent, 0 sent.
  int LoginWithMobile(const std::string& account, const std::string& pass, bool isActiveAccount);
  // 2 no network, 3 no consent, 0 sent.
  int LoginWithGuest();
  // 3 no consent, 0 started; `loginResult` gets the sign-in's success flag.
  int LoginWithFaceBook(std::function<void(bool success)> loginResult);
  void LoginWithApple();
  // Reuses the saved answer: 0 started, 1 no saved login kind (or an unreadable saved answer),
  // 2 no saved answer.
  int LoginWithAutoing();
  // The remembered phone accounts; empty when none are saved or the saved list does not read.
  std::vector<LocalAccountModel> GetLocalAccountList();
  void LocalAccountSave(const std::string& account, const std::string& pass);
  // Forgets every remembered entry of the number (with or without its leading "0").
  void LocalAccountRemove(const std::string& account);
  // The last picked country (18 when none) into the record; its table row, or null.
  std::shared_ptr<CountryConfig> LoadLastSelectCountry();
  // True once per device for the phone, Apple and Facebook kinds; false for the others.
  bool IsAllowPopLoginTipsByLoginType(int loginType);

  // ---- the answers ----
  void LoginSuccess(LoginDataModel loginData, const std::string& loginDataJson);
  void LoginError(int code, const std::string& resultMsg);
  // The login did not get through: the loading window hides and the start screen shows its
  // buttons and its feedback entry again.
  void LoginFialed();

  // ---- the game connection ----
  void StartConnectServer();

  // ---- state ----
  UserDataMgr* mUserData = nullptr;
  LoginMsgMgr* mLoginMsg = nullptr;
  std::int32_t socketConnectTimerid = -1;
  std::int64_t startFbLoginTime = 0;
  std::string lastLoginMobile;
  std::string lastMobilePass;
  // The last Apple sign-in's user id and identity token (in memory only), for a sign-in again
  // with the activation flag.
  std::string appleUserId;
  std::string appleToken;
  // The addresses of the last host lookup that finished, each followed by "|"; "" before one.
  std::string dns;
  std::int32_t MaxConnectCount = 1;
  std::int32_t CurConnectCount = 0;
  std::int32_t retryTimerId() const { return retryTimerId_; }
  // Lookups started and not yet finished.
  int pendingLookups() const { return pendingLookups_; }

 private:
  void SaveLoginData(const LoginDataModel& loginData, const std::string& loginDataJson);
  void OnSocketOpened();
  void OnSocketError(const std::string& error);
  void OnConnectTimer(std::int32_t timerId);
  void OnRetryTimer(std::int32_t timerId);
  void CancelConnectTimer();
  void CancelRetryTimer();
  void StartHostLookup(const std::string& host);
  // Closes the game connection and any attempt under way without a report of its own.
  void CloseGameConnection();
  UserDataMgr* User();
  LoginMsgMgr* Msg();

  std::int32_t retryTimerId_ = -1;
  int pendingLookups_ = 0;
};

// Whether the player agrees to the privacy policy and terms ("privacyState" 1).
bool PrivacyAgreed();

}  // namespace Game::Hall
