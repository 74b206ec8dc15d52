// What reaches private chat from the hall, quick chat and the web pages, and the data
// manager's sessions, invitations and deletions, on the signed-in hall.
#include <gtest/gtest.h>

#include <algorithm>

#include "chat/quick/quick_hooks.h"
#include "chat/quick/quick_chat.h"
#include "chat/quick/quick_items.h"
#include "engine/ui/selectable.h"
#include "engine/ui/image.h"
#include "core/util/time_helper.h"
#include "device/device_context.h"
#include "engine/game_object.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/friend.pb.h"
#include "social/private/private_chat_fixture.h"
#include "social/social_context.h"

namespace chattest {
namespace {

using namespace Game::Hall;
namespace Dic = KorvelDomino::Dictionary;

std::int64_t Now() { return TimeHelper::GetServerTimeMs(); }

// Content for a message of type 4. Only the room key varies, so a test can tell its invitations
// apart by M_RmKey.
std::string Invitation(const std::string& room) {
  ChatRriRMJson b;
  b.gType = 10021;
  b.rmKey = room;
  b.rmId = 90;
  b.pNum = 3;
  b.pay = 100;
  b.minCoin = 1000;
  return ToJson(b);
}

TEST_F(PrivateChatTest, TheHallsCallsReachTheChatAndNoneOfItsHooksIsMissing) {
  // The hall's pre-load lifts the reconnect limit of the chat connection.
  ChatNet::MAX_RECONNECT_COUNT = 5;
  struct Host : engine::MonoBehaviour {};
  auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
  logic()->PreLoadNetData(host);
  // The pre-load is given twelve frames without passing time to do its work before the limit is
  // read.
  for (int i = 0; i < 12; ++i) Frame(0);
  EXPECT_EQ(ChatNet::MAX_RECONNECT_COUNT, -1);

  // Entering a friend room asks for a token once per stay; leaving it clears the stay.
  ChatStaticData::SendIMToken = false;
  // Requests are counted from here, so tokens asked for earlier in the sign-in do not disturb the
  // check.
  const size_t asked = FramesOf(halltest::kHallMsg, Dic::ImToken);
  HallHooks::setChatFriendMode(true);
  EXPECT_TRUE(HallHooks::chatIsFriendMode());
  // The second call falls in the same stay and must add no request: the count may rise by one
  // only, and one sign-in follows.
  HallHooks::setChatFriendMode(true);
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, Dic::ImToken) == asked + 1; }));
  ASSERT_TRUE(Until([&] { return chat->Auths().size() == 1; }));
  HallHooks::setChatFriendMode(false);
  EXPECT_FALSE(HallHooks::chatIsFriendMode());
  EXPECT_FALSE(ChatStaticData::SendIMToken);

  // A quick-chat emoji tapped while the social window is open goes to the open chat's partner.
  PushChat(MakePush({Private("q1", Now(), kFriend, kSelf, 1, "hi")}), 1);
  // The emoji carries no target of its own, so the push first creates the friend's session and
  // this line selects it as the open chat.
  data()->SetSession(data()->sesDic[kFriend]);
  // The hook is a static that outlives the test, so it is put back to its missing-service form
  // once the tap is done.
  Trelm::Chat::QuickChatHooks::socialWindowOpen = [] { return true; };
  auto* itemObject = engine::GameObject::CreateUI("Item", uiRoot->transform());
  itemObject->AddComponent<engine::Image>();
  itemObject->AddComponent<engine::Button>();
  for (const char* n : {"Img", "Root", "Line", "None"}) engine::GameObject::CreateUI(n, itemObject->transform());
  auto* item = itemObject->AddComponent<Trelm::Chat::EmojiItem>();
  item->SetBasicInfo("emoji_12", ::ChatType::Emoji);
  ASSERT_NE(item->button, nullptr);
  item->button->onClick.Invoke();
  Trelm::Chat::QuickChatHooks::socialWindowOpen = core::MissingService<bool>("social window state", false);
  // A web page shares to a friend.
  device::SharePlayer to;
  to.Idx = static_cast<int32_t>(kOther);
  to.nickName = "Ola";
  device::ChatShare share;
  share.Msg = "Join the event";
  share.Url = "https://events.example/7";
  share.ImgUrl = "https://events.example/7.png";
  // No session exists for this partner yet. The share creates one, and its name comes from the
  // nickName given here, as the sesDic checks below show.
  device::DeviceContext::sendShareMessage(to, share);
  // Both sends must have arrived before the list is copied; the emoji was tapped first and so
  // stands at index 0.
  ASSERT_TRUE(Until([&] { return SentMessages().size() == 2; }));
  const auto sent = SentMessages();
  EXPECT_EQ(sent[0].target, kFriend);
  EXPECT_EQ(sent[0].body.msgType, PriMsgType::Emoji);
  EXPECT_EQ(sent[0].body.msgCont, "emoji_12");
  EXPECT_EQ(sent[1].target, kOther);
  EXPECT_EQ(sent[1].body.msgType, PriMsgType::Share);
  // The content of a share is itself JSON inside the message body, so it is parsed a second time.
  auto body = ChatShareJson::Parse(sent[1].body.msgCont);
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(body->Msg, "Join the event");
  EXPECT_EQ(body->Url, "https://events.example/7");
  ASSERT_TRUE(data()->sesDic.count(kOther));
  EXPECT_EQ(data()->sesDic[kOther]->M_name, "Ola");
  auto shares = Rows("SELECT M_Msg FROM ChatShare_1001");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(SqlValueText(shares.rows[0][0]), "Join the event");

  // The hall window's close clears private chat outside friend mode, for good.
  HallWindowHooks::closePrivateChat();
  EXPECT_FALSE(data()->IsOpen());
  EXPECT_FALSE(chatNet()->IsConnected());
  // Forty seconds of fake time pass with the reconnect limit lifted. A connection count still at 1
  // shows that the close also stopped any reconnecting.
  for (int i = 0; i < 40; ++i) Tick();
  loopback::DrainFor(std::chrono::milliseconds(50));
  EXPECT_EQ(chat->Connections(), 1);
  EXPECT_TRUE(log.Contains("---CHAT SQL CLEAR---"));

  // A hook that was never wired leaves its name in the log when called, so the absence of these
  // names shows that the calls above reached real code.
  for (const char* missing : {"PriChatMsgMgr (token)", "PriChatFacade (close)", "ChatStaticData::IsFriendMode",
                              "ChatStaticData::SetFriMode", "PriChatFacade (friend mode)", "ChatNet::MAX_RECONNECT_COUNT",
                              "private chat send", "sendShareMessage", "ChatNet::Inst"})
    EXPECT_FALSE(log.Contains(missing)) << missing;
}

TEST_F(PrivateChatTest, OutsideAGameAPartnersCardComesFromTheFriendsListAndNoPageShowsWithoutTheSocialWindow) {
  // No friend list yet: no card.
  EXPECT_FALSE(data()->GetPlayerInfo(kFriend).has_value());
  // The friend list as the hall server sends it.
  KorvelDomino::Friend::FriendListResponse list;
  list.set_command(Dic::FriendList);
  auto* p = list.add_playerlist();
  p->set_idx(static_cast<std::int32_t>(kFriend));
  // The apostrophe comes back from GetPlayerInfo unchanged, whereas a session made from the same
  // list holds it doubled.
  p->set_nickname("O'Neil");
  p->set_chatbubble(4);
  // A friend with place -1 is offline, and the friends list still gives a card for them; the
  // invite candidates used at a game table do not.
  p->set_placeid(-1);
  Push(halltest::kHallMsg, Dic::FriendList, list);
  const auto info = data()->GetPlayerInfo(kFriend);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->nickname(), "O'Neil");
  EXPECT_EQ(info->chatbubble(), 4);
  EXPECT_FALSE(data()->GetPlayerInfo(kOther).has_value());
  // The friend-room candidates are read directly: none yet.
  auto* room = Game::Hall::FindFriendRoomData();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetFriendInfo(kFriend), nullptr);
  EXPECT_FALSE(log.Contains("FriendRoomDataMgr::GetFriendInfo is not available yet"));
}

TEST_F(PrivateChatTest, AtAGameTableAPartnersCardComesFromTheFriendRoomsInviteCandidates) {
  // The friends list as the friend-room logic takes it: an offline friend is no candidate.
  KorvelDomino::Friend::FriendListResponse list;
  auto* p = list.add_playerlist();
  p->set_idx(static_cast<std::int32_t>(kFriend));
  p->set_nickname("O'Neil");
  p->set_faceurl("https://127.0.0.1:1/o.png");
  p->set_facedynamicid(5);
  p->set_ornamentid(301);
  p->set_chatbubble(4);
  p->set_placeid(2);
  auto* away = list.add_playerlist();
  away->set_idx(static_cast<std::int32_t>(kOther));
  away->set_nickname("Away");
  away->set_placeid(-1);
  ASSERT_NE(Game::Hall::FindFriendRoomLogic(), nullptr);
  // The list goes straight to the friend-room logic and is not pushed from the server, so the
  // hall's own friends list stays empty. The last check of this test relies on that.
  Game::Hall::FindFriendRoomLogic()->HandleAllFriends(list);

  // The current world decides where GetPlayerInfo looks: the invite candidates at a table, the
  // friends list in the hall.
  WorldManager::RestSetWorld(WorldEnum::DominoWorld);
  const auto info = data()->GetPlayerInfo(kFriend);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->idx(), kFriend);
  EXPECT_EQ(info->nickname(), "O'Neil");
  EXPECT_EQ(info->faceurl(), "https://127.0.0.1:1/o.png");
  EXPECT_EQ(info->facedynamicid(), 5);
  EXPECT_EQ(info->ornamentid(), 301);
  EXPECT_EQ(info->chatbubble(), 4);
  EXPECT_FALSE(data()->GetPlayerInfo(kOther).has_value()) << "an offline friend is no candidate";
  // Outside a game the friends list answers: it has not come yet.
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  EXPECT_FALSE(data()->GetPlayerInfo(kFriend).has_value());
}

TEST_F(PrivateChatTest, APushFromAnUnknownPartnerMakesItsSessionFromTheFriendsListAtTheTopThenSorted) {
  KorvelDomino::Friend::FriendListResponse list;
  list.set_command(Dic::FriendList);
  auto* f = list.add_playerlist();
  f->set_idx(static_cast<std::int32_t>(kFriend));
  f->set_nickname("O'Neil");
  f->set_chatbubble(4);
  Push(halltest::kHallMsg, Dic::FriendList, list);
  OpenChat();
  const std::int64_t t = Now();
  // Messages without sender info: the sessions show what the friends list knows.
  auto bare = [](Chat::Message m) {
    auto body = PriMsgJson::Parse(m.msg_content().content_body());
    body->data.clear();
    m.mutable_msg_content()->set_content_body(body->ToJson());
    return m;
  };
  PushChat(MakePush({bare(Private("u1", t - 5000, kOther, kSelf, 1, "older"))}), 1);
  // Two sessions are expected: the system one, with user id -1 at index 0, and the new partner's
  // at index 1.
  ASSERT_EQ(data()->chatSess.size(), 2u);
  EXPECT_EQ(data()->chatSess[1]->M_userId, kOther);
  EXPECT_EQ(data()->chatSess[1]->M_name, "") << "not a friend: a bare session";
  // The friend's message is newer: its session is made at position 1 and stays first after the sort.
  PushChat(MakePush({bare(Private("u2", t, kFriend, kSelf, 1, "newer"))}), 2);
  ASSERT_EQ(data()->chatSess.size(), 3u);
  EXPECT_EQ(data()->chatSess[0]->M_userId, -1);
  EXPECT_EQ(data()->chatSess[1]->M_userId, kFriend);
  // The session keeps the name with its quote doubled, the form an SQL string literal needs, so
  // comparing it with the plain nickname would fail.
  EXPECT_EQ(data()->chatSess[1]->M_name, "O''Neil");
  EXPECT_EQ(data()->chatSess[1]->M_bubbleId, 4);
  EXPECT_EQ(data()->chatSess[2]->M_userId, kOther);
  // An older message of the other partner moves its session up, and the sort puts it back.
  PushChat(MakePush({bare(Private("u3", t - 4000, kOther, kSelf, 1, "still older"))}), 3);
  // A message with sender info gives the session its name.
  PushChat(MakePush({Private("u4", t + 1, kFriend, kSelf, 1, "named")}), 4);
  // Friend2002 is the name Private builds from the sender id; it replaces the name that came from
  // the friends list.
  EXPECT_EQ(data()->sesDic[kFriend]->M_name, "Friend2002");
  EXPECT_EQ(data()->chatSess[1]->M_userId, kFriend);
  EXPECT_EQ(data()->chatSess[2]->M_userId, kOther);
}

TEST_F(PrivateChatTest, ASecondOpenInvitationRefusesTheFirstAndAnOpenOneExpiresAfterFifteenMinutesWhenShown) {
  OpenChat();
  const std::int64_t t = Now();
  PushChat(MakePush({Private("b1", t - 10, kFriend, kSelf, 4, Invitation("R1"))}), 1);
  // Same partner, other room: the second invitation arrives while R1 is still open, which is what
  // makes the manager refuse R1.
  PushChat(MakePush({Private("b2", t, kFriend, kSelf, 4, Invitation("R2"))}), 2);
  auto rows = Rows("SELECT M_RmKey, M_BtnType FROM ChatBattle_1001 ORDER BY M_Id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(SqlValueText(rows.rows[0][0]), "R1");
  // Button type 0 marks an open invitation and 3 a closed one; a refusal here and the expiry
  // further down both store 3.
  EXPECT_EQ(SqlValueText(rows.rows[0][1]), "3");
  EXPECT_EQ(SqlValueText(rows.rows[1][1]), "0");
  ASSERT_TRUE(data()->chatBattles.count(kFriend));
  // The map holds one open invitation for a partner, so R2 has taken the place of R1.
  EXPECT_EQ(data()->chatBattles[kFriend]->M_RmKey, "R2");

  // Shown: still open, then 15 minutes after its time it expires.
  data()->SetSession(data()->sesDic[kFriend]);
  // Clearing the list after SetSession leaves only the refreshes that the expiry itself raises.
  refreshes.clear();
  data()->DelOverTimeChatBattle();
  EXPECT_TRUE(data()->chatBattles.count(kFriend));
  // Fifteen minutes are 900 seconds; the extra half second puts the clock past the limit instead
  // of on it.
  clock.Advance(900.5);
  data()->DelOverTimeChatBattle();
  EXPECT_FALSE(data()->chatBattles.count(kFriend));
  // Exactly one refresh, carrying true, comes from the two calls: the first found nothing to
  // expire.
  EXPECT_EQ(refreshes, (std::vector<bool>{true}));
  rows = Rows("SELECT M_BtnType FROM ChatBattle_1001 WHERE M_RmKey = 'R2'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(SqlValueText(rows.rows[0][0]), "3");
}

TEST_F(PrivateChatTest, DeletingTheLastPartnersChatRemovesEveryRowAndSelectsTheSystemSession) {
  OpenChat();
  const std::int64_t t = Now();
  // Each type leaves its own trace: type 4 also writes a ChatBattle row, type 5 a ChatShare row,
  // and type 1 only its PriChatMsg row. The message from kOther must survive the deletion.
  PushChat(MakePush({Private("d1", t, kFriend, kSelf, 4, Invitation("R9")),
                     Private("d2", t, kFriend, kSelf, 5, R"({"ActId":3,"Url":"u","ImgUrl":"i","Msg":"m"})"),
                     Private("d3", t, kOther, kSelf, 1, "stays")}),
           1);
  // A later push from kFriend makes that partner the last one recorded, so the deletion also has
  // to reset M_LastRec.
  PushChat(MakePush({Private("d4", t + 1, kFriend, kSelf, 1, "last")}), 2);
  EXPECT_EQ(data()->config->M_LastRec, kFriend);
  // The chat is deleted without its messages being loaded in this run.
  data()->chatMsgs.erase(kFriend);
  data()->SetSession(data()->sesDic[kFriend]);
  // Erased a second time because selecting the session may have filled the entry; the deletion
  // must find its rows in the store and not through loaded messages.
  data()->chatMsgs.erase(kFriend);
  data()->DeletePriChat(kFriend);
  EXPECT_EQ(data()->selUserId, -1);
  // After the deletion the selection falls back to the system session, and Index has to name that
  // session's id as well as selUserId its user.
  EXPECT_EQ(data()->Index, data()->sesDic[-1]->M_sessId);
  EXPECT_FALSE(data()->sesDic.count(kFriend));
  auto cfg = Rows("SELECT M_LastRec FROM ChatConfig WHERE M_TChild = 1001");
  // The reset must reach the config row in the file too, or the next start would read back a
  // partner whose chat is gone.
  EXPECT_EQ(SqlValueText(cfg.rows[0][0]), "-1");
  EXPECT_EQ(Rows("SELECT M_msgId FROM PriChatMsg_1001 WHERE M_fromId = 2002 or M_toId = 2002").size(), 0u);
  EXPECT_EQ(Rows("SELECT M_Id FROM ChatBattle_1001").size(), 0u);
  EXPECT_EQ(Rows("SELECT M_Id FROM ChatShare_1001").size(), 0u);
  // Of the four messages pushed, d1, d2 and d4 belong to kFriend and go; d3 is the one row left.
  EXPECT_EQ(Rows("SELECT M_msgId FROM PriChatMsg_1001").size(), 1u);
  EXPECT_EQ(Rows("SELECT M_sessId FROM ChatSession_1001 WHERE M_userId = 2002").size(), 0u);
}

TEST_F(PrivateChatTest, SystemMessagesPushedWhileTheSystemPageIsHiddenLeaveItUnreadAndTheSeenMarkAsItWas) {
  OpenChat();
  const std::int64_t before = data()->config->M_SysLast;
  // Expiry is given in seconds while Now() is in milliseconds, hence the division by 1000. The
  // third message expired one second ago, and the other two lie far in the future, so two remain.
  PushChat(MakePush({System("s1", Now(), "9999999999"), System("s2", Now(), "9999999999"),
                     System("old", Now(), std::to_string(Now() / 1000 - 1))}),
           1);
  EXPECT_EQ(data()->sysMsgs.size(), 2u) << "the expired one is skipped";
  EXPECT_FALSE(data()->sesDic[-1]->IsRead());
  // The seen mark is compared with the value from before the push, in memory here and in the
  // config row below.
  EXPECT_EQ(data()->config->M_SysLast, before);
  auto cfg = Rows("SELECT M_SysLast, M_LastRec FROM ChatConfig WHERE M_TChild = 1001");
  EXPECT_EQ(SqlValueText(cfg.rows[0][0]), std::to_string(before));
  EXPECT_EQ(SqlValueText(cfg.rows[0][1]), "-1");
}

TEST_F(PrivateChatTest, TheFirstMessageToAPartnerWithAnOldChatLeavesOnlyTheGreeting) {
  OpenChat();
  // The old chat holds a text and an invitation, so the greeting has to clear the message table
  // and the ChatBattle table alike.
  PushChat(MakePush({Private("o1", Now(), kFriend, kSelf, 1, "old one"),
                     Private("o2", Now(), kFriend, kSelf, 4, Invitation("R3"))}),
           1);
  KorvelDomino::User::PlayerSimpleInfo info;
  info.set_idx(static_cast<int32_t>(kFriend));
  info.set_nickname("Newfriend");
  refreshes.clear();
  chatMsg()->SendFristMsg(kFriend, info);
  // The query has no filter on purpose: a single row shows that both old messages are gone and the
  // greeting was stored.
  auto rows = Rows("SELECT M_msgCont, M_msgType, M_SendSuss FROM PriChatMsg_1001");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(SqlValueText(rows.rows[0][0]), "LetsChat");
  EXPECT_EQ(SqlValueText(rows.rows[0][1]), "3");
  // The greeting is stored as sent at once, and with sendMsgs empty it is not waiting for the
  // server's answer.
  EXPECT_EQ(SqlValueText(rows.rows[0][2]), "1");
  EXPECT_EQ(Rows("SELECT M_Id FROM ChatBattle_1001").size(), 0u);
  ASSERT_EQ(data()->chatMsgs[kFriend].size(), 1u);
  EXPECT_TRUE(data()->sendMsgs.empty());
  EXPECT_EQ(refreshes, (std::vector<bool>{true}));
  // The local state was checked first; the message itself reaches the hall server only after some
  // frames, so this part has to wait.
  ASSERT_TRUE(Until([&] { return SentMessages().size() == 1; }));
  EXPECT_EQ(SentMessages()[0].body.msgCont, "LetsChat");
}

TEST_F(PrivateChatTest, LeavingFriendModeOutsideItKeepsTheTokenFlagButResetsTheJump) {
  ChatStaticData::SendIMToken = true;
  ChatStaticData::SetFriId(kFriend);
  EXPECT_TRUE(ChatStaticData::TrySendInvite());
  // Friend mode was never entered here. Leaving it from inside clears SendIMToken, as the first
  // test shows; called from outside, the flag stays true while the jump and the friend id are
  // reset.
  ChatStaticData::SetFriMode(false);
  EXPECT_TRUE(ChatStaticData::SendIMToken);
  EXPECT_FALSE(ChatStaticData::IsChatJump);
  EXPECT_TRUE(ChatStaticData::IsSendInvite);
  EXPECT_EQ(ChatStaticData::FreindId, 0);
  // The invite was already taken by the first call and the friend id is now 0, so a second try
  // gives false.
  EXPECT_FALSE(ChatStaticData::TrySendInvite());
}

TEST_F(PrivateChatTest, AFailedOrEmptyTokenAnswerLeavesTheConnectionClosed) {
  struct Case {
    const char* name;
    std::int32_t result;
    std::string url;
    const char* line;
  };
  // Each case breaks one thing only: the first has a usable address but result 0, the second
  // reports success with an empty address. Either alone must keep the socket closed.
  const Case cases[] = {
      {"failed", 0, "127.0.0.1:" + std::to_string(chatService->wssPort()) + "/chat", "the chat token request failed"},
      {"no address", 1, "", "the chat token answer names no chat server"},
  };
  // The server does not answer; the test does.
  auto o = script->hall().Options();
  o.imServerUrl.clear();
  script->hall().SetOptions(o);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t asked = FramesOf(halltest::kHallMsg, Dic::ImToken);
    const size_t said = log.Count(c.line);
    HallWindowHooks::requestPrivateChatToken();
    // The test waits for the request to reach the server before it pushes its own answer, so the
    // answer always follows a real request.
    ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, Dic::ImToken) == asked + 1; }));
    IM::IMTokenRsp rsp;
    rsp.set_command(Dic::ImToken);
    rsp.set_result(static_cast<Dic::OperateResult>(c.result));
    rsp.set_serverurl(c.url);
    rsp.set_token("im-token");
    Push(halltest::kHallMsg, Dic::ImToken, rsp);
    EXPECT_EQ(log.Count(c.line), said + 1);
    // The drain gives a wrongly started connection real time to arrive; checking the count
    // straight away would pass too early.
    loopback::DrainFor(std::chrono::milliseconds(50));
    EXPECT_EQ(chat->Connections(), 0);
    EXPECT_TRUE(data()->IsOpen()) << "the store opened with the request";
  }
}

TEST_F(PrivateChatTest, AnAnswerWhoseBodyDoesNotOpenSettlesNothing) {
  auto o = script->hall().Options();
  // With the server's own answers turned off, the message stays pending until this test pushes an
  // answer.
  o.answerImSends = false;
  script->hall().SetOptions(o);
  OpenChat();
  PushChat(MakePush({Private("g1", Now(), kFriend, kSelf, 1, "hi")}), 1);
  data()->SetSession(data()->sesDic[kFriend]);
  auto msg = chatMsg()->SendMsg("hello", PriMsgType::Text);
  ASSERT_NE(msg, nullptr);
  IM::IMSendMsgRsp rsp;
  rsp.set_command(Dic::ImSendMsg);
  // The result says success in all three answers, so the unreadable body is the only thing that
  // can keep the message from being settled.
  rsp.set_result(Dic::Success);
  // The bodies fail at different stages: the first is plain text that does not decipher, the
  // second deciphers to JSON that lacks its closing brace, and the third is empty.
  for (const std::string& body : {std::string("not enciphered at all"), Encipher("{\"msgId\": \"x\""), std::string()}) {
    rsp.set_msgbody(body);
    Push(halltest::kHallMsg, Dic::ImSendMsg, rsp);
  }
  // The message must still wait under its own id with its send state at 0, since an answer without
  // a readable body cannot say which message it belongs to.
  EXPECT_TRUE(data()->sendMsgs.count(msg->M_msgId));
  EXPECT_EQ(msg->M_SendSuss, 0);
  EXPECT_TRUE(log.Contains("does not decipher"));
  EXPECT_TRUE(log.Contains("the body of a send answer does not read"));
}

}  // namespace
}  // namespace chattest
