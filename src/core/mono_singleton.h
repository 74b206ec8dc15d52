#pragma once
// Scene components reached as single instances. Main thread only; the reference reads as
// empty once its component is destroyed.
//
// MonoSingleton<T>: found among the active components of the loaded scenes on first access,
// or created on a new scene object named after T's short class name (Init runs only for a
// component created here). The object is not kept across scene loads; a subclass that must
// survive marks itself (engine::Object::DontDestroyOnLoad).
//
// MonoSingletonManager<T>: only found, never created; null when none is loaded. A subclass
// that overrides OnDestroy calls MonoSingletonManager<T>::OnDestroy().
//
// SF::Core::MonoSingleton<T>: created under a named holder object (below).
#include <string>

#include "core/util/scene_extensions.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

template <class T>
class MonoSingleton : public engine::MonoBehaviour {
 public:
  static T* Instance() {
    if (!instance_) {
      if (T* found = engine::Object::FindObjectOfType<T>()) {
        instance_ = found;
      } else if (engine::GameObject* go = engine::GameObject::Create(engine::TypeName<T>())) {
        T* created = go->AddComponent<T>();
        instance_ = created;
        if (created) static_cast<MonoSingleton*>(created)->Init();
      }
    }
    return instance_.Get();
  }

  // Set-up of a component created by Instance.
  virtual void Init() {}
  // Destroys the scene object of the kept component (at the end of the frame).
  virtual void Dispose() {
    if (T* kept = instance_.Get()) engine::Object::Destroy(kept->gameObject());
  }

 private:
  static inline engine::Weak<T> instance_;
};

template <class T>
class MonoSingletonManager : public engine::MonoBehaviour {
 public:
  static T* GetInstance() {
    if (!instance_) instance_ = engine::Object::FindObjectOfType<T>();
    return instance_.Get();
  }

 protected:
  void OnDestroy() override { instance_.Reset(); }

 private:
  static inline engine::Weak<T> instance_;
};

namespace SF::Core {

// A component created under a named holder object, with explicit creation and release.
// Its static Destroy() hides engine::Object::Destroy inside subclasses: name that one in full.
template <class T>
class MonoSingleton : public engine::MonoBehaviour {
 public:
  // Holder of instances created without a path.
  static inline std::string DefaultHolder = "_Mgr";

  // Created under the default holder, kept across scene loads, on first access.
  static T* I() {
    if (!instance_) Greate("", true);
    return instance_.Get();
  }

  // Nothing when the instance exists. Otherwise finds or creates the holder along the
  // '/'-separated path (each name looked up in the loaded scenes, created when missing),
  // keeps it across scene loads when asked, adds a T to it and runs Init.
  static void Greate(const std::string& holderPath = "", bool keepAcrossScenes = true) {
    if (instance_) return;
    engine::GameObject* holder = GOExt::FindOrCreatePath(holderPath.empty() ? DefaultHolder : holderPath);
    if (!holder) return;
    if (keepAcrossScenes) engine::Object::DontDestroyOnLoad(holder);
    T* created = holder->AddComponent<T>();
    instance_ = created;
    if (created) static_cast<MonoSingleton*>(created)->Init();
  }

  // Runs the release hook, destroys the component and clears the reference.
  static void Destroy() {
    T* kept = instance_.Get();
    if (!kept) return;
    static_cast<MonoSingleton*>(kept)->OnRelease();
    engine::Object::Destroy(kept);
    instance_.Reset();
  }

  // Set-up after creation.
  virtual void Init() {}
  // Before destruction.
  virtual void OnRelease() {}

 private:
  static inline engine::Weak<T> instance_;
};

}  // namespace SF::Core
