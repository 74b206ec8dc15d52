/*
 * Drives a sign-in from the player's choice to an open game connection. The entry operations check
 * their preconditions and send a request through LoginMsgMgr, whose answer comes back to
 * LoginSuccess, LoginError or LoginFialed; LoginWithAutoing feeds a saved answer straight into
 * LoginSuccess. LoginSuccess checks the server address, saves the answer, sets the budget of
 * attempts and calls StartConnectServer. From there the socket callbacks and two timers decide
 * between the hall login, another attempt and giving up. These steps share the attempt counters,
 * the timer ids and dns, which are touched on the main thread; host lookups run on a worker and
 * post their result back.
 */
#include "account/login_logic_ctrl.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <map>

#include <nlohmann/json.hpp>

#include "account/account_context.h"
#include "account/face_book_utils.h"
#include "account/login_msg_mgr.h"
#include "account/login_store.h"
#include "account/login_window.h"
#include "account/user_data_mgr.h"
#include "assets/config/config_conter.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/json_fields.h"
#include "core/util/time_helper.h"
#include "core/util/value_extensions.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/main_thread.h"
#include "engine/outside_text.h"
#include "engine/player_prefs.h"
#include "engine/ui/text_generator.h"
#include "net/net_config.h"
#include "net/net_context.h"
#include "net/network_manager.h"
#include "platform/apple_sign_in.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace {

using nlohmann::json;
using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;
using Trelm::UIFramwork::UIHooks;
using Trelm::UIFramwork::UIManager;
using TextMap = std::map<std::string, std::string>;

// The report ids of sign-in.
constexpr int kExposure10122 = 10122;  // Facebook sign-in failed
constexpr int kExposure10123 = 10123;  // login answer accepted, connecting
constexpr int kExposure10124 = 10124;  // a connection attempt failed, retrying
constexpr int kExposure10125 = 10125;  // login refused by the service
constexpr int kExposure10139 = 10139;  // the last attempt timed out
constexpr int kClick10168 = 10168;     // Facebook sign-in failed, time taken
constexpr int kClick10217 = 10217;     // Facebook sign-in started

// LoginError gives these three codes a path of their own: 316 opens the account activation while
// in the login world, 1001 shows a dialog naming the kinds whose bind state is 1, and 317 goes out
// as a VerifySMSCodeCallBack event. Other codes end in a toast and a report.
constexpr int kCodeReactivate = 316;
constexpr int kCodeVerified = 317;
constexpr int kCodeBoundElsewhere = 1001;

// The hook gets a pointer to the caller's map, which can be a temporary, as in the kClick10168
// report. It is good only during the call, so a hook that works later has to copy the fields.
// Without a hook the report is dropped, and the warning is logged once per run.
void Report(int id, ReportEventType type, const TextMap& data) {
  if (!UIHooks::reportEvent) {
    static bool said = false;
    if (!said) Debuger::Warn("UIHooks.reportEvent is not installed yet; sign-in reports are dropped");
    said = true;
    return;
  }
  UIHooks::reportEvent(static_cast<ReportEventID>(id), type, &data);
}

TextMap DeviceFields() {
  return {{"deviceid", AppConfig::Instance().DeviceId},
          {"model", engine::SystemInfo::deviceModel},
          {"sysVersion", engine::SystemInfo::operatingSystem}};
}

const char* DeviceTypeName(DeviceTypes t) {
  switch (t) {
    case DeviceTypes::ANDROID: return "ANDROID";
    case DeviceTypes::IOS: return "IOS";
    case DeviceTypes::HUAWEI: return "HUAWEI";
  }
  // Reached for a value outside the three kinds; the reports then carry an empty systemType.
  return "";
}

std::string RemoveAll(std::string text, const std::string& what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, what.size());
  return text;
}

// A host the connection may be pointed at: a DNS name, an IPv4 address or a bracketed IPv6
// address; nothing with a scheme, a path, a port, blanks or escapes.
bool PlainHost(const std::string& host) {
  // 253 characters is the longest a DNS name can be in text form.
  if (host.empty() || host.size() > 253) return false;
  if (host.front() == '[') {
    if (host.size() < 4 || host.back() != ']') return false;
    for (size_t i = 1; i + 1 < host.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(host[i]);
      if (!std::isxdigit(c) && c != ':' && c != '.') return false;
    }
    return true;
  }
  if (host.front() == '.' || host.front() == '-' || host.back() == '-') return false;
  // The bytes are read as unsigned char because isalnum is undefined for negative values.
  // "host:80" fails at the ':' and "host/x" at the '/'.
  for (unsigned char c : host)
    if (!std::isalnum(c) && c != '.' && c != '-') return false;
  // Two dots in a row would mean an empty label. A single dot at the end still passes.
  return host.find("..") == std::string::npos;
}

int LanguageId() { return static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()); }

void HideLoading() { UIManager::Instance().HideWindow(UIManager::kLoadingWindow); }
void ShowLoading() { UIManager::Instance().VisibleWindow(UIManager::kLoadingWindow); }

// The bind states of a 1001 answer (mobile, Facebook, Apple); empty when the text is not a JSON
// array of integers.
std::vector<int> BindStates(const std::string& text) {
  auto j = engine::ParseOutsideJson(text, "the bind states");
  if (j.is_discarded() || !j.is_array()) return {};
  std::vector<int> out;
  for (const auto& v : j) {
    const auto state = core::ReadNumberValue<int>(v, "bind state");
    // One element that does not read as an integer discards the whole list: the states are told
    // apart by position, so skipping one would move the later ones onto the wrong kind.
    if (!state) return {};
    out.push_back(*state);
  }
  return out;
}

std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with) {
  if (size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// The remembered accounts into the protected store; an empty list leaves nothing behind.
void WriteLocalAccountList(const std::vector<LocalAccountModel>& list) {
  if (list.empty()) {
    account::LoginStore::Delete(account::LoginStore::kLocalAccountList);
    return;
  }
  json j = json::array();
  for (const auto& m : list) j.push_back({{"account", m.account}, {"pass", m.pass}});
  account::LoginStore::Set(account::LoginStore::kLocalAccountList, j.dump());
}

}  // namespace

// A key that was never written reads as 0, so a fresh install counts as not agreed.
bool PrivacyAgreed() { return engine::PlayerPrefs::GetInt(LoginLogicCtrl::kPrivacyStateKey, 0) != 0; }

LoginLogicCtrl::HostLookupResult LoginLogicCtrl::SystemHostLookup(const std::string& host) {
  HostLookupResult out;
  addrinfo hints{};
  // AF_UNSPEC asks for IPv4 and IPv6 alike. SOCK_STREAM keeps the same address from being listed
  // once per socket type.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
  // A failed getaddrinfo leaves no list to free, so this path returns before freeaddrinfo.
  if (rc != 0) {
    out.error = ::gai_strerror(rc);
    return out;
  }
  for (addrinfo* a = list; a; a = a->ai_next) {
    // INET6_ADDRSTRLEN covers the longest IPv6 text with its terminator, so IPv4 fits as well.
    // Entries of other families leave `where` null and are skipped.
    char text[INET6_ADDRSTRLEN] = {};
    const void* where = nullptr;
    if (a->ai_family == AF_INET) where = &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
    if (a->ai_family == AF_INET6) where = &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr;
    if (where && ::inet_ntop(a->ai_family, where, text, sizeof text)) out.addresses.emplace_back(text);
  }
  ::freeaddrinfo(list);
  return out;
}

// Either pointer may still be null after this; User() and Msg() look again on use until they find
// one.
void LoginLogicCtrl::OnCreate() {
  mUserData = World::GetExitsDataCtrl<UserDataMgr>();
  mLoginMsg = World::GetExitsMsg<LoginMsgMgr>();
}

// Both timers call member functions of this object, so they are cancelled with it. A connection
// that is already open stays up; only one still connecting is closed.
void LoginLogicCtrl::OnDestroy() {
  CancelConnectTimer();
  CancelRetryTimer();
  if (NetWorkManager* net = NetWorkManager::Existing()) {
    // The connection's callbacks of an attempt under way would reach a controller that is gone.
    if (net->socketConnecting()) CloseGameConnection();
  }
}

UserDataMgr* LoginLogicCtrl::User() {
  if (!mUserData) mUserData = World::GetExitsDataCtrl<UserDataMgr>();
  return mUserData;
}

LoginMsgMgr* LoginLogicCtrl::Msg() {
  if (!mLoginMsg) mLoginMsg = World::GetExitsMsg<LoginMsgMgr>();
  return mLoginMsg;
}

// ---- entry operations ----

int LoginLogicCtrl::LoginWithMobile(const std::string& account, const std::string& pass, bool isActiveAccount) {
  // The first failing check decides the code, so an empty phone with an empty password gives 1.
  if (account.empty()) return 1;
  if (pass.empty()) return 2;
  if (!PrivacyAgreed()) return 3;
  // Held until the answer arrives: SaveLoginData may move the pair into the remembered accounts,
  // and LoginError drops it.
  lastLoginMobile = account;
  lastMobilePass = pass;
  if (UserDataMgr* user = User()) {
    user->IsAutoLogin = false;
    user->SetLoginType(static_cast<std::int32_t>(LoginType::MOBILE));
  }
  if (LoginMsgMgr* msg = Msg()) msg->SendMobileLoginRequest(account, pass, isActiveAccount);
  return 0;
}

int LoginLogicCtrl::LoginWithGuest() {
  // The network is checked before the consent, so an offline player who has not agreed gets 2 and
  // not 3.
  if (engine::Application::internetReachability == engine::NetworkReachability::NotReachable) return 2;
  if (!PrivacyAgreed()) return 3;
  if (UserDataMgr* user = User()) user->IsAutoLogin = false;
  if (LoginMsgMgr* msg = Msg()) msg->SendGuestLoginRequest(false);
  return 0;
}

int LoginLogicCtrl::LoginWithFaceBook(std::function<void(bool success)> loginResult) {
  startFbLoginTime = TimeHelper::GetUtcNowMs();
  if (!PrivacyAgreed()) return 3;
  TextMap start = DeviceFields();
  start["time"] = std::to_string(TimeHelper::GetUtcNowMs());
  Report(kClick10217, ReportEventType::CLICK, start);
  FaceBookUtils* fb = FaceBookUtils::Instance();
  if (!fb) return 0;
  // The sign-in can outlast this controller. The callback tests the life token before it touches
  // any member, and when the token has expired loginResult is not called either.
  std::weak_ptr<const void> life = LifeToken();
  fb->Login([this, life, loginResult = std::move(loginResult)](bool success, const std::string& error) {
    if (life.expired()) return;
    UIEventControl::Dispatch(UIEventEnum::FaceBookCallBack, success);
    if (success) {
      if (UserDataMgr* user = User()) {
        user->SetLoginType(static_cast<std::int32_t>(LoginType::FACEBOOK));
        user->IsAutoLogin = false;
      }
      if (LoginMsgMgr* msg = Msg()) msg->SendFBLoginRequest(false);
    } else {
      // Time from the start of the operation to its failure, in milliseconds: a start at 1000 and
      // a failure at 4500 give "3500". Both failure reports below carry the same value.
      const std::string interval = std::to_string(TimeHelper::GetUtcNowMs() - startFbLoginTime);
      // This callback runs 0.1 s later, when the controller may be gone, so it makes its own check
      // of the token.
      TimerManager::DelayCall(0.1f, TimerBase::Callback([life](std::int32_t) {
        if (!life.expired()) UIEventControl::Dispatch(UIEventEnum::ShowLoginFeedBack);
      }));
      TextMap failed = DeviceFields();
      failed["error"] = error;
      failed["intervalTimeStamp"] = interval;
      Report(kExposure10122, ReportEventType::EXPOSURE, failed);
      Report(kClick10168, ReportEventType::CLICK, {{"intervalTimeStamp", interval}});
    }
    // Called last, so on success the login type is set and the login request has been handed on
    // before the caller hears of it.
    if (loginResult) loginResult(success);
  });
  return 0;
}

void LoginLogicCtrl::LoginWithApple() {
  std::weak_ptr<const void> life = LifeToken();
  platform::AppleSignIn::SignIn([this, life](const platform::AppleSignInResult& r) {
    if (life.expired()) return;
    // Any non-empty error ends here with the cancel toast; the login type and the kept Apple id
    // and token stay as they were.
    if (!r.error.empty()) {
      Debuger::Log("Apple Loign Fial...  error:{0}", r.error);
      UIManager::Instance().ShowToast("CancelLoginApple");
      UIEventControl::Dispatch(UIEventEnum::ShowLoginFeedBack);
      return;
    }
    if (UserDataMgr* user = User()) user->SetLoginType(static_cast<std::int32_t>(LoginType::APPLE));
    appleUserId = r.userId;
    appleToken = r.identityToken;
    if (LoginMsgMgr* msg = Msg()) msg->SendAppleLoginRequest(r.userId, r.identityToken, false);
  });
}

int LoginLogicCtrl::LoginWithAutoing() {
  // 0 stands for no earlier login. SaveLoginData writes this key with every accepted answer.
  if (engine::PlayerPrefs::GetInt(kLastLoginTypeKey, 0) == 0) {
    Debuger::Log("本地无上次登陆类型存储  尝试游客自动登陆...");
    return 1;
  }
  const std::string saved = account::LoginStore::Get(account::LoginStore::kLastLoginAccountData);
  if (saved.empty()) {
    Debuger::Log("上次登陆的账号数据为空...");
    return 2;
  }
  auto j = engine::ParseOutsideJson(saved, "the saved login");
  auto model = j.is_discarded() ? std::nullopt : LoginDataModel::Read(j);
  // An unreadable answer returns the same code as no earlier login, which sends the caller down
  // the guest path, while 2 is kept for a login kind without a saved answer.
  if (!model) {
    Debuger::Error("The saved login answer does not read; signing in as a guest instead");
    return 1;
  }
  // The award belongs to the login that first received this answer, so a replay must not carry it
  // again.
  model->loginAward = {};
  if (UserDataMgr* user = User()) user->IsAutoLogin = true;
  // The empty text tells SaveLoginData to leave the stored answer as it is. The 0 below says only
  // that the answer was handed over; LoginSuccess may still reject it and call LoginFialed.
  LoginSuccess(std::move(*model), "");
  return 0;
}

std::vector<LocalAccountModel> LoginLogicCtrl::GetLocalAccountList() {
  std::vector<LocalAccountModel> out;
  const std::string text = account::LoginStore::Get(account::LoginStore::kLocalAccountList);
  if (text.empty()) return out;
  auto j = engine::ParseOutsideJson(text, "the saved account list");
  if (j.is_discarded() || !j.is_array()) {
    Debuger::Warn("localAccountList does not read; no remembered accounts");
    return out;
  }
  // Entries that are not objects are skipped. A missing or non-text field stays empty, so a
  // damaged entry does not cost the player the rest of the list.
  for (const auto& e : j) {
    if (!e.is_object()) continue;
    LocalAccountModel m;
    if (auto a = e.find("account"); a != e.end() && a->is_string()) m.account = a->get<std::string>();
    if (auto p = e.find("pass"); p != e.end() && p->is_string()) m.pass = p->get<std::string>();
    out.push_back(std::move(m));
  }
  return out;
}

void LoginLogicCtrl::LocalAccountSave(const std::string& account, const std::string& pass) {
  std::vector<LocalAccountModel> list = GetLocalAccountList();
  // Runs from the back so that an erase does not shift entries still to be visited. The match is
  // on the exact text, and the account is then added at the end, so saving a known account
  // replaces its password and makes it the last entry.
  for (size_t i = list.size(); i-- > 0;)
    if (list[i].account == account) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  list.push_back({account, pass});
  WriteLocalAccountList(list);
}

void LoginLogicCtrl::LocalAccountRemove(const std::string& account) {
  const std::string number = VantHelper::OptimizePhone(account);
  std::vector<LocalAccountModel> list = GetLocalAccountList();
  const size_t before = list.size();
  // Both sides go through OptimizePhone, so different spellings of one number match, unlike the
  // exact comparison in LocalAccountSave.
  std::erase_if(list, [&](const LocalAccountModel& m) { return VantHelper::OptimizePhone(m.account) == number; });
  if (list.size() != before) WriteLocalAccountList(list);
}

std::shared_ptr<CountryConfig> LoginLogicCtrl::LoadLastSelectCountry() {
  // 0 means that no country was picked yet. The default goes into the record but is not written to
  // the saved settings here.
  std::int32_t id = engine::PlayerPrefs::GetInt(kLastLoginCountryKey, 0);
  if (id == 0) id = UserDataMgr::kDefaultCountry;
  if (UserDataMgr* user = User()) user->SetCountry(id);
  return ConfigConter::GetCountryConfig(id);
}

bool LoginLogicCtrl::IsAllowPopLoginTipsByLoginType(int loginType) {
  const char* key = nullptr;
  switch (static_cast<LoginType>(loginType)) {
    case LoginType::MOBILE: key = "MobileLoginTips"; break;
    case LoginType::APPLE: key = "AppleLoginTips"; break;
    case LoginType::FACEBOOK: key = "FaceBookLoginTips"; break;
    default: return false;
  }
  // Any stored text means the tip was shown. The mark is set before returning true, so the caller
  // should show the tip whenever it gets true; a second call returns false.
  if (!engine::PlayerPrefs::GetString(key).empty()) return false;
  engine::PlayerPrefs::SetString(key, "Yes");
  return true;
}

// ---- answers ----

void LoginLogicCtrl::LoginSuccess(LoginDataModel loginData, const std::string& loginDataJson) {
  // In the hall world a late answer would replace the account and restart the connection of a
  // player who is already in. Only a deliberate change of login may pass.
  if (WorldManager::IsHallWorld() && !account::AccountContext::isChangeLogin()) {
    Debuger::Error("大厅世界不处理由于网络原因导致迟到的登陆响应  登陆Return！");
    return;
  }
  const std::string host = RemoveAll(loginData.zkModel.host, "ws://");
  const std::int32_t port = loginData.zkModel.port;
  if (!PlainHost(host) || port < 1 || port > 65535) {
    // Checked before anything is kept: a saved answer with a bad address would fail every start.
    Debuger::Error("The login answer's game server is not a host and port; the login failed");
    LoginFialed();
    return;
  }
  if (UserDataMgr* user = User()) user->SetAccountData(loginData);
  CurConnectCount = 0;
  // The answer's list of alternates is the server's to make long; the attempts it buys are not,
  // or a long list would hold the player on the loading screen for hours.
  const auto alternates = std::min<std::size_t>(loginData.zkModel.alternateAddress.size(), kMaxConnectCount);
  // An answer without alternates still gets a budget of 1. Three alternates give 3, and 25 are cut
  // to 10.
  MaxConnectCount = alternates > 0 ? static_cast<std::int32_t>(alternates) : 1;
  // Saved before the connection is tried, so an answer whose server cannot be reached now is still
  // there for the next start.
  SaveLoginData(loginData, loginDataJson);
  // StartConnectServer and the reports read the address from NetConfig, so it has to be set before
  // the call below.
  NetConfig::hallIp = host;
  NetConfig::hallPort = port;
  ShowLoading();
  TextMap fields = DeviceFields();
  // The lookup for this host starts only in StartConnectServer, so this is the result of an
  // earlier lookup, or empty.
  fields["dns"] = dns;
  Report(kExposure10123, ReportEventType::EXPOSURE, fields);
  StartConnectServer();
}

void LoginLogicCtrl::SaveLoginData(const LoginDataModel& loginData, const std::string& loginDataJson) {
  UserDataMgr* user = User();
  // Only a phone and password login leaves both fields filled. The pair is cleared right after,
  // whether it was saved or not, so that it cannot be stored with a later login.
  if (user && user->IsSavePass && !lastLoginMobile.empty() && !lastMobilePass.empty()) {
    LocalAccountSave(lastLoginMobile, lastMobilePass);
    engine::PlayerPrefs::SetString(kLastInputPhoneKey, lastLoginMobile);
  }
  lastLoginMobile.clear();
  lastMobilePass.clear();
  engine::PlayerPrefs::SetInt(kLastLoginTypeKey, loginData.loginType);
  if (!loginDataJson.empty()) account::LoginStore::Set(account::LoginStore::kLastLoginAccountData, loginDataJson);
  engine::PlayerPrefs::Save();
}

void LoginLogicCtrl::LoginError(int code, const std::string& resultMsg) {
  // A refused pair must not be remembered when a later login of another kind succeeds.
  lastLoginMobile.clear();
  lastMobilePass.clear();
  UIManager& ui = UIManager::Instance();
  // Outside the login world 316 falls through to the general toast and report at the end.
  if (code == kCodeReactivate && WorldManager::IsLoginWorld()) {
    HideLoading();
    account::AccountContext::openAccountActivation();
    return;
  }
  if (code == kCodeBoundElsewhere) {
    auto& texts = Trelm::UGUIPro::LocalizationManager::Instance();
    const std::vector<int> states = BindStates(resultMsg);
    std::string names;
    const char* kinds[] = {"Mobile", "Facebook"};
    // Only the first two states are looked at. "[1,1,0]" names both kinds with a comma between
    // them, "[0,1,0]" names Facebook alone, and an unreadable text gives an empty name list.
    for (size_t i = 0; i < 2 && i < states.size(); ++i) {
      if (states[i] != 1) continue;
      if (!names.empty()) names += ",";
      names += texts.GetText(kinds[i]);
    }
    const std::string content = ReplaceFirst(texts.GetText("OntherLoginTips"), "{0}", names);
    ui.ShowUISelect(Trelm::UIFramwork::SelectType::ONLYCONFRIM, content, {}, {}, "confirm", "cancel", false,
                    "CommonTip", engine::TextAnchor::MiddleCenter);
    return;
  }
  if (code == kCodeVerified) {
    UIEventControl::Dispatch(UIEventEnum::VerifySMSCodeCallBack, 200);
    return;
  }
  ui.MakeSpecifyToast(code);
  HideLoading();
  std::string phone;
  // The number is for the report only. An open sign-up supplies it first, otherwise the login
  // window does; without either the field is left out.
  if (auto signUp = account::AccountContext::signUpPhoneText()) {
    phone = *signUp;
  } else if (LoginWindow* login = ui.GetWindw<LoginWindow>()) {
    phone = login->PhoneText();
  }
  TextMap fields = DeviceFields();
  fields["errorcode"] = std::to_string(code);
  if (!phone.empty()) fields["mobilePhone"] = phone;
  Report(kExposure10125, ReportEventType::EXPOSURE, fields);
}

void LoginLogicCtrl::LoginFialed() {
  HideLoading();
  UIEventControl::Dispatch(UIEventEnum::ShowLoginButtons, 1);
  UIEventControl::Dispatch(UIEventEnum::ShowLoginFeedBack);
}

// ---- the game connection ----

void LoginLogicCtrl::StartConnectServer() {
  // Only starts the lookup. Its result fills dns for later reports, and the connection below does
  // not wait for it.
  StartHostLookup(NetConfig::hallIp);
  CurConnectCount += 1;
  // The timer of the attempt before has to go first, or it would fire in the middle of this one.
  // The new timer is armed before the manager is checked, so the timeout also ends an attempt that
  // had no manager to start it.
  CancelConnectTimer();
  socketConnectTimerid = TimerManager::DelayCall(kConnectTimeoutSeconds, TimerBase::Callback(this, &LoginLogicCtrl::OnConnectTimer));
  NetWorkManager* net = NetWorkManager::Instance();
  if (!net) return;
  // Clears the old callbacks and connection. This must come before StartConnect, since afterwards
  // it would tear down the new attempt.
  CloseGameConnection();
  std::weak_ptr<const void> life = LifeToken();
  net->StartConnect(
      [this, life] {
        if (!life.expired()) OnSocketOpened();
      },
      nullptr,
      [this, life](const std::string& error) {
        if (!life.expired()) OnSocketError(error);
      });
}

void LoginLogicCtrl::OnSocketOpened() {
  // First, because the timeout handler closes the connection and would cut off a socket that has
  // just opened.
  CancelConnectTimer();
  UserDataMgr* user = User();
  if (net::NetContext::hallLogin) {
    // Without a user record the hall login goes out with account id 0 and an empty token.
    net::NetContext::hallLogin(user ? user->accountID() : 0, user ? user->token() : std::string(), false);
  } else {
    static bool said = false;
    if (!said) Debuger::Warn("NetContext.hallLogin is not installed yet; the hall login is not sent");
    said = true;
  }
  // Later errors belong to the connection's own reconnect.
  if (NetWorkManager* net = NetWorkManager::Existing()) net->OnConnectErrorCallBack = nullptr;
}

void LoginLogicCtrl::OnSocketError(const std::string& error) {
  // The login's budget decides the next attempt, not the connection's own reconnect cycle.
  if (NetWorkManager* net = NetWorkManager::Existing()) net->IsAllowReConnecting = false;
  CurConnectCount += 1;
  // With a budget of 1 the start raises the count to 1 and this error to 2, so the login fails at
  // once without a retry.
  if (MaxConnectCount < CurConnectCount) {
    // Nothing is left to time out: a timer left running would fail the login a second time.
    CancelConnectTimer();
    LoginFialed();
    return;
  }
  CancelConnectTimer();
  TextMap fields = DeviceFields();
  fields["socketError"] = error;
  fields["port"] = std::to_string(NetConfig::hallPort);
  fields["IP"] = NetConfig::hallIp;
  fields["dns"] = dns;
  fields["systemType"] = DeviceTypeName(AppConfig::Instance().DeviceType);
  fields["NetType"] = engine::ToString(engine::Application::internetReachability);
  Report(kExposure10124, ReportEventType::EXPOSURE, fields);
  CancelRetryTimer();
  // During the pause no connect timer runs, and this timer alone carries the login forward. Its id
  // is kept so that OnDestroy can cancel it.
  retryTimerId_ = TimerManager::DelayCall(kRetryDelaySeconds, TimerBase::Callback(this, &LoginLogicCtrl::OnRetryTimer));
}

void LoginLogicCtrl::OnRetryTimer(std::int32_t) {
  // The timer has fired, so its id is dropped before anything else can try to cancel it.
  retryTimerId_ = -1;
  if (NetWorkManager* net = NetWorkManager::Instance()) net->SwitchSocketAddress();
  StartConnectServer();
}

void LoginLogicCtrl::OnConnectTimer(std::int32_t) {
  socketConnectTimerid = -1;
  // Drops the callbacks along with the connection, so closing the timed-out attempt does not come
  // back through OnSocketError and count as another failure.
  CloseGameConnection();
  if (MaxConnectCount >= CurConnectCount) {
    Debuger::Log("链接超时 切换备用域名进行重连， CurConnectCount:{0}  MaxConnectCount:{1}", CurConnectCount,
                 MaxConnectCount);
    if (NetWorkManager* net = NetWorkManager::Instance()) net->SwitchSocketAddress();
    StartConnectServer();
    return;
  }
  UIManager::Instance().ShowToast("CheckNetRetry");
  LoginFialed();
  TextMap fields = DeviceFields();
  fields["des"] = "Socket超时主动断开链接";
  fields["port"] = std::to_string(NetConfig::hallPort);
  fields["IP"] = NetConfig::hallIp;
  fields["dns"] = dns;
  fields["systemType"] = DeviceTypeName(AppConfig::Instance().DeviceType);
  fields["NetType"] = engine::ToString(engine::Application::internetReachability);
  Report(kExposure10139, ReportEventType::EXPOSURE, fields);
}

void LoginLogicCtrl::CancelConnectTimer() {
  if (socketConnectTimerid != -1) TimerManager::RemoveTimer(socketConnectTimerid);
  socketConnectTimerid = -1;
}

void LoginLogicCtrl::CancelRetryTimer() {
  if (retryTimerId_ != -1) TimerManager::RemoveTimer(retryTimerId_);
  retryTimerId_ = -1;
}

void LoginLogicCtrl::CloseGameConnection() {
  NetWorkManager* net = NetWorkManager::Existing();
  if (!net) return;
  // The callbacks go before OnDisConnected runs; in the other order the disconnect could report
  // back into this login.
  net->OnConnect = nullptr;
  net->OnConnectErrorCallBack = nullptr;
  net->IsAllowReConnecting = false;
  const bool busy = net->IsConnected() || net->socketConnecting() || (net->socket() && net->socket()->isOpen);
  if (busy) net->OnDisConnected();
}

void LoginLogicCtrl::StartHostLookup(const std::string& host) {
  // A copy made on the main thread, so replacing hostLookup later does not disturb a lookup
  // already on the worker.
  auto lookup = hostLookup;
  if (!lookup) return;
  // Raised here and lowered in the posted part, both on the main thread, so the counter needs no
  // lock.
  ++pendingLookups_;
  std::weak_ptr<const void> life = LifeToken();
  engine::TaskPool::Shared().Run([this, life, lookup = std::move(lookup), host] {
    // May block for a long time. The worker uses only its captured copies here; `this` is merely
    // passed on until the posted part has checked the life token.
    HostLookupResult result = lookup(host);
    engine::MainThreadQueue::Instance().Post([this, life, result = std::move(result)] {
      if (life.expired()) return;
      --pendingLookups_;
      if (!result.error.empty() || result.addresses.empty()) {
        Debuger::Warn("获取Dnd失败：{0}", result.error.empty() ? std::string("no address") : result.error);
        // A failed lookup clears dns, so the reports do not show the addresses of an earlier host.
        dns.clear();
        return;
      }
      std::string text;
      for (const auto& a : result.addresses) text += a + "|";
      dns = text;
    });
  });
}

}  // namespace Game::Hall
