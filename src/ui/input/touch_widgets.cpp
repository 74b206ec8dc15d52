/*
 * Small touch helpers: one reports swipes, one scales a button while it is pressed, one hands
 * clicks on to the objects underneath.
 */
#include "ui/input/touch_widgets.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/input/vant_event_listener.h"

void DTouch::OnPointerDown(engine::PointerEventData& e) {
  engine::Selectable::OnPointerDown(e);
  mPressPos = e.position;
  mIsPress = true;
}

// Release and exit both end a gesture, and whichever comes first clears mIsPress, so the other
// cannot report the same swipe again.
void DTouch::OnPointerUp(engine::PointerEventData& e) {
  if (!mIsPress) return engine::Selectable::OnPointerUp(e);
  engine::Selectable::OnPointerUp(e);
  EndGesture(e);
}

void DTouch::OnPointerExit(engine::PointerEventData& e) {
  if (!mIsPress) return engine::Selectable::OnPointerExit(e);
  engine::Selectable::OnPointerExit(e);
  EndGesture(e);
}

void DTouch::EndGesture(engine::PointerEventData& e) {
  mIsPress = false;
  // Press minus release: from y 300 to 200 reports +100. The axes are tested separately, so a
  // diagonal swipe can fire both events, vertical first.
  const float dy = mPressPos.y - e.position.y;
  if (std::fabs(dy) > minLength) onMoveY.Invoke(dy);
  const float dx = mPressPos.x - e.position.x;
  if (std::fabs(dx) > minLength) onMoveX.Invoke(dx);
}

void BtnScaler::Awake() {
  mButton = GetComponent<engine::Button>();
  auto* listener = EventTriggerListener::Get(gameObject());
  listener->onDown = EventTriggerListener::VoidDelegate::Owned(this, [this](engine::GameObject*) { ScaleTo(MaxScaleVector3); });
  listener->onUp = EventTriggerListener::VoidDelegate::Owned(this, [this](engine::GameObject*) { ScaleTo(NormalScaleVector3); });
}

void BtnScaler::ScaleTo(const engine::Vector3& scale) {
  engine::Button* b = mButton.Get();
  // Covers scaling turned off, a button that is gone or was never found, and one that is not
  // interactable.
  if (!IsScale || !b || !b->IsInteractable()) return;
  b->transform()->SetLocalScale(scale);
}

void TouchIgnore::OnPointerClick(engine::PointerEventData& e) {
  UGUIInput::PassPointerEventOnce<engine::IPointerClickHandler>(*this, mPassing, e,
                                                                &engine::IPointerClickHandler::OnPointerClick, single);
}
