#pragma once
// The player's friends: the friend list with its count and limit, the friend requests waiting
// for the player, the recent fellow players, and the hall requests that change them (commands
// 40–48 and the watch request 93). The data manager holds the lists; the message manager sends
// the requests and hands the decoded answers to the friends' logic. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/world.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/friend.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/user.pb.h"

namespace Game::Hall {

// The pages of the social window, also the argument of the friend-view event.
enum class SocialPageName : int32_t { none = 0, friend_ = 1, friendRequest = 2, recent = 3, message = 4, mail = 5 };

// Who sent a friend request, and so how its result is told.
enum class AddFriendType : int32_t { none = 0, normal = 1, socialRecent = 2, html = 3 };

// Friend place values the client reads: offline, and a running Ludo game that can be watched.
inline constexpr int32_t kPlaceOffline = -1;
inline constexpr int32_t kPlaceLudo = 10019;

class RecentItemView;

class TemanDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  // The friend record, or none.
  const KorvelDomino::User::PlayerSimpleInfo* GetFriendInfo(int64_t id) const;
  bool ContainsFriend(int64_t id) const;
  // A failed watch: the friend no longer shows a watch button.
  void SetFriendState(int64_t id);
  // Removes the first pending request from that requester; false when there is none.
  bool DeleteFriendRequestInfo(int64_t id);
  // Removes the first friend with that id; false when there is none.
  bool DeleteFriendInfo(int64_t id);
  // Puts a new friend at the front (nothing when the id is already a friend) and sorts.
  void AddFriendInfo(const KorvelDomino::User::PlayerSimpleInfo& player);
  // Online before offline, Facebook friends first in each half, then friend type, then user
  // id: a strict order, stable for equal keys.
  void SortFriendList();
  static void SortFriendList(google::protobuf::RepeatedPtrField<KorvelDomino::User::PlayerSimpleInfo>& list);

  // Requester ids of the pending requests, in list order; an entry without its player record
  // shows nowhere and is not counted.
  std::vector<int32_t> RequesterIds() const;

  KorvelDomino::Friend::FriendListResponse mFriendList;
  KorvelDomino::Friend::FriendAddListResponse mFriendAddList;
  KorvelDomino::Friend::PlayerRecentResponse mRecentList;
  AddFriendType mRecord = AddFriendType::none;
  std::vector<RecentItemView*> mRecentListItem;
  std::map<int32_t, std::string> mCacheSendAddRequestDic;
};

// A recent-list row that redraws its requested mark when a request result arrives.
class RecentItemView {
 public:
  virtual ~RecentItemView() = default;
  virtual void RefreshAddMark() = 0;
};

class TemanMsgMgr : public IMsgBehaviour {
 public:
  using Bytes = std::vector<uint8_t>;
  using Command = KorvelDomino::Dictionary::Command;

  void OnCreate() override;
  void OnDestroy() override;

  void SendFriendListServerRequest();
  void SendFriendAddListServerRequest();
  void SendGetRecentList();
  void SendAddFriendMsgRequest(int32_t fromId, int32_t toId);
  void SendAddFriendMsgRequest(int32_t fromId, int64_t prettyId);
  void AgreeAddFriend(const KorvelDomino::User::PlayerSimpleInfo& player);
  void RejectAddFriend(int32_t id);
  void DelFriendRequest(int32_t id);
  void SendMatchWatch(int32_t fromId, int32_t toId);

  // The hall commands this manager answers, in registration order.
  static const std::vector<Command>& Commands();
  // A received frame body of one of them, decoded and handed on (one line when it does not
  // parse or nobody takes it).
  void Handle(Command command, const Bytes& body);
};

}  // namespace Game::Hall
