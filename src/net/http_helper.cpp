#include "net/http_helper.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/app_config.h"
#include "core/util/time_helper.h"
#include "core/util/value_extensions.h"
#include "net/net_config.h"

std::string HttpHelper::GetBaseParams() {
  AppConfig& cfg = AppConfig::Instance();
  nlohmann::json j;
  j["timespan"] = TimeHelper::GetUtcNowMs() + static_cast<std::int64_t>(std::llround(NetConfig::serverTimeDiff));
  j["nonce"] = RandomStringBuilder::BuildUniqueId();
  j["version"] = cfg.appVersion;
  j["deviceType"] = static_cast<std::int32_t>(cfg.DeviceType);
  j["deviceId"] = cfg.DeviceId;
  j["region"] = static_cast<std::int32_t>(cfg.AppRegion);
  return j.dump();
}

const std::vector<std::string>& HttpHelper::RedactedKeys() {
  static const std::vector<std::string> keys = {"token",   "access-token", "password", "smsCode", "thirdPartyToken",
                                                "pushDevId", "email",      "mobile",   "address", "name",
                                                "accessToken", "refreshToken", "pwd", "newPassword", "oldPassword", "signature",
                                                "thirdPartyUserId"};
  return keys;
}

bool HttpHelper::IsRedactedKey(std::string_view key) {
  const auto& keys = RedactedKeys();
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
    return k.size() == key.size() && std::equal(k.begin(), k.end(), key.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  });
}

namespace {
void Redact(nlohmann::json& j) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (HttpHelper::IsRedactedKey(it.key()))
        it.value() = "***";
      else
        Redact(it.value());
    }
  } else if (j.is_array()) {
    for (auto& v : j) Redact(v);
  }
}
}  // namespace

std::string HttpHelper::RedactForLog(std::string_view text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::string(text);
  Redact(j);
  return j.dump();
}
