/*
 * Runs the friend-room exchange as one frame script registered with the hall server: the
 * constructor's lambda reads a frame, records it and sends the answer the current options call
 * for. A create or a join opens the single room kept in the shared state, and a later room entry
 * sends that room back. FriendJoins checks numbers against the same room. The script and the
 * accessors share State under its mutex, so a test may change options or read results between
 * frames.
 */
#include "loopback/game_servers_friendroom.h"

#include "net/protocol/config.pb.h"
#include "loopback/game_frame_wire.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/socket_msg_type.h"
#include "net/socket_frames.h"

namespace loopback {

namespace D = KorvelDomino::Dictionary;
namespace FR = KorvelDomino::FriendRoom;

struct FriendRoomServer::State {
  mutable std::mutex mu;
  FriendRoomServerOptions options;
  std::optional<FR::FriendRoomInfo> room;
  std::vector<ReceivedGameFrame> requests;
  std::vector<std::int32_t> joined;
};

namespace {

// Builds a fresh room from the options. The stakes come from the grade whose id equals configId;
// with no such grade the config carries just its id, and with duplicate ids the last one wins
// because the loop runs on. The owner is not set here but at room entry.
FR::FriendRoomInfo MakeRoom(const FriendRoomServerOptions& o, std::int32_t configId, std::int32_t rounds,
                            D::GameGroup group) {
  FR::FriendRoomInfo room;
  room.set_friendroomid(o.roomId);
  room.set_friendroomno(o.roomNo);
  room.set_ludogroup(group);
  room.set_epochthreshold(rounds);
  room.set_epochcount(0);
  auto* cfg = room.mutable_friendroomconfig();
  cfg->set_friendroomconfigid(configId);
  for (const auto& g : o.grades) {
    if (g.id() != configId) continue;
    cfg->set_basebets(g.bets());
    cfg->set_gametype(g.gametype());
    cfg->set_minclamp(g.minclamp());
    cfg->set_mintake(g.mintake());
    cfg->set_maxtake(g.maxtake());
    cfg->set_diamondcost(g.diamond());
    cfg->set_init(g.init());
  }
  return room;
}

}  // namespace

FriendRoomServer::FriendRoomServer(LoopbackService& service, HallServer& hall, FriendRoomServerOptions options)
    : service_(service), state_(std::make_shared<State>()) {
  state_->options = std::move(options);
  // The hall server keeps the script and offers no way to remove it, so the script holds the state
  // weakly: once this object is gone, lock() yields null and the script does nothing.
  std::weak_ptr<State> weak = state_;
  hall.AddFrameScript([weak](const ReceivedGameFrame& got, WsPeer& peer) {
    auto st = weak.lock();
    if (!st) return;
    const net::GameFrame& f = got.frame;
    // Relies on the dictionary numbering the friend-room commands without leaving the span between
    // these two. The room entry has a number outside it and is tested on its own.
    const bool friendRoom = f.command >= D::FriendRoomConfig && f.command <= D::FriendRoomPlayerUnderQualificationPub;
    if (!friendRoom && f.command != D::GameEnterRoom) return;
    // Held until the script returns, sending included, because o refers into the state. The mutex
    // is not recursive, so nothing run from here may call this object's methods.
    std::lock_guard lock(st->mu);
    const FriendRoomServerOptions& o = st->options;
    const std::int32_t self = o.selfIdx;
    const auto hall = SocketMsgType::hallMsg;
    const auto game = SocketMsgType::gameMsg;
    switch (f.command) {
      case D::FriendRoomConfig: {
        st->requests.push_back(got);
        FR::FriendRoomConfigRsp rsp;
        rsp.set_code(static_cast<D::ErrorCode>(o.configCode));
        if (o.configCode == 0) {
          for (const auto& g : o.grades) *rsp.add_gradeconfigs() = g;
          for (const auto& t : o.thresholds) *rsp.add_epochthresholdconfigs() = t;
        }
        peer.SendBinary(Wire(hall, D::FriendRoomConfig, rsp, self));
        return;
      }
      case D::FriendRoomCreate: {
        // Recorded before decoding, so a create that does not decode shows up in Requests() but
        // gets no answer.
        st->requests.push_back(got);
        auto req = Decode<FR::FriendRoomCreateReq>(f);
        if (!req) return;
        FR::FriendRoomCreateRsp rsp;
        rsp.set_code(static_cast<D::ErrorCode>(o.createCode));
        rsp.set_gameid(req->gameid());
        if (o.createCode == 0) {
          // Replaces any room opened earlier; a create answered with a non-zero code leaves the
          // earlier room in place.
          st->room = MakeRoom(o, req->friendroomconfigid(), req->epochthreshold(), req->ludogroup());
          rsp.set_friendroomno(o.roomNo);
          rsp.set_friendroomid(o.roomId);
        }
        peer.SendBinary(Wire(hall, D::FriendRoomCreate, rsp, self));
        return;
      }
      case D::FriendRoomJoin: {
        st->requests.push_back(got);
        auto req = Decode<FR::FriendRoomJoinReq>(f);
        if (!req) return;
        FR::FriendRoomJoinRsp rsp;
        rsp.set_code(static_cast<D::ErrorCode>(o.joinCode));
        rsp.set_gameid(static_cast<D::GameID>(o.joinGameId));
        // Echoes the id asked for, and falls back to the options for 0: with the default options a
        // request for 5 is answered with 5, a request for 0 with 880001.
        rsp.set_friendroomid(req->friendroomid() != 0 ? req->friendroomid() : o.roomId);
        // A room that is already open is kept as it is, even when the join names another id.
        // Otherwise one is made from the first grade, or config id 0 without grades.
        if (o.joinCode == 0 && !st->room) {
          const std::int32_t configId = o.grades.empty() ? 0 : o.grades.front().id();
          st->room = MakeRoom(o, configId, 8, D::SportsMode);
          // The kept room takes the id just answered, so the entry answer names the same room as
          // the join did.
          st->room->set_friendroomid(rsp.friendroomid());
        }
        peer.SendBinary(Wire(hall, D::FriendRoomJoin, rsp, self));
        return;
      }
      case D::GameEnterRoom: {
        auto req = Decode<KorvelDomino::Config::RoomEnterReq>(f);
        // Entries to other room types are neither recorded nor answered here.
        if (!req || req->roomtype() != D::RoomFriend) return;
        st->requests.push_back(got);
        if (!o.answerEntry) return;
        FR::FriendRoomEnterRsp rsp;
        rsp.set_code(static_cast<D::ErrorCode>(o.enterCode));
        // Without an open room the answer still goes out, with code 0 and no room info.
        if (o.enterCode == 0 && st->room) {
          // The owner is written into the kept room, so Room() shows it from the first successful
          // entry on. With ownerIdx 0 and selfIdx 7 the owner is 7.
          st->room->set_owneridx(o.ownerIdx != 0 ? o.ownerIdx : self);
          *rsp.mutable_friendroominfo() = *st->room;
          rsp.set_preparedforconfirmgame(o.prepared);
          rsp.set_ts(o.ts);
        }
        peer.SendBinary(Wire(game, D::FriendRoomEnter, rsp, self));
        return;
      }
      default: break;
    }
    // The cases above go by command alone; the in-room requests below must also arrive as game
    // messages, or they are dropped unrecorded.
    if (f.type != static_cast<std::int32_t>(game)) return;
    st->requests.push_back(got);
    const auto code = static_cast<D::ErrorCode>(o.inRoomCode);
    switch (f.command) {
      case D::FriendRoomKickOutPlayer: {
        FR::KickOutPlayerRsp rsp;
        rsp.set_code(code);
        peer.SendBinary(Wire(game, f.command, rsp, self));
        return;
      }
      case D::PrepareFriendRoomGame: {
        FR::PrepareFriendRoomGameRsp rsp;
        rsp.set_code(code);
        peer.SendBinary(Wire(game, f.command, rsp, self));
        return;
      }
      case D::ConfirmFriendRoomGame: {
        FR::ConfirmFriendRoomGameRsp rsp;
        rsp.set_code(code);
        peer.SendBinary(Wire(game, f.command, rsp, self));
        return;
      }
      case D::UpdateFriendRoomInfo: {
        FR::UpdateFriendRoomInfoRsp rsp;
        rsp.set_code(code);
        peer.SendBinary(Wire(game, f.command, rsp, self));
        return;
      }
      case D::UpdateFriendRoomInfoFeedback: {
        FR::UpdateFriendRoomInfoFeedbackRsp rsp;
        rsp.set_code(code);
        peer.SendBinary(Wire(game, f.command, rsp, self));
        return;
      }
      case D::FriendRoomInviteFriend: {
        auto req = Decode<FR::InviteFriendReq>(f);
        if (!req) return;
        FR::InviteFriendRsp rsp;
        rsp.set_code(code);
        // The info is filled in on success alone, and names the friend from the request.
        if (o.inRoomCode == 0) {
          auto* info = rsp.mutable_invitefriendinfo();
          info->set_idx(req->friendidx());
          info->set_invitestatus(2);
          info->set_coolingendtime(o.coolingEndTime);
        }
        peer.SendBinary(Wire(game, f.command, rsp, self));
        return;
      }
      default: return;
    }
  });
}

// Takes effect from the next frame. A room already open keeps the values copied into it, so a new
// roomNo does not change the number FriendJoins accepts.
void FriendRoomServer::SetOptions(FriendRoomServerOptions options) {
  std::lock_guard lock(state_->mu);
  state_->options = std::move(options);
}

FriendRoomServerOptions FriendRoomServer::Options() const {
  std::lock_guard lock(state_->mu);
  return state_->options;
}

std::optional<FR::FriendRoomInfo> FriendRoomServer::Room() const {
  std::lock_guard lock(state_->mu);
  return state_->room;
}

// An empty number is refused even if the room's own number is empty. The same idx admitted twice
// is listed twice.
bool FriendRoomServer::FriendJoins(std::int32_t idx, const std::string& number) {
  std::lock_guard lock(state_->mu);
  if (!state_->room || number.empty() || state_->room->friendroomno() != number) return false;
  state_->joined.push_back(idx);
  return true;
}

std::vector<std::int32_t> FriendRoomServer::Joined() const {
  std::lock_guard lock(state_->mu);
  return state_->joined;
}

std::vector<ReceivedGameFrame> FriendRoomServer::Requests() const {
  std::lock_guard lock(state_->mu);
  return state_->requests;
}

// Sends the bytes as given, so a body that does not decode can be pushed too. It reads no room
// state and works before any room is open.
void FriendRoomServer::BroadcastBody(std::int32_t command, const std::string& body) {
  const net::Bytes f = net::BuildGameFrame(static_cast<std::int32_t>(SocketMsgType::gameMsg), command,
                                           std::vector<std::uint8_t>(body.begin(), body.end()), 0, 0);
  service_.PushBinary(std::string(f.begin(), f.end()));
}

}  // namespace loopback
