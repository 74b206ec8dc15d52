/*
 * Carries private chat between the hall server, the chat server and the data manager. A token
 * request opens the store; its answer brings the chat address and token, the connection starts,
 * and the callback of the open socket signs in. An outgoing message is created by the data manager
 * first, then enciphered and sent over the hall connection, whose answer goes back to the data
 * manager. Pushes come in over the chat connection and are stored before they are acknowledged.
 * These steps share the kept data manager pointer and the last token answer.
 */
#include "social/chat/private/chat_msg_mgr.h"

#include <exception>

#include "account/user_data_mgr.h"
#include "chat/quick/quick_hooks.h"
#include "core/app_config.h"
#include "core/crypto/encryption_helper.h"
#include "core/event_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/type_manager.h"
#include "device/device_context.h"
#include "engine/log.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "hall/hall_world.h"
#include "net/net_config.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/chat.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/im_agent.pb.h"
#include "net/protocol/user.pb.h"
#include "social/chat/private/chat_data_mgr.h"
#include "social/chat/private/chat_net.h"
#include "social/chat/private/chat_static_data.h"
#include "social/chat/store/chat_records.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

namespace Chat = KorvelDomino::Chat;
namespace IM = KorvelDomino::IMAgent;
namespace Dic = KorvelDomino::Dictionary;

namespace {

void RefreshPrivateChatDot() { RedDotManager::Instance().RefreshRedDot(RedDotType::PrivateChat); }

// Looked up by name on each call, so no pointer is kept across a change of world; the cast gives
// null when the world has no such manager.
ChatMsgMgr* CurrentMsgMgr() { return dynamic_cast<ChatMsgMgr*>(World::FindMsg("ChatMsgMgr")); }
ChatDataMgr* CurrentDataMgr() { return dynamic_cast<ChatDataMgr*>(World::FindData("ChatDataMgr")); }

}  // namespace

ChatMsgMgr::ChatMsgMgr() = default;
ChatMsgMgr::~ChatMsgMgr() = default;

// The listeners and hooks are static and can be called after this manager is gone, so each lambda
// carries the life token and does nothing once it has expired.
void ChatMsgMgr::OnCreate() {
  mgr = World::GetExitsDataCtrl<ChatDataMgr>();
  auto life = LifeToken();
  HallNetEvnentCtrl::AddListener(Dic::ImToken, [this, life](const auto& b) {
    if (!life.expired()) GetIMToken(b);
  });
  HallNetEvnentCtrl::AddListener(Dic::ImSendMsg, [this, life](const auto& b) {
    if (!life.expired()) SendRes(b);
  });
  HallWindowHooks::requestPrivateChatToken = [this, life] {
    if (!life.expired()) GetIMToken();
  };
  Trelm::Chat::QuickChatHooks::sendPrivateMessage = [this, life](const std::string& text, int32_t kind) {
    if (!life.expired()) SendMsg(text, kind);
  };
  device::DeviceContext::sendShareMessage = [this, life](const device::SharePlayer& to, const device::ChatShare& body) {
    if (life.expired()) return;
    // Rebuilt as a PlayerSimpleInfo because the share overload of SendMsg passes the recipient on
    // to UpdateSess as well as sending to the id.
    KorvelDomino::User::PlayerSimpleInfo info;
    info.set_idx(to.Idx);
    info.set_nickname(to.nickName);
    info.set_faceurl(to.faceUrl);
    info.set_facedynamicid(to.faceDynamicID);
    info.set_ornamentid(to.ornamentID);
    ChatShareJson share;
    share.Url = body.Url;
    share.ImgUrl = body.ImgUrl;
    share.Msg = body.Msg;
    SendMsg(info, share);
  };
}

// Undoes each registration of OnCreate; the hooks get a missing-action handler in place of lambdas
// that hold this pointer. A hook added there needs its reset here.
void ChatMsgMgr::OnDestroy() {
  HallNetEvnentCtrl::RemoveListener(Dic::ImToken);
  HallNetEvnentCtrl::RemoveListener(Dic::ImSendMsg);
  HallWindowHooks::requestPrivateChatToken = core::MissingAction<>("PriChatMsgMgr (token)");
  Trelm::Chat::QuickChatHooks::sendPrivateMessage = core::MissingAction<const std::string&, int32_t>("private chat send");
  device::DeviceContext::sendShareMessage = device::MissingCall<const device::SharePlayer&, const device::ChatShare&>("sendShareMessage");
  mgr = nullptr;
}

// With no game connection only the request is skipped: the store is still opened and SendIMToken
// still set. The result of InitData is not used here, so sending and receiving test IsOpen
// themselves.
void ChatMsgMgr::GetIMToken() {
  IM::IMTokenReq req;
  req.set_command(Dic::ImToken);
  if (NetWorkManager* net = NetWorkManager::Existing())
    net->SendMsg(SocketMsgType::hallMsg, Dic::ImToken, req);
  else
    engine::Debug::LogError("ChatMsgMgr: no game connection to ask for the chat token");
  if (mgr) mgr->InitData();
  ChatStaticData::SendIMToken = true;
  Debuger::Log("---CHAT SQL INIT---");
}

// Nothing is kept until the parse, the result and the address have passed, so a bad answer leaves
// the former address and token in use.
void ChatMsgMgr::GetIMToken(const Bytes& body) {
  IM::IMTokenRsp answer;
  if (!answer.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
    engine::Debug::LogError("ChatMsgMgr: the chat token answer does not parse");
    return;
  }
  if (answer.result() != Dic::Success) {
    Debuger::Error("ChatMsgMgr: the chat token request failed (code {0})", static_cast<int32_t>(answer.code()));
    return;
  }
  if (answer.serverurl().empty()) {
    engine::Debug::LogError("ChatMsgMgr: the chat token answer names no chat server");
    return;
  }
  // Address and token are both set before Init: StartConnect reads the address from NetConfig, and
  // SendAuth takes the token from rsp once the socket is open.
  NetConfig::chatServerUrl = answer.serverurl();
  rsp = std::make_unique<IM::IMTokenRsp>(std::move(answer));
  Debuger::Log("ChatServerUrl:{0}", NetConfig::chatServerUrl);
  PriChatFacade::Init();
}

// A null argument keeps the data manager already held, which is how a reconnect signs in again
// through SendAuthAgain.
void ChatMsgMgr::SendAuth(ChatDataMgr* dataMgr) {
  if (dataMgr) mgr = dataMgr;
  Chat::Auth auth;
  auth.set_appid(1);
  if (const UserDataMgr* user = HallWorld::UserData) auth.set_uid(user->id());
  if (rsp) auth.set_token(rsp->token());
  AppConfig& cfg = AppConfig::Instance();
  auth.set_clientver(cfg.appVersion.empty() ? cfg.appPrivateVersion : cfg.appVersion);
  auth.set_devicetype(static_cast<int32_t>(cfg.DeviceType));
  auth.set_deviceno(cfg.DeviceId);
  auth.set_language(static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()));
  // The sync points come from the loaded settings row; without one they stay at their protobuf
  // defaults.
  if (mgr && mgr->config) {
    auth.set_pts(mgr->config->M_Pts);
    auth.set_syspts(mgr->config->M_SysPts);
  }
  Chat::BusinessReq req;
  req.set_msghead(static_cast<int32_t>(ChatPkgHead::Auth));
  req.set_body(auth.SerializeAsString());
  ChatNet::Inst()->SendMsg(ChatPkg(ChatPkgType::Auth, std::move(req)));
}

void ChatMsgMgr::SendHeartBeat() { ChatNet::Inst()->SendHeartBeat(); }
void ChatMsgMgr::SendEmpty(int64_t reqid) { ChatNet::Inst()->SendEmpty(reqid); }

// True only for a body that parses and carries status 1000, the same code ChatNet asks of a
// heartbeat answer.
bool ChatMsgMgr::CheckMsg(const Bytes& body) {
  Chat::BusinessRes res;
  return res.ParseFromArray(body.data(), static_cast<int>(body.size())) && res.status().code() == 1000;
}

// TrySendMsg comes first because the body sent needs the id and fields of the message it creates.
// Null means the store is closed or no message was created. A non-null result means the message
// exists, not that it has left: it is also returned when enciphering fails or there is no hall
// connection. The answer handled in SendRes, or the data manager's time-out check, settles it
// later.
ChatMsgMgr::MsgPtr ChatMsgMgr::SendCore(int64_t partner, const std::string& content, int32_t type, bool add) {
  if (!mgr || !mgr->IsOpen()) {
    engine::Debug::LogError("ChatMsgMgr: private chat is not open; the message is not sent");
    return nullptr;
  }
  MsgPtr msg = mgr->TrySendMsg(partner, content, type, add);
  if (!msg) return nullptr;
  PriMsgJson body;
  body.msgId = msg->M_msgId;
  body.fromId = msg->M_fromId;
  body.toId = msg->M_toId;
  body.msgType = msg->M_msgType;
  body.msgCont = msg->M_msgCont;
  // The sender's name, face, frame and bubble travel inside every message, as JSON nested in the
  // data field of the body.
  PriMsgUserJson self;
  if (const UserDataMgr* user = HallWorld::UserData) {
    self.name = user->nickName();
    self.headUrl = user->faceUrl();
    self.headId = user->faceDynamicID();
    self.framId = user->frameid();
    self.bubbleId = user->bubbleID();
  }
  body.data = self.ToJson();
  const std::string json = body.ToJson();
  IM::IMSendMsgReq req;
  req.set_command(Dic::ImSendMsg);
  req.set_targetuserid(static_cast<int32_t>(msg->M_toId));
  // A throw from the cipher ends here: the request is dropped, so the body never goes out in plain
  // form, and the caller still gets the created message.
  try {
    const auto cipher = EncryptionHelper::Instance().AesEncryptBytes(
        core::Bytes(json.begin(), json.end()), AppConfig::PChatPublicKey(), AppConfig::PChatPublicIV());
    req.set_msgbody(std::string(cipher.begin(), cipher.end()));
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("ChatMsgMgr: the message body could not be enciphered: ") + e.what());
    return msg;
  }
  if (NetWorkManager* net = NetWorkManager::Existing()) net->SendMsg(SocketMsgType::hallMsg, Dic::ImSendMsg, req);
  return msg;
}

// Sends to the selected partner. The system session's id, -1, is also the initial value of
// selUserId, so this one test covers both the system session and no selection yet.
ChatMsgMgr::MsgPtr ChatMsgMgr::SendMsg(const std::string& content, int32_t type) {
  if (!mgr || mgr->selUserId == ChatDataMgr::kSystemUserId) {
    engine::Debug::LogWarning("ChatMsgMgr: no private chat is selected; the message is not sent");
    return nullptr;
  }
  return SendCore(mgr->selUserId, content, type, true);
}

// Takes the partner as an argument, so an invitation does not depend on which chat is selected.
// The invitation itself is the content, as JSON, and the type tells the reader to parse it.
ChatMsgMgr::MsgPtr ChatMsgMgr::SendMsg(int64_t partner, const ChatRriRMJson& battle) {
  return SendCore(partner, ToJson(battle), static_cast<int32_t>(PriMsgType::Battle), true);
}

// The recipient need not be the selected partner, so the session is updated here with the player
// info the caller supplied.
ChatMsgMgr::MsgPtr ChatMsgMgr::SendMsg(const KorvelDomino::User::PlayerSimpleInfo& to, const ChatShareJson& share) {
  MsgPtr msg = SendCore(to.idx(), share.ToJson(), static_cast<int32_t>(PriMsgType::Share), true);
  if (msg && mgr) mgr->UpdateSess(msg, &to);
  return msg;
}

// Starts the chat with this partner afresh. The old chat is deleted before the send, since
// deleting afterwards would be aimed at a chat that already holds the new message.
void ChatMsgMgr::SendFristMsg(int64_t partner, const KorvelDomino::User::PlayerSimpleInfo& info) {
  if (!mgr || !mgr->IsOpen()) return;
  mgr->DeletePriChat(partner);
  MsgPtr msg = SendCore(partner, "LetsChat", static_cast<int32_t>(PriMsgType::LanKey), false);
  if (msg) mgr->UpdateSess(msg, &info);
  // Raised even when no message was created, because the deletion above has already changed what
  // the windows show.
  EventManager::Instance().ChatRefresh.Invoke(true);
}

// An answer that does not parse changes nothing and raises no refresh; the message it belonged to
// stays pending until the time-out check.
void ChatMsgMgr::SendRes(const Bytes& body) {
  IM::IMSendMsgRsp answer;
  if (!answer.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
    engine::Debug::LogError("ChatMsgMgr: the answer to a private message does not parse");
    return;
  }
  if (mgr) mgr->SendSucess(answer);
  EventManager::Instance().ChatRefresh.Invoke(true);
}

// Two layers are parsed: the BusinessReq envelope, then the PushMessages in its body. The reqid is
// handed back in the acknowledgement, which is how the server can match it to this push.
void ChatMsgMgr::OnPushMessages(const Bytes& body, int64_t reqid) {
  Chat::BusinessReq req;
  Chat::PushMessages push;
  if (!req.ParseFromArray(body.data(), static_cast<int>(body.size())) || !push.ParseFromString(req.body())) {
    // Nothing of it can be kept; the server would only send it again.
    engine::Debug::LogError("ChatReceive: a push does not parse; acknowledged and dropped");
    SendEmpty(reqid);
    return;
  }
  if (!mgr || !mgr->IsOpen()) {
    engine::Debug::LogError("ChatReceive: a push came while the chat store is closed; not acknowledged");
    return;
  }
  // Stored with its sync points in one transaction; acknowledged only once that is in the
  // file, so a push the store refused comes again.
  if (!mgr->FetchMsgs(push)) {
    engine::Debug::LogError("ChatReceive: a push could not be stored; not acknowledged");
    return;
  }
  SendEmpty(reqid);
  // Raised after the store has succeeded, so listeners that read the data manager find the new
  // messages. The flag is false for a push and true for the player's own sends.
  EventManager::Instance().ChatRefresh.Invoke(false);
  RefreshPrivateChatDot();
}

// The callback runs when the socket opens, perhaps after the world has changed, so both raw
// pointers are paired with life tokens. A missing data manager does not stop the connection;
// SendAuth then uses the one the message manager holds.
void PriChatFacade::Init() {
  ChatDataMgr* data = CurrentDataMgr();
  ChatMsgMgr* msg = CurrentMsgMgr();
  if (!msg) {
    engine::Debug::LogError("PriChatFacade: no private-chat manager in the current world");
    return;
  }
  std::weak_ptr<const void> life = msg->LifeToken();
  std::weak_ptr<const void> dataLife = data ? data->LifeToken() : std::weak_ptr<const void>();
  ChatNet::Inst()->StartConnect(
      [msg, data, life, dataLife] {
        if (life.expired()) return;
        // InitNet goes before the auth so that a receiver is in place when the server starts to
        // push.
        ChatNet::Inst()->InitNet(msg);
        msg->SendAuth(dataLife.expired() ? nullptr : data);
      },
      nullptr, [] { Debuger::Error("ChatNet Connect Fail!"); });
}

// Uses Existing rather than Inst, so clearing a chat that was never opened does not create a
// ChatNet object.
void PriChatFacade::ClearPrivateChat() {
  if (ChatDataMgr* data = CurrentDataMgr()) data->Clear();
  // Only a connection that was started has something to close.
  if (ChatNet* net = ChatNet::Existing(); net && (net->IsAllowReConnecting || (net->socket() && net->socket()->HasSocket())))
    net->DisConnect();
  RefreshPrivateChatDot();
  Debuger::Log("---CHAT SQL CLEAR---");
}

// The body is empty because the reference to it is what counts: a call from elsewhere makes the
// linker take this object file from a static library, and the class table below with it.
void LinkPrivateChat() {}

// These lambdas capture nothing and find the managers when called, so they stay valid from one
// world to the next, unlike the hooks set in OnCreate.
void InstallPrivateChatHooks() {
  HallHooks::chatIsFriendMode = [] { return ChatStaticData::IsFriendMode; };
  HallHooks::setChatFriendMode = [](bool on) { ChatStaticData::SetFriMode(on); };
  HallHooks::closeFriendModeChat = [] { PriChatFacade::ClearPrivateChat(); };
  HallWindowHooks::closePrivateChat = [] { PriChatFacade::ClearPrivateChat(); };
  HallHooks::setChatMaxReconnect = [](int32_t n) { ChatNet::MAX_RECONNECT_COUNT = n; };
}

}  // namespace Game::Hall

// FindMsg and FindData look for these classes by name, so renaming one means changing the strings
// in the lookups, including the one in ChatNet.
KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::ChatDataMgr, Game::Hall::ChatMsgMgr);
