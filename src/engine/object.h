#pragma once
// Base of every engine object (scene objects and their components), weak references that
// read as null once their object is destroyed, and the object-wide operations: destroy
// (deferred to the end of the frame, or at once), keep across scene loads, instantiate a
// copy of a hierarchy, find components among the loaded scenes.
//
// Pointer rule: a raw pointer to an engine object is valid until the end of the frame in
// which the object is destroyed (the memory is released after the deferred destroys), so
// a raw pointer may be used within a frame; anything kept across frames is a Weak<T>.
#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;
class Component;
class Transform;

namespace detail {
class Lifecycle;
class EngineCore;
std::string ShortTypeName(const std::type_info& type);
}  // namespace detail

// The class name without namespaces or template arguments ("Main" for GameFramwork::Main).
template <class T>
std::string TypeName() {
  return detail::ShortTypeName(typeid(T));
}

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  // Unique among the objects of the process; never 0.
  int32_t InstanceId() const { return id_; }
  int32_t GetInstanceID() const { return id_; }

  // A component's name is its scene object's name.
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  // Expires when the object is destroyed; Delegate and Weak use it.
  std::weak_ptr<const void> LifeToken() const { return life_; }
  // True once destroyed (the memory stays valid until the end of that frame).
  bool destroyed() const { return !life_; }
  // Non-null, owned by the engine and not destroyed. Meant for pointers of this frame: it
  // never dereferences a released pointer, but once released memory holds a new object it
  // cannot tell the two apart. Whatever is kept across frames is a Weak<T>, or the pointer
  // with its instance id for the overload below.
  static bool IsAlive(const Object* obj);
  // True only while the object at `obj` is the live one with `instanceId`: a pointer kept
  // from an earlier frame is never taken for a new object made at the same address.
  static bool IsAlive(const Object* obj, int32_t instanceId);

  // Destroys `obj` at the end of the frame in which `delay` seconds of game time have
  // passed (a component, or a scene object with its children and components). Returns false
  // (and logs) when there is nothing to destroy.
  static bool Destroy(Object* obj, float delay = 0.0f);
  // Destroys at once: disable and destroy callbacks run now and weak references read null
  // on return.
  static bool DestroyImmediate(Object* obj);
  // Moves the root scene object (or a component's root scene object) into the scene that
  // no scene load unloads.
  static void DontDestroyOnLoad(Object* obj);

  // A copy of `original` with all its children and components (components copy their
  // settings; references into the copied hierarchy are remapped). The copy's name ends in
  // "(Clone)". With a parent, the local placement is kept unless `worldPositionStays`.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                 bool worldPositionStays = false);
  static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
  // Copies the component's scene object and returns the matching component of the copy.
  template <class T>
    requires std::derived_from<T, Component>
  static T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);

  // The first component of class T on an object active in the hierarchy (or on any object
  // with includeInactive), searching the loaded scenes in load order, each depth-first.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 protected:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: new id, new life, same name.
  Object(const Object& other);

 private:
  friend class detail::Lifecycle;
  friend class detail::EngineCore;
  friend class GameObject;
  void Expire() { life_.reset(); }

  int32_t id_;
  std::string name_;
  std::shared_ptr<const void> life_;
};

// A reference that reads as null once its object is destroyed. Compare and test it like a
// pointer; operator-> on a destroyed object gives null, so test before use.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* p) : p_(p) {
    if (p) life_ = p->LifeToken();
  }
  template <class U>
    requires std::convertible_to<U*, T*>
  Weak(const Weak<U>& o) : Weak(static_cast<T*>(o.Get())) {}

  T* Get() const { return p_ && !life_.expired() ? p_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    p_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Weak& a, const Weak& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Weak& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Weak& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  T* p_ = nullptr;
  std::weak_ptr<const void> life_;
};

// The walk over the references a component declares (Component::DeclareReferences): each
// reference is handed to Visit, which may point it at another object of its type. The engine's
// walks derive from it; components only list their members: refs(a, b, c).
class References {
 public:
  virtual ~References() = default;

  template <class... R>
  void operator()(R&... refs) {
    (Walk(refs), ...);
  }

 protected:
  // The object the reference should point at from now on (`current` to leave it); never
  // called for null references.
  virtual Object* Visit(Object* current) = 0;

 private:
  template <class T>
  static Object* AsObject(T* p) {
    if constexpr (std::derived_from<T, Object>) return const_cast<std::remove_const_t<T>*>(p);
    else return dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(p));
  }
  template <class T>
  static T* FromObject(Object* o) {
    if constexpr (std::derived_from<T, Object>) return static_cast<T*>(o);
    else return dynamic_cast<T*>(o);
  }
  template <class T>
  void Walk(Weak<T>& ref) {
    T* p = ref.Get();
    Object* o = p ? AsObject(p) : nullptr;
    if (!o) return;
    Object* to = Visit(o);
    if (to == o) return;
    T* typed = to ? FromObject<T>(to) : nullptr;
    if (to && !typed) return;  // the counterpart is of another type: keep what was there
    ref = Weak<T>(typed);
  }
  template <class T>
    requires std::is_polymorphic_v<T>
  void Walk(T*& ptr) {
    Object* o = ptr ? AsObject(ptr) : nullptr;
    if (!o) return;
    Object* to = Visit(o);
    if (to == o) return;
    T* typed = to ? FromObject<T>(to) : nullptr;
    if (to && !typed) return;
    ptr = typed;
  }
  template <class T>
  void Walk(std::vector<T>& list) {
    for (T& item : list) Walk(item);
  }
  template <class T, size_t N>
  void Walk(std::array<T, N>& list) {
    for (T& item : list) Walk(item);
  }
  template <class T, size_t N>
  void Walk(T (&list)[N]) {
    for (T& item : list) Walk(item);
  }
};

// Maps objects of an original hierarchy to their copies while instantiating.
class CloneMap {
 public:
  // The copy of `original`, or null when it was not copied.
  Object* Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
