#pragma once
// Scenes: named sets of root objects. Scenes are built from code: a builder registered
// under the scene's name fills the new scene when it loads.
//
// Loading is single mode: every loaded scene except the one that keeps objects across loads
// ("DontDestroyOnLoad") is unloaded, its objects destroyed at once, and the new scene is
// built and becomes the active scene; then `sceneLoaded` is raised. LoadScene called during
// a frame takes effect at the frame's scene point (end of frame, before the deferred
// destroys); called outside a frame it takes effect before it returns (from a scene
// builder or an unload callback: at the next scene point). LoadSceneAsync
// reports progress up to 0.9 over a few frames, then, once `allowSceneActivation` is true,
// activates at a scene point and finishes (progress 1, isDone).
//
// Before any load a Runtime has one empty active scene, "Untitled".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async_operation.h"
#include "engine/delegate.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A value handle to a scene; stays comparable after the scene is unloaded (then invalid).
class Scene {
 public:
  Scene() = default;
  explicit Scene(int32_t handle) : handle_(handle) {}

  bool IsValid() const;
  bool isLoaded() const { return IsValid(); }
  std::string name() const;
  // Order of registration of the scene's builder; -1 for scenes that have none.
  int buildIndex() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  int32_t handle() const { return handle_; }

  friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }
  friend bool operator!=(const Scene& a, const Scene& b) { return a.handle_ != b.handle_; }

 private:
  int32_t handle_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene)>;

  // Registers (or replaces) the builder of a scene; its build index is its registration order.
  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);

  // An unknown name logs an error and loads nothing.
  static void LoadScene(const std::string& name);
  // Null (and an error logged) for an unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Frames an asynchronous load takes to reach 0.9 (at least 1; 3 by default).
  static void SetAsyncLoadFrames(int frames);

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static Scene GetSceneByName(const std::string& name);
  // Loaded scenes, not counting the one that keeps objects across loads.
  static int sceneCount();
  static Scene GetSceneAt(int index);

  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();
};

}  // namespace engine
