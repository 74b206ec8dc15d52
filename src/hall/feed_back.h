#pragma once
// The player's conversation with the service team, as the hall world keeps it: the data (the
// held messages sorted by id, the paging cursor, the unseen-reply flag behind the feedback red
// dot, the FAQ document's name), the HTTP requests (message pages, sending, the unseen-reply
// check, the object-storage upload address) and the logic between them and the windows.
//
// While they exist these managers are what the account layer's conversation window
// (account::FeedBackContext), the start window's reply check, the FAQ address answer, the red
// dot and the object-storage upload reach. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/feedback_context.h"
#include "core/world.h"

namespace Game::Hall {

using account::FeedbackMsgModel;

// The "data" of a message-list answer.
struct FeedbackMsgHttpData {
  int32_t lastMessageId = 0;
  std::vector<FeedbackMsgModel> messages;

  // None (one log line) when `data` is not an object or holds no "messages" array. Entries
  // that are not objects or have no integer "id" are left out (one log line for the answer).
  static std::optional<FeedbackMsgHttpData> Read(const nlohmann::json& data);
};

class FeedBackDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override;
  // World exit (and every clearing of the data caches): nothing held.
  void OnDestroy() override;

  bool HasNewMsg = false;
  int32_t LastMsgId = 0;
  std::vector<FeedbackMsgModel> mLoginFeedbackMsgList;
  std::string faqFileName;
};

class FeedBackMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kMessageListPath = "/account/feedback/messageList";
  static constexpr const char* kSavePath = "/account/feedback/save";
  static constexpr const char* kHasNewReplayPath = "/account/feedback/hasNewReplay";
  // The service's path ends in two blanks; a blank may not stand in an address, so they go
  // out percent-encoded.
  static constexpr const char* kUploadFileUrlPath = "/account/common/uploadFileUrl%20%20";

  using AddressAction = std::function<void(const std::string& uploadUrl, const std::string& fileUrl)>;

  void OnCreate() override;
  void OnDestroy() override;

  void SendGetLoginFeelBackMsgListRequest(int32_t lastMessageId, int32_t count);
  void SendLoginFeedBackMsgRequest(const std::string& content, const std::string& imageUrl);
  void SendHasNewReplayRequest();
  // `action` is called once: with the two addresses, or with two empty texts when the
  // service refused or the request failed.
  void SendGetFileUploadSignURLRequest(AddressAction action);

  void OnMessageList(const std::string& text);
  void OnSave(const std::string& text);
  void OnHasNewReplay(const std::string& text);
};

class FeedBackLogicCtrl : public ILogicBehaviour {
 public:
  // A page asks for the newest messages while fewer than this many are held.
  static constexpr size_t kFirstPageBelow = 4;

  void OnCreate() override;
  void OnDestroy() override;

  void GetLoginFeedBackMsgList(int32_t pageSize, bool isOnePage);
  void GetLoginFeedBackMsgListCallBack(const std::vector<FeedbackMsgModel>& messages, int32_t lastMessageId);
  // 1 and nothing sent for an empty text; else sent, 0.
  int32_t SendLoginFDMsg(const std::string& text, const std::string& imageUrl);
  void SendLoginFDMsgCallBack(int32_t resultCode);
};

}  // namespace Game::Hall
