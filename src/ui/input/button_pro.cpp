/*
 * Spreads one press over several parts. OnPointerDown stamps the press time and position and feeds
 * the double-click part, OnUpdateSelected polls the long press, and OnPointerUp decides the
 * button's own click and ends the press. Losing application focus replays the stored press data as
 * a release.
 */
#include "ui/input/button_pro.h"

#include "engine/time.h"
#include "ui/input/ui_click.h"

namespace Trelm::UGUIPro {

// Clearing the time after firing keeps a third press from pairing with the second: with 0.3 s,
// presses at 5.0, 5.2 and 5.4 fire once, at 5.2.
void ButtonDoubleClickExtend::OnPointerDown(float now) {
  if (now - m_LastPointerDownTime < m_ClickInterval) {
    m_LastPointerDownTime = 0;
    m_ButtonClickedEvent.Invoke();
  } else {
    m_LastPointerDownTime = now;
  }
}

bool ButtonLongPressExtend::OnUpdateSelected(float now) {
  // A negative duration turns the long press off.
  if (m_Duration < 0 || now - m_PointerDownTime < m_Duration) return false;
  m_ButtonLongPressEvent.Invoke();
  return true;
}

ButtonProBase::ButtonProBase(const ButtonProBase& o)
    : engine::Button(o), m_ButtonScaleExtend(o.m_ButtonScaleExtend), m_ButtonAudioExtend(o.m_ButtonAudioExtend) {
  m_ButtonDoubleClickExtend.m_IsUseDoubleClick = o.m_ButtonDoubleClickExtend.m_IsUseDoubleClick;
  m_ButtonDoubleClickExtend.m_ClickInterval = o.m_ButtonDoubleClickExtend.m_ClickInterval;
  m_ButtonLongPressExtend.m_IsUseLongPress = o.m_ButtonLongPressExtend.m_IsUseLongPress;
  m_ButtonLongPressExtend.m_Duration = o.m_ButtonLongPressExtend.m_Duration;
}

float ButtonProBase::Now() { return engine::Time::realtimeSinceStartup(); }

void ButtonProBase::OnPointerDown(engine::PointerEventData& e) {
  engine::Button::OnPointerDown(e);
  mIsPreass = true;
  m_PressPos = e.position;
  mPointerEventData = std::make_shared<engine::PointerEventData>(e);
  const float now = Now();
  m_ButtonLongPressExtend.m_PointerDownTime = now;
  m_ButtonDoubleClickExtend.OnPointerDown(now);
  if (IsInteractable() && m_ButtonScaleExtend.m_IsUsePressScale)
    transform()->SetLocalScale(m_ButtonScaleExtend.m_PressScale);
}

void ButtonProBase::OnUpdateSelected(engine::BaseEventData& e) {
  if (!m_ButtonLongPressExtend.OnUpdateSelected(Now())) return;
  // Ends the updates: one long press per press.
  e.SetSelectedObject(nullptr);
}

void ButtonProBase::OnPointerUp(engine::PointerEventData& e) {
  engine::Button::OnPointerUp(e);
  mPointerEventData = nullptr;
  mIsPreass = false;
  const bool interactable = IsInteractable();
  // Handlers may destroy the button, so the token is checked after each one before members are
  // touched again.
  auto life = LifeToken();
  // The gate comes last, so it is not asked about a release that is no click anyway.
  if (interactable && (e.position - m_PressPos).magnitude() < kClickSlop && UGUIInput::ClickGatePasses())
    m_ButtonClickEvent.Invoke();
  if (life.expired()) return;
  if (OnPointerUpListener) OnPointerUpListener();
  if (life.expired()) return;
  if (interactable && m_ButtonScaleExtend.m_IsUsePressScale)
    transform()->SetLocalScale(m_ButtonScaleExtend.m_NormalScale);
  // Deselecting also stops the long-press polling; it is skipped while a selection change is
  // already running.
  if (engine::EventSystem* es = engine::EventSystem::current(); es && !es->alreadySelecting())
    es->SetSelectedGameObject(nullptr);
}

void ButtonProBase::OnPointerClick(engine::PointerEventData& e) {
  if (m_ButtonAudioExtend.m_IsUseClickAudio) {
    UGUIInput::PlayClickSound();
    if (!UGUIInput::ClickGatePasses()) {
      UGUIInput::ShowNoNet();
      return;
    }
  }
  if (IsInteractable()) engine::Button::OnPointerClick(e);
}

void ButtonProBase::OnApplicationFocus(bool focused) {
  if (focused || !mIsPreass || !mPointerEventData) return;
  // OnPointerUp clears the member, so this local pointer keeps the event data alive during the
  // call.
  auto held = mPointerEventData;
  OnPointerUp(*held);
}

}  // namespace Trelm::UGUIPro
