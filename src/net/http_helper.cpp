/*
 * Builds the device parameters that protected requests carry, and the redacted log form of JSON
 * texts. The parameter text is put together from three cached pieces with a fresh nonce and time
 * between them. For logging, a text passes the size and depth check, is parsed, and a copy of it
 * is redacted by a walk over its tree before it is written out.
 */
#include "net/http_helper.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/app_config.h"
#include "engine/outside_text.h"
#include "core/util/time_helper.h"
#include "core/util/value_extensions.h"
#include "net/net_config.h"

namespace {
// The members that stay the same from request to request, written once (as the JSON writer
// writes them, keys in its order) and again only when one of them changes.
struct BaseParamsParts {
  std::string version, deviceId;
  std::int32_t deviceType = 0, region = 0;
  bool built = false;
  std::string head;    // {"deviceId":...,"deviceType":...,"nonce":
  std::string middle;  // ,"region":...,"timespan":
  std::string tail;    // ,"version":...}
};
}  // namespace

std::string HttpHelper::GetBaseParams() {
  AppConfig& cfg = AppConfig::Instance();
  const auto deviceType = static_cast<std::int32_t>(cfg.DeviceType);
  const auto region = static_cast<std::int32_t>(cfg.AppRegion);
  // One cache per thread, so the pieces are rebuilt and read without a lock.
  thread_local BaseParamsParts parts;
  // The built flag is needed because a fresh record holds empty texts and zeros, which could equal
  // the configuration while the pieces are still unwritten.
  if (!parts.built || parts.version != cfg.appVersion || parts.deviceId != cfg.DeviceId ||
      parts.deviceType != deviceType || parts.region != region) {
    parts.version = cfg.appVersion;
    parts.deviceId = cfg.DeviceId;
    parts.deviceType = deviceType;
    parts.region = region;
    // Texts go through the JSON writer so that quotes and control characters in them are escaped;
    // the numbers need no escaping.
    parts.head = "{\"deviceId\":" + nlohmann::json(parts.deviceId).dump() + ",\"deviceType\":" +
                 std::to_string(deviceType) + ",\"nonce\":";
    parts.middle = ",\"region\":" + std::to_string(region) + ",\"timespan\":";
    parts.tail = ",\"version\":" + nlohmann::json(parts.version).dump() + "}";
    parts.built = true;
  }
  const std::int64_t timespan =
      TimeHelper::GetUtcNowMs() + static_cast<std::int64_t>(std::llround(NetConfig::serverTimeDiff));
  const std::string nonce = nlohmann::json(RandomStringBuilder::BuildUniqueId()).dump();
  std::string out;
  // 20 is the longest text of a 64-bit integer, sign included, so the appends below fit the
  // reserved space.
  out.reserve(parts.head.size() + nonce.size() + parts.middle.size() + 20 + parts.tail.size());
  out += parts.head;
  out += nonce;
  out += parts.middle;
  out += std::to_string(timespan);
  out += parts.tail;
  return out;
}

const std::vector<std::string>& HttpHelper::RedactedKeys() {
  static const std::vector<std::string> keys = {"token",   "access-token", "password", "smsCode", "thirdPartyToken",
                                                "pushDevId", "email",      "mobile",   "address", "name",
                                                "accessToken", "refreshToken", "pwd", "newPassword", "oldPassword", "signature",
                                                "thirdPartyUserId", "uploadUrl", "areaCode"};
  return keys;
}

bool HttpHelper::IsRedactedKey(std::string_view key) {
  const auto& keys = RedactedKeys();
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
    // The size test comes first because std::equal reads as many characters from the key as the
    // entry has. Whole names match: "Token" matches "token", "tokenId" does not.
    return k.size() == key.size() && std::equal(k.begin(), k.end(), key.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  });
}

namespace {

// "scheme://…?query": an address whose query may carry a signature or a token.
bool IsAddressWithQuery(const std::string& s) {
  const auto scheme = s.find("://");
  // The text must start with a scheme made of letters alone; an address in the middle of a
  // sentence does not count.
  if (scheme == std::string::npos || scheme == 0) return false;
  for (size_t i = 0; i < scheme; ++i)
    if (!std::isalpha(static_cast<unsigned char>(s[i]))) return false;
  return s.find('?', scheme) != std::string::npos;
}

// Walks with a work list of its own: the value may be as deep as the JSON limits let it be.
void Redact(nlohmann::json& root) {
  // The pointers stay valid during the walk because values are replaced in place and no object or
  // array gains or loses members.
  std::vector<nlohmann::json*> todo{&root};
  while (!todo.empty()) {
    nlohmann::json& j = *todo.back();
    todo.pop_back();
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        // A matching key loses its whole value, even an object or array, and nothing below it is
        // visited.
        if (HttpHelper::IsRedactedKey(it.key()))
          it.value() = "***";
        else
          todo.push_back(&it.value());
      }
    } else if (j.is_array()) {
      for (auto& v : j) todo.push_back(&v);
    } else if (j.is_string() && IsAddressWithQuery(j.get_ref<const std::string&>())) {
      const std::string& s = j.get_ref<const std::string&>();
      j = s.substr(0, s.find('?', s.find("://"))) + "?***";
    }
  }
}

}  // namespace

std::string HttpHelper::RedactValueForLog(const nlohmann::json& value) {
  nlohmann::json copy = value;
  Redact(copy);
  // The replace handler keeps dump from throwing on bytes that are not valid UTF-8.
  return engine::LogText(copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string HttpHelper::RedactForLog(std::string_view text) {
  // Checked before parsing, so a refused text never becomes a tree.
  if (const auto refusal = engine::CheckJsonLimits(text); refusal != engine::JsonRefusal::None)
    return "(not logged: " + engine::DescribeRefusal(refusal, text.size()) + ")";
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return engine::LogText(text);
  return RedactValueForLog(j);
}
