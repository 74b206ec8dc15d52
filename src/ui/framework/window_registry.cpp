/*
 * Keeps one process-wide map from class name to window factory; Register fills it, and Create
 * finds a name and runs its factory.
 */
#include "ui/framework/window_registry.h"

#include <unordered_map>

namespace Trelm::UIFramwork {

namespace {
std::unordered_map<std::string, WindowFactory>& Factories() {
  // Built on first use, so a registration made during static initialisation already finds a
  // constructed map.
  static std::unordered_map<std::string, WindowFactory> f;
  return f;
}
}  // namespace

void WindowRegistry::Register(const std::string& className, WindowFactory factory) {
  Factories()[className] = std::move(factory);
}

bool WindowRegistry::IsRegistered(const std::string& className) { return Factories().count(className) != 0; }

std::shared_ptr<WindowBase> WindowRegistry::Create(const std::string& className) {
  auto it = Factories().find(className);
  // An entry holding an empty function counts as unknown, because calling it would throw.
  return it == Factories().end() || !it->second ? nullptr : it->second();
}

}  // namespace Trelm::UIFramwork
