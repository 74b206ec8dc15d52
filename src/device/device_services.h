#pragma once
// What the device layer installs for the layers below it and for templates, once at start-up
// (the entry object calls it when it wakes): the click sound of the window framework, the
// template readers of the effect components, the web-view bridge's region copy.
namespace device {

void InstallDeviceServices();

}  // namespace device
