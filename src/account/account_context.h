#pragma once
// What the account layer hands to services that live above it (the hall's settings logic, message
// manager and feedback data, the Ludo game data, the head manager) and to the account record while
// it is being built. Each owner installs its function when it starts; until then the default logs
// once that nobody is listening and drops the call (the queries answer a default).
// Main thread only.
#include <functional>
#include <memory>
#include <string>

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

  // Puts every hook back to its default (tests).
  static void Reset();
};

}  // namespace account
