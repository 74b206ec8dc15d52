// The server's turns as the game manager follows them: re-throw prices and counts, turn
// statuses, grid events (each finishing its queue step once), finishing places and MVP records.
#include "core/event_manager.h"
#include "games/ludo/game_manager_fixture.h"

namespace gamemgrtest {
namespace {

// Four seated players: the user on Red (seat 0), 2002 Green (1), 3003 Yellow (2), 4004 Blue (3).
class TurnsTest : public GameManagerTest {
 protected:
  // The base fixture comes first because the manager and the user it builds are needed by Enter
  // and Colours. Clearing the call log last lets each test compare calls.lines with its own calls
  // only. Seat and colour are the same number for these four players, so a 1 in an expected call
  // stands for 2002 on either count.
  void SetUp() override {
    GameManagerTest::SetUp();
    Enter({{kUserId, 0, 0}, {2002, 1, 1}, {3003, 2, 2}, {4004, 3, 3}});
    Colours({{kUserId, 0}, {2002, 1}, {3003, 2}, {4004, 3}});
    calls.Clear();
  }
};

// shownFirst is the price on the user's head after SetRethrowInfo, shownLater the one after a
// following status that carries laterCost.
struct PriceCase {
  const char* name;
  int32_t level;
  std::vector<int32_t> costs;
  int32_t used;
  int32_t laterCost;  // costDiamond of a later status; 0 for none
  int32_t shownFirst;
  int32_t shownLater;
};

// The used count picks the price: with {10, 20, 40} and one used it is 20, at level 1 as well. The
// free price belongs to level 1 with nothing used, so there the head shows 0 while a level 2
// player sees 10. With {10, 20} and two used no price is left and 0 is shown.
TEST_F(TurnsTest, ReThrowPricesFollowTheUsedCountAndALevelOnePlayersFirstIsFree) {
  const PriceCase cases[] = {
      {"level 1, nothing used", 1, {10, 20, 40}, 0, 10, 0, 0},
      {"level 2, nothing used", 2, {10, 20, 40}, 0, 10, 10, 10},
      {"level 1, second price", 1, {10, 20, 40}, 1, 20, 20, 20},
      {"all used", 2, {10, 20}, 2, 0, 0, -1},
      {"no prices", 1, {}, 0, 30, 0, 30},
      {"used count below zero", 2, {10, 20}, -3, 0, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The level is set before SetRethrowInfo because the price shown by that call already depends
    // on it.
    user.SetLevel(c.level);
    calls.Clear();
    mgr->SetRethrowInfo(6, 3, c.costs, c.used, 0);
    EXPECT_EQ(calls.With("head0 SetRethrowPrice"), (std::vector<std::string>{"head0 SetRethrowPrice " + S(c.shownFirst)}));
    EXPECT_EQ(mgr->m_rethrowInfo.originCosts, c.costs);
    // The first argument is the total allowance, and the used count is subtracted as it comes: 6 -
    // 2 leaves 4, and a used count of -3 leaves 9.
    EXPECT_EQ(mgr->m_remain, 6 - c.used);
    // A row without a later price ends here, so the -1 in its shownLater is never compared.
    if (c.laterCost == 0) continue;
    calls.Clear();
    // The status belongs to 2002, yet the price changes on head 0: a costDiamond in another
    // player's status still updates the user's own price. At level 1 with nothing used, a later 10
    // keeps showing 0, while the row without prices takes the 30 as it is.
    mgr->PlayerStatusChanged(Status(2002, L::ThrowEnd, c.laterCost));
    EXPECT_EQ(calls.With("head0 SetRethrowPrice"), (std::vector<std::string>{"head0 SetRethrowPrice " + S(c.shownLater)}));
  }

  // Before the table window exists the price waits for it.
  Game::Ludo::UILudo::Inst = nullptr;
  // Level 2 keeps the free first throw out of the way, and one used of {15, 25} selects 25.
  // GetCostIndex then finds that price at position 1 and answers -1 for a price that is not in the
  // list.
  user.SetLevel(2);
  mgr->SetRethrowInfo(6, 3, {15, 25}, 1, 0);
  EXPECT_EQ(mgr->m_startRethrowDia, 25);
  EXPECT_EQ(mgr->GetCostIndex(25), 1);
  EXPECT_EQ(mgr->GetCostIndex(99), -1);
}

// The two counters start at different values so that a mix-up would show. The user's re-throw
// takes one from both, 1 to 0 and 3 to 2, and with nothing left in m_remain the head's button goes
// gray. The event for 2002 reaches the same listener and must leave both alone.
TEST_F(TurnsTest, OnlyTheUsersOwnReThrowCountsDown) {
  mgr->m_remain = 1;
  mgr->m_turnRemain = 3;
  EventManager::Instance().RethrowEvent.Invoke(2002);
  EXPECT_EQ(mgr->m_remain, 1);
  EXPECT_EQ(mgr->m_turnRemain, 3);
  EXPECT_TRUE(calls.lines.empty());
  EventManager::Instance().RethrowEvent.Invoke(kUserId);
  EXPECT_EQ(mgr->m_remain, 0);
  EXPECT_EQ(mgr->m_turnRemain, 2);
  EXPECT_EQ(calls.lines, (std::vector<std::string>{"head0 SetRethowGray"}));
}

TEST_F(TurnsTest, TwoThrowStartsForOneSeatStartTheTurnOnceAndTheCountdownTwice) {
  // The second argument is the allowance per turn: m_turnRemain returns to this 3 when the user's
  // turn starts below.
  mgr->SetRethrowInfo(6, 3, {10}, 0, 0);
  int turnsStarted = 0;
  // The handler captures a local by reference, and the event manager is shared through Instance(),
  // so the listener is removed again before the test goes on.
  EventManager::TypedEvent<int32_t>::Handler h([&](int32_t id) { turnsStarted += id == 2002 ? 1 : 0; });
  EventManager::Instance().TurnStartEvent.AddListener(h);
  mgr->m_isFirstTurn = false;
  calls.Clear();

  mgr->PlayerStatusChanged(Status(2002, L::ThrowStart));
  // These two values are planted between the statuses as markers. A real turn start sets the combo
  // to 0 and the allowance to 3, so finding 2 and 1 afterwards proves that the second status did
  // not start the turn again.
  mgr->m_comboCount = 2;
  mgr->m_turnRemain = 1;
  mgr->PlayerStatusChanged(Status(2002, L::ThrowStart));
  EventManager::Instance().TurnStartEvent.RemoveListener(h);

  EXPECT_EQ(turnsStarted, 1);
  EXPECT_EQ(mgr->m_comboCount, 2);
  EXPECT_EQ(mgr->m_turnRemain, 1);
  // The sound and the cleared selection appear once, while the countdown and the active die appear
  // for both statuses.
  EXPECT_EQ(calls.lines, (std::vector<std::string>{"sound Assets/GameData/Sounds/opp_turn",
                                                   "pieces OnPlayerSelected 0 -1", "StartCount 1",
                                                   "dice SetDiceActive 1 on", "StartCount 1",
                                                   "dice SetDiceActive 1 on"}));
  EXPECT_EQ(mgr->m_activeSitId, 1);

  // The user's own turn: its sound, the per-turn allowance back.
  calls.Clear();
  mgr->PlayerStatusChanged(Status(kUserId, L::ThrowStart));
  EXPECT_EQ(mgr->m_turnRemain, 3);
  EXPECT_EQ(mgr->m_comboCount, 0);
  EXPECT_TRUE(calls.Has("sound Assets/GameData/Sounds/my_turn"));
  EXPECT_EQ(mgr->m_activeSitId, 0);
}

// An active seat of -1 means that no turn has begun, and an offer then has nothing to attach to.
// LudoBackEvent makes the manager swallow one offer: the first RethrowStart after it starts no
// countdown, the second does.
TEST_F(TurnsTest, AReThrowOfferBeforeAnyTurnIsIgnoredAndAfterBackOnlyTheFirstIsSkipped) {
  mgr->PlayerStatusChanged(Status(kUserId, L::RethrowStart));
  EXPECT_EQ(mgr->m_activeSitId, -1);
  EXPECT_TRUE(calls.lines.empty());

  mgr->PlayerStatusChanged(Status(kUserId, L::ThrowStart));
  EventManager::Instance().LudoBackEvent.Invoke();
  calls.Clear();
  mgr->PlayerStatusChanged(Status(kUserId, L::RethrowStart));
  EXPECT_TRUE(calls.With("head0 StartRethrowCount").empty());
  mgr->PlayerStatusChanged(Status(kUserId, L::RethrowStart));
  EXPECT_EQ(calls.With("head0 StartRethrowCount").size(), 1u);
  mgr->PlayerStatusChanged(Status(kUserId, L::RethrowEnd));
  EXPECT_TRUE(calls.Has("head0 StopRethrowCount"));
}

// A left player's ThrowStart must not even move the active seat, which stays -1 here. The ThrowEnd
// of 2002 then sets it to 1, so the ids without a seat can be shown to leave an existing turn
// untouched.
TEST_F(TurnsTest, StatusesOfALeftPlayerStopEarlyAndThoseOfUnknownPlayersChangeNothing) {
  mgr->netleftPlayers = {3003};
  mgr->PlayerStatusChanged(Status(3003, L::ThrowStart));
  EXPECT_EQ(mgr->m_activeSitId, -1);
  EXPECT_TRUE(calls.lines.empty());

  mgr->PlayerStatusChanged(Status(2002, L::ThrowEnd));
  ASSERT_EQ(mgr->m_activeSitId, 1);
  const int32_t turnStatus = mgr->m_meTurnStatus;
  for (int32_t who : {9999, -1, 0}) {
    SCOPED_TRACE(who);
    mgr->PlayerStatusChanged(Status(who, L::ChoosechessStart));
    EXPECT_EQ(mgr->m_activeSitId, 1);
    EXPECT_EQ(mgr->m_meTurnStatus, turnStatus);
  }
  // The log was not cleared since SetUp, so this list also proves that the left player and the
  // three unknown ids made no calls.
  EXPECT_EQ(calls.lines, (std::vector<std::string>{"head1 CancelCount", "dice SetDiceActive 1 off"}));
}

TEST_F(TurnsTest, TheUsersChoiceTurnOffersTheMovesThatCameEarlierOnce) {
  // The move list arrives before the status that needs it and waits in m_gameChessMoveData. The
  // first ChoosechessStart hands it to the pieces and empties the pointer, which leaves nothing
  // for the second one to offer again.
  net->m_gameChessMoveData = std::make_shared<L::GameChessCanMoveListResponse>();
  net->m_gameChessMoveData->add_item()->set_chessid(2);
  net->m_gameChessMoveData->add_item()->set_chessid(3);
  mgr->PlayerStatusChanged(Status(kUserId, L::ChoosechessStart));
  mgr->PlayerStatusChanged(Status(kUserId, L::ChoosechessStart));
  EXPECT_EQ(calls.With("pieces ChessCanMoveList"), (std::vector<std::string>{"pieces ChessCanMoveList 2"}));
  EXPECT_EQ(net->m_gameChessMoveData, nullptr);
}

// An empty expected list means that the event shows nothing through the recorded parts, but its
// step must still be finished.
struct GridCase {
  const char* name;
  int32_t player;
  L::ChessEvent event;
  int32_t chessId;
  int32_t area;
  L::Buff buff;
  std::vector<std::string> expected;  // the parts' calls, in order
};

// The early exits matter most here: an unknown player, an unknown piece or an area outside 0 to 3
// must still release the step exactly once. The dice calls name the seat and not the player id, so
// 2002 gives 1 and 3003 gives 2.
TEST_F(TurnsTest, EveryGridEventFinishesItsStepOnceWhateverItNames) {
  const GridCase cases[] = {
      {"link", 2002, L::GetLink, 5, 1, L::BuffNone, {"pieces GetLink 5 6 1 4"}},
      {"release link", 2002, L::ReleaseLink, 5, 2, L::BuffNone, {"pieces ReleaseLink 5 2 4"}},
      {"link of an unknown piece", 2002, L::GetLink, 99, 1, L::BuffNone, {}},
      {"link in no area", 2002, L::GetLink, 5, 4, L::BuffNone, {}},
      {"shield", 2002, L::GetBuff, 5, 1, L::Shield, {}},
      {"luck dice", 2002, L::GetBuff, 5, 1, L::LuckDice, {"dice AddGoldDice 1", "fx FlyMagicDice 5 1"}},
      {"luck dice of an unknown player", 8888, L::GetBuff, 5, 1, L::LuckDice, {}},
      {"use of an unknown player", 8888, L::UseBuff, 5, 1, L::LuckDice, {}},
      {"use", 3003, L::UseBuff, 5, 1, L::LuckDice, {"dice UseGold 2"}},
      {"fight of an unknown player", 8888, L::Fight, 5, 1, L::BuffNone, {}},
      {"fight of an unknown piece", 2002, L::Fight, 77, 1, L::BuffNone, {}},
      {"fight in no area", 2002, L::Fight, 5, 9, L::BuffNone, {}},
      {"win", 2002, L::Win, 5, 1, L::BuffNone, {}},
      {"none", 2002, L::None, 5, 1, L::BuffNone, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.Clear();
    // The 4 is the grid position given to every case, and it comes back as the last number of the
    // two link calls.
    EXPECT_EQ(Releases([&] { mgr->OnGridEvent(Grid(c.player, c.event, c.chessId, c.area, 4, c.buff)); }), 1);
    EXPECT_EQ(calls.lines, c.expected);
  }
  // The flying die shows the gold die when it lands, after the step was finished.
  ASSERT_TRUE(effects.pendingLanding);
  calls.Clear();
  effects.pendingLanding();
  EXPECT_EQ(calls.lines, (std::vector<std::string>{"dice ShowGoldDice 1"}));
}

// The combo adds up captured pieces, while experience counts the current capture alone: one piece
// gives 7 x 1, then two pieces give 7 x 2 = 14 with a combo of 1 + 2 = 3. A single captured piece
// shows no combo.
TEST_F(TurnsTest, CapturesInOneTurnAddUpToACombo) {
  GameData::Instance().m_ldRoomInfo.expFight = 7;
  pieces.captured = 1;
  mgr->OnGridEvent(Grid(kUserId, L::Fight, 1, 2));
  EXPECT_TRUE(calls.With("ShowCombo").empty());
  EXPECT_TRUE(calls.Has("ShowFightExp 7 1 -"));
  pieces.captured = 2;
  calls.Clear();
  mgr->OnGridEvent(Grid(kUserId, L::Fight, 2, 3));
  EXPECT_EQ(calls.lines, (std::vector<std::string>{"SetNoEntry 0 off", "ShowCombo 3", "pieces ShowPieceEmoji 2 capturer",
                                                   "sound Assets/GameData/Sounds/token_kill",
                                                   "ShowFightExp 14 2 -"}));
  EXPECT_EQ(mgr->m_fightChessId, 2);
  // fightCnt counts capture events and not pieces, so it is 2 although three pieces were taken.
  EXPECT_EQ(mgr->m_mvpInfos.at(0).fightCnt, 2);
  // Another player's capture in a room without teams shows no experience.
  calls.Clear();
  mgr->OnGridEvent(Grid(2002, L::Fight, 6, 3));
  EXPECT_TRUE(calls.With("ShowFightExp").empty());
  EXPECT_EQ(mgr->m_mvpInfos.at(1).fightCnt, 1);
}

// finishedOfCapturer is how many of the capturer's own pieces are home, which decides for whom a
// team player is moving.
struct ExpCase {
  const char* name;
  bool team;
  int32_t isPublic;
  int32_t roomType;
  int32_t gameType;
  int32_t capturer;
  int32_t finishedOfCapturer;
  std::string expected;  // "" none
};

// A team player whose pieces are home moves the partner's: that takes four pieces, or one when
// gameType is 2. The user's capture is then marked "mate", and the teammate's capture shows only
// in that state. Without teams, isPublic 1 or roomType 1 hides the user's own experience, while
// the team row with isPublic 7 still shows it.
TEST_F(TurnsTest, TheCaptureExperienceShowsOnlyForTheUserOrTheTeammateMovingForThem) {
  // The user (Red) is paired with 3003 (Yellow).
  auto& r = GameData::Instance().m_ldRoomInfo;
  r.teamInfo.teamAPlayer1 = kUserId;
  r.teamInfo.teamAPlayer2 = 3003;
  r.expFight = 5;
  pieces.captured = 1;
  const ExpCase cases[] = {
      {"own, gold room", false, 0, 0, 0, kUserId, 0, "ShowFightExp 5 1 -"},
      {"own, friend room", false, 0, 1, 0, kUserId, 0, ""},
      {"own, private kind", false, 1, 0, 0, kUserId, 0, ""},
      {"own, team, none home", true, 0, 0, 0, kUserId, 0, "ShowFightExp 5 1 -"},
      {"own, team, all home", true, 7, 0, 0, kUserId, 4, "ShowFightExp 5 1 mate"},
      {"own, team quick, one home", true, 0, 0, 2, kUserId, 1, "ShowFightExp 5 1 mate"},
      {"mate, team, three home", true, 0, 0, 0, 3003, 3, ""},
      {"mate, team, all home", true, 0, 0, 0, 3003, 4, "ShowFightExp 5 1 -"},
      {"mate, team quick, one home", true, 0, 0, 2, 3003, 1, "ShowFightExp 5 1 -"},
      {"mate, no team", false, 0, 0, 0, 3003, 4, ""},
      {"opponent, team", true, 0, 0, 0, 2002, 4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    r.isTeam = c.team;
    r.isPublic = c.isPublic;
    r.gameType = c.gameType;
    mgr->roomType = c.roomType;
    const int32_t colour = c.capturer == kUserId ? 0 : c.capturer == 3003 ? 2 : 1;
    // The other colours are reset to 0 so that the capturer's count alone decides the row.
    pieces.finished = {0, 0, 0, 0};
    pieces.finished[static_cast<size_t>(colour)] = c.finishedOfCapturer;
    calls.Clear();
    mgr->OnGridEvent(Grid(c.capturer, L::Fight, 1, 2));
    // Captures of earlier rows can add up to a combo, so only the experience calls are compared
    // and not the whole log.
    const auto shown = calls.With("ShowFightExp");
    if (c.expected.empty())
      EXPECT_TRUE(shown.empty());
    else
      EXPECT_EQ(shown, (std::vector<std::string>{c.expected}));
  }
}

TEST_F(TurnsTest, AFinishedPieceShowsItsEffectAndLaterItsExperienceThenFinishesTheStep) {
  EXPECT_EQ(Releases([&] { mgr->PlayFinal(-6, true, 40); }), 1);
  EXPECT_EQ(calls.lines, (std::vector<std::string>{"ShowFinalEffect -6"}));
  Frames(40);  // 0.6 s
  EXPECT_FALSE(calls.Has("ShowFinishExp 40"));
  // Forty frames are 0.6 s, so these thirty bring the clock to 1.05 s; the experience has to
  // appear between those two moments.
  Frames(30);
  EXPECT_TRUE(calls.Has("ShowFinishExp 40"));
}

TEST_F(TurnsTest, FinishingPlacesAreKeptByPlaceAndOffTableOnesAreDropped) {
  // idx carries the player's id and index the finishing place, counted from 0.
  L::GamePlayerCompleteResponse done;
  done.set_idx(kUserId);
  done.set_index(0);
  mgr->OnPlayerWin(Wire(done));
  EXPECT_TRUE(mgr->m_isMeWin);
  EXPECT_EQ(mgr->m_netComplete, (std::map<int32_t, int32_t>{{0, kUserId}}));
  EXPECT_TRUE(calls.Has("OnSetWinStatus 0 0"));

  // A second report for place 0 replaces the first player there, as the map holds one id per
  // place.
  done.set_idx(2002);
  done.set_index(0);
  mgr->OnPlayerWin(Wire(done));
  EXPECT_EQ(mgr->m_netComplete, (std::map<int32_t, int32_t>{{0, 2002}}));
  calls.Clear();
  // Places 4 and -1 lie outside the four places, and 9999 has a valid place but no seat; each must
  // leave the map and the screen as they were.
  for (auto [id, place] : std::vector<std::pair<int32_t, int32_t>>{{3003, 4}, {3003, -1}, {9999, 1}}) {
    done.set_idx(id);
    done.set_index(place);
    mgr->OnPlayerWin(Wire(done));
  }
  EXPECT_EQ(mgr->m_netComplete.size(), 1u);
  EXPECT_TRUE(calls.lines.empty());
}

// Trust for 2002 must not switch the user to automatic play. While watching, the user's own id is
// ignored too, even though the seat is still filled.
TEST_F(TurnsTest, SystemTrustActsForTheSeatedUserOnly) {
  mgr->OnSystemTrust(2002, L::SystemTrust, true);
  EXPECT_FALSE(mgr->m_isAuto);
  mgr->OnSystemTrust(kUserId, L::SystemTrust, true);
  EXPECT_TRUE(mgr->m_isAuto);
  mgr->OnSystemTrust(kUserId, L::SystemTrustCancel, false);
  EXPECT_FALSE(mgr->m_isAuto);
  EXPECT_EQ(calls.lines, (std::vector<std::string>{"SetAutoMark 0 on"}));
  mgr->m_isWatching = true;
  mgr->OnSystemTrust(kUserId, L::SystemTrust, true);
  EXPECT_FALSE(mgr->m_isAuto);
}


TEST_F(TurnsTest, MvpCountsGoToThePlayersRecordAndResetKeepsTheOwnersReadyState) {
  int changes = 0;
  EventManager::TypedEvent<>::Handler h([&] { ++changes; });
  EventManager::Instance().MvpChangeEvent.AddListener(h);
  mgr->AddLDMvp(3003, Game::Ludo::MvpType::SixThrow);
  mgr->AddLDMvp(3003, Game::Ludo::MvpType::BeFight);
  mgr->AddLDMvp(9999, Game::Ludo::MvpType::Fight);
  EventManager::Instance().MvpChangeEvent.RemoveListener(h);
  // The count for 9999 finds no record and raises no event, so three calls give two changes.
  EXPECT_EQ(changes, 2);
  // Records are keyed by seat, while AddLDMvp takes a player id: 3003 sits on 2. This is a
  // reference into the map, so it must not be used after RemoveLDMvp(2) erases the entry.
  auto& rec = mgr->m_mvpInfos.at(2);
  EXPECT_EQ(rec.playerId, 3003);
  EXPECT_EQ(rec.sixCnt, 1);
  EXPECT_EQ(rec.beFightCnt, 1);
  rec.showInfo->set_isleft(1);
  rec.isReady = true;
  rec.ResetCounts();
  EXPECT_EQ(rec.sixCnt + rec.beFightCnt + rec.fightCnt, 0);
  EXPECT_EQ(rec.showInfo->isleft(), 0);
  EXPECT_FALSE(rec.isReady);
  mgr->RemoveLDMvp(2);
  EXPECT_EQ(mgr->m_mvpInfos.count(2), 0u);
  EXPECT_EQ(mgr->m_mvpInfos.size(), 3u);
}

}  // namespace
}  // namespace gamemgrtest
