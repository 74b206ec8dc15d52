#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "support/command_line.h"
#include "support/log_capture.h"

using core::Settings;
using testsupport::LogCapture;
using testsupport::ScratchDir;

TEST(Settings, ReadsDottedNamesAndReportsEachMissingNameOnce) {
  ScratchDir dir;
  dir.Write("s.json", R"({"NetConfig": {"HallSignSalt": "s3cr3t-salt", "Port": 9443}, "Top": "v"})");
  Settings s(dir.File("s.json"));
  EXPECT_TRUE(s.LoadError().empty());
  LogCapture log;
  EXPECT_EQ(s.Get("NetConfig.HallSignSalt"), "s3cr3t-salt");
  EXPECT_EQ(s.Get("Top"), "v");
  EXPECT_TRUE(s.Has("Top"));
  EXPECT_FALSE(s.Get("NetConfig.BasicSignSalt"));
  EXPECT_FALSE(s.Get("NetConfig.BasicSignSalt"));
  EXPECT_FALSE(s.Get("NetConfig.Port"));        // not a text
  EXPECT_FALSE(s.Get("Top.Deeper"));            // not an object
  EXPECT_FALSE(s.Has("NetConfig.Port"));
  auto errors = log.Of(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("\"NetConfig.BasicSignSalt\""), std::string::npos);
  EXPECT_NE(errors[0].find(dir.File("s.json")), std::string::npos);
  EXPECT_NE(errors[1].find("not a text"), std::string::npos);
  EXPECT_EQ(log.All().find("s3cr3t"), std::string::npos);  // values are never logged
}

TEST(Settings, UnusableFilesLeaveEveryValueMissingWithTheReason) {
  ScratchDir dir;
  dir.Write("bad.json", "{ not json");
  dir.Write("array.json", "[1,2]");
  struct Case {
    std::string path, reason;
  } cases[] = {{dir.File("none.json"), "cannot be opened"},
               {dir.File("bad.json"), "is not valid JSON"},
               {dir.File("array.json"), "does not hold a JSON object"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Settings s(c.path);
    EXPECT_EQ(s.LoadError(), c.reason);
    LogCapture log;
    EXPECT_FALSE(s.Get("NetConfig.HallSignSalt"));
    auto errors = log.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos);
  }
}

TEST(Settings, SharedSettingsFollowUseFile) {
  ScratchDir dir;
  dir.Write("a.json", R"({"K": "a"})");
  Settings::UseFile(dir.File("a.json"));
  EXPECT_EQ(Settings::Shared()->Get("K"), "a");
  Settings::UseFile("");
  EXPECT_EQ(Settings::Shared()->Path(), Settings::DefaultPath());
}

// The repository's settings file holds a test value of every secret, in the shape the
// servers' values have.
TEST(Settings, RepositoryFileHoldsEverySecretInItsShape) {
  Settings s(std::string(KORVEL_CONTENT_DIR) + "/settings/settings.json");
  ASSERT_TRUE(s.LoadError().empty()) << s.LoadError();
  auto all = [](const std::string& v, auto pred) { return std::all_of(v.begin(), v.end(), pred); };
  auto lowerOrDigit = [](unsigned char c) { return std::islower(c) || std::isdigit(c); };
  struct Case {
    const char* name;
    size_t length;
    std::function<bool(const std::string&)> shape;
  } cases[] = {
      {"ScrectHelper.public_key", 342, nullptr},
      {"EncryptionHelper.ReleaseKeyTail", 50, nullptr},
      {"EncryptionHelper.TestPublicKey", 392, nullptr},
      {"ScrectHelper.chat_key", 19, [&](const std::string& v) { return all(v, ::isxdigit) && all(v, [](unsigned char c) { return !std::isupper(c); }); }},
      {"ScrectHelper.chat_iv", 9, nullptr},
      {"AppConfig.PChatPublicKey", 16, [&](const std::string& v) { return all(v, lowerOrDigit); }},
      {"AppConfig.PChatPublicIV", 16, [&](const std::string& v) { return all(v, lowerOrDigit); }},
      {"NetConfig.HallSignSalt", 23, [&](const std::string& v) { return all(v, ::isgraph); }},
      {"NetConfig.BasicSignSalt", 21, [&](const std::string& v) { return all(v, ::isalpha); }},
      {"URLDefine.AddressKey", 16, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto v = s.Get(c.name);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->size(), c.length);
    if (c.shape) {
      EXPECT_TRUE(c.shape(*v));
    }
  }
}
