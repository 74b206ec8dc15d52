#pragma once
// Scene objects: named nodes of a scene tree, each with a transform (first component) and
// further components found by class (dynamic type).
//
// Objects are created with GameObject::Create (a plain Transform) or GameObject::CreateUI
// (a RectTransform); the engine owns them (see the pointer rule in object.h). A new object
// goes under `parent` (in the parent's scene) or to the root of the active scene.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace engine {

class RectTransform;

namespace detail {
using ComponentMatch = bool (*)(const Component*);
using ComponentCloner = std::unique_ptr<Component> (*)(const Component&);

template <class T>
bool IsA(const Component* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}

template <class T>
ComponentCloner ClonerFor() {
  if constexpr (std::is_copy_constructible_v<T>) {
    return [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  } else {
    return nullptr;
  }
}

// Frame callbacks a class leaves alone need no call per frame. A callback counts as
// overridden when the class's member has another type than MonoBehaviour's, or when it
// is not reachable from here (redeclared private or protected).
enum FrameCallback : uint32_t { kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2, kOnGUI = 3, kFrameCallbackCount = 4 };
template <class T>
concept KeepsFixedUpdate = requires { &T::FixedUpdate; } &&
                           std::is_same_v<decltype(&T::FixedUpdate), void (MonoBehaviour::*)()>;
template <class T>
concept KeepsUpdate = requires { &T::Update; } && std::is_same_v<decltype(&T::Update), void (MonoBehaviour::*)()>;
template <class T>
concept KeepsLateUpdate = requires { &T::LateUpdate; } &&
                          std::is_same_v<decltype(&T::LateUpdate), void (MonoBehaviour::*)()>;
template <class T>
concept KeepsOnGUI = requires { &T::OnGUI; } && std::is_same_v<decltype(&T::OnGUI), void (MonoBehaviour::*)()>;

template <class T>
constexpr uint32_t FrameCallbacksOf() {
  uint32_t m = 0;
  if constexpr (!KeepsFixedUpdate<T>) m |= 1u << kFixedUpdate;
  if constexpr (!KeepsUpdate<T>) m |= 1u << kUpdate;
  if constexpr (!KeepsLateUpdate<T>) m |= 1u << kLateUpdate;
  if constexpr (!KeepsOnGUI<T>) m |= 1u << kOnGUI;
  return m;
}

Component* FindFirstLoadedComponent(bool includeInactive, ComponentMatch match);
void FindAllLoadedComponents(bool includeInactive, ComponentMatch match, std::vector<Component*>& out);
GameObject* InstantiateHierarchy(const GameObject* original, Transform* parent, bool worldPositionStays,
                                 CloneMap* map);
}  // namespace detail

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // Null (and an error logged) when no Runtime exists.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The same with a RectTransform, for UI objects.
  static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
  // An object active in the hierarchy by name, or by path from a root ("GameMain/UIRoot";
  // a leading "/" is allowed), among the loaded scenes. Null when none.
  static GameObject* Find(std::string_view nameOrPath);

  Transform* transform() const { return transform_; }
  // The transform as a RectTransform, or null for a plain transform.
  RectTransform* rectTransform() const;
  Scene scene() const { return Scene(sceneHandle_); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  // Adds a new T (default-constructed). On an object active in the hierarchy, Awake and
  // OnEnable run before this returns. Null (and an error logged) on a destroyed object.
  // AddComponent<RectTransform>() turns the transform into a RectTransform (weak references
  // to the old transform then read null).
  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object, then its children depth-first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Searches this object, then its parents.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // Destroys the component at once (as DestroyImmediate). The transform cannot be removed.
  bool RemoveComponent(Component* component);
  template <class T>
  bool RemoveComponent() {
    return RemoveComponent(GetComponent<T>());
  }
  size_t componentCount() const { return components_.size(); }
  Component* GetComponentAt(size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
  }

  // Calls the method registered under `method` on each MonoBehaviour of this object (see
  // MonoBehaviour::RegisterMethod). Returns whether any had it; logs an error when none had.
  bool SendMessage(const std::string& method);
  bool SendMessage(const std::string& method, const std::string& argument);

 private:
  friend class detail::Lifecycle;
  friend class detail::EngineCore;
  friend class Object;
  friend class Transform;

  explicit GameObject(std::string name);
  static GameObject* CreateWith(std::string name, Transform* parent, bool rect);
  bool CanAddComponent(const std::type_info& type) const;
  void PrepareComponent(Component& c, detail::ComponentCloner cloner, uint32_t frameCallbacks);
  void Attach(std::unique_ptr<Component> c);
  Component* AddTransformComponent(bool rect);
  Component* FindInChildren(bool includeInactive, detail::ComponentMatch match) const;
  void CollectInChildren(bool includeInactive, detail::ComponentMatch match, std::vector<Component*>& out) const;
  // Depth-first over this object and its descendants, children in order; stops when `visit`
  // returns true. Defined and used in game_object.cpp only.
  template <class Visit>
  bool VisitInChildren(bool includeInactive, Visit visit) const;
  Component* FindInParent(bool includeInactive, detail::ComponentMatch match) const;
  bool SendMessageImpl(const std::string& method, const std::string* argument);

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  int32_t sceneHandle_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
};

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a component");
  static_assert(!std::is_abstract_v<T>, "AddComponent<T>: T must be a concrete class");
  if constexpr (std::is_base_of_v<Transform, T>) {
    return static_cast<T*>(AddTransformComponent(!std::is_same_v<T, Transform>));
  } else {
    if (!CanAddComponent(typeid(T))) return nullptr;
    auto c = std::make_unique<T>();
    T* raw = c.get();
    uint32_t frameCallbacks = 0;
    if constexpr (std::is_base_of_v<MonoBehaviour, T>) frameCallbacks = detail::FrameCallbacksOf<T>();
    PrepareComponent(*raw, detail::ClonerFor<T>(), frameCallbacks);
    Attach(std::move(c));
    return raw;
  }
}

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_same_v<T, Transform>) {
    return transform_;
  } else {
    for (const auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  return dynamic_cast<T*>(FindInChildren(includeInactive, &detail::IsA<T>));
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Component*> found;
  CollectInChildren(includeInactive, &detail::IsA<T>, found);
  std::vector<T*> out;
  out.reserve(found.size());
  for (auto* c : found) out.push_back(dynamic_cast<T*>(c));
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  return dynamic_cast<T*>(FindInParent(includeInactive, &detail::IsA<T>));
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

template <class T>
  requires std::derived_from<T, Component>
T* Object::Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
  if (!IsAlive(original) || !original->gameObject()) {
    detail::InstantiateHierarchy(nullptr, parent, worldPositionStays, nullptr);  // logs the null original
    return nullptr;
  }
  CloneMap map;
  if (!detail::InstantiateHierarchy(original->gameObject(), parent, worldPositionStays, &map)) return nullptr;
  return dynamic_cast<T*>(map.Find(original));
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  return dynamic_cast<T*>(detail::FindFirstLoadedComponent(includeInactive, &detail::IsA<T>));
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<Component*> found;
  detail::FindAllLoadedComponents(includeInactive, &detail::IsA<T>, found);
  std::vector<T*> out;
  out.reserve(found.size());
  for (auto* c : found) out.push_back(dynamic_cast<T*>(c));
  return out;
}

// The same lookups outside a component.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Object::FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Object::FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
