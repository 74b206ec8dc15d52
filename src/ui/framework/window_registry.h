#pragma once
// Window classes by name: how a window is made when only its class name is known (opening by
// name, shortcuts into windows of later features). Each window class registers itself once,
// before it is opened by name. Main thread.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "core/type_name.h"
#include "ui/framework/window_fwd.h"

namespace Trelm::UIFramwork {

class WindowRegistry {
 public:
  // Registering a name again replaces its factory.
  static void Register(const std::string& className, WindowFactory factory);
  template <class T>
  static void Register() {
    static_assert(std::is_base_of_v<WindowBase, T>);
    Register(core::ShortName<T>(), [] { return std::shared_ptr<WindowBase>(std::make_shared<T>()); });
  }
  static bool IsRegistered(const std::string& className);
  // A new window of that class; null when the class is unknown.
  static std::shared_ptr<WindowBase> Create(const std::string& className);
};

}  // namespace Trelm::UIFramwork
