// Entering a Domino room, the seat map and joins and leaves, over the real game connection.
#include <gtest/gtest.h>

#include "core/util/time_helper.h"
#include "device/music_manager.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "chat/emoji_define.h"
#include "chat/gm_msg_ctrl.h"
#include "games/domino/domino_fixture.h"
#include "hall/game_worlds.h"
#include "hall/hall_hooks.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "ui/framework/ui_event_control.h"

namespace dominotest {
namespace {

using namespace Game::Domino;

TEST_F(DominoTest, AnEntryMakesTheWorldOnceWithItsManagersTheTableAndTheRoomConnection) {
  // An open window and two raised connection flags are set up first, so the checks below can show
  // that the entry closes the one and resets the others.
  ui().VisibleWindow("TempWindow3");
  net()->m_gamePause = true;
  net()->m_reconnect = true;
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}), R"({"ban":1})", {});

  ASSERT_TRUE(InDomino());
  EXPECT_EQ(World::RegisteredData("Game::Domino"), (std::vector<std::string>{"DominoDataMgr", "DominoResultDataMgr"}));
  EXPECT_EQ(World::RegisteredMsg("Game::Domino"), (std::vector<std::string>{"DominoMsgMgr", "DominoResultMsgMgr"}));
  EXPECT_EQ(World::RegisteredLogic("Game::Domino"), (std::vector<std::string>{"DominoLogicCtrl"}));
  ASSERT_NE(mgr(), nullptr);
  EXPECT_NE(engine::GameObject::Find("DominoWorld"), nullptr);
  EXPECT_NE(DominoNet::Existing(), nullptr);
  EXPECT_NE(engine::GameObject::Find("DominoNet"), nullptr);
  // The table window is the one window left.
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"UIDomino"}));
  EXPECT_FALSE(net()->m_gamePause);
  EXPECT_FALSE(net()->m_reconnect);
  // The entry answer's room went to the data manager before the logic started.
  auto* dataMgr = World::GetExitsDataCtrl<DominoDataMgr>();
  // The manager and its room pointer are dereferenced next, so a missing one has to end the test
  // here.
  ASSERT_NE(dataMgr, nullptr);
  ASSERT_NE(dataMgr->StartRoomInfo, nullptr);
  EXPECT_EQ(dataMgr->StartRoomInfo->roomid(), kRoomId);
  // The ban from the answer (no saved one), the clock from Ts, no stickers.
  EXPECT_TRUE(data()->isBanTalk);
  // With no saved value the ban text from the answer is also written to the preferences, where a
  // later room detail can find it.
  EXPECT_EQ(engine::PlayerPrefs::GetString("b_isInGameRoomkey"), R"({"ban":1})");
  EXPECT_EQ(mgr()->serverTime, kTs);
  // The server clock keeps running after the entry, so it is compared with a margin of two
  // seconds.
  EXPECT_NEAR(static_cast<double>(TimeHelper::GetServerTimeMs()), static_cast<double>(kTs), 2000.0);
  EXPECT_TRUE(EmojiDefine::usingEmojiIds.empty());
  EXPECT_EQ(data()->m_doRoomInfo.roomId, kRoomId);
  EXPECT_EQ(data()->m_doRoomInfo.playerCount, 2);
  EXPECT_EQ(data()->m_doRoomInfo.allFivesMode, 0);

  // A second creation is refused by the world manager.
  WorldManager::CreateWorld<DominoWorld>();
  EXPECT_TRUE(log.Contains("重复构建游戏世界"));
  size_t domino = 0;
  // Counting by class name proves that the refused creation left no second world in the list.
  for (World* w : WorldManager::mWorldList) domino += w->ClassName() == "DominoWorld" ? 1 : 0;
  EXPECT_EQ(domino, 1u);
}

// The pushed detail differs from the entered room in id, players, time and stickers, so each check
// can tell the new state from the old one.
TEST_F(DominoTest, ARoomDetailPutsThePlayerBackWithTheSavedBanAndClearsTheQuitRequest) {
  Enter(Room({{10, 2, kUserId}}));
  ASSERT_TRUE(InDomino());
  dmsg()->quitRequested = true;
  // Saved text and pushed text disagree: the detail says "false", yet the ban must stay on,
  // because a saved value goes before the one in the message.
  engine::PlayerPrefs::SetString("b_isInGameRoomkey", R"({"saved":true})");
  D::RoomDetailPub pub;
  *pub.mutable_roominfo() = Room({{10, 2, kUserId}, {11, 4, 2003}}, D::Gaming, Dic::RoomGold, kRoomId + 1);
  pub.set_bantalkdata("false");
  pub.set_ts(kTs + 5000);
  pub.add_emojis(7);
  PushDomino(D::DominoCommand_RoomDetailPub, pub);
  EXPECT_FALSE(dmsg()->quitRequested);
  EXPECT_TRUE(data()->isBanTalk);
  EXPECT_EQ(mgr()->m_roomId, kRoomId + 1);
  EXPECT_EQ(mgr()->serverTime, kTs + 5000);
  EXPECT_EQ(EmojiDefine::usingEmojiIds, std::vector<int32_t>{7});
  EXPECT_EQ(mgr()->m_playerInfo.size(), 2u);
}

// The class is empty because only its registered name matters: the entry decides by that name
// whether the window stays.
class WorldChatWindow : public Trelm::UIFramwork::WindowBase {};

TEST_F(DominoTest, InFriendModeTheWorldChatWindowSurvivesTheEntry) {
  Trelm::UIFramwork::WindowRegistry::Register<WorldChatWindow>();
  Game::Hall::HallHooks::chatIsFriendMode = [] { return true; };
  // Also opened to show that friend mode spares the chat window alone; this one must still be
  // closed.
  ui().VisibleWindow("TempWindow3");
  ui().VisibleWindow("WorldChatWindow");
  Enter(Room({{10, 2, kUserId}}));
  auto names = VisibleNames();
  // Sorted because the test is about which windows remain, not about their order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"UIDomino", "WorldChatWindow"}));
}

// ---- the seat map ----

struct SeatCase {
  const char* name;
  int32_t mySort;  // 0: standing
  // Local seat of the seats with sort 1, 2, 3, 4.
  int32_t local[4];
};

// Round the table the sorts run 1, 4, 2, 3. The player's own seat becomes local 0, and the
// following ones 1, 2 and 3. Seated at sort 3, the next are sort 1 (local 1), sort 4 (local 2) and
// sort 2 (local 3). A standing viewer sees the table as sort 2 does.
TEST_F(DominoTest, TheSeatMapTurnsTheTableSoThePlayerSitsAtTheBottom) {
  const SeatCase cases[] = {
      {"seated at sort 1", 1, {0, 2, 3, 1}}, {"seated at sort 2", 2, {2, 0, 1, 3}},
      {"seated at sort 3", 3, {1, 3, 0, 2}}, {"seated at sort 4", 4, {3, 1, 2, 0}},
      {"standing", 0, {2, 0, 1, 3}},
  };
  // Muted before the first room is applied, since the seat marks and the mute list are built while
  // the room is being set.
  data()->ChangeAndSaveMutes(true, 2003);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SeatSpec> seats;
    for (int32_t sort = 1; sort <= 4; ++sort)
      seats.push_back({100 + sort, sort, sort == c.mySort ? kUserId : 2000 + sort});
    table.Clear();
    // Only the first case enters a room. The later ones replace the room inside the same world, so
    // the maps must be rebuilt without keeping seats from the previous case.
    if (!InDomino())
      Enter(Room(seats));
    else
      mgr()->SetRoomInfo(Room(seats), true);
    ASSERT_NE(mgr(), nullptr);
    EXPECT_EQ(mgr()->isMe_Stand, c.mySort == 0);
    for (int32_t sort = 1; sort <= 4; ++sort) {
      const int32_t seatId = 100 + sort, local = c.local[sort - 1];
      // Both directions are checked, because the two maps must stay exact inverses: seat id to
      // local seat, and local seat to seat id.
      EXPECT_EQ(mgr()->Server_LocalMap.at(seatId), local) << "sort " << sort;
      EXPECT_EQ(mgr()->Local_ServerMap.at(local), seatId) << "sort " << sort;
      const int32_t who = sort == c.mySort ? kUserId : 2000 + sort;
      EXPECT_TRUE(table.Has("SetSeatPlayer " + std::to_string(local) + " " + std::to_string(who))) << "sort " << sort;
      // Voice marks for the other seats, and for seat 0 too when standing; muted players off.
      const bool marked = local != 0 || c.mySort == 0;
      const std::string mark = "SetOtherVoice " + std::to_string(local) + (who == 2003 ? " off" : " on");
      // Compares presence with the expectation, so the player's own seat is checked for having no
      // mark. With the player at sort 2, player 2003 is on local 1 and gives "SetOtherVoice 1
      // off".
      EXPECT_EQ(table.Has(mark), marked) << mark;
    }
    // 2003 sits at sort 3 unless the player does.
    EXPECT_EQ(mgr()->m_mutePlayers, c.mySort == 3 ? std::vector<int32_t>{} : std::vector<int32_t>{2003});
    if (c.mySort != 3) EXPECT_TRUE(mgr()->m_playerInfo.at(2003).isMuted);
    // No countdowns outside the settlement.
    EXPECT_TRUE(table.With("StartSeatCountdown").empty());
  }
}

TEST_F(DominoTest, SeatCountdownsRunOnlyInTheSettlementAndPlayAgainFollowsTheRoomType) {
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, D::SettlementResult));
  // Seat 10 (sort 2) is local 0 and seat 11 (sort 3) is local 1. Each occupied seat gets its own
  // countdown with the same end time.
  EXPECT_EQ(table.With("StartSeatCountdown"),
            (std::vector<std::string>{"StartSeatCountdown 0 " + std::to_string(kTs + 9000),
                                      "StartSeatCountdown 1 " + std::to_string(kTs + 9000)}));
  EXPECT_TRUE(dmsg()->playAgainOnExit);
  mgr()->SetRoomInfo(Room({{10, 2, kUserId}}, D::Prepare, Dic::RoomFriend), false);
  // The flag is worked out again whenever a room is set, so a friend room turns off what the
  // earlier room had turned on.
  EXPECT_FALSE(dmsg()->playAgainOnExit);
}

TEST_F(DominoTest, TheVoiceTokenIsAskedOnceOnEntryAndNeverInAChampionship) {
  Enter(Room({{10, 2, kUserId}}));
  const auto bodies = Requests(kDominoMsg, D::GetAgoraToken, 1);
  // Must hold before bodies[0] is read below.
  ASSERT_EQ(bodies.size(), 1u);
  D::GetAgoraTokenReq req;
  ASSERT_TRUE(req.ParseFromString(bodies[0]));
  EXPECT_EQ(req.roomid(), kRoomId);
  EXPECT_EQ(req.idx(), kUserId);
  // Parsing uses the same message definition as the sender and would not notice a renumbered
  // field; the raw text pins the numbers themselves.
  EXPECT_EQ(Raw(bodies[0]), "1: 150\n2: " + std::to_string(kRoomId) + "\n3: " + std::to_string(kUserId) + "\n");
  EXPECT_TRUE(log.Contains("声网拉取token"));
  // A fetch answer applies the room, not as an entry: no second request.
  D::FetchRoomInfoRsp fetch;
  fetch.set_result(Dic::Success);
  *fetch.mutable_roominfo() = Room({{10, 2, kUserId}});
  PushDomino(D::FetchRoomInfo, fetch);
  // Passes true, as a room change does in the seat map test, so that the championship type is what
  // has to hold the request back.
  mgr()->SetRoomInfo(Room({{10, 2, kUserId}}, D::Prepare, Dic::RoomChampionship), true);
  // Leaves time for an unwanted request to arrive; the total must still be the one from the entry.
  Run(0.2f);
  EXPECT_EQ(FramesOf(kDominoMsg, D::GetAgoraToken), 1u);
}

// Seat 55 is in no seat list, so there is no own seat to turn the table around. The map falls back
// to the standing view, where sort 2 is at the bottom, yet isMe_Stand stays false because a seat
// id is set.
TEST_F(DominoTest, ASelfSeatOutsideTheSeatsIsShownAsAStandingViewerSees) {
  D::RoomInfo room = Room({{10, 1, 2001}, {11, 2, 2002}});
  room.mutable_selfplayer()->mutable_playershowinfo()->set_seatid(55);
  Enter(room);
  ASSERT_NE(mgr(), nullptr);
  EXPECT_FALSE(mgr()->isMe_Stand);
  EXPECT_EQ(mgr()->Server_LocalMap.at(10), 2);
  EXPECT_EQ(mgr()->Server_LocalMap.at(11), 0);
  EXPECT_TRUE(log.Contains("自己的座位找不到"));
}

// Seat 11 has a sort outside 1 to 4 and seat 13 names a player who is not in the room. Both are
// logged and skipped while the remaining seats are still applied.
TEST_F(DominoTest, BadSeatsAndUnparsableBodiesAreLoggedAndChangeNothing) {
  D::RoomInfo room = Room({{10, 2, kUserId}, {11, 7, 2002}, {12, 3, 0}});
  // A flagged seat without its player.
  auto* ghost = room.add_seats();
  ghost->set_seatid(13);
  ghost->set_defaultdesksort(4);
  ghost->set_hasplayer(true);
  ghost->set_playeridx(2009);
  Enter(room);
  EXPECT_FALSE(mgr()->Server_LocalMap.count(11));
  EXPECT_TRUE(log.Contains("defaultDeskSort 7"));
  EXPECT_TRUE(log.Contains("座位找不到对应玩家"));
  EXPECT_FALSE(mgr()->m_playerInfo.count(2009));
  // Seat 12 is valid but free. At sort 3, with the player at sort 2, it is local seat 1, so the
  // bad entries around it did not stop the loop.
  EXPECT_TRUE(table.Has("SetSeatPlayer 1 empty"));

  const auto before = mgr()->m_playerInfo.size();
  // Each 0xff byte says that another byte of the number follows, so the field tag never ends and
  // decoding must fail. The length is given explicitly with the bytes.
  Push(kDominoMsg, D::DominoCommand_RoomDataPub, std::string("\xff\xff\xff", 3));
  EXPECT_TRUE(log.Contains("RoomDataPub: the body does not decode"));
  EXPECT_EQ(mgr()->m_playerInfo.size(), before);
  // A success without its room is ignored.
  D::ChangeRoomRsp change;
  // Only the result is set. Success alone must not make the handler use a room that was never
  // sent, so the old room id stays.
  change.set_result(Dic::Success);
  PushDomino(D::ChangeRoom, change);
  EXPECT_TRUE(log.Contains("ChangeRoomRsp without targetRoomInfo"));
  EXPECT_EQ(mgr()->m_roomId, kRoomId);
}

// A command has one listener, and the first one registered wins. The world must remember which
// registrations succeeded, or leaving would remove a listener belonging to someone else.
TEST_F(DominoTest, AListenerRegisteredBeforeTheWorldIsKeptAndNeverRemovedByIt) {
  int foreign = 0;
  DominoNetEventCtrl::AddListener(D::StandUpKick, [&](const std::vector<uint8_t>&) { ++foreign; });
  // Removes the listener at the end of the scope, also when a fatal check returns early. It is
  // declared after foreign and so destroyed before it, which matters because the listener holds a
  // reference to that counter.
  struct Forget {
    ~Forget() { DominoNetEventCtrl::RemoveListener(D::StandUpKick); }
  } forget;
  Enter(Room({{10, 2, kUserId}}));
  EXPECT_TRUE(log.Contains("事件已经添加监听者"));
  // The kick reaches the earlier listener only: the table stays.
  PushDomino(D::StandUpKick, D::StandUpKickPub());
  EXPECT_EQ(foreign, 1);
  EXPECT_TRUE(InDomino());
  // Leaving removes the world's own listeners and leaves the earlier one in place.
  dmsg()->DestroyDominoWorld(true);
  Frame();
  EXPECT_FALSE(InDomino());
  // QuitRoom stands for the listeners the world registered itself, StandUpKick for the one it
  // found already taken.
  EXPECT_FALSE(DominoNetEventCtrl::HasListener(D::QuitRoom));
  EXPECT_TRUE(DominoNetEventCtrl::HasListener(D::StandUpKick));
}

// ---- joins and leaves ----

D::PlayerInfo Joining(int32_t id, int32_t seatId) {
  D::PlayerInfo p;
  *p.mutable_playershowinfo() = DominoTest::Player(id, seatId);
  return p;
}

// With the user at sort 2, seat 10 is local 0, seat 11 local 1, seat 12 local 3 and seat 13 local
// 2. The steps build on each other: the player count goes 2, 3, 2 and then 1.
TEST_F(DominoTest, JoinsAndLeavesSeatAndFreePlayers) {
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}, {12, 4, 0}, {13, 1, 0}}));
  ASSERT_EQ(data()->m_doRoomInfo.playerCount, 2);
  Listen(UIEventEnum::DominoChangeSeatIcon);
  D::RoomDataPub join;
  join.set_type(D::PubPlayerJoin);
  *join.mutable_player() = Joining(2003, 12);
  PushDomino(D::DominoCommand_RoomDataPub, join);
  EXPECT_EQ(mgr()->m_playerInfo.at(2003).localSeat, 3);
  EXPECT_EQ(data()->m_doRoomInfo.playerCount, 3);
  // The same join again, and the leave of a stranger, change nothing.
  table.Clear();
  PushDomino(D::DominoCommand_RoomDataPub, join);
  EXPECT_TRUE(log.Contains("PlayerEnter return"));
  D::RoomDataPub leave;
  leave.set_type(D::PubPlayerLeave);
  *leave.mutable_player() = Joining(4444, 13);
  // Seat 13 is free and 4444 is in no list, so the leave must be dropped before it touches the
  // seat or the count.
  PushDomino(D::DominoCommand_RoomDataPub, leave);
  EXPECT_TRUE(table.lines.empty());
  EXPECT_EQ(data()->m_doRoomInfo.playerCount, 3);
  // Listening began before the first join, so this also shows that another player sitting down
  // does not raise the event.
  EXPECT_TRUE(Heard(UIEventEnum::DominoChangeSeatIcon).empty());

  // Another player leaves: seat empty, the exit sound.
  *leave.mutable_player() = Joining(2003, 12);
  PushDomino(D::DominoCommand_RoomDataPub, leave);
  EXPECT_TRUE(table.Has("SetSeatPlayer 3 empty"));
  EXPECT_EQ(data()->m_doRoomInfo.playerCount, 2);
  EXPECT_FALSE(mgr()->m_playerInfo.count(2003));
  // Someone who leaves loses the seat entry but stays in m_allPlayers, so the two maps must not be
  // cleaned up together.
  EXPECT_TRUE(mgr()->m_allPlayers.count(2003));
  EXPECT_EQ(Heard(UIEventEnum::DominoChangeSeatIcon).size(), 1u);
  // A cached clip serves as the trace that the sound was requested. The cache is cleared before
  // the next leave so that its absence there means something.
  EXPECT_TRUE(MusicManager::Instance()->clipCache.count(DominoManager::kExitSound));

  // The player's own leave: a standing viewer with the microphone off, no exit sound.
  MusicManager::Instance()->clipCache.clear();
  *leave.mutable_player() = Joining(kUserId, 10);
  PushDomino(D::DominoCommand_RoomDataPub, leave);
  EXPECT_TRUE(mgr()->isMe_Stand);
  // A seat id of -1 in the kept room info marks the user as standing; it has to change together
  // with isMe_Stand.
  EXPECT_EQ(mgr()->gameRoomInfo->selfplayer().playershowinfo().seatid(), -1);
  EXPECT_TRUE(log.Contains("VoiceManager.EnableLocalAudio"));
  EXPECT_FALSE(MusicManager::Instance()->clipCache.count(DominoManager::kExitSound));
  EXPECT_EQ(Heard(UIEventEnum::DominoChangeSeatIcon).size(), 2u);
  EXPECT_EQ(data()->m_doRoomInfo.playerCount, 1);

  // Sitting down again: seated at the bottom, the microphone refreshed.
  table.Clear();
  *join.mutable_player() = Joining(kUserId, 13);
  PushDomino(D::DominoCommand_RoomDataPub, join);
  EXPECT_FALSE(mgr()->isMe_Stand);
  // The user returns on seat 13 (sort 1) instead of the old seat 10, and still lands on local 0,
  // so the map has been turned for the new place.
  EXPECT_EQ(mgr()->m_playerInfo.at(kUserId).localSeat, 0);
  EXPECT_TRUE(table.Has("RefreshMicState"));
}

}  // namespace
}  // namespace dominotest
