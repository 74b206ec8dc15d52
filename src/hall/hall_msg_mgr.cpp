/*
 * Sends the hall's socket and HTTP requests and routes the answers to HallLogicCtrl, the data
 * managers or the hall hooks. OnCreate registers a listener for each command and fills the hooks
 * through which the connection, window, account and device code reach this manager; OnDestroy has
 * to undo both. Socket answers arrive as raw bytes and are mostly decoded here before they are
 * passed on, while HTTP answers come back through callbacks. A login request leaves its reconnect
 * flag in mIsReconnectLogin, where the login answer picks it up.
 */
#include "hall/hall_msg_mgr.h"

#include "account/account_context.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "core/localization.h"
#include "net/decode_body.h"
#include "ui/framework/toast.h"
#include "core/app_config.h"
#include "core/log/debuger.h"
#include "core/settings/settings.h"
#include "core/util/json_fields.h"
#include "core/util/time_helper.h"
#include "core/util/utils.h"
#include "core/util/vant_helper.h"
#include "device/os_utils.h"
#include "engine/application.h"
#include "engine/outside_text.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_hooks.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_world.h"
#include "hall/items_get_window.h"
#include "net/http_manager.h"
#include "net/net_context.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/activity.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/ludo.pb.h"
#include "net/protocol/qiuqiu.pb.h"
#include "net/url_define.h"
#include "device/device_context.h"
#include "device/os_utils.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;
using nlohmann::ordered_json;

namespace {

constexpr int32_t kGuest = 1;
constexpr const char* kBizType = "PLOV_CLIENT";

// Can be null, so the callers test the result, and a request made without a network manager is
// dropped.
NetWorkManager* Net() { return NetWorkManager::Instance(); }

// Answers are dropped once the manager that asked is gone.
template <class F>
auto Guarded(const WorldObject* owner, F f) {
  // Captures the life token and not the owner, so a pending request does not keep the manager
  // alive. A callback may use `this` inside `f`, because `f` runs only while the token holds.
  return [life = owner->LifeToken(), f = std::move(f)](const std::string& text) {
    if (!life.expired()) f(text);
  };
}

// For requests whose answer or failure needs no reaction.
void Ignore(const std::string&) {}

// The commands OnCreate registers on HallNetEvnentCtrl, listed again for removal. A command added
// there but not here would keep a listener that points to a destroyed manager.
const D::Command kHallRows[] = {D::Login,          D::MatchInfoPub,         D::OutGame,
                                D::MarqueeMessage, D::MarqueeMessageChange, D::FindCustomerService,
                                D::GameActivityTicketRewardPub, D::PaySuccessToastPub};
constexpr auto kDominoEnterRoom = KorvelDomino::Domino::EnterRoom;
constexpr auto kDominoRoomDetail = KorvelDomino::Domino::DominoCommand_RoomDetailPub;
constexpr int32_t kLudoGameDetail = KorvelDomino::Ludo::LudoGameDetail;
constexpr auto kQQJoinRoomResponse = KorvelDomino::QiuQiu::QQMsgId_JoinRoomResponse;
constexpr auto kQQJoinRoomSelfNotify = KorvelDomino::QiuQiu::QQMsgId_JoinRoomSelfNotify;

}  // namespace

// Looked up at each use instead of being stored, because the logic may not exist when an answer
// arrives. Callers test for null and drop the answer.
HallLogicCtrl* HallMsgMgr::Logic() const { return World::GetExitsLogicCtrl<HallLogicCtrl>(); }

// The gaps differ: three spaces after the model, two before the version. Model "M1", system "S 10"
// and version "2.3" give "M1   S 10  2.3".
std::string HallMsgMgr::SysInfo(const std::string& model, const std::string& system, const std::string& version) {
  return model + "   " + system + "  " + version;
}

// The listeners capture `this` with no life test, so they depend on OnDestroy removing them. The
// hooks set further down that use this manager do test the token, since other code may hold or
// call them later.
void HallMsgMgr::OnCreate() {
  HallNetEvnentCtrl::AddListener(D::Login, [this](const auto& b) { OnLoginResponse(b); });
  HallNetEvnentCtrl::AddListener(D::MatchInfoPub, [this](const auto& b) { OnMatchInfoPub(b); });
  HallNetEvnentCtrl::AddListener(D::OutGame, [this](const auto& b) { OnOutGame(b); });
  HallNetEvnentCtrl::AddListener(D::MarqueeMessage, [this](const auto& b) { OnMarquee(b, true); });
  HallNetEvnentCtrl::AddListener(D::MarqueeMessageChange, [this](const auto& b) { OnMarquee(b, false); });
  HallNetEvnentCtrl::AddListener(D::FindCustomerService, [this](const auto& b) { OnFindCustomerService(b); });
  HallNetEvnentCtrl::AddListener(D::GameActivityTicketRewardPub, [this](const auto& b) { OnTicketRewardPub(b); });
  HallNetEvnentCtrl::AddListener(D::PaySuccessToastPub, [this](const auto& b) { OnPaySuccessToastPub(b); });
  DominoNetEventCtrl::AddListener(kDominoEnterRoom, [this](const auto& b) { OnDominoEnterRoom(b); });
  DominoNetEventCtrl::AddListener(kDominoRoomDetail, [this](const auto& b) { OnDominoRoomDetail(b); });
  LudoNetEventCtrl::AddListener(kLudoGameDetail, [this](const auto& b) { OnLudoRoomDetail(b); });
  // QiuQiu bodies are passed on undecoded; the two handlers differ in whether they make the QiuQiu
  // world.
  QiuQiuNetEventCtrl::AddListener(kQQJoinRoomResponse, [this](const std::vector<uint8_t>& b) {
    if (HallLogicCtrl* logic = Logic()) logic->HandleQQJoinResponse(b);
  });
  QiuQiuNetEventCtrl::AddListener(kQQJoinRoomSelfNotify, [this](const std::vector<uint8_t>& b) {
    if (HallLogicCtrl* logic = Logic()) logic->handleQiuQiuJoinRoom(b);
  });

  // What the connection, the windows and the account record reach through this manager.
  auto life = LifeToken();
  net::NetContext::hallLogin = [this, life](int32_t id, const std::string& token, bool isReconnect) {
    if (!life.expired()) SendLoginHallServerRequest(id, token, isReconnect);
  };
  // This hook and the next use nothing of the manager, so they need no life token.
  net::NetContext::backToLogin = [] { HallWorld::FromGameGoBackToLoginWorld(WorldEnum::HallWorld); };
  net::NetContext::startUpParams = [] { return OSUtils::GetAppStartUpParams(); };
  Trelm::UIFramwork::UIHooks::reportEvent = [this, life](Trelm::UIFramwork::ReportEventID id,
                                                        Trelm::UIFramwork::ReportEventType type,
                                                        const std::map<std::string, std::string>* data) {
    if (!life.expired()) ReportEvent(id, type, data);
  };
  account::AccountContext::savePushToken = [this, life](const std::string& token) {
    if (!life.expired()) SavePushToken(token);
  };
  // The push service's token changes while signed in, and a page's statistics report.
  device::DeviceContext::savePushToken = [this, life](const std::string& token) {
    if (!life.expired()) SavePushToken(token);
  };
  // A null `ext` becomes a JSON null, and the cast picks the overload that builds the report. The
  // plain JSON is converted because the report keeps its fields in insertion order.
  device::DeviceContext::reportEvent = [this, life](int32_t eventId, int32_t eventType, const nlohmann::json* ext) {
    if (!life.expired()) ReportEvent(eventId, eventType, ext ? ordered_json(*ext) : ordered_json(nullptr));
  };
  // Binding and verification rewards pop up the hall's items-received window.
  account::AccountContext::showRewardItem = [](std::int32_t goodsId, std::int64_t count) {
    // Wraps the one reward in an item list, which is what the window takes. The window is filled
    // only if it could be opened.
    Items items = Items::Create(Item(goodsId, count), [](const Item& i) { return i; });
    if (auto* window = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<ItemsGetWindow>()) window->ShowItems(items);
  };
}

// Removes what OnCreate registered, then replaces the hooks that lead to this manager. The two
// connection hooks and the window hook become null; those of the account and device code get
// replacement functions, so a call made after this point still has something to run.
void HallMsgMgr::OnDestroy() {
  for (D::Command c : kHallRows) HallNetEvnentCtrl::RemoveListener(c);
  DominoNetEventCtrl::RemoveListener(kDominoEnterRoom);
  DominoNetEventCtrl::RemoveListener(kDominoRoomDetail);
  LudoNetEventCtrl::RemoveListener(kLudoGameDetail);
  QiuQiuNetEventCtrl::RemoveListener(kQQJoinRoomResponse);
  QiuQiuNetEventCtrl::RemoveListener(kQQJoinRoomSelfNotify);
  net::NetContext::hallLogin = nullptr;
  net::NetContext::backToLogin = nullptr;
  Trelm::UIFramwork::UIHooks::reportEvent = nullptr;
  account::AccountContext::savePushToken = core::Standby([](const std::string&) {});
  // A reward that arrives once the hall is gone opens no window, but it leaves a warning with its
  // id and count.
  account::AccountContext::showRewardItem = core::Standby([](std::int32_t goodsId, std::int64_t count) {
    Debuger::Warn("reward {0} x{1} not shown: the hall is gone", goodsId, count);
  });
  device::DeviceContext::savePushToken = device::MissingCall<const std::string&>("savePushToken");
  device::DeviceContext::reportEvent = device::MissingCall<int32_t, int32_t, const nlohmann::json*>("reportEvent");
}

// ---- requests ----

void HallMsgMgr::SendLoginHallServerRequest(int32_t id, const std::string& /*token*/, bool isReconnect) {
  Debuger::Log("发送登录大厅服务器请求...");
  // The answer does not carry this flag, so it is kept for OnLoginResponse. There is one flag for
  // the manager, and a second request before the first answer overwrites it.
  mIsReconnectLogin = isReconnect;
  AppConfig& config = AppConfig::Instance();
  H::LoginRequest req;
  req.set_command(D::Login);
  req.set_idx(id);
  // Every account logs in with the hall token; the account token only enters the signature.
  req.set_token(core::Settings::Shared()->Get(kHallTokenSetting).value_or(""));
  // One timestamp is both signed and sent. Reading the clock twice could give two values, and the
  // signature would no longer belong to the time in the request.
  const std::string time = TimeHelper::GetUtcTimestampString(false);
  req.set_time(time);
  req.set_sign(VantHelper::GetSign({std::to_string(id)}, time));
  req.set_did(config.DeviceId);
  req.set_devicetype(static_cast<D::DeviceType>(config.DeviceType));
  req.set_version(config.appVersion);
  req.set_sysinfo(SysInfo(engine::SystemInfo::deviceModel, engine::SystemInfo::operatingSystem, config.appVersion));
  Debuger::Log("id:{0}", id);
  if (NetWorkManager* net = Net()) net->SendMsg(SocketMsgType::login, D::Login, req);
}

// `uid` travels as the grade. Callers give either a grade with room id 0 or, to resume a match,
// grade 0 with the id of the room.
void HallMsgMgr::EnterDominoRoomReq(int32_t uid, int64_t roomid) {
  KorvelDomino::Domino::EnterRoomReq req;
  req.set_roomid(roomid);
  req.set_command(KorvelDomino::Domino::EnterRoom);
  req.set_grade(uid);
  req.set_version(AppConfig::Instance().appVersion);
  if (NetWorkManager* net = Net()) net->SendDominoMsg(KorvelDomino::Domino::EnterRoom, Utils::Serialize(req));
}

// The QiuQiu counterpart of EnterDominoRoomReq, with the same pairing of grade and room id. The
// command number goes to SendMsg and is not part of the message.
void HallMsgMgr::JoinRoomRequest(int32_t grade, int64_t roomid) {
  KorvelDomino::QiuQiu::JoinRoomRequest req;
  req.set_grade(grade);
  req.set_roomid(roomid);
  req.set_appversion(AppConfig::Instance().appVersion);
  if (NetWorkManager* net = Net())
    net->SendMsg(SocketMsgType::qiuqiuMsg, static_cast<int32_t>(KorvelDomino::QiuQiu::QQMsgId_JoinRoomRequest),
                 Utils::Serialize(req));
}

// The local guide step is updated at once, without waiting for an answer, so later checks of
// newGuide see the new step.
void HallMsgMgr::SendNewGuideComp(int32_t step) {
  H::NewGuideCompleteReq req;
  req.set_step(step);
  if (NetWorkManager* net = Net()) net->SendMsg(SocketMsgType::hallMsg, D::NewGuideComplete, req);
  if (HallWorld::UserData) HallWorld::UserData->newGuide = step;
}

void HallMsgMgr::SendCusSerReq() {
  // The request has no fields. Its answer comes back as a FindCustomerService command and is
  // handled in OnFindCustomerService.
  if (NetWorkManager* net = Net())
    net->SendMsg(SocketMsgType::hallMsg, D::FindCustomerService, Utils::Serialize(H::FindCustomerServiceReq()));
}

void HallMsgMgr::SegmentRankRequest() {
  HttpManager::Instance().StartRequestScrect(HttpHead::ServerUrl() + kSegmentHomePath, ordered_json::object(),
                                             Guarded(this, [](const std::string& t) {
                                               // The logic is looked up when the answer arrives,
                                               // not when the request is sent. A failed request is
                                               // ignored, which leaves the previous segment data in
                                               // place.
                                               if (auto* logic = World::GetExitsLogicCtrl<HallLogicCtrl>())
                                                 logic->HandleSegmentRank(t);
                                             }),
                                             Ignore);
}

// Converts the pairs to JSON in their given order. A key given twice keeps its first position and
// takes the last value. A null pointer gives a JSON null, while an empty list gives an empty
// object.
void HallMsgMgr::ReportEvent(int32_t eventId, int32_t eventType, const ExtraPairs* extDic) {
  ordered_json ext = nullptr;
  if (extDic) {
    ext = ordered_json::object();
    for (const auto& [k, v] : *extDic) ext[k] = v;
  }
  ReportEvent(eventId, eventType, ext);
}

void HallMsgMgr::ReportEvent(Trelm::UIFramwork::ReportEventID eventId, Trelm::UIFramwork::ReportEventType eventType,
                             const std::map<std::string, std::string>* extDic) {
  ordered_json ext = nullptr;
  if (extDic) ext = ordered_json(*extDic);
  ReportEvent(static_cast<int32_t>(eventId), static_cast<int32_t>(eventType), ext);
}

// The other two overloads end here, where the common fields are added. Without user data the
// report goes out with account id 0 and isVisitor false, so events before a login can be reported
// too.
void HallMsgMgr::ReportEvent(int32_t eventId, int32_t eventType, const ordered_json& extData) {
  AppConfig& config = AppConfig::Instance();
  UserDataMgr* user = HallWorld::UserData;
  ordered_json j;
  j["accountId"] = user ? user->id() : 0;
  j["appVersion"] = config.appVersion;
  j["bizType"] = kBizType;
  j["deviceId"] = config.DeviceId;
  j["deviceInfo"] = engine::SystemInfo::deviceModel;
  j["deviceType"] = static_cast<int32_t>(config.DeviceType);
  j["isVisitor"] = user && user->loginType() == kGuest;
  j["systemVersion"] = engine::SystemInfo::operatingSystem;
  j["eventId"] = eventId;
  j["eventType"] = eventType;
  j["region"] = static_cast<int32_t>(config.AppRegion);
  // `ext` is sent as an object or as null; an array, string or number is turned into null.
  j["ext"] = extData.is_object() ? extData : ordered_json(nullptr);
  // The replace handler swaps invalid UTF-8 for a replacement character. With the default handler
  // dump() would throw, and writing the log line would stop the report.
  Debuger::Log("上报埋点信息:{0}", engine::LogText(j.dump(-1, ' ', false, ordered_json::error_handler_t::replace)));
  HttpManager::Instance().StartRequestScrect(HttpHead::ServerUrl() + kBuryingPointPath, j, Ignore, Ignore);
}

// Sends the token only when there is one. The outcome is logged in OnSavePushToken and nothing is
// retried.
void HallMsgMgr::SavePushToken(const std::string& pushToken) {
  if (pushToken.empty()) {
    Debuger::Log("SavePushToken: no push token received; nothing sent");
    return;
  }
  ordered_json body;
  body["pushDevId"] = pushToken;
  HttpManager::Instance().StartRequestScrect(HttpHead::ServerUrl() + kSavePushTokenPath, body,
                                             Guarded(this, [this](const std::string& t) { OnSavePushToken(t); }),
                                             Ignore);
}

void HallMsgMgr::OnSavePushToken(const std::string& answer) {
  auto j = engine::ParseOutsideJson(answer, "the push token answer");
  // An answer without a result code compares unequal to 200 and so counts as failed.
  const bool ok = core::ResultCode(j) == 200;
  if (ok)
    Debuger::Log("SavePushToken success");
  else
    Debuger::Error("SavePushToken failed");
}

// ---- received commands ----

void HallMsgMgr::OnLoginResponse(const std::vector<uint8_t>& body) {
  H::LoginResponse rsp;
  // Decoded by hand because the outcome matters: the failure branch below has to run for a body
  // that does not decode as well as for a refusal.
  const bool decoded = rsp.ParseFromArray(body.data(), static_cast<int>(body.size()));
  HallLogicCtrl* logic = Logic();
  if (decoded && rsp.result() == D::Success) {
    Debuger::Log("登陆大厅服务器成功...new guideStep:{0}", rsp.newguide());
    // Stored before the logic runs, because LoginHallServerSuccess can open the hall window within
    // that call.
    if (auto* data = World::GetExitsDataCtrl<HallDataMgr>())
      data->ActivityIcons.assign(rsp.activityicon().begin(), rsp.activityicon().end());
    if (logic)
      logic->LoginHallServerSuccess(rsp.info(), rsp.has_matchinfo() ? &rsp.matchinfo() : nullptr, mIsReconnectLogin,
                                    rsp.restrict());
    // Written after the logic has run. On a first login it clears the data cache, which would
    // otherwise come after these values.
    if (UserDataMgr* user = HallWorld::UserData) {
      user->isCusSer = rsp.iscustomerservice();
      user->FriendLimitCount = 0;
      user->newGuide = rsp.newguide();
    }
    return;
  }
  // An answer that does not decode is a refusal too, so the loading window does not stay up.
  Debuger::Log(decoded ? "登陆大厅服务器失败..." : "登陆大厅服务器失败...(the answer does not decode)");
  // The connection is closed before the logic reacts, so the failure is shown with the refused
  // session already ended.
  if (NetWorkManager* net = Net()) net->DisConnect();
  if (logic) logic->LoginHallServerFailed(decoded ? static_cast<int32_t>(rsp.code()) : 0);
}

// A push without a match is passed on as null, which the logic ignores. The pointer is valid only
// for the length of the call.
void HallMsgMgr::OnMatchInfoPub(const std::vector<uint8_t>& body) {
  const auto pub = Utils::Deserialize<H::MatchInfoPub>(body);
  if (HallLogicCtrl* logic = Logic()) logic->OnGameCommonMatchinfoHandler(pub.has_matchinfo() ? &pub.matchinfo() : nullptr);
}

// The server has ended the session; its reason goes to the network manager, which handles the
// disconnect.
void HallMsgMgr::OnOutGame(const std::vector<uint8_t>& body) {
  const auto rsp = Utils::Deserialize<H::OutGameResponse>(body);
  if (NetWorkManager* net = Net()) net->ServerDisConnectClient(rsp.reason());
}

void HallMsgMgr::OnMarquee(const std::vector<uint8_t>& body, bool changed) {
  // The two pushes share one layout.
  if (changed) Utils::Deserialize<H::MarqueeMessageChangePub>(body);
  // Both pushes end in the same hook, which gets no sign of which of the two arrived.
  HallHooks::marquee(Utils::Deserialize<H::MarqueeMessagePub>(body));
}

void HallMsgMgr::OnFindCustomerService(const std::vector<uint8_t>& body) {
  HallHooks::customerServiceAnswer(Utils::Deserialize<H::FindCustomerServiceRsp>(body));
}

void HallMsgMgr::OnTicketRewardPub(const std::vector<uint8_t>& body) {
  KorvelDomino::Activity::TicketRewardPub pub;
  // A body that does not decode is dropped here, so the hook does not see a half-filled message.
  if (!net::DecodeBody(body, pub, "TicketRewardPub")) return;
  HallHooks::handleGameOperation(pub);
}

void HallMsgMgr::OnPaySuccessToastPub(const std::vector<uint8_t>& body) {
  H::PaySuccessToastPub pub;
  if (!net::DecodeBody(body, pub, "PaySuccessToastPub")) return;
  const auto language = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  std::string text;
  // The push carries its text in several languages. The first entry with the current language id
  // is used, and later ones with the same id are not looked at.
  for (const auto& t : pub.toast())
    if (t.languageid() == language) {
      text = t.content();
      break;
    }
  Trelm::UIFramwork::ToastManager::ShowToast(text, false);
  // The balances are the service's: only its currency refresh changes them.
  if (auto* user = World::GetExitsMsg<UserMsgMgr>()) user->SendRefershFlushCurrency();
}

// Answers an entry by grade as well as a resumed match, since both send the same request. What
// follows depends on the result and on the world that is up.
void HallMsgMgr::OnDominoEnterRoom(const std::vector<uint8_t>& body) {
  const auto rsp = Utils::Deserialize<KorvelDomino::Domino::EnterRoomRsp>(body);
  if (HallLogicCtrl* logic = Logic()) logic->HandleDominoEnterRoom(rsp);
}

// Differs from the entry answer in having no result to test: the logic applies the room detail
// directly.
void HallMsgMgr::OnDominoRoomDetail(const std::vector<uint8_t>& body) {
  const auto pub = Utils::Deserialize<KorvelDomino::Domino::RoomDetailPub>(body);
  if (HallLogicCtrl* logic = Logic()) logic->HandleDominoRoomDetail(pub);
}

// Decodes each detail push, but the logic acts on it only for a friend room while no Ludo world is
// up.
void HallMsgMgr::OnLudoRoomDetail(const std::vector<uint8_t>& body) {
  const auto pub = Utils::Deserialize<KorvelDomino::Ludo::RoomDetailPub>(body);
  if (HallLogicCtrl* logic = Logic()) logic->HandleLudoRoomDetail(pub);
}

}  // namespace Game::Hall
