// The message manager: its listeners over the world's life, its senders as bytes, the chat
// guards and the report parameters.
#include <gtest/gtest.h>

#include "core/app_config.h"
#include "games/qiuqiu/qiuqiu_fixture.h"
#include "hall/hall_window.h"
#include "hall/mode_select_window.h"
#include "hall/purchase_manager.h"
#include "net/protocol/hall.pb.h"
#include "net/net_event_ctrl.h"

namespace qiuqiutest {
namespace {

using E = UIEventEnum;

// The table is entered before the test body starts, so a test here begins with a live message
// manager and a player in the room.
class QiuQiuMsgTest : public QiuQiuTest {
 protected:
  void SetUp() override {
    QiuQiuTest::SetUp();
    Enter();
    ASSERT_NE(qqMsg(), nullptr);
    // Entering the table raises UI events of its own. They are taken out here because later checks
    // compare the whole heard list, as with the single QQJoinRoom below.
    TakeHeard();
  }
};

TEST_F(QiuQiuMsgTest, TheWorldListensToItsTwentyFourCommandsForItsLifeOnly) {
  const auto& commands = QiuQiuMsgMgr::ListenedCommands();
  ASSERT_EQ(commands.size(), 24u);
  for (pb::QQMsgId c : commands) EXPECT_TRUE(QiuQiuNetEventCtrl::HasListener(c)) << c;
  // A request travels from client to server, so the world has no listener for it.
  EXPECT_FALSE(QiuQiuNetEventCtrl::HasListener(pb::QQMsgId_OperateActionRequest));
  pb::SeverCloseNotify close;
  close.set_roomid(kRoom);
  Server(pb::QQMsgId_SeverCloseNotify, close);
  ASSERT_TRUE(WorldManager::IsHallWorld());
  for (pb::QQMsgId c : commands) EXPECT_FALSE(QiuQiuNetEventCtrl::HasListener(c)) << c;
  // The hall's two entries stay.
  EXPECT_TRUE(QiuQiuNetEventCtrl::HasListener(pb::QQMsgId_JoinRoomSelfNotify));
  EXPECT_TRUE(QiuQiuNetEventCtrl::HasListener(pb::QQMsgId_JoinRoomResponse));
  // A frame for the gone world finds no listener.
  TakeHeard();
  // The data manager goes away together with the listeners, so a tip that still reached a handler
  // would work on a null DataMgr.
  pb::OperateTipNotify tip;
  tip.set_userid(kSelf);
  tip.set_roomid(kRoom);
  Server(pb::QQMsgId_OperateTipNotify, tip);
  EXPECT_TRUE(TakeHeard().empty());
  EXPECT_EQ(QiuQiuWorld::DataMgr, nullptr);
}

TEST_F(QiuQiuMsgTest, ASecondRegistrationKeepsTheFirstListenerAndLogsOnce) {
  int stolen = 0;
  // The world registered this command on entering. The lambda holds a reference to a local
  // counter, so it must be turned away and not stored in place of the first listener.
  QiuQiuNetEventCtrl::AddListener(pb::QQMsgId_JoinRoomNotify, [&](const auto&) { ++stolen; });
  EXPECT_EQ(log.Count("JoinRoomNotify事件已经添加监听者,请勿重复添加！"), 1u);
  pb::JoinRoomNotify join;
  join.set_roomid(kRoom);
  *join.add_joinplayer() = Player(2005, 6);
  Server(pb::QQMsgId_JoinRoomNotify, join);
  EXPECT_EQ(stolen, 0);
  // Exactly one event: the first listener is still called, and called once.
  EXPECT_EQ(TakeHeard(), std::vector<E>{E::QQJoinRoom});
}

TEST_F(QiuQiuMsgTest, TheArrangementAnswerIsParsedAndDropped) {
  pb::OperateCompareResponse answer;
  answer.set_errmsg(KorvelDomino::Dictionary::GameHasEnd);
  const auto before = data()->seatPlayers.size();
  Server(pb::QQMsgId_OperateCompareResponse, answer);
  // The byte 0x08 is the key of field 1 as a varint with no value after it, so the body is cut
  // short. The full answer sent before it parses, which is why the log count stays at one.
  Push(kQQ, pb::QQMsgId_OperateCompareResponse, std::string("\x08", 1));
  EXPECT_TRUE(TakeHeard().empty());
  EXPECT_EQ(data()->seatPlayers.size(), before);
  EXPECT_EQ(log.Count("OperateCompareResponse body does not parse"), 1u);
}

TEST_F(QiuQiuMsgTest, EverySenderWritesItsRequest) {
  // The expected text lists field numbers in wire order, which differs from the argument order:
  // SendSitDownReq(kRoom, 6) gives seat 6 as field 1 and room 777 as field 2. The compare flags
  // are one packed field printed as octal escapes, so 27 appears as \033. The false passed to
  // SendExitReq leaves no field in the body.
  struct Row {
    std::function<void()> send;
    pb::QQMsgId command;
    std::string raw;
  } rows[] = {
      {[&] { qqMsg()->SendOperateActionReq(3, 450); }, pb::QQMsgId_OperateActionRequest, "1: 3\n2: 450\n"},
      {[&] { qqMsg()->SendOperateCompareReq({4, 1, 27, 3}); }, pb::QQMsgId_OperateCompareRequest,
       "1: \"\\004\\001\\033\\003\"\n"},
      {[&] { qqMsg()->SendExitReq(2, false); }, pb::QQMsgId_OperateExitRequest, "1: 2\n"},
      {[&] { qqMsg()->SendSitDownReq(kRoom, 6); }, pb::QQMsgId_SitDownRequest, "1: 6\n2: 777\n"},
      {[&] { qqMsg()->SendChangeCarryBetsReq(kRoom, 8000, true); }, pb::QQMsgId_ChangeCarryBetsRequest,
       "1: 8000\n2: 1\n3: 777\n"},
      {[&] { qqMsg()->SendChatEmojiReq(2, "smile_3"); }, pb::QQMsgId_ChatEmojiRequest, "1: 2\n2: \"smile_3\"\n3: 777\n"},
      {[&] { qqMsg()->SendRefreshCoinsReq(); }, pb::QQMsgId_RefreshCoinsRequest, "1: 777\n"},
      {[&] { qqMsg()->SendCancelBeforeExitReq(3); }, pb::QQMsgId_CancelBeforeExitRequest, "1: 777\n2: 3\n"},
  };
  for (const auto& row : rows) {
    row.send();
    const auto bodies = ClientBodies(row.command, 1);
    // No two rows share a command, so one body per command is the right count. A second row for
    // the same command would break this check.
    ASSERT_EQ(bodies.size(), 1u) << row.command;
    EXPECT_EQ(DecodeRaw(bodies[0]), row.raw) << row.command;
  }
  EXPECT_TRUE(log.Contains("code:3   betsvalue:450"));
  EXPECT_TRUE(log.Contains("ExitRequest:2"));
  EXPECT_TRUE(log.Contains("SitSeat:6"));
  EXPECT_TRUE(log.Contains("carryBets:8000   autoAddBets:True"));
  // A completed purchase asks for the balance.
  PurchaseManager::OnPurchaseCompleted().Invoke();
  // The count runs over the whole test: one request came from the table of senders, the second
  // from the purchase.
  EXPECT_EQ(ClientBodies(pb::QQMsgId_RefreshCoinsRequest, 2).size(), 2u);
}

TEST_F(QiuQiuMsgTest, TheChatBanRefusesSilentlyAndTheFloodGuardShowsItsToast) {
  // The flag sits on a singleton and is cleared again before the flood part, as otherwise the ban
  // would refuse those sends first. The refused message also uses up none of the five allowed
  // ones.
  GameData::Instance().isBanTalk = true;
  qqMsg()->SendChatEmojiReq(1, "hi");
  EXPECT_TRUE(log.Contains("禁言状态下禁止发送任何消息"));
  EXPECT_FALSE(log.Contains("Tost key:"));
  GameData::Instance().isBanTalk = false;
  // Five sends in quick succession pass, the sixth is refused with the toast.
  for (int i = 0; i < 6; ++i) {
    // Sends fall at 0.0, 0.1 and so on to 0.5 seconds, so the sixth comes half a second after the
    // first.
    qqMsg()->SendChatEmojiReq(1, "k" + std::to_string(i));
    Frame(0.1f);
  }
  EXPECT_EQ(log.Count("Tost key:ChatSendBusy"), 1u);
  EXPECT_EQ(ClientBodies(pb::QQMsgId_ChatEmojiRequest, 5).size(), 5u);
  // Three seconds after the last allowed send it passes again.
  Run(3.0f);
  // The last allowed send was at 0.4 seconds and the clock now stands at about 3.6, so roughly 3.2
  // seconds have passed.
  qqMsg()->SendChatEmojiReq(1, "later");
  EXPECT_EQ(ClientBodies(pb::QQMsgId_ChatEmojiRequest, 6).size(), 6u);
}

TEST_F(QiuQiuMsgTest, ReportsCarryTheGameAndTheHandIndex) {
  EXPECT_EQ(qqMsg()->GetBaseReportDic(), (std::map<std::string, std::string>{{"gid", "10023"}, {"jid", "41"}}));
  EXPECT_EQ(qqMsg()->GetBaseReportDic("on"),
            (std::map<std::string, std::string>{{"gid", "10023"}, {"jid", "41"}, {"open", "on"}}));
  qqMsg()->ReportClickEvent(10088, "on");
  // The report arrives some time after the call, so the test waits for it before reading.
  ASSERT_TRUE(Until([&] { return !Report(10088).is_null(); }));
  const std::string report = Report(10088).dump();
  EXPECT_NE(report.find("10023"), std::string::npos) << report;
  // The quotes are part of the search: the hand index has to travel as a JSON string, and a bare
  // number 41 would not match.
  EXPECT_NE(report.find("\"41\""), std::string::npos) << report;
}

TEST_F(QiuQiuMsgTest, TheServerDisconnectPassesItsReasonOnUnchanged) {
  pb::OutGameNotify out;
  out.set_reason(pb::GmOut);
  Server(pb::QQMsgId_OutGameNotify, out);
  // The notice and the log use two different enums. The number is carried across as it is, so
  // value 2 is printed under its name in the hall's OutReason.
  EXPECT_TRUE(log.Contains("服务端主动断开客户端..." + KorvelDomino::Hall::OutReason_Name(KorvelDomino::Hall::OutReason(2))));
}

TEST_F(QiuQiuMsgTest, AReconnectWithoutAMatchLeavesTheTableForTheHall) {
  // An empty MatchInfo stands for a player with no running match, so there is no room to rejoin
  // and no join request may go out.
  qqMsg()->OnConnectedSuccess(KorvelDomino::Hall::MatchInfo());
  EXPECT_TRUE(WorldManager::IsHallWorld());
  EXPECT_EQ(QiuQiuWorld::DataMgr, nullptr);
  // Without playing again: the hall window, no mode selection.
  EXPECT_NE(ui().GetWindw<Game::Hall::HallWindow>(), nullptr);
  EXPECT_EQ(ui().GetWindw<Game::Hall::ModeSelectWindow>(), nullptr);
  EXPECT_EQ(ClientBodies(pb::QQMsgId_JoinRoomRequest, 0).size(), 0u);
}

}  // namespace
}  // namespace qiuqiutest
