// The hooks through which the hall, the red dots, the web bridge and the chat reach the
// friends' managers. They look the managers up at each call, so they outlive any one hall
// world and do nothing (one log line) while there is none.
#include <optional>
#include <vector>

#include "core/log/debuger.h"
#include "device/device_context.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "social/friends/teman_logic.h"
#include "social/social_context.h"
#include "ui/reddot/red_dot_data.h"

namespace Game::Hall {

namespace {

void SendAddFriend(int32_t fromId, int32_t toId, int32_t kind) {
  auto* add = FindAddFriendLogic();
  if (!add) {
    Debuger::Error("Friend request to {0} without a hall world; not sent", toId);
    return;
  }
  add->SendAddFriendRequest(fromId, toId, static_cast<AddFriendType>(kind));
}

}  // namespace

void InstallFriendsHooks() {
  HallHooks::sendAddFriendRequest = SendAddFriend;
  device::DeviceContext::sendFriendRequest = SendAddFriend;
  HallWindowHooks::requestSocialMessages = [] {
    if (auto* logic = FindTemanLogic())
      logic->SendMessageList();
    else
      Debuger::Error("Friend requests asked for without a hall world");
  };
  RedDotData::friendRequestIds = []() -> std::optional<std::vector<int32_t>> {
    auto* data = FindTemanData();
    if (!data) return std::nullopt;
    return data->RequesterIds();
  };
}

}  // namespace Game::Hall
