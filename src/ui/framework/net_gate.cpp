/*
 * Decides whether a UI click may run, combining a mutex-guarded connection state with device
 * reachability, the current world and the window's name.
 */
#include "ui/framework/net_gate.h"

#include <mutex>

#include "core/world_manager.h"
#include "engine/application.h"

namespace Trelm::UIFramwork {

namespace {
struct State {
  std::mutex lock;
  bool connected = false;
  std::function<bool()> probe;
};
State& TheState() {
  // Built on first use, so a probe can be installed even while other static objects are still
  // being set up.
  static State s;
  return s;
}
}  // namespace

bool GameConnectionState::IsConnected() {
  std::function<bool()> probe;
  {
    std::lock_guard guard(TheState().lock);
    if (!TheState().probe) return TheState().connected;
    // Copied under the lock but called after its release: the mutex is not recursive, so a probe
    // that called SetConnected would otherwise lock up.
    probe = TheState().probe;
  }
  return probe();
}

void GameConnectionState::SetConnected(bool connected) {
  std::lock_guard guard(TheState().lock);
  TheState().connected = connected;
}

void GameConnectionState::SetProbe(std::function<bool()> probe) {
  std::lock_guard guard(TheState().lock);
  TheState().probe = std::move(probe);
}

bool UINetGate::HasNetwork() {
  return GameConnectionState::IsConnected() &&
         engine::Application::internetReachability != engine::NetworkReachability::NotReachable;
}

bool UINetGate::ButtonClickAllowed(const std::string& windowName) {
  return WorldManager::IsLoginWorld() || windowName == "SelectWindow" || windowName == "ForceUpdateWindow" ||
         HasNetwork();
}

bool UINetGate::ToggleBlocked(const std::string& windowName) {
  // Only SelectWindow is exempt by name here; ForceUpdateWindow is exempt for buttons but not for
  // toggles.
  return !WorldManager::IsLoginWorld() && windowName != "SelectWindow" && !HasNetwork();
}

}  // namespace Trelm::UIFramwork
