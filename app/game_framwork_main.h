#pragma once
// The entry object of the first scene: boots the client in a fixed order. At creation it
// starts the asset services and the hot-patch manager and sets up logging; at start it asks
// the hot-update driver to put the base module in place, whose start routine calls InitGame
// (windows, application parameters, timers, language, the hall world); then it drives the
// per-frame loop of the core services and handles focus and quit.
//
// It reaches every layer, so it lives in app/ as a library the executable and the tests link.
#include <functional>
#include <memory>
#include <string>

#include "core/singleton.h"
#include "engine/component.h"
#include "engine/coroutine.h"

namespace engine {
class Transform;
}

namespace GameFramwork {

class Main : public engine::MonoBehaviour {
 public:
  static inline Main* Instanse = nullptr;
  // Each step of the boot and of the frame as it runs ("Awake.3", "InitGame.4", ...), for
  // whoever watches the start-up (the boot-order test). Empty by default.
  static inline std::function<void(const std::string& step)> onStep;

  engine::Transform* SceneTrs = nullptr;
  engine::Transform* RecyclePoolTrs = nullptr;
  engine::Transform* UIRoot = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void InitGame();
  void InitAppParams();
  void InitLog();
  void OnDownLoadXmlError(const std::string& message);
  void QuitGame();

 private:
  static void Step(const char* name);
};

// Scene switch with a loading progress shared by all loads.
class GameMapManager : public Singleton<GameMapManager> {
 public:
  static inline int32_t LoadingProgress = 0;

  std::function<void()> onBeforeLoading;
  std::function<void()> onSceneLoaded;
  std::function<void()> onLoadingComplete;
  std::string CurrentSceneName = "Main";
  bool AlreadyLoadScene = false;

  void Init(engine::MonoBehaviour* host);
  void LoadScene(const std::string& name, bool skipLoading);
  void ClearCache();

 private:
  friend class Singleton<GameMapManager>;
  GameMapManager() = default;
  engine::Coroutine LoadSceneAsync(std::string name, bool skipLoading);
  engine::Weak<engine::MonoBehaviour> m_Host;
};

}  // namespace GameFramwork
