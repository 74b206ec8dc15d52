#pragma once
// Components: the parts attached to a scene object. `Behaviour` adds the enabled switch;
// `MonoBehaviour` is the base of game components, called by the frame:
//
//   Awake        once, when the component first sits on an object active in the hierarchy
//   OnEnable     each time it becomes enabled and active in the hierarchy
//   Start        once, before its first FixedUpdate/Update/LateUpdate, at the next frame point
//   FixedUpdate  per fixed step; Update, LateUpdate and OnGUI per frame
//   OnDisable    each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy    once, when destroyed, if Awake ran
//   OnApplicationPause/Focus/Quit  when the host raises them (to awake components on active objects)
//
// Override any of them (public or not). Frame callbacks that a class does not override cost
// nothing per frame. Exceptions thrown by callbacks are logged and do not stop the frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/coroutine.h"
#include "engine/object.h"

namespace engine {

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  const std::string& name() const override;
  void SetName(std::string name) override;

  // Shortcuts to the scene object's lookups.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Names every member that refers to another engine object: refs(a, b, c). Members may be
  // Weak<T>, raw pointers to engine objects, and vectors or arrays of them. The engine walks
  // them; Instantiate points those that refer into the copied hierarchy at the copy's parts
  // and leaves the rest. A class that overrides this calls its base class's first.
  virtual void DeclareReferences(References& refs) { (void)refs; }

  // Bit flags for the kinds the per-frame UI passes ask of every component (canvas, graphic,
  // mask, ...), worked out once by whoever asks and kept here: a component's type never
  // changes, and a failed dynamic_cast compares type names along the whole class tree. Bit 15
  // says the flags are known; the other bits belong to the asker.
  static constexpr uint16_t kKindsKnown = 0x8000;
  uint16_t cachedKinds() const { return kinds_; }
  void SetCachedKinds(uint16_t kinds) const { kinds_ = static_cast<uint16_t>(kinds | kKindsKnown); }

 protected:
  Component() = default;
  // Copies settings only; the copy belongs to no object until attached.
  Component(const Component& other) : Object(other) {}

 private:
  friend class GameObject;
  friend class detail::Lifecycle;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  mutable uint16_t kinds_ = 0;  // not copied: a copy works its own out
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object active in the hierarchy, with OnEnable run.
  bool isActiveAndEnabled() const;

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) = default;

 private:
  friend class detail::Lifecycle;
  bool enabled_ = true;
};

class MonoBehaviour : public Behaviour {
 public:
  ~MonoBehaviour() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}
  // This transform's parent changed (raised on the whole moved subtree).
  virtual void OnTransformParentChanged() {}
  // A direct child was added, removed or reordered.
  virtual void OnTransformChildrenChanged() {}

  // --- Delayed calls by method name, on game time. Names come from RegisterMethod. ---
  void Invoke(const std::string& method, float delay);
  // First call after `delay`, then every `repeatRate` seconds (at most once per frame).
  void InvokeRepeating(const std::string& method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;
  // Calls a registered method now (by name); false when there is none. Used by messages
  // addressed by method name (GameObject::SendMessage).
  bool CallMethod(const std::string& method, const std::string* argument = nullptr);

  // --- Routines: run on this component, stopped when it is destroyed or its object is
  // deactivated (not when it is only disabled). ---
  Routine StartCoroutine(Coroutine routine);
  void StopCoroutine(const Routine& routine);
  void StopAllCoroutines();

 protected:
  MonoBehaviour();
  MonoBehaviour(const MonoBehaviour& other);

  // Names a method for Invoke/SendMessage: RegisterMethod("Hide", &SetVisibleTime::Hide).
  // Register in the constructor; copies made by Instantiate keep the table.
  template <class T>
  void RegisterMethod(std::string name, void (T::*method)()) {
    methods_.push_back({std::move(name), [method](MonoBehaviour* self, const std::string*) {
                          (static_cast<T*>(self)->*method)();
                        }});
  }
  template <class T>
  void RegisterMethod(std::string name, void (T::*method)(const std::string&)) {
    methods_.push_back({std::move(name), [method](MonoBehaviour* self, const std::string* arg) {
                          static const std::string empty;
                          (static_cast<T*>(self)->*method)(arg ? *arg : empty);
                        }});
  }

 private:
  friend class detail::Lifecycle;
  friend class detail::EngineCore;
  friend class GameObject;
  friend class Behaviour;

  struct NamedMethod {
    std::string name;
    std::function<void(MonoBehaviour*, const std::string*)> call;
  };
  const NamedMethod* FindMethod(const std::string& name) const;

  // Bits of the frame callbacks a class overrides (see GameObject::AddComponent).
  uint32_t frameCallbacks_ = ~0u;
  bool awakeCalled_ = false;
  bool enabledState_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool destroyCalled_ = false;
  int32_t slots_[4] = {-1, -1, -1, -1};  // index in each frame list, -1 when absent
  int32_t startSlot_ = -1;
  int32_t routineCount_ = 0;
  std::vector<NamedMethod> methods_;
};

}  // namespace engine

#include "engine/game_object.h"
