/*
 * Steps an engine runtime by hand on a fake clock, so a frame advances engine time by its given
 * length however long the real work takes.
 */
#include "support/engine_fixture.h"

#include <thread>

#include "engine/application.h"
#include "engine/net/web_request.h"

namespace testsupport {

EngineTest::EngineTest() {
  engine::WebRequest::ForgetUnreachable();
  engine::Application::persistentDataPath = dataDir.str();
  engine::Application::temporaryCachePath = dataDir.str() + "/cache";
  runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{&clock, &clock});
}

EngineTest::~EngineTest() { runtime.reset(); }

void EngineTest::Frame(float dt) {
  clock.Advance(dt);
  runtime->Step(dt);
}

void EngineTest::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) Frame(dt);
}

bool EngineTest::PumpUntil(const std::function<bool()>& condition, std::chrono::seconds limit, float dt) {
  // Measured on the real clock, since the fake one moves with the frames and not with the wait.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Frame(dt);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void EngineTest::Restart() {
  // Destroyed first, because assigning the new runtime directly would build it while the old one
  // was still alive.
  runtime.reset();
  runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{&clock, &clock});
}

}  // namespace testsupport
