#pragma once
// A component whose fields are parts of its own template: each field names the path of a
// child object below the component's object ("UIContent/Panel/SureButton"; "" is the object
// itself). Templates give the paths as the component's settings:
//   {"type": "SelectWindowDataComponent", "SureButton": "UIContent/Panel/SureButton", ...}
// The paths are resolved on the instance, after its whole hierarchy exists.
#include <map>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Trelm::UIFramwork {

class BindingComponent : public engine::MonoBehaviour {
 public:
  // Field name -> child path.
  std::map<std::string, std::string> fieldPaths;

  // The object a field names; null when the field is unknown or its object is missing.
  engine::Transform* BoundTransform(const std::string& field) const {
    auto it = fieldPaths.find(field);
    if (it == fieldPaths.end() || !transform()) return nullptr;
    return it->second.empty() ? transform() : transform()->Find(it->second);
  }
  engine::GameObject* BoundObject(const std::string& field) const {
    engine::Transform* t = BoundTransform(field);
    return t ? t->gameObject() : nullptr;
  }
  // The component of type T on the object a field names.
  template <class T>
  T* Bound(const std::string& field) const {
    engine::Transform* t = BoundTransform(field);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
};

// Registers the template reader of a binding component: every text setting but "type" is a
// field path. `add` puts the component on an instance.
void RegisterBindingReader(const std::string& typeName, BindingComponent* (*add)(engine::GameObject& go));
template <class T>
void RegisterBindingReader(const std::string& typeName) {
  RegisterBindingReader(typeName, [](engine::GameObject& go) -> BindingComponent* { return go.AddComponent<T>(); });
}

}  // namespace Trelm::UIFramwork
