/*
 * Stores the HD setting when its change event fires, and asks a camera for a depth texture when
 * the component starts.
 */
#include "device/effects/camera_effects.h"

#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/pref_keys.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/render/camera.h"

void CameraEffectControls::OnEnable() {
  EventManager::Instance().HdSettingChanged.AddListener(this, &CameraEffectControls::OnHdSettingChanged);
}

// Must name the same object and method as OnEnable, or the event would keep calling a disabled
// component.
void CameraEffectControls::OnDisable() {
  EventManager::Instance().HdSettingChanged.RemoveListener(this, &CameraEffectControls::OnHdSettingChanged);
}

void CameraEffectControls::OnHdSettingChanged(bool on) {
  engine::PlayerPrefs::SetInt(PPDefine::hdSettting, on ? kHdOn : kHdOff);
}

void EnableCameraDepthInForward::Start() { EnableDepth(); }

void EnableCameraDepthInForward::EnableDepth() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) {
    Debuger::Warn("EnableCameraDepthInForward on {0}: no camera", gameObject()->name());
    return;
  }
  // Only None is replaced, so a depth mode already chosen for the camera is kept.
  if (camera->depthTextureMode == engine::DepthTextureMode::None)
    camera->depthTextureMode = engine::DepthTextureMode::Depth;
}
