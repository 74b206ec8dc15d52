#pragma once
// What the social layer reads of services that live above it (the games, the events) or that
// come with later features of this layer. Each owner installs its function when it starts;
// until then the default logs once that nobody is listening and answers a default.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "core/util/hook_registry.h"
#include "core/util/missing_service.h"
#include "net/protocol/user.pb.h"

namespace social {

struct SocialContext {
  // The friends list's entry of a user (TemanDataMgr::GetFriendInfo); none when not a friend.
  static inline std::function<std::optional<KorvelDomino::User::PlayerSimpleInfo>(int64_t userId)> friendInfo =
      core::MissingService<std::optional<KorvelDomino::User::PlayerSimpleInfo>, int64_t>("TemanDataMgr (friend info)");
  KORVEL_HOOK_AWAITS(SocialContext, friendInfo, "TemanDataMgr");
  // The page the social window shows (TemanWindow; 4 is the message page); 0 when it is not open.
  static inline std::function<int32_t()> socialPage = core::MissingService<int32_t>("TemanWindow (page)", 0);
  KORVEL_HOOK_AWAITS(SocialContext, socialPage, "TemanWindow");
  // Each game's count of the players at its table, by game id, set by the game's install.
  static inline std::map<int32_t, std::function<int32_t()>> gamePlayerCount;
  // The count of a game; 0 for a game that has not installed one.
  static int32_t GamePlayerCount(int32_t gameId) {
    auto it = gamePlayerCount.find(gameId);
    return it != gamePlayerCount.end() && it->second ? it->second() : 0;
  }
};

}  // namespace social
