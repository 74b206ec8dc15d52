// The world chat over the loopback hall server on the fake clock: the join after the hall
// login, the history and limits it brings, sends and their answers, publications, the send
// checks, time-outs, labels, mute, and the managers of a hall world made again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/app_config.h"
#include "core/timer_manager.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "hall/hall_hooks.h"
#include "social/world/world_chat_fixture.h"

namespace worldchattest {
namespace {

using Game::Hall::ChatType;
using Game::Hall::HallHooks;
using Game::Hall::WorldChatRoomState;

TEST_F(WorldChatTest, TheHallLoginJoinsTheChannelWithTheAppVersionOnItsOwnFrameType) {
  // The join has already reached the server when the test body starts, so it is only read back
  // here.
  const auto joins = Sent<C::ChatJoinReq>(kChatJoin, kWorldChatJoin);
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0].version(), AppConfig::Instance().appVersion);
  EXPECT_FALSE(AppConfig::Instance().appVersion.empty());
  EXPECT_EQ(LogIndex("SendJoinWorldMsgChannel is not"), -1);
  EXPECT_FALSE(log.Contains("WorldChatMsgMgr::SendJoinWorldMsgChannel"));
  // A reconnect login joins again.
  logic()->ReconnectLoginHallSuccess();
  // The count includes the first join, so two in all means one new frame.
  EXPECT_TRUE(Until([&] { return Sent<C::ChatJoinReq>(kChatJoin, kWorldChatJoin).size() == 2; }));
}

TEST_F(WorldChatTest, AJoinAnswerFillsBothListsAndTheLimitsAndAnErrorKeepsTheEarlierHistory) {
  // Listening starts before the push because heardOrder is compared in full: both chat events
  // first, then the one for the invitations.
  for (auto id : {UIEventEnum::RefreshWorldChatMsg, UIEventEnum::WorldChatAbridgeMsgRefresh,
                  UIEventEnum::RefreshWorldChatInvitationMsgList})
    Listen(id);
  const std::int64_t now = TimeHelper::GetServerTimeMs();
  // Only the outer type is changed below; the JSON inside still reads as a text line. The join
  // leaves it out by that outer type and, as the size check shows, does not move it to the
  // invitations either.
  C::ChatMsg odd = Line(kOther, 3, "friend room in the chat list", now);
  odd.set_type(C::FriendRoom);
  Join(5, 12, {Line(kOther, 1, "first", now - 1000), odd, Line(kOther, 2, "second", now)},
       {Invitation(kOther, "123456", 77, now)});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "second"}));
  ASSERT_EQ(data()->InvitationMsgList.size(), 1u);
  EXPECT_EQ(data()->InvitationMsgList[0]->roomNo, "123456");
  EXPECT_EQ(data()->InvitationMsgList[0]->roomid, 77);
  EXPECT_EQ(data()->InvitationMsgList[0]->id, kOther);
  EXPECT_EQ(data()->ChatLevelLimit, 5);
  EXPECT_EQ(data()->MsgIntervalLimit, 12);
  EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::RefreshWorldChatMsg, UIEventEnum::WorldChatAbridgeMsgRefresh,
                                                 UIEventEnum::RefreshWorldChatInvitationMsgList}));

  C::ChatJoinRsp refused;
  refused.set_errorcode(KorvelDomino::Dictionary::WorldChatNull);
  // A limit that must not be taken over: with an error code set, the rest of the answer is ignored
  // and the level limit stays 5.
  refused.set_levellimit(40);
  Join(refused);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(data()->InvitationMsgList.size(), 1u);
  EXPECT_EQ(data()->ChatLevelLimit, 5);
  EXPECT_EQ(ToastText(), "Chat is closed");
  EXPECT_TRUE(log.Contains("加入世界聊天频道失败 失败原因 ErrorCode:WorldChatNull"));
}

TEST_F(WorldChatTest, ASendGoesOutWithItsRecordAndItsPublicationConfirmsIt) {
  Join(1, 0);
  Listen(UIEventEnum::RefreshWorldChatMsg);
  // -1 marks a new line; a retry passes the msgId of the line instead. The result is 0 when the
  // message goes out and 1, 2 or 3 when the interval, the level or the empty text refuses it.
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "hello all", -1), 0);
  ASSERT_TRUE(SendArrived(1));
  const C::ChatMsg sent = Sends()[0].msg();
  EXPECT_EQ(sent.type(), C::Txt);
  const auto j = nlohmann::json::parse(sent.content());
  EXPECT_EQ(j.at("id"), kUserId);
  EXPECT_EQ(j.at("content"), "hello all");
  EXPECT_EQ(j.at("state"), 1);
  EXPECT_EQ(j.at("msgType"), 0);
  EXPECT_EQ(j.at("isReSend"), false);
  // The record travels without a card; the server's publication carries the card beside the
  // content.
  EXPECT_TRUE(j.at("playerInfo").is_null());
  EXPECT_TRUE(j.at("sendTime").is_null());
  EXPECT_EQ(j.at("time"), 0);
  EXPECT_TRUE(j.at("msgId").is_number_integer());
  EXPECT_TRUE(j.at("timeOutTick").is_number());
  // Shown at once, in its sending state, with the own card, and the list told to scroll down.
  ASSERT_EQ(data()->ChatMsgList.size(), 1u);
  auto shown = data()->ChatMsgList[0];
  EXPECT_EQ(shown->state, WorldChatSendState::Sending);
  ASSERT_TRUE(shown->playerInfo.has_value());
  EXPECT_EQ(shown->playerInfo->idx(), kUserId);
  ASSERT_EQ(Heard(UIEventEnum::RefreshWorldChatMsg).size(), 1u);
  EXPECT_TRUE(std::any_cast<bool>(Heard(UIEventEnum::RefreshWorldChatMsg)[0]));

  Publish(Echo(TimeHelper::GetServerTimeMs()));
  // The echo has the sender and msgId of the waiting line, so it replaces that line instead of
  // adding a second one.
  ASSERT_EQ(data()->ChatMsgList.size(), 1u);
  EXPECT_EQ(data()->ChatMsgList[0]->state, WorldChatSendState::SendSuccess);
  EXPECT_EQ(data()->ChatMsgList[0]->msgId, j.at("msgId").get<std::int64_t>());
  // A confirmed line must also leave the pending list, or its time-out could still fail it later.
  EXPECT_TRUE(chat()->mSendingMsgList.empty());
}

// What an answer to an own send does, by its code.
TEST_F(WorldChatTest, TheSendAnswerCodesDecideTheLine) {
  struct Case {
    std::int32_t code;
    WorldChatSendState state;
    std::string toast;
    bool banWindow;
  };
  // 10401 leaves the line in its sending state and shows nothing. 10404 fails it and raises the
  // ban event in place of a toast. The other two fail it with the text from the fixture's error
  // table.
  const Case cases[] = {
      {10401, WorldChatSendState::Sending, "", false},
      {10404, WorldChatSendState::SendFialed, "", true},
      {10400, WorldChatSendState::SendFialed, "Chat is closed", false},
      {10403, WorldChatSendState::SendFialed, "Unknown emoji", false},
  };
  Join(1, 0);
  Listen(UIEventEnum::WorldChatTaboo);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A toast left over from an earlier step would be read as the result of this case.
    if (auto* t = Trelm::UIFramwork::ToastManager::Current()) t->HideToast();
    const size_t bans = Heard(UIEventEnum::WorldChatTaboo).size();
    ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "line " + std::to_string(c.code), -1), 0);
    // Each case adds one line and sends one frame, so the length of the list is also the number of
    // sends to wait for.
    ASSERT_TRUE(SendArrived(data()->ChatMsgList.size()));
    // The answer returns the message as it was sent; its msgId leads the client to the line.
    Answer(c.code, Sends().back().msg(), 3, 3600 * 1000);
    EXPECT_EQ(data()->ChatMsgList.back()->state, c.state);
    EXPECT_EQ(ToastText(), c.toast);
    EXPECT_EQ(Heard(UIEventEnum::WorldChatTaboo).size(), bans + (c.banWindow ? 1 : 0));
    // Later sends must not be refused for frequency.
    clock.Advance(0.01);
  }
  const auto ban = std::any_cast<std::string>(Heard(UIEventEnum::WorldChatTaboo).back());
  // A search from position 0 backwards can only match at the start, so this is a prefix test.
  EXPECT_EQ(ban.rfind("Banned: reason 3 until ", 0), 0u) << ban;
  // Only the length of the date is compared, which pins its format without depending on its
  // digits.
  EXPECT_EQ(ban.size(), std::string("Banned: reason 3 until dd/MM/yyyy HH:mm:ss").size()) << ban;
}

TEST_F(WorldChatTest, TheSendChecksRefuseByIntervalThenLevelThenEmptyText) {
  Join(1, 10);
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "one", -1), 0);
  // An invitation between two texts is neither refused nor counted.
  EXPECT_EQ(chat()->SendWorldChatInvitationMsg("555", 9, "2/4"), 0);
  RunLive(3);
  EXPECT_EQ(chat()->SendWorldChatMsg(C::Txt, "two", -1), 1);
  // 10 s less the 3 s gone by leaves 7.
  EXPECT_EQ(ToastText(), "Wait 7 s");
  // Emoji fall under the same interval as texts.
  EXPECT_EQ(chat()->SendWorldChatMsg(C::Emoji, "20001", -1), 1);
  // 3 + 7.5 makes 10.5 s since the first text, just past the limit of 10. The refused tries in
  // between have not restarted the count.
  RunLive(7.5f);
  EXPECT_EQ(chat()->SendWorldChatMsg(C::Txt, "two", -1), 0);
  ASSERT_TRUE(SendArrived(3));
  // The invitation sits between the two texts; the refused sends left no frame.
  EXPECT_EQ(Sends()[1].msg().type(), C::FriendRoom);
  const auto inv = nlohmann::json::parse(Sends()[1].msg().content());
  EXPECT_EQ(inv.at("roomNo"), "555");
  EXPECT_EQ(inv.at("roomid"), 9);
  EXPECT_EQ(inv.at("playerCount"), "2/4");
  EXPECT_TRUE(inv.at("content").is_null());
  // The invitation is not echoed locally.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "two"}));

  // The level comes before the empty text; the user is level 7.
  Join(8, 0);
  EXPECT_EQ(chat()->SendWorldChatMsg(C::Txt, "", -1), 2);
  EXPECT_EQ(ToastText(), "Level 8 needed");
  // The limit is inclusive: at 7 the level 7 user passes, and only then is the text looked at.
  // Blanks and line breaks alone count as empty.
  Join(7, 0);
  EXPECT_EQ(chat()->SendWorldChatMsg(C::Txt, "  \n ", -1), 3);
  EXPECT_EQ(ToastText(), "Say something");
  // Still the three from before, so a refused message never reaches the server.
  EXPECT_EQ(Sends().size(), 3u);
}

TEST_F(WorldChatTest, AnUnconfirmedLineFailsAfterSixtySecondsAndALatePublicationStillConfirmsIt) {
  Join(1, 0);
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "slow", -1), 0);
  ASSERT_TRUE(SendArrived(1));
  // The state is read at 58 s and again at 62 s, on either side of the 60 s limit, which leaves
  // room for a timer that works in ticks.
  RunLive(58);
  EXPECT_EQ(data()->ChatMsgList[0]->state, WorldChatSendState::Sending);
  RunLive(4);
  EXPECT_EQ(data()->ChatMsgList[0]->state, WorldChatSendState::SendFialed);
  Publish(Echo(TimeHelper::GetServerTimeMs()));
  // The line is found again in the chat list although its time-out is over, so it turns to sent
  // and is not doubled.
  ASSERT_EQ(data()->ChatMsgList.size(), 1u);
  EXPECT_EQ(data()->ChatMsgList[0]->state, WorldChatSendState::SendSuccess);

  // Without network the next tick fails it.
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "offline", -1), 0);
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  // Far short of 60 s, so only the missing network can have failed the line.
  RunLive(1.5f);
  // The setting is static and outlives the test, so it is put back before anything else is
  // checked.
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  EXPECT_EQ(data()->ChatMsgList.back()->state, WorldChatSendState::SendFialed);
}

TEST_F(WorldChatTest, AnErrorThenAResendThenItsConfirmationShowSentAndTheResendsTimeOutChangesNothing) {
  Join(1, 0);
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "again", -1), 0);
  ASSERT_TRUE(SendArrived(1));
  Answer(10400, Sends()[0].msg());
  auto shown = data()->ChatMsgList[0];
  ASSERT_EQ(shown->state, WorldChatSendState::SendFialed);
  clock.Advance(0.01);
  // The retry of the line's bubble.
  ASSERT_EQ(chat()->SendWorldChatMsg(shown->msgType, shown->content, shown->msgId), 0);
  // The test plays the bubble's part here and sets the line back to sending by hand once the send
  // is accepted.
  shown->state = WorldChatSendState::Sending;
  ASSERT_TRUE(SendArrived(2));
  const auto resent = nlohmann::json::parse(Sends()[1].msg().content());
  // Passing the line's own msgId marks the message as a resend and keeps that id, which is why the
  // list below does not grow.
  EXPECT_EQ(resent.at("isReSend"), true);
  EXPECT_EQ(resent.at("msgId").get<std::int64_t>(), shown->msgId);
  EXPECT_EQ(data()->ChatMsgList.size(), 1u);
  Publish(Echo(TimeHelper::GetServerTimeMs()));
  ASSERT_EQ(data()->ChatMsgList.size(), 1u);
  EXPECT_EQ(data()->ChatMsgList[0]->state, WorldChatSendState::SendSuccess);
  // The echoed content says isReSend true, yet the stored line ends up with false.
  EXPECT_FALSE(data()->ChatMsgList[0]->isReSend);
  // Longer than the limit counted from either send, so a time-out left behind by the first send or
  // the retry would show up as a failed line.
  RunLive(62);
  EXPECT_EQ(data()->ChatMsgList[0]->state, WorldChatSendState::SendSuccess);
}

// A line timed out, its retry refused by the server: the bubble shows the failure again rather
// than waiting for ever.
TEST_F(WorldChatTest, ARetryOfATimedOutLineThatTheServerRefusesShowsFailed) {
  Join(1, 0);
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "late", -1), 0);
  ASSERT_TRUE(SendArrived(1));
  RunLive(62);
  auto shown = data()->ChatMsgList[0];
  ASSERT_EQ(shown->state, WorldChatSendState::SendFialed);
  // The first send is no longer pending; the refusal of the retry must still reach the line in the
  // chat list.
  ASSERT_TRUE(chat()->mSendingMsgList.empty());
  ASSERT_EQ(chat()->SendWorldChatMsg(shown->msgType, shown->content, shown->msgId), 0);
  shown->state = WorldChatSendState::Sending;
  ASSERT_TRUE(SendArrived(2));
  Answer(10400, Sends()[1].msg());
  EXPECT_EQ(data()->ChatMsgList[0]->state, WorldChatSendState::SendFialed);
}

TEST_F(WorldChatTest, TheListsKeepAHundredAndOnlyTheSameSenderReplacesALine) {
  const std::int64_t now = TimeHelper::GetServerTimeMs();
  Join(1, 0);
  // Goes straight into the data manager without frames. The ids run from 1000 to 1100, and the
  // 101st line pushes out the oldest, so the list runs from n1 to n100.
  for (int i = 0; i < 101; ++i) data()->CaCheWorldChatMsg(chat()->JsonToWorldChatMsgData(Line(kOther, 1000 + i, "n" + std::to_string(i), now)));
  ASSERT_EQ(data()->ChatMsgList.size(), 100u);
  EXPECT_EQ(data()->ChatMsgList.front()->content, "n1");
  EXPECT_EQ(data()->ChatMsgList.back()->content, "n100");
  // Over the wire: the same msgId from the same sender replaces in place...
  Publish(Line(kOther, 1050, "edited", now));
  EXPECT_EQ(data()->ChatMsgList.size(), 100u);
  // Id 1050 was n50, which stands at index 49 now that n0 is gone.
  EXPECT_EQ(data()->ChatMsgList[49]->content, "edited");
  EXPECT_EQ(data()->ChatMsgList.front()->content, "n1");
  // ...and from another sender it is a line of its own: nobody rewrites another's line.
  Publish(Line(kOther + 1, 1060, "not yours", now));
  // n60 stood at index 59. The new line pushed n1 out, so n60 moves to 58 and n2 becomes the
  // first.
  EXPECT_EQ(data()->ChatMsgList[58]->content, "n60");
  EXPECT_EQ(data()->ChatMsgList.back()->content, "not yours");
  EXPECT_EQ(data()->ChatMsgList.front()->content, "n2");

  // An invitation shared twice is listed twice; a join answer marks that room's invitations.
  Publish(Invitation(kOther, "42", 4242, now));
  Publish(Invitation(kOther, "42", 4242, now));
  Publish(Invitation(kOther, "43", 4343, now));
  ASSERT_EQ(data()->InvitationMsgList.size(), 3u);
  // Listening begins after the three publications, so their own refresh events are not counted
  // below.
  Listen(UIEventEnum::RefreshWorldChatInvitationMsgList);
  chat()->ModifyInvitationMsgRoomStateByRoomId(4242, WorldChatRoomState::AlreadyJoin);
  EXPECT_EQ(data()->InvitationMsgList[0]->roomState, WorldChatRoomState::AlreadyJoin);
  EXPECT_EQ(data()->InvitationMsgList[1]->roomState, WorldChatRoomState::AlreadyJoin);
  EXPECT_EQ(data()->InvitationMsgList[2]->roomState, WorldChatRoomState::WaiteJoin);
  // Two entries changed, but the list is told to refresh once.
  EXPECT_EQ(Heard(UIEventEnum::RefreshWorldChatInvitationMsgList).size(), 1u);
}

TEST_F(WorldChatTest, AnotherSendersPublicationWithTheUsersMsgIdConfirmsNothing) {
  Join(1, 0);
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "mine", -1), 0);
  ASSERT_TRUE(SendArrived(1));
  // The JSON inside still has the user's id and msgId; only the card beside it belongs to another
  // player. The sender is taken from the card, so this becomes a line of its own with the id
  // kOther, and the user's line goes on waiting.
  C::ChatMsg forged = Echo(TimeHelper::GetServerTimeMs());
  *forged.mutable_playerinfo() = Card(kOther, "Forger");
  Publish(forged);
  ASSERT_EQ(data()->ChatMsgList.size(), 2u);
  EXPECT_EQ(data()->ChatMsgList[0]->state, WorldChatSendState::Sending);
  EXPECT_EQ(data()->ChatMsgList[0]->id, kUserId);
  EXPECT_EQ(data()->ChatMsgList[1]->id, kOther);
  EXPECT_EQ(chat()->mSendingMsgList.size(), 1u);
}

TEST_F(WorldChatTest, LiveLinesGetALabelOnlyTenMinutesAfterTheLastOne) {
  Join(1, 0);
  const std::int64_t t0 = TimeHelper::GetServerTimeMs();
  Publish(Line(kOther, 1, "a", t0));
  Publish(Line(kOther, 2, "b", t0 + 9 * 60000));
  // Only two minutes after "b" but eleven after "a". The ten minutes count from the last line that
  // got a label, not from the last line, so this one is labelled.
  Publish(Line(kOther, 3, "c", t0 + 11 * 60000));
  ASSERT_EQ(data()->ChatMsgList.size(), 3u);
  EXPECT_EQ(data()->ChatMsgList[0]->sendTime, TimeHelper::FormatClock(t0));
  EXPECT_FALSE(data()->ChatMsgList[1]->sendTime.has_value());
  EXPECT_EQ(data()->ChatMsgList[2]->sendTime, TimeHelper::FormatClock(t0 + 11 * 60000));
  // Invitations keep their own count.
  Publish(Invitation(kOther, "7", 7, t0 + 9 * 60000));
  // The last chat label stands at eleven minutes and the first at zero, so with a shared count
  // this invitation at nine minutes would have none.
  EXPECT_TRUE(data()->InvitationMsgList[0]->sendTime.has_value());
}

// History labels in a fixed zone (UTC+7), the server clock at Wednesday 2025-03-05 10:00.
TEST_F(WorldChatTest, HistoryLabelsRunPerCalendarDate) {
  const TimeHelper::Clock saved = TimeHelper::CurrentClock();
  TimeHelper::Clock fixed = saved;
  // A fixed offset keeps the labels from depending on the time zone of the machine.
  fixed.utcOffsetSeconds = [](std::int64_t) { return std::int64_t{7 * 3600}; };
  fixed.isDaylightSaving = [](std::int64_t) { return false; };
  TimeHelper::SetClock(fixed);
  const auto at = [](int y, int mo, int d, int h, int mi) {
    // Taking off seven hours turns the zone's wall time into a timestamp: 10:00 on 5 March is
    // 03:00 UTC.
    return TimeHelper::DateTimeToTimestamp(core::MakeDateTime(y, mo, d, h, mi), false) - 7 * 3600 * 1000;
  };
  TimeHelper::SetServerTime(at(2025, 3, 5, 10, 0));
  // A blank label and no label are different results: "" means sendTime is set but empty, "-"
  // means it is not set.
  struct Row {
    std::int64_t time;
    std::string label;  // "-" for none
  };
  // The first line of each date gets the label, and a weekday is added unless the date is today.
  // 23:30 on 4 March and 00:05 on 5 March are 35 minutes apart but on two dates, so both have one;
  // 09:59 shares its date with 00:05 and has none, although hours lie between them.
  const Row rows[] = {
      {at(2024, 3, 20, 8, 15), "Wed 08:15:00"},  // an earlier year, a later day of the month
      {at(2024, 3, 20, 9, 0), "-"},
      {at(2025, 3, 4, 23, 30), "Tue 23:30:00"},  // yesterday
      {at(2025, 3, 5, 0, 5), "00:05:00"},        // today
      {at(2025, 3, 5, 9, 59), "-"},
      {at(2025, 3, 7, 12, 0), ""},               // after the server clock
  };
  std::vector<C::ChatMsg> history;
  for (size_t i = 0; i < std::size(rows); ++i) history.push_back(Line(kOther, 100 + i, "h", rows[i].time));
  Join(1, 0, history, {Invitation(kOther, "1", 1, at(2025, 3, 5, 9, 0)), Invitation(kOther, "2", 2, at(2025, 3, 5, 9, 1))});
  // The clock is shared state, so it is put back as soon as the join has made the labels and
  // before an assertion can leave the test.
  TimeHelper::SetClock(saved);
  ASSERT_EQ(data()->ChatMsgList.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    const auto& label = data()->ChatMsgList[i]->sendTime;
    if (rows[i].label == "-") EXPECT_FALSE(label.has_value());
    else EXPECT_EQ(label.value_or("<none>"), rows[i].label);
  }
  // The chat list already has a label for this date, but the invitations count their dates on
  // their own.
  EXPECT_EQ(data()->InvitationMsgList[0]->sendTime.value_or("<none>"), "09:00:00");
  EXPECT_FALSE(data()->InvitationMsgList[1]->sendTime.has_value());
}

TEST_F(WorldChatTest, MuteIsKeptPerUserAndDropsOnlyOtherPlayersLines) {
  Join(1, 0);
  chat()->ModifyWorldChatMuteState(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MuteWorldChatMsg" + std::to_string(kUserId)), 1);
  // The field is turned against the stored setting; the getter still answers true, so it goes by
  // the setting kept for the user.
  chat()->isMaskMessages = false;
  EXPECT_TRUE(chat()->GetWorldChatMuteState());
  Listen(UIEventEnum::RefreshWorldChatMsg);
  Listen(UIEventEnum::WorldChatRedDotUpdate);
  Publish(Line(kOther, 1, "muted away", TimeHelper::GetServerTimeMs()));
  EXPECT_TRUE(data()->ChatMsgList.empty());
  // A muted line raises neither the refresh event nor the red dot.
  EXPECT_TRUE(heardOrder.empty());
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "own", -1), 0);
  ASSERT_TRUE(SendArrived(1));
  Publish(Echo(TimeHelper::GetServerTimeMs()));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"own"}));
  EXPECT_EQ(data()->ChatMsgList[0]->state, WorldChatSendState::SendSuccess);
  // A join while muted stores no history but takes the limits.
  Join(3, 4, {Line(kOther, 5, "history", TimeHelper::GetServerTimeMs())});
  // The user's own line is gone as well, so a join empties the list even when it adds nothing to
  // it.
  EXPECT_TRUE(data()->ChatMsgList.empty());
  EXPECT_EQ(data()->MsgIntervalLimit, 4);
  chat()->ModifyWorldChatMuteState(false);
  // The default of 9 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MuteWorldChatMsg" + std::to_string(kUserId), 9), 0);
}

TEST_F(WorldChatTest, AHallWorldMadeAgainRunsOneTimerAndTheHallsHooksReachTheNewManagers) {
  WorldChatLogicCtrl* first = chat();
  ASSERT_NE(first, nullptr);
  // The id is copied out now because the controller goes with its world, and `first` must not be
  // used after that.
  const std::int32_t firstTimer = first->timerId();
  ASSERT_NE(firstTimer, 0);
  WorldManager::DestroyWorld<Game::Hall::HallWorld>(World::mWorld(), false, false);
  Frame();
  // The old controller's timer went with it.
  EXPECT_FALSE(TimerManager::RemoveTimer(firstTimer));
  CreateHall();
  ASSERT_NE(chat(), nullptr);
  user()->SetLevel(7);
  // Counted after the new hall is made, so the hook's join is exactly one more, whatever was sent
  // before.
  const size_t joins = Sent<C::ChatJoinReq>(kChatJoin, kWorldChatJoin).size();
  HallHooks::joinWorldChatChannel();
  ASSERT_TRUE(Until([&] { return Sent<C::ChatJoinReq>(kChatJoin, kWorldChatJoin).size() == joins + 1; }));
  Join(1, 0);
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "after", -1), 0);
  // Only a running timer of the new controller can fail the line here, so this shows that the
  // time-out works again.
  RunLive(62);
  EXPECT_EQ(data()->ChatMsgList.back()->state, WorldChatSendState::SendFialed);
}

TEST_F(WorldChatTest, BadFramesAreLoggedAtTheBoundaryAndChangeNothing) {
  const std::int64_t now = TimeHelper::GetServerTimeMs();
  Join(1, 0, {Line(kOther, 1, "kept", now)}, {Invitation(kOther, "9", 9, now)});
  const std::string junk = "\x0a\xff\xff\xff";
  // The same undecodable payload goes to the join, publication and answer handlers in turn; the
  // history joined above must survive all three.
  Push(kChatJoin, kWorldChatJoin, junk);
  Push(kChatMsg, kWorldChatPub, junk);
  Push(kChatMsg, kWorldChat, junk);
  EXPECT_TRUE(log.Contains("does not decode"));
  // Content that is no record, and a line without its sender's card, cannot be attributed.
  C::ChatMsg notObject = Line(kOther, 2, "x", now);
  // Valid JSON, but a list: it parses and is then dropped because it is no object.
  notObject.set_content("[1, 2]");
  Publish(notObject);
  C::ChatMsg noCard = Line(kOther, 3, "y", now);
  // The JSON still names a sender, but without the card that is not enough to accept the line.
  noCard.clear_playerinfo();
  Publish(noCard);
  C::ChatMsg wrongKind = Line(kOther, 4, "z", now);
  // An object this time, with a string where msgId has to be a number.
  wrongKind.set_content(R"({"msgId": "four", "content": "z"})");
  Publish(wrongKind);
  C::ChatMsg badInvitation = Invitation(kOther, "9", 9, now);
  badInvitation.set_content("not json");
  Publish(badInvitation);
  // None of the bad publications was stored, and the earlier line and invitation are still there.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(data()->InvitationMsgList.size(), 1u);
  EXPECT_TRUE(log.Contains("content is not a record dropped"));
  EXPECT_TRUE(log.Contains("without its sender card dropped"));
  // An unknown error code toasts as a code and fails the line.
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "odd code", -1), 0);
  ASSERT_TRUE(SendArrived(1));
  Answer(987654, Sends()[0].msg());
  EXPECT_EQ(data()->ChatMsgList.back()->state, WorldChatSendState::SendFialed);
  // A code without a name is logged by its number, where the refused join logs the name
  // WorldChatNull.
  EXPECT_TRUE(log.Contains("世界聊天消息发送失败 失败原因 ErrorCode:987654"));
}

}  // namespace
}  // namespace worldchattest
