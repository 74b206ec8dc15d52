// The game events of a Domino table and the table chat, over the real game connection.
#include <gtest/gtest.h>

#include "core/app_config.h"
#include "core/event_manager.h"
#include "core/localization.h"
#include "device/music_manager.h"
#include "engine/player_prefs.h"
#include "chat/emoji_define.h"
#include "chat/gm_msg_ctrl.h"
#include "games/domino/domino_fixture.h"
#include "competition/jackpot/jackpot_mgrs.h"
#include "net/network_manager.h"
#include "ui/framework/toast.h"

namespace dominotest {
namespace {

using namespace Game::Domino;

// Fixture for events sent to a running table. Tests seat the players, push an event built by Ev
// and compare the calls the table recorded, often the whole list, so that an unwanted extra call
// fails too.
class DominoEventTest : public DominoTest {
 protected:
  // Seated at the bottom (sort 2) with 2002 on local seat 1 and 2004 on local seat 3.
  void Seat(D::GameStatus status = D::Gaming, Dic::RoomType type = Dic::RoomGold) {
    Enter(Room({{10, 2, kUserId}, {11, 3, 2002}, {12, 4, 2004}}, status, type));
    table.Clear();
  }
  // Fills in this room's id, because an event that names another room is dropped. The status has
  // to be given each time, since many events count only in a certain one.
  static D::GameEventPub Ev(D::GameEvent event, D::GameStatus status, int32_t idx = 0) {
    D::GameEventPub ev;
    ev.set_roomid(kRoomId);
    ev.set_event(event);
    ev.set_status(status);
    ev.set_idx(idx);
    return ev;
  }
  // A sound counts as played when its clip is in the cache. Tests that need to know which event
  // played it clear the cache first.
  bool Played(const std::string& sound) const {
    return MusicManager::Instance()->clipCache.count(std::string(DominoManager::kPassVoiceDir) + sound) != 0;
  }
};

TEST_F(DominoEventTest, ATableSnapshotDealsTheHandsAndLaysTheLineOnlyWhileAGameRuns) {
  Seat(D::Prepare);
  // In SettlementResult the hands, money and dealer are restored and the line is cleared, but no
  // tile is laid.
  D::GameEventPub ev = Ev(D::DominoInfo, D::SettlementResult);
  ev.set_epochid(991);
  ev.set_dealeridx(2002);
  ev.add_playerdominoes()->set_playerid(kUserId);
  ev.add_playerdominoes()->set_playerid(2002);
  for (int id : {31, 7, 12}) ev.add_deskdominoes()->set_id(id);
  Event(ev);
  EXPECT_EQ(mgr()->gameRoomInfo->epochid(), 991);
  EXPECT_EQ(mgr()->SelfStatus(), D::PlayerSettlementResult);
  EXPECT_TRUE(table.Has("DealHands 2"));
  EXPECT_TRUE(table.Has("UpdateHeadsMoney 2"));
  EXPECT_TRUE(table.Has("SetDealer 2002"));
  EXPECT_TRUE(table.Has("ClearLine"));
  EXPECT_TRUE(table.With("AddObj").empty());

  table.Clear();
  ev.set_status(D::Gaming);
  Event(ev);
  EXPECT_EQ(mgr()->SelfStatus(), D::PlayerGaming);
  // The tiles are laid in the order they lie on the desk, 31, 7, 12. Sorting them would build a
  // different line.
  EXPECT_EQ(table.With("AddObj"), (std::vector<std::string>{"AddObj 31 placed", "AddObj 7 placed", "AddObj 12 placed"}));

  // Another status: only the status and the epoch.
  table.Clear();
  ev.set_status(D::WaitStartCountdown);
  ev.set_epochid(992);
  Event(ev);
  EXPECT_EQ(mgr()->m_gameStatus, D::WaitStartCountdown);
  EXPECT_EQ(mgr()->gameRoomInfo->epochid(), 992);
  // The whole record is compared, so dealing hands or clearing the line in this status would fail
  // here.
  EXPECT_EQ(table.lines, std::vector<std::string>{"StopStartCountdown"});
}

TEST_F(DominoEventTest, ATurnStartIsRaisedWithTheUserIdAndTheDeadline) {
  Seat();
  std::vector<std::pair<int32_t, int64_t>> heard;
  EventManager::TypedEvent<int32_t, int64_t>::Handler h([&](int32_t id, int64_t end) { heard.emplace_back(id, end); });
  EventManager::Instance().DominoTurnStartEvent.AddListener(h);
  D::GameEventPub ev = Ev(D::GamePlayerStatusChange, D::Gaming, 2002);
  ev.set_ptstatus(D::DominoPlayStart);
  ev.set_roundendtime(kTs + 15000);
  Event(ev);
  // The handler writes to the local list by reference and the event manager is a singleton, so it
  // is removed before the test ends and before any check.
  EventManager::Instance().DominoTurnStartEvent.RemoveListener(h);
  EXPECT_EQ(heard, (std::vector<std::pair<int32_t, int64_t>>{{2002, kTs + 15000}}));
  EXPECT_EQ(mgr()->curTurnPlayerId, 2002);
  EXPECT_TRUE(table.Has("ShowCardStatus 2002"));
}

struct PassCase {
  const char* name;
  Dic::RoomType room;
  int32_t sex;
  bool indonesian;
  const char* amount;
  const char* voice;
};

TEST_F(DominoEventTest, APassShowsThePenaltyInTheRoomsCurrencyWithTheVoiceOfLanguageAndSex) {
  const PassCase cases[] = {
      {"gold room, male, English", Dic::RoomGold, 1, false, "500", "pass_male"},
      {"friend room, female, English", Dic::RoomFriend, 2, false, "30", "pass_female"},
      {"championship, female, Indonesian", Dic::RoomChampionship, 2, true, "30", "domino_lewat_female"},
      {"gold room, male, Indonesian", Dic::RoomGold, 1, true, "500", "domino_lewat_male"},
  };
  // The India build speaks English whatever is chosen.
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(
        c.indonesian ? LanguageType::Indonesia : LanguageType::English);
    D::RoomInfo room = Room({{10, 2, kUserId}, {11, 3, 2002}, {12, 4, 2004}}, D::Gaming, c.room);
    // Only the payer, 2002, gets the sex of the case, since the voice belongs to the player who
    // passes.
    for (auto& p : *room.mutable_player()->mutable_player())
      if (p.fplayerinfo().idx() == 2002) p.mutable_fplayerinfo()->set_sex(c.sex);
    // Only the first case enters. The later ones replace the room in place, which is enough to
    // change its type and the payer's sex.
    if (!mgr()) Enter(room);
    else mgr()->SetRoomInfo(room, false);
    table.Clear();
    // Without this a voice cached by an earlier case would satisfy Played.
    MusicManager::Instance()->clipCache.clear();
    D::GameEventPub ev = Ev(D::GamePlayerStatusChange, D::Gaming, 2002);
    ev.set_ptstatus(D::DominoPassSelf);
    ev.set_targetidx(2004);
    // Both amounts are sent in each case and the room type picks one. A gold room shows the 500 of
    // money, friend and championship rooms the 30 of integral.
    ev.set_paymoney(500);
    ev.set_payintegral(30);
    ev.set_winnerawardexp(8);
    ev.set_awardexpfirsttriggerlimit(true);
    Event(ev);
    // The numbers are the payer's local seat 1, the target's local seat 3, the amount and the 8
    // experience, followed by the limit mark.
    EXPECT_EQ(table.With("ShowPassPenalty"), std::vector<std::string>{std::string("ShowPassPenalty 1 3 ") + c.amount + " 8 limit"});
    EXPECT_TRUE(Played(c.voice));
  }
  // Payer and target on one seat: nothing.
  table.Clear();
  MusicManager::Instance()->clipCache.clear();
  D::GameEventPub same = Ev(D::GamePlayerStatusChange, D::Gaming, 2002);
  same.set_ptstatus(D::DominoPassSelf);
  same.set_targetidx(2002);
  Event(same);
  EXPECT_TRUE(table.lines.empty());
  EXPECT_TRUE(log.Contains("跳过同一个玩家pass"));
  EXPECT_TRUE(MusicManager::Instance()->clipCache.empty());
  // A payer who is not seated: nothing either.
  same.set_idx(7777);
  Event(same);
  EXPECT_TRUE(table.lines.empty());
}

TEST_F(DominoEventTest, APlayedTileIsTakenOnlyWhileAGameRunsAndClearsTheConnectionsPauseMarks) {
  Seat(D::SettlementResult);
  // Both marks are set by hand, so that their clearing can be put down to the played tile.
  net()->m_gamePause = true;
  net()->m_reconnect = true;
  D::GameEventPub ev = Ev(D::DominoAutoPlay, D::SettlementResult, 2002);
  ev.mutable_autoplaydomino()->set_id(5);
  Event(ev);
  EXPECT_TRUE(table.With("AutoPlay").empty());
  // An event that is not taken leaves the marks alone as well. Only a tile really played shows
  // that the table is live again.
  EXPECT_TRUE(net()->m_gamePause);
  ev.set_status(D::Gaming);
  Event(ev);
  EXPECT_EQ(table.With("AutoPlay").size(), 1u);
  EXPECT_TRUE(table.Has("UpdateAllHeadCards"));
  EXPECT_TRUE(table.Has("CancelAllCountdowns"));
  EXPECT_FALSE(net()->m_gamePause);
  EXPECT_FALSE(net()->m_reconnect);
}

TEST_F(DominoEventTest, TrustAndChatOffMarkTheirSeatsAndUnknownEventsOnlyMoveTheStatus) {
  Seat();
  // Trust of the self player goes to the own controls and that of others to their seat, so 2004
  // appears as seat 3. The unseated 9999 further down leaves no call at all.
  Event(Ev(D::SystemTrust, D::Gaming, kUserId));
  Event(Ev(D::SystemTrust, D::Gaming, 2004));
  Event(Ev(D::EventSystemTrustCancel, D::Gaming, kUserId));
  Event(Ev(D::EventSystemTrustCancel, D::Gaming, 2004));
  D::GameEventPub off = Ev(D::DominoChatOff, D::Gaming, 2002);
  off.set_num(1);
  Event(off);
  off.set_num(0);
  Event(off);
  Event(Ev(D::SystemTrust, D::Gaming, 9999));
  EXPECT_EQ(table.lines, (std::vector<std::string>{"SetSelfTrust on", "ShowSeatTrust 3", "SetSelfTrust off",
                                                    "HideSeatTrust 3", "SetSeatChatOff 1 on", "SetSeatChatOff 1 off"}));
  table.Clear();
  // A value without a handler. The status it carries is still taken over, but the table is not
  // touched.
  Event(Ev(static_cast<D::GameEvent>(77), D::SettlementResult, 2002));
  EXPECT_EQ(mgr()->m_gameStatus, D::SettlementResult);
  EXPECT_TRUE(table.lines.empty());
}

TEST_F(DominoEventTest, TheResultPlaysForPlayersAndViewersAndWaitsForTheShellMove) {
  Seat(D::Gaming);
  D::GameEventPub result = Ev(D::GameShowResult, D::SettlementResult);
  result.mutable_settlementresult()->set_winneridx(2002);
  result.mutable_settlementresult()->set_multiple(3);
  // Outside the settlement: nothing.
  result.set_status(D::Gaming);
  Event(result);
  EXPECT_TRUE(table.lines.empty());
  result.set_status(D::SettlementResult);

  // A player who did not take part: the sounds stop, no settlement.
  mgr()->ChangeSelfPlayerStatus(D::PlayerPrepare);
  Event(result);
  EXPECT_EQ(table.lines, std::vector<std::string>{"StopAllCountdownSounds"});
  EXPECT_EQ(mgr()->pendingResultEvent, nullptr);

  // A player of the game.
  table.Clear();
  mgr()->ChangeSelfPlayerStatus(D::PlayerGaming);
  Event(result);
  EXPECT_TRUE(table.Has("UpdateAllHandCardPoint"));
  EXPECT_TRUE(table.Has("ShowSettlement 2002 3 -"));
  EXPECT_TRUE(MusicManager::Instance()->clipCache.count(DominoManager::kSettlementSound));

  // While the shell moves the settlement waits for the table's call.
  table.Clear();
  // Cleared first, so that the pending event found below can only come from this push.
  mgr()->pendingResultEvent.reset();
  auto* jackpot = World::GetExitsDataCtrl<Game::Hall::JackpotDataMgr>();
  ASSERT_NE(jackpot, nullptr);
  jackpot->IsShellMovePlayed = true;
  Event(result);
  EXPECT_FALSE(table.Has("ShowSettlement 2002 3 -"));
  ASSERT_NE(mgr()->pendingResultEvent, nullptr);
  // Stands in for the table's call when the shell has arrived. It shows the kept result and clears
  // the mark, so the next result is not held back.
  mgr()->PlayGameResult();
  EXPECT_TRUE(table.Has("ShowSettlement 2002 3 -"));
  EXPECT_FALSE(jackpot->IsShellMovePlayed);

  // A standing viewer sees it.
  table.Clear();
  mgr()->pendingResultEvent.reset();
  mgr()->SetRoomInfo(Room({{11, 3, 2002}, {12, 4, 2004}}, D::SettlementResult), false);
  ASSERT_TRUE(mgr()->isMe_Stand);
  // The change is ignored for a viewer, who stays in PlayerStandUp. That is why the result shows
  // here, although a seated player set to Prepare did not see it.
  mgr()->ChangeSelfPlayerStatus(D::PlayerPrepare);
  EXPECT_EQ(mgr()->SelfStatus(), D::PlayerStandUp);
  Event(result);
  EXPECT_TRUE(table.Has("ShowSettlement 2002 3 -"));
}

TEST_F(DominoEventTest, AnEventOfAnotherRoomIsDropped) {
  Seat(D::Gaming);
  // The event carries a new status too, so the test sees that neither the trust nor the status of
  // another room gets through.
  D::GameEventPub ev = Ev(D::SystemTrust, D::SettlementResult, 2004);
  ev.set_roomid(kRoomId + 5);
  Event(ev);
  EXPECT_TRUE(table.lines.empty());
  EXPECT_EQ(mgr()->m_gameStatus, D::Gaming);
  EXPECT_TRUE(log.Contains("GameEventPub of room"));
  // Without a room id it counts as this room's.
  ev.set_roomid(0);
  Event(ev);
  EXPECT_TRUE(table.Has("ShowSeatTrust 3"));
}

// ---- table chat ----

D::GameRoomPlayerChatToAllPub Chat(int32_t idx, const std::string& msg, const std::string& filtered = "") {
  D::GameRoomPlayerChatToAllPub pub;
  pub.set_command(D::PlayerChatAllPub);
  pub.set_idx(idx);
  pub.set_msg(msg);
  pub.set_desensitivemsg(filtered);
  return pub;
}

TEST_F(DominoEventTest, ChatLinesAreNamedKeptToThreeHundredAndFilteredByMuteAndChatOff) {
  Seat();
  // Where a filtered text comes along it replaces the raw one, in the list as well as at the seat.
  // The lines after it bring none and keep their own text.
  PushDomino(D::PlayerChatAllPub, Chat(2002, "hi", "h*"));
  PushDomino(D::PlayerChatAllPub, Chat(kUserId, "mine"));
  PushDomino(D::PlayerChatAllPub, Chat(6060, "<b>stranger</b>"));
  ASSERT_EQ(mgr()->m_userChats.size(), 3u);
  EXPECT_EQ(mgr()->m_userChats[0].senderName, "P2002");
  EXPECT_EQ(mgr()->m_userChats[0].text, "h*");
  EXPECT_EQ(mgr()->m_userChats[1].senderName, "P1001");
  EXPECT_EQ(mgr()->m_userChats[2].senderName, "player6060");
  EXPECT_EQ(mgr()->m_userChats[2].text, "<b>stranger</b>");
  EXPECT_TRUE(table.Has("ShowSeatChat 1 h*"));
  EXPECT_TRUE(table.Has("ShowSeatChat 0 mine"));
  // Three lines were kept but the counter stands at two, so it is not simply the length of the
  // list.
  EXPECT_EQ(mgr()->msgCount, 2);

  // A muted sender is dropped before the manager sees it.
  mgr()->SetMuteStatus(2004, true);
  PushDomino(D::PlayerChatAllPub, Chat(2004, "muted"));
  EXPECT_EQ(mgr()->m_userChats.size(), 3u);
  // With table chat off only the player's own lines come through.
  engine::PlayerPrefs::SetInt("gameChatOff" + std::to_string(kUserId), 1);
  PushDomino(D::PlayerChatAllPub, Chat(2002, "dropped"));
  PushDomino(D::PlayerChatAllPub, Chat(kUserId, "still mine"));
  ASSERT_EQ(mgr()->m_userChats.size(), 4u);
  EXPECT_EQ(mgr()->m_userChats.back().text, "still mine");
  engine::PlayerPrefs::SetInt("gameChatOff" + std::to_string(kUserId), 0);

  // 300 held: the 301st is appended; with 301 held the oldest goes before the next.
  while (mgr()->m_userChats.size() < 300) mgr()->OnPlayerChatAll(Chat(2002, "x"), false);
  mgr()->OnPlayerChatAll(Chat(2002, "301st"), false);
  EXPECT_EQ(mgr()->m_userChats.size(), 301u);
  EXPECT_EQ(mgr()->m_userChats.front().text, "h*");
  mgr()->OnPlayerChatAll(Chat(2002, "302nd"), false);
  // The length is checked before the new line is added, so the list settles at 301 and not at 300.
  // Here "h*" was dropped and "mine" moved to the front.
  EXPECT_EQ(mgr()->m_userChats.size(), 301u);
  EXPECT_EQ(mgr()->m_userChats.front().text, "mine");
  EXPECT_EQ(mgr()->m_userChats.back().text, "302nd");
}

TEST_F(DominoEventTest, SendingChatIsRefusedSilentlyWhileBannedAndWithATipWhenTooFast) {
  Seat();
  DominoNet* dnet = DominoNet::Instance();
  data()->isBanTalk = true;
  dnet->SendGameRoomPlayerChatAll("banned", 1, false);
  // The ban is lifted at once, so the sends below meet only the limit on speed.
  data()->isBanTalk = false;
  EXPECT_TRUE(log.Contains("禁言状态下禁止发送任何消息"));
  // Five sends 0.1 s apart pass; the sixth is refused, until 3 s after the fifth.
  for (int i = 0; i < 6; ++i) {
    dnet->SendGameRoomPlayerChatAll("line" + std::to_string(i), 1, false);
    Run(0.1f);
  }
  const auto sent = Requests(kDominoMsg, D::PlayerChatAll, 5);
  EXPECT_EQ(sent.size(), 5u);
  ASSERT_NE(Trelm::UIFramwork::ToastManager::Current(), nullptr);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Too fast");
  // Still inside the block 2.4 s after the fifth send; past it 3.1 s after.
  Run(2.2f);
  dnet->SendGameRoomPlayerChatAll("blocked", 1, false);
  // The clock goes from 2.8 s to 3.5 s. The refused send at 2.8 s did not start the block anew, or
  // this one would be refused too.
  Run(0.7f);
  dnet->SendGameRoomPlayerChatAll("after", 1, false);
  const auto after = Requests(kDominoMsg, D::PlayerChatAll, 6);
  // Five lines and "after" make six, so neither the sixth line nor "blocked" was sent later.
  ASSERT_EQ(after.size(), 6u);
  D::GameRoomPlayerChatToAllReq req;
  ASSERT_TRUE(req.ParseFromString(after.back()));
  EXPECT_EQ(req.msg(), "after");
  EXPECT_EQ(req.idx(), kUserId);
  EXPECT_EQ(req.roomid(), kRoomId);
  EXPECT_EQ(req.type(), 1);
}

}  // namespace
}  // namespace dominotest

namespace dominotest {
namespace {

TEST_F(DominoEventTest, TheBackgroundMarkClearsEightTenthsOfASecondAfterTheTableShows) {
  Seat();
  DominoNet* n = DominoNet::Instance();
  mgr()->m_InDominoSecens = false;
  n->GamePause();
  EXPECT_TRUE(n->m_isRevert1);
  EXPECT_TRUE(table.Has("StopAllCountdownSounds"));
  n->OnGameResume1();
  // Longer than the delay itself, yet the mark stays, because the delay starts only when the table
  // shows.
  Run(2.0f);
  EXPECT_TRUE(n->m_isRevert1);
  mgr()->m_InDominoSecens = true;
  // One frame lets the connection notice the table. After 0.75 s the mark is still set, and after
  // 0.85 s the 0.8 s have passed.
  Frame();
  Run(0.75f);
  EXPECT_TRUE(n->m_isRevert1);
  Run(0.1f);
  EXPECT_FALSE(n->m_isRevert1);
}

}  // namespace
}  // namespace dominotest
