#pragma once
// The friends' logic of the hall world: what each friend answer does to the lists, the toasts
// and window events it raises, the chat it starts or deletes, the Ludo room a watch enters;
// and the sender of friend requests, which tells their result by where they were sent from.
// Main thread only.
#include <cstdint>

#include "core/world.h"
#include "net/protocol/friend.pb.h"
#include "net/protocol/hall.pb.h"
#include "social/friends/teman_data.h"

namespace Game::Hall {

class TemanLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  void SendMessageList();
  void DelFriendRequest(int32_t id);
  void SendMatchWatch(int32_t toId);
  void AgreeFriendRequest(const KorvelDomino::User::PlayerSimpleInfo& player);
  void RejectAddFriend(int32_t id);
  void SendFriendList();
  void SendRecentList();

  void GetFriendListCallBack(const KorvelDomino::Friend::FriendListResponse& rsp);
  void GetMessageListCallBack(const KorvelDomino::Friend::FriendAddListResponse& rsp);
  void GetRecentListCallBack(const KorvelDomino::Friend::PlayerRecentResponse& rsp);
  void OnAgreeFriendCallBack(const KorvelDomino::Friend::AddFriendResponse& rsp);
  void OnRejectAddFriendCallBack(const KorvelDomino::Friend::RejectFriendResponse& rsp);
  void OnDelFriendCallBack(const KorvelDomino::Friend::DelFriendResponse& rsp);
  void OnMatchWatchCallBack(const KorvelDomino::Hall::WatchGameResponse& rsp);

 private:
  TemanDataMgr* data_ = nullptr;
  TemanMsgMgr* msg_ = nullptr;
};

class AddFriendLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  void SendAddFriendRequest(int32_t fromId, int32_t toId, AddFriendType mark);
  void SendAddFriendRequest(int32_t fromId, int64_t prettyId, AddFriendType mark);
  void AddRecentItem(RecentItemView* item);
  void RemoveRecentItem(RecentItemView* item);
  bool IsClicked(int32_t id) const;
  void ClearCacheSendAddRequestList();

  void OnSendAddFriendCallBack(const KorvelDomino::Friend::AddFriendMsgResponse& rsp);

 private:
  TemanMsgMgr* msg_ = nullptr;
  TemanDataMgr* data_ = nullptr;
};

// The friends' managers in the hall world, or null (silently) without one.
TemanDataMgr* FindTemanData();
TemanMsgMgr* FindTemanMsg();
TemanLogicCtrl* FindTemanLogic();
AddFriendLogicCtrl* FindAddFriendLogic();

// The friends' managers join the hall world through this folder's class table.
void LinkFriends();
// The hooks the hall and the lower layers call into the friends feature (safe to run again).
void InstallFriendsHooks();

}  // namespace Game::Hall
