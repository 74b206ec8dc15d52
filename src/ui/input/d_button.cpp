/*
 * Each click passes the sound, then the network gate, then the optional offline toast, and reaches
 * the engine's handler last. A refused click has therefore already played its sound, but never
 * gets to the listeners through this path.
 */
#include "ui/input/d_button.h"

#include "core/log/debuger.h"
#include "engine/application.h"
#include "ui/framework/net_gate.h"
#include "ui/input/ui_click.h"

namespace {
bool DeviceOffline() {
  return engine::Application::internetReachability == engine::NetworkReachability::NotReachable;
}
}  // namespace

void DButton::OnPointerClick(engine::PointerEventData& e) {
  if (!IsInteractable()) return;
  if (needplayerSound) UGUIInput::PlayClickSound();
  if (!UGUIInput::ClickGatePasses()) {
    UGUIInput::ShowNoNet();
    return;
  }
  // Only informs: the click still goes through.
  if (toastNoNet && DeviceOffline()) UGUIInput::ShowNoNet();
  engine::Button::OnPointerClick(e);
}

void DButton::OnPointerDown(engine::PointerEventData& e) {
  engine::Button::OnPointerDown(e);
  Debuger::ColorLog(LogColor::Magenta, "DButton onPointDown====================");
}

// Drops listeners and the graphic reference before the engine's own teardown runs.
void DButton::OnDestroy() {
  onClick.RemoveAllListeners();
  targetGraphic = nullptr;
  ResetClickSettings();
  engine::Button::OnDestroy();
}

void DToggle::OnPointerClick(engine::PointerEventData& e) {
  if (needplayerSound) UGUIInput::PlayClickSound();
  // The network is asked only when the setting is on; otherwise the toggle goes straight on.
  if (needCheckNetWork && !Trelm::UIFramwork::UINetGate::HasNetwork()) {
    UGUIInput::ShowNoNet();
    return;
  }
  if (toastNoNet && DeviceOffline()) UGUIInput::ShowNoNet();
  engine::Toggle::OnPointerClick(e);
}

void DToggle::OnDestroy() {
  onValueChanged.RemoveAllListeners();
  graphic = nullptr;
  targetGraphic = nullptr;
  SetGroup(nullptr);
  ResetClickSettings();
  engine::Toggle::OnDestroy();
}
