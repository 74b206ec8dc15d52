#pragma once
// The friend room the player is in, its invite candidates, and the message manager of the
// room: the in-room requests (game messages) and the ordered queue that hands the room's
// answers and broadcasts to the logic controller one at a time. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/world.h"
#include "core/world_manager.h"
#include "engine/delegate.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "net/protocol/user.pb.h"

namespace Game::Hall {

// One friend who may be invited into the room.
struct MyFriends {
  int32_t idx = 0;
  std::string nickName;
  std::string faceUrl;
  int32_t faceDynamicID = 0;
  int32_t ornamentID = 0;
  int32_t friendType = 0;
  int32_t placeID = 0;
  int32_t inviteStatus = 1;
  int64_t coolingEndTime = 0;
  KorvelDomino::User::SegData segData;
  int32_t chatBubble = 0;
};

// The order of friends in invite and friend lists: Facebook friends first, then by friend
// type, then by user id. A total order, so sorting never depends on the order compared.
std::tuple<bool, int32_t, int64_t> FriendSortKey(int32_t friendType, int64_t idx);

// A queued room message: its command and the body as received.
struct FriendMsg {
  KorvelDomino::Dictionary::Command cmd{};
  std::vector<uint8_t> msg;
};

class FriendRoomDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  // The candidate with that user id, or null.
  MyFriends* GetFriendInfo(int64_t idx);

  std::unique_ptr<KorvelDomino::FriendRoom::FriendRoomInfo> roomInfo;
  bool IsRoomOwner = false;
  bool SelfReady = false;
  std::vector<MyFriends> InvitePlayers;
  KorvelDomino::FriendRoom::FriendRoomProgressType roomStateType = KorvelDomino::FriendRoom::RoomProgressPreparing;
  bool ShowPage = false;
  KorvelDomino::FriendRoom::ReceiveFriendRoomBankruptProtectGoldPub BankruptGold;
  int32_t OperateIdx = 0;
  int64_t SeverTimeStamp = 0;

 private:
  void OnWorldChanged(WorldEnum world);
  WorldEnum lastWorld_ = WorldEnum::HallWorld;
};

class FriendRoomLogicCtrl;

class FriendRoomMsgMgr : public IMsgBehaviour {
 public:
  using Bytes = std::vector<uint8_t>;
  using Command = KorvelDomino::Dictionary::Command;

  void OnCreate() override;
  void OnDestroy() override;

  // In-room requests; each sends nothing (one log line) outside a room.
  void FindInviteFriendsRequest();
  void InvitePlayerRequest(int32_t friendIdx);
  void KickOutPlayer(int32_t targetIdx);
  void GamePrepareRequest(bool cancelled);
  void GameStartRequest();
  void UpdateRoomInfoRequest(int32_t configId, int32_t rounds, int32_t group);
  void AcceptUpdateRule(bool agree);
  void CloseGameSettle();
  void SendMsg(Command cmd, const std::string& body);
  // A click statistic with the current game's name.
  void Report(int32_t eventId);

  // The queue.
  void AddMsgList(Command cmd, const Bytes& body);
  void ExecuteMessage(const FriendMsg& message);
  void StartMessage();
  void ClearMessage();

  bool isWait = true;
  std::deque<FriendMsg> MsgAry;
  FriendRoomDataMgr* dataMgr = nullptr;

  // The commands whose frames the queue takes, in registration order.
  static const std::vector<Command>& Commands();

 private:
  void Handle(const FriendMsg& message);
  // Sends `body` for the current room; false (logged) when there is no room.
  bool RoomId(const char* what, int64_t& out) const;

  // Whether ExecuteMessage is running: a release then only marks the queue for the loop.
  bool executing_ = false;
  bool released_ = false;
};

// The friend-room managers join the hall world through this folder's class table.
void LinkFriendRoom();

}  // namespace Game::Hall
