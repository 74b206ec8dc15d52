#pragma once
// The signed-in hall with the friends' managers against the loopback hall server: requests are
// read back from the server as the frames it received, answers and notices arrive as real
// protobuf frames pushed by the server. The friends' hooks are installed after the hall's
// hooks were put back, as the running client installs them once at start.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "hall/hall_fixture.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/friend.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/user.pb.h"
#include "social/friends/teman_data.h"
#include "social/friends/teman_logic.h"
#include "social/install_social.h"
#include "ui/framework/toast.h"

namespace friendstest {

namespace D = KorvelDomino::Dictionary;
namespace F = KorvelDomino::Friend;
using KorvelDomino::User::PlayerSimpleInfo;
using Game::Hall::AddFriendLogicCtrl;
using Game::Hall::AddFriendType;
using Game::Hall::SocialPageName;
using Game::Hall::TemanDataMgr;
using Game::Hall::TemanLogicCtrl;
using Game::Hall::TemanMsgMgr;

inline PlayerSimpleInfo Player(std::int32_t idx, std::int32_t place = 0, D::FriendType type = D::FRIENDAccount,
                               const std::string& name = "") {
  PlayerSimpleInfo p;
  p.set_idx(idx);
  p.set_nickname(name.empty() ? "P" + std::to_string(idx) : name);
  p.set_placeid(place);
  p.set_ftype(type);
  p.set_sex(1);
  p.set_level(idx % 50);
  return p;
}

class FriendsTest : public halltest::HallTest {
 protected:
  void SetUp() override {
    moreToasts = R"({"key": "SendFriendRequest", "value": "Request sent", "toastEnum": 0, "showErrorCode": false},
      {"key": "FriendRequestAgree", "value": "Now friends", "toastEnum": 0, "showErrorCode": false},
      {"key": "deleteFail", "value": "Delete failed", "toastEnum": 0, "showErrorCode": false},
      {"key": "WatchNumMax", "value": "Too many watchers", "toastEnum": 0, "showErrorCode": false},
      {"key": "AddSelfTip", "value": "That is you", "toastEnum": 0, "showErrorCode": false})" +
                 (moreToasts.empty() ? std::string() : ", " + moreToasts);
    moreSocketErrors = R"({"Key": 10131, "value": "Already friends", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10134, "value": "No such player", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10192, "value": "Game over", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10193, "value": "Watchers full", "toastEnum": 0, "showErrorCode": false})" +
                       (moreSocketErrors.empty() ? std::string() : ", " + moreSocketErrors);
    halltest::HallTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::InstallSocial();
    CreateHall();
    ASSERT_TRUE(ConnectAndLogin());
    // The hall window asks for the request list when it shows at login: that frame is in before
    // a test counts request-list frames.
    ASSERT_TRUE(Requested(D::FriendAddmsgList));
    calls.clear();
  }

  TemanDataMgr* data() const { return Game::Hall::FindTemanData(); }
  TemanMsgMgr* msgMgr() const { return Game::Hall::FindTemanMsg(); }
  TemanLogicCtrl* teman() const { return Game::Hall::FindTemanLogic(); }
  AddFriendLogicCtrl* adder() const { return Game::Hall::FindAddFriendLogic(); }

  // Waits until the server has read `count` hall frames of the command (counted from the
  // start of the test).
  bool Requested(std::int32_t command, size_t count = 1) {
    return Until([&] { return FramesOf(halltest::kHallMsg, command) >= count; });
  }
  template <class M>
  std::vector<M> Requests(std::int32_t command) const {
    return Sent<M>(halltest::kHallMsg, command);
  }
  // A hall frame from the server, handled before this returns.
  template <class M>
  void Answer(std::int32_t command, M message) {
    message.set_command(static_cast<D::Command>(command));
    Push(halltest::kHallMsg, command, message);
  }

  // The friend list answer with these friends and counters.
  void GiveFriends(const std::vector<PlayerSimpleInfo>& friends, std::int32_t count = -1, std::int32_t limit = 100) {
    F::FriendListResponse rsp;
    for (const auto& f : friends) *rsp.add_playerlist() = f;
    rsp.set_friendcount(count < 0 ? static_cast<std::int32_t>(friends.size()) : count);
    rsp.set_friendlimit(limit);
    Answer(D::FriendList, rsp);
  }
  // Pending requests from these players.
  void GiveRequests(const std::vector<PlayerSimpleInfo>& from) {
    F::FriendAddListResponse rsp;
    for (const auto& p : from) {
      auto* m = rsp.add_msglist();
      m->set_fromidx(p.idx());
      m->set_toidx(kUserId);
      *m->mutable_player() = p;
    }
    Answer(D::FriendAddmsgList, rsp);
  }
  std::vector<std::int32_t> FriendIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& p : data()->mFriendList.playerlist()) ids.push_back(p.idx());
    return ids;
  }
  std::vector<std::int32_t> RequestIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& m : data()->mFriendAddList.msglist()) ids.push_back(m.fromidx());
    return ids;
  }

  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  void HideToast() {
    if (auto* t = Trelm::UIFramwork::ToastManager::Current()) t->HideToast();
  }
};

}  // namespace friendstest
