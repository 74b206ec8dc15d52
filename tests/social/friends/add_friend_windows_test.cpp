// The add-friend window with typing and taps injected, and the friend-request window with the
// request list from real frames, the seen-request mark and the request red dot through its
// real source.
#include "engine/player_prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "friends_fixture.h"
#include "hall/hall_window_hooks.h"
#include "social/friends/add_friend_windows.h"
#include "social/friends/teman_window.h"
#include "social/private/msg_page_fixture.h"
#include "support/screenshot.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"

namespace friendstest {
namespace {

using Game::Hall::AddFriendWindow;
using Game::Hall::FriendRequestListItem;
using Game::Hall::FriendRequestWindow;

class AddFriendWindowsTest : public chattest::MsgPageTest {
 protected:
  void SetUp() override {
    CopyWindows({"TemanWindow", "AddFriendWindow", "FriendRequestWindow"});
    for (const char* f : {"Common.spriteatlas", "Male.png", "Female.png", "None.png", "Unknow.png"})
      CopyContent(std::string("Assets/GameData/GameHall/Texture/Common/") + f);
    moreToasts = R"({"key": "AddSelfTip", "value": "That is you", "toastEnum": 0, "showErrorCode": false})";
    chattest::MsgPageTest::SetUp();
  }
  template <class M>
  void Answer(std::int32_t command, M message) {
    message.set_command(static_cast<D::Command>(command));
    Push(halltest::kHallMsg, command, message);
    Frame();
  }
  void GiveRequests(const std::vector<PlayerSimpleInfo>& from, bool withPlayer = true) {
    F::FriendAddListResponse rsp;
    for (const auto& p : from) {
      auto* m = rsp.add_msglist();
      m->set_fromidx(p.idx());
      if (withPlayer) *m->mutable_player() = p;
    }
    Answer(D::FriendAddmsgList, rsp);
  }
  std::string SeenKey() const { return RedDotKeys::FriendRequest(kUserId); }
  // Types text into the input as a player does: one character at a time.
  void Type(engine::InputField* in, const std::string& text) {
    for (char c : text) in->SetText(in->text() + c);
    Frame();
  }
  std::vector<FriendRequestListItem*> Rows(engine::LoopListView2* list) {
    std::vector<FriendRequestListItem*> out;
    for (int32_t i = 0; list && i < list->ShownItemCount(); ++i)
      if (auto* item = list->GetShownItemByIndex(i))
        if (auto* row = item->GetComponent<FriendRequestListItem>()) out.push_back(row);
    return out;
  }
};

TEST_F(AddFriendWindowsTest, AddFriendWindowTyping) {
  auto* social = dynamic_cast<Game::Hall::TemanWindow*>(
      Game::Hall::HallWindowLinks::Open("TemanWindow", Game::Hall::PageOpen{1}));
  ASSERT_NE(social, nullptr);
  Frame();
  F::FriendListResponse friends;
  friends.set_friendlimit(100);
  Answer(D::FriendList, friends);
  ASSERT_TRUE(social->dataComponent()->FriendFormObj->activeSelf());
  Tap(social->dataComponent()->AddButtonPro.Get());
  auto* w = ui().GetWindw<AddFriendWindow>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Visible);
  auto* d = w->dataComponent();
  auto* in = d->InputInfoInput.Get();
  ASSERT_NE(in, nullptr);
  struct Case {
    const char* typed;
    const char* shown;
    bool cover;
    bool sends;
    const char* toast;  // the own number is refused with "AddSelfTip"
  };
  const std::string own = std::to_string(user()->prettyId());
  const std::vector<Case> cases{
      {"12-34-56", "123456", false, true, ""},
      {"12345", "12345", true, false, ""},
      {"98a7654", "98a7654", false, false, ""},
      {own.c_str(), own.c_str(), own.size() < 6, false, own.size() >= 6 ? "That is you" : ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (auto* t = Trelm::UIFramwork::ToastManager::Current()) t->HideToast();
    in->SetText("");
    Type(in, c.typed);
    EXPECT_EQ(in->text(), c.shown);
    EXPECT_EQ(d->maskObj->activeSelf(), c.cover);
    const size_t before = FramesOf(halltest::kHallMsg, D::FriendAddMsg);
    Run(1.1f);  // the send button's lock of the last case is over
    w->OnSendClick();
    Frame();
    if (c.sends) {
      ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FriendAddMsg) == before + 1; }));
      auto sent = Sent<F::AddFriendMsgRequest>(halltest::kHallMsg, D::FriendAddMsg).back();
      EXPECT_EQ(sent.prettyid(), 123456);
      EXPECT_EQ(sent.fromidx(), kUserId);
    } else {
      Until([] { return false; }, std::chrono::milliseconds(150));
      EXPECT_EQ(FramesOf(halltest::kHallMsg, D::FriendAddMsg), before);
    }
    if (*c.toast) EXPECT_TRUE(log.Contains("the own number; not sent"));
  }
  // A successful answer closes the window.
  F::AddFriendMsgResponse ok;
  ok.set_fromidx(kUserId);
  ok.set_result(D::Success);
  Answer(D::FriendAddMsg, ok);
  EXPECT_FALSE(w->Visible);
}

TEST_F(AddFriendWindowsTest, RequestWindowAndTheSeenMark) {
  auto& dots = RedDotManager::Instance();
  // Three requests from two players, one of them without a player record.
  F::FriendAddListResponse rsp;
  for (auto [from, player] : {std::pair{601, true}, std::pair{602, true}, std::pair{601, true}, std::pair{603, false}}) {
    auto* m = rsp.add_msglist();
    m->set_fromidx(from);
    if (player) *m->mutable_player() = Player(from);
  }
  Answer(D::FriendAddmsgList, rsp);
  EXPECT_EQ(dots.GetRedDotCount(RedDotType::Request, RedDotArgs{}), 3);
  auto* w = ui().PopUpWindow<FriendRequestWindow>();
  ASSERT_NE(w, nullptr);
  Frame();
  auto* d = w->dataComponent();
  EXPECT_TRUE(d->BaseMaskImage->activeSelf());
  EXPECT_FALSE(d->RequestTipObj->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey()), "[601,602]");
  EXPECT_EQ(dots.GetRedDotCount(RedDotType::Request, RedDotArgs{}), 0) << "seen now";
  // The entry without a player makes no row.
  EXPECT_EQ(Rows(d->RequestList.Get()).size(), 3u);
  ASSERT_NE(testsupport::Screenshot("social_friend_requests"), nullptr);

  // Accept one: the list redraws, the mark is kept as it was.
  auto rows = Rows(d->RequestList.Get());
  auto* first = rows.at(1);
  ASSERT_EQ(first->record().idx(), 602);
  Tap(first->agreeButton.Get());
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FriendAdd) == 1; }));
  EXPECT_FALSE(first->agreeButton->interactable());
  F::AddFriendResponse agreed;
  agreed.set_result(D::Success);
  agreed.set_opid(kUserId);
  *agreed.mutable_player() = Player(602);
  Answer(D::FriendAdd, agreed);
  EXPECT_EQ(engine::PlayerPrefs::GetString(SeenKey()), "[601,602]");
  EXPECT_EQ(Rows(d->RequestList.Get()).size(), 2u);
  // A new request from somebody: the mark counts it unseen until the list is written again.
  RedDotKeys::WriteIdArray(SeenKey(), {601});
  dots.RefreshRedDot(RedDotType::Request);
  EXPECT_EQ(dots.GetRedDotCount(RedDotType::Request, RedDotArgs{}), 0);
  // No request: the mark goes and the empty mark shows.
  GiveRequests({});
  EXPECT_TRUE(d->RequestTipObj->activeSelf());
  EXPECT_FALSE(d->BaseMaskImage->activeSelf());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SeenKey()));
}

}  // namespace
}  // namespace friendstest
