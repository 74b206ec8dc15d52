/*
 * Drives a window that unpacks a module's files, checks its version, downloads its patch and then
 * starts the game or the module; it also holds a prompt with two buttons. StartUnPackAndHot is the
 * entry: control passes through UnPackBundle, HotFix, CheckVersion and StartDownLoad to
 * FinishHotFix, and steps with nothing to do are skipped. HotPatchManager does the work, and
 * Update polls its flags for the slider and speed text. Callbacks hold the window through
 * engine::Weak because it can be destroyed while they wait. A failed version check comes in
 * through the ServerInfoError event, which schedules another one.
 */
#include "assets/hotupdate/hot_fix_window.h"

#include <cstdio>

#include "assets/asset_bundle_setting.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "assets/hotupdate/hot_update_context.h"
#include "assets/hotupdate/hot_updater_manage.h"
#include "core/base_t.h"
#include "core/log/debuger.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/resources/template.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Trelm::AssetFramework {

namespace {

// Null when either the path or the component is missing; the methods below test the result before
// they call on it.
template <class T>
T* ChildComponent(engine::Component* self, const char* path) {
  engine::Transform* t = self->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

HotPatchManager& Patcher() { return HotPatchManager::Instance(); }

}  // namespace

// --- HotFixWindow ---

HotFixWindow::HotFixWindow() = default;

void HotFixWindow::Awake() {
  m_ImageSlider = ChildComponent<engine::Slider>(this, "Slider");
  if (m_ImageSlider) {
    if (engine::Transform* fill = transform()->Find("Slider/Fill Area/Fill"))
      m_ImageSlider->fillRect = fill->gameObject()->rectTransform();
  }
  m_DownSpeedText = ChildComponent<engine::Text>(this, "DownSpeedText");
  m_SliderTipsText = ChildComponent<engine::Text>(this, "SliderTipsText");
  if (engine::Transform* panel = transform()->Find("HotNoticePanel")) m_HotNoticePanel = panel->gameObject();
  m_HotContentTex = ChildComponent<engine::Text>(this, "HotNoticePanel/HotContentTex");
  if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) {
    if (engine::GameObject* cam = engine::GameObject::Find("GameMain/UICamera"))
      canvas->worldCamera = cam->GetComponent<engine::Camera>();
  }
}

void HotFixWindow::SetSpeed(float megabytesPerSecond) {
  if (!m_DownSpeedText) return;
  char line[48];
  std::snprintf(line, sizeof line, "%.2f M/S", static_cast<double>(megabytesPerSecond));
  m_DownSpeedText->SetText(line);
}

void HotFixWindow::Init() {
  m_Updater = &HotUpdaterManage::Instance();
  m_ElapsedTime = 0;
  if (m_ImageSlider) m_ImageSlider->SetValueWithoutNotify(0);
  if (m_DownSpeedText) m_DownSpeedText->SetText("0.00M/S");
  // Init runs at each start of a module; the flag keeps each handler subscribed once.
  if (!m_Listening) {
    m_Listening = true;
    Patcher().ServerInfoError.Add(engine::Delegate<void()>(this, &HotFixWindow::OnServerInfoError));
    Patcher().ItemError.Add(engine::Delegate<void(const std::string&)>(this, &HotFixWindow::OnItemError));
  }
}

void HotFixWindow::StartUnPackAndHot(BundleModuleEnum module) {
  Init();
  m_BundleModule = module;
  UnPackBundle(module);
}

void HotFixWindow::UnPackBundle(BundleModuleEnum module) {
  const bool unpack = Patcher().ComputeUnPackFile(module);
  // AllGame skips the version check and finishes, whatever BundleHotType is; other modules go on
  // to HotFix only when it is Hot.
  auto next = [this, module] {
    if (AssetBundleSetting::define()->BundleHotType == BundleHotEnum::Hot && module != BundleModuleEnum::AllGame)
      HotFix(module);
    else
      FinishHotFix();
  };
  if (module == BundleModuleEnum::AllGame && unpack) {
    if (m_SliderTipsText) m_SliderTipsText->SetText("解压中...");
    engine::Weak<HotFixWindow> self(this);
    Patcher().StartUnackFile(module, [self, next] {
      HotFixWindow* w = self.Get();
      if (!w) return;
      w->m_ElapsedTime = 0;
      if (w->m_ImageSlider) w->m_ImageSlider->SetValueWithoutNotify(1);
      if (w->m_DownSpeedText) w->m_DownSpeedText->SetText("");
      if (w->m_SliderTipsText) w->m_SliderTipsText->SetText("解压完成 检测版本中...");
      // next holds the raw window pointer, so it may run only after the Get() above has found the
      // window alive.
      next();
    });
    return;
  }
  next();
}

void HotFixWindow::HotFix(BundleModuleEnum module) {
  if (engine::Application::internetReachability != engine::NetworkReachability::NotReachable) {
    Debuger::Error(" HotFix 有网络！");
    CheckVersion(module);
    return;
  }
  Patcher().AlreadDownLoading = false;
  // Stopped: this window no longer answers later checks.
  OnClose();
}

void HotFixWindow::CheckVersion(BundleModuleEnum module) {
  engine::Weak<HotFixWindow> self(this);
  Patcher().CheckVersion(module, [self, module](bool hot, bool forceUpdateAPK, bool selectUpdateAPK) {
    HotFixWindow* w = self.Get();
    if (!w) return;
    Debuger::Log("检测版本完成hot:{0} forceUpdateAPK:{1}  selectUpdateAPK:{2}", hot, forceUpdateAPK, selectUpdateAPK);
    // The forced update wins over the optional one: the window stops listening and does not go on
    // to CheckHotAsset.
    if (forceUpdateAPK) {
      HotUpdaterManage::Instance().ShowPrompt(
          "", "应用市场发布的新的版本，请前往更新。", [] { Debuger::Log("跳转至商城！"); }, nullptr, true, false, false);
      w->OnClose();
      return;
    }
    // The answer can come long after this callback, so hot and module are copied into both
    // handlers and the window is looked up again.
    if (selectUpdateAPK) {
      // The update is optional: either answer lets this module's update go on.
      HotUpdaterManage::Instance().ShowPrompt(
          "", "应用市场发布的新的版本，是否前往更新？。",
          [self, hot, module] {
            Debuger::Log("跳转至商城！");
            if (auto* win = self.Get()) win->CheckHotAsset(hot, module);
          },
          [self, hot, module] {
            if (auto* win = self.Get()) win->CheckHotAsset(hot, module);
          },
          true, true, true);
      return;
    }
    w->CheckHotAsset(hot, module);
  });
}

void HotFixWindow::CheckHotAsset(bool hot, BundleModuleEnum /*module*/) {
  if (!hot) {
    Debuger::Log("没有下载的东西或者下载完成 进入游戏");
    FinishHotFix();
    return;
  }
  StartDownLoad();
}

void HotFixWindow::StartDownLoad() {
  if (m_SliderTipsText) m_SliderTipsText->SetText("下载中...");
  if (m_HotNoticePanel) m_HotNoticePanel->SetActive(true);
  if (m_HotContentTex) m_HotContentTex->SetText(Patcher().CurrentPatches().Des);
  // The download runs on the context's host when there is one, so it is not tied to this window;
  // the window itself is the fallback.
  engine::MonoBehaviour* host = HotUpdateContext::host();
  if (!host) host = this;
  engine::Weak<HotFixWindow> self(this);
  host->StartCoroutine(Patcher().StartDownLoadAB(m_BundleModule, [self] {
    if (auto* w = self.Get()) w->FinishHotFix();
  }));
}

void HotFixWindow::FinishHotFix() {
  engine::MonoBehaviour* host = HotUpdateContext::host();
  if (!host) host = this;
  host->StartCoroutine(FinishRoutine());
}

// After a co_await the window may be gone, so from there on only locals and self are used: the
// module is copied first, and the fields passed to the updater are read before the wait.
engine::Coroutine HotFixWindow::FinishRoutine() {
  engine::Weak<HotFixWindow> self(this);
  Debuger::Log("资源下载完成");
  HotUpdaterManage& updater = HotUpdaterManage::Instance();
  const BundleModuleEnum module = m_BundleModule;
  if (module == BundleModuleEnum::AllGame) {
    co_await updater.StartMainGame(m_ImageSlider, m_SliderTipsText, this);
  } else {
    co_await updater.StartModuleGame(module, m_ImageSlider, m_SliderTipsText);
    HotFixWindow* w = self.Get();
    // Copied out of the window before the call: the callback may close the window, and OnClose
    // clears the field, which would destroy a function while it runs.
    auto finish = w ? w->UpdateFinishCallBack : nullptr;
    if (finish) finish();
  }
  if (HotFixWindow* w = self.Get()) {
    w->OnClose();
    engine::Object::Destroy(w->gameObject());
  }
}

void HotFixWindow::OnServerInfoError() {
  if (m_BundleModule == BundleModuleEnum::AllGame) return;
  // Only the error of this window's own check counts.
  if (Patcher().CheckingModule() != m_BundleModule) return;
  // The count is tested before it is raised: starting from 0, a limit of 3 would allow four
  // re-checks and close on the fifth failure.
  if (m_RetryCount > MAX_RETRY_COUNT) {
    OnClose();
    return;
  }
  // A service that cannot be reached is not the player's to guess from a still window: after
  // the first failed re-check they are told, and the re-checks go on.
  if (m_RetryCount >= 1 && Patcher().LastQueryUnreachable()) HotUpdaterManage::Instance().ShowUnreachablePrompt();
  ++m_RetryCount;
  engine::Weak<HotFixWindow> self(this);
  // A further failure comes back here through the event, so the re-checks go on until one
  // succeeds, the limit is passed or the window is gone.
  BaseT::DelayCall(this, kRecheckDelay, [self] {
    if (auto* w = self.Get()) w->RecheckVersion();
  });
}

void HotFixWindow::OnItemError(const std::string& /*names*/) {
  // The module starts with what it has; the download pass's done callback follows.
}

void HotFixWindow::RecheckVersion() { CheckVersion(m_BundleModule); }

void HotFixWindow::OnClose() {
  // OnClose can run twice, from FinishRoutine and again from OnDestroy; the flag makes the second
  // pass skip the removal.
  if (m_Listening) {
    Patcher().ServerInfoError.Remove(engine::Delegate<void()>(this, &HotFixWindow::OnServerInfoError));
    Patcher().ItemError.Remove(engine::Delegate<void(const std::string&)>(this, &HotFixWindow::OnItemError));
    m_Listening = false;
  }
  // Dropped without being called, so it has to run before the close, as in FinishRoutine.
  UpdateFinishCallBack = nullptr;
}

void HotFixWindow::OnDestroy() { OnClose(); }

void HotFixWindow::Update() {
  HotPatchManager& p = Patcher();
  const float dt = engine::Time::deltaTime();
  if (p.StartUnPack) {
    m_ElapsedTime += dt;
    if (m_ImageSlider) m_ImageSlider->SetValueWithoutNotify(p.GetUnpackProgress());
    // The average since the timer was reset, not the current rate: a size of 2048 after 4 s shows
    // 0.50 M/S. The test avoids a division by zero while no time has passed.
    if (m_ElapsedTime > 0) SetSpeed(p.AlreadyUnPackSize() / 1024.0f / m_ElapsedTime);
  }
  if (p.StartDownload) {
    m_ElapsedTime += dt;
    if (m_ImageSlider) m_ImageSlider->SetValueWithoutNotify(p.GetProgress());
    if (m_ElapsedTime > 0) SetSpeed(p.GetLoadSize() / 1024.0f / m_ElapsedTime);
  }
}

// --- HotFixPrompt ---

void HotFixPrompt::Awake() {
  m_Title = ChildComponent<engine::Text>(this, "Panel/Title");
  m_Des = ChildComponent<engine::Text>(this, "Panel/Des");
  m_ConfirmBtn = ChildComponent<engine::Button>(this, "Panel/ConfirmBtn");
  m_CancleBtn = ChildComponent<engine::Button>(this, "Panel/CancleBtn");
}

void HotFixPrompt::AddButtonClickListener(engine::Button* button, std::function<void()> action) {
  if (!button) return;
  // Without this a prompt shown twice would run the actions of both calls on one click.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

void HotFixPrompt::Show(const std::string& title, const std::string& des, std::function<void()> confirmAction,
                        std::function<void()> cancleAction, bool showConfirm, bool showCancel, bool isDestroy) {
  if (m_Title) m_Title->SetText(title);
  if (m_Des) m_Des->SetText(des);
  engine::Weak<HotFixPrompt> self(this);
  auto bind = [&](engine::Button* b, std::function<void()> action) {
    // The action runs before the destruction and may itself destroy the prompt, hence the weak
    // lookup after it. Without isDestroy this handler leaves the prompt open.
    AddButtonClickListener(b, [self, action, isDestroy] {
      if (action) action();
      if (isDestroy)
        if (auto* p = self.Get()) engine::Object::Destroy(p->gameObject());
    });
  };
  bind(m_ConfirmBtn, std::move(confirmAction));
  bind(m_CancleBtn, std::move(cancleAction));
  if (m_ConfirmBtn) m_ConfirmBtn->gameObject()->SetActive(showConfirm);
  if (m_CancleBtn) m_CancleBtn->gameObject()->SetActive(showCancel);
}

void RegisterHotFixReaders() {
  // The settings are ignored: both components find their parts by child path in Awake.
  engine::ComponentRegistry::Register("HotFixWindow", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<HotFixWindow>(); };
  });
  engine::ComponentRegistry::Register("HotFixPrompt", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<HotFixPrompt>(); };
  });
}

}  // namespace Trelm::AssetFramework
