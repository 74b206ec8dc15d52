#include "account/account_context.h"

#include <memory>

#include "core/log/debuger.h"

namespace account {

namespace {
// A default that says once that the call went nowhere.
template <class... A>
std::function<void(A...)> Unset(const char* name) {
  auto said = std::make_shared<bool>(false);
  return [name, said](A...) {
    if (*said) return;
    *said = true;
    Debuger::Warn("{0} is not installed yet; the call is dropped", name);
  };
}
}  // namespace

std::function<void()> AccountContext::loginOutSuccess;
std::function<void(const std::string&)> AccountContext::setFaqFileName;
std::function<void(const std::string&)> AccountContext::setFacebookFriends;
std::function<void(const std::string&)> AccountContext::setNickName;
std::function<void(std::shared_ptr<engine::Sprite>)> AccountContext::setTestHead;

void AccountContext::Reset() {
  loginOutSuccess = Unset<>("OnLoginOutSuccessCallBack");
  setFaqFileName = Unset<const std::string&>("FeedBackDataMgr.faqFileName");
  setFacebookFriends = Unset<const std::string&>("GameData.faceboolListStr");
  setNickName = Unset<const std::string&>("UserDataMgr.nickName");
  setTestHead = Unset<std::shared_ptr<engine::Sprite>>("HeadManager test head");
  savePushToken = [](const std::string&) {};
  loginType = [] { return 0; };
  isAutoLogin = [] { return false; };
}

namespace {
// The defaults, in place before anything runs.
[[maybe_unused]] const bool kDefaults = (AccountContext::Reset(), true);
}  // namespace

}  // namespace account
