#pragma once
// A button whose click waits for the double-click interval: one release fires the click once
// the interval is over, two releases within it fire onDoubleClick instead; holding it longer
// than the press duration fires onPress (every frame, or once per press with
// responseOnceByPress). Times are frame times.
#include <cstdint>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

class ButtonExtension : public engine::Button {
 public:
  float pressDurationTime = 1.0f;
  bool responseOnceByPress = false;
  float doubleClickIntervalTime = 0.5f;
  engine::UIEvent<> onDoubleClick;
  engine::UIEvent<> onPress;

  ButtonExtension() = default;
  // A copy takes the settings, not the listeners or the press state.
  ButtonExtension(const ButtonExtension& o)
      : engine::Button(o),
        pressDurationTime(o.pressDurationTime),
        responseOnceByPress(o.responseOnceByPress),
        doubleClickIntervalTime(o.doubleClickIntervalTime) {}

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  // The engine's immediate click is replaced by the timed one.
  void OnPointerClick(engine::PointerEventData&) override {}

 protected:
  void Update() override;

 private:
  bool mIsPointerDown = false;
  bool mIsPressResponded = false;
  float mPressTime = 0;
  float mClickTimer = 0;
  int32_t mClickCount = 0;
};
