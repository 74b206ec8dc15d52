#pragma once
// What the profile windows need of features built above them (the segments' emblem, the friend
// list). Each default logs once that its service is missing and does nothing (the card then
// shows no emblem, its friend buttons do nothing); the owner installs its hook when it starts.
// Main thread only.
#include <cstdint>
#include <functional>

#include "core/util/hook_registry.h"
#include "core/util/missing_service.h"

namespace engine {
class GameObject;
}
namespace KorvelDomino::User {
class PlayerSimpleInfo;
}

namespace Game::Hall {

struct ProfileHooks {
  // The stand-ins, also for an owner going away.
  static std::function<void(int32_t)> MissingDelete() { return core::MissingAction<int32_t>("friend delete"); }
  static std::function<const KorvelDomino::User::PlayerSimpleInfo*(int64_t)> MissingFriendInfo() {
    return core::MissingService<const KorvelDomino::User::PlayerSimpleInfo*, int64_t>("friend records", nullptr);
  }

  // Shows the emblem of a segment under `root` in a box of width x height (the segments'
  // SetSegmentIcon::InitDataShow; `async` loads it in the background). Segment 0 releases it.
  static inline std::function<void(engine::GameObject* root, int32_t segmentId, float width, float height, bool async)>
      showSegmentIcon = core::MissingAction<engine::GameObject*, int32_t, float, float, bool>("segment icons");
  KORVEL_HOOK(ProfileHooks, showSegmentIcon, "Game::Hall::SetSegmentIcon (InstallCompetition)");

  // Asks the service to end the friendship with a player (TemanLogicCtrl::DelFriendRequest).
  static inline std::function<void(int32_t id)> deleteFriend = MissingDelete();
  KORVEL_HOOK(ProfileHooks, deleteFriend, "Game::Hall::TemanLogicCtrl");
  // The friend-list record of a player, or null when they are no friend (TemanDataMgr::GetFriendInfo).
  static inline std::function<const KorvelDomino::User::PlayerSimpleInfo*(int64_t id)> friendInfo = MissingFriendInfo();
  KORVEL_HOOK(ProfileHooks, friendInfo, "Game::Hall::TemanDataMgr");

};

}  // namespace Game::Hall
