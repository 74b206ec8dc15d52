// Private chat end to end on the signed-in hall: the token over the hall connection, the chat
// connection and its sign-in, pushes stored and acknowledged, messages sent over the hall
// connection and settled by the server's answers.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/app_config.h"
#include "core/util/time_helper.h"
#include "core/localization.h"
#include "hall/hall_window_hooks.h"
#include "net/protocol/dictionary.pb.h"
#include "social/private/private_chat_fixture.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_manager.h"

namespace chattest {
namespace {

using namespace Game::Hall;
namespace Dic = KorvelDomino::Dictionary;

// Message times here are server milliseconds, so the echo test can add 5000 and look for exactly
// that sum in M_timeStamp.
std::int64_t Now() { return TimeHelper::GetServerTimeMs(); }

// The sync points tell the two sign-ins apart: the first carries 0 and 0 because nothing was
// pushed yet, the second the 41 and 9 of the single push sent in between.
TEST_F(PrivateChatTest, TheTokenAnswerOpensTheChatWhichSignsInAndSignsInAgainAfterAReconnect) {
  // The hall window asked for the token as it opened at sign-in, before the server knew the
  // chat address: that request went unanswered and nothing opened.
  const size_t asked = FramesOf(halltest::kHallMsg, Dic::ImToken);
  EXPECT_EQ(asked, 1u);
  EXPECT_EQ(chat->Connections(), 0);
  OpenChat();
  // Exactly one further request is allowed, so opening the chat makes the total 2 and a repeated
  // request would show as 3.
  EXPECT_EQ(FramesOf(halltest::kHallMsg, Dic::ImToken), asked + 1);
  EXPECT_EQ(NetConfig::chatServerUrl, script->hall().Options().imServerUrl);
  // With a start position of 0, rfind can match only at index 0, so this is a test for the prefix
  // and not for the text anywhere in the address.
  EXPECT_EQ(chatNet()->socket()->url.rfind("wss://", 0), 0u);
  // An ASSERT, because the next line reads element 0 and an empty list would make that undefined
  // behaviour.
  ASSERT_EQ(chat->Auths().size(), 1u);
  const Chat::Auth first = chat->Auths()[0];
  EXPECT_EQ(first.appid(), 1);
  EXPECT_EQ(first.uid(), kSelf);
  EXPECT_EQ(first.token(), "im-token");
  EXPECT_EQ(first.deviceno(), AppConfig::Instance().DeviceId);
  EXPECT_EQ(first.devicetype(), static_cast<int32_t>(AppConfig::Instance().DeviceType));
  EXPECT_EQ(first.language(),
            static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()));
  EXPECT_EQ(first.pts(), 0);
  EXPECT_EQ(first.syspts(), 0);
  EXPECT_TRUE(ChatStaticData::SendIMToken);

  // A push raises the sync points, which the next sign-in carries.
  PushChat(MakePush({Private("m1", Now(), kFriend, kSelf, 1, "hello")}, 41, 9), 5);
  // The loop below must start from a closed link, so the test first waits until the client itself
  // sees the connection as gone.
  chatService->CloseAllWs();
  ASSERT_TRUE(Until([&] { return !chatNet()->IsConnected(); }));
  // Reconnecting takes frames as well as socket time. Each round gives one tick and then waits up
  // to 2 seconds for the sign-in, with three rounds at most. The result of Until is not used here;
  // the size check after the loop decides.
  for (int i = 0; i < 3 && chat->Auths().size() < 2; ++i) {
    Tick();
    Until([&] { return chat->Auths().size() >= 2; }, std::chrono::milliseconds(2000));
  }
  ASSERT_EQ(chat->Auths().size(), 2u);
  // The second sign-in has to arrive over connection number 2. A sign-in repeated on the first
  // link would give 1 and would prove nothing about reconnecting.
  EXPECT_EQ(chat->AuthConnections()[1], 2);
  EXPECT_EQ(chat->Auths()[1].token(), "im-token");
  EXPECT_EQ(chat->Auths()[1].pts(), 41);
  EXPECT_EQ(chat->Auths()[1].syspts(), 9);
  EXPECT_TRUE(chat->Problems().empty());
}

// Answers do arrive in this test, but with code 1001 in place of success. The time-out counter
// therefore has to go on counting through them: an answer alone does not reset it, only a
// successful one does.
TEST_F(PrivateChatTest, HeartbeatAnswersWithoutSuccessDropTheChatAtThe31stTickAndItSignsInAgainAtTheNext) {
  loopback::ChatServerOptions refusing{kKey, kIv};
  refusing.beatCode = 1001;
  chat->SetOptions(refusing);
  OpenChat();
  // The frames that waited for the sign-in may have run a tick already.
  const float already = chatNet()->heartbeatOutTime();
  ASSERT_LT(already, 5.0f);
  // Runs just the seconds still missing, in steps of one. If one tick has passed already, 29 more
  // follow and the counter stands at exactly 30, the last value at which the link is kept.
  RunLive(30.0f - already, 1.0f);
  ASSERT_EQ(chatNet()->heartbeatOutTime(), 30.0f);
  // Three heartbeats reached the server within those 30 ticks, so the counter grew although the
  // client kept sending.
  ASSERT_TRUE(Until([&] { return chat->Beats() == 3; }, loopback::kAnswerCeiling, 0));
  EXPECT_TRUE(chatNet()->IsConnected()) << "30 ticks without a valid answer keep the link";
  RunLive(1.0f, 1.0f);
  EXPECT_FALSE(chatNet()->IsConnected()) << "the 31st drops it";
  // The drop and the new sign-in belong to different ticks: the 31st only closes the link, and
  // this next one starts the connection that signs in as number 2.
  RunLive(1.0f, 1.0f);
  ASSERT_TRUE(Until([&] { return chat->Auths().size() == 2; }, loopback::kAnswerCeiling, 0));
  EXPECT_EQ(chat->AuthConnections()[1], 2);
  EXPECT_TRUE(NetWorkManager::Existing()->IsConnected()) << "the game connection is not touched";
}

TEST_F(PrivateChatTest, APushIsStoredThenAcknowledgedAnnouncedAndMarkedAndARepeatedIdAddsNothing) {
  OpenChat();
  // One push carries a private and a system message, each of which must land in its own table. The
  // doubled quote is part of the text as sent, and it is stored and read back in that doubled
  // form.
  PushChat(MakePush({Private("p-1", Now(), kFriend, kSelf, 1, "it''s me"), System("s-1", Now(), "9999999999")}, 3, 4), 258);
  // The acknowledgement repeats the id of the push. 258 is 256 + 2, so an id cut down to one byte
  // would come back as 2 and fail here.
  EXPECT_EQ(chat->Acks(), (std::vector<std::int64_t>{258}));
  auto rows = Rows("SELECT M_mid, M_msgCont, M_fromId, M_toId FROM PriChatMsg_1001");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(SqlValueText(rows.rows[0][0]), "p-1");
  EXPECT_EQ(SqlValueText(rows.rows[0][1]), "it''s me");
  EXPECT_EQ(Rows("SELECT M_mid FROM SystemMsg_1001").size(), 1u);
  auto cfg = Rows("SELECT M_Pts, M_SysPts, M_LastRec FROM ChatConfig WHERE M_TChild = 1001");
  ASSERT_EQ(cfg.size(), 1u);
  EXPECT_EQ(SqlValueText(cfg.rows[0][0]), "3");
  EXPECT_EQ(SqlValueText(cfg.rows[0][1]), "4");
  // A received push announces itself once, with false. A sent message gives true, which the
  // sending test counts.
  EXPECT_EQ(refreshes, (std::vector<bool>{false}));
  // The red dot reads the sessions' read marks: the partner's session is unread.
  auto flags = RedDotData::chatSessionReadFlags();
  ASSERT_TRUE(flags.has_value());
  EXPECT_NE(std::find(flags->begin(), flags->end(), false), flags->end());
  EXPECT_TRUE(RedDotManager::Instance().IsShowRedDot(RedDotType::PrivateChat, RedDotArgs{}));

  // The same message id comes in under a new push id, 259. Both the table and the list in memory
  // must still hold one entry, so the repeat is recognised by the message's id and not by the
  // push's.
  PushChat(MakePush({Private("p-1", Now(), kFriend, kSelf, 1, "it''s me")}, 3, 4), 259);
  EXPECT_EQ(Rows("SELECT M_mid FROM PriChatMsg_1001").size(), 1u);
  ASSERT_EQ(data()->chatMsgs[kFriend].size(), 1u);
}

// The first push sets the state everything must fall back to: sync points 2 and 0, one private and
// one system row. The refused push would raise them to 8 and 6, so each later check can tell a
// full rollback from a partial one.
TEST_F(PrivateChatTest, APushTheStoreRefusesIsNeitherAcknowledgedNorCountedInTheSyncPoints) {
  OpenChat();
  PushChat(MakePush({Private("ok-1", Now(), kFriend, kSelf, 1, "first"), System("s-0", Now(), "9999999999")}, 2, 0),
           10);
  {
    // The file refuses new message rows from now on, as a full disk would.
    SqlDbCmdCtr other(DbPath());
    // The trigger is kept in the database file, so the store's own connection meets it too. It can
    // be created only once the table exists, which the stored ok-1 ensures. System rows are still
    // accepted, so the absence of s-9 can come only from the rollback.
    other.RunQuery("CREATE TRIGGER refuse BEFORE INSERT ON PriChatMsg_1001 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    other.Close();
  }
  PushChat(MakePush({Private("bad-1", Now(), kOther, kSelf, 1, "lost?"), System("s-9", Now(), "9999999999")}, 8, 6),
           11, false);
  // No acknowledgement is expected, so there is no event to wait for. The sockets are given 50 ms
  // in which a wrong one could still arrive.
  loopback::DrainFor(std::chrono::milliseconds(50));
  EXPECT_EQ(chat->Acks(), (std::vector<std::int64_t>{10}));
  EXPECT_TRUE(log.Contains("could not be stored; not acknowledged"));
  auto cfg = Rows("SELECT M_Pts, M_SysPts FROM ChatConfig WHERE M_TChild = 1001");
  ASSERT_EQ(cfg.size(), 1u);
  EXPECT_EQ(SqlValueText(cfg.rows[0][0]), "2");
  EXPECT_EQ(SqlValueText(cfg.rows[0][1]), "0");
  // Nothing of the push is half written: its system row, stored before the refused one, is gone.
  auto sys = Rows("SELECT M_mid FROM SystemMsg_1001");
  ASSERT_EQ(sys.size(), 1u);
  EXPECT_EQ(SqlValueText(sys.rows[0][0]), "s-0");
  // The failed write must leave the store open and the state in memory as it was, matching the
  // file: one system message, no session for the new partner, and sync point 2.
  ASSERT_TRUE(data()->IsOpen());
  EXPECT_EQ(data()->sysMsgs.size(), 1u);
  // Looked up with count, because operator[] would create the very entry whose absence is checked.
  EXPECT_FALSE(data()->sesDic.count(kOther));
  EXPECT_EQ(data()->config->M_Pts, 2);
  EXPECT_FALSE(data()->msgKeys.count("bad-1")) << "the push can come again";
}

// The good message stands last in the push, behind four that must be passed over. It is stored
// only if each bad one is skipped by itself instead of ending the loop.
TEST_F(PrivateChatTest, PushedBodiesAreTakenOnlyWhenAddressedToTheUserAndBadOnesAreSkipped) {
  OpenChat();
  Chat::Message notJson;
  notJson.set_mid("nj");
  notJson.set_msgtype(1);
  notJson.mutable_msg_content()->set_content_body("{not json");
  Chat::Message unknownKind = Private("k9", Now(), kFriend, kSelf, 1, "x");
  // Apart from its id and text, this message is built just like the good one, so the changed outer
  // kind is the only thing that can keep it out.
  unknownKind.set_msgtype(7);
  PushChat(MakePush({Private("someone-else", Now(), kFriend, kOther, 1, "not for you"), notJson,
                 Private("type9", Now(), kFriend, kSelf, 9, "??"), unknownKind,
                 Private("good", Now(), kFriend, kSelf, 1, "for you")}),
           20);
  auto rows = Rows("SELECT M_mid FROM PriChatMsg_1001");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(SqlValueText(rows.rows[0][0]), "good");
  EXPECT_TRUE(log.Contains("neither to nor from the user"));
  EXPECT_TRUE(log.Contains("does not read"));
  EXPECT_TRUE(log.Contains("of type 9 is skipped"));
  EXPECT_FALSE(data()->sesDic.count(kOther));

  // A body that is not a push at all is acknowledged and dropped.
  chat->PushRaw(loopback::ChatServer::Packet(3, 1, 21, "\xff\xff\xff"));
  // The first of the two acknowledgements belongs to push 20. In the three 0xff bytes the
  // continuation bit is set each time, so the protobuf varint never ends and the parse fails, yet
  // push 21 is acknowledged too.
  ASSERT_TRUE(Until([&] { return chat->Acks().size() == 2; }));
  EXPECT_TRUE(log.Contains("a push does not parse"));
  // Packets that break their bounds are dropped before anything is read.
  chat->PushRaw(std::string(10, '\x01'));
  ASSERT_TRUE(Until([&] { return log.Contains("ChatReceive: dropped a packet of 10 bytes"); }));
  // A packet of the wrong size costs only that packet; the link must survive it.
  EXPECT_TRUE(chatNet()->IsConnected());
}

TEST_F(PrivateChatTest, AMessageGoesOutAsHallFrame221WithItsBodyEncipheredAndTheAnswerSettlesIt) {
  OpenChat();
  // The push from the friend creates the session in sesDic that SetSession needs on the next line.
  PushChat(MakePush({Private("f1", Now(), kFriend, kSelf, 1, "hi")}), 1);
  ASSERT_TRUE(data()->SetSession(data()->sesDic[kFriend]));
  auto msg = chatMsg()->SendMsg("what''s up", PriMsgType::Text);
  ASSERT_NE(msg, nullptr);
  // Two things have to happen: the server receives the message, and its answer removes the message
  // from sendMsgs. Waiting for the first alone could read M_SendSuss before it is settled.
  ASSERT_TRUE(Until([&] { return !SentMessages().empty() && data()->sendMsgs.empty(); }));
  const auto sent = SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target, kFriend);
  PriMsgUserJson me;
  me.name = user()->nickName();
  me.headUrl = user()->faceUrl();
  me.headId = user()->faceDynamicID();
  me.framId = user()->frameid();
  me.bubbleId = user()->bubbleID();
  PriMsgJson expected;
  // The body carries the local row's id. Answers and echoes name the message by it.
  expected.msgId = msg->M_msgId;
  expected.fromId = kSelf;
  expected.toId = kFriend;
  expected.msgType = 1;
  expected.msgCont = "what''s up";
  expected.data = me.ToJson();
  // The JSON is compared as one string, so field order and escaping count as well as the values,
  // and the doubled quote of the text must go out unchanged.
  EXPECT_EQ(sent[0].json, expected.ToJson());
  // The loopback server answered with success.
  EXPECT_EQ(msg->M_SendSuss, 1);
  auto rows = Rows("SELECT M_SendSuss FROM PriChatMsg_1001 WHERE M_msgId = " + std::to_string(msg->M_msgId));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(SqlValueText(rows.rows[0][0]), "1");
  // Compares pointers: the list has to hold the very object SendMsg returned, or the settled state
  // would not show in it.
  EXPECT_EQ(data()->chatMsgs[kFriend].back(), msg);
  EXPECT_EQ(std::count(refreshes.begin(), refreshes.end(), true), 1);
}

TEST_F(PrivateChatTest, TheAnswersCodesGiveSentReplacedContentADeletedChatOrAFailure) {
  struct Case {
    const char* name;
    std::int32_t result, code;
    int sendSuss;  // -1: the chat is gone
    const char* content;
  };
  const Case cases[] = {
      {"success", 1, 0, 1, "hello there"},
      {"content replaced", 0, Dic::ImContentAbnormal, 1, "h***o"},
      {"no longer friends", 0, Dic::ImFriendshipAbnormal, -1, ""},
      {"refused", 0, Dic::ImContentDecryptFail, 0, "hello there"},
  };
  auto o = script->hall().Options();
  // The loopback server would otherwise answer each send with success by itself. With that
  // switched off, the only answer is the one the test gives.
  o.answerImSends = false;
  script->hall().SetOptions(o);
  OpenChat();
  // The cases share one chat and run in order. The third deletes the session, and the push at the
  // start of the fourth creates it again. Each push has its own message id, since a repeated one
  // would add nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PushChat(MakePush({Private(std::string("a-") + c.name, Now(), kFriend, kSelf, 1, "hi")}), 30);
    ASSERT_TRUE(data()->sesDic.count(kFriend));
    data()->SetSession(data()->sesDic[kFriend]);
    auto msg = chatMsg()->SendMsg("hello there", PriMsgType::Text);
    ASSERT_NE(msg, nullptr);
    PriMsgJson back;
    back.msgId = msg->M_msgId;
    back.fromId = kSelf;
    back.toId = kFriend;
    back.msgType = 1;
    back.msgCont = c.content;
    // The outcome depends on the code as well as the result: with result 0, the content code still
    // counts as sent and brings the replaced text, the friendship code removes the chat, and the
    // decrypt code leaves the text and marks a failure.
    Answer(c.result, c.code, back);
    if (c.sendSuss < 0) {
      EXPECT_FALSE(data()->sesDic.count(kFriend));
      // By now three cases have each stored a received and a sent message, so the deletion has to
      // clear six rows, not only the pair of this case.
      EXPECT_EQ(Rows("SELECT M_msgId FROM PriChatMsg_1001").size(), 0u);
      continue;
    }
    EXPECT_FALSE(data()->sendMsgs.count(msg->M_msgId));
    EXPECT_EQ(msg->M_SendSuss, c.sendSuss);
    EXPECT_EQ(msg->M_msgCont, c.content);
    auto rows = Rows("SELECT M_SendSuss, M_msgCont FROM PriChatMsg_1001 WHERE M_msgId = " + std::to_string(msg->M_msgId));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(SqlValueText(rows.rows[0][0]), std::to_string(c.sendSuss));
    EXPECT_EQ(SqlValueText(rows.rows[0][1]), c.content);
  }
}

TEST_F(PrivateChatTest, OneAnswerSettlesOnlyTheMessageItNamesAndALateAnswerStillSettlesItsMessage) {
  auto o = script->hall().Options();
  o.answerImSends = false;
  script->hall().SetOptions(o);
  OpenChat();
  PushChat(MakePush({Private("x1", Now(), kFriend, kSelf, 1, "hi")}), 1);
  data()->SetSession(data()->sesDic[kFriend]);
  auto first = chatMsg()->SendMsg("one", PriMsgType::Text);
  auto second = chatMsg()->SendMsg("two", PriMsgType::Text);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(Until([&] { return SentMessages().size() == 2; }));
  // The second message is answered first, so settling whichever message has waited longest would
  // mark the wrong one.
  Answer(1, 0, SentMessages()[1].body);
  EXPECT_EQ(second->M_SendSuss, 1);
  EXPECT_EQ(first->M_SendSuss, 0);
  EXPECT_TRUE(data()->sendMsgs.count(first->M_msgId)) << "the other message still waits";

  // The first waits past its time-out (15 s of real time) and fails; its answer then comes.
  // The frames that waited for the sockets ran the clock too: the wait is counted from the send.
  const auto realNow = [] { return static_cast<double>(TimeHelper::CurrentClock().realtimeSinceStartup()); };
  const double waited = realNow() - first->sendTime;
  // Keeps the step below positive and clear of the limit, should the sockets have taken unusually
  // long.
  ASSERT_LT(waited, 14.0);
  // Sets the clock to 14.9 s after the send, whatever has passed already: after 0.6 s of waiting
  // it moves on by 14.3. The next step of 0.2 makes it 15.1, so the two checks lie on either side
  // of 15 s without relying on an exact floating-point match.
  clock.Advance(14.9 - waited);
  data()->FailOverTimeSends();
  EXPECT_TRUE(data()->sendMsgs.count(first->M_msgId)) << "not over time at 14.9 s";
  clock.Advance(0.2);
  data()->FailOverTimeSends();
  EXPECT_FALSE(data()->sendMsgs.count(first->M_msgId));
  EXPECT_EQ(first->M_SendSuss, 0);
  // The message has left sendMsgs by now, so the answer must find it in another way and turn the
  // failure into a success, in memory and in its row.
  Answer(1, 0, SentMessages()[0].body);
  EXPECT_EQ(first->M_SendSuss, 1);
  auto rows = Rows("SELECT M_SendSuss FROM PriChatMsg_1001 WHERE M_msgId = " + std::to_string(first->M_msgId));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(SqlValueText(rows.rows[0][0]), "1");
}

TEST_F(PrivateChatTest, AShareToANewPartnerShowsOnceInTheirListAndTheAnswerMarksThatEntrySent) {
  auto o = script->hall().Options();
  o.answerImSends = false;
  script->hall().SetOptions(o);
  OpenChat();
  KorvelDomino::User::PlayerSimpleInfo to;
  to.set_idx(static_cast<int32_t>(kOther));
  to.set_nickname("Ola");
  ChatShareJson share;
  share.Msg = "look";
  // The new partner's session loads their stored messages, the pending share among them.
  auto msg = chatMsg()->SendMsg(to, share);
  ASSERT_NE(msg, nullptr);
  ASSERT_TRUE(Until([&] { return SentMessages().size() == 1; }));
  Answer(1, 0, SentMessages()[0].body);
  // A size of 1 shows that the share is not both loaded from the store and appended again. The
  // pointer check after it shows that the entry is the object the answer updates and not a second
  // copy.
  const auto& list = data()->chatMsgs[kOther];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], msg);
  EXPECT_EQ(list[0]->M_SendSuss, 1);
}

TEST_F(PrivateChatTest, TheOwnEchoUpdatesTheLocalRowInsteadOfAddingASecond) {
  OpenChat();
  PushChat(MakePush({Private("e0", Now(), kFriend, kSelf, 1, "hi")}), 1);
  data()->SetSession(data()->sesDic[kFriend]);
  auto msg = chatMsg()->SendMsg("mine", PriMsgType::Text);
  ASSERT_NE(msg, nullptr);
  ASSERT_TRUE(Until([&] { return data()->sendMsgs.empty(); }));
  const std::int64_t serverTime = Now() + 5000;
  // The push carries msg->M_msgId, which ties the echo to the local row. The time lies 5 s ahead,
  // so the check can tell the server's time from the local one.
  PushChat(MakePush({Private("srv-77", serverTime, kSelf, kFriend, 1, "mine", msg->M_msgId)}), 2);
  auto rows = Rows("SELECT M_mid, M_timeStamp, M_SendSuss FROM PriChatMsg_1001 WHERE M_fromId = 1001");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(SqlValueText(rows.rows[0][0]), "srv-77");
  EXPECT_EQ(SqlValueText(rows.rows[0][1]), std::to_string(serverTime));
  EXPECT_EQ(SqlValueText(rows.rows[0][2]), "1");
  // Two entries: the friend's e0 and the one own message, which the echo updated in place.
  EXPECT_EQ(data()->chatMsgs[kFriend].size(), 2u);
}

}  // namespace
}  // namespace chattest
