/*
 * Applies the friend room's answers and broadcasts to the shared room data and tells the UI about
 * them through events and toasts. The message manager calls the handlers one at a time, and each
 * must lead to a release of the queue: most do it through Release, a successful entry leaves it to
 * the panel host, and a refused entry clears the queue instead. Broadcasts are first matched
 * against the current room with ThisRoom. The remaining methods start from the UI or from hooks,
 * send invitations, and let other code look up the friend-room managers.
 */
#include "social/friendroom/friend_room_logic.h"

#include <algorithm>

#include "account/user_data_mgr.h"
#include "core/log/debuger.h"
#include "core/util/missing_service.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "hall/base_handle.h"
#include "hall/friend_room_hooks.h"
#include "hall/handle_manager.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_world.h"
#include "social/chat/private/chat_msg_mgr.h"
#include "social/friendroom/friend_room_config.h"
#include "social/friendroom/friend_room_data.h"
#include "social/social_context.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

namespace FR = KorvelDomino::FriendRoom;
namespace D = KorvelDomino::Dictionary;
using Trelm::UIFramwork::ToastManager;

namespace {

// Gives 0 while no user data is loaded, so comparisons with a real player id then fail.
int32_t SelfId() { return HallWorld::UserData ? HallWorld::UserData->id() : 0; }
void Toast(int32_t code) { ToastManager::ShowToast(code); }
void Raise(UIEventEnum id, const std::any& arg = {}) { UIEventControl::Dispatch(id, arg); }

}  // namespace

void FriendRoomLogicCtrl::OnCreate() {
  // Both lookups are kept as raw pointers until OnDestroy, which is why the methods here test them
  // before use.
  data_ = World::GetExitsDataCtrl<FriendRoomDataMgr>();
  msg_ = World::GetExitsMsg<FriendRoomMsgMgr>();
  auto life = LifeToken();
  FriendRoomHooks::controlBtnsShow = [this, life](bool show) {
    if (!life.expired()) FriendRoomControlBtnsShow(show);
  };
}

void FriendRoomLogicCtrl::OnDestroy() {
  // The hook is replaced and both pointers are cleared, so a late Release does nothing.
  FriendRoomHooks::controlBtnsShow = core::MissingAction<bool>("FriendRoomLogicCtrl::FriendRoomControlBtnsShow");
  data_ = nullptr;
  msg_ = nullptr;
}

// While a handler runs inside the queue this only marks the current message as done; the next one
// starts after the handler has returned. A handler may therefore release first and still raise
// events or show toasts before any other message is handled.
void FriendRoomLogicCtrl::Release() {
  if (msg_) msg_->StartMessage();
}

// True implies that data_ and roomInfo are set, so callers may use both without testing again. A
// broadcast for another room gives false, and the caller then just releases the queue.
bool FriendRoomLogicCtrl::ThisRoom(int64_t friendRoomId) const {
  if (!data_ || !data_->roomInfo) {
    // A broadcast left over from a table that is gone.
    Debuger::Log("FriendRoomLogicCtrl: a broadcast of room {0} outside a room; ignored", friendRoomId);
    return false;
  }
  return data_->roomInfo->friendroomid() == friendRoomId;
}

void FriendRoomLogicCtrl::HandleFriendRoomEnter(const FR::FriendRoomEnterRsp& rsp) {
  if (rsp.code() == 0) {
    if (!rsp.has_friendroominfo()) {
      // No panel will be built for this answer, so the queue has to be released here.
      Debuger::Error("FriendRoomLogicCtrl: an entry answer without its room; the room is kept");
      Release();
      return;
    }
    if (data_) {
      // The server time and the local time are stored together so that they describe the same
      // moment.
      data_->SeverTimeStamp = rsp.ts();
      TimeHelper::roomSyncLocalMs = TimeHelper::GetLocalTimestampMs();
      // Copied because the decoded answer ends with this call. The old room object is destroyed
      // here, so references into it must not be kept across messages.
      data_->roomInfo = std::make_unique<FR::FriendRoomInfo>(rsp.friendroominfo());
      data_->IsRoomOwner = rsp.friendroominfo().owneridx() == SelfId();
      data_->SelfReady = rsp.preparedforconfirmgame();
    }
    // The panel host releases the queue once it has built the panel.
    Raise(UIEventEnum::FriendRoomEnter);
    return;
  }
  // Read before EnterHallWorld, which may change the current world. The choice between event and
  // toast below depends on where the player came from: from the login world even a shortage of
  // gold or diamonds is shown as a toast.
  const bool fromLogin = WorldManager::IsLoginWorld();
  if (fromLogin) {
    if (auto* hall = World::GetExitsLogicCtrl<HallLogicCtrl>()) hall->EnterHallWorld();
  }
  // The event's argument tells what is short: 1 for gold, 2 for diamonds. The other handlers use
  // the same numbers.
  if (rsp.code() == D::FriendRoomPlayerDiamondTooLow && !fromLogin)
    Raise(UIEventEnum::GameSelfUnderMoney, 2);
  else if (rsp.code() == D::FriendRoomPlayerGoldTooLow && !fromLogin)
    Raise(UIEventEnum::GameSelfUnderMoney, 1);
  else
    Toast(static_cast<int32_t>(rsp.code()));
  // Messages queued for a room that was not entered are useless, so they are dropped rather than
  // released one by one.
  if (msg_) msg_->ClearMessage();
}

// Returns the position of the first entry with that id, or -1. Since 0 is a valid position,
// callers must test for a negative value.
int32_t FriendRoomLogicCtrl::ContainsIdx(int32_t idx, const google::protobuf::RepeatedPtrField<FR::InviteFriendInfo>& list) {
  for (int i = 0; i < list.size(); ++i)
    if (list[i].idx() == idx) return i;
  return -1;
}

// First half of building the invite list: it takes the candidates from the friend list, then asks
// the server for their invite state, which HandleInviteFriends merges in. Until then they carry
// the defaults, status 1 and cooling end 0. It is not run by the queue and so has no release.
void FriendRoomLogicCtrl::HandleAllFriends(const KorvelDomino::Friend::FriendListResponse& list) {
  if (!data_) return;
  data_->InvitePlayers.clear();
  for (const auto& p : list.playerlist()) {
    // Friends with place -1 are left out and never become candidates, even if the server's later
    // answer names them.
    if (p.placeid() == -1) continue;
    MyFriends f;
    f.idx = p.idx();
    f.nickName = p.nickname();
    f.faceUrl = p.faceurl();
    f.faceDynamicID = p.facedynamicid();
    f.ornamentID = p.ornamentid();
    f.friendType = p.ftype();
    f.placeID = p.placeid();
    f.segData = p.segdata();
    f.chatBubble = p.chatbubble();
    data_->InvitePlayers.push_back(std::move(f));
  }
  Debuger::Log("FriendRoomLogicCtrl: {0} friends, {1} can be invited", list.playerlist_size(),
               static_cast<int32_t>(data_->InvitePlayers.size()));
  if (msg_) msg_->FindInviteFriendsRequest();
}

void FriendRoomLogicCtrl::HandleInviteFriends(const FR::FindInviteFriendInfoRsp& rsp) {
  if (rsp.code() != 0) {
    Release();
    Toast(static_cast<int32_t>(rsp.code()));
    return;
  }
  if (data_) {
    for (MyFriends& f : data_->InvitePlayers) {
      const int32_t at = ContainsIdx(f.idx, rsp.invitefriendinfos());
      // A candidate the answer does not mention keeps its present status and cooling time.
      if (at < 0) continue;
      f.inviteStatus = rsp.invitefriendinfos(at).invitestatus();
      f.coolingEndTime = rsp.invitefriendinfos(at).coolingendtime();
    }
    // Sorted after the merge and before the event, so listeners find the finished order.
    std::stable_sort(data_->InvitePlayers.begin(), data_->InvitePlayers.end(), [](const MyFriends& a, const MyFriends& b) {
      return FriendSortKey(a.friendType, a.idx) < FriendSortKey(b.friendType, b.idx);
    });
    Debuger::Log("FriendRoomLogicCtrl: {0} invite candidates", static_cast<int32_t>(data_->InvitePlayers.size()));
  }
  Raise(UIEventEnum::FriendRoomCanInvitePlayers);
  Release();
}

void FriendRoomLogicCtrl::HandleInvitePlayer(const FR::InviteFriendRsp& rsp) {
  if (rsp.code() != 0) {
    Release();
    Toast(static_cast<int32_t>(rsp.code()));
    return;
  }
  if (!rsp.has_invitefriendinfo()) {
    Debuger::Error("FriendRoomLogicCtrl: an invitation answer without its friend");
    Release();
    return;
  }
  if (data_) {
    for (MyFriends& f : data_->InvitePlayers) {
      // Updates just the invited friend. An id that is not among the candidates changes nothing,
      // yet the event below is still raised.
      if (f.idx != rsp.invitefriendinfo().idx()) continue;
      f.inviteStatus = rsp.invitefriendinfo().invitestatus();
      f.coolingEndTime = rsp.invitefriendinfo().coolingendtime();
      break;
    }
  }
  Raise(UIEventEnum::FriendRoomInvitePlayer);
  Release();
}

void FriendRoomLogicCtrl::HandleKickOutPlayerRsp(const FR::KickOutPlayerRsp& rsp) {
  Release();
  if (rsp.code() != 0) Toast(static_cast<int32_t>(rsp.code()));
}

void FriendRoomLogicCtrl::HandlePrepareRsp(const FR::PrepareFriendRoomGameRsp& rsp) {
  Release();
  if (rsp.code() == D::FriendRoomPlayerGoldTooLow)
    Raise(UIEventEnum::GameSelfUnderMoney, 1);
  else if (rsp.code() != 0)
    Toast(static_cast<int32_t>(rsp.code()));
}

void FriendRoomLogicCtrl::HandlePlayersState(const FR::FriendRoomPlayerProgressPub& pub) {
  if (ThisRoom(pub.friendroomid())) {
    const auto& ids = pub.idxes();
    // The broadcast names the players whose state changed. SelfReady is touched just when the own
    // id is among them: PlayerProgressPrepare sets it, any other type clears it.
    if (data_ && std::find(ids.begin(), ids.end(), SelfId()) != ids.end())
      data_->SelfReady = pub.type() == FR::PlayerProgressPrepare;
    Raise(UIEventEnum::FriendRoomPlayerState, pub);
  }
  Release();
}

void FriendRoomLogicCtrl::HandleGameStart(const FR::ConfirmFriendRoomGameRsp& rsp) {
  Release();
  if (rsp.code() != 0) Toast(static_cast<int32_t>(rsp.code()));
}

void FriendRoomLogicCtrl::HandleFriendRoomState(const FR::FriendRoomProgressPub& pub) {
  if (ThisRoom(pub.friendroomid())) {
    // Stored before the event, so a listener that reads the data manager sees the new state.
    if (data_) data_->roomStateType = pub.type();
    Debuger::Log("FriendRoomLogicCtrl: room state {0}", FR::FriendRoomProgressType_Name(pub.type()));
    Raise(UIEventEnum::FriendRoomState, pub);
  }
  Release();
}

void FriendRoomLogicCtrl::HandleRoomJuCount(const FR::RefreshFriendRoomEpochCountPub& pub) {
  if (ThisRoom(pub.friendroomid())) {
    // No null test is needed, because ThisRoom has already confirmed the room.
    data_->roomInfo->set_epochcount(pub.epochcount());
    Raise(UIEventEnum::FriendRoomJuCountChange);
  }
  Release();
}

void FriendRoomLogicCtrl::HandleUnderMoney(const FR::FriendRoomPlayerUnderQualificationPub& pub) {
  // The broadcast concerns one player, so the others in the room ignore it. Type 1 is passed on as
  // 1 and every other type as 2.
  if (ThisRoom(pub.friendroomid()) && pub.idx() == SelfId()) Raise(UIEventEnum::GameSelfUnderMoney, pub.type() == 1 ? 1 : 2);
  Release();
}

void FriendRoomLogicCtrl::HandleBankruptGold(const FR::ReceiveFriendRoomBankruptProtectGoldPub& pub) {
  if (ThisRoom(pub.friendroomid()) && pub.idx() == SelfId()) {
    // The event carries no argument, so the broadcast is stored first for listeners to read.
    data_->BankruptGold = pub;
    Raise(UIEventEnum::FriendRoomBankruptGold);
  }
  Release();
}

void FriendRoomLogicCtrl::UpdateRoomInfoRsp(const FR::UpdateFriendRoomInfoRsp& rsp) {
  switch (rsp.code()) {
    // Success needs no action here, as the changed room comes with its own broadcast.
    case D::NoneErroe: break;
    case D::FriendRoomPlayerGoldTooLow: Raise(UIEventEnum::GameSelfUnderMoney, 1); break;
    case D::FriendRoomPlayerDiamondTooLow: Raise(UIEventEnum::GameSelfUnderMoney, 2); break;
    case D::FriendRoomConfigInvalid:
      // The local options no longer match the server's, so they are requested again. Called
      // without a callback, this also clears any stored configCall.
      if (auto* config = World::GetExitsMsg<FriendRoomConfigMsgMgr>()) config->GetFriendRoomConfigInfoRequest();
      Toast(static_cast<int32_t>(rsp.code()));
      break;
    default: Toast(static_cast<int32_t>(rsp.code())); break;
  }
  Release();
}

void FriendRoomLogicCtrl::HandleUpdateRoomInfo(const FR::UpdateFriendRoomInfoPub& pub) {
  if (ThisRoom(pub.friendroomid())) {
    if (!pub.has_friendroominfo()) {
      Debuger::Error("FriendRoomLogicCtrl: a rule change without its room; the room is kept");
    } else {
      // The whole room is replaced, not merged. OperateIdx is set before the event so that
      // listeners can tell who made the change.
      data_->roomInfo = std::make_unique<FR::FriendRoomInfo>(pub.friendroominfo());
      data_->OperateIdx = pub.operatoridx();
      Raise(UIEventEnum::UpdateFriendRoomRule);
    }
  }
  Release();
}

void FriendRoomLogicCtrl::HandleAcceptUpdateRuleResp(const FR::UpdateFriendRoomInfoFeedbackRsp& rsp) {
  Release();
  if (rsp.code() == D::FriendRoomPlayerGoldTooLow)
    Raise(UIEventEnum::GameSelfUnderMoney, 1);
  else if (rsp.code() != 0)
    Toast(static_cast<int32_t>(rsp.code()));
}

void FriendRoomLogicCtrl::HandleCloseGameSettle(const FR::CloseFriendRoomSettlementPanelPub& pub) {
  if (ThisRoom(pub.friendroomid())) Raise(UIEventEnum::CloseGameSettleWin);
  Release();
}

// An invitation goes out twice: as a private chat message built by the game's handle, and as a
// room request to the server. Without a handle neither is sent; without the chat manager the room
// request still goes out.
void FriendRoomLogicCtrl::InviteFriend(int32_t idx) {
  if (!WorldManager::IsGameWorld() || !data_ || !data_->roomInfo) {
    Debuger::Log("FriendRoomLogicCtrl: no game or no room to invite {0} to", idx);
    return;
  }
  BaseHandle* handle = HandleManager::GetHandle(WorldManager::GetCurGameId());
  if (!handle) return;
  const ChatRriRMJson body = handle->GetInviteJson(*data_->roomInfo);
  if (auto* chat = World::GetExitsMsg<ChatMsgMgr>())
    chat->SendMsg(idx, body);
  else
    Debuger::Error("FriendRoomLogicCtrl: no private chat for the invitation of {0}", idx);
  if (msg_) msg_->InvitePlayerRequest(idx);
}

void FriendRoomLogicCtrl::FriendRoomControlBtnsShow(bool show) {
  // The event does not carry `show`, so ShowPage must be set before it is raised.
  if (data_) data_->ShowPage = show;
  Raise(UIEventEnum::FriendRoomControlBtnsShow);
}

void FriendRoomLogicCtrl::FriendroomStartBtn(bool normal) { Raise(UIEventEnum::FriendRoomStartBtnhandle, normal); }

std::pair<int32_t, int32_t> FriendRoomLogicCtrl::GetGamePlayerNum() const {
  // Outside a game the player count is looked up for game id 0.
  const int32_t gameId = WorldManager::IsGameWorld() ? static_cast<int32_t>(WorldManager::GetCurGameId()) : 0;
  return {social::SocialContext::GamePlayerCount(gameId), 4};
}

// These lookups go by class name as text, so renaming a class means changing its string too.
// dynamic_cast turns a missing manager or one of another type into null, which callers must test
// for.
FriendRoomConfigDataMgr* FindFriendRoomConfigData() {
  return dynamic_cast<FriendRoomConfigDataMgr*>(World::FindData("FriendRoomConfigDataMgr"));
}
FriendRoomDataMgr* FindFriendRoomData() { return dynamic_cast<FriendRoomDataMgr*>(World::FindData("FriendRoomDataMgr")); }
FriendRoomMsgMgr* FindFriendRoomMsg() { return dynamic_cast<FriendRoomMsgMgr*>(World::FindMsg("FriendRoomMsgMgr")); }
FriendRoomLogicCtrl* FindFriendRoomLogic() {
  return dynamic_cast<FriendRoomLogicCtrl*>(World::FindLogic("FriendRoomLogicCtrl"));
}
int32_t FriendRoomOwnerIdx() {
  const FriendRoomDataMgr* data = FindFriendRoomData();
  return data && data->roomInfo ? data->roomInfo->owneridx() : 0;
}

// Empty on purpose: a call to it makes the linker keep this object file when it sits in a static
// library, and with it the class table below.
void LinkFriendRoom() {}

}  // namespace Game::Hall

// The list follows the dependencies: the message manager's OnCreate looks up the room data, and
// the logic controller's looks up both.
KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::FriendRoomConfigDataMgr, Game::Hall::FriendRoomDataMgr,
                     Game::Hall::FriendRoomConfigMsgMgr, Game::Hall::FriendRoomMsgMgr, Game::Hall::FriendRoomLogicCtrl);
