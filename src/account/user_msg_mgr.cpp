/*
 * Sends the requests of the signed-in player and turns the raw answers into calls on the user
 * logic. HTTP answers come back as text through the callbacks given with the request, while hall
 * answers arrive by command through the listeners that OnCreate installs and OnDestroy removes.
 * Each body is parsed or decoded here first, and one that does not read is not passed on as data.
 * A failed token refresh or an unreadable edit answer is still reported to the user logic, because
 * something there waits for it.
 */
#include "account/user_msg_mgr.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "device/device_context.h"
#include "account/account_context.h"
#include "account/answer_helpers.h"
#include "account/login_data_model.h"
#include "account/user_data_mgr.h"
#include "account/user_logic_ctrl.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/time_helper.h"
#include "core/util/utils.h"
#include "core/util/vant_helper.h"
#include "engine/outside_text.h"
#include "net/http_helper.h"
#include "net/http_manager.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/url_define.h"

namespace Game::Hall {

namespace {

using account::Guarded;
using account::Millis;

using nlohmann::json;
using KorvelDomino::Dictionary::Command;
namespace H = KorvelDomino::Hall;

// Looked up anew for each answer instead of being cached, since the logic may be gone by the time
// an answer arrives; callers test the result for null.
UserLogicCtrl* Logic() { return World::GetExitsLogicCtrl<UserLogicCtrl>(); }

// With no network manager the message is dropped and the caller is not told.
template <class M>
void SendHall(Command command, const M& message) {
  if (NetWorkManager* net = NetWorkManager::Instance()) net->SendMsg(SocketMsgType::hallMsg, command, message);
}

// The body as the answer of its command; a body that does not decode is logged and dropped.
template <class M>
std::optional<M> Decode(const std::vector<std::uint8_t>& body, const char* what) {
  // Catching here keeps a malformed body from throwing out of a listener; callers see only an
  // empty optional and stop.
  try {
    return Utils::Deserialize<M>(body);
  } catch (const std::exception& e) {
    Debuger::Error("{0}: the answer does not decode ({1}); ignored", what, e.what());
    return std::nullopt;
  }
}

std::string LocalTime() { return TimeHelper::FormatTimestamp(TimeHelper::GetLocalTimestampMs(), false, TimeHelper::kClockFormat); }

struct Registration {
  Command command;
  void (UserMsgMgr::*handler)(const std::vector<std::uint8_t>&);
};
// OnCreate and OnDestroy both walk this table, so a new row is registered and removed without
// further changes. The handlers must stay public, as the table names them from outside the class.
constexpr Registration kListeners[] = {
    {KorvelDomino::Dictionary::PlayerSetAll, &UserMsgMgr::OnModifyUserAllInfoResponse},
    {KorvelDomino::Dictionary::WinrateList, &UserMsgMgr::OnGetWinRateDataResponse},
    {KorvelDomino::Dictionary::PlayerSet, &UserMsgMgr::OnUserInfoModifyResponse},
    {KorvelDomino::Dictionary::FlushCurrency, &UserMsgMgr::OnRefershFlushCurrencyResponse},
    {KorvelDomino::Dictionary::BankruptProtect, &UserMsgMgr::OnBankruptProtect},
    {KorvelDomino::Dictionary::BankruptProtectInfoPub, &UserMsgMgr::OnBankruptCache},
};

}  // namespace

void UserMsgMgr::OnCreate() {
  // Each listener holds a bare `this` plus its own copy of the handler pointer, which is why
  // OnDestroy must remove every command before the object goes away.
  for (const auto& r : kListeners)
    HallNetEvnentCtrl::AddListener(r.command, [this, h = r.handler](const std::vector<std::uint8_t>& b) { (this->*h)(b); });
  // A page that hands out rewards asks for the balances again.
  device::DeviceContext::refreshCurrency = [this, life = LifeToken()] {
    // The callable is stored outside this object, so it checks the life token before it touches
    // `this`.
    if (!life.expired()) SendRefershFlushCurrency();
  };
}

void UserMsgMgr::OnDestroy() {
  for (const auto& r : kListeners) HallNetEvnentCtrl::RemoveListener(r.command);
  // A placeholder takes the slot, so the callable that captured this object is no longer held
  // there.
  device::DeviceContext::refreshCurrency = device::MissingCall("refreshCurrency");
}

// Success and error both end in UserLogicCtrl::GetUserTokenCallBack, so the sign-in hears of
// either outcome.
void UserMsgMgr::SendRefershTokenRequest() {
  Debuger::Log("GetToken Time:{0}", LocalTime());
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ServerUrl() + kTokenRefreshPath, nlohmann::ordered_json::object(),
      Guarded(this, [this](const std::string& t) { OnRefershTokenResponse(t); }),
      Guarded(this, [this](const std::string& e) { OnRefershTokenError(e); }));
}

// Every path reports to the logic once, if it exists: code 0 for text that is not a JSON object,
// the server's own code for a refusal, or Success with or without a login record.
void UserMsgMgr::OnRefershTokenResponse(const std::string& text) {
  UserLogicCtrl* logic = Logic();
  auto j = engine::ParseOutsideJson(text, "the token refresh answer");
  if (j.is_discarded() || !j.is_object()) {
    // The answer carries the access token: it is never written to the log.
    Debuger::Error("GetToken Response:{0} the answer is not a JSON object", LocalTime());
    if (logic) logic->GetUserTokenCallBack(0, std::nullopt);
    return;
  }
  // A missing result code becomes 0 and takes the refusal path below.
  const int resultCode = core::ResultCode(j).value_or(0);
  Debuger::Log("GetToken Response:{0} resultCode:{1}", LocalTime(), resultCode);
  if (resultCode != HttpResultCode::Success) {
    if (logic) logic->GetUserTokenCallBack(resultCode, std::nullopt);
    return;
  }
  std::optional<LoginDataModel> model;
  json data;
  // If `data` is missing or does not read, the code passed on is still Success but the model is
  // empty, which GetUserTokenCallBack counts as failed. The JSON is copied only when the model
  // reads, so the two are filled or empty together.
  if (auto it = j.find("data"); it != j.end() && it->is_object()) {
    model = LoginDataModel::Read(*it);
    if (model) data = *it;
    else Debuger::Error("GetToken Response: data is not a login record");
  }
  // Done before the timestamp is looked at, so an answer without a usable time still delivers its
  // token.
  if (logic) logic->GetUserTokenCallBack(HttpResultCode::Success, model, data);
  const auto now = Millis(j, "currentTimestamp");
  if (!now) {
    Debuger::Error("GetToken Response: currentTimestamp is missing or not a number; the server clock is kept");
    return;
  }
  // The server clock and the daily sign-in date are set from the same timestamp, so they cannot
  // disagree; without one, neither is touched.
  TimeHelper::SetServerTime(*now);
  account::AccountContext::setDailySignNetTime(TimeHelper::ShortDate(*now));
}

void UserMsgMgr::OnRefershTokenError(const std::string& error) {
  // The error text goes through RedactForLog before it is written. Code 0 without login data then
  // makes the logic raise its event with failed == true.
  Debuger::Error("API访问出错，获取Token出错 Error:{0}", HttpHelper::RedactForLog(error));
  if (UserLogicCtrl* logic = Logic()) logic->GetUserTokenCallBack(0, std::nullopt);
}

// A failed request is swallowed by the empty error callback: no event is raised, so a window must
// not depend on an answer coming.
void UserMsgMgr::SendGetPlayerInfoRequest(int id) {
  nlohmann::ordered_json body = VantHelper::GetBasicJsonData();
  body["accountId"] = id;
  HttpManager::Instance().StartRequestScrect(HttpHead::ServerUrl() + kProfileInfoPath, body,
                                             Guarded(this, [this](const std::string& t) { OnGetPlayerInfoResponse(t); }),
                                             [](const std::string&) {});
}

void UserMsgMgr::OnGetPlayerInfoResponse(const std::string& text) {
  auto j = engine::ParseOutsideJson(text, "the player information answer");
  // An absent result code is an empty optional and never equals Success. contains is false for
  // anything but an object, so j["data"] below is reached only when that key exists.
  const bool ok = core::ResultCode(j) == HttpResultCode::Success && j.contains("data");
  std::optional<PlayerDetailsHttpModel> model;
  if (ok) {
    if (j["data"].is_object()) model = PlayerDetailsHttpModel::Read(j["data"]);
    else Debuger::Error("accountProfileInfo: data is not an object");
  }
  // No model means a redacted log line and no event, whether the answer was refused or did not
  // read.
  if (!model) {
    Debuger::Log("txt:{0}", HttpHelper::RedactForLog(text));
    return;
  }
  if (UserLogicCtrl* logic = Logic()) logic->GetPlayerDetailsSuccess(*model);
}

void UserMsgMgr::SendModifyUserAllInfoRequest(const std::string& name, const std::string& signture, int sex) {
  H::PlayerInfoSetAllReq req;
  req.set_nickname(name);
  req.set_signature(signture);
  req.set_sex(sex);
  SendHall(KorvelDomino::Dictionary::PlayerSetAll, req);
}

void UserMsgMgr::SendModifyUserInfoRequest(int setType, const std::string& name, int countryid, const std::string& faceUrl,
                                           int gender, const std::string& signature) {
  H::PlayerInfoSetRequest req;
  req.set_command(KorvelDomino::Dictionary::PlayerSet);
  req.set_op(static_cast<H::PlayerInfoSetType>(setType));
  // Arguments that do not belong to the type are ignored, so callers pass "" or 0 for them.
  // ModifyGender(2) with country 5 arrives as SetAll and fills sex 2 and countryid 5; an unlisted
  // type goes out with command and op alone.
  switch (setType) {
    case H::SetAll:
      req.set_sex(gender);
      req.set_countryid(countryid);
      break;
    case H::SetSignature:
      req.set_signature(signature);
      break;
    case H::SetFace:
      req.set_faceurl(faceUrl);
      break;
    case H::SetNick:
      req.set_nickname(name);
      break;
    default:
      break;
  }
  SendHall(KorvelDomino::Dictionary::PlayerSet, req);
}

// Uses the same command as the profile edits, so its answer also lands in
// OnUserInfoModifyResponse, which tells it apart by `op`.
void UserMsgMgr::SendSetLanguageInfoRequest(int languageId) {
  H::PlayerInfoSetRequest req;
  req.set_command(KorvelDomino::Dictionary::PlayerSet);
  req.set_op(H::SetLanguage);
  req.set_language(languageId);
  SendHall(KorvelDomino::Dictionary::PlayerSet, req);
}

void UserMsgMgr::SendGetWinRateDataRequest(int id) {
  H::WinRateListRequest req;
  req.set_command(KorvelDomino::Dictionary::WinrateList);
  // The answer's own idx is what GetWinsRateDataSuccess compares with the player's id to choose
  // between caching and forwarding.
  req.set_idx(id);
  SendHall(KorvelDomino::Dictionary::WinrateList, req);
}

void UserMsgMgr::SendRefershFlushCurrency() {
  // Counts calls, including those made through DeviceContext::refreshCurrency, and goes up before
  // the send whether or not a network manager exists.
  ++mFlushCurrencyRequests;
  H::FlushCurrencyRequest req;
  req.set_command(KorvelDomino::Dictionary::FlushCurrency);
  SendHall(KorvelDomino::Dictionary::FlushCurrency, req);
}

void UserMsgMgr::SendBankruptRequest() {
  H::BankruptProtectRequest req;
  req.set_command(KorvelDomino::Dictionary::BankruptProtect);
  const UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>();
  // Without an account record the request carries id 0.
  req.set_idx(user ? user->id() : 0);
  SendHall(KorvelDomino::Dictionary::BankruptProtect, req);
}

void UserMsgMgr::OnModifyUserAllInfoResponse(const std::vector<std::uint8_t>& body) {
  UserLogicCtrl* logic = Logic();
  // Whatever the body holds, the save it answers is no longer on its way.
  if (logic) logic->EditAnswered(true);
  auto rsp = Decode<H::PlayerInfoSetAllRsp>(body, "PlayerSetAll");
  if (!rsp) return;
  Debuger::Log("SendModifyUserAllInfoRequest>>>>>L{0}", KorvelDomino::Dictionary::ErrorCode_Name(rsp->code()));
  if (!logic) return;
  // `result` decides between success and failure, while `code` gives the reason and picks the
  // toast in ModifyUserAllInfoFiald.
  if (rsp->result() == KorvelDomino::Dictionary::Success) logic->ModifyUserAllInfoSuccess(*rsp);
  else logic->ModifyUserAllInfoFiald(*rsp);
}

void UserMsgMgr::OnGetWinRateDataResponse(const std::vector<std::uint8_t>& body) {
  auto rsp = Decode<H::WinRateListResponse>(body, "WinrateList");
  if (!rsp) return;
  if (UserLogicCtrl* logic = Logic())
    logic->GetWinsRateDataSuccess(rsp->idx(), {rsp->winrate().begin(), rsp->winrate().end()});
}

void UserMsgMgr::OnUserInfoModifyResponse(const std::vector<std::uint8_t>& body) {
  UserLogicCtrl* logic = Logic();
  auto rsp = Decode<H::PlayerInfoSetResponse>(body, "PlayerSet");
  if (!rsp) {
    // It may have answered the edit on its way: better a second save than none.
    if (logic) logic->EditAnswered(false);
    return;
  }
  Debuger::Log("OnUserInfoModifyResponse:{0}", KorvelDomino::Dictionary::OperateResult_Name(rsp->result()));
  // Language answers leave before EditAnswered, whether they succeeded or not. Otherwise one
  // arriving while a nickname edit waits would release the flag too early and let a second edit
  // out.
  if (rsp->op() == H::SetLanguage) return;
  if (!logic) return;
  // The face is changed from the head window, beside the dialogs' edits.
  if (rsp->op() != H::SetFace) logic->EditAnswered(false);
  // Face answers do reach these two calls; only the release of the edit flag is skipped for them.
  if (rsp->result() == KorvelDomino::Dictionary::Success)
    logic->ModifyUserInfoSuccess(rsp->player().playershowinfo(), rsp->op());
  else
    logic->ModifyUserInfoFialed(*rsp);
}

void UserMsgMgr::OnRefershFlushCurrencyResponse(const std::vector<std::uint8_t>& body) {
  auto rsp = Decode<H::FlushCurrencyResponse>(body, "FlushCurrency");
  if (!rsp) return;
  Debuger::Log("刷新货币");
  if (UserLogicCtrl* logic = Logic()) logic->RefershFlushCurrency(*rsp);
}

void UserMsgMgr::OnBankruptProtect(const std::vector<std::uint8_t>& body) {
  // The decoded message lives only until this call returns, so a receiver that needs it later must
  // keep its own copy.
  if (auto rsp = Decode<H::BankruptProtectResponse>(body, "BankruptProtect")) account::AccountContext::bankruptProtect(*rsp);
}

void UserMsgMgr::OnBankruptCache(const std::vector<std::uint8_t>& body) {
  if (auto rsp = Decode<H::BankruptProtectInfoPub>(body, "BankruptProtectInfoPub")) account::AccountContext::bankruptCache(*rsp);
}

}  // namespace Game::Hall
