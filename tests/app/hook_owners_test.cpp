// Every declared hook against the class that installs it, in the client as the executable
// builds it: the wiring, the first scene up to the hall world, then a Domino table world and a
// QiuQiu table world in turn. A hook whose installing class is in the client must be installed
// while that class lives; the hooks still waiting for their class are written to the output.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

#include "app_fixture.h"
#include <nlohmann/json.hpp>

#include "assets/config/config_data.h"
#include "core/util/hook_registry.h"
#include "core/world_manager.h"
#include "device/device_context.h"
#include "games/domino/domino_manager.h"
#include "games/domino/domino_world.h"
#include "games/domino/ui_domino.h"
#include "hall/hall_hooks.h"
#include "hall/game_worlds.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "platform/android_bridge.h"
#include "service_wiring.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace apptest {
namespace {

using core::DeclaredHooks;
using core::HookInfo;
using core::HookOwnerState;

std::string Name(const HookInfo& h) { return h.holder + "::" + h.name; }
// The class name of an owner ("Game::Hall::CusSerWindow" -> "CusSerWindow").
std::string ClassOf(const std::string& owner) {
  std::string name = owner.substr(0, owner.find(" ("));
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

class HookOwnersTest : public AppTest {
 protected:
  // The hooks installed right now.
  std::set<std::string> Installed() const {
    std::set<std::string> out;
    for (const HookInfo& h : DeclaredHooks())
      if (h.installed()) out.insert(Name(h));
    return out;
  }
  // Boots as the executable does, up to the hall world.
  void BootToHall() {
    app::WireServices();
    Boot();
    ASSERT_TRUE(PumpUntil([] { return WorldManager::Builder; }));
    Frames(3);
    ASSERT_NE(WorldManager::DefaultGameWorld, nullptr);
    ASSERT_EQ(WorldManager::DefaultGameWorld->ClassName(), "HallWorld");
  }
  void EnterDomino() {
    WorldManager::CreateWorld<Game::Domino::DominoWorld>();
    Frames(3);
    ASSERT_TRUE(WorldManager::IsDominoWorld());
  }
  void EnterQiuQiu() {
    WorldManager::CreateWorld<Game::QiuQiu::QiuQiuWorld>();
    Frames(3);
    ASSERT_TRUE(WorldManager::IsQiuQiuWorld());
  }
  void LeaveGame() {
    WorldManager::DestroyGameWorld();
    Frames(3);
    ASSERT_FALSE(WorldManager::IsGameWorld());
  }
};

TEST_F(HookOwnersTest, EveryHookWhoseOwnerIsInTheClientIsInstalledWhileTheOwnerLives) {
  ASSERT_FALSE(DeclaredHooks().empty());
  // Each hook's stages: where it was seen installed.
  std::map<std::string, std::set<std::string>> seen;
  auto note = [&](const std::string& stage) {
    for (const std::string& h : Installed()) seen[h].insert(stage);
  };
  BootToHall();
  note("hall");
  // A window installs its hooks while it is shown: each window that owns a hook not seen yet
  // is opened in the hall, as a player would open it, and closed again.
  for (const HookInfo& h : DeclaredHooks()) {
    const std::string window = ClassOf(h.owner);
    if (h.state != HookOwnerState::Built || seen.count(Name(h)) ||
        !Trelm::UIFramwork::WindowRegistry::IsRegistered(window))
      continue;
    ASSERT_NE(Trelm::UIFramwork::UIManager::Instance().VisibleWindow(window), nullptr) << window;
    Frames(2);
    note("window " + window);
    Trelm::UIFramwork::UIManager::Instance().DestroyWindow(window);
    Frames(2);
  }
  EnterDomino();
  note("domino");
  LeaveGame();
  note("hall again");
  EnterQiuQiu();
  note("qiuqiu");
  LeaveGame();

  std::set<std::string> names;
  std::cout << "Hooks still waiting for their installing class:\n";
  for (const HookInfo& h : DeclaredHooks()) {
    const std::string name = Name(h);
    EXPECT_TRUE(names.insert(name).second) << name << " is declared twice";
    const bool everInstalled = seen.count(name) != 0;
    if (h.state == HookOwnerState::Built) {
      EXPECT_TRUE(everInstalled) << name << " is never installed, though " << h.owner << " is in the client";
    } else {
      std::cout << "  " << name << " <- " << h.owner << "\n";
      // A hook that is installed has its class: its declaration must say so.
      EXPECT_FALSE(everInstalled) << name << " is installed, yet declared as waiting for " << h.owner;
    }
  }
}

// What a table installs lives as long as the table: gone again once its world is left, back
// on the next entry.
TEST_F(HookOwnersTest, TheTableHooksComeAndGoWithTheDominoTable) {
  const std::set<std::string> tableHooks = {"DeviceContext::tableVoiceOff", "DeviceContext::openDominoMicro",
                                            "DeviceContext::closeDominoMicro"};
  BootToHall();
  auto installedOf = [&] {
    std::set<std::string> out;
    for (const std::string& h : Installed())
      if (tableHooks.count(h)) out.insert(h);
    return out;
  };
  EXPECT_TRUE(installedOf().empty());
  for (int round = 0; round < 2; ++round) {
    EnterDomino();
    EXPECT_EQ(installedOf(), tableHooks) << "round " << round;
    LeaveGame();
    EXPECT_TRUE(installedOf().empty()) << "round " << round;
  }
  // With the table gone its hooks answer as if it were absent.
  EXPECT_TRUE(device::DeviceContext::tableVoiceOff().empty());
}

// What the installed hooks do in the running client: the push token and a page's report reach
// the hall's message manager, the table gets its tier, its voice-off map and the microphone
// answer of the Android side.
TEST_F(HookOwnersTest, TheInstalledHooksReachTheirOwners) {
  BootToHall();
  device::DeviceContext::savePushToken("");
  EXPECT_TRUE(log.Contains("SavePushToken: no push token received; nothing sent"));
  const nlohmann::json ext = {{"page", "rank"}};
  device::DeviceContext::reportEvent(10081, 1, &ext);
  bool reported = false;
  for (const auto& l : log.lines())
    if (l.message.find("上报埋点信息") != std::string::npos && l.message.find("10081") != std::string::npos &&
        l.message.find(R"("ext":{"page":"rank"})") != std::string::npos)
      reported = true;
  EXPECT_TRUE(reported);
  EXPECT_FALSE(log.Contains("is not installed; its owner has not started"));

  EnterDomino();
  ASSERT_NE(Game::Domino::DominoManager::Inst, nullptr);
  ASSERT_NE(Game::Domino::UIDomino::Inst, nullptr);
  ModeSelectData mode;
  mode.GameID = 10021;
  mode.UID = 7;
  Game::Hall::HallHooks::dominoSetModeData(mode);
  EXPECT_EQ(Game::Domino::DominoManager::Inst->modeData.UID, 7);
  Game::Domino::DominoManager::Inst->roomVoiceOffDict = {{31, true}, {32, false}};
  EXPECT_EQ(device::DeviceContext::tableVoiceOff(), (std::map<int32_t, bool>{{31, true}, {32, false}}));
  // The player refuses the microphone, then grants it.
  Game::Domino::UIDomino::Inst->micOn = true;
  platform::AndroidBridge::SendToGame(platform::AndroidBridge::kCallReceiveObject, "MicrophoneChange", "false");
  Frame();
  EXPECT_FALSE(Game::Domino::UIDomino::Inst->micOn);
  platform::AndroidBridge::SendToGame(platform::AndroidBridge::kCallReceiveObject, "MicrophoneChange", "true");
  Frame();
  EXPECT_TRUE(Game::Domino::UIDomino::Inst->micOn);
  LeaveGame();
}

}  // namespace
}  // namespace apptest
