/*
 * Checks the text that Debuger builds and where it ends up: the engine's log, a log file,
 * listeners or a console stream. The DebugerTest cases run on a fixture that sets a fake clock to
 * a known moment and links Debuger to the engine; each installs a configuration with InitSettings,
 * logs, and compares what LogCapture or the file holds with the expected text. Debuger's settings,
 * link and open file are shared by the whole process, so the fixture's destructor puts a file-less
 * configuration back. Log files are closed before they are read. The console test builds its own
 * logger on a temporary stream.
 */
#include "core/log/debuger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/log_engine_link.h"
#include "engine/main_thread.h"
#include "engine/time.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "loopback/temp_dir.h"

namespace {

using engine::LogType;

// 2024-03-05 15:15:07.089, local time = UTC.
constexpr int64_t kAfternoonMs = 1709651707089LL;

// A file that cannot be opened gives an empty vector, because the first getline fails at once; the
// callers' checks on the lines then report it.
std::vector<std::string> ReadLines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The stream was just written to, and C requires a flush or a reposition before the same stream is
// read. The rewind also brings the position back to the start, so the result is everything written
// so far.
std::string ReadAll(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string s;
  char buf[256];
  while (size_t n = std::fread(buf, 1, sizeof buf, f)) s.append(buf, n);
  return s;
}

// GoogleTest builds a new fixture object for each test, but the state behind Debuger and WallClock
// is static and outlives it. Whatever the constructor installs there has to be taken out again by
// the destructor.
class DebugerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the clock exists by the time its address is handed
  // to WallClock. The zone offset of 0 makes 15:15:07 the expected time on any machine.
  DebugerTest() {
    engine::WallClock::Set(&clock);
    engine::WallClock::SetTimeZoneOffsetMinutes(0);
    core::LinkDebugerToEngine();
  }
  // This body runs before the members are destroyed and relies on it: the log file is closed while
  // its temporary folder still stands, and WallClock lets go of the clock before the clock is
  // gone.
  ~DebugerTest() override {
    Debuger::CloseLogFile();
    Debuger::InitSettings(EngineConfig());
    engine::WallClock::Set(nullptr);
  }

  // The engine sink without a file.
  static std::shared_ptr<LogConfig> EngineConfig() {
    // Each call makes a new object, so a test can change fields without affecting another
    // configuration. Fields not set here keep their defaults, among them the stack trace on
    // errors, which several tests switch off to keep an error on one line.
    auto cfg = std::make_shared<LogConfig>();
    cfg->loggerEnum = LoggerType::Vant;
    cfg->enableSave = false;
    return cfg;
  }
  std::shared_ptr<LogConfig> FileConfig() {
    auto cfg = EngineConfig();
    cfg->enableSave = true;
    cfg->_savePath = dir.str() + "/logs/";
    return cfg;
  }

  testsupport::FakeClock clock{kAfternoonMs};
  testsupport::TempDir dir;
  testsupport::LogCapture capture;
  // Read on the thread that builds the fixture and runs the test body, so it matches lines logged
  // there but not those of worker threads, whose ids are matched by a pattern. The text starts
  // with a space, hence the double space in those patterns.
  const std::string tid = Debuger::GetThreadID();
};

TEST_F(DebugerTest, GoldenLinesForEveryLevel) {
  auto cfg = EngineConfig();
  cfg->enableTrace = false;
  Debuger::InitSettings(cfg);
  // The parts in order: prefix "#", a space and the time, a space and the thread id, then the
  // separator ">>" with a space on either side.
  const std::string head = "# 15:15:07-089 " + tid + " >> ";

  Debuger::Log("plain {0} and {1}", 7, "text");
  Debuger::Log(2.5);
  Debuger::ColorLog(LogColor::Red, "red {0}", 1);
  Debuger::ColorLog(LogColor::Yellow, std::string("yellow"));
  // Neither 0 nor 7 selects a colour tag, so both lines come out decorated but untagged instead of
  // failing.
  Debuger::ColorLog(static_cast<LogColor>(0), "none");
  Debuger::ColorLog(static_cast<LogColor>(7), "out of range");
  Debuger::Warn("careful {0}", "now");
  Debuger::Error("broken {0}", 42);
  ExtensionMethonds::ColorLog(*this, LogColor::Cyan, "ext {0}", "cyan");
  Debuger::Log("braces {not a format} {0}", 1);  // logged as written

  using L = std::pair<LogType, std::string>;
  // The colour tag encloses the whole decorated line, prefix and time included, not just the
  // message.
  EXPECT_EQ(capture.Lines(), (std::vector<L>{
                                 {LogType::Log, head + "plain 7 and text"},
                                 {LogType::Log, head + "2.5"},
                                 {LogType::Log, "<color=#FF0000>" + head + "red 1</color>"},
                                 {LogType::Log, "<color=#FFFF00>" + head + "yellow</color>"},
                                 {LogType::Log, head + "none"},
                                 {LogType::Log, head + "out of range"},
                                 {LogType::Warning, head + "careful now"},
                                 {LogType::Error, head + "broken 42"},
                                 {LogType::Log, "<color=#00FFFF>" + head + "ext cyan</color>"},
                                 {LogType::Log, head + "braces {not a format} {0}"},
                             }));

  // The entry object's form: no prefix, no separator. The front keeps its own copy: a change
  // to the caller's object counts only once installed.
  cfg->logPrefix.clear();
  cfg->logSeparate.clear();
  capture.Clear();
  Debuger::Log("before");
  Debuger::InitSettings(cfg);
  Debuger::Log("entry");
  EXPECT_EQ(capture.Of(LogType::Log),
            (std::vector<std::string>{head + "before", " 15:15:07-089 " + tid + "  entry"}));

  // Decoration pieces switch off one by one.
  cfg->enableTime = false;
  cfg->enableThreadID = false;
  Debuger::InitSettings(cfg);
  // With prefix, time, thread id and separator all gone, the two spaces around the separator
  // remain, which is why "bare" gets two leading spaces.
  EXPECT_EQ(Debuger::DecorateLog("bare", false), "  bare");

  // The hour is on the 24-hour clock: past midnight and past noon read apart.
  cfg->enableTime = true;
  Debuger::InitSettings(cfg);
  // The first time would read 12:30 and the second 01:30 on a 12-hour clock. The milliseconds 5
  // and 999 also check the padding to three digits: 5 must print as 005.
  for (auto [ms, text] : std::vector<std::pair<long long, std::string>>{{1709598600005LL, " 00:30:00-005  x"},
                                                                        {1709645400005LL, " 13:30:00-005  x"},
                                                                        {1709681399999LL, " 23:29:59-999  x"}}) {
    clock.SetWallMilliseconds(ms);
    EXPECT_EQ(Debuger::DecorateLog("x", false), text) << ms;
  }

  // Switched off, nothing is formatted or written.
  cfg->enableLog = false;
  Debuger::InitSettings(cfg);
  capture.Clear();
  Debuger::Error("{0}", "never");
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(DebugerTest, ErrorLinesCarryTheCallersStackAndWarningsNever) {
  Debuger::InitSettings(EngineConfig());  // traces on by default
  // InitSettings starts loading the reader on the task pool. Without this wait the error could be
  // logged too early and carry a note in place of its frames.
  engine::TaskPool::Shared().WaitIdle();  // the reader is ready
  Debuger::Warn("warned");
  Debuger::Error("failed");
  auto warn = capture.Of(LogType::Warning);
  auto err = capture.Of(LogType::Error);
  ASSERT_EQ(warn.size(), 1u);
  ASSERT_EQ(err.size(), 1u);
  EXPECT_EQ(warn[0].find("StackTrace"), std::string::npos);
  std::smatch m;
  // The first group is greedy, so the split falls on the last "::" of the frame: the qualifying
  // names go to group 1, the function to group 2 and the line number to group 3.
  ASSERT_TRUE(std::regex_search(err[0], m, std::regex("failed\nStackTrace:\n    ([^\n]+)::([^\n]+) Line:(\\d+)")));
  // The first frame is the caller, not the log front, with its line.
  EXPECT_NE(m[2].str().find("TestBody"), std::string::npos) << err[0];
  EXPECT_GT(std::stoi(m[3].str()), 0);
}

// Both runs use the same file name, and installing the second configuration starts the file
// afresh, so "run 1" must be gone. The file marks each line with a level tag such as [L] or [W]
// and leaves out the colour markup that the engine's log receives.
TEST_F(DebugerTest, CoveredFileHoldsOnlyTheLastRunWithoutColours) {
  for (int run = 1; run <= 2; ++run) {
    Debuger::InitSettings(FileConfig());
    Debuger::Log("run {0}", run);
    Debuger::ColorLog(LogColor::Green, "green");
    Debuger::Warn("warn");
  }
  Debuger::CloseLogFile();
  const auto file = dir.path() / "logs" / "ConsoleVukLog.txt";
  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[L]# 15:15:07-089 " + tid + " >> run 2");
  EXPECT_EQ(lines[1], "[L]# 15:15:07-089 " + tid + " >> green");
  EXPECT_EQ(lines[2], "[W]# 15:15:07-089 " + tid + " >> warn");
  // Counts the directory entries: the first run must not survive under another name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "logs"), {}), 1);
}

// With the engine's printing off, a line is still built and handed over while anyone takes it:
// a main-thread handler, a threaded listener or the log file.
TEST_F(DebugerTest, WithPrintingOffLinesStillReachHandlersListenersAndTheFile) {
  // Printing is a process-wide switch, so it is restored by a destructor. A failed ASSERT returns
  // from the test early, and this still turns printing back on for the tests that follow.
  struct PrintOff {
    PrintOff() { engine::Debug::SetPrintEnabled(false); }
    ~PrintOff() { engine::Debug::SetPrintEnabled(true); }
  } off;
  auto cfg = EngineConfig();
  cfg->enableTrace = false;
  Debuger::InitSettings(cfg);
  std::vector<std::string> heard, threaded;
  using Handler = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>;
  // Kept in a named variable because Remove must be given the same handler that was added.
  const Handler onMain([&](const std::string& m, const std::string&, engine::LogType) { heard.push_back(m); });
  engine::Debug::logMessageReceived().Add(onMain);
  Debuger::Log("to the handler {0}", 1);
  engine::Debug::logMessageReceived().Remove(onMain);
  const Handler listener([&](const std::string& m, const std::string&, engine::LogType) { threaded.push_back(m); });
  engine::Debug::AddThreadedListener(listener);
  Debuger::Warn("to the listener {0}", 2);
  engine::Debug::RemoveThreadedListener(listener);
  // Logged after both subscriptions have ended and before the file is opened, so it must appear in
  // none of the three; the size checks below would count it.
  Debuger::Log("to nobody");
  auto file = FileConfig();
  // A stack trace would add lines of its own to the file and break the check for exactly one line.
  file->enableTrace = false;
  Debuger::InitSettings(file);
  Debuger::Error("to the file {0}", 3);
  Debuger::CloseLogFile();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NE(heard[0].find(">> to the handler 1"), std::string::npos) << heard[0];
  ASSERT_EQ(threaded.size(), 1u);
  EXPECT_NE(threaded[0].find(">> to the listener 2"), std::string::npos) << threaded[0];
  const auto lines = ReadLines(dir.path() / "logs" / "ConsoleVukLog.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[E]# 15:15:07-089 " + tid + " >> to the file 3");
}

TEST_F(DebugerTest, UncoveredRunsEachGetAFileNamedAfterTheirStart) {
  for (int run = 1; run <= 2; ++run) {
    auto cfg = FileConfig();
    cfg->enableCover = false;
    cfg->enableTrace = false;
    Debuger::InitSettings(cfg);
    Debuger::Error("run {0}", run);
    // File names carry the start time in whole seconds, so the clock has to move between runs:
    // 15-15-07 becomes 15-15-08. Without the step both runs would ask for the same name.
    clock.Advance(1.0);
  }
  Debuger::CloseLogFile();
  auto first = ReadLines(dir.path() / "logs" / "20240305@15-15-07ConsoleVukLog.txt");
  auto second = ReadLines(dir.path() / "logs" / "20240305@15-15-08ConsoleVukLog.txt");
  EXPECT_EQ(first, std::vector<std::string>{"[E]# 15:15:07-089 " + tid + " >> run 1"});
  EXPECT_EQ(second, std::vector<std::string>{"[E]# 15:15:08-089 " + tid + " >> run 2"});
}

TEST_F(DebugerTest, AFileThatCannotBeOpenedIsSkippedSilently) {
  // A regular file takes the place where the folder is wanted, so no folder can be made or opened
  // under that name.
  std::ofstream(dir.path() / "blocker") << "a file where the folder should be";
  auto cfg = FileConfig();
  // Joining with "" adds the trailing separator, which makes the path name a folder, as in
  // FileConfig.
  cfg->_savePath = (dir.path() / "blocker" / "").string();
  Debuger::InitSettings(cfg);
  Debuger::Log("still logged");
  // An empty path means that no log file is open. The line itself must still reach the engine's
  // log, as the next check shows.
  EXPECT_EQ(Debuger::LogFilePath(), "");
  EXPECT_EQ(capture.Count(LogType::Log, "still logged"), 1u);
}

TEST_F(DebugerTest, EightThreadsWriteWholeLines) {
  auto cfg = FileConfig();
  // With the time off, the thread id is the only part of the decoration that differs between
  // lines.
  cfg->enableTime = false;
  Debuger::InitSettings(cfg);
  constexpr int kThreads = 8, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Debuger::Log("thread {0} line {1} {2}", t, i, std::string(40, 'x'));
    });
  for (auto& th : threads) th.join();
  Debuger::CloseLogFile();

  auto lines = ReadLines(dir.path() / "logs" / "ConsoleVukLog.txt");
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  // One digit is enough for the thread, as t runs from 0 to 7. Because regex_match covers the
  // whole line, two lines mixed together or one cut short would fail.
  const std::regex whole("\\[L\\]#  ThreadID:\\d+ >> thread (\\d) line (\\d+) x{40}");
  std::map<int, int> next;  // each thread's lines arrive whole and in its own order
  for (const auto& l : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l, m, whole)) << l;
    int t = std::stoi(m[1].str());
    // A missing map entry starts at 0, so thread 3's first line must be number 0, its next number
    // 1, and so on. The order between different threads is left open.
    EXPECT_EQ(std::stoi(m[2].str()), next[t]++);
  }
  EXPECT_EQ(capture.lines().size(), static_cast<size_t>(kThreads * kLines));
}

// Configuration changes while other threads log: each call sees one whole configuration, and
// the one it reads is never freed under it (the thread-sanitizer build checks the reads).
TEST_F(DebugerTest, ReconfiguringWhileOtherThreadsLog) {
  // The two configurations differ in prefix, time and thread id at once, so a line built from a
  // mixture, such as "!" followed by a thread id, matches neither accepted form below.
  auto quiet = EngineConfig();
  quiet->enableTrace = false;
  auto bare = EngineConfig();
  bare->enableTrace = false;
  bare->enableTime = false;
  bare->enableThreadID = false;
  bare->logPrefix = "!";
  Debuger::InitSettings(quiet);
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      while (!stop.load()) Debuger::Log("from a worker");
    });
  // Even steps install bare and odd ones quiet, so the run ends on quiet at i = 199.
  for (int i = 0; i < 200; ++i) Debuger::InitSettings(i % 2 ? quiet : bare);
  // Must be set before the joins, since the workers loop until they see it.
  stop = true;
  for (auto& th : threads) th.join();
  for (const auto& line : capture.Of(LogType::Log)) {
    if (line.find("from a worker") == std::string::npos) continue;
    const bool whole = line == "! >> from a worker" || std::regex_match(line, std::regex("# \\d\\d:\\d\\d:\\d\\d-\\d{3}  ThreadID:\\d+ >> from a worker"));
    ASSERT_TRUE(whole) << line;
  }
}

// Reading the program's debug information takes about a tenth of a second; it happens on the
// task pool at start-up, not in the first error.
TEST_F(DebugerTest, TheStackTraceReaderIsPreparedInTheBackground) {
  Debuger::InitSettings(EngineConfig());
  engine::TaskPool::Shared().WaitIdle();
  EXPECT_TRUE(Debuger::TraceReaderReady());
}

// The first error of a run comes while the reader is still loading: it is written at once,
// without its frames, and the errors after the reader is ready carry theirs.
void (*gHeldWarmUp)() = nullptr;

// Swaps the link's background runner for one that merely stores the warm-up function, which holds
// the reader in its loading state for as long as the test needs. The pointer is global so that the
// lambda can store it without a capture.
TEST_F(DebugerTest, AnErrorWhileTheTraceReaderLoadsIsWrittenWithoutWaiting) {
  // Once loaded, the reader stays ready for the rest of the process, so the loading state can then
  // no longer be observed.
  if (Debuger::TraceReaderReady()) GTEST_SKIP() << "an earlier test of this process prepared the reader";
  Debuger::EngineLink link = Debuger::GetEngineLink();
  link.runInBackground = [](void (*work)()) { gHeldWarmUp = work; };
  Debuger::SetEngineLink(link);
  Debuger::InitSettings(EngineConfig());
  Debuger::Error("early");
  ASSERT_FALSE(Debuger::TraceReaderReady());
  auto err = capture.Of(LogType::Error);
  ASSERT_EQ(err.size(), 1u);
  EXPECT_NE(err[0].find("early\nStackTrace:\n    (frames not read: the stack-trace reader is still loading)"),
            std::string::npos)
      << err[0];
  // A stored function is taken out of the global and run to its end on another thread. If nothing
  // was stored, the warm-up had already been handed to the task pool, and waiting for the pool
  // finishes it.
  if (gHeldWarmUp)
    std::thread(std::exchange(gHeldWarmUp, nullptr)).join();
  else
    engine::TaskPool::Shared().WaitIdle();  // an earlier test started the warm-up
  // Puts back the engine's own background runner in place of the one that stores the function.
  core::LinkDebugerToEngine();
  ASSERT_TRUE(Debuger::TraceReaderReady());
  Debuger::Error("late");
  err = capture.Of(LogType::Error);
  ASSERT_EQ(err.size(), 2u);
  EXPECT_TRUE(std::regex_search(err[1], std::regex("late\nStackTrace:\n    [^\n]+::[^\n]*TestBody[^\n]* Line:\\d+")))
      << err[1];
}

// None and the out-of-range value 9 write no colour code. The other lines write their code first
// and code 37 after the newline, so the 37 in front of "odd" still belongs to "green".
TEST(DebugerConsole, ColoursSwitchTheForegroundAndGoBackToGray) {
  std::FILE* f = std::tmpfile();
  ASSERT_TRUE(f);
  Debuger::ConsoleLogger console(f, true);
  console.Log("plain", LogColor::None);
  console.Log("green", LogColor::Green);
  console.Log("odd", static_cast<LogColor>(9));
  console.Warn("warn");
  console.Error("error");
  EXPECT_EQ(ReadAll(f),
            "plain\n\x1b[92mgreen\n\x1b[37modd\n\x1b[33mwarn\n\x1b[37m\x1b[31merror\n\x1b[37m");
  std::fclose(f);

  std::FILE* g = std::tmpfile();
  Debuger::ConsoleLogger pipe(g, false);  // not a terminal: no colour codes
  pipe.Error("error");
  EXPECT_EQ(ReadAll(g), "error\n");
  std::fclose(g);
}

}  // namespace
