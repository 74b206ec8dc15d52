#include "social/chat/private/pri_msg_json.h"

#include <charconv>
#include <exception>

#include <nlohmann/json.hpp>

#include "core/util/json_fields.h"
#include "engine/log.h"
#include "engine/outside_text.h"

namespace Game::Hall {

namespace {

using ordered = nlohmann::ordered_json;

// Parses an outside text into a body; none (with one log line) when it is not a JSON object
// of the body's shape.
template <class T, class Fill>
std::optional<T> ParseBody(std::string_view text, std::string_view what, Fill fill) {
  const nlohmann::json j = engine::ParseOutsideJson(text, what);
  if (!j.is_object()) {
    engine::Debug::LogWarning(std::string(what) + " is not a JSON object");
    return std::nullopt;
  }
  T out;
  try {
    fill(j, out);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string(what) + " does not read: " + e.what());
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::string PriMsgUserJson::ToJson() const {
  ordered j;
  j["name"] = name;
  j["headUrl"] = headUrl;
  j["headId"] = headId;
  j["framId"] = framId;
  j["bubbleId"] = bubbleId;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PriMsgUserJson> PriMsgUserJson::Parse(std::string_view text) {
  return ParseBody<PriMsgUserJson>(text, "PriMsgUserJson", [](const nlohmann::json& j, PriMsgUserJson& o) {
    core::ReadField(j, "name", o.name);
    core::ReadField(j, "headUrl", o.headUrl);
    core::ReadField(j, "headId", o.headId);
    core::ReadField(j, "framId", o.framId);
    core::ReadField(j, "bubbleId", o.bubbleId);
  });
}

std::string PriMsgJson::ToJson() const {
  ordered j;
  j["msgId"] = msgId;
  j["fromId"] = fromId;
  j["toId"] = toId;
  j["msgType"] = msgType;
  j["msgCont"] = msgCont;
  j["data"] = data;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PriMsgJson> PriMsgJson::Parse(std::string_view text) {
  return ParseBody<PriMsgJson>(text, "PriMsgJson", [](const nlohmann::json& j, PriMsgJson& o) {
    core::ReadField(j, "msgId", o.msgId);
    core::ReadField(j, "fromId", o.fromId);
    core::ReadField(j, "toId", o.toId);
    core::ReadField(j, "msgType", o.msgType);
    core::ReadField(j, "msgCont", o.msgCont);
    core::ReadField(j, "data", o.data);
  });
}

int64_t SysMsgJson::GetExpTime() const {
  int64_t v = 0;
  const char* b = expireAt.data();
  const char* e = b + expireAt.size();
  auto [p, ec] = std::from_chars(b, e, v);
  return ec == std::errc() && p == e ? v : 0;
}

bool SysMsgJson::CheckExp(int64_t serverTimeMs) const { return GetExpTime() < serverTimeMs / 1000; }

std::string SysMsgJson::ToJson() const {
  ordered j;
  j["id"] = id;
  j["displayContent"] = displayContent;
  j["minVersion"] = minVersion;
  j["maxVersion"] = maxVersion;
  j["isImage"] = isImage;
  j["englishImageUrl"] = englishImageUrl;
  j["indonesiaImageUrl"] = indonesiaImageUrl;
  j["webUrl"] = webUrl;
  j["expireAt"] = expireAt;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<SysMsgJson> SysMsgJson::Parse(std::string_view text) {
  return ParseBody<SysMsgJson>(text, "SysMsgJson", [](const nlohmann::json& j, SysMsgJson& o) {
    core::ReadField(j, "id", o.id);
    core::ReadField(j, "displayContent", o.displayContent);
    core::ReadField(j, "minVersion", o.minVersion);
    core::ReadField(j, "maxVersion", o.maxVersion);
    core::ReadField(j, "isImage", o.isImage);
    core::ReadField(j, "englishImageUrl", o.englishImageUrl);
    core::ReadField(j, "indonesiaImageUrl", o.indonesiaImageUrl);
    core::ReadField(j, "webUrl", o.webUrl);
    core::ReadField(j, "expireAt", o.expireAt);
  });
}

std::string ChatShareJson::ToJson() const {
  ordered j;
  j["ActId"] = ActId;
  j["Url"] = Url;
  j["ImgUrl"] = ImgUrl;
  j["Msg"] = Msg;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ChatShareJson> ChatShareJson::Parse(std::string_view text) {
  return ParseBody<ChatShareJson>(text, "ChatShareJson", [](const nlohmann::json& j, ChatShareJson& o) {
    core::ReadField(j, "ActId", o.ActId);
    core::ReadField(j, "Url", o.Url);
    core::ReadField(j, "ImgUrl", o.ImgUrl);
    core::ReadField(j, "Msg", o.Msg);
  });
}

std::string ToJson(const ChatRriRMJson& b) {
  ordered j;
  j["gType"] = b.gType;
  j["rmKey"] = b.rmKey;
  j["rmId"] = b.rmId;
  j["pNum"] = b.pNum;
  j["pay"] = b.pay;
  j["minCoin"] = b.minCoin;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ChatRriRMJson> ParseChatRriRM(std::string_view text) {
  return ParseBody<ChatRriRMJson>(text, "ChatRriRMJson", [](const nlohmann::json& j, ChatRriRMJson& o) {
    core::ReadField(j, "gType", o.gType);
    core::ReadField(j, "rmKey", o.rmKey);
    core::ReadField(j, "rmId", o.rmId);
    core::ReadField(j, "pNum", o.pNum);
    core::ReadField(j, "pay", o.pay);
    core::ReadField(j, "minCoin", o.minCoin);
  });
}

}  // namespace Game::Hall
