// The Ludo room as the game manager keeps it: the entry's room record, seats by colour, the
// colour select, player records, chat, mute, the report map and leaving.
#include <filesystem>
#include <fstream>

#include "core/event_manager.h"
#include "engine/player_prefs.h"
#include "games/ludo/game_manager_fixture.h"
#include "platform/android_bridge.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"

namespace gamemgrtest {
namespace {

// The entry alone is enough to fill the shared LDRoomInfo and the manager's own maps. No colour
// select is sent in this test.
TEST_F(GameManagerTest, TheEntryFillsTheRoomRecordAndTheModeFollowsTheSeatedCount) {
  // Each row is player id, seat number and colour, with an optional name as a fourth value. Colour
  // 4 stands for a player without a colour on the board.
  Enter({{kUserId, 0, 1}, {2002, 1, 2}, {3003, -1, 4}});
  const LDRoomInfo& r = GameData::Instance().m_ldRoomInfo;
  EXPECT_EQ(r.roomId, kRoomId);
  EXPECT_EQ(r.gameType, 2);
  EXPECT_EQ(r.gameGroup, 1);
  EXPECT_TRUE(r.isPropMode);
  EXPECT_EQ(r.status, L::GameIng);
  EXPECT_EQ(r.showRoomId, 4455);
  EXPECT_EQ(r.sceneId, 3);
  EXPECT_EQ(r.cost, 100);
  EXPECT_EQ(r.expFight, 7);
  // The end values form a set, not a threshold: 20 and 50 match, while 30, which lies between
  // them, does not.
  EXPECT_TRUE(r.IsEndExp(20));
  EXPECT_TRUE(r.IsEndExp(50));
  EXPECT_FALSE(r.IsEndExp(30));
  ASSERT_NE(r.players, nullptr);
  EXPECT_EQ(r.players->player_size(), 3);
  ASSERT_NE(r.gameData, nullptr);
  EXPECT_EQ(r.gameData->chess(0).chessid(), 5);
  // The spectator (seat number -1) is known but not counted.
  EXPECT_EQ(r.playerNum, 2);
  EXPECT_EQ(GameData::Instance().GetCurGameMode(), GameMode::LUDO_2V2);
  EXPECT_EQ(mgr->m_roomId, kRoomId);
  // The local colour comes from the user's own row in the entry, {kUserId, 0, 1}.
  EXPECT_EQ(mgr->m_meArea, 1);
  // The player and head maps hold the spectator too, so their size is 3 while playerNum is 2. Code
  // that needs the seated count must not take it from these maps.
  EXPECT_EQ(mgr->m_playerSitted.size(), 3u);
  EXPECT_EQ(mgr->m_headInfos.size(), 3u);
  EXPECT_TRUE(log.Contains("Cost>>>>>>>>>>>>>>>>>>>>100"));
}

// One row of the seat table: seatOfColour is indexed by colour and holds the view seat expected
// for it, with seat 0 belonging to the local player.
struct SeatCase {
  const char* name;
  int32_t localColour;  // 4: colours not given yet
  std::array<int32_t, 4> seatOfColour;
};

// The expected seats follow (colour - local + 4) % 4. With local colour 1, colour 0 gives (0 - 1 +
// 4) % 4 = 3 and colour 2 gives 1. The value 4 for "not given yet" yields the same seats as local
// colour 0.
TEST_F(GameManagerTest, EachColourSitsAtItsViewSeatCountedFromTheLocalColour) {
  const SeatCase cases[] = {
      {"local Green", 1, {3, 0, 1, 2}},
      {"local Red", 0, {0, 1, 2, 3}},
      {"local Blue", 3, {1, 2, 3, 0}},
      {"before colours", 4, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // ViewSeat is checked against m_meArea alone, set by hand, before any player is in the room.
    mgr->m_meArea = c.localColour;
    for (int32_t colour = 0; colour < 4; ++colour) EXPECT_EQ(mgr->ViewSeat(colour), c.seatOfColour[colour]);
  }

  // Through the colour select: the user on Green, the others take seats 1, 2 and 3.
  Enter({{kUserId, 0, 4}, {2002, 1, 4}, {3003, 2, 4}, {4004, 3, 4}});
  // Drops what the entry recorded, so the calls checked below come from the colour select.
  calls.Clear();
  Colours({{kUserId, 1}, {2002, 2}, {3003, 3}, {4004, 0}});
  EXPECT_EQ(mgr->GetPlayerSitId(kUserId), 0);
  EXPECT_EQ(mgr->GetPlayerSitId(2002), 1);
  EXPECT_EQ(mgr->GetPlayerSitId(3003), 2);
  EXPECT_EQ(mgr->GetPlayerSitId(4004), 3);
  // An id the room does not know gets -1, which cannot be mistaken for seat 0, the user's own.
  EXPECT_EQ(mgr->GetPlayerSitId(9999), -1);
  // The recorded line reads head seat, player id, colour, and a last mark that is "-" here and
  // "friend" at a friend-room table. Comparing the whole list also proves that the head is filled
  // just once.
  EXPECT_EQ(calls.With("head1 SetBasicInfo"), (std::vector<std::string>{"head1 SetBasicInfo 2002 2 -"}));
  EXPECT_EQ(calls.With("head3 SetBasicInfo"), (std::vector<std::string>{"head3 SetBasicInfo 4004 0 -"}));
  EXPECT_TRUE(calls.Has("head0 ShowLocalFrame 1"));
  EXPECT_TRUE(calls.Has("TurnBoard 1"));
  // A die line gives the seat before the colour: seat 0, colour 1, player 1001. The pieces line
  // below puts the player id first and the seat after it.
  EXPECT_TRUE(calls.Has("dice SetDiceInfo 0 1 1001 local"));
  EXPECT_TRUE(calls.Has("dice SetDiceInfo 2 3 3003 -"));
  EXPECT_TRUE(calls.Has("pieces InsPieces 4004 3 12004"));
  EXPECT_TRUE(mgr->isStart);
  EXPECT_TRUE(mgr->m_chessBoardReady);
}

// The seat formula wraps, so an off-board colour would land on a real seat and collide with its
// owner. The colour has to be checked before the seat is worked out.
TEST_F(GameManagerTest, AColourOffTheBoardGetsNoSeatNoHeadAndNoDie) {
  // The user on Green: without the check, Orange (4) would take Red's seat 3.
  Enter({{kUserId, 0, 1}, {2002, 1, 4}, {3003, 2, 3}});
  calls.Clear();
  Colours({{kUserId, 1}, {2002, 4}, {3003, 3}});
  EXPECT_EQ(mgr->GetPlayerSitId(2002), -1);
  EXPECT_EQ(mgr->GetPlayerSitId(3003), 2);
  // Scans every recorded call, whatever part it went to, so a new call that lets the seatless
  // player through fails here as well.
  for (const auto& line : calls.lines) EXPECT_EQ(line.find("2002"), std::string::npos) << line;
  EXPECT_TRUE(log.Contains("colour 4 of player 2002 has no seat"));
  EXPECT_TRUE(log.Contains("ludo player 2002 has the colour 4: no seat"));
  // The entry gave no MVP record for that player either.
  for (const auto& [colour, rec] : mgr->m_mvpInfos) EXPECT_NE(rec.playerId, 2002);
  // A status about that player changes no turn.
  mgr->PlayerStatusChanged(Status(2002, L::ThrowStart));
  // The turn stays unset because the status names a player without a seat. The count must not
  // start for seat -1.
  EXPECT_EQ(mgr->m_activeSitId, -1);
  EXPECT_TRUE(calls.With("StartCount").empty());

  // With the user on Red, the off-board colour would have been given seat 4.
  mgr->OnQuitRoom();
  // Colour 7 shows that the check covers a range and not just the value 4.
  Enter({{kUserId, 0, 0}, {2002, 1, 7}});
  calls.Clear();
  Colours({{kUserId, 0}, {2002, 7}});
  EXPECT_EQ(mgr->GetPlayerSitId(2002), -1);
  // One die remains, the user's own.
  EXPECT_TRUE(calls.With("dice SetDiceInfo").size() == 1u);
}

// A repeated entry must replace the stored show info without adding a record or announcing the
// player again.
TEST_F(GameManagerTest, ASecondEntryOfAPlayerUpdatesItsRecordInPlace) {
  Enter({{kUserId, 0, 0}, {2002, 1, 1}});
  int spectatorsAdded = 0;
  auto& ev = EventManager::Instance();
  // Counts joins only. A leave arrives through the same event with joined set to false.
  auto counter = [&](bool joined, int32_t, const L::PlayerShowInfo*) { spectatorsAdded += joined ? 1 : 0; };
  EventManager::TypedEvent<bool, int32_t, const L::PlayerShowInfo*>::Handler h(counter);
  ev.SpectatorChangeEvent.AddListener(h);

  mgr->OnPlayerEnter(Wire(Show({5005, -1, 4, "Watcher"})));
  mgr->OnPlayerEnter(Wire(Show({5005, -1, 4, "Renamed"})));
  mgr->OnPlayerEnter(Wire(Show({2002, 1, 1, "Again"})));
  // The handler refers to locals of this test while the event manager is a shared instance, so it
  // has to be removed before the test ends.
  ev.SpectatorChangeEvent.RemoveListener(h);

  // 5005 entered twice but was announced once. 2002 is seated and adds nothing to the count.
  EXPECT_EQ(spectatorsAdded, 1);
  // A spectator has no colour; that is no fault.
  EXPECT_FALSE(log.Contains("has the colour"));
  EXPECT_EQ(mgr->m_playerSitted.size(), 3u);
  EXPECT_EQ(mgr->m_headInfos.size(), 3u);
  EXPECT_EQ(mgr->m_playerSitted.at(5005).showInfo->fplayerinfo().nikename(), "Renamed");
  EXPECT_EQ(mgr->m_headInfos.at(2002).showInfo->fplayerinfo().nikename(), "Again");
  // The result tells whether the player already had a head record: true for 2002, false for 6006,
  // who is new.
  EXPECT_TRUE(mgr->AddHeadInfo(Show({2002, 1, 1}), true));
  EXPECT_FALSE(mgr->AddHeadInfo(Show({6006, 2, 2}), true));
}

// One chat line, with the setting in force when it arrives and the name it should carry.
struct ChatCase {
  const char* name;
  bool chatOff;
  int32_t sender;
  std::string expectedName;  // empty: the line is dropped
};

// The setting is tested against the sender, so the user's own line passes in both states. A sender
// without a record is named "player" plus the id.
TEST_F(GameManagerTest, ChatLinesNameTheirSenderAndTheChatOffSettingKeepsOnlyOwnLines) {
  Enter({{kUserId, 0, 0}, {2002, 1, 1, "Bob"}});
  Colours({{kUserId, 0}, {2002, 1}});
  const ChatCase cases[] = {
      {"own line", false, kUserId, "Me"},
      {"known player", false, 2002, "Bob"},
      {"unknown sender", false, 8080, "player8080"},
      {"own line, chat off", true, kUserId, "Me"},
      {"other line, chat off", true, 2002, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The key ends in the user's id, so the setting belongs to one account.
    engine::PlayerPrefs::SetInt("gameChatOff" + S(kUserId), c.chatOff ? 1 : 0);
    mgr->m_userChats.clear();
    calls.Clear();
    L::GameRoomPlayerChatToAllRequestAndResponse m;
    m.set_idx(c.sender);
    m.set_roomid(kRoomId);
    m.set_msg("hello");
    mgr->OnPlayerChatAll(Wire(m), false);
    if (c.expectedName.empty()) {
      EXPECT_TRUE(mgr->m_userChats.empty());
      // A dropped line must leave no trace on the table either: no bubble and no unread count.
      EXPECT_TRUE(calls.lines.empty());
      continue;
    }
    ASSERT_EQ(mgr->m_userChats.size(), 1u);
    EXPECT_EQ(mgr->m_userChats[0].senderName, c.expectedName);
    EXPECT_EQ(mgr->m_userChats[0].text, "hello");
  }
  // The last row leaves chat switched off, which would drop Bob's line below.
  engine::PlayerPrefs::SetInt("gameChatOff" + S(kUserId), 0);

  // The known seated sender's bubble, the unread count of others' lines.
  mgr->msgCount = 0;
  calls.Clear();
  L::GameRoomPlayerChatToAllRequestAndResponse bob;
  // No room id is set on this message, and the line is still expected to arrive. A line naming a
  // different room is a separate case.
  bob.set_idx(2002);
  bob.set_msg("hi");
  mgr->OnPlayerChatAll(Wire(bob), false);
  // Bob has colour 1 and the user colour 0, so his bubble belongs to head 1.
  EXPECT_TRUE(calls.Has("head1 ShowBubble hi"));
  EXPECT_TRUE(calls.Has("RefreshMsgCount 1"));
}

TEST_F(GameManagerTest, WithOneHundredAndOneLinesANewLineDropsTheOldest) {
  Enter({{kUserId, 0, 0}});
  // Fills the list directly with line0 to line100, so the next message meets a full list.
  for (int32_t i = 0; i < 101; ++i) mgr->m_userChats.emplace_back(7, "line" + S(i), "x");
  L::GameRoomPlayerChatToAllRequestAndResponse m;
  m.set_idx(kUserId);
  m.set_msg("newest");
  mgr->OnPlayerChatAll(Wire(m), false);
  // line0 goes and "newest" comes in: 101 - 1 + 1 = 101. The second message removes line1 in the
  // same way, which leaves line2 in front.
  ASSERT_EQ(mgr->m_userChats.size(), 101u);
  EXPECT_EQ(mgr->m_userChats.front().text, "line1");
  EXPECT_EQ(mgr->m_userChats.back().text, "newest");
  mgr->OnPlayerChatAll(Wire(m), false);
  EXPECT_EQ(mgr->m_userChats.size(), 101u);
  EXPECT_EQ(mgr->m_userChats.front().text, "line2");
}

// The mute list lives in memory and in a file. MutePlayer changes both, and the colour select
// loads the file again.
TEST_F(GameManagerTest, MutingAPlayerWritesTheKeptMuteListAndAColourSelectReadsItBack) {
  Enter({{kUserId, 0, 0}, {2002, 1, 1}, {3003, 2, 2}});
  mgr->MutePlayer(3003, true);
  mgr->MutePlayer(2002, true);
  mgr->MutePlayer(2002, false);
  EXPECT_EQ(mgr->m_mutePlayers, (std::vector<int32_t>{3003}));
  // The file must be complete when MutePlayer returns. A single id is stored bare, with no
  // separator or line end.
  std::ifstream in(GameData::MuteFilePath(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "3003");

  // The next run's room reads the list: the muted player's voice toggle is off.
  mgr->m_mutePlayers.clear();
  calls.Clear();
  Colours({{kUserId, 0}, {2002, 1}, {3003, 2}});
  // The list has to be read before the heads get their voice state, or the muted player would show
  // as on.
  EXPECT_TRUE(calls.Has("head2 SetVoice off"));
  EXPECT_TRUE(calls.Has("head1 SetVoice on"));
  EXPECT_EQ(mgr->m_mutePlayers, (std::vector<int32_t>{3003}));
}

// "jid" is in the map either way. The flag adds "gid" and changes nothing else.
TEST_F(GameManagerTest, TheReportMapNamesTheGameOnlyWhenAsked) {
  Enter({{kUserId, 0, 0}});
  EXPECT_EQ(mgr->GetBaseReportDic(true),
            (std::map<std::string, std::string>{{"gid", "LUDO"}, {"jid", "777001"}}));
  EXPECT_EQ(mgr->GetBaseReportDic(false), (std::map<std::string, std::string>{{"jid", "777001"}}));
}

// Leaving can be triggered by the quit event and by a direct call, so a second pass over cleared
// state must change nothing.
TEST_F(GameManagerTest, LeavingTwiceLeavesTheSameEmptyState) {
  Enter({{kUserId, 0, 0}, {2002, 1, 1}});
  Colours({{kUserId, 0}, {2002, 1}});
  // This and the next lines make the fields differ from their empty values, so a reset that misses
  // one shows up below.
  mgr->SetRethrowInfo(5, 2, {10, 20}, 1, 0);
  mgr->m_mutePlayers = {2002};
  mgr->netleftPlayers = {2002};
  mgr->m_netComplete[0] = kUserId;
  mgr->m_comboCount = 2;
  mgr->m_isWatching = true;

  // The checks below read this tuple by position. A new field belongs at the end, or the std::get
  // indices shift.
  auto snapshot = [this] {
    const auto* m = mgr;
    return std::make_tuple(m->m_roomId, m->m_playerSitted.size(), m->m_headInfos.size(), m->m_mvpInfos.size(),
                           m->m_userChats.size(), m->m_meArea, m->m_gameStatus, m->m_mePlayerId, m->m_watchplayerId,
                           m->m_isWatching, m->m_chessBoardReady, m->isStart, m->m_remain, m->m_turnRemain,
                           m->m_mutePlayers.size(), m->netleftPlayers.size(), m->m_netComplete.size(),
                           m->m_comboCount, m->m_startRethrowDia, m->m_rethrowInfo.reThrowCosts.size());
  };
  // The first leave goes through the event, which proves that the manager listens to it. The
  // second is a direct call.
  EventManager::Instance().QuitRoomEvent.Invoke();
  const auto first = snapshot();
  mgr->OnQuitRoom();
  EXPECT_EQ(snapshot(), first);
  EXPECT_EQ(std::get<0>(first), 0);
  EXPECT_EQ(std::get<1>(first), 0u);
  // The empty state is not all zeros: the local colour returns to 4 (not given), the watched
  // player to -1 and m_remain to 11.
  EXPECT_EQ(std::get<5>(first), 4);
  EXPECT_EQ(std::get<6>(first), L::GameEnd);
  EXPECT_EQ(std::get<8>(first), -1);
  EXPECT_FALSE(std::get<9>(first));
  EXPECT_EQ(std::get<12>(first), 11);
  EXPECT_EQ(std::get<14>(first), 0u);
  EXPECT_EQ(std::get<19>(first), 0u);
  // The shared room record is cleared by the quit as well.
  EXPECT_EQ(GameData::Instance().m_ldRoomInfo.roomId, 0);
}

}  // namespace
}  // namespace gamemgrtest

namespace gamemgrtest {
namespace {

// One case of the microphone request: who is at the table, the stored denial, and whether a
// request is expected.
struct MicCase {
  const char* name;
  bool watching;
  int32_t firstDeny;
  bool asked;
};

TEST_F(GameManagerTest, TheBoardShownAsksForTheMicrophoneASecondLaterUnlessWatchingOrDeniedBefore) {
  const MicCase cases[] = {
      {"player", false, 0, true},
      {"denied before", false, 1, false},
      {"watcher", true, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaving resets m_isWatching, so it has to come before the row sets that flag.
    mgr->OnQuitRoom();
    engine::PlayerPrefs::SetInt("FirstMicroDeny", c.firstDeny);
    platform::AndroidBridge::ClearCalls();
    mgr->m_isWatching = c.watching;
    mgr->CheckAndShowBoard();
    // The second call stands for a board that is already shown. The count of 1 below proves that
    // it starts no second request.
    mgr->CheckAndShowBoard();
    auto asks = [] {
      int n = 0;
      for (const auto& call : platform::AndroidBridge::CallTexts())
        n += call.find("vantRequestPermission([android.permission.RECORD_AUDIO]") != std::string::npos ? 1 : 0;
      return n;
    };
    Frames(50);  // under a second
    EXPECT_EQ(asks(), 0);
    // With the 50 frames above this makes 80, enough to pass the one-second delay.
    Frames(30);
    EXPECT_EQ(asks(), c.asked ? 1 : 0);
  }
}

}  // namespace
}  // namespace gamemgrtest

namespace gamemgrtest {
namespace {


}  // namespace
}  // namespace gamemgrtest

namespace gamemgrtest {
namespace {

// Input that names nobody the room knows must be ignored without creating a record or touching a
// head.
TEST_F(GameManagerTest, EmptyListsAndUnknownPlayersLeaveTheRoomAsItWas) {
  // An entry without players: nobody seated, the user's colour still unknown.
  Enter({});
  EXPECT_EQ(GameData::Instance().m_ldRoomInfo.playerNum, 0);
  EXPECT_TRUE(mgr->m_playerSitted.empty());
  EXPECT_EQ(mgr->m_meArea, 4);
  EXPECT_TRUE(mgr->m_mvpInfos.empty());

  Enter({{kUserId, 0, 0}, {2002, 1, 1}});
  calls.Clear();
  // Colours of a player the room does not know yet wait for the room state that names it.
  Colours({{6006, 2}});
  EXPECT_TRUE(calls.lines.empty());
  // Looking up an unknown player must not insert an empty record into the map.
  EXPECT_EQ(mgr->m_playerSitted.count(6006), 0u);
  EXPECT_EQ(mgr->GetPlayerSitId(6006), -1);

  calls.Clear();
  mgr->OnChatOff(6006, L::ChatOff);
  mgr->OnChatOff(-5, L::ChatOff);
  mgr->SetLDReady(6006, true);
  mgr->RemoveLDMvp(3);
  mgr->HeadLeaveShow(-1);
  mgr->OnSystemTrust(6006, L::SystemTrust, true);
  EXPECT_TRUE(calls.lines.empty());
  // Both seated players keep their MVP records, because removing colour 3, which nobody holds,
  // takes nothing away.
  EXPECT_EQ(mgr->m_mvpInfos.size(), 2u);
  // Trust reported for another player must not switch the user's own automatic play on.
  EXPECT_FALSE(mgr->m_isAuto);
  // An allowance without prices shows the free price.
  mgr->SetRethrowInfo(0, 0, {}, 0, 0);
  // The price list may be empty, so it must be checked before a price is read from it. The head
  // then shows 0.
  EXPECT_EQ(calls.lines, std::vector<std::string>{"head0 SetRethrowPrice 0"});
}

}  // namespace
}  // namespace gamemgrtest

namespace gamemgrtest {
namespace {

// The two messages can arrive in either order. Colours that come first are kept and applied when
// the room state brings the player records.
TEST_F(GameManagerTest, ColoursBeforeTheRoomStateSeatThePlayersOnceTheStateNamesThem) {
  L::PlayerInfo me;
  me.mutable_playershowinfo()->mutable_fplayerinfo()->set_idx(kUserId);
  // The user's id is handed over before the colours, since the seats are counted from that
  // player's colour.
  mgr->OnPlayerInfoChanged(&me);
  Colours({{kUserId, 1}, {2002, 2}, {3003, 0}});
  EXPECT_TRUE(calls.With("pieces").empty());
  mgr->SetGameInfo(Wire(Room({{kUserId, 0, 1}, {2002, 1, 2}, {3003, 2, 0}})));
  EXPECT_EQ(mgr->GetPlayerSitId(2002), 1);
  // The local colour is 1, so 3003 with colour 0 sits at (0 - 1 + 4) % 4 = 3. Seat 2 stays empty
  // because no one has colour 3.
  EXPECT_EQ(mgr->GetPlayerSitId(3003), 3);
  EXPECT_EQ(calls.With("pieces InsPieces"),
            (std::vector<std::string>{"pieces InsPieces 1001 0 12001", "pieces InsPieces 2002 1 12002",
                                      "pieces InsPieces 3003 3 12003"}));
  EXPECT_TRUE(calls.Has("head1 SetBasicInfo 2002 2 -"));
  EXPECT_TRUE(calls.Has("dice SetDiceInfo 3 0 3003 -"));
  // A second room state seats nobody twice.
  calls.Clear();
  mgr->SetGameInfo(Wire(Room({{kUserId, 0, 1}, {2002, 1, 2}, {3003, 2, 0}})));
  // Pieces are created once per seating. A repeated room state must not put a second set on the
  // board.
  EXPECT_TRUE(calls.With("pieces InsPieces").empty());
}

}  // namespace
}  // namespace gamemgrtest

namespace gamemgrtest {
namespace {

TEST_F(GameManagerTest, AtAFriendRoomTableSeatedPlayersFillTheirHeadsAndEmptiedSeatsAreKept) {
  // The owner, the start button and the room's controls are the friend-room managers' (see
  // the Ludo friend-room table tests); here the table has none.
  mgr->roomType = 1;

  // At this table the entry itself fills the heads, without waiting for a colour select.
  Enter({{kUserId, 0, 0}, {2002, 1, 1}, {3003, 2, 2}});
  EXPECT_TRUE(calls.Has("head0 SetBasicInfo 1001 0 friend"));
  EXPECT_TRUE(calls.Has("head2 SetBasicInfo 3003 2 friend"));
  EXPECT_TRUE(calls.Has("dice ResetDice 1"));
  EXPECT_TRUE(calls.Has("TurnBoard 0"));
  EXPECT_EQ(mgr->GetPlayerSitId(3003), 2);
  mgr->SetLDReady(kUserId, true);
  mgr->SetLDReady(2002, true);
  mgr->SetLDReady(3003, true);
  // The table is ready once each seated player is. A newcomer therefore turns this back to false
  // further down.
  EXPECT_TRUE(mgr->IsReady());

  // 3003 leaves the table before the game: its seat is kept for it until someone sits there.
  Enter({{kUserId, 0, 0}, {2002, 1, 1}});
  // The map goes from the emptied seat to the player who left it. A room state that no longer
  // lists 3003 is what marks the seat.
  EXPECT_EQ(mgr->leftSit, (std::map<int32_t, int32_t>{{2, 3003}}));
  calls.Clear();
  mgr->OnPlayerEnter(Wire(Show({6006, 2, 2})));
  // Sitting down on seat 2 releases the place kept for 3003.
  EXPECT_TRUE(mgr->leftSit.empty());
  EXPECT_TRUE(calls.Has("head2 SetBasicInfo 6006 2 friend"));
  EXPECT_FALSE(mgr->IsReady()) << "the new player is not ready yet";

  // Sign-up shows the room's controls and the waiting layout; the start hides them.
  calls.Clear();
  mgr->GameSign(true);
  mgr->GameSign(false);
  // Sign-up in either state leaves the game flag off. GameStart is what sets it.
  EXPECT_FALSE(mgr->isFriendRoomGaming);
  mgr->GameStart();
  EXPECT_TRUE(mgr->isFriendRoomGaming);
  EXPECT_EQ(calls.lines, (std::vector<std::string>{"SetPlayingLayout wait", "SetPlayingLayout wait",
                                                   "SetPlayingLayout play"}));

  // A seat emptied before the game: the player leaves the left list and its info window.
  mgr->netleftPlayers = {6006, 2002};
  mgr->ShowPlayerId = 6006;
  mgr->HeadLeaveShow(6006);
  // Only the leaving player's id is taken out of the list; 2002 stays.
  EXPECT_EQ(mgr->netleftPlayers, (std::vector<int32_t>{2002}));
  EXPECT_EQ(mgr->ShowPlayerId, -1);
}

// The same GameSign(true) that gives the waiting layout at a friend-room table gives the playing
// layout here.
TEST_F(GameManagerTest, ChatOffMarksTheSendersHeadAndMatchedRoomsOpenTheirTableInPlay) {
  Enter({{kUserId, 0, 0}, {2002, 1, 1}});
  Colours({{kUserId, 0}, {2002, 1}});
  calls.Clear();
  mgr->OnChatOff(2002, L::ChatOff);
  mgr->OnChatOff(kUserId, L::ChatOffCancel);
  mgr->GameSign(true);
  EXPECT_EQ(calls.lines, (std::vector<std::string>{"head1 ShowChatOff on", "head0 ShowChatOff off",
                                                   "SetPlayingLayout play"}));
}

}  // namespace
}  // namespace gamemgrtest

namespace gamemgrtest {
namespace {

// The watcher has a record but no share: the pot counts the four seated players, and the watched
// player's view does not change that.
TEST_F(GameManagerTest, AWatchersEntrySplitsThePotOfTheSeatedPlayersAndCountsTheSpectators) {
  GameData& data = GameData::Instance();
  data.OnGetLudo4pPercent(R"({"resultCode": 200, "data": [{"rankNum": 1, "rankPercent": 70},
    {"rankNum": 2, "rankPercent": 30}, {"rankNum": 3, "rankPercent": 0}, {"rankNum": 4, "rankPercent": 0}]})");
  // The royalty is a percentage of the whole pot and comes out of the first prize: 400 x 10 % =
  // 40, so first gets 280 - 40 = 240 and second the full 120.
  data.OnGetRoalthy(R"({"resultCode": 200, "data": [{"id": 10019, "royalty": 10}]})");
  int counted = 0;
  EventManager::TypedEvent<>::Handler h([&] { ++counted; });
  // The listener must be in place before the entry, because the event is raised while the entry is
  // handled.
  EventManager::Instance().SpectatorCountEvent.AddListener(h);
  mgr->m_isWatching = true;
  mgr->m_watchplayerId = 2002;
  Enter({{kUserId, -1, 4}, {2002, 0, 1}, {3003, 1, 2}, {4004, 2, 3}, {5005, 3, 0}});
  EventManager::Instance().SpectatorCountEvent.RemoveListener(h);
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(data.m_ldRoomInfo.playerNum, 4);
  // A pot of 4 x 100 less the tenth: 70 % less the fee, then 30 %.
  EXPECT_EQ(data.m_ranks, (std::vector<int64_t>{240, 120, 0, 0}));
  // The user watches with colour 4, which must not be logged as a missing seat the way it is for a
  // seated player.
  EXPECT_FALSE(log.Contains("has the colour"));
}

}  // namespace
}  // namespace gamemgrtest
