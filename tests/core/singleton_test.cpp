/*
 * Checks when each kind of singleton comes into being and how long it lasts. A plain one is built
 * on first access, a component one is looked up in the scene and created only if missing, another
 * kind is only ever looked up, and the last lives on a named holder object. The component tests
 * run on the engine fixture and step a frame between destroying an object and checking that it is
 * gone. Counters in the test types show how often construction, Init and OnRelease ran.
 */
#include <gtest/gtest.h>

#include "core/mono_singleton.h"
#include "core/singleton.h"
#include "support/engine_fixture.h"

namespace {

// The test expects 0 before its first access, so no other code in this file may touch
// PlainManager.
int plainConstructed = 0;
struct PlainManager : Singleton<PlainManager> {
  PlainManager() { ++plainConstructed; }
};
struct AssetManagerTwin : Trelm::AssetFramework::Singleton<AssetManagerTwin> {};

TEST(Singleton, OneInstanceBuiltOnFirstAccess) {
  EXPECT_EQ(plainConstructed, 0);
  PlainManager& a = PlainManager::Instance();
  PlainManager& b = Singleton<PlainManager>::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(plainConstructed, 1);
  EXPECT_EQ(&AssetManagerTwin::Instance(), &AssetManagerTwin::Instance());
}

struct AudioManager : MonoSingleton<AudioManager> {
  void Init() override { ++inits; }
  int inits = 0;
};
struct DiagnosisManager : MonoSingletonManager<DiagnosisManager> {};

using SingletonTest = testsupport::EngineTest;

TEST_F(SingletonTest, MonoSingletonUsesAComponentInTheSceneAsItIs) {
  auto* holder = engine::GameObject::Create("Holder");
  auto* placed = holder->AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance(), placed);
  // Init belongs to the creating path: a component found in the scene is returned without it.
  EXPECT_EQ(placed->inits, 0);
  EXPECT_EQ(AudioManager::Instance()->gameObject()->name(), "Holder");
}

TEST_F(SingletonTest, MonoSingletonCreatesNamesAndRecreatesAfterDispose) {
  AudioManager* first = AudioManager::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject()->name(), "AudioManager");
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(first->inits, 1);

  first->Dispose();
  // The frame lets the disposal take effect, so the next Instance() call finds nothing and has to
  // create. The two addresses are not compared, since a freed one may be used again.
  Frame();
  AudioManager* second = AudioManager::Instance();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->inits, 1);
  EXPECT_EQ(engine::Object::FindObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(SingletonTest, MonoSingletonIsNotKeptAcrossSceneLoads) {
  engine::SceneManager::RegisterScene("Next", [](engine::Scene) {});
  AudioManager* before = AudioManager::Instance();
  // The weak handle can be tested after the scene load, when the raw pointer may no longer be
  // used.
  engine::Weak<AudioManager> kept(before);
  engine::SceneManager::LoadScene("Next");
  Frame();
  EXPECT_FALSE(kept);
  EXPECT_NE(AudioManager::Instance(), nullptr);
}

TEST_F(SingletonTest, MonoSingletonManagerOnlyFinds) {
  EXPECT_EQ(DiagnosisManager::GetInstance(), nullptr);
  // The failed lookup must not leave a newly made object behind.
  EXPECT_TRUE(engine::Object::FindObjectsOfType<DiagnosisManager>().empty());
  auto* go = engine::GameObject::Create("Diagnosis");
  auto* placed = go->AddComponent<DiagnosisManager>();
  EXPECT_EQ(DiagnosisManager::GetInstance(), placed);
  engine::Object::Destroy(go);
  Frame();
  EXPECT_EQ(DiagnosisManager::GetInstance(), nullptr);
}

}  // namespace

namespace {

struct ChampClock : SF::Core::MonoSingleton<ChampClock> {
  void Init() override { ++inits; }
  void OnRelease() override { ++releases; }
  int inits = 0;
  int releases = 0;
};

TEST_F(SingletonTest, HolderSingletonIsCreatedUnderItsHolderAndReleased) {
  engine::SceneManager::RegisterScene("Other", [](engine::Scene) {});
  ChampClock* clock1 = ChampClock::I();
  ASSERT_TRUE(clock1);
  EXPECT_EQ(clock1->gameObject()->name(), "_Mgr");
  EXPECT_EQ(clock1->inits, 1);
  EXPECT_EQ(ChampClock::I(), clock1);
  ChampClock::Greate("Elsewhere", false);  // exists already: nothing happens
  EXPECT_EQ(engine::GameObject::Find("Elsewhere"), nullptr);

  // Kept across a scene load.
  engine::SceneManager::LoadScene("Other");
  Frame();
  EXPECT_EQ(ChampClock::I(), clock1);

  engine::Weak<ChampClock> old(clock1);
  ChampClock::Destroy();
  // OnRelease runs inside Destroy(), while the component itself lasts until the frame, so the
  // counter has to be read before Frame().
  EXPECT_EQ(clock1->releases, 1);
  Frame();
  EXPECT_FALSE(old);
  EXPECT_TRUE(engine::GameObject::Find("_Mgr"));  // the holder stays

  // The last part of the path names the component's own object and the part before it names the
  // parent.
  ChampClock::Greate("Managers/Champ", false);
  ChampClock* clock2 = ChampClock::I();
  ASSERT_TRUE(clock2);
  EXPECT_EQ(clock2->gameObject()->name(), "Champ");
  EXPECT_EQ(clock2->transform()->parent()->gameObject()->name(), "Managers");
  EXPECT_EQ(clock2->inits, 1);
}

}  // namespace
