/*
 * Counts live particles and stop callbacks while the fixture steps particle systems in frames of
 * 1/64 s. The shared effect emits one particle a frame and each lives 32 frames, so the expected
 * numbers follow from the time run. A watcher on the same object receives the callbacks, which
 * shows when a system really ends as against when it merely stops emitting.
 */
#include "engine/anim/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/renderer.h"
#include "engine/game_object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class StopWatcher : public MonoBehaviour, public ParticleSystemListener {
 public:
  int stops = 0;
  std::vector<int> triggers;
  void OnParticleSystemStopped() override { ++stops; }
  void OnParticleTrigger() override {
    // The entered particles can be asked for only while this call runs, so the number is stored
    // here for the test to read later.
    triggers.push_back(GetComponent<ParticleSystem>()->GetTriggerParticles(ParticleSystemTriggerEventType::Enter));
  }
};

class ParticleTest : public testsupport::EngineTest {
 protected:
  void Run(double seconds) { Frames(static_cast<int>(seconds * 64 + 0.5)); }
  // A burst effect: one second of emission at 64 a second, particles living half a second.
  ParticleSystem* Burst(GameObject* go, bool loop = false) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 1;
    ps->main.loop = loop;
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 64;
    ps->main.stopAction = ParticleSystemStopAction::Callback;
    return ps;
  }

  GameObject* go = GameObject::Create("Fx");
  // Sits on the root object only: a system made on a child object has no watcher beside it.
  StopWatcher* watcher = go->AddComponent<StopWatcher>();
};

TEST_F(ParticleTest, ANonLoopingSystemStopsOnceItsLastParticleDiesAndCallsBack) {
  ParticleSystem* ps = Burst(go);
  int raised = 0;
  ps->stopped += [&] { ++raised; };
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  Run(0.25);
  EXPECT_EQ(ps->particleCount(), 16);
  // Emission ends here at 1 s, but the youngest particles live until 1.5 s. Only then does the
  // system count as stopped and call back.
  Run(0.75);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "particles still alive";
  EXPECT_EQ(watcher->stops, 0);
  Run(0.5);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(watcher->stops, 1);
  EXPECT_EQ(raised, 1);
  Run(1);
  // A stopped system must not report its end again in later frames.
  EXPECT_EQ(watcher->stops, 1);
}

TEST_F(ParticleTest, StopEmittingLetsParticlesDieWhileStopAndClearEndsAtOnce) {
  ParticleSystem* ps = Burst(go, true);
  Run(0.5);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmitting);
  EXPECT_GT(ps->particleCount(), 0);
  Run(0.25);
  // Particles born just before the stop at 0.5 s are still in the middle of their half second; the
  // next 16 frames see the last of them die.
  EXPECT_TRUE(ps->isPlaying());
  Run(0.25);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(watcher->stops, 1);
  ps->Play();
  Run(0.25);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(ps->particleCount(), 0);
  // Clearing ends the system within the call, so the second callback has arrived without another
  // frame.
  EXPECT_EQ(watcher->stops, 2);
}

TEST_F(ParticleTest, PlayStopAndClearReachTheChildrenWhenAsked) {
  ParticleSystem* root = Burst(go, true);
  GameObject* child = GameObject::Create("Spark", go->transform());
  ParticleSystem* spark = Burst(child, true);
  // The first argument decides whether children are included; with false the child's system plays
  // on.
  root->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(root->isStopped());
  EXPECT_TRUE(spark->isPlaying());
  EXPECT_TRUE(root->IsAlive(true)) << "a child still plays";
  EXPECT_FALSE(root->IsAlive(false));
  root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(spark->isStopped());
  root->Play(true);
  Run(0.25);
  EXPECT_GT(spark->particleCount(), 0);
  root->Clear(true);
  EXPECT_EQ(spark->particleCount(), 0);
  // Clear removes the particles but does not stop the system, unlike StopEmittingAndClear.
  EXPECT_TRUE(spark->isEmitting());
}

TEST_F(ParticleTest, SimulateRunsAheadAndLeavesThePausedSystemThere) {
  ParticleSystem* ps = Burst(go, true);
  ps->Simulate(0.75f);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_NEAR(ps->time(), 0.75f, 1e-4f);
  EXPECT_NEAR(ps->particleCount(), 32, 2) << "about those of the last half second";
  Run(1);
  EXPECT_NEAR(ps->time(), 0.75f, 1e-4f);
  // Play goes on from the simulated 0.75 s, so another 0.25 s completes the one-second cycle and
  // the time wraps to 0.
  ps->Play();
  Run(0.25);
  EXPECT_NEAR(ps->time(), 0.0f, 1e-4f) << "a looping cycle starts over";
}

TEST_F(ParticleTest, BurstsDeactivationAndPlayOnAwake) {
  ParticleSystem* ps = Burst(go);
  ps->emission.rateOverTime = 0;
  // Each burst is a time and a number. At 0.25 s the first five are alive; at 0.75 s they have
  // died, at 0.5 s, and the three born then remain.
  ps->emission.bursts = {{0.0f, 5}, {0.5f, 3}};
  Run(0.25);
  EXPECT_EQ(ps->particleCount(), 5);
  Run(0.5);
  EXPECT_EQ(ps->particleCount(), 3);
  go->SetActive(false);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(watcher->stops, 0) << "a deactivated system stops silently";
  go->SetActive(true);
  // A single frame is enough for the burst at time 0 to come again.
  Run(1.0 / 64);
  EXPECT_EQ(ps->particleCount(), 5) << "enabled again, it plays from the start";
}

TEST_F(ParticleTest, DisableStopActionDeactivatesTheObject) {
  ParticleSystem* ps = Burst(go);
  ps->main.stopAction = ParticleSystemStopAction::Disable;
  // One second of emission and half a second for the last particles to die fit well within these 2
  // s.
  Run(2);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(ParticleTest, ParticlesEnteringTheTriggerAreCountedForTheListeners) {
  ParticleSystem* ps = Burst(go, true);
  ps->trigger.enabled = true;
  ps->EnterTrigger(3);
  // Nothing entered, so the listeners are not called and the list below holds only the 3.
  ps->EnterTrigger(0);
  EXPECT_EQ(watcher->triggers, (std::vector<int>{3}));
  EXPECT_EQ(ps->GetTriggerParticles(ParticleSystemTriggerEventType::Enter), 0) << "only during the call";
}

TEST_F(ParticleTest, RendererMaterialIsCopiedOnFirstUseAndSortingOrderKept) {
  auto* r = go->AddComponent<ParticleSystemRenderer>();
  auto shared = std::make_shared<Material>(Shader::Find(Shader::kParticles));
  shared->SetInt("_IsClip", 0);
  r->SetSharedMaterial(shared);
  r->sortingOrder = 7;
  const auto& own = r->material();
  own->SetInt("_IsClip", 1);
  own->SetVector("_Area", Vector4(0, 1.5f, 4, 4.5f));
  EXPECT_NE(own, shared);
  EXPECT_EQ(shared->GetInt("_IsClip"), 0) << "the shared material is untouched";
  // Once the private copy is made it takes the shared one's place on this renderer; the object
  // first handed in is left to its other users.
  EXPECT_EQ(r->sharedMaterial(), own);
  EXPECT_EQ(r->material()->GetVector("_Area"), Vector4(0, 1.5f, 4, 4.5f));
  EXPECT_EQ(r->sortingOrder, 7);
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->AddPosition();
  trail->AddPosition();
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace engine
