/*
 * Shows a single picture button that leads to the store window, and records that the player has
 * seen the page. Awake binds the button and finds the picture on the same object; each show then
 * hides the competing selection windows, stores the seen mark, refreshes the red dot and loads the
 * picture for the current language.
 */
#include "events/tasks/event_game_task_window.h"

#include "assets/assets_manager.h"
#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;
using Trelm::UIFramwork::UIManager;

void EventGameTaskWindowDataComponent::Bind() { goButtonPro = Bound<engine::Button>("goButtonPro"); }

void EventGameTaskWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventGameTaskWindowDataComponent>()) {
      data_ = d;
      d->Bind();
    } else {
      Debuger::Error("EventGameTaskWindow: the template has no EventGameTaskWindowDataComponent");
    }
  }
  // Without the component or its button the page still opens, but has no click handler and no
  // picture.
  if (auto* d = data_.Get())
    if (engine::Button* go = d->goButtonPro.Get()) {
      AddButtonClickListener(go, [this] { OnGoClick(); });
      rawImage_ = go->gameObject()->GetComponent<engine::RawImage>();
    }
  WindowBase::OnAwake();
}

void EventGameTaskWindow::OnShow() {
  WindowBase::OnShow();
  ReportEvent(static_cast<ReportEventID>(kShowReport), ReportEventType::CLICK);
  UIManager& ui = UIManager::Instance();
  for (const char* name : {"LudoSelectWindow", "ModeSelectWindow"}) {
    // A window that was never created or is not visible is left alone.
    WindowBase* w = ui.GetWindw(name);
    if (w && w->Visible) ui.HideWindow(w);
  }
  // The mark is kept per user id, so another player on the same device has their own. With no user
  // id nothing is stored.
  if (auto uid = RedDotKeys::UserId()) {
    engine::PlayerPrefs::SetString(RedDotKeys::EventGameTaskRedPoint(*uid), "open");
    engine::PlayerPrefs::Save();
  }
  // Must follow the write above, so that the refresh can take the new mark into account.
  RedDotManager::Instance().RefreshRedDot(RedDotType::EventLocalBase);
  const bool english =
      Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage() == LanguageType::English;
  // English gives "Assets/GameData/GameHall/Texture/BG/RPeng"; every other language gives the same
  // folder with "RPind".
  const std::string path = std::string(kPictureFolder) + (english ? "RPeng" : "RPind");
  if (engine::RawImage* raw = rawImage_.Get()) {
    // Loaded at each show, so a language change appears the next time. If loading fails, the
    // previous picture stays.
    if (auto texture = AssetsManager::Instance().LoadTexture(path))
      raw->SetTexture(texture);
    else
      Debuger::Error("EventGameTaskWindow: no picture at {0}", path);
  }
}

void EventGameTaskWindow::OnGoClick() {
  ReportEvent(static_cast<ReportEventID>(kGoReport), ReportEventType::CLICK);
  UIManager::Instance().VisibleWindow(kStoreWindow);
  // Disabled briefly so that quick repeated taps do not open the store again.
  if (auto* d = data_.Get()) BaseT::DisableButtonFor(d->goButtonPro.Get(), 1.0f);
}

// Makes the window and its binding component known to the UI framework by type and by name.
void RegisterEventGameTaskWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EventGameTaskWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventGameTaskWindowDataComponent>("EventGameTaskWindowDataComponent");
}

}  // namespace Game::Hall
