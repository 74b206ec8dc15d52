// The Ludo message component's replay queue over the loopback connection, with the test as the
// owner of every animation: it calls NextMsg where a die, a piece or the table would.
#include "games/ludo/ludo_fixture.h"

#include "core/event_manager.h"
#include "core/world_manager.h"
#include "net/network_manager.h"
#include "net/protocol/hall.pb.h"
#include "chat/quick/quick_chat.h"
#include "device/device_context.h"
#include "device/voice/voice_manager.h"
#include "hall/game_data.h"

namespace ludonettest {
namespace {

using namespace Game::Ludo;

// The game is already started and the pieces only record their calls in parts, so a step opened by
// a move stays open until the test calls NextMsg or the queue gives it up.
class LudoQueueTest : public LudoStartedTest {
 protected:
  // Only the piece id differs between moves, which makes it the mark of each message in the
  // recorded lines. The trailing 1 in "ChessMove 0 server 1" is the time set here.
  L::ChessMoveResponse Move(int32_t chessId) const {
    L::ChessMoveResponse m;
    m.set_command(L::LudoGameMapChessMove);
    auto* b = m.add_chessmovebean();
    b->set_chessid(chessId);
    b->set_area(L::Red);
    b->set_gridposition(3);
    m.set_time(1);
    return m;
  }
  std::vector<std::string> Moves() const { return parts.With("ChessMove "); }
};

// Move 0 runs at once and opens a step, and moves 1 to 10 wait. Move 11 would make eleven waiting,
// so the open step is given up and move 1 runs, which leaves 2 to 11 in the queue. The limit keeps
// a lost animation from blocking the table for good.
TEST_F(LudoQueueTest, AnOpenStepHoldsTenMessagesAndTheEleventhGivesItUp) {
  PushLudo(L::LudoGameMapChessMove, Move(0));
  ASSERT_EQ(Moves(), std::vector<std::string>{"ChessMove 0 server 1"});
  for (int i = 1; i <= 10; ++i) PushLudo(L::LudoGameMapChessMove, Move(i));
  EXPECT_EQ(Moves().size(), 1u) << "ten waiting messages keep waiting for the open step";
  EXPECT_EQ(ludoNet()->m_gameMsgs.size(), 10u);
  PushLudo(L::LudoGameMapChessMove, Move(11));
  ASSERT_EQ(Moves().size(), 2u);
  EXPECT_EQ(Moves().back(), "ChessMove 1 server 1") << "the oldest waiting message goes next";
  // The owner of the move finishes it: one message at a time.
  ludoNet()->NextMsg();
  ASSERT_EQ(Moves().size(), 3u);
  EXPECT_EQ(Moves().back(), "ChessMove 2 server 1");
}

TEST_F(LudoQueueTest, SystemTrustIsAppliedAtOnceWhileAStepIsOpen) {
  PushLudo(L::LudoGameMapChessMove, Move(0));
  ASSERT_TRUE(ludoNet()->StepOpen());
  // The operate value decides and not the command: trust and its cancel skip the queue, while the
  // throw further down comes under the same command and has to wait.
  PushLudo(L::LudoGameoperate, Operate(L::SystemTrust, kUserId));
  EXPECT_TRUE(gm()->m_isAuto);
  PushLudo(L::LudoGameoperate, Operate(L::SystemTrustCancel, kUserId));
  EXPECT_FALSE(gm()->m_isAuto);
  // Empty here shows that both trust messages were applied directly and not also queued for a
  // second run.
  EXPECT_TRUE(ludoNet()->m_gameMsgs.empty());
  // A throw waits for the open step.
  std::vector<std::pair<int32_t, int32_t>> thrown;
  EventManager::Instance().LudoDiceThrownEvent.AddListener(
      EventManager::Event02<int32_t, int32_t>::Handler([&](int32_t id, int32_t v) { thrown.emplace_back(id, v); }));
  PushLudo(L::LudoGameoperate, Operate(L::Throw, 2002, 5));
  EXPECT_TRUE(thrown.empty());
  // One call closes the move's step and runs the waiting throw, so the thrown event fires before
  // NextMsg returns.
  ludoNet()->NextMsg();
  EventManager::Instance().LudoDiceThrownEvent.RemoveAllListeners();
  EXPECT_EQ(thrown, (std::vector<std::pair<int32_t, int32_t>>{{2002, 5}}));
  // The die's roll finishes the step.
  EXPECT_TRUE(ludoNet()->StepOpen());
}

// Another player's leave keeps its place behind the running animation, so the board shows events
// in order. The user's own leave cannot wait for a step that may not finish.
TEST_F(LudoQueueTest, TheUsersOwnLeaveLeavesAtOnceAnothersWaitsItsTurn) {
  L::QuitRoomResponse other;
  other.set_command(L::LudoQuitRoom);
  other.set_result(Dic::Success);
  other.set_idx(2002);
  other.set_roomid(kRoom);
  PushLudo(L::LudoGameMapChessMove, Move(0));
  PushLudo(L::LudoQuitRoom, other);
  EXPECT_TRUE(gm()->netleftPlayers.empty());
  ludoNet()->NextMsg();
  EXPECT_EQ(gm()->netleftPlayers, std::vector<int32_t>{2002});
  // The line holds the seat and then the player id; 2002 sits at seat 2.
  EXPECT_TRUE(parts.Has("SetPlayerLeft 2 2002")) << ::testing::PrintToString(parts.lines);
  EXPECT_TRUE(parts.Has("OnPlayerLeft " + N(L::Yellow)));
  // A leave has no animation to wait for, so it finishes its step itself.
  EXPECT_FALSE(ludoNet()->StepOpen());
  // A second leave of the same player changes nothing more.
  parts.Clear();
  // The player is already in netleftPlayers, and that entry keeps the table parts from being told
  // twice.
  PushLudo(L::LudoQuitRoom, other);
  EXPECT_TRUE(parts.lines.empty());

  int quits = 0;
  EventManager::Instance().RoomQuitEvent.AddListener(EventManager::Event00::Handler([&] { ++quits; }));
  // Opens a step again, so the quit event below can only come from a message that passed the queue
  // by.
  PushLudo(L::LudoGameMapChessMove, Move(1));
  L::QuitRoomResponse own = other;
  own.set_idx(kUserId);
  PushLudo(L::LudoQuitRoom, own);
  EventManager::Instance().RoomQuitEvent.RemoveAllListeners();
  EXPECT_EQ(quits, 1);
  // The quit event fires during the push, but the world is left a frame later.
  Frame();
  EXPECT_FALSE(WorldManager::IsLudoWorld());
}

TEST_F(LudoQueueTest, AFailedOperateToastsItsErrorAndTheNextMessageRuns) {
  PushLudo(L::LudoGameMapChessMove, Move(0));
  auto failed = Operate(L::ChooseChess, kUserId);
  failed.set_result(Dic::Failed);
  failed.set_code(static_cast<Dic::ErrorCode>(31006));
  PushLudo(L::LudoGameoperate, failed);
  PushLudo(L::LudoGameMapChessMove, Move(2));
  // Both the failed operate and move 2 are waiting. The failure closes its own step, so this
  // single call gets through to the move.
  ludoNet()->NextMsg();
  // Either the error text or the bare code in the log is accepted.
  EXPECT_TRUE(log.Contains("Too few coins") || log.Contains("31006"));
  EXPECT_EQ(Moves().back(), "ChessMove 2 server 1");
}

TEST_F(LudoQueueTest, PlayersWithoutSeatOrWhoLeftGoStraightOn) {
  // A luck die of an unseated player, a throw of a player who left: the next message runs.
  L::GameBuffUseResponse buff;
  buff.set_command(L::LudoGameBuffUse);
  buff.set_buff(L::LuckDice);
  // 9999 has no seat. The luck die then has nobody to show its gold for and must end its step
  // without a call to any seat.
  buff.set_idx(9999);
  PushLudo(L::LudoGameBuffUse, buff);
  EXPECT_FALSE(parts.Has("UseGold -1"));
  EXPECT_TRUE(parts.With("UseGold").empty());
  EXPECT_FALSE(ludoNet()->StepOpen());
  // The same message for a seated player does reach the table, so the silence above comes from the
  // missing seat.
  buff.set_idx(2002);
  PushLudo(L::LudoGameBuffUse, buff);
  EXPECT_TRUE(parts.Has("UseGold 2"));

  // Marks the player as gone directly, without a leave message, so that just the throw is under
  // test.
  gm()->netleftPlayers.push_back(2002);
  int thrown = 0;
  EventManager::Instance().LudoDiceThrownEvent.AddListener(
      EventManager::Event02<int32_t, int32_t>::Handler([&](int32_t, int32_t) { ++thrown; }));
  PushLudo(L::LudoGameoperate, Operate(L::Throw, 2002, 6));
  EventManager::Instance().LudoDiceThrownEvent.RemoveAllListeners();
  EXPECT_EQ(thrown, 0);
  EXPECT_FALSE(ludoNet()->StepOpen());
  // Runs at once, which proves that neither the luck dice nor the dropped throw left a step
  // behind.
  PushLudo(L::LudoGameMapChessMove, Move(3));
  EXPECT_EQ(Moves().back(), "ChessMove 3 server 1");
}

// After a reconnect the board on screen may be out of date, so moves, grid events and status
// changes are thrown away until a full room state replaces it. Both forms of that state, with and
// without pieces, have to end the mode; otherwise the board would stay frozen.
TEST_F(LudoQueueTest, AfterAReconnectBoardMessagesAreDroppedUntilARoomStateEndsRestoreMode) {
  for (bool withPieces : {true, false}) {
    SCOPED_TRACE(withPieces ? "state with pieces" : "state without pieces");
    // Entering the game already sent a ticket login, so the new one is recognised by the count
    // going up.
    const size_t logins = FramesOf(kLudoMsg, L::LudoTicketLogin);
    KorvelDomino::Hall::MatchInfo match;
    match.set_roomid(kRoom);
    match.set_gameid(10019);
    // Invoking the callback stands in for a real reconnect. Restore mode is on as soon as it
    // returns, before the login has gone over the wire.
    net()->OnConnectedSuccessCallBack.Invoke(match);
    ASSERT_TRUE(ludoNet()->m_isRevert);
    ASSERT_TRUE(Until([&] { return FramesOf(kLudoMsg, L::LudoTicketLogin) > logins; }));
    parts.Clear();
    PushLudo(L::LudoGameMapChessMove, Move(0));
    L::GridEventResponse grid;
    grid.set_command(L::LudoGameMapGridEvent);
    grid.set_chessid(0);
    PushLudo(L::LudoGameMapGridEvent, grid);
    PushLudo(L::LudoGameplayerstatus, Status(2002, L::ThrowStart));
    L::GameMapPropChangeResponse weather;
    weather.set_command(L::LudoGameMapWhetherChange);
    weather.set_weather(L::Rainbow);
    PushLudo(L::LudoGameMapWhetherChange, weather);
    EXPECT_TRUE(Moves().empty());
    EXPECT_TRUE(parts.With("AddPieceGridEvent").empty());
    // The messages were dropped and not queued, so they cannot replay on top of the restored
    // board.
    EXPECT_TRUE(ludoNet()->m_gameMsgs.empty());
    // Weather is not held back by restore mode and still reaches the table.
    EXPECT_TRUE(parts.Has("ShowMapProps " + N(L::Rainbow)));
    PushLudo(L::LudoQuickstart, RoomState({Player(kUserId, 0, L::Red), Player(2002, 1, L::Yellow)}, withPieces));
    EXPECT_FALSE(ludoNet()->m_isRevert);
    PushLudo(L::LudoGameMapChessMove, Move(1));
    EXPECT_EQ(Moves(), std::vector<std::string>{"ChessMove 1 server 1"});
    // Closes the step of move 1, so the second round starts with none open.
    ludoNet()->NextMsg();
  }
}

}  // namespace
}  // namespace ludonettest

namespace ludonettest {
namespace {

using Game::Ludo::LudoNet;

class LudoChooseTest : public LudoTest {};

TEST_F(LudoChooseTest, AChosenPieceMovesAtOnceThenTheChoiceIsSent) {
  EnterByMatch();
  ASSERT_FALSE(HasFatalFailure());
  StartGame();
  L::ChessMoveItem item;
  item.set_chessid(1);
  item.set_area(L::Green);
  item.set_gridposition(9);
  item.set_num(4);
  // The time goes with the die value: 780 for a 4 and 1120 for a 6, but 270 for the same 4 with
  // firstSlot set. The -1 marks a value without an entry, for which the recorded time is 0.
  struct Case {
    int32_t dice;
    bool firstSlot;
    int32_t time;
  } cases[] = {{4, false, 780}, {6, false, 1120}, {4, true, 270}, {9, false, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dice);
    parts.Clear();
    const size_t before = Operates().size();
    ludoNet()->SendChooseChess(1, item, c.dice, c.firstSlot);
    // The piece moves before the server confirms it (no time for a value off the table).
    EXPECT_EQ(parts.With("ChessMove"), std::vector<std::string>{"ChessMove 1 local " + N(c.time < 0 ? 0 : c.time)});
    // The request crosses the loopback connection, so it arrives some frames after the call,
    // unlike the local move checked above.
    ASSERT_TRUE(Until([&] { return Operates().size() > before; }));
    const auto sent = Operates().back();
    EXPECT_EQ(sent.operate(), L::ChooseChess);
    EXPECT_EQ(sent.chessid(), 1);
    EXPECT_EQ(sent.area(), L::Green);
    EXPECT_EQ(sent.gridposition(), 9);
    // The number sent is the die passed in and not the item's own num, which stays 4 while the
    // cases send 6 and 9.
    EXPECT_EQ(sent.choosenum(), c.dice);
    EXPECT_EQ(sent.roomid(), kRoom);
    EXPECT_EQ(sent.idx(), kUserId);
  }
  EXPECT_FALSE(ludoNet()->StepOpen()) << "the local move opens no queue step";
}

class LudoChatPortTest : public LudoStartedTest {
 protected:
  void SetUp() override {
    LudoStartedTest::SetUp();
    if (HasFatalFailure()) return;
    // The send interval is static state, so without the reset the sends of one test could make the
    // flood guard refuse those of the next.
    Trelm::Chat::GMMsgCtrl::ResetSendInterval();
  }
  std::vector<L::GameRoomPlayerChatToAllRequestAndResponse> Chats() const {
    return Sent<L::GameRoomPlayerChatToAllRequestAndResponse>(kLudoMsg, L::LudoPlayerChatAll);
  }
};

TEST_F(LudoChatPortTest, TheTablePortSendsChatAsCommandSeventyUnlessBannedOrTooFast) {
  Trelm::Chat::TableChatPort* port = Trelm::Chat::GMMsgCtrl::CurrentPort();
  ASSERT_NE(port, nullptr);
  ASSERT_TRUE(port->send);
  port->send("Phrase_3", L::Phrase, false);
  ASSERT_TRUE(Until([&] { return Chats().size() == 1; }));
  EXPECT_EQ(Chats()[0].idx(), kUserId);
  EXPECT_EQ(Chats()[0].roomid(), kRoom);
  EXPECT_EQ(Chats()[0].type(), L::Phrase);
  EXPECT_EQ(Chats()[0].msg(), "Phrase_3");
  // The addresses are compared: the port hands out the game manager's own list and not a copy.
  EXPECT_EQ(port->roomChats(), &gm()->m_userChats);
  EXPECT_TRUE(port->sender(2002).seated);
  EXPECT_FALSE(port->sender(9999).known);

  // A chat ban holds everything but a forced line.
  GameData::Inst()->isBanTalk = true;
  port->send("hello", L::Txt, false);
  port->send("forced", L::Txt, true);
  ASSERT_TRUE(Until([&] { return Chats().size() == 2; }));
  // "hello" was sent first, so finding "forced" in second place shows that the banned line was
  // dropped and not just delayed.
  EXPECT_EQ(Chats()[1].msg(), "forced");
  // The ban sits in shared game data and would otherwise also stop the sends below.
  GameData::Inst()->isBanTalk = false;

  // The flood guard: quick sends are refused with a toast.
  for (int i = 0; i < 6; ++i) port->send("spam", L::Txt, false);
  EXPECT_TRUE(log.Contains("Tost key:ChatSendBusy"));
  // Gives the sends that were let through time to arrive before they are counted.
  Run(0.3f);
  // Two lines went out earlier, so eight would mean that none of the six was refused.
  EXPECT_LT(Chats().size(), 2u + 6u);
}

TEST_F(LudoChatPortTest, ChatOfAnotherRoomOrAMutedPlayerIsDropped) {
  L::GameRoomPlayerChatToAllRequestAndResponse line;
  line.set_command(L::LudoPlayerChatAll);
  line.set_idx(2002);
  line.set_roomid(kRoom + 1);
  line.set_msg("other room");
  line.set_type(L::Txt);
  PushLudo(L::LudoPlayerChatAll, line);
  EXPECT_TRUE(gm()->m_userChats.empty());
  line.set_roomid(kRoom);
  gm()->m_mutePlayers.push_back(2002);
  PushLudo(L::LudoPlayerChatAll, line);
  EXPECT_TRUE(gm()->m_userChats.empty());
  gm()->m_mutePlayers.clear();
  // Sender and room are now the same as in the muted case, so the line getting through ties the
  // earlier drops to the room id and the mute list.
  line.set_msg("here");
  PushLudo(L::LudoPlayerChatAll, line);
  ASSERT_EQ(gm()->m_userChats.size(), 1u);
}

}  // namespace
}  // namespace ludonettest

namespace ludonettest {
namespace {

class LudoVoiceTest : public LudoTest {};

TEST_F(LudoVoiceTest, TheVoiceTokenTakesTheServersVoiceSdkAndJoinsItsChannel) {
  EnterByMatch();
  ASSERT_FALSE(HasFatalFailure());
  L::GetAgoraTokenResponse token;
  token.set_command(L::LudoGetAgoraToken);
  token.set_token("voice-tok");
  token.set_cname("ludo-770001");
  token.set_channeltype(Dic::Trtc);
  token.set_appid("1400");
  PushLudo(L::LudoGetAgoraToken, token);
  // The channel type is taken over even though the join itself is refused; the log line below
  // names it as type 2.
  EXPECT_EQ(VoiceManager::Instance().channelType, RTCChannelType::Trtc);
  // The table's scene has no voice adapter: the join is asked for and logged as refused.
  EXPECT_TRUE(log.Contains("VoiceManager.ChangeVoiceRoom: no voice adapter for channel type 2"));
}

TEST_F(LudoVoiceTest, TheVoiceSwitchOffsAreTheTablesInTheLudoWorldAndTheEarlierAnswerAfter) {
  // Serves as the earlier answer. Its id 7 differs from the table's 2002, so each check can tell
  // which source replied.
  device::DeviceContext::tableVoiceOff = [] { return std::map<int32_t, bool>{{7, true}}; };
  EnterByMatch();
  ASSERT_FALSE(HasFatalFailure());
  gm()->roomVoiceOffDict[2002] = true;
  EXPECT_EQ(device::DeviceContext::tableVoiceOff(), (std::map<int32_t, bool>{{2002, true}}));
  Game::Ludo::LudoLogicCtrl::ExitLudoWorld();
  Run(0.5f);
  ASSERT_FALSE(WorldManager::IsLudoWorld());
  EXPECT_EQ(device::DeviceContext::tableVoiceOff(), (std::map<int32_t, bool>{{7, true}}));
  // The hook is static and outlives the test, so the default that reports a missing service is put
  // back.
  device::DeviceContext::tableVoiceOff = device::MissingValue("tableVoiceOff", std::map<int32_t, bool>());
}

}  // namespace
}  // namespace ludonettest
