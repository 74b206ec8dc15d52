/*
 * Pointer handlers only record state; Update turns it into events by adding up frame time.
 */
#include "ui/input/button_extension.h"

#include "engine/time.h"

void ButtonExtension::OnPointerDown(engine::PointerEventData& e) {
  engine::Button::OnPointerDown(e);
  mIsPointerDown = true;
  mPressTime = 0;
}

void ButtonExtension::OnPointerUp(engine::PointerEventData& e) {
  engine::Button::OnPointerUp(e);
  mIsPointerDown = false;
  mIsPressResponded = false;
  ++mClickCount;
}

void ButtonExtension::OnPointerExit(engine::PointerEventData& e) {
  engine::Button::OnPointerExit(e);
  mIsPointerDown = false;
  mIsPressResponded = false;
}

void ButtonExtension::Update() {
  const float dt = engine::Time::deltaTime();
  if (mIsPointerDown) {
    // Leaves Update altogether, so the click timer also stands still while an answered press is
    // held.
    if (responseOnceByPress && mIsPressResponded) return;
    mPressTime += dt;
    if (mPressTime > pressDurationTime) {
      mIsPressResponded = true;
      onPress.Invoke();
    }
  }
  // Runs from the first release and is not restarted: releases at 0 and 0.3 s are answered at 0.5
  // s, and three count as a double click.
  if (mClickCount >= 1) {
    mClickTimer += dt;
    if (mClickTimer >= doubleClickIntervalTime) {
      const int32_t count = mClickCount;
      mClickTimer = 0;
      mClickCount = 0;
      if (count == 1)
        onClick.Invoke();
      else
        onDoubleClick.Invoke();
    }
  }
}
