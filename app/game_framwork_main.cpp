/*
 * Boots the client, runs its frame loop and switches scenes. Main's Awake fills HotUpdateContext
 * with callbacks and starts the asset services, and Start hands control to the hot-fix window.
 * Control comes back through the context's initGame callback, which enters InitGame and ends with
 * the hall world in place. Update runs beside all this from the first frame on. GameMapManager
 * stands apart: it needs Init with a host, whose coroutine then carries out each load and moves
 * the shared progress counter.
 */
#include "game_framwork_main.h"

#include "assets/asset_bundle_manager.h"
#include "assets/assets_manager.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "assets/hotupdate/hot_update_context.h"
#include "assets/hotupdate/hot_updater_manage.h"
#include "assets/object_manager.h"
#include "assets/resource_manager.h"
#include "core/app_config.h"
#include "core/core_wiring.h"
#include "core/crypto/encryption_helper.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/log_engine_link.h"
#include "core/timer_manager.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "device/device_services.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "entry_hooks.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "hall/hall_world.h"
#include "net/url_define.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_templates.h"
#include "ui/widgets/screen_adaptation.h"

namespace GameFramwork {

using Trelm::AssetFramework::BundleModuleEnum;
using Trelm::AssetFramework::HotPatchManager;
using Trelm::AssetFramework::HotUpdateContext;
using Trelm::AssetFramework::HotUpdaterManage;

void Main::Step(const char* name) {
  if (onStep) onStep(name);
}

void Main::Awake() {
  Step("Awake.1");
  engine::Object::DontDestroyOnLoad(gameObject());
  Step("Awake.2");
  Instanse = this;
  // What the layers below call back into: the start of the game, its host and UI root, and
  // the template readers of the hot-fix windows, which show before the window manager starts.
  Game::Hall::LinkHallWorld();
  Game::QiuQiu::LinkQiuQiuWorld();
  Trelm::UIFramwork::RegisterWindowTemplateReaders();
  HotUpdaterManage::Install();
  device::InstallDeviceServices();
  // The context's callbacks are static and can outlive this object, so they hold a weak handle.
  // After Main is destroyed, initGame does nothing and the host and UI root come back null.
  engine::Weak<Main> self(this);
  HotUpdateContext::initGame = [self] {
    if (Main* m = self.Get()) m->InitGame();
  };
  HotUpdateContext::host = [self]() -> engine::MonoBehaviour* { return self.Get(); };
  HotUpdateContext::uiRoot = [self]() -> engine::Transform* { return self ? self->UIRoot : nullptr; };
  HotUpdateContext::initServerAddresses = [] { URLDefine::InitServerAddresses(); };
  Step("Awake.3");
  Trelm::AssetFramework::ResourceManager::Instance().Init(this);
  Step("Awake.4");
  AssetsManager::Instance().SetResourceInterface(std::make_shared<Trelm::AssetFramework::AssetsLoader>());
  Step("Awake.5");
  // The three roots are read here, so they must be assigned before Awake runs. BuildFirstScene
  // keeps the object inactive until it has set them.
  Trelm::AssetFramework::ObjectManager::Instance().Init(RecyclePoolTrs, SceneTrs, UIRoot);
  Step("Awake.6");
  AppConfig& config = AppConfig::Instance();
  HotPatchManager::Instance().Init(this, static_cast<int32_t>(config.versionType), config.isPrePublic,
                                   config.appVersion);
  Step("Awake.7");
  HotPatchManager::Instance().OnDownLoadXmlError.Add(
      engine::Delegate<void(const std::string&)>(this, &Main::OnDownLoadXmlError));
  Step("Awake.8");
  InitLog();
  Step("Awake.9");
  VantHelper::CacluAppRegion();
}

void Main::InitLog() {
  // The log front reaches the engine before it is configured; the core services' hooks are
  // connected right after, before anything below reads them.
  core::LinkDebugerToEngine();
  core::WireCoreServices();
  auto cfg = std::make_shared<LogConfig>();
  cfg->enableLog = true;
  cfg->loggerEnum = LoggerType::Vant;
  cfg->enableSave = false;
  cfg->logSeparate = "";
  cfg->logPrefix = "";
  Debuger::InitSettings(cfg);
  // Engine printing follows the configuration, while the log front's own switch is set to true
  // above regardless.
  engine::Debug::SetPrintEnabled(AppConfig::Instance().isShowLog);
}

void Main::Start() {
  Step("Start.1");
  HotUpdaterManage::Instance().ShowHotFixWindow(BundleModuleEnum::AllGame);
  Step("Start.2");
  app::entryHooks.adoptAnalytics(transform());
}

void Main::InitGame() {
  Step("InitGame.1");
  Trelm::UIFramwork::UIManager::Instance().AutoInit();
  Step("InitGame.2");
  InitAppParams();
  Step("InitGame.3");
  engine::Debug::Log("资源热更完成 初始化游戏");
  Step("InitGame.4");
  Trelm::Timer::TimerManager::Instance().Init(false);
  Step("InitGame.5");
  // Other regions keep the language already in force.
  if (AppConfig::Instance().AppRegion == AppRegion::India)
    Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::English);
  Step("InitGame.6");
  WorldManager::CreateWorld<Game::Hall::HallWorld>();
  Step("InitGame.7");
  engine::Input::multiTouchEnabled = false;
  Step("InitGame.8");
  app::entryHooks.webViewKeyboardOff();
}

void Main::InitAppParams() {
  Step("InitAppParams.1");
  // The main loop of the process reads this value for its pacing, so from here on a frame is
  // planned at 1/60 s, about 16.7 ms.
  engine::Application::targetFrameRate = 60;
  Step("InitAppParams.2");
  engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
  Step("InitAppParams.3");
  app::entryHooks.prepareEmoji();
  Step("InitAppParams.4");
  EncryptionHelper::Instance().Init();
  Step("InitAppParams.5");
  app::entryHooks.initGameConnection();
  app::entryHooks.initChatConnection();
  Step("InitAppParams.6");
  AdaptationBangs::statusBarHeight = app::entryHooks.getBarHeights();
  Step("InitAppParams.7");
  app::entryHooks.facebookInitialized();
}

// Runs as soon as the object is active, so frames can pass here while the hot-fix window is up and
// InitGame has not run yet. The windows update last, after the timers and the world have made
// their changes for the same frame.
void Main::Update() {
  Step("Update.1");
  app::entryHooks.gameNetWorkStatus(engine::Application::internetReachability);
  app::entryHooks.chatNetWorkStatus(engine::Application::internetReachability);
  Step("Update.2");
  Trelm::Timer::TimerManager::Instance().Tick();
  Step("Update.3");
  WorldManager::Update();
  Step("Update.4");
  Trelm::UIFramwork::UIManager::Instance().OnUpdate();
}

void Main::OnApplicationFocus(bool focused) {
  if (!focused) return;
  const int64_t prettyId = app::entryHooks.playerPrettyId();
  // Without a player record the id is 0 and the text "0" is sent; an id of 57 is sent as "57".
  // Losing the focus sends nothing.
  app::entryHooks.attributionDailyCheck(prettyId > 0 ? std::to_string(prettyId) : std::string("0"));
}

void Main::OnDownLoadXmlError(const std::string& /*message*/) {
  constexpr int32_t kHotPatchErrorEvent = 10229;
  constexpr int32_t kExposure = 3;
  // The report carries two numbers only; the error text is not passed on.
  app::entryHooks.reportEvent(kHotPatchErrorEvent, kExposure);
}

void Main::OnApplicationQuit() {
  Debuger::Log("application quits");
  QuitGame();
}

void Main::QuitGame() {
  // The windows are released while the entry object still exists. DestroyImmediate then runs
  // OnDestroy before it returns, so no member may be used after that call.
  Trelm::UIFramwork::UIManager::Instance().AutoRelease();
  gameObject()->SetActive(false);
  engine::Object::DestroyImmediate(gameObject());
}

void Main::OnDestroy() {
  Debuger::Log("Ondestroy");
  // The delegate is built again from the same object and method to match the one added in Awake.
  // Left in the list, it would refer to a destroyed Main.
  HotPatchManager::Instance().OnDownLoadXmlError.Remove(
      engine::Delegate<void(const std::string&)>(this, &Main::OnDownLoadXmlError));
  if (Instanse == this) Instanse = nullptr;
}

// --- GameMapManager ---

void GameMapManager::Init(engine::MonoBehaviour* host) { m_Host = host; }

// With skipLoading the three callbacks run here at once, before the load begins, and the flag goes
// on to the coroutine so that it does not run them a second time. The load itself starts in both
// cases, provided the host is still alive.
void GameMapManager::LoadScene(const std::string& name, bool skipLoading) {
  LoadingProgress = 0;
  if (skipLoading) {
    Debuger::Error("跳过场景");
    if (onBeforeLoading) onBeforeLoading();
    CurrentSceneName = name;
    if (onSceneLoaded) onSceneLoaded();
    if (onLoadingComplete) onLoadingComplete();
  }
  if (auto* host = m_Host.Get()) host->StartCoroutine(LoadSceneAsync(name, skipLoading));
}

void GameMapManager::ClearCache() {
  Trelm::AssetFramework::ObjectManager::Instance().ClearCache();
  Trelm::AssetFramework::ResourceManager::Instance().ClearCache();
}

// The name is taken by value because the coroutine goes on after LoadScene has returned, when the
// caller's string may be gone.
engine::Coroutine GameMapManager::LoadSceneAsync(std::string name, bool skipLoading) {
  if (!skipLoading && onBeforeLoading) onBeforeLoading();
  ClearCache();
  AlreadyLoadScene = false;
  // The scene "Empty" is loaded and waited for before the load of the target begins.
  if (auto empty = engine::SceneManager::LoadSceneAsync("Empty")) {
    while (!empty->isDone()) co_await engine::NextFrame{};
  }
  LoadingProgress = 0;
  int target = 0;
  auto load = engine::SceneManager::LoadSceneAsync(name);
  if (!load || load->isDone()) co_return;
  load->allowSceneActivation = false;
  // Activation is held back, so the loop waits for 0.9 and not for 1; the rest of the load follows
  // once activation is allowed below.
  while (load->progress() < 0.9f) {
    target = static_cast<int>(load->progress() * 100);
    // The counter rises by one a frame, however fast the load is. At a progress of 0.5 the target
    // is 50, so a counter at 20 needs 30 frames to get there.
    while (LoadingProgress < target) {
      ++LoadingProgress;
      co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
  }
  CurrentSceneName = name;
  // This callback runs while activation is still held back; onLoadingComplete follows after it has
  // been allowed.
  if (!skipLoading && onSceneLoaded) onSceneLoaded();
  target = 100;
  // Climbs to 98 and then jumps to 100. From 50 that takes 48 frames, and the new scene waits for
  // them even when its data is ready.
  while (LoadingProgress < target - 2) {
    ++LoadingProgress;
    co_await engine::NextFrame{};
  }
  LoadingProgress = 100;
  load->allowSceneActivation = true;
  AlreadyLoadScene = true;
  if (!skipLoading && onLoadingComplete) onLoadingComplete();
}

}  // namespace GameFramwork
