#pragma once
// The device layer's part of the start-up: what the layers below call into it, and the scene
// objects the Android side and the push, services and crash-report clients need.
namespace engine {
class GameObject;
}

namespace device {

// Installs the hot update's notification request, the scene helper's analytics parent and
// the device windows. Safe to call again.
void WireDeviceServices();

// The objects kept across scene loads: "DeviceServices" with the system-bar keeper, the push
// manager and the online-services start, and below it the two receivers of the Android side's
// messages ("AndroidCallReceive", "NativeCallBackRecvConter"). Starts the crash reporter.
engine::GameObject* BuildDeviceObjects();

}  // namespace device
