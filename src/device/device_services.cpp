#include "device/device_services.h"

#include "device/effects/effect_templates.h"
#include "device/music_manager.h"

namespace device {

void InstallDeviceServices() {
  MusicManager::Install();
  RegisterEffectTemplateReaders();
}

}  // namespace device
