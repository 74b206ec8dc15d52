#pragma once
// The mail side of the scripted service: the mailbox the server holds and its eight protected
// paths (list, red dot, details, read, receive one or all, delete one or all). Requests are read
// as protected requests and recorded; what a test changes (codes, raw answers, delays) takes
// effect for the next request of that path.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "loopback/loopback_service.h"
#include "loopback/test_rsa_key.h"

namespace loopback {

struct ServerMail {
  std::int64_t id = 0;
  nlohmann::json title = nlohmann::json::array();  // [{"languageId", "content"}]
  bool isRead = false;
  bool attachmentReceived = false;
  std::int64_t sendTime = 0;
  std::int64_t expTime = 0;
  std::string content;
  std::string sender = "Korvel";
  nlohmann::json attachments = nlohmann::json::array();  // [{"itemId", "count", "itemPossessInterval"?}]
};

class MailServer {
 public:
  static constexpr const char* kFindMailListPath = "/mail/findMailList";
  static constexpr const char* kRedDotPath = "/mail/redDot/findRedDot";
  static constexpr const char* kGetMailInfoPath = "/mail/getMailInfo";
  static constexpr const char* kReadMailPath = "/mail/readMail";
  static constexpr const char* kReceivePath = "/mail/receiveMailAttachmentAward";
  static constexpr const char* kReceiveAllPath = "/mail/receiveAllMailAttachmentAward";
  static constexpr const char* kDeletePath = "/mail/deleteMail";
  static constexpr const char* kDeleteAllPath = "/mail/deleteAllMail";

  MailServer(LoopbackService& service, const TestRsaKey& key = TestRsaKey::Shared());

  // The box the server holds; a list answer gives those after the request's paging key, newest
  // first, at most fetchSize.
  void SetMails(std::vector<ServerMail> mails);
  void SetCapacity(nlohmann::json capacity);  // null leaves it out
  void SetRedDotCount(std::int32_t n);
  void SetServerTime(std::int64_t ms);
  // The resultCode of a path's answers (200 by default); `withData` false leaves "data" out.
  void SetCode(const std::string& path, std::int32_t code, bool withData = true);
  // A path answers this text as it stands (none: the script again).
  void SetRawAnswer(const std::string& path, std::optional<std::string> text);
  // A path's answers wait this long before they start.
  void SetDelay(const std::string& path, std::chrono::milliseconds delay);
  // The mail id a per-mail answer names in its data (none: the one asked about).
  void SetNamedId(const std::string& path, std::optional<std::int64_t> id);

  // Bodies of a path's requests, in order, and their texts as sent.
  std::vector<nlohmann::json> Bodies(const std::string& path) const;
  std::vector<std::string> BodyTexts(const std::string& path) const;
  std::vector<std::string> Problems() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace loopback
