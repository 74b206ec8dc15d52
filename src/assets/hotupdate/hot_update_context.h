#pragma once
// What the hot update calls in the layers above it: the entry object's second half of the
// boot, its host component and UI root, and the steps other subsystems own (the handler
// registration of the hall, the skin table, the notification permission). The entry object
// installs them at creation; until then each default logs once that its service is missing.
#include <functional>

#include "core/util/hook_registry.h"

namespace engine {
class MonoBehaviour;
class Transform;
}  // namespace engine

namespace Trelm::AssetFramework {

struct HotUpdateContext {
  // GameFramwork::Main::InitGame.
  static std::function<void()> initGame;
  KORVEL_HOOK(HotUpdateContext, initGame, "GameFramwork::Main");
  // The entry object: host of the start routines and of the module windows' finish routines.
  static std::function<engine::MonoBehaviour*()> host;
  KORVEL_HOOK(HotUpdateContext, host, "GameFramwork::Main");
  // The entry object's UIRoot, parent of the hot-fix window and prompt.
  static std::function<engine::Transform*()> uiRoot;
  KORVEL_HOOK(HotUpdateContext, uiRoot, "GameFramwork::Main");
  // HandleManager::RegisterHandles, after the configuration tables are read.
  static std::function<void()> registerHandles;
  KORVEL_HOOK(HotUpdateContext, registerHandles, "app::WireServices");
  // SkinConfigConter::Reload, beside the skin item table.
  static std::function<void()> reloadSkinTable;
  KORVEL_HOOK(HotUpdateContext, reloadSkinTable, "Game::Hall::InstallShop");
  // OSUtils::RequestNotificationPermission.
  static std::function<void()> requestNotificationPermission;
  KORVEL_HOOK(HotUpdateContext, requestNotificationPermission, "device::InstallDeviceServices");
  // URLDefine::InitServerAddresses, step 8 of the start.
  static std::function<void()> initServerAddresses;
  KORVEL_HOOK(HotUpdateContext, initServerAddresses, "GameFramwork::Main");
  // Back to the defaults (tests).
  static void Reset();
};

}  // namespace Trelm::AssetFramework
