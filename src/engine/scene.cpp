/*
 * Keeps the core's scenes and carries out loads, with Scene and SceneManager as thin front ends
 * that go through the global core. A Scene holds just a handle, so its queries look the data up
 * again and give an empty answer once the scene is gone. MakeLoad turns a request into an
 * operation that is activated at once or queued in loads, which RunScenePoint works through once
 * per frame. Both ways end in ActivateLoad, which unloads the old scenes, runs the builder and
 * raises sceneLoaded.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/detail/core.h"
#include "engine/detail/time_state.h"

namespace engine {

namespace detail {

// Handle 0 stands for no scene. The result stays valid while other scenes are added, because the
// vector holds pointers, but not past the unloading of that scene.
SceneData* EngineCore::FindScene(int32_t handle) {
  if (handle == 0) return nullptr;
  for (auto& s : scenes)
    if (s->handle == handle) return s.get();
  if (keepScene && keepScene->handle == handle) return keepScene.get();
  return nullptr;
}

// Created on first use and held outside scenes, which is why counting, lookup by name and
// UnloadAllScenes(false) pass over it.
SceneData& EngineCore::KeepScene() {
  if (!keepScene) {
    keepScene = std::make_unique<SceneData>();
    keepScene->handle = nextSceneHandle++;
    keepScene->name = "DontDestroyOnLoad";
  }
  return *keepScene;
}

// Does not make the scene active; callers set activeScene themselves. Handles come from a counter
// that unloading does not turn back, so an old Scene value does not match a newer scene.
SceneData* EngineCore::NewScene(const std::string& name, int buildIndex) {
  auto s = std::make_unique<SceneData>();
  s->handle = nextSceneHandle++;
  s->name = name;
  s->buildIndex = buildIndex;
  scenes.push_back(std::move(s));
  return scenes.back().get();
}

int EngineCore::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < builders.size(); ++i)
    if (builders[i].first == name) return static_cast<int>(i);
  return -1;
}

void EngineCore::UnloadAllScenes(bool includeKeep) {
  // Handles are collected first because callbacks may change scenes during the loop. A scene added
  // meanwhile is not in this list and stays.
  std::vector<int32_t> handles;
  for (auto& s : scenes) handles.push_back(s->handle);
  if (includeKeep && keepScene) handles.push_back(keepScene->handle);
  for (int32_t h : handles) {
    // Callbacks of the objects destroyed here may create objects in the same scene; those go too.
    for (int guard = 0; guard < 100000; ++guard) {
      // Looked up again on each turn, since the last callback may have removed the scene. The
      // guard ends the loop even if handlers keep creating roots.
      SceneData* s = FindScene(h);
      if (!s || s->roots.empty()) break;
      GameObject* root = s->roots.front();
      // A root that could not be destroyed is taken off the list, or the loop would meet it again
      // at the front each time.
      if (!Lifecycle::DestroyGameObjectNow(root)) std::erase(s->roots, root);
    }
    // The keep scene goes without a sceneUnloaded event. Other scenes are erased before theirs is
    // raised, so a handler gets a handle that is already invalid and can only be compared.
    if (keepScene && keepScene->handle == h) {
      keepScene.reset();
    } else {
      std::erase_if(scenes, [h](const std::unique_ptr<SceneData>& s) { return s->handle == h; });
      if (activeScene == h) activeScene = 0;
      SafeCall([&] { sceneUnloaded.Invoke(Scene(h)); });
    }
  }
}

void EngineCore::ActivateLoad(SceneLoadOperation& op) {
  int index = BuildIndexOf(op.sceneName);
  if (index < 0) {
    Debug::LogError("Scene '" + op.sceneName + "' has no builder any more; nothing loaded");
    op.Finish();
    return;
  }
  // A copy, because unload callbacks or the builder itself may call RegisterScene, which can
  // replace this function or move the whole vector.
  SceneManager::Builder builder = builders[static_cast<size_t>(index)].second;
  bool wasActivating = activatingLoad;
  // While this is set LoadScene queues its request, so neither an unload callback nor the builder
  // can start a second load in the middle of this one. It is restored before sceneLoaded, so
  // outside a frame a handler's LoadScene runs at once and completes before this operation
  // finishes.
  activatingLoad = true;
  UnloadAllScenes(false);
  SceneData* s = NewScene(op.sceneName, index);
  const int32_t handle = s->handle;
  activeScene = handle;
  Times().levelLoadTime = Times().time;
  if (builder) SafeCall([&] { builder(Scene(handle)); });
  activatingLoad = wasActivating;
  SafeCall([&] { sceneLoaded.Invoke(Scene(handle), LoadSceneMode::Single); });
  op.Finish();
}

void EngineCore::RequestLoad(std::shared_ptr<SceneLoadOperation> op) { loads.push_back(std::move(op)); }

void EngineCore::RunScenePoint() {
  // Loads requested with LoadScene run now, in order. Asynchronous loads run one after the
  // other: the first moves one step per frame and holds at 0.9 until activation is allowed.
  // Loads requested while this runs (by scene builders) wait for the next frame.
  std::vector<std::shared_ptr<SceneLoadOperation>> now;
  for (auto it = loads.begin(); it != loads.end();) {
    if ((*it)->sync) {
      now.push_back(*it);
      it = loads.erase(it);
    } else {
      ++it;
    }
  }
  // Chosen before the synchronous loads run, so an asynchronous load requested by their builders
  // does not advance in this frame. It is also a copy of the pointer, which keeps the operation
  // alive after its removal from loads.
  std::shared_ptr<SceneLoadOperation> front = loads.empty() ? nullptr : loads.front();
  for (auto& op : now) ActivateLoad(*op);
  if (!front) return;
  // With framesTotal 3, three scene points report 0.3, 0.6 and 0.9, and the fourth activates if
  // that is allowed. The last value is set directly to avoid rounding. While the front is held
  // back, asynchronous loads behind it do not move.
  if (front->framesLeft > 0) {
    --front->framesLeft;
    float done = static_cast<float>(front->framesTotal - front->framesLeft) / static_cast<float>(front->framesTotal);
    front->SetProgress(front->framesLeft == 0 ? 0.9f : 0.9f * done);
  } else if (front->allowSceneActivation) {
    std::erase(loads, front);
    ActivateLoad(*front);
  }
}

}  // namespace detail

bool Scene::IsValid() const {
  auto* core = detail::Core();
  return core && core->FindScene(handle_) != nullptr;
}

std::string Scene::name() const {
  auto* core = detail::Core();
  auto* s = core ? core->FindScene(handle_) : nullptr;
  return s ? s->name : std::string();
}

int Scene::buildIndex() const {
  auto* core = detail::Core();
  auto* s = core ? core->FindScene(handle_) : nullptr;
  return s ? s->buildIndex : -1;
}

int Scene::rootCount() const {
  auto* core = detail::Core();
  auto* s = core ? core->FindScene(handle_) : nullptr;
  return s ? static_cast<int>(s->roots.size()) : 0;
}

// Returns a copy of the list, so a caller can destroy or add roots while walking it. The pointers
// do not own the objects.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  auto* core = detail::Core();
  auto* s = core ? core->FindScene(handle_) : nullptr;
  return s ? s->roots : std::vector<GameObject*>{};
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  auto* core = detail::RequireCore("SceneManager::RegisterScene");
  if (!core) return;
  // A known name has its builder replaced in place, which keeps its build index and those of the
  // scenes after it.
  int index = core->BuildIndexOf(name);
  if (index >= 0)
    core->builders[static_cast<size_t>(index)].second = std::move(builder);
  else
    core->builders.emplace_back(name, std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) {
  auto* core = detail::Core();
  return core && core->BuildIndexOf(name) >= 0;
}

namespace {
// Zero frames marks a synchronous load. framesTotal is at least 1 because progress is divided by
// it. A null core returns quietly, as RequireCore has already logged it.
std::shared_ptr<detail::SceneLoadOperation> MakeLoad(detail::EngineCore* core, const std::string& name, int frames) {
  if (!core) return nullptr;
  if (core->BuildIndexOf(name) < 0) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto op = std::make_shared<detail::SceneLoadOperation>();
  op->sceneName = name;
  op->framesLeft = frames;
  op->framesTotal = std::max(frames, 1);
  op->sync = frames == 0;
  return op;
}
}  // namespace

void SceneManager::LoadScene(const std::string& name) {
  auto* core = detail::RequireCore("SceneManager::LoadScene");
  auto op = MakeLoad(core, name, 0);
  if (!op) return;
  if (!core->inFrame && !core->activatingLoad)
    core->ActivateLoad(*op);
  else
    core->RequestLoad(std::move(op));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto* core = detail::RequireCore("SceneManager::LoadSceneAsync");
  // The 1 only fills the argument when there is no core; MakeLoad then returns null without using
  // it.
  auto op = MakeLoad(core, name, core ? core->asyncLoadFrames : 1);
  if (!op) return nullptr;
  core->RequestLoad(op);
  return op;
}

void SceneManager::SetAsyncLoadFrames(int frames) {
  // At least 1, because MakeLoad would treat 0 as a synchronous load.
  if (auto* core = detail::RequireCore("SceneManager::SetAsyncLoadFrames")) core->asyncLoadFrames = std::max(frames, 1);
}

Scene SceneManager::GetActiveScene() {
  auto* core = detail::Core();
  return Scene(core ? core->activeScene : 0);
}

bool SceneManager::SetActiveScene(Scene scene) {
  auto* core = detail::RequireCore("SceneManager::SetActiveScene");
  if (!core) return false;
  auto* s = core->FindScene(scene.handle());
  if (!s || s == core->keepScene.get()) {
    Debug::LogError("SceneManager::SetActiveScene: the scene is not loaded or cannot be active");
    return false;
  }
  core->activeScene = s->handle;
  return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  auto* core = detail::Core();
  if (!core) return Scene();
  // Names need not be unique among loaded scenes; the one added first wins.
  for (auto& s : core->scenes)
    if (s->name == name) return Scene(s->handle);
  return Scene();
}

int SceneManager::sceneCount() {
  auto* core = detail::Core();
  return core ? static_cast<int>(core->scenes.size()) : 0;
}

Scene SceneManager::GetSceneAt(int index) {
  auto* core = detail::Core();
  if (!core || index < 0 || index >= static_cast<int>(core->scenes.size())) {
    Debug::LogError("SceneManager::GetSceneAt: index " + std::to_string(index) + " is out of range");
    return Scene();
  }
  return Scene(core->scenes[static_cast<size_t>(index)]->handle);
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
  // Gives callers something to refer to when no Runtime exists. ActivateLoad raises the core's own
  // event, so handlers added here are not called by loads, and those added to the core's event go
  // away with the core.
  static Event<Scene, LoadSceneMode> detached;
  auto* core = detail::RequireCore("SceneManager::sceneLoaded");
  return core ? core->sceneLoaded : detached;
}

Event<Scene>& SceneManager::sceneUnloaded() {
  static Event<Scene> detached;
  auto* core = detail::RequireCore("SceneManager::sceneUnloaded");
  return core ? core->sceneUnloaded : detached;
}

}  // namespace engine
