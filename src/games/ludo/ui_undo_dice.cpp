/*
 * Looks up the pop-up's controls once when it wakes and refills both counts from the game manager
 * at each show. A move of the switch goes to the table first and then to the label, while the
 * close button hides the window. The controls are kept as weak pointers and checked at each use,
 * so a control that was not found costs only its own part of the window.
 */
#include "games/ludo/ui_undo_dice.h"

#include <algorithm>
#include <string>

#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/type_name.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ui_ludo.h"
#include "ui/framework/window_registry.h"

namespace Game::Ludo {

namespace {

template <class T>
T* Under(engine::Transform* content, const char* path) {
  // A null content takes the same path as a path that does not resolve: one error in the log and a
  // null result.
  engine::Transform* t = content ? content->Find(path) : nullptr;
  T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
  if (!c) Debuger::Error("UIUndoDice: the template has no {0} at 'UIContent/{1}'", core::ShortName<T>(), path);
  return c;
}

}  // namespace

void UIUndoDice::OnAwake() {
  // Opens and closes without the pop-up tweens.
  mDisableAnim = true;
  WindowBase::OnAwake();
  engine::Transform* content = mUIContent.Get();
  m_toggle = Under<engine::Toggle>(content, "Toggle");
  m_remainText = Under<engine::Text>(content, "Remain/Text");
  m_closeButton = Under<engine::Button>(content, "Close");
  m_toggleLabel = Under<engine::Text>(content, "Toggle/Label");
  m_totalText = Under<engine::Text>(content, "Total/Text");
  if (auto* close = m_closeButton.Get()) AddButtonClickListener(close, [this] { Hide(); });
  if (auto* toggle = m_toggle.Get()) {
    AddToggleClickListener(toggle, [this](bool on, engine::Toggle*) { OnUndoToggle(on); });
    // The label starts from the switch's own position (the table is not told).
    SetLabel(toggle->isOn());
  }
}

void UIUndoDice::OnShow() {
  WindowBase::OnShow();
  const LDGameManager* gm = LDGameManager::Inst;
  const int32_t remain = gm ? gm->m_remain : 0;
  const int32_t turn = gm ? gm->m_turnRemain : 0;
  if (auto* t = m_totalText.Get()) t->SetText(std::to_string(remain));
  // The turn's count is capped by the game's: 5 left with 2 in the turn shows 5 and 2, while 1
  // left with 3 in the turn shows 1 and 1.
  if (auto* t = m_remainText.Get()) t->SetText(std::to_string(std::min(remain, turn)));
}

void UIUndoDice::OnDestroy() {
  WindowBase::OnDestroy();
  RemoveAllButtonListener();
  RemoveAllToggleListener();
}

void UIUndoDice::OnUndoToggle(bool on) {
  // Without a live table the switch changes only its label.
  if (UILudo* table = UILudo::Inst) table->SetRethrowEnabled(on);
  SetLabel(on);
}

void UIUndoDice::SetLabel(bool on) {
  if (auto* label = m_toggleLabel.Get())
    label->SetText(Trelm::UGUIPro::LocalizationManager::Instance().GetText(on ? kOnKey : kOffKey));
}

void RegisterUndoDiceWindow() { Trelm::UIFramwork::WindowRegistry::Register<UIUndoDice>(); }

}  // namespace Game::Ludo
