/*
 * Builds a small running game around the window manager for a test and puts global state back
 * afterwards. Start writes templates, tables and a bundle layout into the test content, generates
 * the window configuration from it, then packs, installs and loads it before BuildScene creates
 * the scene objects and starts the managers. After that a test moves time on with Frame or Run and
 * reads the outcome through VisibleNames and MaskHolder.
 */
#include "ui/window_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "assets/asset_bundle_setting.h"
#include "assets/config/config_conter.h"
#include "assets/object_manager.h"
#include "assets/resource_manager.h"
#include "core/localization.h"
#include "core/timer_manager.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "support/packed_content.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_define.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/window_config.h"
#include "core/log_to_engine.h"

namespace uiframeworktest {

namespace fs = std::filesystem;
using namespace Trelm::UIFramwork;

namespace {

constexpr const char* kWindowFolder = "Assets/GameData/GameHall/Prefabs/Window/";

const char* kStretch =
    R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";

// Gives a root with an optional UIMask child, then UIContent/Panel, which receives panelChildren.
// The mask text ends in a comma because UIContent always follows it, and rootComponents is put in
// after a comma only when it is not empty. Both strings of the spec must therefore be whole
// objects with no comma at either end.
std::string WindowJson(const TemplateSpec& w) {
  std::string root = std::string(kStretch) + R"(, {"type": "Canvas", "sortingOrder": )" + std::to_string(w.order) + "}";
  if (w.rootGroup) root += R"(, {"type": "CanvasGroup"})";
  if (!w.rootComponents.empty()) root += ", " + w.rootComponents;
  std::string children;
  if (w.mask) {
    children += R"({"name": "UIMask", "active": )" + std::string(w.maskActive ? "true" : "false") +
                R"(, "components": [)" + kStretch + R"(, {"type": "CanvasGroup"}]}, )";
  }
  children += R"({"name": "UIContent", "components": [)" + std::string(kStretch) +
              R"(], "children": [{"name": "Panel", "components": [)" + kStretch + R"(], "children": [)" +
              w.panelChildren + "]}]}";
  return R"({"name": ")" + w.name + R"(", "components": [)" + root + R"(], "children": [)" + children + "]}";
}

}  // namespace

std::string ButtonJson(const std::string& name) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]})";
}

std::string ToggleJson(const std::string& name, bool isOn) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Toggle", "isOn": )" +
         std::string(isOn ? "true" : "false") + "}]}";
}

void WindowTest::CopyContent(const std::string& relPath) {
  auto bytes = testsupport::ReadFileBytes(fs::path(KORVEL_CONTENT_DIR) / relPath);
  content.Write(relPath, std::string(bytes.begin(), bytes.end()));
}

void WindowTest::CopyWindows(const std::vector<std::string>& names) {
  for (const auto& w : names) CopyContent(kWindowFolder + w + ".prefab");
}

void WindowTest::Start(const std::vector<TemplateSpec>& windows) {
  coretest::LogToEngine();
  // The window manager is a singleton and outlives a test, so its state is cleared before new
  // content is set up.
  UIManager::Instance().ResetState();
  UIDefine::instance.reset();
  engine::Resources::SetRoot(engine::Resources::DefaultPackagedFolder() / "Resources");
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  GameConnectionState::SetProbe(nullptr);
  GameConnectionState::SetConnected(true);
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;

  CopyWindows({"SelectWindow", "LoadingWindow", "TextureExhibitWindow", "TempWindow3"});
  CopyContent("Assets/GameData/GameHall/Prefabs/DynamicItem/Toast.prefab");
  // Extra rows are joined with a comma only when there are any, since a trailing comma would break
  // the JSON. They must be set before Start runs.
  content.Write("Assets/GameData/GameHall/Data/Toast/EnglishToast.txt", R"([
    {"key": "NoNet", "value": "No network", "toastEnum": 0, "showErrorCode": false},
    {"key": "Long", "value": "A long one", "toastEnum": 1, "showErrorCode": false},
    {"key": "One", "value": "Got xxx coins", "toastEnum": 0, "showErrorCode": false},
    {"key": "Two", "value": "xxx and xxx", "toastEnum": 0, "showErrorCode": false})" +
                    (extraToasts.empty() ? std::string() : ", " + extraToasts) + "]");
  content.Write("Assets/GameData/GameHall/Data/SocketError/EnglishSocketError.txt", R"([
    {"Key": 1001, "value": "Room is full", "toastEnum": 0, "showErrorCode": true},
    {"Key": 1002, "value": "Try later", "toastEnum": 1, "showErrorCode": false})" +
                    (extraSocketErrors.empty() ? std::string() : ", " + extraSocketErrors) + "]");
  // English and Indonesia get the same rows, so a key has the same text in both languages.
  const std::string texts = R"([
    {"Key": "CommonTip", "value": "Notice"}, {"Key": "confirm", "value": "OK"}, {"Key": "cancel", "value": "Cancel"},
    {"Key": "AskQuit", "value": "Leave the table?"})" + (extraTexts.empty() ? std::string() : ", " + extraTexts) + "]";
  content.Write("Assets/GameData/GameHall/Data/LocalizationData/English.txt", texts);
  content.Write("Assets/GameData/GameHall/Data/LocalizationData/Indonesia.txt", texts);
  content.WritePng("Assets/GameData/GameHall/Texture/Test/dot.png", 24, 16, engine::Color32(200, 40, 40, 255));
  for (const auto& w : windows) content.Write(std::string(kWindowFolder) + w.name + ".prefab", WindowJson(w));

  // Runs after the copied and the given windows are written, because the generator lists the files
  // it finds; a template written later would be missing from the configuration. The result has to
  // be in the content before packing.
  WindowCofnig cfg;
  cfg.GeneratorWindowData(content.content());
  content.Write(UIManager::mWindowConfigPath, cfg.ToJson());
  content.Layout("AllGame", R"({"module": "AllGame", "bundles": [
    {"name": "windows", "assets": ["Assets/GameData/GameHall/Prefabs/Window/"]},
    {"name": "dynamicitem", "assets": ["Assets/GameData/GameHall/Prefabs/DynamicItem/"]},
    {"name": "config", "assets": ["Assets/GameData/GameHall/Data/"]},
    {"name": "textures", "assets": ["Assets/GameData/GameHall/Texture/"]})" +
                              (extraBundles.empty() ? std::string() : ", " + extraBundles) + "]}");
  PackAndInstall();
  LoadConfig(Trelm::AssetFramework::BundleModuleEnum::AllGame);
  BuildScene();
}

void WindowTest::BuildScene() {
  // A live host is kept, and the resource manager is initialised only along with a new one. After
  // a runtime restart the old host is gone, so both happen again.
  if (!engine::Object::IsAlive(host)) {
    host = engine::GameObject::Create("Main")->AddComponent<assetstest::Host>();
    Trelm::AssetFramework::ResourceManager::Instance().Init(host);
  }
  auto* recycle = engine::GameObject::Create("RecyclePool");
  recycle->SetActive(false);
  auto* sceneRoot = engine::GameObject::Create("SceneRoot");
  auto* main = engine::GameObject::Create("GameMain");
  uiRoot = engine::GameObject::CreateUI("UIRoot", main->transform());
  uiCamera = engine::GameObject::Create("UICamera", main->transform());
  auto* cam = uiCamera->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  cam->backgroundColor = engine::Color(1, 1, 1, 1);
  Trelm::AssetFramework::ObjectManager::Instance().Init(recycle->transform(), sceneRoot->transform(),
                                                        uiRoot->transform());
  // The language is set before the tables are reloaded, because their files are named by language,
  // as in EnglishToast.txt.
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::English);
  ConfigConter::ReloadLanguageTables();
  Trelm::Timer::TimerManager::Instance().Init(false);
  // Comes last, as the manager expects UIRoot and UICamera under GameMain, made above.
  UIManager::Instance().AutoInit();
}

// Runs before the base class destructor, so the window manager is reset while the base fixture
// still stands. World and reachability return to the values stored when the fixture was
// constructed, before Start changed them.
WindowTest::~WindowTest() {
  UIManager::Instance().ResetState();
  UIDefine::instance.reset();
  UIHooks::playSound = nullptr;
  UIHooks::reportEvent = nullptr;
  UIHooks::selectWindowTheme = nullptr;
  GameConnectionState::SetConnected(false);
  WorldManager::curWorldEnum = savedWorld_;
  engine::Application::internetReachability = savedReach_;
}

void WindowTest::Frame(float dt) {
  // The qualified name calls the base version; a plain Frame would call this method again.
  AssetsTest::Frame(dt);
  Trelm::Timer::TimerManager::Instance().Tick();
  UIManager::Instance().OnUpdate();
}

void WindowTest::Run(float seconds, float dt) {
  // Rounds up so that the frames cover the time, with a small margin against float error: 0.5 s at
  // 1/64 s is 32 steps, and 32 - 0.0001 still rounds up to 32, while 0.51 s gives 32.64 and so 33
  // frames. Zero seconds runs none.
  const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
  for (int i = 0; i < frames; ++i) Frame(dt);
}

std::vector<std::string> WindowTest::VisibleNames() const {
  std::vector<std::string> names;
  for (const auto& w : Trelm::UIFramwork::UIManager::Instance().VisibleWindows()) names.push_back(w->Name);
  return names;
}

// A window counts as a holder when its mask is more than half opaque; windows without a mask are
// skipped. Several holders are joined as in A,B, so a test that expects one name also catches a
// second mask.
std::string WindowTest::MaskHolder() const {
  std::string holder;
  for (const auto& w : Trelm::UIFramwork::UIManager::Instance().VisibleWindows()) {
    if (w->mUIMask && w->mUIMask->alpha > 0.5f) holder += (holder.empty() ? "" : ",") + w->Name;
  }
  return holder;
}

}  // namespace uiframeworktest
