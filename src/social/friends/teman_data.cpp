/*
 * Stores the friend, request and recent lists of the signed-in account, and carries the friend
 * commands to and from the game connection. One class owns the lists and edits them in place. The
 * other fills in a request and sends it through SendHall; the answer comes back later through the
 * listeners added in its OnCreate, and Handle decodes it and passes it to the matching logic
 * method. The two classes do not call each other here, so a sent request changes no list by
 * itself.
 */
#include "social/friends/teman_data.h"

#include "shop/profile/profile_hooks.h"

#include <algorithm>
#include <exception>
#include <tuple>

#include "core/log/debuger.h"
#include "net/decode_body.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/commands.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "social/friends/teman_logic.h"

namespace Game::Hall {

namespace D = KorvelDomino::Dictionary;
namespace F = KorvelDomino::Friend;
using KorvelDomino::User::PlayerSimpleInfo;

// ---- TemanDataMgr ----

void TemanDataMgr::OnCreate() {
  // Starts from empty lists. It has to come before the hook is set, because OnDestroy puts the
  // hook back to its default.
  OnDestroy();
  // The profile cards' message button reads the friend's record.
  ProfileHooks::friendInfo = [this](int64_t id) { return GetFriendInfo(id); };
}

// Also runs at every new sign-in: the lists of the last account go.
void TemanDataMgr::OnDestroy() {
  // The hook set in OnCreate captures this manager, so it must be replaced before the manager goes
  // away.
  ProfileHooks::friendInfo = ProfileHooks::MissingFriendInfo();
  mFriendList.Clear();
  mFriendAddList.Clear();
  mRecentList.Clear();
  mRecord = AddFriendType::none;
  mRecentListItem.clear();
  mCacheSendAddRequestDic.clear();
}

// Points into the stored list, so the result must not be kept once that record is removed or the
// list is cleared. Null when the id is not a friend.
const PlayerSimpleInfo* TemanDataMgr::GetFriendInfo(int64_t id) const {
  for (const auto& p : mFriendList.playerlist())
    if (p.idx() == id) return &p;
  return nullptr;
}

bool TemanDataMgr::ContainsFriend(int64_t id) const { return GetFriendInfo(id) != nullptr; }

// Changes only the place of the matching record; the list is not sorted again, and an unknown id
// changes nothing.
void TemanDataMgr::SetFriendState(int64_t id) {
  for (auto& p : *mFriendList.mutable_playerlist())
    if (p.idx() == id) {
      p.set_placeid(0);
      return;
    }
}

// Matches the sender id of the request itself, so a request without a player record can be removed
// too. Only the first match goes, and false means there was none.
bool TemanDataMgr::DeleteFriendRequestInfo(int64_t id) {
  auto* list = mFriendAddList.mutable_msglist();
  for (int i = 0; i < list->size(); ++i)
    if (list->Get(i).fromidx() == id) {
      list->DeleteSubrange(i, 1);
      return true;
    }
  return false;
}

bool TemanDataMgr::DeleteFriendInfo(int64_t id) {
  auto* list = mFriendList.mutable_playerlist();
  for (int i = 0; i < list->size(); ++i)
    if (list->Get(i).idx() == id) {
      // Returns straight after the delete, since the later records have moved down by one.
      list->DeleteSubrange(i, 1);
      return true;
    }
  return false;
}

void TemanDataMgr::AddFriendInfo(const PlayerSimpleInfo& player) {
  // A friend already listed keeps the stored record; the new one is not merged in.
  if (ContainsFriend(player.idx())) return;
  auto* list = mFriendList.mutable_playerlist();
  // Appended as a copy, then moved forward by swaps with its neighbour: A, B plus C goes through
  // A, C, B to C, A, B, so the others keep their order.
  list->Add()->CopyFrom(player);
  // To the front, as a new friend shows first among equals.
  for (int i = list->size() - 1; i > 0; --i) list->SwapElements(i, i - 1);
  SortFriendList();
}

void TemanDataMgr::SortFriendList() { SortFriendList(*mFriendList.mutable_playerlist()); }

void TemanDataMgr::SortFriendList(google::protobuf::RepeatedPtrField<PlayerSimpleInfo>& list) {
  // The key is a total order, so the result never depends on the order records are compared
  // in; records with equal keys keep their order.
  auto key = [](const PlayerSimpleInfo& p) {
    // False sorts before true, so records with place 0 or 5 come ahead of one with place -1.
    // Within each group FriendSortKey decides.
    return std::tuple_cat(std::make_tuple(p.placeid() < 0), FriendSortKey(p.ftype(), p.idx()));
  };
  // Sorts the pointers inside the field, so no player record is copied.
  std::stable_sort(list.pointer_begin(), list.pointer_end(),
                   [&](const PlayerSimpleInfo* a, const PlayerSimpleInfo* b) { return key(*a) < key(*b); });
}

// Leaves out requests without a player, the same ones the request window does not draw. An id that
// occurs twice is returned twice.
std::vector<int32_t> TemanDataMgr::RequesterIds() const {
  std::vector<int32_t> ids;
  for (const auto& m : mFriendAddList.msglist())
    if (m.has_player()) ids.push_back(m.player().idx());
  return ids;
}

// ---- TemanMsgMgr ----

const std::vector<TemanMsgMgr::Command>& TemanMsgMgr::Commands() {
  static const std::vector<Command> kCommands{D::FriendList, D::FriendAddmsgList, D::FriendAddMsg, D::FriendAdd,
                                              D::FriendReject,  D::FriendDel,       D::PlayerRecent, D::MatchWatch};
  return kCommands;
}

void TemanMsgMgr::OnCreate() {
  // An answer may arrive after this manager is gone; the token is tested before the captured
  // pointer is used.
  auto life = LifeToken();
  for (Command cmd : Commands())
    HallNetEvnentCtrl::AddListener(cmd, [this, life, cmd](const Bytes& body) {
      if (!life.expired()) Handle(cmd, body);
    });
}

void TemanMsgMgr::OnDestroy() {
  for (Command cmd : Commands()) HallNetEvnentCtrl::RemoveListener(cmd);
}

namespace {

// Takes the request by non-const reference because it writes the command into it. Without a
// connection the request is logged and dropped, not queued.
template <class M>
void SendHall(D::Command cmd, M& req) {
  req.set_command(cmd);
  Debuger::Log("TemanMsgMgr: send {0}", protocol::CommandName(cmd));
  NetWorkManager* net = NetWorkManager::Existing();
  if (!net) {
    Debuger::Error("TemanMsgMgr: no game connection for {0}", protocol::CommandName(cmd));
    return;
  }
  net->SendMsg(SocketMsgType::hallMsg, cmd, req);
}

// Decodes the body, then calls the given method on the given logic. The logic type is a parameter
// because one command goes to a different class than the rest. The handler is not called when
// decoding fails or the logic is null.
template <class M, class L, class H>
void Run(const std::vector<uint8_t>& body, D::Command cmd, L* logic, H handler) {
  M decoded;
  if (!net::DecodeBody(body, decoded, protocol::CommandName(cmd))) return;
  if (!logic) {
    Debuger::Error("TemanMsgMgr: no friends' logic for {0}; dropped", protocol::CommandName(cmd));
    return;
  }
  (logic->*handler)(decoded);
}

}  // namespace

void TemanMsgMgr::SendFriendListServerRequest() {
  F::FriendListRequest req;
  SendHall(D::FriendList, req);
}

void TemanMsgMgr::SendFriendAddListServerRequest() {
  F::FriendAddListRequest req;
  SendHall(D::FriendAddmsgList, req);
}

void TemanMsgMgr::SendGetRecentList() {
  F::PlayerRecentRequest req;
  SendHall(D::PlayerRecent, req);
}

// The type of the second argument picks the overload: an int32_t is sent as the user id in toidx,
// an int64_t as the pretty id in prettyid. Changing a caller's type therefore changes which field
// is filled.
void TemanMsgMgr::SendAddFriendMsgRequest(int32_t fromId, int32_t toId) {
  F::AddFriendMsgRequest req;
  req.set_fromidx(fromId);
  req.set_toidx(toId);
  SendHall(D::FriendAddMsg, req);
}

void TemanMsgMgr::SendAddFriendMsgRequest(int32_t fromId, int64_t prettyId) {
  F::AddFriendMsgRequest req;
  req.set_fromidx(fromId);
  req.set_prettyid(prettyId);
  SendHall(D::FriendAddMsg, req);
}

void TemanMsgMgr::AgreeAddFriend(const PlayerSimpleInfo& player) {
  F::AddFriendRequest req;
  // The id is sent beside the full player record, which holds it as well.
  req.set_idx(player.idx());
  *req.mutable_player() = player;
  SendHall(D::FriendAdd, req);
}

void TemanMsgMgr::RejectAddFriend(int32_t id) {
  F::RejectFriendRequest req;
  req.set_idx(id);
  SendHall(D::FriendReject, req);
}

void TemanMsgMgr::DelFriendRequest(int32_t id) {
  F::DelFriendRequest req;
  req.set_idx(id);
  SendHall(D::FriendDel, req);
}

void TemanMsgMgr::SendMatchWatch(int32_t fromId, int32_t toId) {
  KorvelDomino::Hall::WatchGameRequest req;
  req.set_idx(fromId);
  req.set_toid(toId);
  SendHall(D::MatchWatch, req);
}

void TemanMsgMgr::Handle(Command cmd, const Bytes& body) {
  Debuger::Log("TemanMsgMgr: answer {0}", protocol::CommandName(cmd));
  // Looked up for each answer and not stored, so it may be null; the cases below deal with that.
  auto* logic = FindTemanLogic();
  using L = TemanLogicCtrl;
  // A handler that throws is logged here with its command, and the exception does not reach the
  // network code that delivered the answer.
  try {
    switch (cmd) {
      // Written out instead of using Run because two receivers share one decoded answer. The
      // friend room gets it even when the friends' logic is missing.
      case D::FriendList: {
        F::FriendListResponse rsp;
        if (!net::DecodeBody(body, rsp, protocol::CommandName(cmd))) return;
        // The friend room's invite candidates first, then the friend list itself.
        if (auto* room = FindFriendRoomLogic()) room->HandleAllFriends(rsp);
        if (logic)
          logic->GetFriendListCallBack(rsp);
        else
          Debuger::Error("TemanMsgMgr: no friends' logic for the friend list; dropped");
        break;
      }
      case D::FriendAddmsgList: Run<F::FriendAddListResponse>(body, cmd, logic, &L::GetMessageListCallBack); break;
      case D::FriendAddMsg:
        // The one answer that goes to the add-friend logic; the null check in Run then applies to
        // that object.
        Run<F::AddFriendMsgResponse>(body, cmd, FindAddFriendLogic(), &AddFriendLogicCtrl::OnSendAddFriendCallBack);
        break;
      case D::FriendAdd: Run<F::AddFriendResponse>(body, cmd, logic, &L::OnAgreeFriendCallBack); break;
      case D::FriendReject: Run<F::RejectFriendResponse>(body, cmd, logic, &L::OnRejectAddFriendCallBack); break;
      case D::FriendDel: Run<F::DelFriendResponse>(body, cmd, logic, &L::OnDelFriendCallBack); break;
      case D::PlayerRecent: Run<F::PlayerRecentResponse>(body, cmd, logic, &L::GetRecentListCallBack); break;
      case D::MatchWatch: Run<KorvelDomino::Hall::WatchGameResponse>(body, cmd, logic, &L::OnMatchWatchCallBack); break;
      default: Debuger::Error("TemanMsgMgr: no handler for {0}", static_cast<int32_t>(cmd)); break;
    }
  } catch (const std::exception& e) {
    Debuger::Error("TemanMsgMgr: {0} failed: {1}", protocol::CommandName(cmd), e.what());
  }
}

}  // namespace Game::Hall
