/*
 * Shows the running operations activity as a pop-up picture and, in a second window, sends the
 * player to a Facebook page. For the pop-up, OnAwake binds the template parts, OnShow starts the
 * loading state with a delayed way out, and InitPage fills in the picture, close icon and buttons
 * for one entrance. The picture callback and the delayed call may both run long after they were
 * started, so they check the life token and fetch the parts again. The loading object's active
 * state is what links them: it tells the delayed call whether the picture has arrived.
 */
#include "events/operations/operations_introduce_window.h"

#include "assets/files/picture_manager.h"
#include "core/log/debuger.h"
#include "core/settings/settings.h"
#include "core/timer_manager.h"
#include "device/os_utils.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "events/operations/event_operations_window.h"
#include "events/root/event_root_logic_ctrl.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_keys.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;

namespace {

// Accepts null, so callers can hand over a weak reference's Get() without a check of their own.
void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// Resolves the parts by their template names and wires the clicks. OnShow and InitPage read these
// fields, so this has to run first, which OnAwake sees to. closeButton and ClosePageButton both
// just hide the window; they differ in when they are visible.
void OperationsIntroduceWindowDataComponent::GeneratorListener(OperationsIntroduceWindow* window) {
  eventContentRawImage = Bound<engine::RawImage>("eventContentRawImage");
  goButton = Bound<engine::Button>("goButton");
  closeButton = Bound<engine::Button>("closeButton");
  loadingObj = BoundObject("loadingObj");
  ClosePageButton = Bound<engine::Button>("ClosePageButton");
  window->AddButtonClickListener(goButton.Get(), [window] { window->OnGoButtonClick(); });
  window->AddButtonClickListener(closeButton.Get(), [window] { window->Hide(); });
  window->AddButtonClickListener(ClosePageButton.Get(), [window] { window->Hide(); });
}

void OperationsIntroduceWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<OperationsIntroduceWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener(this);
    } else {
      // data_ stays empty in this case, and OnShow and InitPage then return before touching any
      // part.
      Debuger::Error("OperationsIntroduceWindow: the template has no OperationsIntroduceWindowDataComponent");
    }
  }
  mDisableAnim = true;
  WindowBase::OnAwake();
}

void OperationsIntroduceWindow::OnShow() {
  WindowBase::OnShow();
  OperationsIntroduceWindowDataComponent* d = data_.Get();
  if (!d) return;
  SetActive(d->ClosePageButton.Get(), false);
  // Each show starts its own wait for the picture.
  TimerManager::CancelTweens(WindowObject.Get());
  // Offers a way out of a slow load: after 5 seconds ClosePageButton appears if the loading object
  // is still active. If the picture arrived after 2 seconds, its callback has already hidden the
  // loading object, so nothing appears at 5 seconds.
  TimerManager::DelayCall(WindowObject.Get(), kCloseButtonSeconds, [this, life = LifeToken()] {
    if (life.expired()) return;
    OperationsIntroduceWindowDataComponent* data = data_.Get();
    engine::GameObject* loading = data ? data->loadingObj.Get() : nullptr;
    if (loading && loading->activeSelf()) SetActive(data->ClosePageButton.Get(), true);
  });
  if (engine::GameObject* loading = d->loadingObj.Get()) loading->SetActive(true);
}

// Fills the window for one entrance. The picture is hidden first so that a reused window does not
// show the previous one while the new one loads. Without a configuration or a current activity it
// logs and returns, leaving the picture hidden.
void OperationsIntroduceWindow::InitPage(EntranceType entrance) {
  OperationsIntroduceWindowDataComponent* d = data_.Get();
  if (!d) return;
  SetActive(d->eventContentRawImage.Get(), false);
  EventRootLogicCtrl* logic = FindEventRootLogic();
  const auto config = logic ? logic->SelectOperationsConfig(entrance, OperationsType::Operations) : std::nullopt;
  const OperationsAllInfo* info = CurrentOperations();
  if (!config || !info) {
    Debuger::Log("OperationsIntroduceWindow: no running operations activity for entrance {0}",
                 static_cast<int32_t>(entrance));
    return;
  }
  const int32_t id = info->id;
  if (engine::RawImage* image = d->eventContentRawImage.Get()) {
    // The image is held weakly and the window is guarded by its life token, because either may be
    // gone when the load completes.
    engine::Weak<engine::RawImage> weak(image);
    PictureManager::Instance().LoadPictureAsync(
        EventRootLogicCtrl::SelectCurrentLanguage(config->img), image,
        [this, weak, life = LifeToken()](PictureManager::Texture, bool) {
          engine::RawImage* picture = weak.Get();
          if (life.expired() || !picture) return;
          // The native size comes from the loaded texture, so it is set in the callback, before
          // the picture becomes visible.
          picture->SetNativeSize();
          picture->gameObject()->SetActive(true);
          if (OperationsIntroduceWindowDataComponent* data = data_.Get()) {
            if (engine::GameObject* loading = data->loadingObj.Get()) loading->SetActive(false);
            SetActive(data->ClosePageButton.Get(), false);
          }
        });
  }
  if (engine::Button* close = d->closeButton.Get()) {
    if (auto* raw = close->gameObject()->GetComponent<engine::RawImage>()) {
      engine::Weak<engine::RawImage> weak(raw);
      // This callback touches nothing but the image, so the weak reference is enough and no life
      // token is captured.
      PictureManager::Instance().LoadPictureAsync(config->closeIcon, raw, [weak](PictureManager::Texture, bool) {
        if (engine::RawImage* r = weak.Get()) r->SetNativeSize();
      });
    }
    if (auto* rect = close->gameObject()->rectTransform())
      rect->SetAnchoredPosition(engine::Vector2(static_cast<float>(config->closeIconX),
                                                static_cast<float>(config->closeIconY)));
  }
  // Entrances other than the hall's pop-up get the picture without the go button and report under
  // their own event id; they also leave the seen preference alone.
  if (entrance != EntranceType::PopEnter) {
    ReportActivityClick(this, kGameEnterReport, id);
    SetActive(d->goButton.Get(), false);
    return;
  }
  // Remembers per player which activity the pop-up last showed. For user 42 and activity 7 the key
  // "OperationsInfo42" holds "7"; showing activity 7 again writes nothing, while activity 8
  // replaces the value. Without a user id nothing is stored.
  if (const auto user = RedDotKeys::UserId()) {
    const std::string key = std::string(kSeenPreference) + std::to_string(*user);
    if (engine::PlayerPrefs::GetString(key, "") != std::to_string(id)) {
      engine::PlayerPrefs::SetString(key, std::to_string(id));
      engine::PlayerPrefs::Save();
    }
  }
  SetActive(d->goButton.Get(), true);
  ReportActivityClick(this, kHallPopReport, id);
}

// Looks the activity up again at the click instead of keeping it from InitPage, and does nothing
// if there is none by then.
void OperationsIntroduceWindow::OnGoButtonClick() {
  const OperationsAllInfo* info = CurrentOperations();
  if (!info) return;
  UIManager& ui = UIManager::Instance();
  // Either selection window may be absent or already hidden, so each is checked before it is
  // hidden ahead of opening the page.
  for (const char* name : {"LudoSelectWindow", "ModeSelectWindow"})
    if (Trelm::UIFramwork::WindowBase* w = ui.GetWindw(name); w && w->Visible) ui.HideWindow(w);
  ReportActivityClick(this, kGoReport, info->id);
  OpenOperationsPage(info->webUrl, true, 0);
}

void OperationsIntroduceWindow::OnDestroy() {
  WindowBase::OnDestroy();
  // Drops the delayed call that OnShow may have left pending. Its callback also tests the life
  // token before it uses the window.
  TimerManager::CancelTweens(WindowObject.Get());
}

void EventFBHomePageWindowDataComponent::GeneratorListener(EventFBHomePageWindow* window) {
  goButtonPro = Bound<engine::Button>("goButtonPro");
  window->AddButtonClickListener(goButtonPro.Get(), [window] { window->OnGoButtonClick(); });
}

void EventFBHomePageWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventFBHomePageWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener(this);
    } else {
      Debuger::Error("EventFBHomePageWindow: the template has no EventFBHomePageWindowDataComponent");
    }
  }
  mDisableAnim = true;
  WindowBase::OnAwake();
}

// The click is reported before the setting is read, so it counts even when the page id is missing
// or empty and no page opens.
void EventFBHomePageWindow::OnGoButtonClick() {
  ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(kGoReport), Trelm::UIFramwork::ReportEventType::CLICK);
  const std::string page = core::Settings::Shared()->Get(kPageIdSetting).value_or("");
  if (page.empty()) {
    Debuger::Warn("EventFBHomePageWindow: the setting {0} is empty; no page is opened", kPageIdSetting);
    return;
  }
  OSUtils::GoToFacebookHomepage(page);
}

// Registers both windows together with the readers of the data components that their OnAwake looks
// up.
void RegisterOperationsIntroduceWindows() {
  Trelm::UIFramwork::WindowRegistry::Register<OperationsIntroduceWindow>();
  Trelm::UIFramwork::RegisterBindingReader<OperationsIntroduceWindowDataComponent>(
      "OperationsIntroduceWindowDataComponent");
  Trelm::UIFramwork::WindowRegistry::Register<EventFBHomePageWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventFBHomePageWindowDataComponent>("EventFBHomePageWindowDataComponent");
}

}  // namespace Game::Hall
