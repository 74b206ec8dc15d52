#include "first_scene.h"

#include <cstdio>

#include "companions.h"
#include "device/device_services.h"
#include "device/voice/amg_ctrl.h"
#include "device/voice/trtc_cloud_voice.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "game_framwork_main.h"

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

}  // namespace

void BuildFirstScene(engine::Scene) {
  using engine::GameObject;
  // The emoji chat panel's host with the UI camera; the hot-fix window's canvas looks the
  // camera up as "GameMain/UICamera".
  GameObject* gameMain = GameObject::Create("GameMain");
  GameObject* gameMainUi = GameObject::CreateUI("UIRoot", gameMain->transform());
  // The chat panel with the parts its component binds when it wakes: the input row (field,
  // send and emoji buttons) and the scrolled message list.
  GameObject* chatPanel = GameObject::CreateUI("ChatPanel", gameMainUi->transform());
  GameObject* inputRow = GameObject::CreateUI("DownHorizontal", chatPanel->transform());
  GameObject* field = GameObject::CreateUI("MsgInputField", inputRow->transform());
  field->AddComponent<engine::InputField>();
  GameObject* fieldContent = GameObject::CreateUI("EmojiInputConent", field->transform());
  GameObject* fieldView = GameObject::CreateUI("Viewport", fieldContent->transform());
  GameObject* fieldText = GameObject::CreateUI("Text", fieldView->transform());
  fieldText->AddComponent<Trelm_EmojiFramework::Trelm_EmojiTextPro>();
  fieldText->AddComponent<engine::ContentSizeFitter>();
  GameObject::CreateUI("SendButton", inputRow->transform())->AddComponent<engine::Button>();
  GameObject::CreateUI("EmojiButton", inputRow->transform())->AddComponent<engine::Button>();
  GameObject* chatView = GameObject::CreateUI("ChatView", chatPanel->transform());
  chatView->AddComponent<engine::ScrollRect>();
  GameObject* viewport = GameObject::CreateUI("Viewport", chatView->transform());
  GameObject::CreateUI("Content", viewport->transform());
  GameObject::Create("UICamera", gameMain->transform())->AddComponent<engine::Camera>();
  gameMain->AddComponent<GameMain>();

  // The entry object, wired before it wakes: the roots of scene objects, of pooled objects
  // and of the UI.
  GameObject* main = GameObject::Create("Main");
  main->SetActive(false);
  GameObject* sceneRoot = GameObject::Create("SceneRoot", main->transform());
  GameObject* recyclePool = GameObject::Create("RecyclePool", main->transform());
  recyclePool->SetActive(false);
  GameObject* uiRoot = GameObject::CreateUI("UIRoot", main->transform());
  auto* entry = main->AddComponent<GameFramwork::Main>();
  entry->SceneTrs = sceneRoot->transform();
  entry->RecyclePoolTrs = recyclePool->transform();
  entry->UIRoot = uiRoot->transform();
  main->AddComponent<FrameRateManager>();
  main->AddComponent<GlobalShareLogicMono>();
  main->AddComponent<Heartbeat>();
  main->SetActive(true);

  // The receivers of the Android side's messages and the device services, kept across loads.
  device::BuildDeviceObjects();

  // The two voice SDKs' adapters; the voice front picks the one the server names, so both
  // live from the start and across every world.
  GameObject* voice = GameObject::Create("VoiceSdk");
  engine::Object::DontDestroyOnLoad(voice);
  voice->AddComponent<AmgCtrl>();
  voice->AddComponent<TRTCCloudVoice>();
}

void RegisterFirstScene() { engine::SceneManager::RegisterScene(kFirstScene, BuildFirstScene); }

}  // namespace app
