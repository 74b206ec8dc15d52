/*
 * Runs the static gate functions over a table of world, window name, connection flag and
 * reachability, then checks that an installed probe overrides the flag. These inputs are
 * process-wide statics, so the fixture reads the world and reachability as it is constructed and
 * writes them back in its destructor, while the probe and the flag go back to fixed values. A test
 * therefore sets the statics it depends on before it asks the gate.
 */
#include "ui/framework/net_gate.h"

#include <gtest/gtest.h>

#include "core/world_manager.h"
#include "engine/application.h"

namespace {

using Trelm::UIFramwork::GameConnectionState;
using Trelm::UIFramwork::UINetGate;
using engine::NetworkReachability;

class NetGateTest : public ::testing::Test {
 protected:
  ~NetGateTest() override {
    WorldManager::curWorldEnum = savedWorld_;
    engine::Application::internetReachability = savedReach_;
    // A probe may capture a test's locals by reference, so one left installed would read a dead
    // variable in a later test.
    GameConnectionState::SetProbe(nullptr);
    GameConnectionState::SetConnected(false);
  }
  WorldEnum savedWorld_ = WorldManager::curWorldEnum;
  NetworkReachability savedReach_ = engine::Application::internetReachability;
};

TEST_F(NetGateTest, ClickAndToggleGateByWorldWindowConnectionAndReachability) {
  struct Row {
    WorldEnum world;
    const char* window;
    bool connected;
    NetworkReachability reach;
    // Kept apart from toggleBlocked because the two are not always opposites: for
    // ForceUpdateWindow in the hall without a connection both are true.
    bool clickAllowed;
    bool toggleBlocked;
  };
  const auto none = NetworkReachability::NotReachable;
  const auto wifi = NetworkReachability::ReachableViaLocalAreaNetwork;
  const auto mobile = NetworkReachability::ReachableViaCarrierDataNetwork;
  const Row rows[] = {
      {WorldEnum::HallWorld, "ShopWindow", true, wifi, true, false},
      {WorldEnum::HallWorld, "ShopWindow", true, mobile, true, false},
      {WorldEnum::HallWorld, "ShopWindow", false, wifi, false, true},
      {WorldEnum::HallWorld, "ShopWindow", true, none, false, true},
      {WorldEnum::DominoWorld, "ShopWindow", false, none, false, true},
      // The login world needs no connection.
      {WorldEnum::LoginWorld, "ShopWindow", false, none, true, false},
      // The confirm dialog works without a connection.
      {WorldEnum::HallWorld, "SelectWindow", false, none, true, false},
      // The force-update window's buttons pass; its toggles do not.
      {WorldEnum::HallWorld, "ForceUpdateWindow", false, none, true, true},
      {WorldEnum::LudoWorld, "ForceUpdateWindow", true, wifi, true, false},
  };
  for (const auto& r : rows) {
    WorldManager::curWorldEnum = r.world;
    GameConnectionState::SetConnected(r.connected);
    engine::Application::internetReachability = r.reach;
    SCOPED_TRACE(std::string(r.window) + " world " + std::to_string(static_cast<int>(r.world)) + " connected " +
                 std::to_string(r.connected) + " reach " + engine::ToString(r.reach));
    EXPECT_EQ(UINetGate::ButtonClickAllowed(r.window), r.clickAllowed);
    EXPECT_EQ(UINetGate::ToggleBlocked(r.window), r.toggleBlocked);
  }
}

TEST_F(NetGateTest, AnInstalledProbeReplacesTheFlagUntilRemoved) {
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  engine::Application::internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  GameConnectionState::SetConnected(true);
  bool socketOpen = false;
  // Captured by reference, so later writes to socketOpen change the answer without a new SetProbe.
  GameConnectionState::SetProbe([&] { return socketOpen; });
  EXPECT_FALSE(UINetGate::HasNetwork());
  socketOpen = true;
  EXPECT_TRUE(UINetGate::HasNetwork());
  // With the socket closed, the true expected below can come from the flag alone.
  socketOpen = false;
  GameConnectionState::SetProbe(nullptr);
  EXPECT_TRUE(UINetGate::HasNetwork());
}

}  // namespace
