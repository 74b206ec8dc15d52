#include "hall/friend_room_hooks.h"

#include "core/util/missing_service.h"
#include "hall/base_handle.h"
#include "net/protocol/friend_room.pb.h"

namespace Game::Hall {

std::function<void(int32_t, int32_t, int32_t, int32_t)> FriendRoomHooks::createFriendRoom;
std::function<void()> FriendRoomHooks::closeGameSettle;
std::function<void(bool)> FriendRoomHooks::controlBtnsShow;
std::function<int64_t()> FriendRoomHooks::severTimeStamp;
std::function<void(int32_t)> FriendRoomHooks::showRules;
std::function<void(int32_t)> FriendRoomHooks::openShopDiamonds;
std::function<int32_t()> FriendRoomHooks::roomOwnerIdx;

// Replaces whatever the feature has installed, so the real functions must be set again afterwards.
// The texts name the absent function for the log.
void FriendRoomHooks::Reset() {
  recordLeft = 0;
  recordGameID = 0;
  createFriendRoom = core::MissingAction<int32_t, int32_t, int32_t, int32_t>("FriendRoomConfigMsgMgr::CreateFriendRoomRequest");
  closeGameSettle = core::MissingAction<>("FriendRoomMsgMgr::CloseGameSettle");
  controlBtnsShow = core::MissingAction<bool>("FriendRoomLogicCtrl::FriendRoomControlBtnsShow");
  severTimeStamp = core::MissingService<int64_t>("FriendRoomDataMgr::SeverTimeStamp");
  showRules = core::MissingAction<int32_t>("FriendRoomRuleWindow::ShowRules");
  openShopDiamonds = core::MissingAction<int32_t>("ShopWindow::ShowGoodsTab (diamonds)");
  roomOwnerIdx = core::MissingService<int32_t>("FriendRoomDataMgr::ownerIdx");
}

namespace {
// Objects in one source file are initialised in order of definition, so this must stay below the
// hooks: Reset assigns to them and needs them constructed.
[[maybe_unused]] const bool kDefaults = (FriendRoomHooks::Reset(), true);
}  // namespace

}  // namespace Game::Hall
