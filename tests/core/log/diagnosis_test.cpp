/*
 * Exercises three diagnostic helpers against a simulated engine: DebugHelper, which queues
 * messages and writes them to a file step by step, VantLogHelper, which copies messages to a file
 * between Open and Close, and DebugSelf, which logs a rectangle's size and scale. The fixture
 * supplies the data folder and the frames. Messages go in through engine::Debug, frames are run
 * where a helper needs them, and the result is read from the file or from LogCapture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/log/debug_helper.h"
#include "engine/application.h"
#include "engine/transform.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Binary mode keeps "\r\n" as it stands in the file, which the exact comparison of VantLogHelper's
// output depends on.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DiagnosisTest : public testsupport::EngineTest {
 protected:
  DiagnosisTest() { engine::WallClock::SetTimeZoneOffsetMinutes(0); }  // 2023-11-14 22:13:20 local
  testsupport::LogCapture capture;
};

TEST_F(DiagnosisTest, DebugHelperSavesErrorsOneLinePerFixedStepAndASecondOneGoesAway) {
  auto* holder = engine::GameObject::Create("Diagnosis");
  // Awake reads the settings and opens the file, so the holder stays inactive until the level and
  // the file option are set.
  holder->SetActive(false);
  auto* helper = holder->AddComponent<DebugHelper>();
  helper->SaveLogLevel = LogLevel::ERROR;
  helper->IsSameFile = true;
  holder->SetActive(true);  // Awake: Init

  const std::string path = dataDir.str() + "/Log.txt";
  EXPECT_EQ(helper->logFilePath(), path);
  EXPECT_TRUE(capture.Contains("日志文件已创建：" + path));
  EXPECT_TRUE(capture.Contains("日志系统已启动"));
  EXPECT_EQ(DebugHelper::GetInstance(), helper);

  engine::Debug::Log("info");
  engine::Debug::LogWarning("warning");
  engine::Debug::LogError("broken");
  // Sent from another thread to show that such messages are queued too. The join comes before the
  // next call, which fixes the queue order as broken, asserted, thrown.
  std::thread([] { engine::Debug::LogAssertion("asserted"); }).join();
  engine::Debug::LogException(std::runtime_error("thrown"));
  EXPECT_EQ(helper->QueuedCount(), 3u);  // assert, error and exception only

  Frame(0.02f);  // one fixed step: one line
  // The header plus the first queued message; the other two are still waiting.
  EXPECT_EQ(Lines(path).size(), 2u);
  // Two of these four steps write the remaining messages and the other two find the queue empty,
  // so the file must stop at four lines.
  Frames(4, 0.02f);
  EXPECT_EQ(Lines(path), (std::vector<std::string>{"[Korvel] - 2023/11/14 22:13:20", "22:13:20.00-[Error]broken==>",
                                                   "22:13:20.00-[Assert]asserted==>",
                                                   "22:13:20.00-[Exception]thrown==>"}));

  // A second one announces itself and goes, leaving the first one's file as it was.
  auto* second = engine::GameObject::Create("Second")->AddComponent<DebugHelper>();
  // The second helper destroys itself, so a plain pointer would be left dangling; the weak one
  // turns false once the object is gone.
  engine::Weak<DebugHelper> weakSecond(second);
  EXPECT_TRUE(capture.Contains("existed logfile object，break"));
  Frames(3, 0.02f);
  EXPECT_FALSE(weakSecond);
  EXPECT_EQ(Lines(path).size(), 4u);
  EXPECT_EQ(DebugHelper::GetInstance(), helper);
}

TEST_F(DiagnosisTest, VantLogHelperCopiesMainThreadMessagesUntilClosed) {
  VantLogHelper::Open();
  const std::string path = VantLogHelper::Path();
  EXPECT_EQ(path, dataDir.str() + "/KorvelDomino2023-11-14-22-13-20.txt");
  engine::Debug::LogWarning("low battery");
  engine::Debug::Write(engine::LogType::Error, "failed", "at Main.Update");
  // The file is closed before it is read, and the message logged next must not show up in it.
  VantLogHelper::Close();
  engine::Debug::Log("after close");
  // Each entry is the level, the message, "\n", the stack text and "\r\n". The warning came
  // without a stack, so its "\n" and "\r\n" stand side by side.
  EXPECT_EQ(Bytes(path),
            "VantDebug.Warning      low battery\n\r\n"
            "VantDebug.Error      failed\nat Main.Update\r\n");
}

TEST_F(DiagnosisTest, DebugSelfReportsItsRectangle) {
  auto* go = engine::GameObject::CreateUI("Panel");
  auto* rect = go->rectTransform();
  rect->sizeDelta = {120.0f, 40.0f};
  rect->SetLocalScale({1.0f, 2.5f, 1.0f});
  // The rectangle has to be assigned before the frame runs, because the component reports on it
  // during that frame.
  go->AddComponent<DebugSelf>()->m_rect = rect;
  Frame();
  EXPECT_TRUE(capture.Contains("m_rect.sizeDelta:120"));
  EXPECT_TRUE(capture.Contains("m_rect.scale:(1.00, 2.50, 1.00)"));
}

}  // namespace
