#pragma once
// The feedback side of the scripted account service: the conversation with the service team
// (pages of messages, sending, the new-reply check), the object-storage upload address and the
// storage itself (a PUT to the signed address). Requests are read as protected requests; what a
// test changes (codes, the held messages, silence) takes effect for the next request.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "loopback/loopback_service.h"
#include "loopback/test_rsa_key.h"

namespace loopback {

struct FeedbackMessage {
  std::int32_t id = 0;
  std::string content;
  std::string feedbackTime;  // ms since 1970 as text
  std::string imageUrl;
  bool isReply = false;
};

class FeedbackServer {
 public:
  static constexpr const char* kMessageListPath = "/account/feedback/messageList";
  static constexpr const char* kSavePath = "/account/feedback/save";
  static constexpr const char* kHasNewReplayPath = "/account/feedback/hasNewReplay";
  // The upload-address path as it arrives: its two closing blanks percent-encoded.
  static constexpr const char* kUploadFileUrlPath = "/account/common/uploadFileUrl%20%20";
  static constexpr const char* kStoragePath = "/oss/feedback-upload";
  static constexpr const char* kPublicBase = "https://cdn.korvel-test.example/feedback/";

  FeedbackServer(LoopbackService& service, const TestRsaKey& key = TestRsaKey::Shared());

  // The conversation the service holds, any order. A page for cursor 0 is the newest `count`
  // messages; for another cursor the newest `count` below it; its lastMessageId is the oldest
  // id of the page.
  void SetMessages(std::vector<FeedbackMessage> messages);
  // A raw "data" for the next list answers in place of the page (none: the page again).
  void SetListData(std::optional<nlohmann::json> data);
  void SetListCode(std::int32_t code);
  // List requests are taken and never answered.
  void SetListSilent(bool silent);
  // Send answers: the code; a saved message joins the conversation only on 200.
  void SetSaveCode(std::int32_t code);
  // The new-reply answer's "data" (any JSON) and code.
  void SetHasNewReplay(nlohmann::json data, std::int32_t code = 200);
  // The upload-address answer: its code and the HTTP status it comes with.
  void SetUploadAddressCode(std::int32_t code, int status = 200);
  // The storage's status for PUTs.
  void SetStorageStatus(int status);

  // Bodies of the sends, in order; the stored uploads (bytes and content type).
  std::vector<nlohmann::json> Saves() const;
  struct Upload {
    std::string method;
    std::string contentType;
    std::string body;
  };
  std::vector<Upload> Uploads() const;
  std::vector<std::string> Problems() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace loopback
