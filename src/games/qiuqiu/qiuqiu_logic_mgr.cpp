/*
 * Applies each decoded table message in the same order: check it, change the shared QiuQiuDataMgr
 * record, then raise a window event, so the record is already up to date when the event goes out.
 * Room notifies pass IsCurrentRoom first; answers without a room id test data_ themselves where
 * they use it. ResetHandState ends the life of per-hand values, while seats, coins and room info
 * outlive it. Some work can wait in the record: last-card seats on switchDone, the card result on
 * switchDone and dealing, and exits on showingResult until ReleaseHeldExits replays them.
 */
#include "games/qiuqiu/qiuqiu_logic_mgr.h"

#include <algorithm>
#include <string>

#include "chat/emoji_define.h"
#include "core/log/debuger.h"
#include "engine/player_prefs.h"
#include "games/qiuqiu/card_calculate.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::QiuQiu {

namespace {

using D = KorvelDomino::Dictionary::ErrorCode;

// Fold and all-in are the two action codes that change the local player's selfFolded and selfAllIn
// flags. Other codes are just stored or passed on to the window.
constexpr int32_t kActionFold = 4;
constexpr int32_t kActionAllIn = 5;
// Compared with exitcode in the exit answer: 1 ends the world, 3 keeps the other players on the
// table, and any other code empties the seats without ending the world here.
constexpr int32_t kExitLeave = 1;
constexpr int32_t kExitStandUp = 3;
// Server seats count from 1, so 0 is free to mean that the local player has no seat. kLastSeat is
// also the number of seats, which ToLocalSeat uses for its wrap.
constexpr int32_t kFirstSeat = 1;
constexpr int32_t kLastSeat = 7;
// A hand holds three tiles after the start message and four once the last card has been sent; the
// count decides which evaluation runs.
constexpr size_t kFirstTiles = 3;
constexpr size_t kFullHand = 4;

// std::any keeps the exact type it was given, and an any_cast to another integer width fails. That
// is why callers spell out static_cast<int64_t> or int32_t{1}; changing one of those types breaks
// the listener's cast.
void Raise(UIEventEnum id, const std::any& arg = {}) { UIEventControl::Dispatch(id, arg); }

// For log lines. Protobuf gives an empty name for a value its enum does not define, and then the
// bare number is printed.
std::string CodeName(int32_t code) {
  const std::string& name = KorvelDomino::Dictionary::ErrorCode_Name(static_cast<D>(code));
  return name.empty() ? std::to_string(code) : name;
}

// Copies the elements, so the result stays valid after the message that owns the field has gone.
template <class T>
std::vector<T> ToVector(const google::protobuf::RepeatedPtrField<T>& field) {
  return {field.begin(), field.end()};
}

// A tile list outside three or four tiles is kept as dealt, without evaluation.
bool UsableTileCount(size_t count, size_t expected, const char* what) {
  // No tiles at all gives false without an error line. With three expected, a count of 3 gives
  // true, 0 gives a quiet false, and 5 gives false with the log line.
  if (count == expected || count == 0) return count == expected;
  Debuger::Error("{0}: {1} tiles; the hand is kept as given", what, count);
  return false;
}

}  // namespace

// Looks the data manager up and does not own it. The handlers that use data_ test it for null
// first, directly or through IsCurrentRoom.
void QiuQiuLogicMgr::OnCreate() { data_ = World::GetExitsDataCtrl<QiuQiuDataMgr>(); }

// Anything still held is discarded with the hand. Once data_ is null, a late message stops at the
// handler's null test.
void QiuQiuLogicMgr::OnDestroy() {
  if (data_) ResetHandState();
  data_ = nullptr;
}

// Until OnJoinRoomSelf has filled roomInfo no room matches, so room notifies that come earlier are
// dropped. A missing data manager gives false without a log line.
bool QiuQiuLogicMgr::IsCurrentRoom(int64_t roomId, const char* what) const {
  if (!data_) return false;
  if (data_->roomInfo && data_->roomInfo->roomId == roomId) return true;
  Debuger::Log("{0} of room {1} dropped: not the joined room", what, roomId);
  return false;
}

// ---- seats ----

int32_t QiuQiuLogicMgr::ToLocalSeat(int32_t serverSeat) const {
  // An own seat of 0 is accepted below, so a player who only watches still gets a view of the
  // table.
  const int32_t mySeat = data_ ? data_->mySeat : 0;
  if (serverSeat < kFirstSeat || serverSeat > kLastSeat || mySeat < 0 || mySeat > kLastSeat) {
    Debuger::Error("座位计算失败 seat:{0} mySeat:{1}", serverSeat, mySeat);
    return -1;
  }
  // The difference runs from -7 to 6, and adding 7 to a negative one brings it into 0 to 6. With
  // mySeat 3, server seat 3 gives 0, seat 1 gives 2, and seat 5 gives -2 + 7 = 5. With mySeat 0,
  // seat 7 gives 0 and seat 1 gives 6.
  const int32_t d = mySeat - serverSeat;
  return d >= 0 ? d : d + kLastSeat;
}

// Records are keyed by server seat, so a second entry for the same seat replaces the first. The
// returned pointer refers into seatPlayers and must not be kept past the removal of that entry.
// mySeat has to be right before the call, because localSeat is worked out once and stored.
QiuQiuPlayer* QiuQiuLogicMgr::AddPlayer(const pb::RoomPlayerInfo& info) {
  if (!data_) return nullptr;
  Debuger::Log("playerSeat:{0}    mySeat:{1}", info.playerseat(), data_->mySeat);
  // Tested before ToLocalSeat so that a player without a seat is passed over without that method's
  // error line.
  if (info.playerseat() < kFirstSeat) return nullptr;
  const int32_t localSeat = ToLocalSeat(info.playerseat());
  // A seat the view has no place for never enters the table: the window places every record.
  if (localSeat < 0) return nullptr;
  QiuQiuPlayer player;
  player.userId = info.userid();
  player.nickName = info.nickname();
  player.iconUrl = info.iconurl();
  player.carryBets = info.carrybets();
  player.localSeat = localSeat;
  player.gender = info.gender();
  player.isReady = info.isready();
  player.headFrame = info.headframe();
  player.headId = info.headid();
  player.bubbleId = info.bubbleid();
  QiuQiuPlayer& stored = data_->seatPlayers[info.playerseat()];
  stored = std::move(player);
  return &stored;
}

// Replaces the whole table in two passes over the list. An empty list leaves no players and does
// not touch the local player's own values.
void QiuQiuLogicMgr::RebuildPlayers(const google::protobuf::RepeatedPtrField<pb::RoomPlayerInfo>& players) {
  if (!data_) return;
  data_->seatPlayers.clear();
  if (players.empty()) return;
  const int32_t self = QiuQiuWorld::SelfUserId();
  for (const auto& info : players) {
    // The first pass only looks for the local player, since AddPlayer measures local seats from
    // mySeat. In a single pass, players listed ahead of the local one would be placed from the old
    // seat.
    if (info.userid() != self) continue;
    data_->mySeat = info.playerseat();
    data_->totalCoins = info.totalcoins();
    data_->autoAddBets = info.autoaddbets();
  }
  for (const auto& info : players) AddPlayer(info);
}

// The map is keyed by seat, so the user has to be searched for; an unknown id changes nothing.
// mySeat stays as it is, so the local seats stored for the others still fit the view.
void QiuQiuLogicMgr::RemovePlayerByUserId(int32_t userId) {
  if (!data_) return;
  auto& seats = data_->seatPlayers;
  auto it = std::find_if(seats.begin(), seats.end(), [&](const auto& e) { return e.second.userId == userId; });
  if (it != seats.end()) seats.erase(it);
}

// Reads data_ without a null test, so the caller must already have passed IsCurrentRoom or a test
// of its own.
std::vector<int32_t> QiuQiuLogicMgr::LocalSeatsOf(const google::protobuf::RepeatedField<int32_t>& userIds,
                                                  const char* what) const {
  std::vector<int32_t> seats;
  for (int32_t id : userIds) {
    const int32_t seat = data_->GetLocalSeat(id);
    if (seat < 0) {
      Debuger::Log("{0}: user {1} has no seat; skipped", what, id);
      continue;
    }
    seats.push_back(seat);
  }
  return seats;
}

// Returns the per-hand values to their starting point. Players, room info, coins, the banker's
// seat, exitedSeats and tweenRunning are not touched. RestoreHand and OnCardResult append to lists
// and count on this having emptied them.
void QiuQiuLogicMgr::ResetHandState() {
  if (!data_) return;
  QiuQiuDataMgr& d = *data_;
  d.handCards.clear();
  d.betPools.clear();
  d.poolWinners.clear();
  d.combinations.clear();
  d.compareUserIds.clear();
  d.deferredLastCardSeats.reset();
  d.expPlayers.reset();
  d.reconnectSnapshot.reset();
  d.deferredCardResult.reset();
  d.startActs.reset();
  // Held exits are discarded here, not replayed, so ReleaseHeldExits has to come before the next
  // reset for them to take effect.
  d.deferredExitResponse.reset();
  d.deferredExitNotify.reset();
  d.totalBets = 0;
  d.lastActionCode = 0;
  d.lastMaxBets = 0;
  d.selfMaxBets = 0;
  d.selfAllIn = false;
  d.selfFolded = false;
  d.showingResult = false;
  // -1 means nobody is acting, since real local seats start at 0.
  d.actorSeat = -1;
  d.cardType = 1;
  // A new hand has no deal or switch of the old one running.
  d.dealing = false;
  d.switchDone = true;
}

// Rebuilds a running hand after a reconnect. It expects ResetHandState and RebuildPlayers to have
// run: compareUserIds is appended to, selfAllIn and selfFolded are only ever set to true here, and
// the seat lookups need the players in place.
void QiuQiuLogicMgr::RestoreHand(const pb::ReconnectRoomData& rec) {
  if (!data_) return;
  QiuQiuDataMgr& d = *data_;
  Debuger::Log("确认比牌倒计时:{0}   lastCode:{1}    lastMaxBets:{2}   selfMaxBets:{3}  Cards:{4}", rec.countdown(),
               rec.lastcode(), rec.lastmaxbets(), rec.selfmaxbets(), rec.cards_size());
  d.totalBets = rec.totalbets();
  d.lastActionCode = rec.lastcode();
  d.lastMaxBets = rec.lastmaxbets();
  d.selfMaxBets = rec.selfmaxbets();
  // Despite its name, bankerid is handled as a server seat number and not as a user id.
  d.bankerSeat = ToLocalSeat(rec.bankerid());
  d.beforeExitCode = rec.beforecode();
  const auto cards = ToVector(rec.cards());
  // Three tiles are only sorted and have no arrangements yet; four tiles keep the dealt order and
  // fill combinations.
  if (cards.size() == kFirstTiles) {
    CardCalculate::SortBestPairFirst(cards, d.handCards);
  } else if (cards.size() == kFullHand) {
    d.handCards = cards;
    CardCalculate::GetCorrectCombin(d.handCards, d.combinations);
  } else {
    // Called for its log line alone; the tiles are stored whatever it returns, and an empty hand
    // logs nothing.
    UsableTileCount(cards.size(), kFullHand, "RestoreHand");
    d.handCards = cards;
  }
  // Gathers what the record has no other field for and is stored in one step at the end.
  ReconnectSnapshot snapshot;
  snapshot.chips = ToVector(rec.totalbetsinfo());
  snapshot.playerDatas = ToVector(rec.playerdata());
  snapshot.countDown = 0;
  d.cardType = rec.cardtype();
  // Without a tip actorSeat keeps the -1 from the reset, so no player is shown as acting.
  if (rec.has_operatetip()) {
    d.actorSeat = d.GetLocalSeat(rec.operatetip().userid());
    snapshot.countDown = rec.operatetip().countdown();
  }
  const int32_t self = QiuQiuWorld::SelfUserId();
  for (const auto& player : rec.playerdata()) {
    // Whoever has not folded counts as still comparing, the local player included.
    if (player.actioncode() != kActionFold) d.compareUserIds.push_back(player.userid());
    if (player.userid() != self) continue;
    if (player.actioncode() == kActionAllIn) d.selfAllIn = true;
    if (player.actioncode() == kActionFold) d.selfFolded = true;
  }
  // A running compare countdown wins over the acting player's. With a tip of 12 and
  // rec.countdown() of 8 the snapshot holds 8 and the user ids; with rec.countdown() of 0 it keeps
  // 12 and no ids.
  if (rec.countdown() >= 1) {
    snapshot.userIds.assign(rec.userid().begin(), rec.userid().end());
    snapshot.countDown = rec.countdown();
  }
  d.reconnectSnapshot = std::move(snapshot);
}

// ---- entering ----

void QiuQiuLogicMgr::OnJoinRoomSelf(const pb::JoinRoomSelfNotify& m) {
  // The order below matters: clear the old hand, store the room, seat the players, restore a
  // running hand, and only then show the window and raise events.
  if (!data_) return;
  QiuQiuDataMgr& d = *data_;
  ResetHandState();
  // A change of room: departures drawn for the old room mean nothing in the new one.
  d.exitedSeats.clear();
  d.beforeExitCode = 0;
  QiuQiuRoomInfo room;
  room.roomId = m.roomid();
  room.roomName = m.roomname();
  room.baseBet = m.basebet();
  room.minRange = m.minrange();
  room.maxRange = m.maxrange();
  room.defaultBets = m.defaultbets();
  d.roomInfo = std::move(room);
  RebuildPlayers(m.roomplayers());
  d.roomState = m.roomstate();
  d.timeStamp = m.timestamp();
  d.totalTime = m.totaltime();
  d.juIndex = m.juindex();
  d.rpCount = m.rpcount();
  // An empty list leaves the emoji set in use as it is.
  if (m.emojes_size() > 0) EmojiDefine::SetUsingEmojiIds({m.emojes().begin(), m.emojes().end()});
  // Has to follow RebuildPlayers, because the banker's and the actor's local seats depend on
  // mySeat and the seated players.
  if (m.has_recdata()) RestoreHand(m.recdata());
  // The window is asked for once the record is complete and before the events meant for it go out.
  Trelm::UIFramwork::UIManager::Instance().VisibleWindow(kTableWindow);
  Raise(UIEventEnum::QQJoinRoomCountDown, static_cast<int64_t>(m.countdown()));
  Raise(UIEventEnum::ClearPlayerDic);
  Raise(UIEventEnum::KillJackPotTween);
}

void QiuQiuLogicMgr::OnJoinRoomResponse(const pb::JoinRoomResponse& m) {
  // Only the answer that the game has ended is acted on. A successful join shows itself through
  // OnJoinRoomSelf instead.
  if (m.errmsg() == KorvelDomino::Dictionary::GameHasEnd) Raise(UIEventEnum::QQJoinRoomResponse);
}

void QiuQiuLogicMgr::OnPlayersJoin(const pb::JoinRoomNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "JoinRoomNotify")) return;
  for (const auto& info : m.joinplayer()) {
    // A player AddPlayer refuses raises no event. The event carries a copy of the record, so it
    // does not depend on the map entry.
    if (QiuQiuPlayer* player = AddPlayer(info)) Raise(UIEventEnum::QQJoinRoom, *player);
  }
}

// ---- the hand ----

void QiuQiuLogicMgr::OnGamePrepare(const pb::GamePrepareNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "GamePrepareNotify")) return;
  // The reset comes before the new room state is stored, so nothing from the last hand is left
  // when the countdown starts.
  ResetHandState();
  data_->roomState = m.roomstate();
  Raise(UIEventEnum::QQCountDown, static_cast<int64_t>(m.countdown()));
}

void QiuQiuLogicMgr::OnCancelCountDown(const pb::CancelCountDownNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "CancelCountDownNotify")) return;
  data_->roomState = m.roomstate();
  Raise(UIEventEnum::QQCancelCountDown, true);
}

void QiuQiuLogicMgr::OnHandStart(const pb::GameStartNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "GameStartNotify")) return;
  QiuQiuDataMgr& d = *data_;
  // Equal counts and every listed user already seated mean that nobody came or went, so refreshing
  // carryBets is enough. Four listed players against five stored ones lead to a full rebuild.
  const bool sameTable =
      static_cast<size_t>(m.joinedplayer_size()) == d.seatPlayers.size() &&
      std::all_of(m.joinedplayer().begin(), m.joinedplayer().end(), [&](const auto& p) { return d.HasPlayer(p.userid()); });
  if (sameTable) {
    // GetPlayer's result is used without a null test because sameTable has just found each of
    // these users.
    for (const auto& p : m.joinedplayer()) d.GetPlayer(p.userid())->carryBets = p.carrybets();
    Raise(UIEventEnum::QQRefreshPlayerGolds);
  } else {
    RebuildPlayers(m.joinedplayer());
    Raise(UIEventEnum::QQRefreshPlayers);
  }
  Debuger::Log("GameStart:{0}", m.cards_size());
  const int32_t self = QiuQiuWorld::SelfUserId();
  // A start action can already be all-in, so the flag is set here as well as in OnOperateAction.
  for (const auto& act : m.startact())
    if (act.userid() == self && act.actioncode() == kActionAllIn) d.selfAllIn = true;
  // Converted after a possible rebuild, which may have changed mySeat.
  d.bankerSeat = ToLocalSeat(m.bankerid());
  d.roomState = m.roomstate();
  d.totalBets = m.totalbets();
  d.startActs = ToVector(m.startact());
  const auto cards = ToVector(m.cards());
  if (UsableTileCount(cards.size(), kFirstTiles, "GameStart"))
    CardCalculate::SortBestPairFirst(cards, d.handCards);
  else
    d.handCards = cards;
  // Writes 1 each time, so the stored value works as a per-user mark and not as a running count.
  // It is written only when the local player is seated.
  if (d.HasPlayer(self)) engine::PlayerPrefs::SetInt("NewUserGameCount" + std::to_string(self), 1);
  Raise(UIEventEnum::QQGameStart, ToVector(m.betsinfo()));
}

void QiuQiuLogicMgr::OnOperateTip(const pb::OperateTipNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "OperateTipNotify")) return;
  // An actor without a seat gives a negative seat, and the countdown is still announced.
  data_->actorSeat = data_->GetLocalSeat(m.userid());
  Raise(UIEventEnum::QQCountDown, static_cast<int64_t>(m.countdown()));
}

void QiuQiuLogicMgr::OnOperateAction(const pb::OperateActionNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "OperateActionNotify")) return;
  QiuQiuDataMgr& d = *data_;
  // Looked up before anything is changed, so an action by an unseated user leaves the pot and the
  // bet limits alone.
  QiuQiuPlayer* actor = d.GetPlayer(m.userid());
  if (!actor) {
    Debuger::Log("OperateActionNotify: user {0} has no seat; ignored", m.userid());
    return;
  }
  d.totalBets = m.totalbets();
  // A fold does not replace the last action, so the next player still answers the bet or call that
  // came before it.
  if (m.actioncode() != kActionFold) d.lastActionCode = m.actioncode();
  // Keeps the highest bet of the round: with 200 stored, an action whose total is 150 leaves 200.
  d.lastMaxBets = std::max(d.lastMaxBets, m.addtotalbets());
  if (m.userid() == QiuQiuWorld::SelfUserId()) {
    if (m.actioncode() == kActionAllIn) d.selfAllIn = true;
    if (m.actioncode() == kActionFold) d.selfFolded = true;
    d.selfMaxBets = m.addtotalbets();
  }
  // operatebets is taken as the player's new balance and replaces carryBets; nothing is
  // subtracted.
  actor->carryBets = m.operatebets();
  Raise(UIEventEnum::QQOperateAction, m);
}

void QiuQiuLogicMgr::OnOperateActionResponse(const pb::OperateActionResponse& m) {
  // A refused action changes nothing in the record, since sending the request did not change it
  // either.
  Debuger::Log("操作错误返回:{0}", CodeName(m.errmsg()));
  Raise(UIEventEnum::QQResponseErr, static_cast<int32_t>(m.errmsg()));
}

void QiuQiuLogicMgr::OnSendLastCard(const pb::SendLastCardNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "SendLastCardNotify")) return;
  QiuQiuDataMgr& d = *data_;
  Debuger::Log("SendLastCard:{0}   cardType:{1}", m.cards_size(), m.cardtype());
  // The last card opens a new betting round, so the highest bet, the last action and the own bet
  // start again from zero. totalBets carries on.
  d.lastMaxBets = 0;
  d.lastActionCode = 0;
  d.selfMaxBets = 0;
  d.cardType = m.cardtype();
  // The message brings the whole hand, so it replaces the first three tiles and is not added to
  // them.
  d.handCards = ToVector(m.cards());
  std::vector<int32_t> seats = LocalSeatsOf(m.userid(), "SendLastCard");
  // The arrangements belong to this hand's tiles only, even when the deal is sent twice.
  d.combinations.clear();
  if (UsableTileCount(d.handCards.size(), kFullHand, "SendLastCard"))
    CardCalculate::GetCorrectCombin(d.handCards, d.combinations);
  // The tiles and arrangements are already stored by now; only the animation waits. While
  // switchDone is false the seats are kept for the window to pick up.
  if (d.switchDone)
    Raise(UIEventEnum::QQSendLastCards, seats);
  else
    d.deferredLastCardSeats = std::move(seats);
}

void QiuQiuLogicMgr::OnCompareTip(const pb::OperateCompareTipNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "OperateCompareTipNotify")) return;
  // Replaces the list, including one that RestoreHand worked out from the action codes.
  data_->compareUserIds.assign(m.userid().begin(), m.userid().end());
  data_->roomState = m.roomstate();
  Raise(UIEventEnum::QQCountDown, static_cast<int64_t>(m.countdown()));
}

void QiuQiuLogicMgr::OnCompareConfirmed(const pb::OperateCompareNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "OperateCompareNotify")) return;
  const int32_t seat = data_->GetLocalSeat(m.userid());
  if (seat < 0) {
    Debuger::Log("OperateCompareNotify: user {0} has no seat; ignored", m.userid());
    return;
  }
  Raise(UIEventEnum::QQCompareSure, seat);
}

void QiuQiuLogicMgr::OnCardResult(const pb::CardResultNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "CardResultNotify")) return;
  QiuQiuDataMgr& d = *data_;
  // From here on exit messages are held, so that a player who leaves does not vanish in the middle
  // of the showdown.
  d.showingResult = true;
  // The index i is stored with the pool and with its winners. betPools is sorted by amount
  // afterwards and poolWinners is not, so the two must be matched by that index and not by
  // position. Pools of 100, 300 and 200 end up as indexes 1, 2, 0, while the winners stay 0, 1, 2.
  for (int32_t i = 0; i < m.betpools_size(); ++i) {
    const auto& pool = m.betpools(i);
    d.betPools.push_back({i, pool.betnum()});
    d.poolWinners.push_back({i, ToVector(pool.getplayers())});
    Debuger::Log("flag:{0}   goldNum:{1}    Count:{2}", i, pool.betnum(), pool.getplayers_size());
  }
  // Neighbours swap only when the first is strictly smaller: equal pools keep their order.
  for (size_t pass = 0; pass + 1 < d.betPools.size(); ++pass)
    for (size_t k = 0; k + 1 < d.betPools.size() - pass; ++k)
      if (d.betPools[k].amount < d.betPools[k + 1].amount) std::swap(d.betPools[k], d.betPools[k + 1]);
  d.totalCoins = m.totalcoins();
  d.expPlayers = ToVector(m.expplayers());
  d.isWin = m.iswin();
  // The display waits for a running deal or tile switch. The whole message is copied because the
  // decoded one does not outlive this call.
  if (!d.switchDone || d.dealing)
    d.deferredCardResult = m;
  else
    Raise(UIEventEnum::QQShowCard, m);
  Raise(UIEventEnum::ClearPlayerDic);
}

void QiuQiuLogicMgr::OnHandEnd(const pb::GameEndClearCardNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "GameEndClearCardNotify")) return;
  data_->roomState = m.roomstate();
  data_->juIndex = m.juindex();
  // Raised before the reset, while the hand's values are still in the record.
  Raise(UIEventEnum::QQGameEndClearCard);
  ResetHandState();
}

// ---- seats and money outside the hand ----

void QiuQiuLogicMgr::OnRefreshPlayersBets(const pb::RefreshPlayersBetsNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "RefreshPlayersBetsNotify")) return;
  // Users without a seat are skipped, and one event covers the whole list.
  for (const auto& bets : m.playerbets())
    if (QiuQiuPlayer* player = data_->GetPlayer(bets.userid())) player->carryBets = bets.carrybets();
  Raise(UIEventEnum::QQRefreshPlayerGolds);
}

void QiuQiuLogicMgr::OnRefreshCoins(const pb::RefreshCoinsResponse& m) {
  // A failed refresh keeps the known amount.
  if (data_ && m.errmsg() == 0) data_->totalCoins = m.totalcoins();
}

void QiuQiuLogicMgr::OnSitDownResponse(const pb::SitDownResponse& m) {
  if (!data_) return;
  // Cleared whatever the result, so a refused request does not block the next one. In the two
  // lines below 1 stands for too few coins and 2 for too many.
  data_->requestPending = false;
  if (m.errmsg() == D::CoinBelowLimit) Raise(UIEventEnum::QQTotalCoinsErr, int32_t{1});
  if (m.errmsg() == D::CoinOverLimit) Raise(UIEventEnum::QQTotalCoinsErr, int32_t{2});
}

void QiuQiuLogicMgr::OnChangeCarryBetsResponse(const pb::ChangeCarryBetsResponse& m) {
  if (!data_) return;
  // Taken from the answer even when it carries an error. The last branch below also passes on code
  // 0, so a success reaches the window through QQResponseErr as well.
  data_->autoAddBets = m.autoaddbets();
  data_->requestPending = false;
  if (m.errmsg() == D::CoinBelowLimit)
    Raise(UIEventEnum::QQTotalCoinsErr, int32_t{1});
  else if (m.errmsg() == D::CoinOverLimit)
    Raise(UIEventEnum::QQTotalCoinsErr, int32_t{2});
  else
    Raise(UIEventEnum::QQResponseErr, static_cast<int32_t>(m.errmsg()));
}

void QiuQiuLogicMgr::OnCancelBeforeExitResponse(const pb::CancelBeforeExitResponse& m) {
  if (m.errmsg() == 0) Raise(UIEventEnum::QQCancelBeforeExit, m.cancelcode());
}

// ---- leaving ----

void QiuQiuLogicMgr::OnExitResponse(const pb::OperateExitResponse& m) {
  if (!data_) return;
  QiuQiuDataMgr& d = *data_;
  // Held before anything is changed, so the local player keeps the seat until the showdown is
  // over.
  if (d.showingResult) {
    d.deferredExitResponse = m;
    return;
  }
  d.deferredExitResponse.reset();
  d.totalCoins = m.totalcoins();
  const int32_t self = QiuQiuWorld::SelfUserId();
  // Read before the player is removed, since afterwards the lookup no longer finds the seat that
  // QQSelfStandUp needs.
  const int32_t localSeat = d.GetLocalSeat(self);
  Debuger::Log("userid:{0}   localId:{1}   errMsg:{2}   exitCode:{3}", self, localSeat, static_cast<int32_t>(m.errmsg()),
               m.exitcode());
  if (m.errmsg() != 0) Debuger::Log("操作错误码:{0}", CodeName(m.errmsg()));
  switch (m.errmsg()) {
    case 0:
      RemovePlayerByUserId(self);
      // Standing up keeps the others on the table, as the player goes on watching; other exit
      // codes empty it.
      if (m.exitcode() == kExitStandUp) {
        Raise(UIEventEnum::QQSelfStandUp, localSeat);
        Raise(UIEventEnum::KillJackPotTween);
      } else {
        d.seatPlayers.clear();
      }
      // Comes last and is followed by a return, because leaving may end the world and this object
      // with it.
      if (m.exitcode() == kExitLeave) QiuQiuWorld::Leave(true, true);
      return;
    // The coins do not fit the limits and the seat is lost, so this is handled as standing up plus
    // the coin notice. The two plain coin codes further down give the notice only and keep the
    // seat.
    case D::SitChangeRoomCoinOverLimit:
    case D::SitChangeRoomCoinBelowLimit:
      RemovePlayerByUserId(self);
      Raise(UIEventEnum::QQSelfStandUp, localSeat);
      Raise(UIEventEnum::QQTotalCoinsErr, int32_t{m.errmsg() == D::SitChangeRoomCoinBelowLimit ? 1 : 2});
      Raise(UIEventEnum::KillJackPotTween);
      return;
    case D::CoinOverLimit:
    case D::CoinBelowLimit:
      Raise(UIEventEnum::QQTotalCoinsErr, int32_t{m.errmsg() == D::CoinBelowLimit ? 1 : 2});
      return;
    default: Raise(UIEventEnum::QQExitResonseErr, m); return;
  }
}

void QiuQiuLogicMgr::OnPlayersExit(const pb::ExitRoomNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "ExitRoomNotify")) return;
  QiuQiuDataMgr& d = *data_;
  if (d.showingResult) {
    d.deferredExitNotify = m;
    return;
  }
  d.deferredExitNotify.reset();
  const int32_t self = QiuQiuWorld::SelfUserId();
  for (int32_t id : m.userid()) {
    const int32_t seat = d.GetLocalSeat(id);
    Debuger::Log("退出玩家userid:{0}   localid:{1}", id, seat);
    // The local player's own departure is handled by OnExitResponse, which also knows the exit
    // code.
    if (id == self) continue;
    if (seat < 0) {
      Debuger::Log("ExitRoomNotify: user {0} has no seat; skipped", id);
      continue;
    }
    RemovePlayerByUserId(id);
    // The local seat was read before the removal and is kept here for the window to clear. While
    // an animation runs the seats just collect, without an event.
    d.exitedSeats.push_back(seat);
  }
  Debuger::Log("ExitLocalId:{0}  isDowteen:{1}", d.exitedSeats.size(), d.tweenRunning);
  if (!d.exitedSeats.empty() && !d.tweenRunning) Raise(UIEventEnum::QQExitRoom);
}

void QiuQiuLogicMgr::ReleaseHeldExits() {
  if (!data_) return;
  // Both flags go down before the replay; with showingResult still set the two handlers would only
  // hold their messages again.
  data_->tweenRunning = false;
  data_->showingResult = false;
  // Copies: the replay clears the held messages, and the answer may end the world.
  const auto response = data_->deferredExitResponse;
  const auto notify = data_->deferredExitNotify;
  // Answering exit code 1 leaves the world and may destroy this object. The token is a local, so
  // it can be asked first, and data_ is read only if the object still lives.
  auto life = LifeToken();
  if (response) OnExitResponse(*response);
  if (notify && !life.expired() && data_) OnPlayersExit(*notify);
}

void QiuQiuLogicMgr::OnServerClose(const pb::SeverCloseNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "SeverCloseNotify")) return;
  // Ends the world with the same arguments as the player's own exit.
  QiuQiuWorld::Leave(true, true);
}

void QiuQiuLogicMgr::OnOutGame(const pb::OutGameNotify& m) {
  // Acts on the connection and not on the table, so no room is checked; without a network manager
  // nothing happens.
  if (NetWorkManager* net = NetWorkManager::Existing()) net->ServerDisConnectClient(m.reason());
}

void QiuQiuLogicMgr::OnRoomEmoji(const pb::ChatEmojiNotify& m) {
  if (!IsCurrentRoom(m.roomid(), "ChatEmojiNotify")) return;
  Raise(UIEventEnum::QQChatEmoji, m);
}

void QiuQiuLogicMgr::OnChatEmojiResponse(const pb::ChatEmojiResponse& m) {
  Raise(UIEventEnum::QQResponseErr, static_cast<int32_t>(m.errmsg()));
}

}  // namespace Game::QiuQiu
