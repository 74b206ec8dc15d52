/*
 * Carries messages between the network and the QiuQiu logic controller. OnCreate registers a
 * listener for each row of Routes, and a received body is decoded and given to the matching
 * QiuQiuLogicMgr method. The two join messages arrive through hall hooks instead. Requests are
 * filled in as protobuf messages and leave through SendQiuQiuMsg; they change no game state, which
 * moves only when the server's reply comes back. The room id and round index are read from the
 * data manager at the moment they are needed, and OnDestroy has to undo the registrations that
 * hold a plain pointer to this object.
 */
#include "games/qiuqiu/qiuqiu_msg_mgr.h"

#include <exception>

#include "chat/gm_msg_ctrl.h"
#include "core/app_config.h"
#include "core/log/debuger.h"
#include "core/util/utils.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_logic_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "hall/game_data.h"
#include "hall/hall_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/purchase_manager.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/hall.pb.h"
#include "ui/framework/ui_manager.h"

namespace Game::QiuQiu {

namespace {

// The text form of QiuQiuHandle::kGameId for report fields; the two must stay equal.
constexpr const char* kGameId = "10023";
// The report kind that ReportClickEvent passes along with its event id.
constexpr int32_t kReportClick = 1;

// Decodes a body into M and hands it on; a body that does not decode changes nothing.
template <class M, class F>
void Decode(pb::QQMsgId command, const std::vector<uint8_t>& body, F&& apply) {
  // The message lives only until apply returns, so logic that wants to hold one, such as a delayed
  // exit answer, has to store a copy.
  M message;
  try {
    message = Utils::Deserialize<M>(body);
  } catch (const std::exception&) {
    Debuger::Error("{0} body does not parse; ignored", protocol::CommandName(command));
    return;
  }
  // Runs outside the try block, so an exception thrown by the game logic is not mistaken for a
  // body that does not parse.
  apply(message);
}

// Each listened command beside its handler, so the two cannot drift apart.
struct Route {
  pb::QQMsgId command;
  // A pointer to member carries no object; OnCreate supplies this when it builds the listener.
  void (QiuQiuMsgMgr::*handler)(const std::vector<uint8_t>&);
};

// The list is built on the first call and then shared by registration and removal, so a new
// command needs one row here. JoinRoomResponse and JoinRoomSelfNotify have no row because the hall
// hands them over through its hooks.
const std::vector<Route>& Routes() {
  static const std::vector<Route> routes{
      {pb::QQMsgId_JoinRoomNotify, &QiuQiuMsgMgr::OnJoinRoomNotify},
      {pb::QQMsgId_GameStartNotify, &QiuQiuMsgMgr::OnGameStartNotify},
      {pb::QQMsgId_GamePrepareNotify, &QiuQiuMsgMgr::OnGamePrepareNotify},
      {pb::QQMsgId_OperateTipNotify, &QiuQiuMsgMgr::OnOperateTipNotify},
      {pb::QQMsgId_OperateActionResponse, &QiuQiuMsgMgr::OnOperateActionResponse},
      {pb::QQMsgId_OperateActionNotify, &QiuQiuMsgMgr::OnOperateActionNotify},
      {pb::QQMsgId_SendLastCardNotify, &QiuQiuMsgMgr::OnSendLastCardNotify},
      {pb::QQMsgId_OperateCompareTipNotify, &QiuQiuMsgMgr::OnOperateCompareTipNotify},
      {pb::QQMsgId_OperateCompareResponse, &QiuQiuMsgMgr::OnOperateCompareResponse},
      {pb::QQMsgId_OperateCompareNotify, &QiuQiuMsgMgr::OnOperateCompareNotify},
      {pb::QQMsgId_CardResultNotify, &QiuQiuMsgMgr::OnCardResultNotify},
      {pb::QQMsgId_OperateExitResponse, &QiuQiuMsgMgr::OnOperateExitResponse},
      {pb::QQMsgId_ExitRoomNotify, &QiuQiuMsgMgr::OnExitRoomNotify},
      {pb::QQMsgId_CancelCountDownNotify, &QiuQiuMsgMgr::OnCancelCountDownNotify},
      {pb::QQMsgId_SitDownResponse, &QiuQiuMsgMgr::OnSitDownResponse},
      {pb::QQMsgId_ChangeCarryBetsResponse, &QiuQiuMsgMgr::OnChangeCarryBetsResponse},
      {pb::QQMsgId_OutGameNotify, &QiuQiuMsgMgr::OnOutGameNotify},
      {pb::QQMsgId_ChatEmojiResponse, &QiuQiuMsgMgr::OnChatEmojiResponse},
      {pb::QQMsgId_ChatEmojiNotify, &QiuQiuMsgMgr::OnChatEmojiNotify},
      {pb::QQMsgId_RefreshCoinsResponse, &QiuQiuMsgMgr::OnRefreshCoinsResponse},
      {pb::QQMsgId_GameEndClearCardNotify, &QiuQiuMsgMgr::OnGameEndClearCardNotify},
      {pb::QQMsgId_RefreshPlayersBetsNotify, &QiuQiuMsgMgr::OnRefreshPlayersBetsNotify},
      {pb::QQMsgId_CancelBeforeExitResponse, &QiuQiuMsgMgr::OnCancelBeforeExitResponse},
      {pb::QQMsgId_SeverCloseNotify, &QiuQiuMsgMgr::OnSeverCloseNotify},
  };
  return routes;
}

}  // namespace

// Derived once from Routes and in the same order, which lets OnDestroy remove exactly the commands
// that OnCreate added.
const std::vector<pb::QQMsgId>& QiuQiuMsgMgr::ListenedCommands() {
  static const std::vector<pb::QQMsgId> commands = [] {
    std::vector<pb::QQMsgId> list;
    for (const Route& route : Routes()) list.push_back(route.command);
    return list;
  }();
  return commands;
}

// Looked up on each call and not cached, so a message that comes when there is no logic controller
// finds null and is dropped by the handler.
QiuQiuLogicMgr* QiuQiuMsgMgr::Logic() const { return World::GetExitsLogicCtrl<QiuQiuLogicMgr>(); }

// Gives 0 when there is no data manager or no room has been joined; requests built at that point
// carry room id 0.
int64_t QiuQiuMsgMgr::RoomId() const {
  const QiuQiuDataMgr* data = QiuQiuWorld::DataMgr;
  return data && data->roomInfo ? data->roomInfo->roomId : 0;
}

void QiuQiuMsgMgr::OnCreate() {
  // Registered as an object and method pair, and OnDestroy must name the same pair to take it off
  // again.
  NetWorkManager::Instance()->OnConnectedSuccessCallBack.Add({this, &QiuQiuMsgMgr::OnConnectedSuccess});
  // A finished purchase changes the player's coins outside the table, so the new total is asked
  // for at once.
  PurchaseManager::OnPurchaseCompleted().Add({this, &QiuQiuMsgMgr::SendRefreshCoinsReq});
  for (const Route& route : Routes()) {
    const auto handler = route.handler;
    // The lambda holds a bare this with no life check. It relies on OnDestroy removing the
    // listener before the object goes.
    QiuQiuNetEventCtrl::AddListener(route.command, [this, handler](const std::vector<uint8_t>& body) {
      (this->*handler)(body);
    });
  }
  // The hall hands the join answers on once the world exists; a hook left behind by an
  // earlier world does nothing.
  auto life = LifeToken();
  // OnDestroy does not clear the two hooks, unlike the listeners, so each one tests the token
  // before it touches this. The next world's OnCreate replaces them.
  Game::Hall::HallHooks::qiuqiuJoinRoomSelf = [this, life](const std::vector<uint8_t>& body) {
    if (!life.expired()) OnJoinRoomSelfNotify(body);
  };
  Game::Hall::HallHooks::qiuqiuJoinRoomResponse = [this, life](const std::vector<uint8_t>& body) {
    if (!life.expired()) OnJoinRoomResponse(body);
  };
}

void QiuQiuMsgMgr::OnDestroy() {
  // Teardown uses the network manager only if there is one, as it may already have gone at
  // shutdown.
  if (NetWorkManager* net = NetWorkManager::Existing())
    net->OnConnectedSuccessCallBack.Remove({this, &QiuQiuMsgMgr::OnConnectedSuccess});
  PurchaseManager::OnPurchaseCompleted().Remove({this, &QiuQiuMsgMgr::SendRefreshCoinsReq});
  // Removal goes by command alone, so the handler is not needed again.
  for (pb::QQMsgId command : ListenedCommands()) QiuQiuNetEventCtrl::RemoveListener(command);
}

// ---- received bodies ----

#define KORVEL_QQ_HANDLER(Method, Message, Command, LogicCall)                          \
  void QiuQiuMsgMgr::Method(const std::vector<uint8_t>& body) {                         \
    Decode<pb::Message>(pb::Command, body, [this](const pb::Message& m) {               \
      if (QiuQiuLogicMgr* logic = Logic()) logic->LogicCall(m);                          \
    });                                                                                  \
  }

// Each row becomes a member that decodes the named message and calls the given logic method if a
// logic controller exists at that moment. The command is used only in the log line for a body that
// does not parse: a broken JoinRoomResponse body is logged under QQMsgId_JoinRoomResponse and the
// logic is not called. The method names here must match those in Routes and in the hooks.
KORVEL_QQ_HANDLER(OnJoinRoomResponse, JoinRoomResponse, QQMsgId_JoinRoomResponse, OnJoinRoomResponse)
KORVEL_QQ_HANDLER(OnJoinRoomSelfNotify, JoinRoomSelfNotify, QQMsgId_JoinRoomSelfNotify, OnJoinRoomSelf)
KORVEL_QQ_HANDLER(OnJoinRoomNotify, JoinRoomNotify, QQMsgId_JoinRoomNotify, OnPlayersJoin)
KORVEL_QQ_HANDLER(OnGameStartNotify, GameStartNotify, QQMsgId_GameStartNotify, OnHandStart)
KORVEL_QQ_HANDLER(OnGamePrepareNotify, GamePrepareNotify, QQMsgId_GamePrepareNotify, OnGamePrepare)
KORVEL_QQ_HANDLER(OnOperateTipNotify, OperateTipNotify, QQMsgId_OperateTipNotify, OnOperateTip)
KORVEL_QQ_HANDLER(OnOperateActionResponse, OperateActionResponse, QQMsgId_OperateActionResponse,
                  OnOperateActionResponse)
KORVEL_QQ_HANDLER(OnOperateActionNotify, OperateActionNotify, QQMsgId_OperateActionNotify, OnOperateAction)
KORVEL_QQ_HANDLER(OnSendLastCardNotify, SendLastCardNotify, QQMsgId_SendLastCardNotify, OnSendLastCard)
KORVEL_QQ_HANDLER(OnOperateCompareTipNotify, OperateCompareTipNotify, QQMsgId_OperateCompareTipNotify, OnCompareTip)
KORVEL_QQ_HANDLER(OnOperateCompareNotify, OperateCompareNotify, QQMsgId_OperateCompareNotify, OnCompareConfirmed)
KORVEL_QQ_HANDLER(OnCardResultNotify, CardResultNotify, QQMsgId_CardResultNotify, OnCardResult)
KORVEL_QQ_HANDLER(OnOperateExitResponse, OperateExitResponse, QQMsgId_OperateExitResponse, OnExitResponse)
KORVEL_QQ_HANDLER(OnExitRoomNotify, ExitRoomNotify, QQMsgId_ExitRoomNotify, OnPlayersExit)
KORVEL_QQ_HANDLER(OnCancelCountDownNotify, CancelCountDownNotify, QQMsgId_CancelCountDownNotify, OnCancelCountDown)
KORVEL_QQ_HANDLER(OnSitDownResponse, SitDownResponse, QQMsgId_SitDownResponse, OnSitDownResponse)
KORVEL_QQ_HANDLER(OnChangeCarryBetsResponse, ChangeCarryBetsResponse, QQMsgId_ChangeCarryBetsResponse,
                  OnChangeCarryBetsResponse)
KORVEL_QQ_HANDLER(OnOutGameNotify, OutGameNotify, QQMsgId_OutGameNotify, OnOutGame)
KORVEL_QQ_HANDLER(OnChatEmojiResponse, ChatEmojiResponse, QQMsgId_ChatEmojiResponse, OnChatEmojiResponse)
KORVEL_QQ_HANDLER(OnChatEmojiNotify, ChatEmojiNotify, QQMsgId_ChatEmojiNotify, OnRoomEmoji)
KORVEL_QQ_HANDLER(OnRefreshCoinsResponse, RefreshCoinsResponse, QQMsgId_RefreshCoinsResponse, OnRefreshCoins)
KORVEL_QQ_HANDLER(OnGameEndClearCardNotify, GameEndClearCardNotify, QQMsgId_GameEndClearCardNotify, OnHandEnd)
KORVEL_QQ_HANDLER(OnRefreshPlayersBetsNotify, RefreshPlayersBetsNotify, QQMsgId_RefreshPlayersBetsNotify,
                  OnRefreshPlayersBets)
KORVEL_QQ_HANDLER(OnCancelBeforeExitResponse, CancelBeforeExitResponse, QQMsgId_CancelBeforeExitResponse,
                  OnCancelBeforeExitResponse)
KORVEL_QQ_HANDLER(OnSeverCloseNotify, SeverCloseNotify, QQMsgId_SeverCloseNotify, OnServerClose)

#undef KORVEL_QQ_HANDLER

void QiuQiuMsgMgr::OnOperateCompareResponse(const std::vector<uint8_t>& body) {
  // The arrangement's answer is not acted on, whatever its result.
  Decode<pb::OperateCompareResponse>(pb::QQMsgId_OperateCompareResponse, body, [](const auto&) {});
}

// ---- requests ----

void QiuQiuMsgMgr::SendQiuQiuMsg(pb::QQMsgId command, const std::vector<uint8_t>& body) {
  // Without a network manager the request is dropped silently; callers get no result and cannot
  // tell.
  if (NetWorkManager* net = NetWorkManager::Existing()) net->SendMsg(SocketMsgType::qiuqiuMsg, command, body);
}

void QiuQiuMsgMgr::OnConnectedSuccess(const KorvelDomino::Hall::MatchInfo& match) {
  // Room id 0 means there is no room to return to, so the world ends and no join is sent.
  if (match.roomid() == 0) {
    QiuQiuWorld::Leave(false, true);
    return;
  }
  // After a reconnect the same room is asked for by its id. The answer comes back through the hall
  // hook to OnJoinRoomSelf, which restores the running hand if the message carries one.
  pb::JoinRoomRequest req;
  req.set_grade(0);
  req.set_roomid(match.roomid());
  req.set_appversion(AppConfig::Instance().appVersion);
  SendQiuQiuMsg(pb::QQMsgId_JoinRoomRequest, Utils::Serialize(req));
}

// Sends the action and leaves the record alone. Bets and flags change in OnOperateAction when the
// server announces it, and a refusal comes back through OnOperateActionResponse.
void QiuQiuMsgMgr::SendOperateActionReq(int32_t actionCode, int64_t amount) {
  pb::OperateActionRequest req;
  req.set_actioncode(actionCode);
  req.set_betsvalue(amount);
  Debuger::Log("code:{0}   betsvalue:{1}", actionCode, amount);
  SendQiuQiuMsg(pb::QQMsgId_OperateActionRequest, Utils::Serialize(req));
}

void QiuQiuMsgMgr::SendOperateCompareReq(const std::vector<int32_t>& cardFlags) {
  pb::OperateCompareRequest req;
  // The flags go out in the order given. The answer to this request is decoded and then ignored;
  // the confirmation shown at the table comes from OperateCompareNotify.
  for (int32_t flag : cardFlags) req.add_cardflags(flag);
  SendQiuQiuMsg(pb::QQMsgId_OperateCompareRequest, Utils::Serialize(req));
}

// Nobody is removed from the table here. OnExitResponse does that, guided by the exit code in the
// answer.
void QiuQiuMsgMgr::SendExitReq(int32_t exitCode, bool isBefore) {
  pb::OperateExitRequest req;
  req.set_exitcode(exitCode);
  req.set_isbefore(isBefore);
  Debuger::Log("ExitRequest:{0}", exitCode);
  SendQiuQiuMsg(pb::QQMsgId_OperateExitRequest, Utils::Serialize(req));
}

// requestPending is not set here, but OnSitDownResponse clears it, so a caller that wants to block
// repeated requests has to set it.
void QiuQiuMsgMgr::SendSitDownReq(int64_t roomId, int32_t seat) {
  pb::SitDownRequest req;
  req.set_roomid(roomId);
  req.set_sitseat(seat);
  Debuger::Log("SitSeat:{0}", seat);
  SendQiuQiuMsg(pb::QQMsgId_SitDownRequest, Utils::Serialize(req));
}

// The amount and the automatic top-up choice travel together, so a caller changing one must also
// pass the current value of the other. The answer's autoAddBets then overwrites the stored one.
void QiuQiuMsgMgr::SendChangeCarryBetsReq(int64_t roomId, int64_t carryBets, bool autoAddBets) {
  pb::ChangeCarryBetsRequest req;
  req.set_roomid(roomId);
  req.set_carrybets(carryBets);
  req.set_autoaddbets(autoAddBets);
  Debuger::Log("carryBets:{0}   autoAddBets:{1}", carryBets, autoAddBets);
  SendQiuQiuMsg(pb::QQMsgId_ChangeCarryBetsRequest, Utils::Serialize(req));
}

void QiuQiuMsgMgr::SendChatEmojiReq(int32_t type, const std::string& key) {
  // Tested before the interval, so a muted player gets only a log line and never the busy toast.
  if (GameData::Instance().isBanTalk) {
    Debuger::Log("禁言状态下禁止发送任何消息");
    return;
  }
  // An emoji sent too soon is dropped and not queued; the toast tells the player to try again.
  if (!GMMsgCtrl::TryPassSendInterval()) {
    Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("ChatSendBusy");
    return;
  }
  pb::ChatEmojiRequest req;
  req.set_type(type);
  req.set_key(key);
  req.set_roomid(RoomId());
  SendQiuQiuMsg(pb::QQMsgId_ChatEmojiRequest, Utils::Serialize(req));
}

// Takes no arguments because it is also the purchase callback. The new total arrives in
// OnRefreshCoins, which stores it only when the answer has no error.
void QiuQiuMsgMgr::SendRefreshCoinsReq() {
  pb::RefreshCoinsRequest req;
  req.set_roomid(RoomId());
  SendQiuQiuMsg(pb::QQMsgId_RefreshCoinsRequest, Utils::Serialize(req));
}

// Withdraws an exit asked for earlier. The window hears of it through OnCancelBeforeExitResponse,
// and only if the server agrees.
void QiuQiuMsgMgr::SendCancelBeforeExitReq(int32_t cancelCode) {
  pb::CancelBeforeExitRequest req;
  req.set_cancelcode(cancelCode);
  req.set_roomid(RoomId());
  SendQiuQiuMsg(pb::QQMsgId_CancelBeforeExitRequest, Utils::Serialize(req));
}

// ---- reports ----

std::map<std::string, std::string> QiuQiuMsgMgr::GetBaseReportDic(const std::string& text) const {
  const QiuQiuDataMgr* data = QiuQiuWorld::DataMgr;
  // The fields common to QiuQiu reports: the game id and the current round index, which is 0 when
  // there is no data manager.
  std::map<std::string, std::string> dic{{"gid", kGameId}, {"jid", std::to_string(data ? data->juIndex : 0)}};
  // The key is left out altogether for an empty text, so a report never carries a blank "open"
  // field.
  if (!text.empty()) dic["open"] = text;
  return dic;
}

void QiuQiuMsgMgr::ReportClickEvent(int32_t eventId, const std::string& text) {
  // Reports go out through the hall's message manager; without it the click is not recorded.
  auto* hall = World::GetExitsMsg<Game::Hall::HallMsgMgr>();
  if (!hall) return;
  Game::Hall::HallMsgMgr::ExtraPairs pairs;
  // The map hands its entries over sorted by key, so the pairs are gid, jid and then open if there
  // is a text.
  for (const auto& [k, v] : GetBaseReportDic(text)) pairs.emplace_back(k, v);
  hall->ReportEvent(eventId, kReportClick, &pairs);
}

}  // namespace Game::QiuQiu
