/*
 * Loads, unloads and switches scenes and checks which objects survive, in which order the events
 * come and at what point of a frame a load takes effect. The fixture registers two scenes whose
 * builders, objects and load callbacks append to one shared list, which tests clear before the
 * part they compare. Outside a frame a load happens at once; during a frame or inside a builder it
 * is held until later. The asynchronous tests add a gate that keeps a loaded scene from becoming
 * active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::MonoBehaviour;
using engine::Object;
using engine::Scene;
using engine::SceneManager;
using engine::Weak;
using testsupport::EngineTest;
using testsupport::LogCapture;

std::vector<std::string> gEvents;

class Tracked : public MonoBehaviour {
 public:
  void OnDestroy() override { gEvents.push_back(name() + ".OnDestroy"); }
};

// Moves its object out of the loaded scene as soon as the component is added, so the object is no
// longer counted among that scene's roots.
class Keeper : public Tracked {
 public:
  void Awake() override { DontDestroyOnLoad(gameObject()); }
};

class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    gEvents.clear();
    // Registered first, which gives it build index 0.
    SceneManager::RegisterScene("Main", [](Scene s) {
      gEvents.push_back("build " + s.name());
      GameObject::Create("Main")->AddComponent<Keeper>();
      GameObject::Create("Loose")->AddComponent<Tracked>();
      GameObject::Create("Child", GameObject::Find("Loose")->transform())->AddComponent<Tracked>();
    });
    SceneManager::RegisterScene("Hall", [](Scene s) {
      gEvents.push_back("build " + s.name());
      GameObject::Create("HallRoot")->AddComponent<Tracked>();
    });
    SceneManager::sceneLoaded().Add([](Scene s, LoadSceneMode) { gEvents.push_back("loaded " + s.name()); });
    // Uses the handle, which a Scene value kept from before the unload still returns after it has
    // become invalid.
    SceneManager::sceneUnloaded().Add([](Scene s) { gEvents.push_back("unloaded " + std::to_string(s.handle())); });
  }
};

TEST_F(SceneTest, ObjectsKeptAcrossALoadSurviveIt) {
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
  GameObject* stray = GameObject::Create("Stray");
  Weak<GameObject> weakStray(stray);
  SceneManager::LoadScene("Main");  // outside a frame: at once
  EXPECT_FALSE(weakStray);
  Scene main = SceneManager::GetActiveScene();
  EXPECT_EQ(main.name(), "Main");
  EXPECT_EQ(main.buildIndex(), 0);
  GameObject* kept = GameObject::Find("Main");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(main.rootCount(), 1);  // Loose
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  Weak<GameObject> loose(GameObject::Find("Loose"));
  gEvents.clear();

  SceneManager::LoadScene("Hall");
  EXPECT_FALSE(loose);
  EXPECT_EQ(kept->GetComponent<Keeper>(), Object::FindObjectOfType<Keeper>());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Hall");
  EXPECT_FALSE(main.IsValid());
  // The old scene goes completely before the new one is built, parent before child. Main.OnDestroy
  // is absent because the Keeper moved that object.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"Loose.OnDestroy", "Child.OnDestroy",
                                               "unloaded " + std::to_string(main.handle()), "build Hall",
                                               "loaded Hall"}));
  EXPECT_EQ(SceneManager::GetSceneByName("Hall"), SceneManager::GetActiveScene());
  EXPECT_FALSE(SceneManager::GetSceneByName("Main").IsValid());
}

// Requests a load from Update and looks at the old scene from LateUpdate.
class Loader : public MonoBehaviour {
 public:
  void Update() override {
    if (!asked) SceneManager::LoadScene("Hall");
    asked = true;
  }
  void LateUpdate() override { looseInLateUpdate = GameObject::Find("Loose") != nullptr; }
  bool asked = false;
  bool looseInLateUpdate = false;
};

TEST_F(SceneTest, LoadRequestedDuringAFrameTakesEffectAtItsEnd) {
  SceneManager::LoadScene("Main");
  // Added to the kept object; on an object that stays in the Main scene the pointer would dangle
  // once the frame ends.
  auto* loader = GameObject::Find("Main")->AddComponent<Loader>();
  Frame();
  EXPECT_TRUE(loader->looseInLateUpdate);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Hall");
  EXPECT_EQ(GameObject::Find("Loose"), nullptr);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndHoldsActivation) {
  SceneManager::LoadScene("Main");
  auto op = SceneManager::LoadSceneAsync("Hall");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;
  int completed = 0;
  op->completed.Add([&](engine::AsyncOperation&) {
    ++completed;
    gEvents.push_back("completed");
  });
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    Frame();
    progress.push_back(op->progress());
  }
  std::vector<float> expected{0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(progress[i], expected[i]) << i;
  // Compared exactly, unlike above: Switcher waits while progress is below 0.9f, so a value a hair
  // lower would keep it waiting forever.
  EXPECT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(GameObject::Find("Loose"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
  // From here the list holds only what activation causes, so its last two entries show that
  // completion is reported after the scene has loaded.
  gEvents.clear();
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Hall");
  ASSERT_GE(gEvents.size(), 2u);
  EXPECT_EQ(gEvents[gEvents.size() - 2], "loaded Hall");
  EXPECT_EQ(gEvents.back(), "completed");
}

// Switches scenes the way the game's scene switcher does: hold activation, let a counter rise
// toward the progress, then allow activation and wait for the end.
class Switcher : public MonoBehaviour {
 public:
  // Must run on a kept object, since activation destroys the old scene and its routines while this
  // one waits on the operation.
  engine::Coroutine Run() {
    auto op = SceneManager::LoadSceneAsync("Hall");
    op->allowSceneActivation = false;
    while (op->progress() < 0.9f) {
      // Rises by one per pass and never above the percentage: at progress 0.3 it goes from 0 to 1,
      // although about 30 would be allowed.
      counter = std::min(counter + 1, static_cast<int>(op->progress() * 100));
      co_yield nullptr;
    }
    heldAt = engine::Time::frameCount();
    op->allowSceneActivation = true;
    co_await op;
    doneAt = engine::Time::frameCount();
    hallRootSeen = GameObject::Find("HallRoot") != nullptr;
  }
  int counter = 0, heldAt = -1, doneAt = -1;
  bool hallRootSeen = false;
};

TEST_F(SceneTest, RoutineDrivenSwitchOnAKeptObject) {
  SceneManager::LoadScene("Main");
  auto* sw = GameObject::Find("Main")->AddComponent<Switcher>();
  sw->StartCoroutine(sw->Run());
  Frames(8);
  EXPECT_EQ(sw->heldAt, 4);  // progress 0.9 is seen in the pass after the third load step
  // Activation is allowed in frame 4's pass and carried out later in that frame, so the wait ends
  // in frame 5.
  EXPECT_EQ(sw->doneAt, 5);
  EXPECT_TRUE(sw->hallRootSeen);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Hall");
}

// The request inside the builder is held back, so the object created after it still lands in Chain
// and makes two roots. The next frame performs the load and removes both.
TEST_F(SceneTest, ALoadRequestedByABuilderWaitsForTheNextScenePoint) {
  SceneManager::RegisterScene("Chain", [](Scene) {
    GameObject::Create("ChainRoot");
    SceneManager::LoadScene("Hall");
    GameObject::Create("AfterRequest");
  });
  SceneManager::LoadScene("Chain");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Chain");
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2);
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Hall");
  EXPECT_EQ(GameObject::Find("AfterRequest"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndLoadNothing) {
  LogCapture log;
  SceneManager::LoadScene("Main");
  SceneManager::LoadScene("Nope");
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Scene 'Nope' couldn't be loaded"), 2u);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
  EXPECT_FALSE(SceneManager::GetSceneAt(5).IsValid());
  EXPECT_TRUE(log.Contains("out of range"));
  GameObject* child = GameObject::Find("Loose/Child");
  ASSERT_NE(child, nullptr);
  Object::DontDestroyOnLoad(child);  // not a root: refused
  EXPECT_TRUE(log.Contains("only works for root GameObjects"));
  EXPECT_EQ(child->scene(), SceneManager::GetActiveScene());
}

}  // namespace
