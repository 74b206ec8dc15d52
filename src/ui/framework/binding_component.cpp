/*
 * Reads a component's settings into a map of field paths, then returns a setup that adds the
 * component to an instance and gives it its own copy of that map.
 */
#include "ui/framework/binding_component.h"

#include <nlohmann/json.hpp>

#include "engine/resources/template.h"

namespace Trelm::UIFramwork {

void RegisterBindingReader(const std::string& typeName, BindingComponent* (*add)(engine::GameObject& go)) {
  engine::ComponentRegistry::Register(typeName, [add](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    std::map<std::string, std::string> paths;
    for (const auto& [key, value] : s.json().items())
      if (key != "type" && value.is_string()) paths[key] = value.get<std::string>();
    // The map is captured by value because the locals of the reader are gone when the setup runs.
    return [add, paths](engine::GameObject& go) {
      if (BindingComponent* c = add(go)) c->fieldPaths = paths;
    };
  });
}

}  // namespace Trelm::UIFramwork
