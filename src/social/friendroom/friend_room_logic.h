#pragma once
// The friend-room logic of the hall world: turns the room's answers and broadcasts, handed
// over one at a time by the queue, into room data and window events, keeps the friends who
// can be invited, sends invitations, and gives the game windows their two panel switches.
// Main thread only.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/world.h"
#include "net/protocol/friend.pb.h"
#include "net/protocol/friend_room.pb.h"

namespace Game::Hall {

class FriendRoomConfigDataMgr;
class FriendRoomDataMgr;
class FriendRoomMsgMgr;
class FriendRoomLogicCtrl;

// The friend-room managers of the hall world for the games and the chat; null (silently) when
// there is no hall world.
FriendRoomConfigDataMgr* FindFriendRoomConfigData();
FriendRoomDataMgr* FindFriendRoomData();
FriendRoomMsgMgr* FindFriendRoomMsg();
FriendRoomLogicCtrl* FindFriendRoomLogic();
// The owner of the room the player is in; 0 outside a room.
int32_t FriendRoomOwnerIdx();

class FriendRoomLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  void HandleFriendRoomEnter(const KorvelDomino::FriendRoom::FriendRoomEnterRsp& rsp);
  void HandleInviteFriends(const KorvelDomino::FriendRoom::FindInviteFriendInfoRsp& rsp);
  void HandleInvitePlayer(const KorvelDomino::FriendRoom::InviteFriendRsp& rsp);
  void HandleKickOutPlayerRsp(const KorvelDomino::FriendRoom::KickOutPlayerRsp& rsp);
  void HandlePrepareRsp(const KorvelDomino::FriendRoom::PrepareFriendRoomGameRsp& rsp);
  void HandlePlayersState(const KorvelDomino::FriendRoom::FriendRoomPlayerProgressPub& pub);
  void HandleGameStart(const KorvelDomino::FriendRoom::ConfirmFriendRoomGameRsp& rsp);
  void HandleFriendRoomState(const KorvelDomino::FriendRoom::FriendRoomProgressPub& pub);
  void HandleRoomJuCount(const KorvelDomino::FriendRoom::RefreshFriendRoomEpochCountPub& pub);
  void HandleUnderMoney(const KorvelDomino::FriendRoom::FriendRoomPlayerUnderQualificationPub& pub);
  void HandleBankruptGold(const KorvelDomino::FriendRoom::ReceiveFriendRoomBankruptProtectGoldPub& pub);
  void UpdateRoomInfoRsp(const KorvelDomino::FriendRoom::UpdateFriendRoomInfoRsp& rsp);
  void HandleUpdateRoomInfo(const KorvelDomino::FriendRoom::UpdateFriendRoomInfoPub& pub);
  void HandleAcceptUpdateRuleResp(const KorvelDomino::FriendRoom::UpdateFriendRoomInfoFeedbackRsp& rsp);
  void HandleCloseGameSettle(const KorvelDomino::FriendRoom::CloseFriendRoomSettlementPanelPub& pub);

  void HandleAllFriends(const KorvelDomino::Friend::FriendListResponse& list);
  void InviteFriend(int32_t idx);
  static int32_t ContainsIdx(int32_t idx, const google::protobuf::RepeatedPtrField<KorvelDomino::FriendRoom::InviteFriendInfo>& list);
  void FriendRoomControlBtnsShow(bool show);
  void FriendroomStartBtn(bool normal);
  // (players in the room, seats).
  std::pair<int32_t, int32_t> GetGamePlayerNum() const;

 private:
  // Whether a broadcast names the room the player is in.
  bool ThisRoom(int64_t friendRoomId) const;
  void Release();

  FriendRoomDataMgr* data_ = nullptr;
  FriendRoomMsgMgr* msg_ = nullptr;
};

}  // namespace Game::Hall
