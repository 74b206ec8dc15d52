#include "account/account_context.h"

#include <memory>

#include "core/log/debuger.h"
#include "core/util/hook_registry.h"
#include "ui/framework/ui_event_control.h"

namespace account {

namespace {
// A default that says once that the call went nowhere.
template <class... A>
std::function<void(A...)> Unset(const char* name) {
  auto said = std::make_shared<bool>(false);
  return core::Standby([name, said](A...) {
    if (*said) return;
    *said = true;
    Debuger::Warn("{0} is not installed yet; the call is dropped", name);
  });
}
}  // namespace

std::function<void()> AccountContext::loginOutSuccess;
std::function<void(const std::string&)> AccountContext::setFaqFileName;
std::function<void(const std::string&)> AccountContext::setFacebookFriends;
std::function<void(const std::string&)> AccountContext::setNickName;
std::function<void(const std::string&)> AccountContext::getUserToken;
std::function<void()> AccountContext::openAccountActivation;
std::function<void(int)> AccountContext::openSignUp;
std::function<void()> AccountContext::openLoginFeedBack;
std::function<void()> AccountContext::sendHasNewReplayRequest;
std::function<void(const std::string&)> AccountContext::setDailySignNetTime;
std::function<void(const KorvelDomino::Hall::BankruptProtectResponse&)> AccountContext::bankruptProtect;
std::function<void(std::int32_t, std::int64_t)> AccountContext::showRewardItem;
std::function<void(const KorvelDomino::Hall::BankruptProtectInfoPub&)> AccountContext::bankruptCache;
std::function<void()> AccountContext::destroyMarquee;

void AccountContext::ResetGetUserToken() {
  auto refreshMissing = Unset<const std::string&>("UserLogicCtrl.GetUserToken");
  // Without a refresh the saved token cannot be trusted: answered as a failed refresh.
  getUserToken = core::Standby([refreshMissing](const std::string& saved) {
    refreshMissing(saved);
    UIEventControl::Dispatch(UIEventEnum::GetUserTokenCallBack, true);
  });
}

void AccountContext::Reset() {
  loginOutSuccess = Unset<>("OnLoginOutSuccessCallBack");
  setFaqFileName = Unset<const std::string&>("FeedBackDataMgr.faqFileName");
  setFacebookFriends = Unset<const std::string&>("GameData.faceboolListStr");
  setNickName = Unset<const std::string&>("UserDataMgr.nickName");
  savePushToken = core::Standby([](const std::string&) {});
  ResetGetUserToken();
  bankruptProtect = Unset<const KorvelDomino::Hall::BankruptProtectResponse&>("BankruptFacade.OnBankruptProtect");
  bankruptCache = Unset<const KorvelDomino::Hall::BankruptProtectInfoPub&>("BankruptFacade.OnBankruptCache");
  openAccountActivation = Unset<>("AccountActivationWindow");
  isChangeLogin = core::Standby([] { return false; });
  openSignUp = Unset<int>("RegisterWindow");
  signUpPhoneText = core::Standby([] { return std::optional<std::string>(); });
  refreshSignUpCountry = core::Standby([](const CountryConfig&) {});
  refreshBindPhoneCountry = core::Standby([](const CountryConfig&) {});
  openLoginFeedBack = Unset<>("LoginFeedBackWindow");
  loginFeedBackOpen = core::Standby([] { return false; });
  sendHasNewReplayRequest = Unset<>("FeedBackMsgMgr.SendHasNewReplayRequest");
  setDailySignNetTime = Unset<const std::string&>("DailySignDataMgr.netTime");
  loginType = core::Standby([] { return 0; });
  showRewardItem = Unset<std::int32_t, std::int64_t>("ItemsGetWindow.ShowItems");
  isAutoLogin = core::Standby([] { return false; });
  destroyMarquee = Unset<>("MarqueeFacade.DestroyMarquee");
}

namespace {
// The defaults, in place before anything runs.
[[maybe_unused]] const bool kDefaults = (AccountContext::Reset(), true);
}  // namespace

}  // namespace account
