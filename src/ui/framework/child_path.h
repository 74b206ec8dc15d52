#pragma once
// A reference that a template names by a child path ("" for the object itself). Template
// readers set a node's components up before the node's children exist, so the path is kept
// and looked up when the component wakes; a copy keeps the path and looks up in its own tree.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Trelm::UIFramwork {

class ChildPath {
 public:
  ChildPath() = default;
  explicit ChildPath(std::optional<std::string> path) : path_(std::move(path)) {}

  bool set() const { return path_.has_value(); }
  const std::string& path() const {
    static const std::string none;
    return path_ ? *path_ : none;
  }

  // The object at the path below `owner`'s object; null when no path was given, or (with a
  // warning naming `type` and `field`) when nothing lies there.
  engine::GameObject* Find(const engine::Component& owner, const char* type, const char* field) const;

  // Fills an unset reference from the path: the object itself, its rectangle, or the
  // component of type T on it. A reference already set (by code, or walked into a copy) stays.
  template <class T>
  void Resolve(engine::Weak<T>& ref, const engine::Component& owner, const char* type, const char* field) const {
    if (ref || !set()) return;
    engine::GameObject* go = Find(owner, type, field);
    if (!go) return;
    if constexpr (std::is_same_v<T, engine::GameObject>) ref = go;
    else if constexpr (std::is_same_v<T, engine::RectTransform>) ref = go->rectTransform();
    else if constexpr (std::is_same_v<T, engine::Transform>) ref = go->transform();
    else ref = go->GetComponent<T>();
  }

 private:
  std::optional<std::string> path_;
};

}  // namespace Trelm::UIFramwork

namespace Trelm::UIFramwork {

// Looks a component's template children up by path while it wakes, gathering every path that
// is missing (or lacks the asked component) so that one log line can name them all.
class ChildFinder {
 public:
  engine::GameObject* Obj(engine::Transform* base, const std::string& path) {
    engine::Transform* t = base ? base->Find(path) : nullptr;
    if (!t) {
      missing.push_back(path);
      return nullptr;
    }
    return t->gameObject();
  }
  // The tag only names the component type, as the call sites read best with it.
  template <class C>
  C* Comp(engine::GameObject* go, const std::string& path, C* /*tag*/) {
    if (!go) return nullptr;
    C* c = go->GetComponent<C>();
    if (!c) missing.push_back(path + " (component)");
    return c;
  }
  template <class C>
  C* At(engine::Transform* base, const std::string& path, C* tag) {
    return Comp(Obj(base, path), path, tag);
  }

  std::vector<std::string> missing;
};

}  // namespace Trelm::UIFramwork
