/*
 * Sends the matching requests over the hall connection and turns the answers into stored match
 * state and UI events. A request is stored in MatchDataMgr before it is sent; pushes then fill in
 * the other players, the room and the start message, and the event that tells the windows goes out
 * last. So a listener can read the stored state as soon as it is called. Failed matches end in a
 * toast instead.
 */
#include "hall/match_msg_mgr.h"

#include <limits>

#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/utils.h"
#include "hall/hall_world.h"
#include "hall/match_data_mgr.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/user.pb.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;

namespace {
int32_t UserId() { return HallWorld::UserData ? HallWorld::UserData->id() : 0; }

// Without a network manager the message is dropped silently; callers get no sign of it.
template <class M>
void Send(D::Command command, const M& message) {
  if (NetWorkManager* net = NetWorkManager::Instance()) net->SendMsg(SocketMsgType::hallMsg, command, message);
}
}  // namespace

MatchDataMgr* MatchMsgMgr::Data() const { return World::GetExitsDataCtrl<MatchDataMgr>(); }

// The listeners capture this, so OnDestroy has to remove each command registered here; a command
// added here needs adding there too.
void MatchMsgMgr::OnCreate() {
  HallNetEvnentCtrl::AddListener(D::MatchGame, [this](const auto& b) { OnMatchGame(b); });
  HallNetEvnentCtrl::AddListener(D::MatchCancel, [this](const auto& b) { OnMatchCancel(b); });
  HallNetEvnentCtrl::AddListener(D::MatchGameInfo, [this](const auto& b) { OnMatchGameInfo(b); });
  HallNetEvnentCtrl::AddListener(D::MatchGameStart, [this](const auto& b) { OnMatchGameStart(b); });
  HallNetEvnentCtrl::AddListener(D::MatchGetGameServer, [this](const auto& b) { OnGetGameServer(b); });
}

void MatchMsgMgr::OnDestroy() {
  for (D::Command c : {D::MatchGame, D::MatchCancel, D::MatchGameInfo, D::MatchGameStart, D::MatchGetGameServer})
    HallNetEvnentCtrl::RemoveListener(c);
  // -1 stands for no running timer. The lock is lifted along with the timer, as nothing else would
  // clear it.
  if (mJoinTimer != -1) TimerManager::RemoveTimer(mJoinTimer);
  mJoinTimer = -1;
  mJoinRequesting = false;
}

bool MatchMsgMgr::SendGameMatchRequest(GameID gameId, int64_t gamePay, int32_t playerNum, int32_t type, int32_t group,
                                       int32_t isPrivate, int32_t canReplay) {
  Debuger::Log("发送匹配请求...");
  // The stake is narrowed to 32 bits below, where a larger bet would wrap: 3,000,000,000 would go
  // out as -1,294,967,296. Refusing here also leaves the previously stored request untouched.
  if (gamePay < std::numeric_limits<int32_t>::min() || gamePay > std::numeric_limits<int32_t>::max()) {
    Debuger::Error("Match request refused: bet {0} does not fit the request's 32-bit stake", gamePay);
    return false;
  }
  H::MatchGameRequest req;
  req.set_command(D::MatchGame);
  req.set_idx(UserId());
  req.set_gameid(static_cast<int32_t>(gameId));
  req.set_gamepay(static_cast<int32_t>(gamePay));
  req.set_playernum(playerNum);
  req.set_isprivate(isPrivate);
  req.set_gametype(static_cast<D::GameType>(type));
  req.set_gamegroup(static_cast<D::GameGroup>(group));
  req.set_iscanreplay(canReplay);
  // Stored ahead of the send so that the answers, a cancel and the matching window find this
  // request. It also restarts the start time and sets the seat count.
  if (MatchDataMgr* data = Data()) data->SetGameMatchData(req);
  Send(D::MatchGame, req);
  return true;
}

// The game, stake, seats, type and group are repeated from the stored request, so the cancel
// describes the match that was asked for; only the user id is read afresh.
void MatchMsgMgr::SendCancelMatch(const H::MatchGameRequest& stored) {
  H::MatchGameCancelRequest req;
  req.set_command(D::MatchCancel);
  req.set_idx(UserId());
  req.set_gameid(stored.gameid());
  req.set_gamepay(stored.gamepay());
  req.set_playernum(stored.playernum());
  req.set_isprivate(stored.isprivate());
  req.set_gametype(stored.gametype());
  req.set_gamegroup(stored.gamegroup());
  Send(D::MatchCancel, req);
  Debuger::Log("Send Cancel");
}

void MatchMsgMgr::SendMatchRoomRequest(int32_t gameid, int32_t uid) {
  if (mJoinRequesting) {
    Debuger::Log("消息发送频繁，请不要快速连续点击...");
    return;
  }
  Debuger::Log("向服务端获取可以进入的房间... gameid:{0}   uid:{1}", gameid, uid);
  H::GetGameServerReq req;
  req.set_command(D::MatchGetGameServer);
  req.set_gameid(gameid);
  // The uid argument travels as the request's grade.
  req.set_grade(uid);
  Send(D::MatchGetGameServer, req);
  mJoinRequesting = true;
  // The callback holds a bare this, so it first checks the life token and does nothing once the
  // manager is gone.
  auto life = LifeToken();
  mJoinTimer = TimerManager::DelayCall(kJoinLockSeconds, [this, life](int32_t) {
    if (life.expired()) return;
    mJoinRequesting = false;
    mJoinTimer = -1;
  });
  // Without the timer table the lock would never lift.
  if (mJoinTimer == -1) mJoinRequesting = false;
}

void MatchMsgMgr::OnMatchGame(const std::vector<uint8_t>& body) {
  const auto rsp = Utils::Deserialize<H::MatchGameResponse>(body);
  Debuger::Log("匹配游戏响应...{0}", D::OperateResult_Name(rsp.result()));
  // Success here only reports the answer to the request; the players and the start come in later
  // pushes. On failure the response code picks the toast.
  if (rsp.result() == D::Success)
    UIEventControl::Dispatch(UIEventEnum::MatchSuccess);
  else
    Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast(static_cast<int32_t>(rsp.code()));
}

void MatchMsgMgr::OnMatchCancel(const std::vector<uint8_t>& body) {
  const auto rsp = Utils::Deserialize<H::MatchGameCancelResponse>(body);
  Debuger::Log("  Matching Cancel Response Result:{0}", rsp.ShortDebugString());
  if (rsp.result() != D::Success) return;
  MatchDataMgr* data = Data();
  // The game id tells the matching window which selection window to reopen; it is 0 when no
  // request is stored.
  const int32_t gameId = data && data->GameMatchData ? data->GameMatchData->gameid() : 0;
  UIEventControl::Dispatch(UIEventEnum::CancelMatchSuccess, gameId);
}

void MatchMsgMgr::OnMatchGameInfo(const std::vector<uint8_t>& body) {
  auto rsp = std::make_shared<H::MatchGameInfoResponse>(Utils::Deserialize<H::MatchGameInfoResponse>(body));
  Debuger::Log("匹配信息通知...");
  MatchDataMgr* data = Data();
  if (!data) return;
  // Each push replaces the whole list instead of adding to it. With players 7, 9 and 12 in the
  // push and user 9 signed in, the list becomes 7, 12.
  data->OntherUserInfoList.clear();
  const int32_t self = UserId();
  for (const auto& p : rsp->player())
    if (p.idx() != self) data->OntherUserInfoList.push_back(std::make_shared<KorvelDomino::User::PlayerShowInfo>(p));
  data->MatchData = rsp;
  UIEventControl::Dispatch(UIEventEnum::MatchInfoNotify);
}

void MatchMsgMgr::OnMatchGameStart(const std::vector<uint8_t>& body) {
  auto rsp = std::make_shared<H::MatchGameStartResponse>(Utils::Deserialize<H::MatchGameStartResponse>(body));
  Debuger::Log("开始游戏通知...");
  const auto game = static_cast<GameID>(rsp->gameid());
  // Both checks come before anything is stored, so a refused start leaves the token, game, room
  // and previous start message as they were. The address is checked for Ludo alone.
  if (game != GameID::LUDO && game != GameID::DOMINO && game != GameID::QiuQiu) {
    Debuger::Error("Match start for unknown game {0}; ignored", rsp->gameid());
    return;
  }
  if (game == GameID::LUDO && !NetWorkManager::IsUsableAddress(rsp->host(), rsp->port())) {
    Debuger::Error("Match start with an unusable game-server address (port {0}); not entered", rsp->port());
    return;
  }
  if (HallWorld::UserData) HallWorld::UserData->SetTicketToken(rsp->token());
  if (MatchDataMgr* data = Data()) {
    data->CurGameID = game;
    data->StartGameData = rsp;
    data->RoomID = rsp->roomid();
  }
  // Only Ludo is announced here. The start message must be stored by now, because the matching
  // window's handler leads to EnterLudoWorld, which reads it.
  if (game == GameID::LUDO) UIEventControl::Dispatch(UIEventEnum::MatchEndStartGame);
}

void MatchMsgMgr::OnGetGameServer(const std::vector<uint8_t>& body) {
  // Listeners receive a shared pointer to a const response and have to cast the event argument to
  // exactly that type.
  auto rsp = std::make_shared<const H::GetGameServerRsp>(Utils::Deserialize<H::GetGameServerRsp>(body));
  UIEventControl::Dispatch(UIEventEnum::GetServerModeDataCallBack, rsp);
}

}  // namespace Game::Hall
