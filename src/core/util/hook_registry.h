#pragma once
// Every hook of the layers' hook structs is declared together with the class that installs it
// (KORVEL_HOOK beside the hook), so the running client can be asked which hooks are still on
// their stand-in default. A default is a stand-in when it was made by MissingService,
// MissingAction or Standby (or the hook is empty); whatever an owner assigns is "installed".
// Main thread only, like the hooks.
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace core {

// Whether the installing class is part of the client yet.
enum class HookOwnerState { Built, Awaited };

struct HookInfo {
  std::string holder;  // the hook struct
  std::string name;    // the hook
  std::string owner;   // the class that installs it
  HookOwnerState state = HookOwnerState::Built;
  std::function<bool()> installed;
};

// Every declared hook of the linked code, in declaration order.
const std::vector<HookInfo>& DeclaredHooks();
void DeclareHook(HookInfo info);

// The functor types that stand in for a missing owner.
void MarkStandIn(const std::type_info& type);
bool IsStandIn(const std::type_info& type);

template <class Sig>
bool HookInstalled(const std::function<Sig>& f) {
  return static_cast<bool>(f) && !IsStandIn(f.target_type());
}

// Wraps a default so that it behaves as written but reads as "not installed".
template <class F>
struct StandbyFn {
  F f;
  template <class... X>
  decltype(auto) operator()(X&&... x) const {
    return f(std::forward<X>(x)...);
  }
};
template <class F>
StandbyFn<F> Standby(F f) {
  [[maybe_unused]] static const bool marked = (MarkStandIn(typeid(StandbyFn<F>)), true);
  return StandbyFn<F>{std::move(f)};
}

struct HookEntry {
  template <class Sig>
  HookEntry(const char* holder, const char* name, const char* owner, HookOwnerState state, std::function<Sig>* hook) {
    DeclareHook(HookInfo{holder, name, owner, state, [hook] { return HookInstalled(*hook); }});
  }
};

}  // namespace core

// Beside a static hook of a hook struct: the class that installs it.
#define KORVEL_HOOK(holder, hook, owner)                                                              \
  static inline const ::core::HookEntry hook##InstalledBy{#holder, #hook, owner, ::core::HookOwnerState::Built, \
                                                          &hook}
// The same for a hook whose installing class is not part of the client yet.
#define KORVEL_HOOK_AWAITS(holder, hook, owner)                                                         \
  static inline const ::core::HookEntry hook##InstalledBy{#holder, #hook, owner, ::core::HookOwnerState::Awaited, \
                                                          &hook}
// At namespace scope, for a hook that is a member of the object `object`.
#define KORVEL_HOOK_OF(holder, object, hook, owner)                                                        \
  inline const ::core::HookEntry holder##_##hook##InstalledBy{#holder, #hook, owner,                       \
                                                              ::core::HookOwnerState::Built, &object.hook}
#define KORVEL_HOOK_OF_AWAITS(holder, object, hook, owner)                                                 \
  inline const ::core::HookEntry holder##_##hook##InstalledBy{#holder, #hook, owner,                       \
                                                              ::core::HookOwnerState::Awaited, &object.hook}
