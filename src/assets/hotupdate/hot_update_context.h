#pragma once
// What the hot update calls in the layers above it: the entry object's second half of the
// boot, its host component and UI root, and the steps other subsystems own (the handler
// registration of the hall, the skin table, the notification permission). The entry object
// installs them at creation; until then each default logs once that its service is missing.
#include <functional>

namespace engine {
class MonoBehaviour;
class Transform;
}  // namespace engine

namespace Trelm::AssetFramework {

struct HotUpdateContext {
  // GameFramwork::Main::InitGame.
  static std::function<void()> initGame;
  // The entry object: host of the start routines and of the module windows' finish routines.
  static std::function<engine::MonoBehaviour*()> host;
  // The entry object's UIRoot, parent of the hot-fix window and prompt.
  static std::function<engine::Transform*()> uiRoot;
  // HandleManager::RegisterHandles, after the configuration tables are read.
  static std::function<void()> registerHandles;
  // SkinConfigConter::Reload, beside the skin item table.
  static std::function<void()> reloadSkinTable;
  // OSUtils::RequestNotificationPermission.
  static std::function<void()> requestNotificationPermission;
  // URLDefine::InitServerAddresses, step 8 of the start.
  static std::function<void()> initServerAddresses;
  // Back to the defaults (tests).
  static void Reset();
};

}  // namespace Trelm::AssetFramework
