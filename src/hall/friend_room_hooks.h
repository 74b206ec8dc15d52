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
  KORVEL_HOOK_AWAITS(FriendRoomHooks, showRules, "FriendRoomRuleWindow");
  // The shop on its diamond page (GoodsType Jewel) with an entry type.
  static std::function<void(int32_t entryType)> openShopDiamonds;
  KORVEL_HOOK(FriendRoomHooks, openShopDiamonds, "ShopWindow");
  // FriendRoomConfigDataMgr::GetGameConfigID (game id, bet text, type text): the friend-room
  // configuration id of a game's bet; 0 until the friend-room configuration answers.
  static std::function<int32_t(int32_t gameId, const std::string& bets, const std::string& type)> gameConfigID;
  KORVEL_HOOK(FriendRoomHooks, gameConfigID, "FriendRoomConfigDataMgr");
  // FriendRoomDataMgr: the user id of the owner of the friend room the player is in; 0 when none.
  static std::function<int32_t()> roomOwnerIdx;
  KORVEL_HOOK_AWAITS(FriendRoomHooks, roomOwnerIdx, "FriendRoomDataMgr (the friend-room feature)");
  // FriendRoomDataMgr: the friend room the player is in; none when there is none.
  static std::function<std::optional<KorvelDomino::FriendRoom::FriendRoomInfo>()> roomInfo;
  KORVEL_HOOK_AWAITS(FriendRoomHooks, roomInfo, "FriendRoomDataMgr (the friend-room feature)");
  // FriendRoomMsgMgr::KickOutPlayer: the owner removes a player from the room's table.
  static std::function<void(int32_t playerId)> kickOutPlayer;
  KORVEL_HOOK_AWAITS(FriendRoomHooks, kickOutPlayer, "FriendRoomMsgMgr (the friend-room feature)");
  // FriendRoomLogicCtrl::FriendroomStartBtn: whether the owner's start button may be pressed.
  static std::function<void(bool enabled)> startButton;
  KORVEL_HOOK_AWAITS(FriendRoomHooks, startButton, "FriendRoomLogicCtrl");
  // FriendRoomConfigDataMgr::GetGameConfigInfo: the friend-room option rows of a game.
  static std::function<std::vector<Row>(int32_t gameId)> gameConfigRows;
  KORVEL_HOOK(FriendRoomHooks, gameConfigRows, "FriendRoomConfigDataMgr");

  // FriendRoomDataMgr::GetFriendInfo: the friend-room friend entry of a user; none when absent.
  static std::function<std::optional<KorvelDomino::User::PlayerSimpleInfo>(int64_t userId)> friendInfo;
  KORVEL_HOOK_AWAITS(FriendRoomHooks, friendInfo, "FriendRoomDataMgr (the friend-room feature)");

  // Every hook back to its logging default and both remembered values to 0.
  static void Reset();
};

}  // namespace Game::Hall
