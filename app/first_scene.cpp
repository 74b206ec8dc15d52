#include "first_scene.h"

#include <cstdio>

#include "engine/engine.h"

namespace app {

namespace {

// Reports once per second of real time that the frame loop is alive.
class Heartbeat : public engine::MonoBehaviour {
 public:
  void Start() override { StartCoroutine(Beat()); }

 private:
  engine::Coroutine Beat() {
    int lastFrame = engine::Time::frameCount();
    double lastTime = engine::Time::realtimeSinceStartupAsDouble();
    for (;;) {
      co_await engine::WaitForSecondsRealtime(1.0f);
      double now = engine::Time::realtimeSinceStartupAsDouble();
      int frames = engine::Time::frameCount() - lastFrame;
      double fps = now > lastTime ? frames / (now - lastTime) : 0.0;
      char line[96];
      std::snprintf(line, sizeof line, "client: running, frame %d, %.1f frames per second", engine::Time::frameCount(),
                    fps);
      engine::Debug::Log(line);
      lastFrame = engine::Time::frameCount();
      lastTime = now;
    }
  }
};

void BuildFirstScene(engine::Scene) {
  using engine::GameObject;
  // The entry object lives for the whole run; the roots below are where scene objects,
  // pooled objects and windows go.
  GameObject* main = GameObject::Create("Main");
  engine::Object::DontDestroyOnLoad(main);
  main->AddComponent<Heartbeat>();
  GameObject::Create("SceneRoot");
  GameObject::Create("RecyclePool")->SetActive(false);
  GameObject::CreateUI("UIRoot");
}

}  // namespace

void RegisterFirstScene() { engine::SceneManager::RegisterScene(kFirstScene, BuildFirstScene); }

}  // namespace app
