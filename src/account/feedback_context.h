#pragma once
// What the feedback conversation window (shown before sign-in as well as in the hall) needs of
// the hall's feedback logic and of the profile feature's head controls, which live above the
// account layer. Each owner installs its functions while its managers exist; until then the
// defaults log once and answer as if there were no messages. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/util/hook_registry.h"

namespace engine {
class GameObject;
}

namespace account {

// One message of the conversation.
struct FeedbackMsgModel {
  int32_t id = 0;
  std::string content;
  // Milliseconds since 1970 as the server writes them.
  std::string feedbackTime;
  std::string imageUrl;
  // True for a reply of the service team.
  bool isReply = false;
};

struct FeedBackContext {
  // FeedBackLogicCtrl::GetLoginFeedBackMsgList: the newest page (isOnePage) or the page before
  // the oldest held message.
  static std::function<void(int32_t pageSize, bool isOnePage)> getLoginFeedBackMsgList;
  KORVEL_HOOK(FeedBackContext, getLoginFeedBackMsgList, "Game::Hall::FeedBackLogicCtrl");
  // FeedBackLogicCtrl::SendLoginFDMsg: 1 (nothing sent) for an empty text, else 0.
  static std::function<int32_t(const std::string& text, const std::string& imageUrl)> sendLoginFDMsg;
  KORVEL_HOOK(FeedBackContext, sendLoginFDMsg, "Game::Hall::FeedBackLogicCtrl");
  // The held conversation, sorted by id; empty without the feedback data.
  static std::function<std::vector<FeedbackMsgModel>()> messages;
  KORVEL_HOOK(FeedBackContext, messages, "Game::Hall::FeedBackDataMgr");
  // Clears FeedBackDataMgr::HasNewMsg.
  static std::function<void()> clearHasNewMsg;
  KORVEL_HOOK(FeedBackContext, clearHasNewMsg, "Game::Hall::FeedBackDataMgr");

  // Every function back to its default.
  static void Reset();
};

}  // namespace account
