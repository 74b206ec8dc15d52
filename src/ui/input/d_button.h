#pragma once
// A button and a toggle that play the click sound and refuse clicks without the network,
// showing the "NoNet" toast. The button's gate lets clicks through in the login world; the
// toggle's gate (when needCheckNetWork) has no exception.
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"

// The settings both widgets carry. soundPath and needCheckHallNet are read by neither; the
// button does not read needCheckNetWork either (its gate always applies).
struct DClickSettings {
  std::string soundPath;
  bool needplayerSound = true;
  bool needCheckNetWork = false;
  bool needCheckHallNet = false;
  // Also shows "NoNet" on a passing click while the device has no internet.
  bool toastNoNet = false;

 protected:
  // What a destroyed widget leaves behind.
  void ResetClickSettings() {
    soundPath.clear();
    needplayerSound = true;
  }
};

class DButton : public engine::Button, public DClickSettings {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;

 protected:
  void OnDestroy() override;
};

class DToggle : public engine::Toggle, public DClickSettings {
 public:
  engine::Weak<engine::GameObject> other;

  void OnPointerClick(engine::PointerEventData& e) override;

 protected:
  void OnDestroy() override;
};
