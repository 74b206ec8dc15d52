#pragma once
// Names shared by the window manager, the window base and the window registry.
#include <functional>
#include <memory>

namespace Trelm::UIFramwork {

class WindowBase;
// The queue show callback: receives the window shown from the pop-up queue.
using PopStackCallback = std::function<void(WindowBase* window)>;
// Makes a new window object of one class.
using WindowFactory = std::function<std::shared_ptr<WindowBase>()>;

}  // namespace Trelm::UIFramwork
