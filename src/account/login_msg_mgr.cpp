/*
 * Builds the account service's requests and acts on their answers. The five login requests go
 * through SendLogin to OnLoginResponse, which checks the answer step by step and passes the
 * outcome to LoginLogicCtrl as LoginSuccess, LoginError or LoginFialed. The other requests each
 * have their own handler: forced update and pre-release switch, logout, server time, login info
 * and FAQ address. The forced-update and server-time requests note their send time in
 * mRequestServerTime, from which their handlers work out the clock offset.
 */
#include "account/login_msg_mgr.h"

#include <chrono>
#include <optional>

#include <nlohmann/json.hpp>

#include "account/account_context.h"
#include "account/answer_helpers.h"
#include "account/face_book_utils.h"
#include "account/force_update_window.h"
#include "account/login_logic_ctrl.h"
#include "account/user_data_mgr.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/time_helper.h"
#include "core/util/value_extensions.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "engine/net/url.h"
#include "engine/outside_text.h"
#include "engine/player_prefs.h"
#include "net/http_helper.h"
#include "net/http_manager.h"
#include "net/net_config.h"
#include "net/url_define.h"
#include "platform/attribution_sdk.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace {

using account::Guarded;
using account::Millis;

using nlohmann::json;
using Trelm::UIFramwork::UIManager;

constexpr const char* kFaqWindow = "FAQWindow";

// The answer as a JSON object; anything else is logged with its address and dropped.
std::optional<json> ReadAnswer(const std::string& text, const char* path) {
  // The path serves only as a label in the log, both for the parser and for the warning below.
  auto j = engine::ParseOutsideJson(text, path);
  if (j.is_discarded() || !j.is_object()) {
    Debuger::Warn("{0} answer is not a JSON object; ignored", path);
    return std::nullopt;
  }
  return j;
}

using core::ResultCode;

// The server clock from an answer: the offset against the time the request left and the sync
// point of the time functions.
void SyncServerClock(const char* what, std::int64_t sentMs, std::int64_t serverMs) {
  // A positive offset means the server's clock is ahead: sent at 10000 and answered with 12500
  // gives 2500. The time the request spent on its way is part of it.
  const std::int64_t diff = serverMs - sentMs;
  NetConfig::serverTimeDiff = static_cast<double>(diff);
  TimeHelper::SetServerTime(serverMs);
  Debuger::Log("{0}: nowTime{1}   serverT:{2}  diffT:{3}", what, sentMs, serverMs, diff);
}

// Failure handler for background requests: a transport error leaves everything as it was and the
// player is not told.
void Ignore(const std::string&) {}

using ojson = nlohmann::ordered_json;

int LanguageId() { return static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()); }

// The device id of a login; the phone-password and guest logins of a test-account build send a
// fresh random one instead, so every test login is a new account.
std::string LoginDeviceId(bool randomInTestMode) {
  AppConfig& cfg = AppConfig::Instance();
  return randomInTestMode && cfg.GM ? RandomStringBuilder::Build(14) : cfg.DeviceId;
}

int DeviceType() { return static_cast<int>(AppConfig::Instance().DeviceType); }
int DownloadChannelId() { return static_cast<int>(AppConfig::Instance().DownloadChannelId); }

std::int32_t AreaCode() {
  // Stays null when the record is not registered or is of another type, and the area code is then
  // 0.
  auto* user = static_cast<UserDataMgr*>(nullptr);
  if (IDataBehaviour* found = World::FindData(core::ShortName<UserDataMgr>())) user = dynamic_cast<UserDataMgr*>(found);
  return user ? user->countryAreaCode() : 0;
}

// Looked up at each use and not kept, since an answer can arrive after the controller has gone;
// callers check for null.
LoginLogicCtrl* LoginLogic() { return World::GetExitsLogicCtrl<LoginLogicCtrl>(); }

}  // namespace

void LoginMsgMgr::SendMobileLoginRequest(const std::string& mb, const std::string& pass, bool isActiveAccount) {
  // An ordered_json keeps its fields in the order of these lines, where a plain json would sort
  // them by key.
  ojson body;
  body["mobile"] = VantHelper::OptimizePhone(mb);
  body["areaCode"] = AreaCode();
  // The password goes out as the MD5Encrypt result, while LoginLogicCtrl holds the typed one for
  // the remembered accounts.
  body["password"] = VantHelper::MD5Encrypt(pass);
  body["languageId"] = LanguageId();
  body["deviceId"] = LoginDeviceId(true);
  body["deviceType"] = DeviceType();
  body["downloadChannelId"] = DownloadChannelId();
  body["active"] = isActiveAccount;
  SendLogin(kMobileLoginPath, body, isActiveAccount);
}

void LoginMsgMgr::SendGuestLoginRequest(bool isActiveAccount) {
  ojson body;
  body["deviceId"] = LoginDeviceId(true);
  body["deviceType"] = DeviceType();
  body["downloadChannelId"] = DownloadChannelId();
  body["languageId"] = LanguageId();
  body["active"] = isActiveAccount;
  SendLogin(kGuestLoginPath, body, isActiveAccount);
}

void LoginMsgMgr::SendMobilSmsCodeLoginRequest(const std::string& mobile, const std::string& smsCode,
                                               bool isActiveAccount) {
  ojson body;
  body["mobile"] = VantHelper::OptimizePhone(mobile);
  body["smsCode"] = smsCode;
  body["areaCode"] = AreaCode();
  // The code, Facebook and Apple logins send the real device id even in a test-account build.
  body["deviceId"] = LoginDeviceId(false);
  body["deviceType"] = DeviceType();
  body["downloadChannelId"] = DownloadChannelId();
  body["languageId"] = LanguageId();
  body["active"] = isActiveAccount;
  SendLogin(kSmsLoginPath, body, isActiveAccount);
}

void LoginMsgMgr::SendFBLoginRequest(bool isActiveAccount) {
  FaceBookUtils* fb = FaceBookUtils::Instance();
  ojson body;
  body["deviceId"] = LoginDeviceId(false);
  body["deviceType"] = DeviceType();
  body["downloadChannelId"] = DownloadChannelId();
  body["languageId"] = LanguageId();
  // Token and user id are read at the moment of sending. Without the Facebook helper both go out
  // empty and the service's answer decides.
  body["thirdPartyToken"] = fb ? fb->AccessToken() : std::string();
  body["thirdPartyUserId"] = fb ? fb->UserId() : std::string();
  body["active"] = isActiveAccount;
  SendLogin(kFacebookLoginPath, body, isActiveAccount);
}

// User id first, token second: both are strings, so swapped arguments would compile without a
// word.
void LoginMsgMgr::SendAppleLoginRequest(const std::string& userid, const std::string& token, bool isActiveAccount) {
  ojson body;
  body["thirdPartyToken"] = token;
  body["thirdPartyUserId"] = userid;
  body["deviceId"] = LoginDeviceId(false);
  body["deviceType"] = DeviceType();
  body["downloadChannelId"] = DownloadChannelId();
  body["languageId"] = LanguageId();
  body["active"] = isActiveAccount;
  SendLogin(kAppleLoginPath, body, isActiveAccount);
}

// Common exit of the login requests. isActiveAccount is already in the body; it is passed again
// because the answer handler needs it for its toast. The path is kept as a bare pointer until the
// request ends, so it has to be a constant such as the k...Path names and not a temporary.
void LoginMsgMgr::SendLogin(const char* path, const nlohmann::ordered_json& body, bool isActiveAccount) {
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ServerUrl() + path, body,
      Guarded(this, [this, isActiveAccount](const std::string& t) { OnLoginResponse(t, isActiveAccount); }),
      // Without this the start screen would stay behind the loading window with no way on;
      // the player is told in words that the service did not answer.
      Guarded(this, [path](const std::string& error) {
        Debuger::Error("{0}: the login request failed in transport: {1}", path, error);
        // Without a controller there is no login to fail, but the toast is still shown.
        if (LoginLogicCtrl* logic = LoginLogic()) logic->LoginFialed();
        UIManager::Instance().ShowToast("NoNet");
      }));
}

// Each check ends the login on its own, so LoginSuccess is reached only with code Success and a
// data object that reads as a login answer. Malformed answers go to LoginFialed, which brings the
// buttons back; refusals go to LoginError with their code.
void LoginMsgMgr::OnLoginResponse(const std::string& txt, bool isActiveAccount) {
  LoginLogicCtrl* logic = LoginLogic();
  if (!logic) return;
  auto j = engine::ParseOutsideJson(txt, "the login answer");
  if (j.is_discarded() || !j.is_object()) {
    Debuger::Error("Login answer is not a JSON object; the login failed");
    logic->LoginFialed();
    return;
  }
  const auto code = ResultCode(j);
  if (!code) {
    Debuger::Error("Login answer has no integer resultCode; the login failed");
    logic->LoginFialed();
    return;
  }
  // Handled before the other refusals because it alone passes resultMsg on, from which LoginError
  // reads the bind states.
  if (*code == 1001) {
    std::string msg;
    // The service may send the states as text or as a real array. "[1,0,1]" is used as it is and
    // the array [1,0,1] is dumped to the same text, so BindStates can parse either.
    if (auto it = j.find("resultMsg"); it != j.end()) msg = it->is_string() ? it->get<std::string>() : it->dump();
    logic->LoginError(1001, msg);
    return;
  }
  if (*code != HttpResultCode::Success) {
    logic->LoginError(*code, "");
    // 205 also asks for the forced-update data, after the refusal itself has been shown.
    if (*code == 205) SendGetForceUpdateRequest();
    return;
  }
  auto data = j.find("data");
  if (data == j.end() || !data->is_object()) {
    Debuger::Error("Login answer: data is not an object; the login failed");
    logic->LoginFialed();
    return;
  }
  auto model = LoginDataModel::Read(*data);
  if (!model) {
    Debuger::Error("Login answer: data does not read as a login answer; the login failed");
    logic->LoginFialed();
    return;
  }
  // Set before LoginSuccess, so the login's own steps already see the server's time. No send time
  // is noted for logins, so NetConfig::serverTimeDiff is left alone here.
  if (auto now = Millis(j, "currentTimestamp")) {
    account::AccountContext::setDailySignNetTime(TimeHelper::ShortDate(*now));
    TimeHelper::SetServerTime(*now);
  }
  if (isActiveAccount) UIManager::Instance().ShowToast("AccountActivation");
  // Only the data object is kept, not the whole answer, because LoginWithAutoing reads the saved
  // text with the same LoginDataModel::Read.
  logic->LoginSuccess(*model, data->dump());
}

// Days other than 1, 3 and 7 give an empty name, which OnLoginPoint takes as no event.
std::string LoginMsgMgr::RetentionEvent(int days) {
  switch (days) {
    case 1: return "af_retention_d1";
    case 3: return "af_retention_d3";
    case 7: return "af_retention_d7";
    default: return "";
  }
}

void LoginMsgMgr::SendGetForceUpdateRequest() {
  Debuger::Log("预发服开启状态：{0}", AppConfig::Instance().isPrePublic ? "true" : "false");
  // Taken right before sending; the handler subtracts it from the server's time.
  mRequestServerTime = TimeHelper::GetUtcNowMs();
  HttpManager::Instance().StartRequestScrect(HttpHead::ServerUrl() + kForceUpdatePath, json::object(),
                                             Guarded(this, [this](const std::string& t) { OnGetForceUpdate(t); }),
                                             Ignore);
}

void LoginMsgMgr::OnGetForceUpdate(const std::string& text) {
  auto answer = ReadAnswer(text, kForceUpdatePath);
  // ResultCode may come back empty, and an empty optional is unequal to Success, so an answer
  // without a code is dropped here too.
  if (!answer || ResultCode(*answer) != HttpResultCode::Success) return;
  const json& j = *answer;

  if (auto server = Millis(j, "currentTimestamp"))
    SyncServerClock("GetForceUpdate", mRequestServerTime, *server);
  else
    Debuger::Warn("GetForceUpdate: the answer has no numeric currentTimestamp; the clock is left as it is");

  // Static so that the reference below can point to it safely after this statement. The const
  // answer must be asked with contains first, because reading a missing key of a const json is
  // undefined.
  static const json kNoData = json::object();
  const json& data = j.contains("data") && j["data"].is_object() ? j["data"] : kNoData;
  AppConfig& cfg = AppConfig::Instance();
  const std::string tag = cfg.PrePublicTAG;
  // Starts as off with each answer, so an answer without preEnvHeader ends a pre-release mode set
  // earlier.
  bool on = false;
  if (auto it = data.find("preEnvHeader"); it != data.end() && it->is_object()) {
    const json& h = *it;
    const std::string key = h.contains("key") && h["key"].is_string() ? h["key"].get<std::string>() : "";
    const std::string value = h.contains("value") && h["value"].is_string() ? h["value"].get<std::string>() : "";
    // The header goes onto every request and socket: only a well-formed one is kept.
    if (!key.empty() && engine::IsSafeHeader(key, value)) {
      on = true;
      Debuger::Log("预发服开启");
      // With a tag "T" the entries are "T_key", "T_value" and the switch "T". Turning the mode off
      // resets only the switch; the old key and value stay stored.
      engine::PlayerPrefs::SetString(tag + "_key", key);
      engine::PlayerPrefs::SetString(tag + "_value", value);
    } else {
      Debuger::Warn("GetForceUpdate: preEnvHeader is not a valid header; the pre-release switch is turned off");
    }
  }
  if (!on) Debuger::Log("预发服关闭");
  engine::PlayerPrefs::SetInt(tag, on ? 1 : 0);
  engine::PlayerPrefs::Save();
  // Comes after the settings are written, so whatever Init reads from them is already the new
  // state.
  cfg.Init();

  auto force = data.find("forceUpdate");
  // Only a real boolean true counts; 1 or "true" does not force an update.
  if (force != data.end() && force->is_boolean() && force->get<bool>()) {
    UIManager& ui = UIManager::Instance();
    // An update window that already exists is left alone. Otherwise the dialogs are closed first,
    // so that none is left open when it appears.
    if (!ui.GetWindw<ForceUpdateWindow>()) {
      ui.CloseAllDialogWindow({});
      ui.PopUpWindow<ForceUpdateWindow>();
    }
  }
}

void LoginMsgMgr::SendLoginOutRequest() {
  Debuger::Log("登出操作");
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ServerUrl() + kLoginOutPath, json{{"test", ""}},
      Guarded(this, [this](const std::string& t) { OnLoginOut(t); }),
      // The player stays signed in; say why nothing happened.
      [](const std::string&) { UIManager::Instance().ShowToast("NoNet"); });
}

// Any text the service returns ends the login here, even a refusal; only a transport failure keeps
// the player signed in.
void LoginMsgMgr::OnLoginOut(const std::string& text) {
  Debuger::Log("{0}", HttpHelper::RedactForLog(text));
  // The service's answer does not matter: the logout completes locally.
  account::AccountContext::loginOutSuccess();
}

void LoginMsgMgr::SendGetServerTimeHttpRequest() {
  mRequestServerTime = TimeHelper::GetUtcNowMs();
  HttpManager::Instance().SendHttpGet(HttpHead::ServerUrl() + kCurrentTimePath,
                                      Guarded(this, [this](const std::string& t) { OnGetServerTime(t); }), Ignore);
}

void LoginMsgMgr::OnGetServerTime(const std::string& text) {
  auto answer = ReadAnswer(text, kCurrentTimePath);
  if (!answer || ResultCode(*answer) != HttpResultCode::Success) return;
  // Here data is the time itself and not an object, unlike in the other answers.
  if (auto server = Millis(*answer, "data"))
    SyncServerClock("GetServerTime", mRequestServerTime, *server);
  else
    Debuger::Warn("GetServerTime: the answer's data is not a time; the clock is left as it is");
}

void LoginMsgMgr::SendLoginPointRequest() {
  HttpManager::Instance().StartRequestScrect(HttpHead::ServerUrl() + kLoginInfoPath, json::object(),
                                             Guarded(this, [this](const std::string& t) { OnLoginPoint(t); }),
                                             Ignore);
}

void LoginMsgMgr::OnLoginPoint(const std::string& text) {
  auto answer = ReadAnswer(text, kLoginInfoPath);
  if (!answer) return;
  const json& j = *answer;
  const auto code = ResultCode(j);
  if (!code) {
    Debuger::Warn("{0} answer has no resultCode; ignored", kLoginInfoPath);
    return;
  }
  if (*code != HttpResultCode::Success) {
    UIManager::Instance().MakeSpecifyToast(*code);
    return;
  }
  // An answer without a data object has nothing to count and is passed over without a log line.
  if (!j.contains("data") || !j["data"].is_object()) return;
  const json& data = j["data"];
  auto first = data.find("currentDayFirstLogin");
  // Stops at the later logins of a day, so a retention event is sent at most for the day's first
  // one.
  if (first == data.end() || !first->is_boolean() || !first->get<bool>()) return;
  const auto now = Millis(j, "currentTimestamp");
  const auto registered = Millis(data, "registerTime");
  if (!now || !registered) {
    Debuger::Warn("{0}: no numeric currentTimestamp or registerTime; no retention event", kLoginInfoPath);
    return;
  }
  using std::chrono::days;
  // The times come in milliseconds and are divided down to seconds, then cut to whole days before
  // subtracting. The result counts calendar days, not 24-hour spans: registered at 23:00 and back
  // at 01:00 gives 1 after two hours.
  const auto today = std::chrono::floor<days>(TimeHelper::TimestampToDateTime(*now / 1000, true));
  const auto start = std::chrono::floor<days>(TimeHelper::TimestampToDateTime(*registered / 1000, true));
  const int count = static_cast<int>((today - start).count());
  Debuger::Log("留存埋点>>>>>>>>>>>>>{0}", count);
  // 0, the day of registration, has no event either.
  const std::string event = RetentionEvent(count);
  if (!event.empty()) platform::AttributionSdk::LogEvent(event);
}

void LoginMsgMgr::SendGetFAQInfoRequest() {
  HttpManager::Instance().SendHttpGet(HttpHead::ServerUrl() + kFaqFileUrlPath,
                                      Guarded(this, [this](const std::string& t) { OnGetFAQInfo(t); }), Ignore);
}

void LoginMsgMgr::OnGetFAQInfo(const std::string& text) {
  auto answer = ReadAnswer(text, kFaqFileUrlPath);
  if (!answer || ResultCode(*answer) != HttpResultCode::Success) return;
  const json& j = *answer;
  if (!j.contains("data") || !j["data"].is_string()) {
    Debuger::Warn("{0}: data is not an address; ignored", kFaqFileUrlPath);
    return;
  }
  // Kept in any world, so the address is there for later use even when the window is not opened
  // now.
  account::AccountContext::setFaqFileName(j["data"].get<std::string>());
  if (!WorldManager::IsHallWorld()) return;
  UIManager& ui = UIManager::Instance();
  // A window already on screen is left as it is; one that exists but is hidden goes on to be
  // shown.
  if (Trelm::UIFramwork::WindowBase* open = ui.GetWindw(kFaqWindow); open && open->Visible) return;
  // Asked first because the window may not be registered; the warning is logged once, however
  // often the request is repeated.
  if (!Trelm::UIFramwork::WindowRegistry::IsRegistered(kFaqWindow)) {
    static bool said = false;
    if (!said) Debuger::Warn("{0} is not available yet; not opened", kFaqWindow);
    said = true;
    return;
  }
  ui.VisibleWindow(kFaqWindow);
}

}  // namespace Game::Hall
