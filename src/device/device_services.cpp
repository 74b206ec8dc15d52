#include "device/device_services.h"

#include "device/effects/effect_templates.h"
#include "device/music_manager.h"
#include "device/web_view_tool.h"

namespace device {

void InstallDeviceServices() {
  MusicManager::Install();
  RegisterEffectTemplateReaders();
  WebViewTool::Install();
}

}  // namespace device
