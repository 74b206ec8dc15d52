/*
 * Checks that stored preferences survive on disk by setting values, saving them, and reading them
 * back after the in-memory copy is gone. PlayerPrefs is used through static calls, so its state is
 * shared within a test, and a getter proves something about the file only after Restart or
 * Unload(false). Restart goes through a normal quit, which saves, while Unload(false) drops the
 * values so that the next access loads the file again. The later tests disturb this path with an
 * interrupted save, unreadable content and a data folder that cannot be used.
 */
#include "engine/player_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/application.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using testsupport::EngineTest;
using testsupport::LogCapture;

// Binary mode keeps the bytes exact for comparison. A path that cannot be opened gives an empty
// string rather than an error.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class PlayerPrefsTest : public EngineTest {
 protected:
  fs::path File() const { return PlayerPrefs::FilePath(); }
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartWithTheirTypes) {
  // The length is explicit and the bytes are not valid UTF-8, so they cannot go into a JSON string
  // as they are. The one-byte key below sets the same problem for names.
  const std::string notUtf8("\xff\xfe raw \x80", 8);
  PlayerPrefs::SetInt("lasetLoginType", 3);
  PlayerPrefs::SetInt("min", INT32_MIN);
  PlayerPrefs::SetFloat("volume", 0.1f);
  // JSON has no number for infinity, so this value needs a form of its own in the file.
  PlayerPrefs::SetFloat("inf", INFINITY);
  PlayerPrefs::SetString("lastLoginAccount", "budi@example.com");
  PlayerPrefs::SetString("bytes", notUtf8);
  PlayerPrefs::SetString(std::string("\xc3", 1), "odd key");
  PlayerPrefs::SetString("gone", "x");
  PlayerPrefs::DeleteKey("gone");
  Restart();  // quitting saves; the new runtime reads the file
  EXPECT_EQ(PlayerPrefs::GetInt("lasetLoginType"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
  // The comparison is exact on purpose: a float must come back as the same bits, not merely close.
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), INFINITY);
  EXPECT_EQ(PlayerPrefs::GetString("lastLoginAccount"), "budi@example.com");
  EXPECT_EQ(PlayerPrefs::GetString("bytes"), notUtf8);
  EXPECT_EQ(PlayerPrefs::GetString(std::string("\xc3", 1)), "odd key");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  // Defaults for missing keys and for keys of another type.
  EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
  // A key of another type counts as missing: the stored 0.1 is not converted to 0, and the
  // caller's default 7 comes back.
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("lasetLoginType", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetFloat("lastLoginAccount", 2.5f), 2.5f);

  PlayerPrefs::DeleteAll();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("lasetLoginType"));
}

// Byte strings that look like UTF-8 to a loose check but that JSON cannot carry: each must come
// back byte for byte, and saving must not fail or throw on them.
TEST_F(PlayerPrefsTest, TextsThatAreNotStrictUtf8ReadBackByteForByte) {
  // The last entry is valid UTF-8 with a quote, a backslash and control characters. It has 18
  // written bytes, and the length of 19 also takes in the closing nul, so an embedded nul is
  // covered too.
  const std::vector<std::string> values = {
      std::string("\xed\xa0\x80", 3),          // a surrogate half
      std::string("\xe0\x80\xaf", 3),          // an overlong slash
      std::string("\xf5\x80\x80\x80", 4),      // beyond U+10FFFF
      std::string("\xf4\x90\x80\x80", 4),      // just beyond U+10FFFF
      std::string("ok \xf0\x9f\x8e\xb2 \"q\" \\ \b\f\x01\x7f", 19),
  };
  for (size_t i = 0; i < values.size(); ++i) {
    PlayerPrefs::SetString("v" + std::to_string(i), values[i]);
    // Each text also serves as a key, so the keys must stay distinct as well as readable after the
    // round trip.
    PlayerPrefs::SetString(values[i], "as key");
  }
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  for (size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PlayerPrefs::GetString("v" + std::to_string(i)), values[i]);
    EXPECT_EQ(PlayerPrefs::GetString(values[i]), "as key");
  }
}

// A save writes what each key holds now, also for keys written before an earlier save.
TEST_F(PlayerPrefsTest, EachSaveWritesTheCurrentValues) {
  PlayerPrefs::SetString("box", "first");
  PlayerPrefs::SetInt("count", 1);
  PlayerPrefs::SetString("kept", "same");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetString("box", "second");
  PlayerPrefs::SetInt("count", 2);
  // Setting a float replaces the int under the same key, type included, which is why GetInt falls
  // back to -1 further down.
  PlayerPrefs::SetFloat("count", 2.5f);
  ASSERT_TRUE(PlayerPrefs::Save());
  // This key is already in the file from two saves, so the next one has to take it out, not just
  // add what is new.
  PlayerPrefs::DeleteKey("kept");
  PlayerPrefs::SetString("new", "n");
  ASSERT_TRUE(PlayerPrefs::Save());
  // Without this the getters would answer from memory and say nothing about the file.
  PlayerPrefs::Unload(false);
  EXPECT_EQ(PlayerPrefs::GetString("box"), "second");
  EXPECT_EQ(PlayerPrefs::GetFloat("count"), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("count", -1), -1);
  EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
  EXPECT_EQ(PlayerPrefs::GetString("new"), "n");
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetString("after", "all");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Unload(false);
  EXPECT_FALSE(PlayerPrefs::HasKey("box"));
  EXPECT_EQ(PlayerPrefs::GetString("after"), "all");
}

TEST_F(PlayerPrefsTest, ACrashBetweenWriteAndRenameKeepsTheLastCompleteSave) {
  LogCapture log;
  PlayerPrefs::SetInt("coins", 100);
  ASSERT_TRUE(PlayerPrefs::Save());
  std::string complete = ReadAll(File());
  PlayerPrefs::SetInt("coins", 250);
  // Save now stops after writing the .tmp file and before renaming it over the real one, so the
  // real file must still hold 100, byte for byte.
  PlayerPrefs::SetCrashBeforeRenameForTesting(true);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(fs::exists(File().string() + ".tmp"));  // the half-done save
  EXPECT_EQ(ReadAll(File()), complete);
  // Quitting normally saves, yet 250 must not reach the file here. The new runtime discards the
  // leftover .tmp instead of adopting it.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
  EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
  EXPECT_TRUE(log.Contains("dropped an unfinished save"));
  PlayerPrefs::SetInt("coins", 300);
  // Saving works again although the test never switches the simulated crash off itself.
  EXPECT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 300);
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsKeptAsideAndDefaultsAreUsed) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"garbage bytes", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "\x01\x02 not json {"; }},
      {"json of another shape", [](const fs::path& p) { std::ofstream(p) << R"({"entries":{"k:a":{"t":"i","v":"x"}}})"; }},
      {"a folder in the file's place", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // The values must leave memory before the bad file is planted, or the getter below would never
    // read it. Removing the old .unreadable copy keeps an earlier case from satisfying the exists
    // check.
    PlayerPrefs::Unload(false);
    fs::remove_all(File().string() + ".unreadable");
    fs::remove_all(File());
    c.make(File());
    // A folder has no bytes to compare, so original stays empty and the content check is skipped
    // for that case.
    std::string original = fs::is_regular_file(File()) ? ReadAll(File()) : "";
    LogCapture log;
    // This read triggers the load: the bad file is moved aside, one error is logged and the
    // default is returned.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 5);
    EXPECT_EQ(log.Count(engine::LogType::Error, "cannot read"), 1u);
    fs::path aside = File().string() + ".unreadable";
    ASSERT_TRUE(fs::exists(aside));
    if (!original.empty()) {
      EXPECT_EQ(ReadAll(aside), original);  // its bytes are not lost
    }
    PlayerPrefs::SetInt("coins", 9);
    // The move has freed the path, even where a folder stood, so a normal save succeeds and leaves
    // the copy set aside alone.
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
    EXPECT_TRUE(fs::exists(aside));
  }
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheValuesAndTriesAgain) {
  LogCapture log;
  std::string folder = dataDir.str() + "/blocked";
  // The temporary stream closes at the end of the statement, leaving a regular file where a
  // directory is needed, so nothing can be written below it.
  std::ofstream(folder) << "a file where the data folder should be";
  engine::Application::persistentDataPath = folder;
  PlayerPrefs::SetString("name", "Budi");
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(log.Contains("cannot write"));
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Budi");
  fs::remove(folder);
  // No value is set between the two saves, so the failed one must have left its changes pending
  // for this one to write.
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Unload(false);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Budi");
}

TEST_F(PlayerPrefsTest, PausingSaves) {
  PlayerPrefs::SetInt("SqliteVersion", 2);
  // There is no explicit Save here: pausing alone has to put the value on disk, since a paused app
  // may never get to quit normally.
  runtime->SetApplicationPause(true);
  PlayerPrefs::Unload(false);  // as if the paused app were killed
  EXPECT_EQ(PlayerPrefs::GetInt("SqliteVersion"), 2);
}

}  // namespace
