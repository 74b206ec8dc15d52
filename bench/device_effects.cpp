// Cost of the effect components and of the sound player.
//   Frame/effects: one engine frame with 100 PartcleScaler (5 particle transforms each) and
//   50 Rotate; target below 50 us. "Frame/empty" is the same frame without them.
//   PlaySoundByPath/busy pool: one effect of a cached clip while all ten sources play, so
//   every call cuts the last source; target below 2 us a call.
#include <benchmark/benchmark.h>

#include <string>

#include "device/effects/particle_effects.h"
#include "device/effects/timed_effects.h"
#include "device/music_manager.h"
#include "engine/anim/particle_system.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "support/fake_clock.h"

namespace {

struct World {
  testsupport::FakeClock clock;
  engine::Runtime runtime{engine::RuntimeOptions{&clock, &clock}};
  void Step() {
    clock.Advance(1.0 / 60.0);
    runtime.Step(1.0f / 60.0f);
  }
};

void BM_FrameEmpty(benchmark::State& state) {
  World w;
  w.Step();
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_FrameEmpty)->Name("Frame/empty");

void BM_FrameEffects(benchmark::State& state) {
  engine::Screen::width = 1080;
  engine::Screen::height = 2340;
  World w;
  for (int i = 0; i < 100; ++i) {
    auto* root = engine::GameObject::Create("Effect");
    root->SetActive(false);
    for (int p = 0; p < 5; ++p)
      engine::GameObject::Create("P", root->transform())->AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
    root->AddComponent<PartcleScaler>();
    root->SetActive(true);
  }
  for (int i = 0; i < 50; ++i) engine::GameObject::Create("Spinner")->AddComponent<Rotate>();
  w.Step();  // the Start calls
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_FrameEffects)->Name("Frame/effects")->Unit(benchmark::kMicrosecond);

void BM_PlaySoundBusyPool(benchmark::State& state) {
  World w;
  MusicManager* music = MusicManager::Instance();
  const std::string busy = "Assets/GameData/GameHall/Sounds/bgm_hall";
  const std::string effect = "Assets/GameData/Ludo/Sounds/dice_roll";
  music->clipCache[busy] = engine::AudioClip::Create("bgm_hall", 44100 * 60, 1, 44100);
  music->clipCache[effect] = engine::AudioClip::Create("dice_roll", 44100 * 60, 1, 44100);
  for (int i = 0; i < MusicManager::PoolSize; ++i) music->PlaySoundByPath(busy, 5, 1.0f);
  for (auto _ : state) music->PlaySoundByPath(effect, 5, 1.0f);
  if (!music->sourcePool.back().source->isPlaying()) state.SkipWithError("the last source does not play");
}
BENCHMARK(BM_PlaySoundBusyPool)->Name("PlaySoundByPath/busy pool");

}  // namespace

BENCHMARK_MAIN();
