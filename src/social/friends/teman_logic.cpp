/*
 * Turns the hall's friend answers into changes of the shared lists, toasts and window events, and
 * passes the player's friend actions on to the message manager. An action goes out through msg_;
 * its answer comes back later to one of the CallBack methods, and an answer that changes the lists
 * does so before it raises its event, so listeners read the new data. AddFriendLogicCtrl leaves a
 * mark in the data manager when it sends a request and reads it back when the answer arrives. Both
 * controllers borrow their managers between OnCreate and OnDestroy and check them for null before
 * use.
 */
#include "social/friends/teman_logic.h"

#include "shop/profile/profile_hooks.h"

#include <algorithm>
#include <any>

#include "account/user_data_mgr.h"
#include "assets/config/config_conter.h"
#include "assets/config/config_data.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/world_manager.h"
#include "engine/player_prefs.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_world.h"
#include "social/chat/private/chat_data_mgr.h"
#include "social/chat/private/chat_msg_mgr.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

namespace D = KorvelDomino::Dictionary;
namespace F = KorvelDomino::Friend;
using Trelm::UIFramwork::ToastManager;
using engine::PlayerPrefs;

namespace {

// Gives 0 while there is no user data, so the callbacks then compare an answer's ids with 0.
int32_t SelfId() { return HallWorld::UserData ? HallWorld::UserData->id() : 0; }
void Raise(UIEventEnum id, const std::any& arg = {}) { UIEventControl::Dispatch(id, arg); }
void RefreshRequestDot() { RedDotManager::Instance().RefreshRedDot(RedDotType::Request); }
void ToastKey(const char* key) { ToastManager::ShowToast(key, true); }
void ToastCode(int32_t code) { ToastManager::ShowToast(code); }

// A key without a config row comes back as the text itself, so the tip still has something to
// show.
std::string ToastText(const char* key) {
  auto row = ConfigConter::GetToastData(key);
  return row ? row->value : std::string(key);
}
// Same fallback for server codes: code 312 without a row becomes the text "312".
std::string ErrorText(int32_t code) {
  auto row = ConfigConter::GetSocketErrorData(code);
  return row ? row->value : std::to_string(code);
}

}  // namespace

// These lookups go by name and then check the type, so an object of another class gives null as
// well. Callers fetch the pointer for each use instead of keeping one that the world may destroy.
TemanDataMgr* FindTemanData() { return dynamic_cast<TemanDataMgr*>(World::FindData("TemanDataMgr")); }
TemanMsgMgr* FindTemanMsg() { return dynamic_cast<TemanMsgMgr*>(World::FindMsg("TemanMsgMgr")); }
TemanLogicCtrl* FindTemanLogic() { return dynamic_cast<TemanLogicCtrl*>(World::FindLogic("TemanLogicCtrl")); }
AddFriendLogicCtrl* FindAddFriendLogic() {
  return dynamic_cast<AddFriendLogicCtrl*>(World::FindLogic("AddFriendLogicCtrl"));
}

// ---- TemanLogicCtrl ----

void TemanLogicCtrl::OnCreate() {
  // The hook set below captures this controller, so it must not outlive it; OnDestroy puts the
  // default back.
  data_ = World::GetExitsDataCtrl<TemanDataMgr>();
  msg_ = World::GetExitsMsg<TemanMsgMgr>();
  // The profile cards' delete button.
  ProfileHooks::deleteFriend = [this](int32_t id) { DelFriendRequest(id); };
}

void TemanLogicCtrl::OnDestroy() {
  ProfileHooks::deleteFriend = ProfileHooks::MissingDelete();
  data_ = nullptr;
  msg_ = nullptr;
}

void TemanLogicCtrl::SendMessageList() {
  if (msg_) msg_->SendFriendAddListServerRequest();
}
void TemanLogicCtrl::DelFriendRequest(int32_t id) {
  if (msg_) msg_->DelFriendRequest(id);
}
void TemanLogicCtrl::SendMatchWatch(int32_t toId) {
  if (msg_) msg_->SendMatchWatch(SelfId(), toId);
}
void TemanLogicCtrl::AgreeFriendRequest(const KorvelDomino::User::PlayerSimpleInfo& player) {
  if (msg_) msg_->AgreeAddFriend(player);
}
void TemanLogicCtrl::RejectAddFriend(int32_t id) {
  if (msg_) msg_->RejectAddFriend(id);
}
void TemanLogicCtrl::SendFriendList() {
  if (msg_) msg_->SendFriendListServerRequest();
}
void TemanLogicCtrl::SendRecentList() {
  if (msg_) msg_->SendGetRecentList();
}

// The count and limit shown beside the list are the server's own numbers, not the size of the
// received list. They are stored before the event because TemanWindow reads them while it redraws.
void TemanLogicCtrl::GetFriendListCallBack(const F::FriendListResponse& rsp) {
  if (!data_) return;
  data_->mFriendList = rsp;
  if (HallWorld::UserData) {
    HallWorld::UserData->FriendLimitCount = rsp.friendlimit();
    HallWorld::UserData->FriendCurrentCount = rsp.friendcount();
  }
  // Rows are fetched by index, so the order must be final before the window hears of the new list.
  data_->SortFriendList();
  Raise(UIEventEnum::InitFriendView, SocialPageName::friend_);
}

void TemanLogicCtrl::GetMessageListCallBack(const F::FriendAddListResponse& rsp) {
  if (!data_) return;
  data_->mFriendAddList = rsp;
  RefreshRequestDot();
  Raise(UIEventEnum::InitFriendAddListView);
}

void TemanLogicCtrl::GetRecentListCallBack(const F::PlayerRecentResponse& rsp) {
  if (!data_) return;
  data_->mRecentList = rsp;
  Debuger::Log("TemanLogicCtrl: {0} recent players", rsp.playerlist_size());
  Raise(UIEventEnum::InitFriendView, SocialPageName::recent);
}

// Handles both directions of an agreement. When opid is the player, the pending request of
// rsp.player() goes and a toast confirms it; otherwise the request from opid goes and the first
// chat message is sent. Outside the hall world a success only refreshes the red dot.
void TemanLogicCtrl::OnAgreeFriendCallBack(const F::AddFriendResponse& rsp) {
  if (rsp.result() != D::Success) {
    if (rsp.code() == D::AddFriendFaildAdded && data_) {
      // Either id may be the requester; deleting one that has no pending request just returns
      // false.
      data_->DeleteFriendRequestInfo(rsp.opid());
      data_->DeleteFriendRequestInfo(rsp.idx());
      Raise(UIEventEnum::InitFriendAddListView, std::string("1"));
    }
    ToastCode(static_cast<int32_t>(rsp.code()));
  } else if (WorldManager::IsHallWorld() && data_) {
    if (rsp.opid() == SelfId()) {
      data_->DeleteFriendRequestInfo(rsp.player().idx());
      Raise(UIEventEnum::InitFriendAddListView, std::string("1"));
      ToastKey("FriendRequestAgree");
    } else {
      data_->DeleteFriendRequestInfo(rsp.opid());
      Raise(UIEventEnum::InitFriendAddListView, std::string("1"));
      if (auto* chat = World::GetExitsMsg<ChatMsgMgr>()) chat->SendFristMsg(rsp.opid(), rsp.player());
    }
    // The new friend is not added locally: the whole list is asked for again, which also brings
    // the new count.
    SendFriendList();
  }
  RefreshRequestDot();
}

void TemanLogicCtrl::OnRejectAddFriendCallBack(const F::RejectFriendResponse& rsp) {
  if (rsp.result() != D::Success) ToastCode(static_cast<int32_t>(rsp.code()));
  // The request leaves the list on a failed answer too, after its toast.
  if (data_) data_->DeleteFriendRequestInfo(rsp.idx());
  Raise(UIEventEnum::InitFriendAddListView);
}

void TemanLogicCtrl::OnDelFriendCallBack(const F::DelFriendResponse& rsp) {
  if (rsp.result() != D::Success) {
    ToastKey("deleteFail");
    return;
  }
  const int32_t self = SelfId();
  // The answer can name the player on either side. With self 7, the pair 7 and 9 gives 9, and so
  // does the pair 9 and 7.
  const int32_t other = rsp.srcidx() == self ? rsp.opidx() : rsp.srcidx();
  if (auto* chat = World::GetExitsDataCtrl<ChatDataMgr>()) chat->DeletePriChat(other);
  EventManager::Instance().ChatRefresh.Invoke(true);
  const std::string key = RedDotKeys::FriendRequest(self);
  if (!PlayerPrefs::GetString(key).empty()) {
    auto seen = RedDotKeys::ReadIdArray32(key);
    // Takes the deleted friend's id out of the list stored for the request red dot, and writes it
    // back only when the id was in it.
    auto it = std::find(seen.begin(), seen.end(), static_cast<int64_t>(other));
    if (it != seen.end()) {
      seen.erase(it);
      RedDotKeys::WriteIdArray(key, seen);
    }
  }
  SendFriendList();
  Raise(UIEventEnum::DeleteFriendSuccess);
}

void TemanLogicCtrl::OnMatchWatchCallBack(const KorvelDomino::Hall::WatchGameResponse& rsp) {
  // The token is the room ticket: it never reaches a log line.
  Debuger::Log("TemanLogicCtrl: watch answer result {0} code {1} room {2}", static_cast<int32_t>(rsp.result()),
               static_cast<int32_t>(rsp.code()), rsp.roomid());
  if (rsp.result() == D::Success) {
    if (auto* hall = World::GetExitsLogicCtrl<HallLogicCtrl>()) hall->EnterLudoMatch(rsp.roomid(), rsp.token());
    return;
  }
  // A full watch room keeps the friend's watch button, so the player can try again; other failures
  // go on to remove it below.
  if (rsp.code() == D::WatchGameMaxNum) {
    ToastKey("WatchNumMax");
    return;
  }
  ToastCode(static_cast<int32_t>(rsp.code()));
  if (data_) data_->SetFriendState(rsp.idx());
  // Redraws the rows from the changed record without asking the server again.
  Raise(UIEventEnum::InitFriendView, SocialPageName::friend_);
}

// ---- AddFriendLogicCtrl ----

void AddFriendLogicCtrl::OnCreate() {
  msg_ = World::GetExitsMsg<TemanMsgMgr>();
  data_ = World::GetExitsDataCtrl<TemanDataMgr>();
}

void AddFriendLogicCtrl::OnDestroy() {
  msg_ = nullptr;
  data_ = nullptr;
}

// The data manager holds one mark, the latest, and the answer is told by that mark.
void AddFriendLogicCtrl::SendAddFriendRequest(int32_t fromId, int32_t toId, AddFriendType mark) {
  if (msg_) msg_->SendAddFriendMsgRequest(fromId, toId);
  if (data_) data_->mRecord = mark;
}

// The overload is picked by the width of the second argument alone: an int64_t goes out as a
// pretty id, even when it holds an ordinary user id.
void AddFriendLogicCtrl::SendAddFriendRequest(int32_t fromId, int64_t prettyId, AddFriendType mark) {
  if (msg_) msg_->SendAddFriendMsgRequest(fromId, prettyId);
  if (data_) data_->mRecord = mark;
}

// The pointer is borrowed and nothing here filters duplicates, so a row must register once and
// remove itself before it dies.
void AddFriendLogicCtrl::AddRecentItem(RecentItemView* item) {
  if (data_ && item) data_->mRecentListItem.push_back(item);
}

void AddFriendLogicCtrl::RemoveRecentItem(RecentItemView* item) {
  if (!data_) return;
  auto& items = data_->mRecentListItem;
  auto it = std::find(items.begin(), items.end(), item);
  if (it != items.end()) items.erase(it);
}

bool AddFriendLogicCtrl::IsClicked(int32_t id) const {
  return data_ && data_->mCacheSendAddRequestDic.count(id) > 0;
}

void AddFriendLogicCtrl::ClearCacheSendAddRequestList() {
  if (data_) data_->mCacheSendAddRequestDic.clear();
}

// An answer whose sender is not the player is an incoming request; it only reloads the request
// list, whose answer then updates the red dot.
void AddFriendLogicCtrl::OnSendAddFriendCallBack(const F::AddFriendMsgResponse& rsp) {
  if (rsp.fromidx() != SelfId()) {
    // Somebody asked to be the player's friend.
    if (auto* logic = FindTemanLogic()) logic->SendMessageList();
    return;
  }
  const AddFriendType record = data_ ? data_->mRecord : AddFriendType::none;
  // Requests marked html get their result as an AddFriendTip event with ready text; the others get
  // a toast.
  const bool web = record == AddFriendType::html;
  if (rsp.result() == D::Success) {
    if (web) {
      Raise(UIEventEnum::AddFriendTip, ToastText("SendFriendRequest"));
    } else {
      ToastKey("SendFriendRequest");
      Raise(UIEventEnum::InitAddFriendView);
    }
  } else if (web) {
    Raise(UIEventEnum::AddFriendTip, ErrorText(static_cast<int32_t>(rsp.code())));
  } else {
    ToastCode(static_cast<int32_t>(rsp.code()));
  }
  if (record == AddFriendType::socialRecent && data_) {
    // Filled before the rows redraw, since they read IsClicked for their mark. emplace leaves an
    // id that is already there alone.
    data_->mCacheSendAddRequestDic.emplace(rsp.toidx(), "add");
    // A row may leave the list while it redraws; walk a copy.
    const auto items = data_->mRecentListItem;
    for (RecentItemView* item : items) item->RefreshAddMark();
  }
}

// The body does nothing; a reference to this symbol makes a linker keep this object file, and with
// it the class table below.
void LinkFriends() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::TemanDataMgr, Game::Hall::TemanMsgMgr,
                     Game::Hall::TemanLogicCtrl, Game::Hall::AddFriendLogicCtrl);
