#include "account/feedback_context.h"

#include "core/util/missing_service.h"

namespace account {

std::function<void(int32_t, bool)> FeedBackContext::getLoginFeedBackMsgList;
std::function<int32_t(const std::string&, const std::string&)> FeedBackContext::sendLoginFDMsg;
std::function<std::vector<FeedbackMsgModel>()> FeedBackContext::messages;
std::function<void()> FeedBackContext::clearHasNewMsg;

void FeedBackContext::Reset() {
  getLoginFeedBackMsgList = core::MissingAction<int32_t, bool>("FeedBackLogicCtrl.GetLoginFeedBackMsgList");
  // Without the feedback logic nothing can be sent: answered as refused.
  sendLoginFDMsg = core::MissingService<int32_t, const std::string&, const std::string&>(
      "FeedBackLogicCtrl.SendLoginFDMsg", 1);
  messages = core::MissingService<std::vector<FeedbackMsgModel>>("FeedBackDataMgr.mLoginFeedbackMsgList");
  clearHasNewMsg = core::MissingAction<>("FeedBackDataMgr.HasNewMsg");
}

namespace {
// Must stay below the four definitions: within one source file statics are initialised in order,
// so Reset assigns to functions that are already constructed.
[[maybe_unused]] const bool kDefaults = (FeedBackContext::Reset(), true);
}  // namespace

}  // namespace account
