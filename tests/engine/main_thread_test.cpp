#include "engine/main_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

using testsupport::EngineTest;

class MainThreadTest : public EngineTest {};

TEST_F(MainThreadTest, PoolResultsReachTheMainThreadAtTheNextFrame) {
  engine::TaskPool pool(3);
  std::vector<int> results;  // main thread only
  std::atomic<int> offMain{0};
  const auto mainId = std::this_thread::get_id();
  for (int i = 0; i < 20; ++i) {
    pool.Run([&, i] {
      if (std::this_thread::get_id() != mainId) ++offMain;
      engine::MainThreadQueue::Instance().Post([&results, i] { results.push_back(i * i); });
    });
  }
  pool.WaitIdle();
  EXPECT_EQ(offMain.load(), 20);
  EXPECT_TRUE(results.empty());
  Frame();
  ASSERT_EQ(results.size(), 20u);
  int sum = 0;
  for (int r : results) sum += r;
  EXPECT_EQ(sum, 2470);  // 0^2 + ... + 19^2
}

TEST_F(MainThreadTest, WorkPostedWhileDrainingWaitsForTheNextFrameAndThrowsAreLogged) {
  testsupport::LogCapture log;
  int later = 0;
  auto& q = engine::MainThreadQueue::Instance();
  q.Post([&] { q.Post([&] { ++later; }); });
  q.Post([] { throw std::runtime_error("posted work failed"); });
  Frame();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "posted work failed"), 1u);
  Frame();
  EXPECT_EQ(later, 1);
}

TEST_F(MainThreadTest, LogEventsOnTheMainThreadAndOnTheLoggingThread) {
  testsupport::LogCapture capture;
  std::vector<std::string> onMain;
  std::mutex mu;
  std::vector<std::string> threaded;
  auto mainHandler = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>(
      [&](const std::string& m, const std::string&, engine::LogType t) {
        onMain.push_back(std::string(engine::LogTypeName(t)) + ":" + m);
      });
  auto threadedHandler = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>(
      [&](const std::string& m, const std::string&, engine::LogType) {
        std::lock_guard lock(mu);
        threaded.push_back(m);
      });
  engine::Debug::logMessageReceived().Add(mainHandler);
  engine::Debug::AddThreadedListener(threadedHandler);
  engine::Debug::LogWarning("from main");
  std::thread([] { engine::Debug::LogError("from worker"); }).join();
  engine::Debug::RemoveThreadedListener(threadedHandler);
  engine::Debug::logMessageReceived().Remove(mainHandler);
  EXPECT_EQ(onMain, (std::vector<std::string>{"Warning:from main"}));
  EXPECT_EQ(threaded, (std::vector<std::string>{"from main", "from worker"}));
  EXPECT_EQ(capture.Count(engine::LogType::Error, "from worker"), 1u);
}

}  // namespace
