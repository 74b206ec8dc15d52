#pragma once
// The JSON bodies of private chat: a private message (sent enciphered to the hall server,
// pushed back in plain JSON by the chat server), the sender's display data carried inside it,
// a system message and a shared page. Keys are the member names, written in member order.
// Bodies from outside are read with the checked readers: a text past the JSON limits, of the
// wrong shape or with a number out of its field's range gives none.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "chat/chat_rri_rm_json.h"

namespace Game::Hall {

struct PriMsgUserJson {
  std::string name;
  std::string headUrl;
  int32_t headId = 0;
  int32_t framId = 0;
  int32_t bubbleId = 0;

  std::string ToJson() const;
  static std::optional<PriMsgUserJson> Parse(std::string_view text);
};

struct PriMsgJson {
  int64_t msgId = 0;   // the sender's local message key
  int64_t fromId = 0;
  int64_t toId = 0;
  int32_t msgType = 0;  // PriMsgType (social/chat/store/chat_records.h)
  std::string msgCont;
  std::string data;  // the sender's PriMsgUserJson as JSON text; display only

  // The partner as seen by `selfId`: the receiver of an own message, else the sender.
  int64_t GetUserId(int64_t selfId) const { return fromId == selfId ? toId : fromId; }
  std::string ToJson() const;
  static std::optional<PriMsgJson> Parse(std::string_view text);
};

struct SysMsgJson {
  int32_t id = 0;
  std::string displayContent;  // a JSON list of per-language texts
  std::string minVersion;
  std::string maxVersion;
  bool isImage = false;
  std::string englishImageUrl;
  std::string indonesiaImageUrl;
  std::string webUrl;
  std::string expireAt;  // decimal seconds since 1970

  // expireAt as a number; 0 when it is not one.
  int64_t GetExpTime() const;
  // Expired: the expiry is below the server time (ms) in whole seconds.
  bool CheckExp(int64_t serverTimeMs) const;
  std::string ToJson() const;
  static std::optional<SysMsgJson> Parse(std::string_view text);
};

struct ChatShareJson {
  int32_t ActId = 0;
  std::string Url;
  std::string ImgUrl;
  std::string Msg;

  std::string ToJson() const;
  static std::optional<ChatShareJson> Parse(std::string_view text);
};

std::string ToJson(const ChatRriRMJson& body);
std::optional<ChatRriRMJson> ParseChatRriRM(std::string_view text);

}  // namespace Game::Hall
