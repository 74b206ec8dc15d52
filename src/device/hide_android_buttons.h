#pragma once
// Keeps the game full screen with the system bars hidden: at start and whenever the app gets
// the focus back, the decor view of the activity's window takes the immersive flags on the
// activity's UI thread.
#include <memory>

#include "engine/component.h"

namespace platform {
class AndroidActivity;
class AndroidView;
}  // namespace platform

class HideAndroidButtons : public engine::MonoBehaviour {
 public:
  static constexpr int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 4096;
  static constexpr int SYSTEM_UI_FLAG_FULLSCREEN = 4;
  static constexpr int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 2;
  static constexpr int kFlags = SYSTEM_UI_FLAG_IMMERSIVE_STICKY | SYSTEM_UI_FLAG_FULLSCREEN | SYSTEM_UI_FLAG_HIDE_NAVIGATION;

  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  std::shared_ptr<platform::AndroidActivity> activity;
  std::shared_ptr<platform::AndroidView> decorView;

 private:
  void Apply();
};
