/*
 * Holds the state of the current friend room, sends the in-room requests and hands incoming room
 * frames to the logic controller in order of arrival. A frame goes from its network listener into
 * AddMsgList, then through ExecuteMessage to Handle, which picks the message type and calls the
 * matching logic method. The queue then stays closed until StartMessage is called, so a handler
 * that never releases holds up the messages behind it. A refused room entry skips this path and
 * goes straight to the logic. The requests read their room id from the data manager's roomInfo,
 * the same object the handlers replace.
 */
#include "social/friendroom/friend_room_data.h"

#include <exception>

#include "core/log/debuger.h"
#include "core/util/missing_service.h"
#include "hall/friend_room_hooks.h"
#include "hall/game_common.h"
#include "hall/hall_msg_mgr.h"
#include "net/decode_body.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/commands.h"
#include "social/friendroom/friend_room_logic.h"

namespace Game::Hall {

namespace FR = KorvelDomino::FriendRoom;
namespace D = KorvelDomino::Dictionary;

// false sorts before true, so the first element puts Facebook friends ahead whatever number their
// type has. For ids 9 and 4 of the same type the first two elements tie, and 4 comes first.
std::tuple<bool, int32_t, int64_t> FriendSortKey(int32_t friendType, int64_t idx) {
  return {friendType != D::FRIENDFacebook, friendType, idx};
}

// ---- FriendRoomDataMgr ----

void FriendRoomDataMgr::OnCreate() {
  InvitePlayers.clear();
  lastWorld_ = WorldManager::curWorldEnum;
  WorldManager::OnCreateWorldSuccessListener() += engine::Delegate<void(WorldEnum)>(this, &FriendRoomDataMgr::OnWorldChanged);
  // The hooks can outlive this manager, so they hold the life token and test it before touching
  // any member. They answer 0 once it has expired, and the owner hook also does so while there is
  // no room.
  auto life = LifeToken();
  FriendRoomHooks::severTimeStamp = [this, life]() -> int64_t { return life.expired() ? 0 : SeverTimeStamp; };
  FriendRoomHooks::roomOwnerIdx = [this, life]() -> int32_t {
    return !life.expired() && roomInfo ? roomInfo->owneridx() : 0;
  };
}

// Also runs at every new sign-in while the manager lives on: the room goes, the hooks and the
// world listener stay (they end with the manager's life token).
void FriendRoomDataMgr::OnDestroy() { roomInfo.reset(); }

void FriendRoomDataMgr::OnWorldChanged(WorldEnum world) {
  // The room outlives its game only as long as the Domino table that shows it.
  if (lastWorld_ == WorldEnum::DominoWorld && world != WorldEnum::DominoWorld) roomInfo.reset();
  // Stored after the test, which needs the world being left: going from Domino to the hall drops
  // the room, going from the hall to Domino keeps it.
  lastWorld_ = world;
}

// The pointer leads into InvitePlayers and must not be kept: HandleAllFriends refills the vector
// and HandleInviteFriends sorts it, after which the pointer may dangle or show another friend.
MyFriends* FriendRoomDataMgr::GetFriendInfo(int64_t idx) {
  for (MyFriends& f : InvitePlayers)
    if (f.idx == idx) return &f;
  return nullptr;
}

// ---- FriendRoomMsgMgr ----

const std::vector<FriendRoomMsgMgr::Command>& FriendRoomMsgMgr::Commands() {
  // OnCreate and OnDestroy both walk this list, which keeps registration and removal in step. A
  // command added here also needs a case in Handle; without one its frames are logged as errors
  // and skipped.
  static const std::vector<Command> kCommands{
      D::FriendRoomEnter,
      D::FriendRoomFindInviteFriendInfo,
      D::FriendRoomInviteFriend,
      D::FriendRoomKickOutPlayerPub,
      D::FriendRoomKickOutPlayer,
      D::PrepareFriendRoomGame,
      D::FriendRoomPlayerProgressPub,
      D::ConfirmFriendRoomGame,
      D::FriendRoomProgressPub,
      D::RefreshFriendRoomEpochCountPub,
      D::FriendRoomPlayerUnderQualificationPub,
      D::ReceiveFriendRoomBankruptProtectGoldPub,
      D::UpdateFriendRoomInfo,
      D::UpdateFriendRoomInfoPub,
      D::UpdateFriendRoomInfoFeedback,
      D::UpdateFriendRoomInfoFeedbackPub,
      D::CloseFriendRoomSettlementPanelPub,
  };
  return kCommands;
}

void FriendRoomMsgMgr::OnCreate() {
  dataMgr = World::GetExitsDataCtrl<FriendRoomDataMgr>();
  // The queue starts closed: frames that arrive before the first StartMessage wait in MsgAry.
  isWait = true;
  MsgAry.clear();
  auto life = LifeToken();
  for (Command cmd : Commands()) {
    if (cmd == D::FriendRoomEnter) {
      GameNetEventCtrl::AddListener(cmd, [this, life](const Bytes& body) {
        if (life.expired()) return;
        // A refused entry is told at once, past whatever waits.
        FR::FriendRoomEnterRsp rsp;
        // ParseFromArray takes an int length, so the size is tested before the cast. A body that
        // is too long or does not parse goes on to the queue, where Run decodes it again and skips
        // it on failure.
        if (body.size() <= static_cast<size_t>(INT32_MAX) && rsp.ParseFromArray(body.data(), static_cast<int>(body.size())) &&
            rsp.code() != 0) {
          // For a non-zero code the handler ends in ClearMessage, so frames that were waiting are
          // dropped and the queue is closed again.
          if (auto* logic = World::GetExitsLogicCtrl<FriendRoomLogicCtrl>())
            logic->HandleFriendRoomEnter(rsp);
          else
            Debuger::Error("FriendRoomMsgMgr: no friend-room logic for a refused entry");
          return;
        }
        AddMsgList(D::FriendRoomEnter, body);
      });
      continue;
    }
    GameNetEventCtrl::AddListener(cmd, [this, life, cmd](const Bytes& body) {
      if (!life.expired()) AddMsgList(cmd, body);
    });
  }
  FriendRoomHooks::closeGameSettle = [this, life] {
    if (!life.expired()) CloseGameSettle();
  };
}

void FriendRoomMsgMgr::OnDestroy() {
  for (Command cmd : Commands()) GameNetEventCtrl::RemoveListener(cmd);
  // Replaced so that the hook no longer leads to this manager. With dataMgr null as well, a late
  // room request stops in RoomId.
  FriendRoomHooks::closeGameSettle = core::MissingAction<>("FriendRoomMsgMgr::CloseGameSettle");
  MsgAry.clear();
  isWait = true;
  dataMgr = nullptr;
}

// The gate in front of the room requests. On false `out` is left untouched, so the caller must
// return, or it would send room id 0.
bool FriendRoomMsgMgr::RoomId(const char* what, int64_t& out) const {
  if (!dataMgr || !dataMgr->roomInfo) {
    Debuger::Error("FriendRoomMsgMgr: {0} outside a friend room; nothing sent", what);
    return false;
  }
  out = dataMgr->roomInfo->friendroomid();
  return true;
}

// The string is only a container for serialized bytes and may hold zeros, so it is copied by range
// and not as text. Without a connection the request is dropped, not kept for later.
void FriendRoomMsgMgr::SendMsg(Command cmd, const std::string& body) {
  NetWorkManager* net = NetWorkManager::Existing();
  if (!net) {
    Debuger::Error("FriendRoomMsgMgr: no game connection for {0}", protocol::CommandName(cmd));
    return;
  }
  net->SendMsg(SocketMsgType::gameMsg, cmd, std::vector<uint8_t>(body.begin(), body.end()));
}

void FriendRoomMsgMgr::FindInviteFriendsRequest() {
  // Tested before the room, so a call outside a game returns without the log line of RoomId.
  if (!WorldManager::IsGameWorld()) return;
  FR::FindInviteFriendInfoReq req;
  int64_t id = 0;
  if (!RoomId("FindInviteFriendsRequest", id)) return;
  req.set_friendroomid(id);
  SendMsg(D::FriendRoomFindInviteFriendInfo, req.SerializeAsString());
}

void FriendRoomMsgMgr::InvitePlayerRequest(int32_t friendIdx) {
  FR::InviteFriendReq req;
  int64_t id = 0;
  if (!RoomId("InvitePlayerRequest", id)) return;
  req.set_friendroomid(id);
  req.set_friendidx(friendIdx);
  SendMsg(D::FriendRoomInviteFriend, req.SerializeAsString());
}

void FriendRoomMsgMgr::KickOutPlayer(int32_t targetIdx) {
  FR::KickOutPlayerReq req;
  int64_t id = 0;
  if (!RoomId("KickOutPlayer", id)) return;
  req.set_friendroomid(id);
  req.set_targetidx(targetIdx);
  SendMsg(D::FriendRoomKickOutPlayer, req.SerializeAsString());
}

void FriendRoomMsgMgr::GamePrepareRequest(bool cancelled) {
  FR::PrepareFriendRoomGameReq req;
  int64_t id = 0;
  if (!RoomId("GamePrepareRequest", id)) return;
  req.set_friendroomid(id);
  req.set_cancelled(cancelled);
  SendMsg(D::PrepareFriendRoomGame, req.SerializeAsString());
}

void FriendRoomMsgMgr::GameStartRequest() {
  FR::ConfirmFriendRoomGameReq req;
  int64_t id = 0;
  if (!RoomId("GameStartRequest", id)) return;
  req.set_friendroomid(id);
  SendMsg(D::ConfirmFriendRoomGame, req.SerializeAsString());
}

// Changes nothing locally: roomInfo takes the new rule when UpdateFriendRoomInfoPub arrives and
// HandleUpdateRoomInfo runs.
void FriendRoomMsgMgr::UpdateRoomInfoRequest(int32_t configId, int32_t rounds, int32_t group) {
  FR::UpdateFriendRoomInfoReq req;
  int64_t id = 0;
  if (!RoomId("UpdateRoomInfoRequest", id)) return;
  req.set_friendroomid(id);
  req.set_friendroomconfigid(configId);
  req.set_epochthreshold(rounds);
  req.set_ludogroup(static_cast<D::GameGroup>(group));
  SendMsg(D::UpdateFriendRoomInfo, req.SerializeAsString());
}

void FriendRoomMsgMgr::AcceptUpdateRule(bool agree) {
  FR::UpdateFriendRoomInfoFeedbackReq req;
  int64_t id = 0;
  if (!RoomId("AcceptUpdateRule", id)) return;
  req.set_friendroomid(id);
  req.set_agreed(agree);
  SendMsg(D::UpdateFriendRoomInfoFeedback, req.SerializeAsString());
}

// Also reached through the closeGameSettle hook. The command sent here is not in Commands(), so no
// answer to it passes through this queue; the event that closes the window follows from
// CloseFriendRoomSettlementPanelPub.
void FriendRoomMsgMgr::CloseGameSettle() {
  FR::ConfirmFriendRoomSettlementPanelReq req;
  int64_t id = 0;
  if (!RoomId("CloseGameSettle", id)) return;
  req.set_friendroomid(id);
  SendMsg(D::ConfirmFriendRoomSettlementPanel, req.SerializeAsString());
}

void FriendRoomMsgMgr::Report(int32_t eventId) {
  auto* hall = World::GetExitsMsg<HallMsgMgr>();
  if (!hall) {
    Debuger::Error("FriendRoomMsgMgr: no hall to report {0}", eventId);
    return;
  }
  const HallMsgMgr::ExtraPairs extra{
      {"gameid", D::GameID_Name(static_cast<D::GameID>(static_cast<int32_t>(WorldManager::GetCurGameId())))}};
  hall->ReportEvent(eventId, 1, &extra);
}

// ---- the queue ----

void FriendRoomMsgMgr::AddMsgList(Command cmd, const Bytes& body) {
  FriendMsg message{cmd, body};
  // An open queue means that no handler is running and nothing waits, so the message may run at
  // once. While a handler runs isWait is true, and frames arriving then join the end, which keeps
  // the order.
  if (!isWait) {
    ExecuteMessage(message);
    return;
  }
  Debuger::Log("FriendRoomMsgMgr: room message {0} queued", protocol::CommandName(cmd));
  MsgAry.push_back(std::move(message));
}

// Runs the message and every one released after it in a loop: a release made inside a handler
// only marks the queue, so the next message starts after that handler has returned and a long
// queue never deepens the stack.
void FriendRoomMsgMgr::ExecuteMessage(const FriendMsg& message) {
  if (executing_) {
    MsgAry.push_back(message);
    return;
  }
  executing_ = true;
  FriendMsg current = message;
  for (;;) {
    // Closed and unmarked before each message, so an earlier release cannot count for this one.
    // Say B and C wait while A runs: A releases inside its handler and B starts on the next turn;
    // if B does not release, the loop ends with isWait still true and C waits for a later
    // StartMessage.
    isWait = true;
    released_ = false;
    Handle(current);
    if (!released_) break;
    if (MsgAry.empty()) {
      // Released with nothing left to run: the queue opens, and the next frame is handled straight
      // from AddMsgList.
      isWait = false;
      break;
    }
    current = std::move(MsgAry.front());
    MsgAry.pop_front();
  }
  executing_ = false;
}

// Ends the wait for the current message. Called from outside a handler, for example once a panel
// is built, it runs the next message itself or opens the empty queue.
void FriendRoomMsgMgr::StartMessage() {
  if (executing_) {
    released_ = true;
    return;
  }
  if (MsgAry.empty()) {
    isWait = false;
    return;
  }
  // Taken out before it runs, because its handler may append to MsgAry or clear it.
  FriendMsg next = std::move(MsgAry.front());
  MsgAry.pop_front();
  ExecuteMessage(next);
}

void FriendRoomMsgMgr::ClearMessage() {
  MsgAry.clear();
  isWait = true;
  // Cancels a release made earlier in the same handler too, so the loop in ExecuteMessage stops
  // and the queue stays closed until the next StartMessage.
  released_ = false;
}

namespace {

// Releases the queue itself when the body does not decode or there is no controller, so such a
// message does not block the rest. After a successful call the release is up to the handler.
// `decoded` dies on return, so a handler must copy what it wants to keep.
template <class M, class F>
void Run(FriendRoomMsgMgr& queue, const FriendMsg& message, FriendRoomLogicCtrl* logic, F handler) {
  M decoded;
  if (!net::DecodeBody(message.msg, decoded, protocol::CommandName(message.cmd))) {
    queue.StartMessage();
    return;
  }
  if (!logic) {
    Debuger::Error("FriendRoomMsgMgr: no friend-room logic for {0}; skipped", protocol::CommandName(message.cmd));
    queue.StartMessage();
    return;
  }
  (logic->*handler)(decoded);
}

}  // namespace

void FriendRoomMsgMgr::Handle(const FriendMsg& m) {
  Debuger::Log("FriendRoomMsgMgr: room message {0}", protocol::CommandName(m.cmd));
  auto* logic = World::GetExitsLogicCtrl<FriendRoomLogicCtrl>();
  using L = FriendRoomLogicCtrl;
  // A handler that throws may have released already. The second StartMessage in the catch does no
  // harm, because during execution it just sets the same flag again.
  try {
    switch (m.cmd) {
      case D::FriendRoomEnter: Run<FR::FriendRoomEnterRsp>(*this, m, logic, &L::HandleFriendRoomEnter); break;
      case D::FriendRoomFindInviteFriendInfo:
        Run<FR::FindInviteFriendInfoRsp>(*this, m, logic, &L::HandleInviteFriends);
        break;
      case D::FriendRoomInviteFriend: Run<FR::InviteFriendRsp>(*this, m, logic, &L::HandleInvitePlayer); break;
      case D::FriendRoomKickOutPlayer: Run<FR::KickOutPlayerRsp>(*this, m, logic, &L::HandleKickOutPlayerRsp); break;
      // Nothing is decoded or passed on here, but the release is still needed for the messages
      // behind it.
      case D::FriendRoomKickOutPlayerPub:
        Debuger::Log("FriendRoomMsgMgr: a kick is handled by the game");
        StartMessage();
        break;
      case D::UpdateFriendRoomInfo: Run<FR::UpdateFriendRoomInfoRsp>(*this, m, logic, &L::UpdateRoomInfoRsp); break;
      case D::UpdateFriendRoomInfoPub: Run<FR::UpdateFriendRoomInfoPub>(*this, m, logic, &L::HandleUpdateRoomInfo); break;
      case D::UpdateFriendRoomInfoFeedback:
        Run<FR::UpdateFriendRoomInfoFeedbackRsp>(*this, m, logic, &L::HandleAcceptUpdateRuleResp);
        break;
      case D::UpdateFriendRoomInfoFeedbackPub:
        Debuger::Log("FriendRoomMsgMgr: a rule answer is handled on the owner's side");
        StartMessage();
        break;
      case D::PrepareFriendRoomGame: Run<FR::PrepareFriendRoomGameRsp>(*this, m, logic, &L::HandlePrepareRsp); break;
      case D::FriendRoomPlayerProgressPub:
        Run<FR::FriendRoomPlayerProgressPub>(*this, m, logic, &L::HandlePlayersState);
        break;
      case D::ConfirmFriendRoomGame: Run<FR::ConfirmFriendRoomGameRsp>(*this, m, logic, &L::HandleGameStart); break;
      case D::FriendRoomProgressPub: Run<FR::FriendRoomProgressPub>(*this, m, logic, &L::HandleFriendRoomState); break;
      case D::RefreshFriendRoomEpochCountPub:
        Run<FR::RefreshFriendRoomEpochCountPub>(*this, m, logic, &L::HandleRoomJuCount);
        break;
      case D::ReceiveFriendRoomBankruptProtectGoldPub:
        Run<FR::ReceiveFriendRoomBankruptProtectGoldPub>(*this, m, logic, &L::HandleBankruptGold);
        break;
      case D::CloseFriendRoomSettlementPanelPub:
        Run<FR::CloseFriendRoomSettlementPanelPub>(*this, m, logic, &L::HandleCloseGameSettle);
        break;
      case D::FriendRoomPlayerUnderQualificationPub:
        Run<FR::FriendRoomPlayerUnderQualificationPub>(*this, m, logic, &L::HandleUnderMoney);
        break;
      default:
        Debuger::Error("FriendRoomMsgMgr: no handler for room command {0}", static_cast<int32_t>(m.cmd));
        StartMessage();
        break;
    }
  } catch (const std::exception& e) {
    Debuger::Error("FriendRoomMsgMgr: room message {0} failed: {1}", protocol::CommandName(m.cmd), e.what());
    StartMessage();
  }
}

}  // namespace Game::Hall
