/*
 * Tests how Settings loads a JSON file, looks up texts by dotted name, and finds the file when no
 * path is given. An instance built on a path keeps its load error and stays usable, with each Get
 * returning an empty result and logging why. Locate picks a file from a fixed order of places, and
 * Shared hands out one process-wide instance that UseFile redirects. That instance outlives a
 * test, so tests that redirect it call UseFile("") at the end to return to the default.
 */
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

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
  // The same missing name is asked for twice on purpose: both calls return nothing, but only the
  // first may log.
  EXPECT_FALSE(s.Get("NetConfig.BasicSignSalt"));
  EXPECT_FALSE(s.Get("NetConfig.BasicSignSalt"));
  EXPECT_FALSE(s.Get("NetConfig.Port"));        // not a text
  EXPECT_FALSE(s.Get("Top.Deeper"));            // not an object
  EXPECT_FALSE(s.Has("NetConfig.Port"));
  auto errors = log.Of(engine::LogType::Error);
  // One error for BasicSignSalt, one for Port, which is a number, and one for Top.Deeper, which
  // looks inside a text.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("\"NetConfig.BasicSignSalt\""), std::string::npos);
  EXPECT_NE(errors[0].find(dir.File("s.json")), std::string::npos);
  EXPECT_NE(errors[1].find("not a text"), std::string::npos);
  EXPECT_EQ(log.All().find("s3cr3t"), std::string::npos);  // values are never logged
}

// Construction must succeed for all three files; the failure shows up in LoadError and in the
// error that Get logs.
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
    // Capturing starts after construction, so the single error counted below comes from Get.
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
  // Shared must return the settings of the file named last, without a restart.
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
  // Also true for an empty text, so the length check is what catches an empty value.
  auto all = [](const std::string& v, auto pred) { return std::all_of(v.begin(), v.end(), pred); };
  auto lowerOrDigit = [](unsigned char c) { return std::islower(c) || std::isdigit(c); };
  // A null shape means that only the length is checked.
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
    // Has to stop the test here, as the next lines dereference the result.
    ASSERT_TRUE(v);
    // The length is compared and the shape is tested as a plain true or false, so a failure prints
    // the name and the length but not the value.
    EXPECT_EQ(v->size(), c.length);
    if (c.shape) {
      EXPECT_TRUE(c.shape(*v));
    }
  }
}

// Places are tried in the order environment, packaged folder beside the program, packaged folder
// one level up, source tree. A file named by the environment ends the search even if it does not
// exist, so a wrong name is noticed instead of being covered by another file.
TEST(Settings, TheFileIsFoundAtRunTime) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.File("build/packaged"));
  dir.Write("env.json", "{}");
  dir.Write("build/packaged/settings.json", "{}");
  dir.Write("source.json", "{}");
  // Neither build/app nor the folder called empty is created on disk; they are just path text,
  // from which Locate derives the parent folder.
  const std::string build = dir.File("build"), app = dir.File("build/app");
  const std::string empty = dir.File("empty"), source = dir.File("source.json"), none = dir.File("none.json");
  struct Case {
    const char* name;
    std::string env, program, source;
    std::string path;
    bool found;
    // The places tried, in order, up to and including the one found. When none exists, all of them
    // are listed and path is the first, as in the last case.
    std::vector<std::string> looked;
  } cases[] = {
      {"the environment names the file", dir.File("env.json"), build, source, dir.File("env.json"), true,
       {dir.File("env.json")}},
      {"a file the environment names is not replaced by another", none, build, source, none, false, {none}},
      {"the packaged folder in the program's folder", "", build, source, build + "/packaged/settings.json", true,
       {build + "/packaged/settings.json"}},
      {"the packaged folder one above (the client is in app/)", "", app, source, build + "/packaged/settings.json",
       true, {app + "/packaged/settings.json", build + "/packaged/settings.json"}},
      {"the source tree when nothing is packaged", "", empty + "/bin", source, source, true,
       {empty + "/bin/packaged/settings.json", empty + "/packaged/settings.json", source}},
      {"nowhere", "", empty + "/bin", none, empty + "/bin/packaged/settings.json", false,
       {empty + "/bin/packaged/settings.json", empty + "/packaged/settings.json", none}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto where = Settings::Locate(c.env, c.program, c.source);
    EXPECT_EQ(where.path, c.path);
    EXPECT_EQ(where.found, c.found);
    EXPECT_EQ(where.looked, c.looked);
  }
}

// The build puts the settings file into its packaged folder, so the tests and the client find
// it there rather than in the source tree.
TEST(Settings, TheBuildsPackagedCopyIsTheOneUsed) {
  // The variable takes precedence over the packaged folder, so with it set this test could not see
  // what the build provides.
  if (std::getenv("KORVEL_SETTINGS")) GTEST_SKIP() << "KORVEL_SETTINGS is set";
  auto where = Settings::Locate();
  ASSERT_TRUE(where.found);
  EXPECT_EQ(where.path, std::string(KORVEL_PACKAGED_DIR) + "/settings.json");
  EXPECT_TRUE(Settings(where.path).LoadError().empty());
}

TEST(Settings, AMissingFileIsOneErrorNamingWhereItLooked) {
  ScratchDir dir;
  const std::string missing = dir.File("nowhere.json");
  ::setenv("KORVEL_SETTINGS", missing.c_str(), 1);
  // Drops the current shared settings, so that the next Shared call searches again and sees the
  // variable just set.
  Settings::UseFile("");
  // Must exist before Shared is called, because that call loads the file and logs the error.
  LogCapture log;
  auto shared = Settings::Shared();
  ::unsetenv("KORVEL_SETTINGS");
  auto errors = log.Of(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Looked in: " + missing), std::string::npos) << errors[0];
  // The path was settled at loading, so it stays the same after the variable is removed.
  EXPECT_EQ(shared->Path(), missing);
  // Without this, later tests in the same process would go on using the settings of the missing
  // file.
  Settings::UseFile("");
}
