#pragma once
// The network gate of UI clicks. Outside the login world a click passes only while the game
// connection is open and the device reaches the internet; otherwise the "NoNet" toast shows.
//
// The UI layer sits below the network layer, so it cannot ask the game connection itself: the
// connection manager installs a probe (GameConnectionState::SetProbe) when it starts. Until a
// probe is installed the state is a flag that starts false (no connection) and can be set.
#include <functional>
#include <string>

namespace Trelm::UIFramwork {

class GameConnectionState {
 public:
  static bool IsConnected();
  // The flag used while no probe is installed.
  static void SetConnected(bool connected);
  // An empty probe goes back to the flag.
  static void SetProbe(std::function<bool()> probe);
};

class UINetGate {
 public:
  // The game connection is open and the device reports internet reachability.
  static bool HasNetwork();
  // A button click runs its action: in the login world, in the windows that must work without
  // a connection ("SelectWindow", "ForceUpdateWindow"), or with the network.
  static bool ButtonClickAllowed(const std::string& windowName);
  // A toggle change is refused: outside the login world, not in "SelectWindow", without the
  // network.
  static bool ToggleBlocked(const std::string& windowName);
};

}  // namespace Trelm::UIFramwork
