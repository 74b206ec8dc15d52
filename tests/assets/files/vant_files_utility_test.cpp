// The file utility on real files in a temporary folder: the synchronous operations, the
// asynchronous pair with its UTF-16 text, where callbacks run, and the deletion of trees.
#include "assets/files/vant_files_utility.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "core/log_to_engine.h"
#include "engine/main_thread.h"
#include "loopback/temp_dir.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace {

namespace fs = std::filesystem;
using Bytes = VantFilesUtility::Bytes;

class FilesUtilityTest : public ::testing::Test {
 protected:
  FilesUtilityTest() {
    coretest::LogToEngine();
  }
  ~FilesUtilityTest() override {
    engine::TaskPool::Shared().WaitIdle();
    VantFilesUtility::removeEntry = [](const fs::path& p) { fs::remove(p); };
  }
  std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
  static std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

  // Waits (bounded) until the pool has run what it was given.
  static void Drain() { engine::TaskPool::Shared().WaitIdle(); }

  testsupport::TempDir dir;
  testsupport::LogCapture log;
};

TEST_F(FilesUtilityTest, SynchronousOperations) {
  // WriteLine creates a missing file even without overwrite, appends, and empties on overwrite.
  VantFilesUtility::WriteLine(Path("lines.txt"), "one", false);
  VantFilesUtility::WriteLine(Path("lines.txt"), "two", false);
  EXPECT_EQ(VantFilesUtility::ReadAllText(Path("lines.txt")), "one\ntwo\n");
  VantFilesUtility::WriteLine(Path("lines.txt"), "three", true);
  EXPECT_EQ(VantFilesUtility::ReadAllText(Path("lines.txt")), "three\n");

  // UTF-8 text; a byte-order mark is skipped when read.
  testsupport::WriteFileBytes(Path("bom.txt"), "\xEF\xBB\xBFhall\xC3\xA9");
  EXPECT_EQ(VantFilesUtility::ReadAllText(Path("bom.txt")), "hall\xC3\xA9");
  VantFilesUtility::WriteAllBytes(Path("b.bin"), Bytes{0, 1, 2, 255});
  EXPECT_EQ(VantFilesUtility::ReadAllBytes(Path("b.bin")), (Bytes{0, 1, 2, 255}));

  EXPECT_TRUE(VantFilesUtility::IsDirectory(dir.str()));
  EXPECT_FALSE(VantFilesUtility::IsDirectory(Path("b.bin")));
  EXPECT_FALSE(VantFilesUtility::IsDirectory(Path("missing")));
  EXPECT_TRUE(VantFilesUtility::IsDirectory(fs::directory_entry(dir.path())));
  VantFilesUtility::DeleteFile(Path("b.bin"));
  VantFilesUtility::DeleteFile(Path("b.bin"));  // already gone: nothing happens
  EXPECT_FALSE(fs::exists(Path("b.bin")));
  EXPECT_THROW(VantFilesUtility::ReadAllBytes(Path("missing")), std::runtime_error);
  EXPECT_THROW(VantFilesUtility::WriteAllText(Path("no/such/folder/f.txt"), "x"), std::runtime_error);
}

TEST_F(FilesUtilityTest, DeleteFolderRemovesTreesAndStopsAtAFailure) {
  VantFilesUtility::DeleteFolder(Path("missing"));  // nothing, no log
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);

  fs::create_directories(Path("tree/a/deep"));
  fs::create_directories(Path("tree/b"));
  testsupport::WriteFileBytes(Path("tree/top.txt"), "t");
  testsupport::WriteFileBytes(Path("tree/a/deep/f.txt"), "f");
  testsupport::WriteFileBytes(Path("tree/b/locked.txt"), "l");
  // The tests run as root, so a locked file is a removal that fails.
  VantFilesUtility::removeEntry = [](const fs::path& p) {
    if (p.filename() == "locked.txt") throw std::runtime_error("file in use");
    fs::remove(p);
  };
  VantFilesUtility::DeleteFolder(Path("tree"));
  EXPECT_TRUE(log.Contains("Exception ex.Message = file in use. Please make sure the folder is not used by any other program."));
  EXPECT_TRUE(fs::exists(Path("tree/b/locked.txt")));
  EXPECT_TRUE(fs::exists(Path("tree")));
  EXPECT_FALSE(fs::exists(Path("tree/top.txt")));

  VantFilesUtility::removeEntry = [](const fs::path& p) { fs::remove(p); };
  VantFilesUtility::DeleteFolder(Path("tree"));
  EXPECT_FALSE(fs::exists(Path("tree")));
}

TEST_F(FilesUtilityTest, AsynchronousPairs) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::mutex mu;
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  auto note = [&](std::string e) {
    std::lock_guard lock(mu);
    events.push_back(std::move(e));
    threads.push_back(std::this_thread::get_id());
  };

  // A missing file never calls back.
  VantFilesUtility::ReadTextAsync(Path("missing.txt"), std::function<void(const std::string&)>(
                                                           [&](const std::string&) { note("called"); }));
  Drain();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.Contains("file not found: " + Path("missing.txt")));

  // UTF-16 text round-trips through the asynchronous pair, and not through ReadAllText.
  const std::string text = "hall \xF0\x9F\x8E\xB2 domino \xE4\xB8\xAD";
  VantFilesUtility::WriteAllTextAsync(Path("u16.txt"), text, [&] { note("written"); });
  Drain();
  std::string back;
  VantFilesUtility::ReadTextAsync(Path("u16.txt"), std::function<void(const std::string&)>([&](const std::string& t) {
                                    back = t;
                                    note("read");
                                  }));
  Drain();
  EXPECT_EQ(back, text);
  EXPECT_NE(VantFilesUtility::ReadAllText(Path("u16.txt")), text);

  // A surrogate pair across the 4096-byte read block survives.
  std::string u16(4094, '\0');
  for (size_t i = 0; i < u16.size(); i += 2) u16[i] = 'a';
  u16 += std::string("\x3C\xD8\xB2\xDF", 4);  // U+1F3B2 as UTF-16LE, bytes 4094..4097
  testsupport::WriteFileBytes(Path("pair.txt"), u16);
  EXPECT_EQ(VantFilesUtility::LoadTextAsync(Path("pair.txt")).get(), std::string(2047, 'a') + "\xF0\x9F\x8E\xB2");

  // 10 bytes written over 20 leave 10.
  testsupport::WriteFileBytes(Path("over.bin"), std::string(20, 'x'));
  VantFilesUtility::WriteAllBytesAsync(Path("over.bin"), Bytes(10, 'y'), [&] { note("over"); });
  Drain();
  EXPECT_EQ(fs::file_size(Path("over.bin")), 10u);
  EXPECT_EQ(VantFilesUtility::LoadBytesAsync(Path("over.bin")).get(), Bytes(10, 'y'));

  // A write that fails is logged and fails its task; its callback is never called.
  auto failed = VantFilesUtility::WriteFileBytesAsync(Path("no/such/f.bin"), Bytes{1});
  EXPECT_THROW(failed.get(), std::runtime_error);
  VantFilesUtility::WriteAllBytesAsync(Path("no/such/g.bin"), Bytes{1}, [&] { note("never"); });
  Drain();
  EXPECT_TRUE(log.Contains("文件写入出错 ：" + Path("no/such/f.bin")));
  EXPECT_THROW(VantFilesUtility::LoadBytesAsync(Path("missing.bin")).get(), std::runtime_error);
  EXPECT_TRUE(log.Contains("文件读取出错 ：" + Path("missing.bin")));

  std::lock_guard lock(mu);
  EXPECT_EQ(events, (std::vector<std::string>{"written", "read", "over"}));
  for (auto id : threads) EXPECT_NE(id, mainThread);  // callbacks run off the main thread
}

}  // namespace
