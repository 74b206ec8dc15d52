// The Ludo world's small parts on the signed-in hall: the friend-room table entered through the
// game detail (22) in the hall, the listener table, the daily experience and the watch flag,
// the way back to the hall, and bad input for the message component.
#include "games/ludo/ludo_fixture.h"
#include "games/ludo/ludo_select_window.h"

#include "core/event_manager.h"
#include "core/world_manager.h"
#include "device/device_context.h"
#include "engine/player_prefs.h"
#include "hall/game_data.h"
#include "hall/hall_hooks.h"
#include "net/net_event_ctrl.h"

namespace ludonettest {
namespace {

using namespace Game::Ludo;

// The fixture itself enters no table, so a test starts in the hall and goes in either by pushing
// the detail built here or by calling EnterByMatch.
class LudoManagersTest : public LudoTest {
 protected:
  // The user has seat 0 here. A seat of -1 marks someone without a seat, so this value makes the
  // entry count as playing and not as watching.
  L::RoomDetailPub FriendDetail() const {
    L::RoomDetailPub pub;
    pub.set_roomtype(Dic::RoomFriend);
    *pub.mutable_palyerinfo()->mutable_playershowinfo() = Player(kUserId, 0, L::Orange);
    pub.mutable_palyerinfo()->set_expdailysurplus(25);
    return pub;
  }
};

TEST_F(LudoManagersTest, AFriendRoomDetailInTheHallEntersTheTableAsAPlayer) {
  int second = 0;
  // The hall has already taken command 22 by now. The listener table keeps one listener per
  // command: a second add is refused with the logged line and does not replace the first, so this
  // counter must stay at 0.
  LudoNetEventCtrl::AddListener(L::LudoGameDetail, [&](const std::vector<uint8_t>&) { ++second; });
  EXPECT_TRUE(log.Contains("事件已经添加监听者,请勿重复添加！"));
  ASSERT_TRUE(WorldManager::IsHallWorld());
  // No match is made in this test; the friend-room detail alone has to carry the user from the
  // hall into the Ludo world.
  PushLudo(L::LudoGameDetail, FriendDetail());
  EXPECT_EQ(second, 0) << "the first listener stays";
  ASSERT_TRUE(WorldManager::IsLudoWorld());
  ASSERT_NE(gm(), nullptr);
  EXPECT_EQ(gm()->roomType, Dic::RoomFriend);
  // -1 stands for nobody being watched, which agrees with the two watch flags checked below.
  EXPECT_EQ(gm()->m_watchplayerId, -1);
  EXPECT_FALSE(gm()->m_isWatching);
  EXPECT_FALSE(device::DeviceContext::ludoWatching());
  EXPECT_EQ(gm()->m_mePlayerId, kUserId);
  EXPECT_TRUE(gm()->m_chessBoardReady);
  EXPECT_TRUE(parts.Has("HideRefresh"));
  // In the Ludo world the detail still reaches the hall's listener, which leaves it there.
  PushLudo(L::LudoGameDetail, FriendDetail());
  EXPECT_TRUE(WorldManager::IsLudoWorld());
  EXPECT_EQ(second, 0);
}

// The parameter is the watch flag: the test body runs once with false for a played table and once
// with true for a watched one.
class LudoLeaveTest : public LudoManagersTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    // The hall offers the real selection window, which the Ludo install registers.
    CopyContent("Assets/GameData/Ludo/Prefabs/Window/LudoSelectWindow.prefab");
    LudoManagersTest::SetUp();
  }
};

TEST_P(LudoLeaveTest, LeavingReturnsToTheHallWhichOffersTheSelectWindowUnlessTheTableWasWatched) {
  const bool watched = GetParam();
  EnterByMatch();
  // A fatal assertion inside EnterByMatch returns from that helper alone, so the test has to stop
  // itself here before it touches a table that never came up.
  ASSERT_FALSE(HasFatalFailure());
  calls.clear();
  // Set right before leaving, so that the flag the hall finds on return is the parameter and not
  // what the entry recorded.
  LudoDefine::RecordWatchMode(watched);
  LudoLogicCtrl::ExitLudoWorld();
  // The change of world is not finished when ExitLudoWorld returns; these frames let the hall come
  // up before anything is checked.
  Run(0.5f);
  EXPECT_TRUE(WorldManager::IsHallWorld());
  auto* select = ui().GetWindw<Game::Ludo::LudoSelectWindow>();
  // A window that was not created and one that is hidden both count as not offered, so the pointer
  // is tested before Visible is read.
  EXPECT_EQ(select != nullptr && select->Visible, !watched);
  // The message component must go with its world; one left over would keep its queue into the next
  // game.
  EXPECT_EQ(Game::Ludo::LudoNet::Existing(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PlayedOrWatched, LudoLeaveTest, ::testing::Bool());

// TakeExp lowers the surplus by what it grants. With 30 left, gains of 10 and 15 pass whole
// (answer 2) and leave 5, so a gain of 9 is cut to 5 (answer 1). Using up exactly 30 still gives
// one more answer of 1 with a gain of 0, and only then 0. A surplus that starts at 0 answers 0 at
// once.
TEST_F(LudoManagersTest, TheDailyExperienceIsCutAtWhatIsLeftThenNotShown) {
  struct Step {
    int32_t gain;
    int32_t shown;
    int32_t answer;
  };
  struct Case {
    int32_t surplus;
    std::vector<Step> steps;
  } cases[] = {
      {30, {{50, 30, 1}, {10, 10, 0}, {5, 5, 0}}},
      {30, {{30, 30, 2}, {10, 0, 1}, {10, 10, 0}}},
      {30, {{10, 10, 2}, {15, 15, 2}, {9, 5, 1}}},
      {0, {{10, 10, 0}}},
  };
  for (const auto& c : cases) {
    // Steps within a case build on each other, while each case starts from its own surplus.
    LudoDefine::SetExpSurplus(c.surplus);
    for (const auto& s : c.steps) {
      // TakeExp writes the cut gain back through its argument, so it gets a copy and the table row
      // stays as it is.
      int32_t gain = s.gain;
      EXPECT_EQ(LudoDefine::TakeExp(gain), s.answer) << c.surplus << " " << s.gain;
      // With answer 0 nothing is shown, so the gain is not compared and the shown value in those
      // rows has no effect.
      if (s.answer > 0) EXPECT_EQ(gain, s.shown) << c.surplus << " " << s.gain;
    }
  }
}

TEST_F(LudoManagersTest, OnlyAPlayedTableCountsAsTheUsersGame) {
  const std::string key = "NewUserGameCount" + std::to_string(kUserId);
  // Player prefs outlast a test, so the key is removed before counting and again at the end;
  // otherwise the expected count of 1 would depend on earlier runs.
  engine::PlayerPrefs::DeleteKey(key);
  LudoDefine::RecordWatchMode(true);
  // A watched table must not even create the key, which is stricter than a count of 0.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(key));
  EXPECT_TRUE(LudoDefine::GetWatchMode());
  LudoDefine::RecordWatchMode(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 1);
  EXPECT_FALSE(LudoDefine::GetWatchMode());
  engine::PlayerPrefs::DeleteKey(key);
}

class LudoBadInputTest : public LudoStartedTest {};

TEST_F(LudoBadInputTest, BodiesThatDoNotReadAndUnknownCommandsFinishTheirStepOnce) {
  // Every byte has the varint continuation bit set, so the first protobuf tag never ends and
  // parsing fails for any message type.
  const std::string junk("\xff\xff\xff\xff", 4);
  // These commands go through the queue. Each one has to close the step it opened even though its
  // body cannot be read, or all later messages would wait behind it.
  for (int32_t command : {42, 43, 44, 45, 46, 50, 30, 21}) {
    SCOPED_TRACE(command);
    PushLudo(command, junk);
    EXPECT_FALSE(ludoNet()->StepOpen());
    EXPECT_EQ(ludoNet()->m_msgDoneCount, ludoNet()->m_msgStartCount);
    EXPECT_TRUE(ludoNet()->m_gameMsgs.empty());
  }
  // Taken after the queued commands, so the comparison below sees just the immediate and unhandled
  // ones of the next list.
  const int64_t started = ludoNet()->m_msgStartCount;
  for (int32_t command : {10, 20, 23, 40, 41, 49, 51, 53, 60, 70, 80, 82, 90, 91, 126, 39, 81, 127, 200})
    PushLudo(command, junk);
  EXPECT_EQ(ludoNet()->m_msgStartCount, started) << "immediate messages take no step";
  EXPECT_TRUE(WorldManager::IsLudoWorld());
  EXPECT_TRUE(log.Contains("cmd:39 is not handled"));
  EXPECT_TRUE(log.Contains("cmd:127 is not handled"));
  EXPECT_TRUE(log.Contains("cmd:200 is not handled"));
}

TEST_F(LudoBadInputTest, UnknownPiecesAndPlayersChangeNothingButTheirStep) {
  L::GridEventResponse grid;
  grid.set_command(L::LudoGameMapGridEvent);
  grid.set_chessid(77);
  grid.set_idx(9999);
  grid.set_event(L::Fight);
  PushLudo(L::LudoGameMapGridEvent, grid);
  EXPECT_FALSE(ludoNet()->StepOpen());
  EXPECT_TRUE(log.Contains("grid event of unknown piece 77"));
  PushLudo(L::LudoGameplayerstatus, Status(9999, L::ThrowStart));
  EXPECT_FALSE(ludoNet()->StepOpen());
  L::GamePlayerCompleteResponse done;
  // 2002 is a player at this table, so it is the index of 9 that keeps the completion from being
  // recorded.
  done.set_idx(2002);
  done.set_index(9);
  PushLudo(L::LudoGamePlayerComplete, done);
  EXPECT_TRUE(gm()->m_netComplete.empty());
  L::QuitRoomResponse quit;
  quit.set_result(Dic::Success);
  quit.set_idx(9999);
  PushLudo(L::LudoQuitRoom, quit);
  EXPECT_FALSE(ludoNet()->StepOpen());
  EXPECT_TRUE(gm()->netleftPlayers.empty());
  // A failed room state and one with empty lists change no seat.
  auto failed = RoomState({Player(kUserId, 0, L::Red)});
  failed.set_result(Dic::Failed);
  parts.Clear();
  PushLudo(L::LudoQuickstart, failed);
  EXPECT_TRUE(parts.lines.empty());
  PushLudo(L::LudoQuickstart, RoomState({}, true));
  L::GameChessCanMoveListResponse none;
  // With no piece to choose from, nothing would finish the step later, so the empty list must not
  // leave one open.
  PushLudo(L::LudoGameChessCanmovelist, none);
  EXPECT_FALSE(ludoNet()->StepOpen());
  EXPECT_EQ(gm()->GetPlayerSitId(2002), 2);
  // The step a piece move opens is the piece's; the bad ones above each took one and gave it back.
  EXPECT_EQ(ludoNet()->m_msgDoneCount, ludoNet()->m_msgStartCount);
}

}  // namespace
}  // namespace ludonettest

namespace ludonettest {
namespace {

class LudoImmediateTest : public LudoTest {};

TEST_F(LudoImmediateTest, CoinsEntriesAndReThrowRulesApplyWhenTheyArrive) {
  EnterByMatch();
  ASSERT_FALSE(HasFatalFailure());
  StartGame();
  // A step open does not hold them back.
  L::ChessMoveResponse move;
  move.add_chessmovebean()->set_chessid(0);
  PushLudo(L::LudoGameMapChessMove, move);
  ASSERT_TRUE(ludoNet()->StepOpen());

  L::UpdataCoinResponse coins;
  coins.set_type(2);
  coins.set_value(55);
  const int64_t gold = gm()->m_localGold;
  PushLudo(L::LudoUpdataPlayerCoin, coins);
  EXPECT_EQ(gm()->m_localGold, gold) << "only type 1 is the user's coins";
  coins.set_type(1);
  coins.set_value(777);
  PushLudo(L::LudoUpdataPlayerCoin, coins);
  EXPECT_EQ(gm()->m_localGold, 777);

  std::vector<int32_t> entered;
  // The event manager outlives the test and the handler refers to a local vector, so the listeners
  // are removed as soon as the push is done.
  EventManager::Instance().LudoPlayerEnterEvent.AddListener(EventManager::Event01<const L::PlayerShowInfo*>::Handler(
      [&](const L::PlayerShowInfo* p) { entered.push_back(p ? p->fplayerinfo().idx() : -1); }));
  L::GamePlayerEnterResponse enter;
  *enter.mutable_player() = Player(3003, -1, L::Orange);
  PushLudo(L::LudoPlayerEnter, enter);
  EventManager::Instance().LudoPlayerEnterEvent.RemoveAllListeners();
  EXPECT_EQ(entered, std::vector<int32_t>{3003});
  // The entering player has seat -1, and must still be found in the player list.
  EXPECT_NE(gm()->FindPlayer(3003), nullptr);

  L::EpochPub epoch;
  epoch.mutable_epochconfig()->set_maxrethrownum(5);
  epoch.mutable_epochconfig()->set_maxturnrethrownum(2);
  epoch.mutable_epochconfig()->add_rethrowcost(10);
  epoch.mutable_epochconfig()->add_rethrowcost(20);
  PushLudo(L::LudoEpochPub, epoch);
  EXPECT_EQ(gm()->m_rethrowInfo.maxReThrowNum, 5);
  EXPECT_EQ(gm()->m_rethrowInfo.maxTurnReThrowNum, 2);
  // The costs keep the order in which the message lists them.
  EXPECT_EQ(gm()->m_rethrowInfo.originCosts, (std::vector<int32_t>{10, 20}));
  EXPECT_TRUE(ludoNet()->StepOpen()) << "the move's step is still the piece's";
}

}  // namespace
}  // namespace ludonettest
