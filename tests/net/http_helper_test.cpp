/*
 * Drives HttpHelper::GetBaseParams through four configurations of the shared AppConfig, parsing
 * each text back and comparing it with the configuration member by member. The test works on
 * global state: it saves the configuration fields and the device id hook, puts a fixed hook in
 * place, runs the table and then writes the saved values back.
 */
#include "net/http_helper.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/app_config.h"
#include "core/util/helper_context.h"

namespace {

// The device parameters are written compactly as the JSON writer writes the same members, and
// follow the configuration when it changes between requests.
TEST(HttpHelperBaseParams, MatchTheJsonWriterAndFollowTheConfiguration) {
  AppConfig& cfg = AppConfig::Instance();
  const std::string savedVersion = cfg.appVersion, savedId = cfg.DeviceId;
  const DeviceTypes savedType = cfg.DeviceType;
  const ::AppRegion savedRegion = cfg.AppRegion;
  const auto savedDeviceId = core::HelperContext::deviceId;
  // This hook is the source of the nonce's prefix, while the deviceId member comes from the
  // configuration. The third and fourth cases show the difference: their deviceId is odd or empty,
  // yet the nonce still begins with "dev-1_".
  core::HelperContext::deviceId = [] { return std::string("dev-1"); };
  struct Case {
    std::string version, deviceId;
    DeviceTypes type;
    ::AppRegion region;
  };
  const Case cases[] = {
      {"1.0.4", "dev-1", DeviceTypes::ANDROID, ::AppRegion::India},
      {"1.0.4", "dev-1", DeviceTypes::IOS, ::AppRegion::India},
      {"2.1.0 \"beta\"", "dev\\2\n", DeviceTypes::HUAWEI, ::AppRegion::Indonesia},
      {"", "", DeviceTypes::ANDROID, ::AppRegion::Indonesia},
  };
  for (const Case& c : cases) {
    cfg.appVersion = c.version;
    cfg.DeviceId = c.deviceId;
    cfg.DeviceType = c.type;
    cfg.AppRegion = c.region;
    const std::string text = HttpHelper::GetBaseParams();
    // With exceptions off, broken text gives a discarded value, so the next check fails and prints
    // the text.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(j.is_object()) << text;
    EXPECT_EQ(j.size(), 6u) << text;
    EXPECT_EQ(j.value("version", std::string("?")), c.version);
    EXPECT_EQ(j.value("deviceId", std::string("?")), c.deviceId);
    EXPECT_EQ(j.value("deviceType", -1), static_cast<int>(c.type));
    EXPECT_EQ(j.value("region", -1), static_cast<int>(c.region));
    EXPECT_TRUE(j["timespan"].is_number_integer()) << text;
    EXPECT_EQ(j.value("nonce", std::string()).rfind("dev-1_", 0), 0u) << text;
    // The library's default object sorts its keys, so equality also needs alphabetical order and,
    // in the third case, the same escapes for quote, backslash and newline.
    EXPECT_EQ(text, j.dump());  // compact, keys in the writer's order
  }
  cfg.appVersion = savedVersion;
  cfg.DeviceId = savedId;
  cfg.DeviceType = savedType;
  cfg.AppRegion = savedRegion;
  core::HelperContext::deviceId = savedDeviceId;
}

}  // namespace
