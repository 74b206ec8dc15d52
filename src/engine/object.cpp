/*
 * Gives engine objects an identity, tells whether a pointer still refers to a live one, and routes
 * requests to destroy, keep, copy or find them. The core from detail::Core or RequireCore is the
 * shared state behind the liveness checks, the deferred queue and the scene lists. Destroy only
 * queues an entry there, while DestroyImmediate hands the object to detail::Lifecycle at once.
 * Both, like DontDestroyOnLoad, test the pointer with IsAlive before reading its name or type.
 */
#include "engine/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

#include "engine/detail/core.h"
#include "engine/detail/time_state.h"

namespace engine {

namespace {
int32_t NextInstanceId() {
  static std::atomic<int32_t> next{1};
  int32_t id = next.fetch_add(1, std::memory_order_relaxed);
  // Zero is never handed out. Atomic addition wraps, so after 2147483647 the ids run from
  // -2147483648 up to -1; the 0 that follows is skipped by drawing again. Ids can therefore be
  // negative, and they repeat after a full cycle.
  return id != 0 ? id : next.fetch_add(1, std::memory_order_relaxed);
}
std::shared_ptr<const void> NewLife() { return std::make_shared<char>(0); }

}  // namespace

namespace detail {
std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  // Drop template arguments, then namespaces.
  if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
  // Cutting at '<' first keeps a "::" inside template arguments from matching here:
  // engine::Pool<game::Enemy> becomes engine::Pool, then Pool. The reverse order would give
  // "Enemy>".
  if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}
}  // namespace detail

Object::Object() : id_(NextInstanceId()), life_(NewLife()) {}
Object::Object(std::string name) : id_(NextInstanceId()), name_(std::move(name)), life_(NewLife()) {}
// Only the name is copied; the id and life token are new, so the copy has an identity of its own.
Object::Object(const Object& other) : id_(NextInstanceId()), name_(other.name_), life_(NewLife()) {}
Object::~Object() = default;

bool Object::IsAlive(const Object* obj) {
  if (!obj) return false;
  auto* core = detail::Core();
  // The order matters: destroyed() reads through obj, so it runs only once the core has reported
  // the pointer live.
  return core && core->IsLive(obj) && !obj->destroyed();
}

bool Object::IsAlive(const Object* obj, int32_t instanceId) {
  auto* core = detail::Core();
  return core && core->IsLive(obj, instanceId) && !obj->destroyed();
}

bool Object::Destroy(Object* obj, float delay) {
  if (!obj) return false;
  auto* core = detail::RequireCore("Destroy");
  if (!core) return false;
  if (!IsAlive(obj)) {
    Debug::LogWarning("Destroy: the object is already destroyed");
    return false;
  }
  if (dynamic_cast<Transform*>(obj)) {
    Debug::LogError(std::string("Destroying the transform component of '") + obj->name() +
                    "' is not allowed; destroy the game object instead");
    return false;
  }
  // Zero, negative, infinite and NaN delays all become 0, so infinity means due now, not never. At
  // time 12, a delay of 2.5 gives 14.5.
  double wait = std::isfinite(delay) && delay > 0.0f ? delay : 0.0;
  core->deferred.push_back({Weak<Object>(obj), detail::Times().time + wait});
  return true;
}

bool Object::DestroyImmediate(Object* obj) {
  if (!obj) return false;
  auto* core = detail::RequireCore("DestroyImmediate");
  if (!core) return false;
  if (!IsAlive(obj)) {
    Debug::LogWarning("DestroyImmediate: the object is already destroyed");
    return false;
  }
  if (auto* go = dynamic_cast<GameObject*>(obj)) return detail::Lifecycle::DestroyGameObjectNow(go);
  if (auto* c = dynamic_cast<Component*>(obj)) return detail::Lifecycle::DestroyComponentNow(c);
  return false;
}

void Object::DontDestroyOnLoad(Object* obj) {
  auto* core = detail::RequireCore("DontDestroyOnLoad");
  if (!core || !IsAlive(obj)) {
    Debug::LogWarning("DontDestroyOnLoad: the object is null or destroyed");
    return;
  }
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  }
  if (!go || go->destroying_) return;
  if (go->transform()->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects ('" +
                      go->name() + "')");
    return;
  }
  auto& keep = core->KeepScene();
  if (go->sceneHandle_ == keep.handle) return;
  // Must run before SetSceneRecursive, because the old scene is found through the handle that go
  // still carries.
  if (auto* from = core->FindScene(go->sceneHandle_)) std::erase(from->roots, go);
  keep.roots.push_back(go);
  detail::Lifecycle::SetSceneRecursive(go, keep.handle);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return detail::InstantiateHierarchy(original, parent, worldPositionStays, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  GameObject* copy = detail::InstantiateHierarchy(original, parent, false, nullptr);
  if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
  return copy;
}

namespace detail {

Component* FindFirstLoadedComponent(bool includeInactive, ComponentMatch match) {
  auto* core = Core();
  Component* found = nullptr;
  if (!core) return nullptr;
  WalkLoadedObjects(*core, includeInactive, [&](GameObject* go) {
    for (size_t i = 0; i < go->componentCount(); ++i) {
      Component* c = go->GetComponentAt(i);
      if (!c->destroyed() && match(c)) {
        found = c;
        return true;
      }
    }
    return false;
  });
  return found;
}

// Appends to out without clearing it, so earlier entries stay; with no core, out is left
// unchanged.
void FindAllLoadedComponents(bool includeInactive, ComponentMatch match, std::vector<Component*>& out) {
  auto* core = Core();
  if (!core) return;
  WalkLoadedObjects(*core, includeInactive, [&](GameObject* go) {
    for (size_t i = 0; i < go->componentCount(); ++i) {
      Component* c = go->GetComponentAt(i);
      if (!c->destroyed() && match(c)) out.push_back(c);
    }
    return false;
  });
}

GameObject* InstantiateHierarchy(const GameObject* original, Transform* parent, bool worldPositionStays,
                                 CloneMap* mapOut) {
  return Lifecycle::Instantiate(original, parent, worldPositionStays, mapOut);
}

}  // namespace detail

}  // namespace engine
