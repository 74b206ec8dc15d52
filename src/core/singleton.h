#pragma once
// Plain lazily created single instances. The managed class is built with its constructor
// without arguments inside the first access and lives to the end of the process. Main thread
// only: two first accesses at once could build two instances.
//
// A class becomes one by deriving from Singleton<Self> (then Self::Instance() works) or is
// reached as Singleton<T>::Instance(). A private constructor needs `friend Singleton<T>;`.

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!instance_) instance_ = new T();
    return *instance_;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static inline T* instance_ = nullptr;
};

namespace Trelm::AssetFramework {

// The asset framework's own twin: same behaviour, its own instance per class.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!m_Instance) m_Instance = new T();
    return *m_Instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;
  static inline T* m_Instance = nullptr;
};

}  // namespace Trelm::AssetFramework
