// What the friends' answers do, each arriving as a real hall frame: the request result and the
// request notice (43), refuse (44), the watch answer (93), and the hooks through which the
// hall, the red dots and the web bridge reach the friends.
#include <any>
#include <chrono>
#include <fstream>
#include <iterator>

#include "device/device_context.h"
#include "engine/player_prefs.h"
#include "friends_fixture.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"

namespace friendstest {
namespace {

struct MarkRecorder : Game::Hall::RecentItemView {
  int redraws = 0;
  void RefreshAddMark() override { ++redraws; }
};

F::AddFriendMsgResponse AddResult(std::int32_t from, std::int32_t to, bool ok, D::ErrorCode code = D::ErrorCode(0)) {
  F::AddFriendMsgResponse rsp;
  rsp.set_fromidx(from);
  rsp.set_toidx(to);
  rsp.set_result(ok ? D::Success : D::Failed);
  rsp.set_code(code);
  *rsp.mutable_player() = Player(from);
  return rsp;
}

TEST_F(FriendsTest, FriendRequestResultTable) {
  struct Case {
    const char* name;
    AddFriendType record;
    bool notice;  // from another player
    bool ok;
    const char* toast;    // shown toast, "" none
    const char* tip;      // AddFriendTip text, "" none
    bool closesWindow;    // InitAddFriendView raised
    bool asksRequests;    // the request list asked again
    bool cached;          // the target kept as asked from the recent list
  };
  const std::vector<Case> cases{
      {"notice", AddFriendType::normal, true, true, "", "", false, true, false},
      {"own success", AddFriendType::normal, false, true, "Request sent", "", true, false, false},
      {"own failure", AddFriendType::normal, false, false, "No such player", "", false, false, false},
      {"page success", AddFriendType::html, false, true, "", "Request sent", false, false, false},
      {"page failure", AddFriendType::html, false, false, "", "No such player", false, false, false},
      {"recent success", AddFriendType::socialRecent, false, true, "Request sent", "", true, false, true},
      {"recent failure", AddFriendType::socialRecent, false, false, "No such player", "", false, false, true},
  };
  MarkRecorder row;
  adder()->AddRecentItem(&row);
  Listen(UIEventEnum::InitAddFriendView);
  Listen(UIEventEnum::AddFriendTip);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HideToast();
    adder()->ClearCacheSendAddRequestList();
    row.redraws = 0;
    // Request-list asks of earlier steps (the hall's own at its show, a notice's) may still be on
    // the way: the count is taken once the service has read nothing new for a while.
    size_t seen = FramesOf(halltest::kHallMsg, D::FriendAddmsgList);
    auto quietSince = std::chrono::steady_clock::now();
    Until([&] {
      const size_t now = FramesOf(halltest::kHallMsg, D::FriendAddmsgList);
      if (now != seen) {
        seen = now;
        quietSince = std::chrono::steady_clock::now();
      }
      return std::chrono::steady_clock::now() - quietSince > std::chrono::milliseconds(300);
    }, std::chrono::milliseconds(5000));
    const size_t tipsBefore = Heard(UIEventEnum::AddFriendTip).size();
    const size_t closesBefore = Heard(UIEventEnum::InitAddFriendView).size();
    adder()->SendAddFriendRequest(kUserId, 7007, c.record);
    const size_t lists = FramesOf(halltest::kHallMsg, D::FriendAddmsgList);
    Answer(D::FriendAddMsg, c.notice ? AddResult(7007, kUserId, true) : AddResult(kUserId, 7007, c.ok, D::AddFriendMsgFaildWrongid));
    EXPECT_EQ(ToastText(), c.toast);
    auto tips = Heard(UIEventEnum::AddFriendTip);
    tips.erase(tips.begin(), tips.begin() + static_cast<std::ptrdiff_t>(tipsBefore));
    if (*c.tip) {
      ASSERT_EQ(tips.size(), 1u);
      EXPECT_EQ(std::any_cast<std::string>(tips[0]), c.tip);
    } else {
      EXPECT_TRUE(tips.empty());
    }
    EXPECT_EQ(Heard(UIEventEnum::InitAddFriendView).size() - closesBefore, c.closesWindow ? 1u : 0u);
    if (c.asksRequests) EXPECT_TRUE(Requested(D::FriendAddmsgList, lists + 1));
    else EXPECT_EQ(FramesOf(halltest::kHallMsg, D::FriendAddmsgList), lists);
    EXPECT_EQ(adder()->IsClicked(7007), c.cached);
    EXPECT_EQ(row.redraws, c.cached ? 1 : 0);
  }
  // A row that left the list is not told again.
  adder()->RemoveRecentItem(&row);
  adder()->RemoveRecentItem(&row);
  adder()->SendAddFriendRequest(kUserId, 7008, AddFriendType::socialRecent);
  Answer(D::FriendAddMsg, AddResult(kUserId, 7008, true));
  EXPECT_EQ(row.redraws, 1);
  EXPECT_TRUE(adder()->IsClicked(7008));
}

TEST_F(FriendsTest, HallAndWebBridgeRequestsReachTheServer) {
  // The customer-service row and the profile cards go through the hall's hook, a web page
  // through the device bridge (kind 3: its result goes back to the page).
  Game::Hall::HallHooks::sendAddFriendRequest(kUserId, 8008, 1);
  ASSERT_TRUE(Requested(D::FriendAddMsg));
  EXPECT_EQ(Requests<F::AddFriendMsgRequest>(D::FriendAddMsg).at(0).toidx(), 8008);
  EXPECT_EQ(data()->mRecord, AddFriendType::normal);
  device::DeviceContext::sendFriendRequest(kUserId, 8009, 3);
  ASSERT_TRUE(Requested(D::FriendAddMsg, 2));
  EXPECT_EQ(Requests<F::AddFriendMsgRequest>(D::FriendAddMsg).at(1).toidx(), 8009);
  Listen(UIEventEnum::AddFriendTip);
  Answer(D::FriendAddMsg, AddResult(kUserId, 8009, true));
  ASSERT_EQ(Heard(UIEventEnum::AddFriendTip).size(), 1u);
  EXPECT_EQ(ToastText(), "");
  // The hall window's show asks for the request list.
  const size_t lists = FramesOf(halltest::kHallMsg, D::FriendAddmsgList);
  Game::Hall::HallWindowHooks::requestSocialMessages();
  EXPECT_TRUE(Requested(D::FriendAddmsgList, lists + 1));
}

TEST_F(FriendsTest, RequestListFeedsTheRequestRedDotAgainstTheSeenPreference) {
  Listen(UIEventEnum::InitFriendAddListView);
  GiveRequests({Player(31), Player(32), Player(33)});
  EXPECT_EQ(RequestIds(), (std::vector<std::int32_t>{31, 32, 33}));
  ASSERT_EQ(Heard(UIEventEnum::InitFriendAddListView).size(), 1u);
  EXPECT_FALSE(Heard(UIEventEnum::InitFriendAddListView)[0].has_value());
  auto& dots = RedDotManager::Instance();
  EXPECT_EQ(dots.GetRedDotCount(RedDotType::Request, RedDotArgs{}), 3);
  RedDotKeys::WriteIdArray(RedDotKeys::FriendRequest(kUserId), {32, 31});
  dots.RefreshRedDot(RedDotType::Request);
  EXPECT_EQ(dots.GetRedDotCount(RedDotType::Request, RedDotArgs{}), 1);
  // A preference that is not an array of integers reads as nothing seen.
  engine::PlayerPrefs::SetString(RedDotKeys::FriendRequest(kUserId), R"({"31":true})");
  dots.RefreshRedDot(RedDotType::Request);
  EXPECT_EQ(dots.GetRedDotCount(RedDotType::Request, RedDotArgs{}), 3);
}

TEST_F(FriendsTest, RefuseRemovesTheRequestWhateverTheResult) {
  GiveRequests({Player(31), Player(32)});
  Listen(UIEventEnum::InitFriendAddListView);
  F::RejectFriendResponse ok;
  ok.set_idx(31);
  ok.set_result(D::Success);
  Answer(D::FriendReject, ok);
  EXPECT_EQ(RequestIds(), (std::vector<std::int32_t>{32}));
  EXPECT_EQ(ToastText(), "");
  F::RejectFriendResponse failed;
  failed.set_idx(32);
  failed.set_result(D::Failed);
  failed.set_code(D::AddFriendFaildAdded);
  Answer(D::FriendReject, failed);
  EXPECT_TRUE(RequestIds().empty());
  EXPECT_EQ(ToastText(), "Already friends");
  // An id in no list changes nothing.
  F::RejectFriendResponse unknown;
  unknown.set_idx(99);
  unknown.set_result(D::Success);
  GiveRequests({Player(40)});
  Answer(D::FriendReject, unknown);
  EXPECT_EQ(RequestIds(), (std::vector<std::int32_t>{40}));
  EXPECT_EQ(Heard(UIEventEnum::InitFriendAddListView).size(), 4u);
}

KorvelDomino::Hall::WatchGameResponse WatchAnswer(bool ok, D::ErrorCode code, std::int32_t friendId) {
  KorvelDomino::Hall::WatchGameResponse rsp;
  rsp.set_result(ok ? D::Success : D::Failed);
  rsp.set_code(code);
  rsp.set_idx(friendId);
  rsp.set_roomid(660077);
  rsp.set_token("tkt-SECRET-4471");
  return rsp;
}

TEST_F(FriendsTest, WatchAnswerTable) {
  struct Case {
    const char* name;
    bool ok;
    D::ErrorCode code;
    const char* toast;
    std::int32_t placeAfter;
    bool entersLudo;
    size_t friendViews;
  };
  const std::vector<Case> cases{
      {"success", true, D::ErrorCode(0), "", Game::Hall::kPlaceLudo, true, 0},
      {"watchers full", false, D::WatchGameMaxNum, "Too many watchers", Game::Hall::kPlaceLudo, false, 0},
      {"game over", false, D::ErrorCode(10192), "Game over", 0, false, 1},
  };
  Listen(UIEventEnum::InitFriendView);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HideToast();
    user()->SetTicketToken("");
    GiveFriends({Player(55, Game::Hall::kPlaceLudo)});
    calls.clear();
    const size_t viewsBefore = Heard(UIEventEnum::InitFriendView).size();
    Answer(D::MatchWatch, WatchAnswer(c.ok, c.code, 55));
    EXPECT_EQ(ToastText(), c.toast);
    EXPECT_EQ(data()->GetFriendInfo(55)->placeid(), c.placeAfter);
    EXPECT_EQ(Heard(UIEventEnum::InitFriendView).size() - viewsBefore, c.friendViews);
    if (c.entersLudo) {
      EXPECT_EQ(user()->ticketToken(), "tkt-SECRET-4471");
      EXPECT_EQ(calls, (std::vector<std::string>{"ludoSetRoomId 660077", "ludoSendLogin 660077"}));
      EXPECT_EQ(WorldManager::curWorldEnum, WorldEnum::LudoWorld);
      WorldManager::RestSetWorld(WorldEnum::HallWorld);
    } else {
      EXPECT_EQ(user()->ticketToken(), "");
      EXPECT_TRUE(calls.empty());
    }
  }
  // The ticket is never written to a log line nor stored in the preferences.
  for (const auto& l : log.lines()) EXPECT_EQ(l.message.find("SECRET"), std::string::npos) << l.message;
  EXPECT_TRUE(log.Contains("room 660077"));
  engine::PlayerPrefs::Save();
  std::ifstream prefs(engine::PlayerPrefs::FilePath());
  std::string text((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("SECRET"), std::string::npos);
}

}  // namespace
}  // namespace friendstest
