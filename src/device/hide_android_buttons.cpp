/*
 * Looks up the activity and its decor view once in Start; Apply reuses them afterwards.
 */
#include "device/hide_android_buttons.h"

#include "core/log/debuger.h"
#include "platform/android_bridge.h"

void HideAndroidButtons::Start() {
  activity = platform::AndroidBridge::CurrentActivity();
  decorView = activity->getDecorView();
  Apply();
}

void HideAndroidButtons::OnApplicationFocus(bool focused) {
  if (focused) Apply();
}

void HideAndroidButtons::OnDestroy() {
  decorView.reset();
  activity.reset();
}

void HideAndroidButtons::Apply() {
  if (!activity || !decorView) return;
  // The lambda owns a reference to the view, so it survives OnDestroy resetting the members.
  activity->runOnUiThread([view = decorView] {
    Debuger::Log("HideAndroidButton");
    view->setSystemUiVisibility(kFlags);
  });
}
