#pragma once
// A test with a live engine on a fake clock. Frame(dt) advances the clock by dt and runs one
// frame of dt; the persistent data folder is a fresh temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "engine/runtime.h"
#include "support/fake_clock.h"
#include "loopback/main_thread_wait.h"
#include "loopback/temp_dir.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  void Frame(float dt = 1.0f / 64.0f);
  void Frames(int count, float dt = 1.0f / 64.0f);
  // Frames, with short real pauses so real sockets can answer, until the condition holds;
  // false when `limit` of real time passes first.
  bool PumpUntil(const std::function<bool()>& condition, std::chrono::seconds limit = loopback::kAnswerCeiling,
                 float dt = 1.0f / 64.0f);
  // Quits the runtime and starts a new one on the same clock and data folder (a restart of
  // the client).
  void Restart();

  FakeClock clock;
  TempDir dataDir;
  std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace testsupport
