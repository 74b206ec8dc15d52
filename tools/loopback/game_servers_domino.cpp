/*
 * Builds the protobuf messages of a Domino table, wraps them into game frames and drives one fixed
 * hand with them. The builders are plain functions without shared state; EventFrame and Frame turn
 * their messages into bytes. A HandScript hooks the hall server's frame handler: the first entry
 * into its room is answered and starts a thread running RunHand, which pushes the hand step by
 * step. Handler, thread and owner share one State, whose mutex guards the counter and the flags.
 * The dealt tiles, the plays and the settlement are constant tables that have to agree with each
 * other.
 */
#include "loopback/game_servers_domino.h"

#include <condition_variable>

#include "net/protocol/socket_msg_type.h"
#include "net/socket_frames.h"

namespace loopback::domino {

namespace {

// Wall-clock time rather than a steady clock, because the values go into messages as points in
// time for the client.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

constexpr std::int32_t kDominoMsg = static_cast<std::int32_t>(SocketMsgType::dominoMsg);
// Shared by the room's base bet and the settlement, so the amounts paid fit the bet the client was
// shown.
constexpr std::int64_t kBaseBet = 100;

}  // namespace

D::Domino Tile(std::int32_t id, std::int32_t head, std::int32_t tail) {
  D::Domino d;
  d.set_id(id);
  d.set_headnum(head);
  d.set_tailnum(tail);
  return d;
}

D::Domino At(D::Domino d, std::int32_t desk, std::int32_t side, std::int32_t left, std::int32_t right) {
  d.set_desksort(desk);
  d.set_side(side);
  d.set_leftdominoid(left);
  d.set_rightdominoid(right);
  return d;
}

D::GameEventPub Info(std::int64_t roomId, std::int32_t dealer, const Hands& hands, const std::vector<D::Domino>& line) {
  D::GameEventPub ev;
  ev.set_roomid(roomId);
  ev.set_event(D::DominoInfo);
  ev.set_status(D::Gaming);
  ev.set_dealeridx(dealer);
  for (const auto& [player, tiles] : hands) {
    auto* h = ev.add_playerdominoes();
    h->set_playerid(player);
    for (const auto& t : tiles) *h->add_dominoes() = t;
  }
  for (const auto& t : line) *ev.add_deskdominoes() = t;
  return ev;
}

D::GameEventPub Play(std::int64_t roomId, std::int32_t player, const D::Domino& tile) {
  D::GameEventPub ev;
  ev.set_roomid(roomId);
  ev.set_event(D::DominoAutoPlay);
  ev.set_status(D::Gaming);
  ev.set_idx(player);
  *ev.mutable_autoplaydomino() = tile;
  return ev;
}

D::GameEventPub Turn(std::int64_t roomId, std::int32_t player) {
  D::GameEventPub ev;
  ev.set_roomid(roomId);
  ev.set_event(D::GamePlayerStatusChange);
  ev.set_status(D::Gaming);
  ev.set_idx(player);
  ev.set_ptstatus(D::DominoPlayStart);
  return ev;
}

D::GameEventPub Trust(std::int64_t roomId, std::int32_t player) {
  D::GameEventPub ev;
  ev.set_roomid(roomId);
  ev.set_event(D::SystemTrust);
  ev.set_status(D::Gaming);
  ev.set_idx(player);
  return ev;
}

D::PlayerShowInfo Player(std::int32_t id, std::int32_t seatId, std::int32_t sex) {
  D::PlayerShowInfo p;
  p.mutable_fplayerinfo()->set_idx(id);
  p.mutable_fplayerinfo()->set_nikename("P" + std::to_string(id));
  p.mutable_fplayerinfo()->set_sex(sex);
  p.set_seatid(seatId);
  p.set_money(10000 + id);
  return p;
}

D::RoomInfo Room(std::int64_t roomId, const std::vector<SeatSpec>& seats, std::int32_t self, D::GameStatus status,
                 Dic::RoomType type, std::int64_t epochEndTime, std::int64_t selfMoney) {
  D::RoomInfo r;
  r.set_gametype(Dic::Domino);
  r.set_roomid(roomId);
  r.set_basebets(kBaseBet);
  r.set_status(status);
  r.set_roomtype(type);
  r.set_epochid(77);
  r.set_gameepochendtime(epochEndTime);
  // Stays -1 when `self` holds none of the seats; the room then still carries a self player, with
  // seat id -1.
  std::int32_t mySeat = -1;
  for (const auto& s : seats) {
    auto* seat = r.add_seats();
    seat->set_seatid(s.seatId);
    seat->set_defaultdesksort(s.sort);
    seat->set_hasplayer(s.player != 0);
    seat->set_playeridx(s.player ? s.player : -1);
    if (s.player) *r.mutable_player()->add_player() = Player(s.player, s.seatId);
    if (s.player == self) mySeat = s.seatId;
  }
  auto* me = r.mutable_selfplayer();
  // The own balance is separate from the money in the show info: with the default, player 1001 has
  // 50000 here and 11001 there.
  me->set_money(selfMoney);
  *me->mutable_playershowinfo() = Player(self, mySeat);
  return r;
}

D::EnterRoomRsp EnterAnswer(const D::RoomInfo& room, std::int64_t ts, const std::string& ban,
                            std::vector<std::int32_t> emojis) {
  D::EnterRoomRsp rsp;
  rsp.set_command(D::EnterRoom);
  rsp.set_result(Dic::Success);
  *rsp.mutable_roominfo() = room;
  rsp.set_bantalkdata(ban);
  rsp.set_ts(ts);
  for (std::int32_t e : emojis) rsp.add_emojis(e);
  return rsp;
}

D::RoomStatusPub RoomStatus(D::RoomStatusPubType type, std::int64_t start) {
  D::RoomStatusPub pub;
  pub.set_command(D::DominoCommand_RoomStatusPub);
  pub.set_type(type);
  pub.set_gameepochstarttime(start);
  return pub;
}

std::string Frame(std::int32_t command, const google::protobuf::MessageLite& body, std::int32_t userId) {
  const std::string bytes = body.SerializeAsString();
  const net::Bytes f = net::BuildGameFrame(kDominoMsg, command, net::Bytes(bytes.begin(), bytes.end()), 0, userId);
  return std::string(f.begin(), f.end());
}

// The event builders leave command and type unset, so an event has to go through here rather than
// straight to Frame. `ev` is a copy; the caller's event stays as it was.
std::string EventFrame(D::GameEventPub ev, std::int32_t userId) {
  ev.set_command(D::DominoCommand_GameEvent);
  ev.set_type(Dic::Domino);
  return Frame(D::DominoCommand_GameEvent, ev, userId);
}

// ---- the scripted hand ----

struct HandScript::State {
  // Both servers are borrowed and used by the timeline thread, so they must outlive the script.
  LoopbackService* service = nullptr;
  HallServer* hall = nullptr;
  HandScriptOptions options;
  mutable std::mutex mu;
  std::condition_variable wake;
  bool stopping = false;
  size_t entries = 0;
  bool started = false;
  bool finished = false;
  std::thread timeline;

  // Sleeps for `d` unless the script is stopped first; false when stopped.
  bool Wait(std::chrono::milliseconds d) {
    std::unique_lock lock(mu);
    // The predicate is checked before sleeping, so an earlier stop returns at once. wait_for
    // releases the mutex while it sleeps, which lets the entry handler and the destructor take it.
    return !wake.wait_for(lock, d, [this] { return stopping; });
  }
  void Push(const std::string& frame) { service->PushBinary(frame); }
  void Event(const D::GameEventPub& ev) { Push(EventFrame(ev, options.player)); }
  void Status(D::RoomStatusPubType type, std::int64_t start = 0) {
    Push(Frame(D::DominoCommand_RoomStatusPub, RoomStatus(type, start), options.player));
  }
  void RunHand();
};

namespace {

// Seats in the order the turns go round: the dealer's neighbour on the left, the player, ...
// The player sits at position 2 as a returning player's seat of a four-seat table.
std::vector<SeatSpec> Seats(const HandScriptOptions& o) {
  // By the second number the turns go others[1] (the dealer), the player, others[0], others[2],
  // the same round Plays follows. `others` needs at least three entries, since the indexing is
  // unchecked.
  return {{10, 2, o.player}, {11, 3, o.others[0]}, {12, 1, o.others[1]}, {13, 4, o.others[2]}};
}

}  // namespace

Hands HandScript::DealtHands(const HandScriptOptions& o) {
  return {{o.player, {Tile(1, 6, 5), Tile(3, 3, 1), Tile(2, 3, 6)}},
          {o.others[0], {Tile(9, 2, 1), Tile(21, 3, 4), Tile(22, 4, 4)}},
          {o.others[1], {Tile(20, 6, 2), Tile(23, 3, 3), Tile(24, 0, 0), Tile(28, 5, 0)}},
          {o.others[2], {Tile(25, 5, 3), Tile(26, 4, 0), Tile(27, 1, 1)}}};
}

// Each tile is written with its head towards the line, so tile 3, dealt as 3-1, is played as 1-3.
// The line starts as 6-2; 6-5 goes left and 2-1 right, leaving 5 and 1 open, and so on. It ends,
// by id from left to right, as 2, 23, 25, 1, 20, 9, 3, 21, 26, 24. The player's third tile empties
// the hand.
std::vector<std::pair<std::int32_t, D::Domino>> HandScript::Plays(const HandScriptOptions& o) {
  const std::int32_t me = o.player, a = o.others[0], dealer = o.others[1], c = o.others[2];
  // Left of the line: desk 3, laid on side 4 with its right neighbour; right of the line:
  // desk 4, laid on side 3 with its left neighbour. The first tile stands alone.
  return {{dealer, At(Tile(20, 6, 2), 3, 3, 0, 0)}, {me, At(Tile(1, 6, 5), 3, 4, 0, 20)},
          {a, At(Tile(9, 2, 1), 4, 3, 20, 0)},      {c, At(Tile(25, 5, 3), 3, 4, 0, 1)},
          {dealer, At(Tile(23, 3, 3), 3, 4, 0, 25)}, {me, At(Tile(3, 1, 3), 4, 3, 9, 0)},
          {a, At(Tile(21, 3, 4), 4, 3, 3, 0)},      {c, At(Tile(26, 4, 0), 4, 3, 21, 0)},
          {dealer, At(Tile(24, 0, 0), 4, 3, 26, 0)}, {me, At(Tile(2, 3, 6), 3, 4, 0, 23)}};
}

D::GameSettlementResult HandScript::Settlement(const HandScriptOptions& o) {
  // The player lays the last tile; each other seat pays its pips left in hand times the bet.
  D::GameSettlementResult r;
  r.set_winneridx(o.player);
  r.set_multiple(1);
  r.set_winnerawardexp(10);
  // The pips are written out, not computed: 4-4 is left with others[0] (8), 5-0 with others[1] (5)
  // and 1-1 with others[2] (2), paying 800, 500 and 200. A change to DealtHands or Plays has to be
  // carried over here.
  for (auto [payer, pips] : std::vector<std::pair<std::int32_t, std::int64_t>>{{o.others[0], 8}, {o.others[1], 5}, {o.others[2], 2}}) {
    auto* p = r.add_payinfos();
    p->set_payeridx(payer);
    p->set_paymoney(pips * kBaseBet);
  }
  return r;
}

// Runs on the timeline thread. Each pause goes through Wait, and a stop ends the hand there, with
// nothing further pushed and `finished` left false. With the default options the ten plays take 7
// seconds and the whole hand about 15.7.
void HandScript::State::RunHand() {
  const HandScriptOptions& o = options;
  const std::int64_t now = NowMs();
  // The announced start has to match the wait below, or the client's countdown would end at
  // another moment than the game's start.
  Status(D::PubCountdownStart, now + 1000);
  if (!Wait(std::chrono::milliseconds(1000))) return;
  Status(D::PubCountdownEndAndGameStart);
  D::GameEventPub deal = Info(o.roomId, o.others[1], DealtHands(o));
  deal.set_initcardnum(7);
  Event(deal);
  if (!Wait(o.deal)) return;
  // The player does not move: the server's trust plays the seat.
  Event(Trust(o.roomId, o.player));
  for (const auto& [who, tile] : Plays(o)) {
    D::GameEventPub turn = Turn(o.roomId, who);
    // Whole seconds, at least 1: the default step of 700 ms divides to 0 and is sent as 1. The end
    // time on the next line keeps the exact milliseconds.
    turn.set_roundtime(static_cast<std::int32_t>(std::max<std::int64_t>(1, o.step.count() / 1000)));
    turn.set_roundendtime(NowMs() + o.step.count());
    Event(turn);
    if (!Wait(o.step)) return;
    Event(Play(o.roomId, who, tile));
  }
  if (!Wait(o.step)) return;
  D::GameEventPub result;
  result.set_roomid(o.roomId);
  result.set_event(D::GameShowResult);
  result.set_status(D::SettlementResult);
  *result.mutable_settlementresult() = Settlement(o);
  Event(result);
  if (!Wait(o.settlement)) return;
  Status(D::PubGameOver);
  if (!Wait(std::chrono::milliseconds(500))) return;
  // The room closes: the match is over for the hall too.
  HallServerOptions hallOptions = hall->Options();
  // Cleared before the dismissal is pushed, so a client that reacts to it by asking the hall again
  // no longer finds the match. The other hall options are written back as read.
  hallOptions.runningMatchRoomId = 0;
  hallOptions.runningMatchGameId = 0;
  hall->SetOptions(hallOptions);
  Status(D::PubDismiss);
  std::lock_guard lock(mu);
  finished = true;
}

HandScript::HandScript(LoopbackService& service, HallServer& hall, HandScriptOptions options)
    : state_(std::make_shared<State>()) {
  state_->service = &service;
  state_->hall = &hall;
  state_->options = std::move(options);
  // The hall keeps the handler after the script is gone; the weak pointer makes it do nothing
  // then, instead of keeping the state alive.
  std::weak_ptr<State> weak = state_;
  hall.OnOtherFrame([weak](const ReceivedGameFrame& got, WsPeer& peer) {
    auto st = weak.lock();
    if (!st || got.frame.type != kDominoMsg || got.frame.command != D::EnterRoom) return;
    D::EnterRoomReq req;
    // A body that does not parse or names another room gets no answer and does not count as an
    // entry.
    if (!req.ParseFromArray(got.frame.body.data(), static_cast<int>(got.frame.body.size())) ||
        req.roomid() != st->options.roomId)
      return;
    const HandScriptOptions& o = st->options;
    const std::int64_t now = NowMs();
    // Sent before the timeline is started, so no push of the hand is issued ahead of the room it
    // belongs to.
    peer.SendBinary(Frame(D::EnterRoom,
                          EnterAnswer(Room(o.roomId, Seats(o), o.player, D::Prepare, Dic::RoomGold, now + 60'000), now),
                          o.player));
    std::lock_guard lock(st->mu);
    ++st->entries;
    // Checked under the same lock the destructor sets `stopping` with, so no thread can be started
    // once the destructor has passed that point.
    if (st->started || st->stopping) return;  // an entry again (a reconnect) finds the hand where it is
    st->started = true;
    // A raw pointer is enough: the destructor joins the thread before it lets go of the state.
    State* raw = st.get();
    st->timeline = std::thread([raw] { raw->RunHand(); });
  });
}

HandScript::~HandScript() {
  {
    std::lock_guard lock(state_->mu);
    state_->stopping = true;
  }
  // The lock is released by now; joining while holding it would deadlock, because RunHand needs
  // the mutex to leave Wait.
  state_->wake.notify_all();
  // Not joinable when nobody ever entered the room. With `stopping` set no handler assigns
  // `timeline` any more, so it is read without the lock.
  if (state_->timeline.joinable()) state_->timeline.join();
}

// Counts repeated entries too, although only the first one starts the hand.
size_t HandScript::Entries() const {
  std::lock_guard lock(state_->mu);
  return state_->entries;
}

bool HandScript::Finished() const {
  std::lock_guard lock(state_->mu);
  return state_->finished;
}

}  // namespace loopback::domino
