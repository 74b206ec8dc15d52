#pragma once
// What the friend-room screens of the hall (settlement, room creation and joining) call in the
// friends and friend-rooms feature, and the two remembered values of the friend-room window.
// The feature fills the hooks when its managers are created; until then each logs once that
// it is missing and answers a neutral value. The room join, the chat friend mode, the shop on
// coins and the head controls are HallHooks. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/util/hook_registry.h"
#include "hall/base_handle.h"
#include "net/protocol/friend_room.pb.h"
#include "net/protocol/user.pb.h"

namespace Game::Hall {

struct FriendRoomHooks {
  // The page the friend-room window showed last: 1 the create page, 0 the join page.
  static inline int32_t recordLeft = 0;
  // The game of the create page shown last: 0 Domino, 1 Ludo.
  static inline int32_t recordGameID = 0;

  // FriendRoomConfigMsgMgr::CreateFriendRoomRequest (game id, configuration id, rounds, group).
  static std::function<void(int32_t gameId, int32_t configId, int32_t rounds, int32_t group)> createFriendRoom;
  KORVEL_HOOK(FriendRoomHooks, createFriendRoom, "FriendRoomConfigMsgMgr");
  // FriendRoomMsgMgr::CloseGameSettle: confirms the settlement panel of the current room.
  static std::function<void()> closeGameSettle;
  KORVEL_HOOK(FriendRoomHooks, closeGameSettle, "FriendRoomMsgMgr (the friend-room feature)");
  // FriendRoomLogicCtrl::FriendRoomControlBtnsShow.
  static std::function<void(bool show)> controlBtnsShow;
  KORVEL_HOOK(FriendRoomHooks, controlBtnsShow, "FriendRoomLogicCtrl");
  // FriendRoomDataMgr::SeverTimeStamp: the server time (ms) of the room's last clock sync.
  static std::function<int64_t()> severTimeStamp;
  KORVEL_HOOK(FriendRoomHooks, severTimeStamp, "FriendRoomDataMgr (the friend-room feature)");
  // FriendRoomRuleWindow::ShowRules (rule type).
  static std::function<void(int32_t ruleType)> showRules;
  KORVEL_HOOK(FriendRoomHooks, showRules, "FriendRoomRuleWindow");
  // The shop on its diamond page (GoodsType Jewel) with an entry type.
  static std::function<void(int32_t entryType)> openShopDiamonds;
  KORVEL_HOOK(FriendRoomHooks, openShopDiamonds, "ShopWindow");
  // FriendRoomDataMgr: the user id of the owner of the friend room the player is in (0 when
  // none), for the settlement rows' owner mark. The games above the friend-room managers call
  // them directly.
  static std::function<int32_t()> roomOwnerIdx;
  KORVEL_HOOK(FriendRoomHooks, roomOwnerIdx, "FriendRoomDataMgr");

  // Every hook back to its logging default and both remembered values to 0.
  static void Reset();
};

}  // namespace Game::Hall
