/*
 * Plays the account server for tests: it opens each protected request, records it with the
 * problems found, and answers with values the test has set. InstallAccountServer registers one
 * AccountServer for every path in AccountPaths, and each handler passes its request to Answer.
 * Answer decrypts through OpenProtectedRequest, checks the device parameters through
 * CheckBaseParams once an expectation is set, and refuses a request that has any problem. mu_
 * guards the settings and the recorded requests.
 */
#include "loopback/game_servers_account.h"

#include <chrono>
#include <cctype>
#include <cstdlib>

namespace loopback {

using nlohmann::json;

// Problems are collected instead of stopping at the first, so one record shows what is wrong in
// each part. Only a missing key ends early, because the other parts are all decrypted with it.
OpenedRequest OpenProtectedRequest(const HttpRequestRecord& r, const TestRsaKey& key) {
  OpenedRequest o;
  o.method = r.method;
  o.path = r.path;
  auto blowfish = r.Header("BlowFishString");
  auto key64 = blowfish ? key.Decrypt(*blowfish) : std::nullopt;
  if (!key64) {
    o.problems.push_back("BlowFishString missing or not decryptable");
    return o;
  }
  o.aesKey = *key64;
  if (auto base = r.Header("BaseParamString")) {
    if (auto plain = AesOpen(*base, o.aesKey)) {
      // Parsing with exceptions off gives a discarded value for bad text. It is replaced by null
      // here, as is JSON of another kind, so baseParams is either an object or null.
      o.baseParams = json::parse(*plain, nullptr, false);
      if (o.baseParams.is_discarded() || !o.baseParams.is_object()) {
        o.baseParams = nullptr;
        o.problems.push_back("BaseParamString is not a JSON object");
      }
    } else {
      o.problems.push_back("BaseParamString does not decrypt");
    }
  } else {
    o.problems.push_back("BaseParamString missing");
  }
  if (auto token = r.Header("access-token")) {
    if (auto plain = AesOpen(*token, o.aesKey))
      o.accessToken = *plain;
    else
      o.problems.push_back("access-token does not decrypt");
  } else {
    o.problems.push_back("access-token missing");
  }
  if (r.method == "POST") {
    auto outer = json::parse(r.body, nullptr, false);
    if (!outer.is_object() || !outer.contains("paramJsonString") || !outer["paramJsonString"].is_string()) {
      o.problems.push_back("body has no paramJsonString");
    } else if (auto plain = AesOpen(outer["paramJsonString"].get<std::string>(), o.aesKey)) {
      o.bodyText = *plain;
      // bodyText keeps the decrypted text even when it is not JSON. hasBody is true for JSON of
      // any kind, not just objects.
      o.body = json::parse(*plain, nullptr, false);
      o.hasBody = !o.body.is_discarded();
      if (!o.hasBody) o.problems.push_back("paramJsonString is not JSON");
    } else {
      o.problems.push_back("paramJsonString does not decrypt");
    }
  }
  return o;
}

std::vector<std::string> CheckBaseParams(const json& p, const DeviceExpectation& e) {
  std::vector<std::string> out;
  if (!p.is_object()) return {"device parameters missing"};
  for (const char* k : {"timespan", "nonce", "version", "deviceType", "deviceId", "region"})
    if (!p.contains(k)) out.push_back(std::string("no ") + k);
  // Stops here when a key is missing: p is const, and reading an absent key with [] from a const
  // json is undefined.
  if (!out.empty()) return out;
  if (!p["timespan"].is_number_integer()) {
    out.push_back("timespan is not an integer");
  } else {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch()).count();
    // Positive when the client is ahead of the expected server time. With now at 1000000 and a
    // server difference of 5000, a timespan of 1004000 is off by -1000, which passes if
    // toleranceMs is at least 1000.
    const std::int64_t off = p["timespan"].get<std::int64_t>() - (now + e.serverTimeDiffMs);
    if (std::llabs(off) > e.toleranceMs) out.push_back("timespan is off by " + std::to_string(off) + " ms");
  }
  const std::string prefix = e.deviceId + "_";
  if (!p["nonce"].is_string()) {
    out.push_back("nonce is not a text");
  } else {
    const std::string n = p["nonce"].get<std::string>();
    // For device id abc the prefix is abc_, so the nonce must be 4 + 15 = 19 characters long, and
    // the loop checks just the last 15. The cast is needed because isalnum is undefined for
    // negative char values.
    bool ok = n.size() == prefix.size() + 15 && n.compare(0, prefix.size(), prefix) == 0;
    for (size_t i = prefix.size(); ok && i < n.size(); ++i) ok = std::isalnum(static_cast<unsigned char>(n[i])) != 0;
    if (!ok) out.push_back("nonce is not the device id, '_' and 15 characters: " + n);
  }
  if (p["version"] != e.version) out.push_back("version " + p["version"].dump());
  if (p["deviceType"] != e.deviceType) out.push_back("deviceType " + p["deviceType"].dump());
  if (p["deviceId"] != e.deviceId) out.push_back("deviceId " + p["deviceId"].dump());
  if (p["region"] != e.region) out.push_back("region " + p["region"].dump());
  return out;
}

// The setters take mu_ because Answer reads the same fields under it, so a test can change the
// answers while requests are being handled.
void AccountServer::SetServerTime(std::int64_t ms) {
  std::lock_guard lock(mu_);
  serverTime_ = ms;
}
void AccountServer::SetForceUpdate(bool forceUpdate, std::optional<std::pair<std::string, std::string>> header) {
  std::lock_guard lock(mu_);
  forceUpdate_ = forceUpdate;
  preEnvHeader_ = std::move(header);
}
void AccountServer::SetLogoutCode(std::int32_t code) {
  std::lock_guard lock(mu_);
  logoutCode_ = code;
}
void AccountServer::SetLoginPoint(std::int32_t code, bool first, std::int64_t registerTimeMs) {
  std::lock_guard lock(mu_);
  loginPointCode_ = code;
  firstLogin_ = first;
  registerTime_ = registerTimeMs;
}
void AccountServer::SetFaqAddress(std::string address) {
  std::lock_guard lock(mu_);
  faqAddress_ = std::move(address);
}
void AccountServer::SetExpectation(DeviceExpectation expect) {
  std::lock_guard lock(mu_);
  expect_ = std::move(expect);
}
void AccountServer::SetLoginAnswer(std::int32_t code, json resultMsg, json data) {
  std::lock_guard lock(mu_);
  loginCode_ = code;
  loginMsg_ = std::move(resultMsg);
  loginData_ = std::move(data);
}

// The number goes into the answer as loginType; 0 means that the path is not one of these five
// logins.
std::int32_t AccountServer::LoginTypeOfPath(const std::string& path) {
  if (path == "/account/login/visitorLogin") return 1;
  if (path == "/account/login/loginByMobilePwd") return 2;
  if (path == "/account/login/loginByFacebook") return 3;
  if (path == "/account/login/loginByApple") return 5;
  if (path == "/account/login/loginBySms") return 11;
  return 0;
}

std::vector<OpenedRequest> AccountServer::Requests() const {
  std::lock_guard lock(mu_);
  return requests_;
}

HttpReply AccountServer::Answer(const HttpRequestRecord& r) {
  OpenedRequest o = OpenProtectedRequest(r, key_);
  // Decryption is done before the lock is taken, so it does not hold up other callers.
  std::lock_guard lock(mu_);
  if (expect_ && o.baseParams.is_object())
    for (auto& p : CheckBaseParams(o.baseParams, *expect_)) o.problems.push_back(std::move(p));
  // The verdict and the problem list are taken before o is moved into requests_. Refused requests
  // are recorded too, so a test can read why they failed.
  const bool good = o.problems.empty();
  json problems = o.problems;
  requests_.push_back(std::move(o));
  if (!good) return HttpReply::Json(json{{"resultCode", 400}, {"resultMsg", problems}}.dump(), 400);

  // A fixed reply replaces the normal one only for a request that passed the checks.
  for (const auto& [path, reply] : pathReplies_)
    if (path == r.path) return reply;
  // Paths without a branch below get just this plain success, with no data field.
  json a{{"resultCode", 200}, {"resultMsg", "success"}, {"currentTimestamp", serverTime_}};
  if (r.path == "/account/common/forceUpdate") {
    json data{{"forceUpdate", forceUpdate_}};
    if (preEnvHeader_) data["preEnvHeader"] = {{"key", preEnvHeader_->first}, {"value", preEnvHeader_->second}};
    a["data"] = data;
  } else if (r.path == "/account/login/loginOut") {
    a["resultCode"] = logoutCode_;
    a["data"] = nullptr;
  } else if (r.path == "/account/common/currentTime") {
    a["data"] = serverTime_;
  } else if (r.path == "/account/accountRelation/loginInfo") {
    a["resultCode"] = loginPointCode_;
    a["data"] = {{"currentDayFirstLogin", firstLogin_}, {"registerTime", registerTime_}};
  } else if (r.path == "/account/faq/fileUrl") {
    a["data"] = faqAddress_;
  } else if (const std::int32_t kind = LoginTypeOfPath(r.path); kind != 0) {
    a["resultCode"] = loginCode_;
    a["resultMsg"] = loginMsg_;
    // Works on a copy, so the loginType added for one path does not stay in loginData_ for the
    // next. A loginType set by the test is kept.
    json data = loginData_;
    if (data.is_object() && !data.contains("loginType")) data["loginType"] = kind;
    a["data"] = data;
  }
  return HttpReply::Json(a.dump());
}

// Removing first keeps at most one reply per path; passing no reply brings back the normal answer.
void AccountServer::SetPathReply(const std::string& path, std::optional<HttpReply> reply) {
  std::lock_guard lock(mu_);
  std::erase_if(pathReplies_, [&](const auto& p) { return p.first == path; });
  if (reply) pathReplies_.emplace_back(path, std::move(*reply));
}

// InstallAccountServer registers only these paths, so a path needs an entry here even when its
// reply comes from SetPathReply.
const std::vector<std::string>& AccountPaths() {
  static const std::vector<std::string> paths = {"/account/common/forceUpdate", "/account/login/loginOut",
                                                 "/account/common/currentTime", "/account/accountRelation/loginInfo",
                                                 "/account/faq/fileUrl",
                                                 "/account/login/loginByMobilePwd",
                                                 "/account/login/visitorLogin",
                                                 "/account/login/loginBySms",
                                                 "/account/login/loginByFacebook",
                                                 "/account/login/loginByApple",
                                                 "/account/login/accountTokenRefresh",
                                                 "/account/accountRelation/accountProfileInfo",
                                                 // sign-up, binding, proof and deletion
                                                 "/account/sms/sendSms", "/account/sms/judgeSmsCode",
                                                 "/account/login/mobileRegisterBySmsCode", "/account/setPasswordBySms",
                                                 "/account/bindMobile", "/account/bindFacebook", "/account/bindApple",
                                                 "/account/verify", "/account/accountRelation/accountAttribute",
                                                 "/account/closeAccount"};
  return paths;
}

std::shared_ptr<AccountServer> InstallAccountServer(LoopbackService& service, const TestRsaKey& key) {
  auto server = std::make_shared<AccountServer>(key);
  // Each handler holds a shared_ptr, so the server lives as long as the handlers do, even if the
  // caller drops the returned pointer.
  for (const auto& path : AccountPaths())
    service.OnHttp(path, [server](const HttpRequestRecord& r) { return server->Answer(r); });
  return server;
}

}  // namespace loopback
