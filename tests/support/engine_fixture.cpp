#include "support/engine_fixture.h"

#include "engine/application.h"

namespace testsupport {

EngineTest::EngineTest() {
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

void EngineTest::Restart() {
  runtime.reset();
  runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{&clock, &clock});
}

}  // namespace testsupport
