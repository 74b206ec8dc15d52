#pragma once
// The mailbox's signed JSON requests and the hall's new-mail push (210). Each answer is read
// through the checked JSON reader; one that is not a JSON object with a resultCode counts as
// no answer. A per-mail answer acts on the mail its request was sent for; a list answer on the
// ids its request carried. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/world.h"

namespace Game::Hall {

class MailDataMgr;

class MailMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kFindMailListPath = "/mail/findMailList";
  static constexpr const char* kRedDotPath = "/mail/redDot/findRedDot";
  static constexpr const char* kGetMailInfoPath = "/mail/getMailInfo";
  static constexpr const char* kReadMailPath = "/mail/readMail";
  static constexpr const char* kReceivePath = "/mail/receiveMailAttachmentAward";
  static constexpr const char* kReceiveAllPath = "/mail/receiveAllMailAttachmentAward";
  static constexpr const char* kDeletePath = "/mail/deleteMail";
  static constexpr const char* kDeleteAllPath = "/mail/deleteAllMail";
  static constexpr int32_t kMailExpired = 5201;
  static constexpr int32_t kAlreadyReceived = 5202;

  void OnCreate() override;
  void OnDestroy() override;

  void FindMailList(int32_t cnt, std::optional<int64_t> time, const std::vector<int64_t>& ids);
  void MailRedDot(int32_t cnt, std::optional<int64_t> time, const std::vector<int64_t>& ids);
  void GetMailInfo(int64_t id);
  void ReadMail(int64_t id);
  void ReceiveMailAward(int64_t id);
  void ReceiveAllMailAward(const std::vector<int64_t>& ids);
  void DeleteMail(int64_t id);
  void DeleteAllMail(const std::vector<int64_t>& ids);

  // The push's body.
  void OnMailReceive(const std::vector<uint8_t>& body);

  MailDataMgr* data = nullptr;

 private:
  // Posts `body` to the path; `answer` gets the code and the answer object of a readable one.
  void Post(const char* path, const nlohmann::ordered_json& body,
            std::function<void(int32_t code, const nlohmann::json& answer)> answer);
};

}  // namespace Game::Hall
