#pragma once
// Internal state of the engine stand-in; included by src/engine/*.cpp only.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/async_operation.h"
#include "engine/component.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine::detail {

struct SceneData {
  int32_t handle = 0;
  std::string name;
  int buildIndex = -1;
  std::vector<GameObject*> roots;
};

// Behaviours called per frame for one callback; removal leaves a hole, filled by Compact.
struct FrameList {
  std::vector<MonoBehaviour*> items;
  size_t holes = 0;
};

struct DeferredDestroy {
  Weak<Object> target;
  double due = 0;
};

struct InvokeEntry {
  MonoBehaviour* host = nullptr;
  std::weak_ptr<const void> life;
  std::string method;
  double due = 0;
  double rate = -1;  // < 0: once
  uint64_t seq = 0;
  int32_t lastFiredFrame = -1;
  bool cancelled = false;
};

class SceneLoadOperation : public AsyncOperation {
 public:
  std::string sceneName;
  int framesLeft = 0;
  int framesTotal = 1;
  bool sync = false;
};

class EngineCore {
 public:
  EngineCore();
  ~EngineCore();

  // --- objects ---
  void Adopt(std::unique_ptr<GameObject> go);
  void Register(const Object* o) { live[o] = o->InstanceId(); }
  void Unregister(const Object* o) { live.erase(o); }
  bool IsLive(const Object* o) const { return o && live.count(o) != 0; }
  // The object that lives at this address is the one with this id (never dereferences).
  bool IsLive(const Object* o, int32_t id) const {
    auto it = o ? live.find(o) : live.end();
    return it != live.end() && it->second == id;
  }
  // Moves a destroyed object's memory aside until the end of the frame.
  void Bury(GameObject* go);
  void Bury(std::unique_ptr<Component> c) { deadComponents.push_back(std::move(c)); }
  void ReleaseDead();

  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
  // Live objects by address, with the instance id of the object at that address: memory
  // released in an earlier frame may hold a new object, which the id tells apart.
  std::unordered_map<const Object*, int32_t> live;
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  std::vector<std::unique_ptr<Component>> deadComponents;
  std::vector<DeferredDestroy> deferred;

  // --- scenes ---
  SceneData* FindScene(int32_t handle);
  SceneData* ActiveScene() { return FindScene(activeScene); }
  SceneData& KeepScene();
  SceneData* NewScene(const std::string& name, int buildIndex);
  int BuildIndexOf(const std::string& name) const;
  void RequestLoad(std::shared_ptr<SceneLoadOperation> op);
  void RunScenePoint();
  void ActivateLoad(SceneLoadOperation& op);
  void UnloadAllScenes(bool includeKeep);

  std::vector<std::unique_ptr<SceneData>> scenes;  // load order
  std::unique_ptr<SceneData> keepScene;            // "DontDestroyOnLoad", made on first use
  int32_t activeScene = 0;
  int32_t nextSceneHandle = 1;
  std::vector<std::pair<std::string, SceneManager::Builder>> builders;
  std::deque<std::shared_ptr<SceneLoadOperation>> loads;
  int asyncLoadFrames = 3;
  bool activatingLoad = false;  // a scene is being unloaded or built
  Event<Scene, LoadSceneMode> sceneLoaded;
  Event<Scene> sceneUnloaded;

  // --- frame ---
  void AddToFrameLists(MonoBehaviour* b);
  void RemoveFromFrameLists(MonoBehaviour* b);
  void RunFrameList(FrameCallback kind);
  void RunPendingStarts();
  void CompactFrameLists();

  FrameList lists[kFrameCallbackCount];
  std::vector<MonoBehaviour*> pendingStart;
  size_t startHoles = 0;
  bool inFrame = false;

  // --- routines ---
  Routine StartRoutine(MonoBehaviour* host, std::coroutine_handle<Coroutine::promise_type> top);
  void Resume(const std::shared_ptr<RoutineState>& st);
  void StopRoutine(RoutineState& st);
  void StopRoutinesOf(MonoBehaviour* host);
  void RunRoutines(bool endOfFrame);
  void CompactRoutines();
  std::vector<std::shared_ptr<RoutineState>> routines;
  uint64_t nextRoutineId = 1;
  uint64_t endOfFramePasses = 0;

  // --- delayed calls ---
  void RunInvokes();
  std::vector<InvokeEntry> invokes;
  uint64_t nextInvokeSeq = 1;

  // --- application state ---
  bool paused = false;
  bool focused = false;
  bool hasQuit = false;
  std::atomic<bool> quitRequested{false};
  int exitCode = 0;
  Event<> quitting;
};

// The live runtime's core, or null.
EngineCore* Core();
void SetCore(EngineCore* core);
// The core, or null with an error logged that names the operation.
EngineCore* RequireCore(const char* operation);

// Depth-first over the loaded scenes (load order, the kept scene last), parents before
// children in sibling order; inactive subtrees are skipped unless includeInactive. Stops
// when visit(GameObject*) returns true.
template <class F>
bool WalkLoadedObjects(EngineCore& core, bool includeInactive, F&& visit) {
  std::vector<GameObject*> stack;
  auto walkScene = [&](SceneData& s) {
    for (auto it = s.roots.rbegin(); it != s.roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (go->destroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
      if (visit(go)) return true;
      Transform* t = go->transform();
      for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i)->gameObject());
    }
    return false;
  };
  for (size_t i = 0; i < core.scenes.size(); ++i)
    if (walkScene(*core.scenes[i])) return true;
  return core.keepScene && walkScene(*core.keepScene);
}

// True for an empty path or one with an empty segment ("a//b", "a/").
bool PathMalformed(std::string_view path);
// The descendant of `from` at a relative path of child names, or null; `problem` (when
// given) receives why not.
Transform* FindPath(const Transform* from, std::string_view path, std::string* problem);

// Runs a component callback; an exception is logged and swallowed.
template <class F>
void SafeCall(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("a component callback threw an unknown exception");
  }
}

// Activation, enabling and destruction of objects and components.
class Lifecycle {
 public:
  static void Attach(GameObject* go, std::unique_ptr<Component> c);
  static void ActivateComponent(Component* c);
  static void DeactivateComponent(Component* c);
  static void EnableBehaviour(MonoBehaviour* b);
  static void DisableBehaviour(MonoBehaviour* b);
  // Recomputes active-in-hierarchy below `go` and raises the callbacks of what changed.
  static void RefreshActive(GameObject* go);
  static void EnabledChanged(Behaviour* b);
  static bool BeingDestroyed(const GameObject* go) { return go->destroying_; }
  static bool DestroyGameObjectNow(GameObject* go);
  static bool DestroyComponentNow(Component* c);
  static void CallOnDestroy(MonoBehaviour* b);
  static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
  static void SetSceneRecursive(GameObject* go, int32_t handle);
  static void NotifyParentChanged(GameObject* go);
  static void NotifyChildrenChanged(Transform* t);
  // Raises a host event (pause, focus, quit) on awake behaviours of active objects.
  template <class F>
  static void Broadcast(EngineCore& core, F&& call);
  static GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                                 CloneMap* map);
};

template <class F>
void Lifecycle::Broadcast(EngineCore& core, F&& call) {
  std::vector<Weak<MonoBehaviour>> targets;
  auto collect = [&](SceneData& s) {
    std::vector<GameObject*> all;
    for (auto* root : s.roots) CollectSubtree(root, all);
    for (auto* go : all) {
      if (!go->activeInHierarchy()) continue;
      for (auto& c : go->components_)
        if (auto* b = dynamic_cast<MonoBehaviour*>(c.get()); b && b->awakeCalled_ && !b->destroyCalled_)
          targets.emplace_back(b);
    }
  };
  for (auto& s : core.scenes) collect(*s);
  if (core.keepScene) collect(*core.keepScene);
  for (auto& w : targets)
    if (auto* b = w.Get()) SafeCall([&] { call(b); });
}

}  // namespace engine::detail
