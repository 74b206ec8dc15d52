/*
 * Ties the extra-time panel to the user's stored switch. The controls are found at wake; showing
 * the panel loads the preference and adds the listeners, and hiding it takes them off. A toggle
 * sets the switch, stores the value and then announces it.
 */
#include "games/domino/ui_add_time.h"

#include "core/event_manager.h"
#include "engine/player_prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "net/net_context.h"
#include "ui/input/d_button.h"

namespace Game::Domino {

// User 42 gets the key "42extend", so users of one device keep separate switches.
std::string UIAddTime::ExtendKey() { return std::to_string(net::NetContext::userId()) + kExtendKey; }

void UIAddTime::OnAwake() {
  WindowBase::OnAwake();
  mRemainingNum = FindControl<engine::Text>("bg/remainingnum");
  mExtend = FindControl<DToggle>("bg/extend");
  mClose = FindControl<engine::Button>("Close");
  Instance = this;
}

void UIAddTime::OnShow() {
  WindowBase::OnShow();
  // The switch opens as the user last left it.
  if (DToggle* t = mExtend.Get()) t->SetIsOnWithoutNotify(engine::PlayerPrefs::GetInt(ExtendKey(), 0) == 1);
  AddToggleClickListener(mExtend.Get(), [this](bool isOn, engine::Toggle*) { OnExtendToggle(isOn); });
  AddButtonClickListener(mClose.Get(), [this] { OnCloseClick(); });
}

void UIAddTime::OnHide() {
  WindowBase::OnHide();
  if (DToggle* t = mExtend.Get()) t->onValueChanged.RemoveAllListeners();
  if (engine::Button* b = mClose.Get()) b->onClick.RemoveAllListeners();
}

void UIAddTime::OnDestroy() {
  // A later panel may have replaced this one, so only its own entry is cleared.
  if (Instance == this) Instance = nullptr;
  WindowBase::OnDestroy();
}

void UIAddTime::OnExtendToggle(bool isOn) {
  // Set without notifying, since a notifying change would run this handler again.
  if (DToggle* t = mExtend.Get()) t->SetIsOnWithoutNotify(isOn);
  engine::PlayerPrefs::SetInt(ExtendKey(), isOn ? 1 : 0);
  EventManager::Instance().AutoExtendEvent.Invoke(isOn);
}

void UIAddTime::OnCloseClick() { CloseWindow(true); }

}  // namespace Game::Domino
