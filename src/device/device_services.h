#pragma once
// What the device layer installs for the layers below it and for templates, once at start-up
// (the entry object calls it when it wakes): the click sound of the window framework, the
// template readers of the effect components, the web-view bridge's region copy, the hot
// update's notification request, the scene helper's analytics parent and the device windows.
// And the scene objects the Android side and the push, services and crash-report clients need.
namespace engine {
class GameObject;
}

namespace device {

// Safe to call again.
void InstallDeviceServices();

// The objects kept across scene loads: "DeviceServices" with the system-bar keeper, the push
// manager and the online-services start, and below it the two receivers of the Android side's
// messages ("AndroidCallReceive", "NativeCallBackRecvConter"). Starts the crash reporter.
engine::GameObject* BuildDeviceObjects();

}  // namespace device
