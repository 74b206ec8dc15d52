/*
 * Checks the window list of WindowCofnig: lookup by name, reading from JSON, generation from a
 * folder tree and writing back out. Most tests build their own records or files, with a temporary
 * folder for the generator. The last one runs the generator over the real content and compares the
 * result with the packaged record, so it fails when the templates and that record disagree.
 */
#include "ui/framework/window_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/log_capture.h"
#include "support/packed_content.h"
#include "loopback/temp_dir.h"
#include "ui/framework/ui_manager.h"
#include "core/log_to_engine.h"

namespace {

using Trelm::UIFramwork::WindowCofnig;
using Trelm::UIFramwork::WindowData;

TEST(WindowConfigTest, PathOfTheFirstRecordOfTheNameAndALoggedMiss) {
  coretest::LogToEngine();
  testsupport::LogCapture log;
  WindowCofnig cfg;
  cfg.windowDataList = {{"Assets/A/SelectWindow.prefab", "SelectWindow"},
                        {"Assets/B/SelectWindow.prefab", "SelectWindow"},
                        {"Assets/A/LoadingWindow.prefab", "LoadingWindow"}};
  EXPECT_EQ(cfg.GetWindowPath("SelectWindow"), "Assets/A/SelectWindow.prefab");
  EXPECT_EQ(cfg.GetWindowPath("LoadingWindow"), "Assets/A/LoadingWindow.prefab");
  // Two records share the name SelectWindow and the first one wins. Counting errors before the
  // miss below shows that a duplicate name is not logged as an error.
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  // Names match by exact case. A miss gives an empty path and an error log, not an exception.
  EXPECT_EQ(cfg.GetWindowPath("selectwindow"), "");
  EXPECT_TRUE(log.Contains("WindowConfig no exits selectwindow Path GetPath fialed!"));
}

TEST(WindowConfigTest, ReadsItsRecordAndKeepsTheDefaultRootsWhenAbsent) {
  auto cfg = std::make_shared<WindowCofnig>();
  ASSERT_TRUE(cfg->Read("WindowCofnig", nlohmann::json::parse(R"({"windowDataList": [
      {"path": "Assets/GameData/GameHall/Prefabs/Window/Toast/SelectWindow.prefab", "name": "SelectWindow"}]})")));
  ASSERT_EQ(cfg->windowDataList.size(), 1u);
  EXPECT_EQ(cfg->windowDataList[0].name, "SelectWindow");
  // The JSON above has no windowRootArr, so the four roots a new object starts with must survive
  // the read.
  ASSERT_EQ(cfg->windowRootArr.size(), 4u);
  EXPECT_EQ(cfg->windowRootArr[3], "Assets/GameData/QiuQiu/Prefabs/");
  // A record that does not read is refused as a whole.
  testsupport::LogCapture log;
  EXPECT_FALSE(cfg->Read("WindowCofnig", nlohmann::json::parse(R"({"windowDataList": [{"path": 3}]})")));
}

TEST(WindowConfigTest, GeneratesRecordsRootByRootSkippingSidecarsAndKeepsAListOfTheSameLength) {
  testsupport::TempDir dir;
  auto write = [&](const std::string& rel) {
    auto p = dir.path() / rel;
    std::filesystem::create_directories(p.parent_path());
    testsupport::WriteFileBytes(p, "{}");
  };
  write("Assets/GameData/GameHall/Prefabs/Window/SelectWindow.prefab");
  write("Assets/GameData/GameHall/Prefabs/Window/SelectWindow.prefab.meta");
  write("Assets/GameData/GameHall/Prefabs/Window/Common/LoadingWindow.prefab");
  write("Assets/GameData/GameHall/Prefabs/NotAWindow.prefab");
  write("Assets/GameData/Domino/Prefabs/Window/DominoWindow.prefab");
  write("Assets/GameData/Ludo/Prefabs/Window/LudoWindow.prefab");

  WindowCofnig cfg;
  cfg.GeneratorWindowData(dir.path());
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& d : cfg.windowDataList) got.emplace_back(d.path, d.name);
  // Roots come in their own order, not by alphabet: GameHall, Ludo, then Domino. Window/Common/ is
  // searched too. The .meta file and NotAWindow.prefab, which lies outside a Window folder, give
  // no record.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Assets/GameData/GameHall/Prefabs/Window/Common/LoadingWindow.prefab", "LoadingWindow"},
      {"Assets/GameData/GameHall/Prefabs/Window/SelectWindow.prefab", "SelectWindow"},
      {"Assets/GameData/Ludo/Prefabs/Window/LudoWindow.prefab", "LudoWindow"},
      {"Assets/GameData/Domino/Prefabs/Window/DominoWindow.prefab", "DominoWindow"},
  };
  EXPECT_EQ(got, want);

  // Same number of files: the list stays as it is, even when the files changed.
  std::filesystem::rename(dir.path() / "Assets/GameData/Ludo/Prefabs/Window/LudoWindow.prefab",
                          dir.path() / "Assets/GameData/Ludo/Prefabs/Window/LudoGameWindow.prefab");
  // There are still four templates after the rename, so the call leaves the old record at index 2
  // in place.
  cfg.GeneratorWindowData(dir.path());
  EXPECT_EQ(cfg.windowDataList[2].name, "LudoWindow");
  // A fifth template changes the count from 4 to 5, so the whole list is rebuilt and the earlier
  // rename shows up as well.
  write("Assets/GameData/QiuQiu/Prefabs/Window/QQWindow.prefab");
  cfg.GeneratorWindowData(dir.path());
  ASSERT_EQ(cfg.windowDataList.size(), 5u);
  EXPECT_EQ(cfg.windowDataList[2].name, "LudoGameWindow");
  EXPECT_EQ(cfg.windowDataList[4].name, "QQWindow");
}

TEST(WindowConfigTest, WrittenRecordReadsBackTheSame) {
  WindowCofnig a;
  a.windowDataList = {{"Assets/X/Window/A.prefab", "A"}, {"Assets/Y/Window/B.prefab", "B"}};
  auto b = std::make_shared<WindowCofnig>();
  auto record = nlohmann::json::parse(a.ToJson());
  ASSERT_TRUE(b->Read(record.at("$type").get<std::string>(), record));
  ASSERT_EQ(b->windowDataList.size(), 2u);
  EXPECT_EQ(b->windowDataList[1].path, "Assets/Y/Window/B.prefab");
  // b already holds the default roots before the read, so equality also shows that reading does
  // not append to them.
  EXPECT_EQ(b->windowRootArr, a.windowRootArr);
}

}  // namespace

namespace {

// The packaged window configuration lists exactly the window templates of the content, as the
// generator makes it: a template added without regenerating the list would never open.
TEST(WindowConfigTest, TheContentsConfigurationMatchesItsTemplates) {
  const std::filesystem::path content(KORVEL_CONTENT_DIR);
  const auto bytes = testsupport::ReadFileBytes(content / Trelm::UIFramwork::UIManager::mWindowConfigPath);
  auto record = nlohmann::json::parse(bytes.begin(), bytes.end());
  auto packaged = std::make_shared<WindowCofnig>();
  ASSERT_TRUE(packaged->Read(record.at("$type").get<std::string>(), record));
  WindowCofnig generated;
  generated.GeneratorWindowData(content);
  ASSERT_FALSE(generated.windowDataList.empty());
  // Comparing the text covers the order of the records as well as their values. The generated text
  // goes into the failure message, ready to become the new record.
  EXPECT_EQ(generated.ToJson(), packaged->ToJson()) << "regenerate the window configuration:\n" << generated.ToJson();
}

}  // namespace
