#pragma once
// What the social layer reads of services that live above it (the games, the events) or that
// come with later features of this layer. Each owner installs its function when it starts;
// until then the default logs once that nobody is listening and answers a default.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/util/hook_registry.h"
#include "core/util/missing_service.h"
#include "hall/hall_window_hooks.h"
#include "net/protocol/user.pb.h"

namespace social {

struct SocialContext {
  // The current operations activity (EventRootDataMgr::GetOperationsInfo(0)); none while no
  // activity runs.
  static inline std::function<std::optional<Game::Hall::OperationsInfo>()> operationsInfo =
      core::MissingService<std::optional<Game::Hall::OperationsInfo>>("EventRootDataMgr (operations info)");
  KORVEL_HOOK(SocialContext, operationsInfo, "EventRootDataMgr");
  // Opens the operations window on an address (EventOperationsWindow::LoadPage); `share` when
  // it shows a shared page, with the friend it came from (0 for the user's own share).
  static inline std::function<void(const std::string& url, bool share, int64_t friendId)> loadOperationsPage =
      core::MissingAction<const std::string&, bool, int64_t>("EventOperationsWindow (load page)");
  KORVEL_HOOK(SocialContext, loadOperationsPage, "EventOperationsWindow (InstallOperations)");
  // The Ludo room's mute flag of a player (its member record); false without a room or record.
  static inline std::function<bool(int32_t userId)> ludoMuted = core::MissingService<bool, int32_t>("LDGameManager (mute flag)", false);
  KORVEL_HOOK(SocialContext, ludoMuted, "LDGameManager");
  // Sets that flag on the member record, when there is one, and applies it to the room's mute
  // list either way (a watcher may have left while the card was open).
  static inline std::function<void(int32_t userId, bool mute)> setLudoMuted =
      core::MissingAction<int32_t, bool>("LDGameManager (set mute)");
  KORVEL_HOOK(SocialContext, setLudoMuted, "LDGameManager");
  // Each game's count of the players at its table, by game id, set by the game's install.
  static inline std::map<int32_t, std::function<int32_t()>> gamePlayerCount;
  // The count of a game; 0 for a game that has not installed one.
  static int32_t GamePlayerCount(int32_t gameId) {
    auto it = gamePlayerCount.find(gameId);
    return it != gamePlayerCount.end() && it->second ? it->second() : 0;
  }
};

}  // namespace social
