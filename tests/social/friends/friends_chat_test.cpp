// Accept (41) and delete (42) over the loopback hall with the private chat open on its real
// SQLite store: the other side's accept starts the chat with the greeting, a delete from
// either side removes the chat and prunes the seen-request preference.
#include "core/util/time_helper.h"
#include "engine/player_prefs.h"
#include "friends_fixture.h"
#include "social/private/private_chat_fixture.h"
#include "support/ui_builders.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"

namespace friendstest {
namespace {

using engine::PlayerPrefs;

// Drives the accept and delete answers through a loopback server that pushes protobuf frames, then
// reads back what the client did with them: the pending request list, the toast, the frames and
// chat messages it sent, the SQLite rows and the seen-request preference. The fixture adds friend
// answers to the private chat fixture, so friend and chat state can be checked in one test. Client
// state is read directly after a pushed answer, while frames going out to the server are waited
// for with Until.
std::int64_t Now() { return TimeHelper::GetServerTimeMs(); }

class FriendsChatTest : public chattest::PrivateChatTest {
 protected:
  // Returns the friends' data manager, where the pending requests live; data() in this class is
  // the chat's data with its sessions in sesDic. The fixture in friends_fixture.h uses the same
  // two names for other objects.
  TemanDataMgr* teman() const { return Game::Hall::FindTemanData(); }
  template <class M>
  void Answer(std::int32_t command, M message) {
    // The command goes into the message body as well as into the frame, so the message is taken by
    // value and the caller's copy stays as it was.
    message.set_command(static_cast<D::Command>(command));
    Push(halltest::kHallMsg, command, message);
  }
  // The answer replaces the pending list rather than adding to it, so a test can call this again
  // to start from a known set of requests.
  void GiveRequests(const std::vector<PlayerSimpleInfo>& from) {
    F::FriendAddListResponse rsp;
    for (const auto& p : from) {
      auto* m = rsp.add_msglist();
      m->set_fromidx(p.idx());
      *m->mutable_player() = p;
    }
    Answer(D::FriendAddmsgList, rsp);
  }
  std::vector<std::int32_t> RequestIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& m : teman()->mFriendAddList.msglist()) ids.push_back(m.fromidx());
    return ids;
  }
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  // opId is the side that accepted and idx the side that had asked: (kSelf, a) means the player
  // accepted a, (b, kSelf) means b accepted the player. The code matters to the failure cases,
  // success leaves it at 0.
  static F::AddFriendResponse Agreed(bool ok, std::int32_t opId, std::int32_t idx, const PlayerSimpleInfo& player,
                                     D::ErrorCode code = D::ErrorCode(0)) {
    F::AddFriendResponse rsp;
    rsp.set_result(ok ? D::Success : D::Failed);
    rsp.set_code(code);
    rsp.set_opid(opId);
    rsp.set_idx(idx);
    *rsp.mutable_player() = player;
    return rsp;
  }
  // The seen-request preference as the request window leaves it.
  std::string SeenKey() const { return RedDotKeys::FriendRequest(static_cast<std::int32_t>(kSelf)); }
  std::string SeenText() const { return PlayerPrefs::GetString(SeenKey()); }
  void SetUp() override {
    // Both tables are filled before the base SetUp runs. Toasts are found by a text key, socket
    // errors by the numeric error code of a failed answer.
    moreToasts = R"({"key": "FriendRequestAgree", "value": "Now friends", "toastEnum": 0, "showErrorCode": false},
      {"key": "deleteFail", "value": "Delete failed", "toastEnum": 0, "showErrorCode": false})";
    moreSocketErrors = R"({"Key": 10131, "value": "Already friends", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10134, "value": "No such player", "toastEnum": 0, "showErrorCode": false})";
    chattest::PrivateChatTest::SetUp();
  }
};

TEST_F(FriendsChatTest, AcceptAnswers) {
  OpenChat();
  const PlayerSimpleInfo a = Player(static_cast<std::int32_t>(kFriend), 0, D::FRIENDAccount, "Asha");
  const PlayerSimpleInfo b = Player(static_cast<std::int32_t>(kOther));
  Listen(UIEventEnum::InitFriendAddListView);

  // Already friends: both ids' requests go, with the code's toast.
  GiveRequests({a, b, Player(77)});
  // Neither id is the player's own here, which shows that the removal goes by both opid and idx:
  // of a, b and 77 just 77 stays.
  Answer(D::FriendAdd, Agreed(false, a.idx(), b.idx(), a, D::AddFriendFaildAdded));
  EXPECT_EQ(RequestIds(), (std::vector<std::int32_t>{77}));
  EXPECT_EQ(ToastText(), "Already friends");
  // The payload must be a std::string, since any_cast throws on another type; back() takes the
  // latest event, after earlier list answers may have raised their own.
  EXPECT_EQ(std::any_cast<std::string>(Heard(UIEventEnum::InitFriendAddListView).back()), "1");
  // Another failure only shows its toast.
  GiveRequests({a, b});
  Answer(D::FriendAdd, Agreed(false, a.idx(), b.idx(), a, D::AddFriendMsgFaildWrongid));
  EXPECT_EQ(RequestIds(), (std::vector<std::int32_t>{a.idx(), b.idx()}));
  EXPECT_EQ(ToastText(), "No such player");

  // The player accepted: the request goes, the toast, the friend list asked again, no chat.
  const size_t lists = FramesOf(halltest::kHallMsg, D::FriendList);
  // opid is the player, so a's request is dropped and b's stays for the next step.
  Answer(D::FriendAdd, Agreed(true, static_cast<std::int32_t>(kSelf), a.idx(), a));
  EXPECT_EQ(RequestIds(), (std::vector<std::int32_t>{b.idx()}));
  EXPECT_EQ(ToastText(), "Now friends");
  EXPECT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FriendList) == lists + 1; }));
  // Checked after the list request has reached the server, which gives a wrongly sent greeting
  // time to show up.
  EXPECT_TRUE(SentMessages().empty());

  // The other side accepted the player's request: the chat starts with the greeting.
  Answer(D::FriendAdd, Agreed(true, b.idx(), static_cast<std::int32_t>(kSelf), b));
  EXPECT_TRUE(RequestIds().empty());
  // An assertion, because the next lines index the first message and would read past the end of an
  // empty list.
  ASSERT_TRUE(Until([&] { return SentMessages().size() == 1; }));
  EXPECT_EQ(SentMessages()[0].target, b.idx());
  EXPECT_EQ(SentMessages()[0].body.msgCont, "LetsChat");
  // Counted from the same baseline as before: one list request for each of the two successful
  // accepts.
  EXPECT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FriendList) == lists + 2; }));
}

TEST_F(FriendsChatTest, AcceptWhileAGameRunsChangesNothingButTheRequestDot) {
  OpenChat();
  GiveRequests({Player(static_cast<std::int32_t>(kOther))});
  auto& dots = RedDotManager::Instance();
  // The single request counts as unseen because its id is not in the seen preference yet.
  EXPECT_EQ(dots.GetRedDotCount(RedDotType::Request, RedDotArgs{}), 1);
  // A request badge, as the hall shows one: it changes only when the kind is refreshed.
  auto* badge = testsupport::PlaceUI("RequestBadge", nullptr, {0, 0}, {60, 60});
  // The badge stays inactive until the item has its dot object and types, so the component is
  // fully set up when it first becomes active.
  badge->SetActive(false);
  auto* dot = testsupport::PlaceUI("Dot", badge->transform(), {0, 0}, {30, 30});
  auto* item = badge->AddComponent<RedDotItem>();
  item->Go_RedDot = dot;
  item->redDotTypes = {RedDotType::Request};
  badge->SetActive(true);
  Until([&] { return item->registered(); });
  dots.RefreshRedDot(RedDotType::Request);
  ASSERT_TRUE(dot->activeSelf());
  // Marking the id as seen brings the count to 0 but leaves the drawn dot alone. The dot going
  // dark later therefore proves that the answer itself caused a refresh.
  RedDotKeys::WriteIdArray(SeenKey(), {kOther});
  EXPECT_TRUE(dot->activeSelf());
  WorldManager::RestSetWorld(WorldEnum::LudoWorld);
  const size_t lists = FramesOf(halltest::kHallMsg, D::FriendList);
  Answer(D::FriendAdd, Agreed(true, static_cast<std::int32_t>(kOther), static_cast<std::int32_t>(kSelf),
                              Player(static_cast<std::int32_t>(kOther))));
  // In the hall this answer would drop the request and start the chat; in the Ludo world the
  // request stays pending.
  EXPECT_EQ(RequestIds(), (std::vector<std::int32_t>{static_cast<std::int32_t>(kOther)}));
  EXPECT_EQ(ToastText(), "");
  EXPECT_FALSE(dot->activeSelf()) << "the request dot is refreshed";
  EXPECT_EQ(dots.GetRedDotCount(RedDotType::Request, RedDotArgs{}), 0);
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  clock.Advance(1.0);
  // The condition is never true, so this simply waits 200 ms for late frames; without it the two
  // checks below could pass before a wrong request arrived.
  Until([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(FramesOf(halltest::kHallMsg, D::FriendList), lists);
  EXPECT_TRUE(SentMessages().empty());
  engine::Object::Destroy(badge);
}

TEST_F(FriendsChatTest, DeleteFromEitherSide) {
  struct Case {
    const char* name;
    bool ownDelete;          // the player deleted (else was deleted)
    std::string seenBefore;  // the preference as it was
    std::string seenAfter;
  };
  const std::string f = std::to_string(kFriend);
  // The cases separate an emptied list from a missing one: removing the sole id leaves the text
  // "[]" with its key in place, while a key that was absent must stay absent.
  const std::vector<Case> cases{
      {"own delete prunes", true, "[7," + f + ",9]", "[7,9]"},
      {"deleted by the friend prunes", false, "[" + f + "]", "[]"},
      {"absent id leaves it", true, "[7,9]", "[7,9]"},
      {"empty preference is not written", false, "", ""},
  };
  OpenChat();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass needs a new message, as the pass before deleted the session; the case name keeps
    // the message ids distinct.
    PushChat(MakePush({Private(std::string("x") + c.name, Now(), kFriend, kSelf, 1, "hi")}), 1);
    ASSERT_TRUE(data()->sesDic.count(kFriend));
    if (c.seenBefore.empty()) PlayerPrefs::DeleteKey(SeenKey());
    else PlayerPrefs::SetString(SeenKey(), c.seenBefore);
    // Emptied after the push, so that the last entry read below comes from the delete and not from
    // the incoming message.
    refreshes.clear();
    Listen(UIEventEnum::DeleteFriendSuccess);
    const size_t heard = Heard(UIEventEnum::DeleteFriendSuccess).size();
    const size_t lists = FramesOf(halltest::kHallMsg, D::FriendList);
    F::DelFriendResponse rsp;
    rsp.set_result(D::Success);
    // srcidx is the one who deleted and opidx the one who was deleted, so swapping them turns an
    // own delete into a delete by the friend.
    rsp.set_srcidx(static_cast<std::int32_t>(c.ownDelete ? kSelf : kFriend));
    rsp.set_opidx(static_cast<std::int32_t>(c.ownDelete ? kFriend : kSelf));
    Answer(D::FriendDel, rsp);
    EXPECT_FALSE(data()->sesDic.count(kFriend));
    // Matches the friend as sender or receiver, so neither direction of the conversation may
    // survive in the store once the session is gone from memory.
    EXPECT_EQ(Rows("SELECT M_msgId FROM PriChatMsg_1001 WHERE M_fromId = 2002 or M_toId = 2002").size(), 0u);
    ASSERT_FALSE(refreshes.empty());
    EXPECT_TRUE(refreshes.back());
    EXPECT_EQ(SeenText(), c.seenAfter);
    // GetString gives an empty text for a missing key too, so the key itself is checked to catch a
    // needless write.
    EXPECT_EQ(PlayerPrefs::HasKey(SeenKey()), !c.seenBefore.empty());
    EXPECT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::FriendList) == lists + 1; }));
    EXPECT_GT(Heard(UIEventEnum::DeleteFriendSuccess).size(), heard);
  }
  // A failed delete: the toast only, the chat stays.
  PushChat(MakePush({Private("keep", Now(), kFriend, kSelf, 1, "still")}), 1);
  // The friend's id is put in the preference so that a prune on the failed path would be noticed.
  PlayerPrefs::SetString(SeenKey(), "[" + f + "]");
  F::DelFriendResponse failed;
  failed.set_result(D::Failed);
  failed.set_srcidx(static_cast<std::int32_t>(kSelf));
  failed.set_opidx(static_cast<std::int32_t>(kFriend));
  Answer(D::FriendDel, failed);
  EXPECT_EQ(ToastText(), "Delete failed");
  EXPECT_TRUE(data()->sesDic.count(kFriend));
  EXPECT_EQ(SeenText(), "[" + f + "]");
}

}  // namespace
}  // namespace friendstest
