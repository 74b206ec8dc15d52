#pragma once
// A button and a toggle that play the click sound and refuse clicks without the network,
// showing the "NoNet" toast. The button's gate lets clicks through in the login world; the
// toggle's gate (when needCheckNetWork) has no exception.
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"

class DButton : public engine::Button {
 public:
  // Stored settings the button does not read: soundPath, needCheckNetWork, needCheckHallNet.
  std::string soundPath;
  bool needplayerSound = true;
  bool needCheckNetWork = false;
  bool needCheckHallNet = false;
  // Also shows "NoNet" on a passing click while the device has no internet.
  bool toastNoNet = false;

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;

 protected:
  void OnDestroy() override;
};

class DToggle : public engine::Toggle {
 public:
  std::string soundPath;
  bool needplayerSound = true;
  bool needCheckNetWork = false;
  bool needCheckHallNet = false;
  bool toastNoNet = false;
  engine::Weak<engine::GameObject> other;

  void OnPointerClick(engine::PointerEventData& e) override;

 protected:
  void OnDestroy() override;
};
