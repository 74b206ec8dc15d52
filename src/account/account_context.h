#pragma once
// What the account layer hands to services that live above it (the hall's settings logic, message
// manager and feedback data, the Ludo game data, the head manager) and to the account record while
// it is being built. Each owner installs its function when it starts; until then the default logs
// once that nobody is listening and drops the call (the queries answer a default).
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct CountryConfig;

namespace KorvelDomino::Hall {
class BankruptProtectResponse;
class BankruptProtectInfoPub;
}  // namespace KorvelDomino::Hall

namespace engine {
class Sprite;
}

namespace account {

struct AccountContext {
  // The hall message manager's push-token report; it sends only a token that is not empty.
  // Default: nobody reports.
  static inline std::function<void(const std::string& pushToken)> savePushToken = [](const std::string&) {};
  // The settings logic's logout completion (OnLoginOutSuccessCallBack): back to the login world.
  static std::function<void()> loginOutSuccess;
  // The feedback data's FAQ document address (FeedBackDataMgr faqFileName).
  static std::function<void(const std::string& address)> setFaqFileName;
  // The Ludo game data's raw Facebook friends answer (GameData faceboolListStr), when the game
  // data exists.
  static std::function<void(const std::string& text)> setFacebookFriends;
  // The account record's nickname (UserDataMgr nickName).
  static std::function<void(const std::string& name)> setNickName;
  // The head manager's test head for Facebook test logins.
  static std::function<void(std::shared_ptr<engine::Sprite> head)> setTestHead;

  // The account record's login kind (LoginType: FACEBOOK is 3) and whether the current
  // sign-in was automatic. Defaults: no login kind, not automatic.
  static inline std::function<int()> loginType = [] { return 0; };
  static inline std::function<bool()> isAutoLogin = [] { return false; };

  // ---- sign-in: services of the account and hall features that come later ----
  // The user logic's token refresh (UserLogicCtrl GetUserToken) of the saved login answer; it
  // stores the fresh token into the saved answer and answers with the window event
  // GetUserTokenCallBack (false: refreshed, true: failed). Default: logs once and answers
  // GetUserTokenCallBack(true), so the automatic login shows the buttons.
  static std::function<void(const std::string& savedAnswer)> getUserToken;
  // The account-activation window (code 316 in the login world). Default: logs once.
  static std::function<void()> openAccountActivation;
  // Account security is switching to another linked account. Default: false.
  static inline std::function<bool()> isChangeLogin = [] { return false; };
  // The sign-up window opened in a mode (CodeType: 1 register and SMS login, 2 forgotten
  // password). Default: logs once.
  static std::function<void(int codeType)> openSignUp;
  // The sign-up window's phone input while that window is open; none otherwise.
  static inline std::function<std::optional<std::string>()> signUpPhoneText = [] { return std::optional<std::string>(); };
  // The country display of the sign-up and bind-phone windows, each only while open.
  // Default: nothing is open.
  static inline std::function<void(const CountryConfig& country)> refreshSignUpCountry = [](const CountryConfig&) {};
  static inline std::function<void(const CountryConfig& country)> refreshBindPhoneCountry = [](const CountryConfig&) {};
  // The login-feedback window. Default: logs once.
  static std::function<void()> openLoginFeedBack;
  // Whether the login-feedback window is open. Default: false.
  static inline std::function<bool()> loginFeedBackOpen = [] { return false; };
  // The feedback message manager's new-reply query (FeedBackMsgMgr SendHasNewReplayRequest).
  // Default: logs once.
  static std::function<void()> sendHasNewReplayRequest;
  // The daily-sign data's server date (netTime, short date text). Default: logs once.
  static std::function<void(const std::string& shortDate)> setDailySignNetTime;

  // The bankruptcy service's aid answer and aid-state push, handed over unchanged.
  // Default: logs once and drops them.
  static std::function<void(const KorvelDomino::Hall::BankruptProtectResponse& answer)> bankruptProtect;
  static std::function<void(const KorvelDomino::Hall::BankruptProtectInfoPub& push)> bankruptCache;

  // ---- account security ----
  // The items-received window with one reward item (goods id, count). Default: logs once.
  static std::function<void(std::int32_t goodsId, std::int64_t count)> showRewardItem;

  // Puts every hook back to its default (tests).
  static void Reset();
  // Puts only the token refresh back to its default (its owner is gone).
  static void ResetGetUserToken();
};

}  // namespace account
