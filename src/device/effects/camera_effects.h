#pragma once
// Components of the table cameras: the saved high-definition switch, and the depth texture
// that forward rendering needs for the soft-particle effects. Main thread only.
#include "engine/component.h"

// While enabled, keeps the high-definition switch of the settings in the preference
// "hdSettting": 2 on, 1 off.
class CameraEffectControls : public engine::MonoBehaviour {
 public:
  static constexpr int kHdOn = 2;
  static constexpr int kHdOff = 1;

  void OnHdSettingChanged(bool on);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Makes its camera render a depth texture when it renders none.
class EnableCameraDepthInForward : public engine::MonoBehaviour {
 public:
  void EnableDepth();

 protected:
  void Start() override;
};
