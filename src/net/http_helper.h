#pragma once
// What every protected HTTP request shares: the device parameters it carries (encrypted) in
// "BaseParamString", the answer codes the features test, and the log form of request and
// answer texts, where the values of secret-bearing keys are redacted at any depth.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// Answer codes ("resultCode") of the JSON answers. 200 is success; the others are defined by
// the features that test them.
namespace HttpResultCode {
inline constexpr std::int32_t Success = 200;
inline constexpr std::int32_t Code201 = 201, Code202 = 202, Code205 = 205, Code210 = 210;
inline constexpr std::int32_t Code316 = 316, Code317 = 317, Code322 = 322, Code324 = 324;
inline constexpr std::int32_t Code1001 = 1001, Code1101 = 1101;
inline constexpr std::int32_t Code2002 = 2002, Code2004 = 2004, Code2007 = 2007, Code2008 = 2008;
inline constexpr std::int32_t Code3002 = 3002, Code3502 = 3502, Code3503 = 3503, Code3511 = 3511;
inline constexpr std::int32_t Code5200 = 5200, Code5201 = 5201, Code5202 = 5202;
}  // namespace HttpResultCode

class HttpHelper {
 public:
  // The device parameters as compact JSON: "timespan" (UTC ms now plus the server clock
  // offset), "nonce" (device id, "_", 15 random characters), "version", "deviceType",
  // "deviceId", "region".
  static std::string GetBaseParams();

  // Keys whose values never reach a log line, compared without letter case.
  static const std::vector<std::string>& RedactedKeys();
  static bool IsRedactedKey(std::string_view key);
  // A JSON text with the values of redacted keys replaced by "***" at any depth, and every
  // address with a query string cut to "<address>?***" (compact, cut and escaped as every
  // logged outside text). A text that is not JSON is logged as text; one past the JSON limits
  // is not logged, only its size or depth.
  static std::string RedactForLog(std::string_view text);
  static std::string RedactValueForLog(const nlohmann::json& value);
};
