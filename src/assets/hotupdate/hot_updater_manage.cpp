#include "assets/hotupdate/hot_updater_manage.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "assets/asset_bundle_manager.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_fix_window.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "assets/hotupdate/hot_update_context.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/missing_service.h"
#include "core/util/helper_context.h"
#include "engine/application.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/net/web_request.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Trelm::AssetFramework {

namespace fs = std::filesystem;

namespace {

// A null slider is accepted, because the start routines pass on whatever their weak handle gives
// and also run with no window at all.
void SetSlider(engine::Slider* slider, float v) {
  if (slider) slider->SetValueWithoutNotify(v);
}
void SetText(engine::Text* text, const std::string& t) {
  if (text) text->SetText(t);
}

}  // namespace

std::function<void()> HotUpdateContext::initGame;
std::function<engine::MonoBehaviour*()> HotUpdateContext::host;
std::function<engine::Transform*()> HotUpdateContext::uiRoot;
std::function<void()> HotUpdateContext::registerHandles;
std::function<void()> HotUpdateContext::reloadSkinTable;
std::function<void()> HotUpdateContext::requestNotificationPermission;
std::function<void()> HotUpdateContext::initServerAddresses;

void HotUpdateContext::Reset() {
  // The action hooks get defaults that can be called, so callers here invoke them without testing
  // for an empty function. The two getters answer null instead, which is why ShowHotFixWindow
  // tests the host before using it.
  initGame = core::MissingAction<>("GameFramwork::Main::InitGame");
  host = core::Standby([] { return static_cast<engine::MonoBehaviour*>(nullptr); });
  uiRoot = core::Standby([] { return static_cast<engine::Transform*>(nullptr); });
  registerHandles = core::MissingAction<>("HandleManager::RegisterHandles");
  reloadSkinTable = core::MissingAction<>("SkinConfigConter::Reload");
  requestNotificationPermission = core::MissingAction<>("OSUtils::RequestNotificationPermission");
  initServerAddresses = core::MissingAction<>("URLDefine::InitServerAddresses");
}

namespace {
// Runs Reset during static initialisation. It must stay below the hook definitions: objects in one
// source file are initialised from top to bottom, so a Reset placed above them would have its
// defaults wiped when the hooks were constructed afterwards.
const bool kContextReady = (HotUpdateContext::Reset(), true);
}

// The sound list is cleared first, so reading twice does not double it, and missing keys become
// empty strings. The root array is replaced only when its key is present; otherwise the earlier
// value stays.
void GameSoundConfig::ReadFields(const nlohmann::json& j) {
  m_SoundPathDic.clear();
  for (const auto& r : j.value("m_SoundPathDic", nlohmann::json::array()))
    m_SoundPathDic.push_back(SoundData{r.value("relativePath", std::string()), r.value("fileName", std::string()),
                                       r.value("fileNameWithoutExtension", std::string())});
  if (auto roots = j.find("m_SoundFloderRootArr"); roots != j.end()) m_SoundFloderRootArr = roots->get<std::vector<std::string>>();
}

// Exact, case-sensitive match on the name without extension. With duplicate names the first entry
// wins, and an unknown name gives an empty string.
std::string GameSoundConfig::GetSoundPath(const std::string& name) const {
  for (const auto& sound : m_SoundPathDic)
    if (sound.fileNameWithoutExtension == name) return sound.relativePath;
  return {};
}

// Connects the bundle manager and the helper hook to this subsystem. Until it has run,
// showHotFixWindow does not lead here and the bundle manager does not ask HotPatchManager for its
// paths.
void HotUpdaterManage::Install() {
  (void)kContextReady;
  AssetBundleManager::Instance().ComputeABPath = [](BundleModuleEnum module, const std::string& name) {
    return HotPatchManager::Instance().ComputeABPath(module, name);
  };
  core::HelperContext::showHotFixWindow = [] { HotUpdaterManage::Instance().ShowHotFixWindow(BundleModuleEnum::AllGame); };
  RegisterHotFixReaders();
}

// Assigns a freshly built object, so the once-only flags, the skin counter and the chain state all
// return to their starting values.
void HotUpdaterManage::ResetState() { *this = HotUpdaterManage(); }

// Gives null, after logging, when the template is missing. The new object goes under the hook's UI
// root, which is null while the default hook is in place.
engine::GameObject* HotUpdaterManage::Instantiate(const char* name) {
  auto tpl = engine::Resources::Load<engine::Template>(name);
  if (!tpl) {
    Debuger::Error("the packaged template {0} is missing", std::string(name));
    return nullptr;
  }
  return tpl->Instantiate(HotUpdateContext::uiRoot(), false);
}

// The template name follows from the type: HotFixWindow has its own, and any other type takes the
// prompt's. Callers must handle null, which means a missing template or a missing component.
template <class T>
T* HotUpdaterManage::CreateWindow() {
  const char* name = std::is_same_v<T, HotFixWindow> ? "HotFixWindow" : "HotFixPrompt";
  engine::GameObject* go = Instantiate(name);
  if (!go) return nullptr;
  T* c = go->GetComponent<T>();
  if (!c) Debuger::Error("the template {0} has no {0} component", std::string(name));
  return c;
}
// The template body lives in this source file, so other files can link only against the types
// instantiated here. A new window type needs its own line and its own name in CreateWindow.
template HotFixWindow* HotUpdaterManage::CreateWindow<HotFixWindow>();
template HotFixPrompt* HotUpdaterManage::CreateWindow<HotFixPrompt>();

void HotUpdaterManage::ShowHotFixWindow(BundleModuleEnum module) {
  if (module == BundleModuleEnum::AllGame && m_MainGameStarted) {
    // The game starts once per process.
    Debuger::Warn("ShowHotFixWindow(AllGame) again: the game is already starting");
    return;
  }
  // Set before the window is created, so the fallback start without a window also counts, and a
  // second request cannot run StartMainGame twice.
  if (module == BundleModuleEnum::AllGame) m_MainGameStarted = true;
  HotUpdateContext::requestNotificationPermission();
  HotFixWindow* w = CreateWindow<HotFixWindow>();
  if (!w) {
    if (module == BundleModuleEnum::AllGame) {
      // Without its window the base module still starts.
      if (auto* h = HotUpdateContext::host()) h->StartCoroutine(StartMainGame(nullptr, nullptr, h));
    }
    return;
  }
  w->Init();
  w->SetModule(module);
  w->UnPackBundle(module);
}

void HotUpdaterManage::ReloadSkinTables() {
  ConfigConter::LoadGlobalItemConfig();
  HotUpdateContext::reloadSkinTable();
}

// Tells whether a new chain would duplicate a finished or running one. During the Pass step, for
// example, m_ChainWindow is the Pass window and still holds its callback, so this is true. If that
// window is destroyed early, the weak handle gives null, this is false, and the next
// InitModuleAssets begins again at Skin.
bool HotUpdaterManage::ModuleChainActive() const {
  if (m_ChainDone) return true;
  // A module window that closed without finishing dropped its continuation: the chain stopped.
  const HotFixWindow* w = m_ChainWindow.Get();
  return w && w->UpdateFinishCallBack != nullptr;
}

void HotUpdaterManage::InitModuleAssets() {
  // The entry and the hall's preload both ask; the modules are checked once per run of the
  // chain, and again only after it stopped.
  if (ModuleChainActive()) {
    Debuger::Log("InitModuleAssets: the module chain is {0}; not started again", m_ChainDone ? "done" : "running");
    return;
  }
  Debuger::ColorLog(LogColor::Green, "InitModuleAssets  Load All Module Assets ！");
  // Tries the skin configuration already on disk, so existing skins are usable before any check
  // ends. The result decides only whether the tables are reloaded now; the chain starts in either
  // case.
  const bool loaded = AssetBundleManager::Instance().TryLoadBundleConfigByModule(BundleModuleEnum::Skin);
  Debuger::Log("InitModuleAssets  loadResult : {0}", loaded);
  if (loaded) {
    ReloadSkinTables();
    Debuger::ColorLog(LogColor::Green, "InitModuleAssets   Load All Module Assets Success ");
  }
  HotSkinAssets();
}

void HotUpdaterManage::HotSkinAssets() {
  HotModuleAssets("Skin", [this] { OnSkinAssetsFinish(); });
}

// The callback is copied into the window's continuation, so it outlives this call, and it may be
// empty. The Pass and Activity versions work the same way.
void HotUpdaterManage::HotGameRuleAssets(std::function<void()> finish) {
  HotModuleAssets("GameRule", [finish] {
    Debuger::ColorLog(LogColor::Green, "init Rule hot Assets finish ! 规则资源热更完成");
    if (finish) finish();
  });
}

void HotUpdaterManage::HotPassAssets(std::function<void()> finish) {
  HotModuleAssets("Pass", [finish] {
    Debuger::ColorLog(LogColor::Green, "init Pass hot Assets finish ! 通行证资源热更完成");
    if (finish) finish();
  });
}

void HotUpdaterManage::HotActivityAssets(std::function<void()> finish) {
  HotModuleAssets("Activity", [finish] {
    Debuger::ColorLog(LogColor::Green, "init Activity hot Assets finish ! 活动资源热更完成");
    if (finish) finish();
  });
}

// Runs one module's update in an inactive window. If no window can be made, finish is not called
// and the chain goes no further. The callback and m_ChainWindow are set before UnPackBundle, so
// ModuleChainActive already sees this step while the work runs. A name that matches no module
// falls back to Skin.
void HotUpdaterManage::HotModuleAssets(const std::string& moduleName, std::function<void()> finish) {
  AddDownLoadFinishListener();
  HotFixWindow* w = CreateWindow<HotFixWindow>();
  if (!w) return;
  w->UpdateFinishCallBack = std::move(finish);
  m_ChainWindow = w;
  w->gameObject()->SetActive(false);
  const auto module = BundleModuleFromName(moduleName).value_or(BundleModuleEnum::Skin);
  w->Init();
  w->SetModule(module);
  w->UnPackBundle(module);
}

// Listeners hear that skins are ready before the GameRule step begins, so they do not wait for the
// remaining three modules.
void HotUpdaterManage::OnSkinAssetsFinish() {
  Debuger::ColorLog(LogColor::Green, "init Skin hot Assets finish ! 皮肤资源热更完成");
  ++m_SkinReadyCount;
  ModuleAssetsReady.Invoke();
  HotGameRuleAssets([this] { OnGameRuleAssetsFinish(); });
}

void HotUpdaterManage::OnGameRuleAssetsFinish() {
  HotPassAssets([this] { OnPassAssetsFinish(); });
}

void HotUpdaterManage::OnPassAssetsFinish() {
  // End of the chain: from here on ModuleChainActive is true whatever happens to the windows, and
  // InitModuleAssets returns at once.
  HotActivityAssets([this] { m_ChainDone = true; });
}

// Called for every module of the chain, so the flag matters: without it one full run would
// subscribe four times, and each skin file would be handled four times.
void HotUpdaterManage::AddDownLoadFinishListener() {
  if (m_DownLoadFinishListened) return;
  m_DownLoadFinishListened = true;
  HotPatchManager::Instance().DownLoadAssetBundleFinish.Add(
      engine::Delegate<void(DownLoadAssetBundle*)>(this, &HotUpdaterManage::OnFileDownLoadFinish));
}

// Applies two skin files as soon as each arrives instead of waiting for the whole module. Names
// are compared exactly, without extension, and other files need nothing here.
void HotUpdaterManage::OnFileDownLoadFinish(DownLoadAssetBundle* download) {
  // Raised only for a file that passed its MD5 check and is in place.
  if (!download) return;
  if (download->m_FileNameWithoutExt == "skinassetbundleconfig") {
    Debuger::ColorLog(LogColor::Green, " Load assetBundleConfig ,...");
    AssetBundleManager::Instance().LoadAssetBundleConfig(BundleModuleEnum::Skin, false);
  } else if (download->m_FileNameWithoutExt == "skincfg") {
    ReloadSkinTables();
  }
}

// Only GameRule and Skin have tables to read again; for other modules this does nothing.
void HotUpdaterManage::ReloadModuleTables(BundleModuleEnum module) {
  if (module == BundleModuleEnum::GameRule) ConfigConter::ReloadRuleConfig();
  else if (module == BundleModuleEnum::Skin) ReloadSkinTables();
}

HotFixPrompt* HotUpdaterManage::ShowPrompt(const std::string& title, const std::string& text,
                                           std::function<void()> confirmAction, std::function<void()> cancleAction,
                                           bool showConfirm, bool showCancel, bool isDestroy) {
  HotFixPrompt* p = CreateWindow<HotFixPrompt>();
  if (p) p->Show(title, text, std::move(confirmAction), std::move(cancleAction), showConfirm, showCancel, isDestroy);
  return p;
}

// Shown once, with a confirm button only. The flag is set before the prompt is made, so a failed
// creation uses up the one showing too. Callers must expect null.
HotFixPrompt* HotUpdaterManage::ShowUnreachablePrompt() {
  if (m_UnreachableShown) return nullptr;
  m_UnreachableShown = true;
  return ShowPrompt(Trelm::UGUIPro::LocalizationManager::Instance().GetText("NoNet"), kUnreachableText, nullptr,
                    nullptr, true, false, true);
}

// The slider, text and host may be destroyed while the routine waits between frames, so they are
// held weakly and fetched again at each use. Null arguments are fine: the start then runs without
// showing progress. The frame waits let each new text and slider value be drawn before the next
// blocking step.
engine::Coroutine HotUpdaterManage::StartMainGame(engine::Slider* sliderPtr, engine::Text* textPtr,
                                                  engine::MonoBehaviour* hostPtr) {
  engine::Weak<engine::Slider> slider(sliderPtr);
  engine::Weak<engine::Text> text(textPtr);
  engine::Weak<engine::MonoBehaviour> host(hostPtr);
  SetSlider(slider.Get(), 0);
  co_await engine::NextFrame{};
  SetText(text.Get(), "加载本地数据... ...");
  // Comes before PreLoadAsset, the first step here that asks for game assets by path.
  AssetBundleManager::Instance().LoadAssetBundleConfig(BundleModuleEnum::AllGame, false);
  SetSlider(slider.Get(), 0.1f);
  co_await engine::NextFrame{};
  SetText(text.Get(), "加载dll... ...");
  PreLoadAsset();
  SetSlider(slider.Get(), 0.2f);
  co_await engine::NextFrame{};
  SetText(text.Get(), "加载数据表... ...");
  SetSlider(slider.Get(), 0.3f);
  co_await engine::NextFrame{};
  LoadGameTables();
  SetSlider(slider.Get(), 0.4f);
  co_await engine::NextFrame{};
  SetSlider(slider.Get(), 0.5f);
  // The sounds are copied by a routine on the host, and the start waits for it. With no host left
  // the copy is skipped and the start goes on.
  if (auto* h = host.Get()) {
    auto routine = h->StartCoroutine(UnPackSound(nullptr));
    co_await routine;
  }
  co_await engine::NextFrame{};
  SetSlider(slider.Get(), 0.6f);
  co_await engine::NextFrame{};
  SetText(text.Get(), "加载配置... ...");
  SetSlider(slider.Get(), 0.7f);
  co_await engine::NextFrame{};
  SetSlider(slider.Get(), 0.8f);
  HotUpdateContext::initServerAddresses();
  co_await engine::NextFrame{};
  SetText(text.Get(), "加载资源中... ...");
  SetSlider(slider.Get(), 0.9f);
  co_await engine::NextFrame{};
  SetText(text.Get(), "初始化游戏... ...");
  SetSlider(slider.Get(), 1.0f);
  co_await engine::NextFrame{};
  // InitGame is guarded separately from the window flag, so a second run of this routine repeats
  // the loading steps but not the initialisation.
  if (!m_GameInitialised) {
    m_GameInitialised = true;
    HotUpdateContext::initGame();
  } else {
    Debuger::Warn("InitGame has run already; it runs once per process");
  }
  co_await engine::WaitForSeconds(0.5f);
  InitModuleAssets();
}

// The module counterpart of StartMainGame: bundle configuration first, then the tables, and the
// ready event last, so listeners find both already loaded.
engine::Coroutine HotUpdaterManage::StartModuleGame(BundleModuleEnum module, engine::Slider* sliderPtr,
                                                    engine::Text* textPtr) {
  engine::Weak<engine::Slider> slider(sliderPtr);
  engine::Weak<engine::Text> text(textPtr);
  SetSlider(slider.Get(), 0.1f);
  co_await engine::NextFrame{};
  SetText(text.Get(), "加载资源配置 ...");
  Debuger::Log("StartModuleGame   加载资源配置");
  AssetBundleManager::Instance().LoadAssetBundleConfig(module, false);
  SetSlider(slider.Get(), 0.3f);
  co_await engine::NextFrame{};
  SetText(text.Get(), "加载资源文件... ...");
  SetSlider(slider.Get(), 0.5f);
  co_await engine::NextFrame{};
  SetText(text.Get(), "加载数据表... ...");
  Debuger::Log("StartModuleGame   加载数据表");
  ReloadModuleTables(module);
  SetSlider(slider.Get(), 1.0f);
  co_await engine::NextFrame{};
  ModuleAssetsReady.Invoke();
}

// Copies each listed sound from the package into the persistent folder, one request at a time. A
// missing settings asset still calls callBack, so a caller waiting on it is not left hanging.
engine::Coroutine HotUpdaterManage::UnPackSound(std::function<void()> callBack) {
  auto config = engine::Resources::Load<GameSoundConfig>("GameSoundConfig");
  if (!config) {
    Debuger::Error("the packaged settings asset GameSoundConfig is missing");
    if (callBack) callBack();
    co_return;
  }
  int count = 0;
  for (const auto& sound : config->m_SoundPathDic) {
    // Both the source and the target are built from this path, so an entry that is not made of
    // plain names is skipped and the rest go on.
    if (!HotPatchManager::IsPlainRelativePath(sound.relativePath)) {
      Debuger::Error("skipped the sound path '{0}'", sound.relativePath);
      continue;
    }
    const std::string target = engine::Application::persistentDataPath + "/" + sound.relativePath;
    std::error_code ec;
    // Presence alone decides; contents are not compared. A sound that failed earlier has no
    // target, so the next start tries it again. With the error code overload a failed lookup does
    // not throw but counts as absent.
    if (fs::exists(target, ec)) continue;
    const std::string source = engine::Application::streamingAssetsPath + "/" + sound.relativePath;
    auto request = engine::WebRequest::Get("file://" + source);
    request->timeout = 10;
    Debuger::Log("Start UnPack Sound  filePath{0}\r\n UnPackPath:{1}", source, source);
    co_await request->SendWebRequest();
    if (request->result() != engine::WebRequestResult::Success) {
      Debuger::Error("UnPack Error{0}", request->error());
    } else {
      // The relative path may contain folders that do not exist yet: "a/b/c.ogg" needs "a/b" under
      // the persistent folder before the file can be written.
      fs::create_directories(fs::path(target).parent_path(), ec);
      if (FileTool::CreateFile(target, request->data())) Debuger::Log("UnPack finish{0}", target);
    }
    ++count;
    Debuger::Log("解压个数：{0}", count);
  }
  if (callBack) callBack();
}

void HotUpdaterManage::PreLoadAsset() {
  auto& assets = AssetsManager::Instance();
  assets.LoadAudio("Assets/GameData/GameHall/Sounds/bgm_hall");
  // Each finished object is handed straight back to the assets manager; the instances are made
  // only to have them loaded ahead of use. The requests are asynchronous, and StartMainGame does
  // not wait for them.
  auto pool = [](engine::GameObject* obj, const AssetParam&) {
    if (obj) AssetsManager::Instance().ReleaseObj(obj, false, -1, true);
  };
  assets.InstansObjAsync("Assets/GameData/GameHall/Prefabs/Window/HallWindow.prefab", pool, LoadResPriority::RES_HIGHT);
  assets.InstansObjAsync("Assets/GameData/GameHall/Prefabs/DynamicItem/HallBaseTexture", pool,
                         LoadResPriority::RES_HIGHT);
  for (const char* path : {"Assets/GameData/GameHall/Prefabs/DynamicItem/Rule",
                           "Assets/GameData/GameHall/Prefabs/DynamicItem/LudoSpine",
                           "Assets/GameData/GameHall/Prefabs/DynamicItem/QiuQiuSpine"})
    assets.InstansObjAsync(path, pool, LoadResPriority::RES_MIDDLE);
}

// The tables are read before the handlers are registered, and both happen before initGame.
void HotUpdaterManage::LoadGameTables() {
  ConfigConter::LoadAllConfig();
  HotUpdateContext::registerHandles();
}

}  // namespace Trelm::AssetFramework
