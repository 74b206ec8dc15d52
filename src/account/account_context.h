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

#include "core/util/hook_registry.h"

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
  static inline std::function<void(const std::string& pushToken)> savePushToken = core::Standby([](const std::string&) {});
  KORVEL_HOOK(AccountContext, savePushToken, "Game::Hall::HallMsgMgr");
  // The settings logic's logout completion (OnLoginOutSuccessCallBack): back to the login world.
  static std::function<void()> loginOutSuccess;
  KORVEL_HOOK(AccountContext, loginOutSuccess, "Game::Hall::GameSettingLogicCtrl");
  // The feedback data's FAQ document address (FeedBackDataMgr faqFileName).
  static std::function<void(const std::string& address)> setFaqFileName;
  KORVEL_HOOK(AccountContext, setFaqFileName, "Game::Hall::FeedBackDataMgr");
  // The Ludo game data's raw Facebook friends answer (GameData faceboolListStr), when the game
  // data exists.
  static std::function<void(const std::string& text)> setFacebookFriends;
  KORVEL_HOOK_AWAITS(AccountContext, setFacebookFriends, "GameData (the Ludo game data)");
  // The account record's nickname (UserDataMgr nickName).
  static std::function<void(const std::string& name)> setNickName;
  KORVEL_HOOK(AccountContext, setNickName, "Game::Hall::UserDataMgr");

  // The account record's login kind (LoginType: FACEBOOK is 3) and whether the current
  // sign-in was automatic. Defaults: no login kind, not automatic.
  static inline std::function<int()> loginType = core::Standby([] { return 0; });
  KORVEL_HOOK(AccountContext, loginType, "Game::Hall::UserDataMgr");
  static inline std::function<bool()> isAutoLogin = core::Standby([] { return false; });
  KORVEL_HOOK(AccountContext, isAutoLogin, "Game::Hall::UserDataMgr");

  // ---- sign-in: services of the account and hall features that come later ----
  // The user logic's token refresh (UserLogicCtrl GetUserToken) of the saved login answer; it
  // stores the fresh token into the saved answer and answers with the window event
  // GetUserTokenCallBack (false: refreshed, true: failed). Default: logs once and answers
  // GetUserTokenCallBack(true), so the automatic login shows the buttons.
  static std::function<void(const std::string& savedAnswer)> getUserToken;
  KORVEL_HOOK(AccountContext, getUserToken, "Game::Hall::UserLogicCtrl");
  // The account-activation window (code 316 in the login world). Default: logs once.
  static std::function<void()> openAccountActivation;
  KORVEL_HOOK(AccountContext, openAccountActivation, "Game::Hall::AccountSecurityWindow");
  // Account security is switching to another linked account. Default: false.
  static inline std::function<bool()> isChangeLogin = core::Standby([] { return false; });
  KORVEL_HOOK(AccountContext, isChangeLogin, "Game::Hall::AccountSecurityLogicCtrl");
  // The sign-up window opened in a mode (CodeType: 1 register and SMS login, 2 forgotten
  // password). Default: logs once.
  static std::function<void(int codeType)> openSignUp;
  KORVEL_HOOK(AccountContext, openSignUp, "Game::Hall::AccountSecurityWindow");
  // The sign-up window's phone input while that window is open; none otherwise.
  static inline std::function<std::optional<std::string>()> signUpPhoneText = core::Standby([] { return std::optional<std::string>(); });
  KORVEL_HOOK(AccountContext, signUpPhoneText, "SignupWindow");
  // The country display of the sign-up and bind-phone windows, each only while open.
  // Default: nothing is open.
  static inline std::function<void(const CountryConfig& country)> refreshSignUpCountry = core::Standby([](const CountryConfig&) {});
  KORVEL_HOOK(AccountContext, refreshSignUpCountry, "SignupWindow");
  static inline std::function<void(const CountryConfig& country)> refreshBindPhoneCountry = core::Standby([](const CountryConfig&) {});
  KORVEL_HOOK(AccountContext, refreshBindPhoneCountry, "BindMobileWindow");
  // The login-feedback window. Default: logs once.
  static std::function<void()> openLoginFeedBack;
  KORVEL_HOOK(AccountContext, openLoginFeedBack, "Game::Hall::LoginFeedBackWindow");
  // Whether the login-feedback window is open. Default: false.
  static inline std::function<bool()> loginFeedBackOpen = core::Standby([] { return false; });
  KORVEL_HOOK(AccountContext, loginFeedBackOpen, "Game::Hall::LoginFeedBackWindow");
  // The feedback message manager's new-reply query (FeedBackMsgMgr SendHasNewReplayRequest).
  // Default: logs once.
  static std::function<void()> sendHasNewReplayRequest;
  KORVEL_HOOK(AccountContext, sendHasNewReplayRequest, "Game::Hall::FeedBackMsgMgr");
  // The daily-sign data's server date (netTime, short date text). Default: logs once.
  static std::function<void(const std::string& shortDate)> setDailySignNetTime;
  KORVEL_HOOK(AccountContext, setDailySignNetTime, "Game::Hall::InstallSignIn (EventDailySignDataMgr)");

  // The bankruptcy service's aid answer and aid-state push, handed over unchanged.
  // Default: logs once and drops them.
  static std::function<void(const KorvelDomino::Hall::BankruptProtectResponse& answer)> bankruptProtect;
  KORVEL_HOOK(AccountContext, bankruptProtect, "BankruptFacade");
  static std::function<void(const KorvelDomino::Hall::BankruptProtectInfoPub& push)> bankruptCache;
  KORVEL_HOOK(AccountContext, bankruptCache, "BankruptFacade");

  // ---- account security ----
  // The items-received window with one reward item (goods id, count). Default: logs once.
  static std::function<void(std::int32_t goodsId, std::int64_t count)> showRewardItem;
  KORVEL_HOOK(AccountContext, showRewardItem, "Game::Hall::HallMsgMgr");

  // The marquee band is destroyed when the start screen shows (MarqueeFacade::DestroyMarquee).
  // Default: logs once.
  static std::function<void()> destroyMarquee;
  KORVEL_HOOK(AccountContext, destroyMarquee, "Game::Hall::MarqueeFacade");

  // Puts every hook back to its default (tests).
  static void Reset();
  // Puts only the token refresh back to its default (its owner is gone).
  static void ResetGetUserToken();
};

}  // namespace account
