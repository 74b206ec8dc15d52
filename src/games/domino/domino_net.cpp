/*
 * Sends the table's requests as Domino frames, friend requests as hall frames, and acts on what
 * comes back. A tile play is sent first, then drawn at once from a locally built game event and
 * remembered in the manager's localTempDomino, which blocks the next play while it is set. A
 * refused play clears that tile and fetches the room again. Received frames go to the listener
 * table first, after which HandleMsg decodes the few commands it handles itself. Pausing sets
 * m_isRevert1; after a resume, Update waits for the table and then starts the timer that clears
 * it.
 */
#include "games/domino/domino_net.h"

#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/utils.h"
#include "device/voice/voice_manager.h"
#include "engine/game_object.h"
#include "chat/emoji_define.h"
#include "chat/gm_msg_ctrl.h"
#include "hall/game_data.h"
#include "games/domino/domino_manager.h"
#include "games/domino/domino_msg_mgr.h"
#include "games/domino/ui_domino.h"
#include "net/net_context.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/friend.pb.h"
#include "net/protocol/socket_msg_type.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_manager.h"

namespace Game::Domino {

namespace D = KorvelDomino::Domino;
namespace Dic = KorvelDomino::Dictionary;
using Trelm::UIFramwork::UIManager;

namespace {

// Uses the connection only if it already exists. The result matters to SendGameOperate, which
// draws a tile only after a true.
bool Send(SocketMsgType type, int32_t command, const std::vector<uint8_t>& body) {
  NetWorkManager* net = NetWorkManager::Existing();
  if (!net) {
    Debuger::Log("DominoNet: no game connection, cmd:{0} not sent", command);
    return false;
  }
  return net->SendMsg(type, command, body);
}

int32_t MyId() { return net::NetContext::userId(); }

// The room id comes from GameData, so it is available without a DominoManager; 0 when there is no
// GameData.
int64_t KeptRoomId() { return GameData::Inst() ? GameData::Inst()->m_doRoomInfo.roomId : 0; }

}  // namespace

// The weak reference is tried first, so callers share one component while it lives. instance_ does
// not own it: the scene object does, and it is marked to survive scene loads.
DominoNet* DominoNet::Instance() {
  if (DominoNet* live = instance_.Get()) return live;
  engine::GameObject* go = engine::GameObject::Create("DominoNet");
  engine::Object::DontDestroyOnLoad(go);
  DominoNet* net = go->AddComponent<DominoNet>();
  instance_ = net;
  return net;
}

DominoNet* DominoNet::Existing() { return instance_.Get(); }

void DominoNet::DestroyInstance() {
  if (DominoNet* live = instance_.Get()) engine::Object::Destroy(live->gameObject());
  // The object lives on until the frame ends, so the reference is dropped here; a call to Instance
  // in the same frame must not return the component that is about to go.
  instance_.Reset();
}

bool DominoNet::SendMsg(int32_t command, const std::vector<uint8_t>& body) {
  return Send(SocketMsgType::dominoMsg, command, body);
}

void DominoNet::SendQuitRoom() {
  D::QuitRoomReq req;
  req.set_command(D::QuitRoom);
  SendMsg(D::QuitRoom, Utils::Serialize(req));
}

// Plays dominoId next to sideDominoId. deskSort 4 means the right end of the line and any other
// value is treated as the left. After the request is out, the same GameEventPub the server would
// send is filled in by hand and given to AutoPlay, so a predicted tile takes the normal drawing
// path.
bool DominoNet::SendGameOperate(int32_t dominoId, int32_t sideDominoId, int32_t deskSort) {
  DominoManager* mgr = DominoManager::Inst;
  if (mgr && mgr->localTempDomino) return false;
  D::GameOperateReq req;
  req.set_command(D::DominoCommand_GameOperate);
  req.set_type(Dic::Domino);
  req.set_roomid(KeptRoomId());
  req.set_op(D::DominoPlay);
  req.set_opid(0);
  req.set_dominoid(dominoId);
  req.set_desksort(deskSort);
  req.set_sidedominoid(sideDominoId);
  // A play the connection did not take is not shown: the table would wait for a server event
  // that never comes, and every later play would be blocked behind it.
  if (!SendMsg(D::DominoCommand_GameOperate, Utils::Serialize(req))) return false;
  // Without a manager there is no table to draw on, but the request did go out, so the answer is
  // still true.
  if (!mgr) return true;

  D::GameEventPub ev;
  ev.set_idx(MyId());
  D::Domino* tile = ev.mutable_autoplaydomino();
  tile->set_id(dominoId);
  tile->set_desksort(deskSort);
  if (DoCardManager::Inst) {
    if (auto card = DoCardManager::Inst->GetMyCardByID(dominoId)) {
      tile->set_headnum(card->first);
      tile->set_tailnum(card->second);
    }
  }
  tile->set_topdominoid(0);
  tile->set_bottomdominoid(0);
  const bool right = deskSort == 4;
  // The number open at the chosen end: argument 0 asks for the right end, 1 for the left. -1 is
  // handled below as a line with no open number, which is also the case without a FillCardArea.
  const int32_t end = FillCardArea::Inst ? FillCardArea::Inst->GetLastPoint(right ? 0 : 1) : -1;
  const int32_t head = tile->headnum(), tail = tile->tailnum();
  // A tile added on the right has the old end tile as its left neighbour, and the other way round
  // on the left; 0 marks the free side.
  if (right) {
    tile->set_leftdominoid(sideDominoId);
    tile->set_rightdominoid(0);
  } else {
    tile->set_rightdominoid(sideDominoId);
    tile->set_leftdominoid(0);
  }
  // Chooses how the tile is turned so that the matching half touches the line. With tile 6-2 on
  // the right, an open 6 equals the head and gives side 3, while an open 2 equals the tail and
  // gives side 4. On the left the two are swapped: an open 6 gives 4 and an open 2 gives 3.
  // Doubles take side 1 at either end.
  if (head == tail) {
    tile->set_side(1);
  } else if (right) {
    if (head == end) tile->set_side(3);
    else if (tail == end) tile->set_side(4);
    else if (end == -1) tile->set_side(1);
  } else {
    if (head == end) tile->set_side(4);
    else if (tail == end || end == -1) tile->set_side(3);
  }
  // Neither half fits the open number, for example 6-2 against a 5, so nothing is predicted.
  // localTempDomino stays empty and later plays are not blocked; true still reports that the
  // request was sent.
  if (head != tail && end != -1 && head != end && tail != end) {
    Debuger::ColorLog(LogColor::Magenta, "本地出牌异常");
    return true;
  }
  if (NetWorkManager* net = NetWorkManager::Existing()) {
    net->m_gamePause = false;
    net->m_reconnect = false;
  }
  if (DoCardManager::Inst) DoCardManager::Inst->AutoPlay(ev);
  // The countdowns stop with the predicted tile instead of waiting for the server's event.
  if (UIDomino* ui = UIDomino::Inst) {
    ui->UpdateAllHeadCards(false);
    ui->CancelAllCountdowns();
  }
  // tile points into the local event, which ends with this call, so the manager gets its own copy.
  // From here on SendGameOperate returns false until localTempDomino is cleared.
  mgr->localTempDomino = std::make_shared<D::Domino>(*tile);
  return true;
}

// For operations that concern no tile, such as cancelling trust or switching chat off; the tile
// fields stay unset and nothing is predicted.
void DominoNet::SendGameOperateOp(int32_t op) {
  D::GameOperateReq req;
  req.set_command(D::DominoCommand_GameOperate);
  req.set_type(Dic::Domino);
  req.set_roomid(KeptRoomId());
  req.set_op(static_cast<D::GameOperate>(op));
  SendMsg(D::DominoCommand_GameOperate, Utils::Serialize(req));
}

void DominoNet::CancelSystemTrust() { SendGameOperateOp(D::SystemTrustCancel); }

void DominoNet::SendChatOff(bool off) { SendGameOperateOp(off ? D::ChatOff : D::ChatOffCancel); }

// force passes the talk ban but not the send interval, so a forced message can still end in the
// busy toast. Without a table the room id is sent as 0.
void DominoNet::SendGameRoomPlayerChatAll(const std::string& msg, int32_t type, bool force) {
  if (GameData::Inst() && GameData::Inst()->isBanTalk && !force) {
    Debuger::Log("禁言状态下禁止发送任何消息");
    return;
  }
  if (!GMMsgCtrl::TryPassSendInterval()) {
    UIManager::Instance().MakeSpecifyToast("ChatSendBusy", true);
    return;
  }
  D::GameRoomPlayerChatToAllReq req;
  req.set_command(D::PlayerChatAll);
  req.set_idx(MyId());
  req.set_msg(msg);
  req.set_type(type);
  req.set_roomid(DominoManager::Inst ? DominoManager::Inst->m_roomId : 0);
  SendMsg(D::PlayerChatAll, Utils::Serialize(req));
}

// The answer arrives in HandleMsg under the same command and joins the voice room there.
void DominoNet::SendGetAgoraToken(int64_t roomId) {
  D::GetAgoraTokenReq req;
  req.set_command(D::GetAgoraToken);
  req.set_idx(MyId());
  req.set_roomid(roomId);
  SendMsg(D::GetAgoraToken, Utils::Serialize(req));
  Debuger::ColorLog(LogColor::Cyan, "声网拉取token");
}

void DominoNet::SendAddFriendMsgRequest(int32_t from, int32_t to) {
  KorvelDomino::Friend::AddFriendMsgRequest req;
  req.set_command(Dic::FriendAddMsg);
  req.set_fromidx(from);
  req.set_toidx(to);
  Send(SocketMsgType::hallMsg, Dic::FriendAddMsg, Utils::Serialize(req));
}

void DominoNet::SendGetFriendList() {
  KorvelDomino::Friend::FriendListRequest req;
  req.set_command(Dic::FriendList);
  Send(SocketMsgType::hallMsg, Dic::FriendList, Utils::Serialize(req));
}

void DominoNet::HandleMsg(int32_t command, const std::vector<uint8_t>& body) {
  // Listeners run before the switch and for every command, including those decoded below, so their
  // changes are already in place when the cases run.
  DominoNetEventCtrl::Dispatch(command, body);
  switch (command) {
    case D::DominoCommand_GameOperate: {
      D::GameOperateRsp rsp;
      if (!rsp.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        Debuger::Error("GameOperateRsp does not decode; dropped");
        return;
      }
      // A refused play leaves its predicted tile on the line and blocks every later play:
      // forget it, say why and ask for the room as the server has it.
      if (rsp.result() != Dic::Success) {
        Debuger::Log("GameOperateRsp refused: {0}", Dic::ErrorCode_Name(rsp.code()));
        if (DominoManager::Inst) DominoManager::Inst->localTempDomino.reset();
        UIManager::Instance().MakeSpecifyToast(static_cast<int32_t>(rsp.code()));
        if (auto* msg = World::GetExitsMsg<DominoMsgMgr>()) msg->SendFetchRoomInfoReq();
      }
      return;
    }
    case D::DominoCommand_GameEvent: {
      D::GameEventPub ev;
      if (!ev.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        Debuger::Error("GameEventPub does not decode; dropped");
        return;
      }
      if (DominoManager::Inst) DominoManager::Inst->SavaDominoGameData(ev);
      return;
    }
    case D::GetAgoraToken: {
      D::GetAgoraTokenRsp rsp;
      if (!rsp.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        Debuger::Error("GetAgoraTokenRsp does not decode; dropped");
        return;
      }
      VoiceManager& voice = VoiceManager::Instance();
      voice.SetChannelType(static_cast<int32_t>(rsp.channeltype()));
      // The join can finish after this component has been destroyed. The callback therefore checks
      // the life token before it touches this.
      auto life = LifeToken();
      voice.ChangeVoiceRoom(rsp.appid(), rsp.token(), rsp.cname(), [this, life] {
        if (!life.expired()) OnVoiceJoined();
      });
      return;
    }
    default: return;
  }
}

void DominoNet::OnVoiceJoined() {
  if (UIDomino* ui = UIDomino::Inst) ui->RefreshMicState(false);
}

// Messages from muted players are dropped here, before the manager sees them; force does not lift
// the mute.
void DominoNet::OnPlayerChatAll(const std::vector<uint8_t>& body, bool force) {
  D::GameRoomPlayerChatToAllPub pub;
  if (!pub.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
    Debuger::Error("GameRoomPlayerChatToAllPub does not decode; dropped");
    return;
  }
  DominoManager* mgr = DominoManager::Inst;
  if (!mgr) return;
  const auto& muted = mgr->m_mutePlayers;
  if (std::find(muted.begin(), muted.end(), pub.idx()) != muted.end()) return;
  mgr->OnPlayerChatAll(pub, force);
}

// The message manager is looked up when the player confirms, not when the dialog opens, so a world
// that has gone in the meantime makes the click do nothing. false returns to the hall without the
// play-again step.
void DominoNet::ShowGameEnd1() {
  UIManager::Instance().ShowUISelect(
      Trelm::UIFramwork::SelectType::NEVERCLOSE, "GameHasEnd",
      [] {
        if (auto* msg = World::GetExitsMsg<DominoMsgMgr>()) msg->DestroyDominoWorld(false);
      },
      {}, "confirm", "cancel", true, "CommonTip");
}

void DominoNet::ShowGameEnd2() { ShowGameEnd1(); }

void DominoNet::GamePause() {
  if (UIDomino* ui = UIDomino::Inst) ui->StopAllCountdownSounds();
  m_isRevert1 = true;
}

// Only notes the resume. The table may not be showing yet, so Update checks for it frame by frame.
void DominoNet::OnGameResume1() { waitForTable_ = true; }

void DominoNet::Update() {
  if (!waitForTable_) return;
  if (!DominoManager::Inst || !DominoManager::Inst->m_InDominoSecens) return;
  // Cleared before the timer starts, so one resume starts one delayed clear and not one per frame.
  waitForTable_ = false;
  TimerManager::DelayCall(this, kRevertClearDelay, [this] { ClearRevertFlag(); });
}

}  // namespace Game::Domino
