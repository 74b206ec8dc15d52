#pragma once
// The account service's side of the scripted game servers: it reads protected requests as the
// real service does (the AES key from "BlowFishString" with the RSA private key, then
// "BaseParamString", "access-token" and the body's "paramJsonString"), checks the device
// parameters, and answers the account paths from a script the caller can change at any time.
// Requests that do not read or whose device parameters are wrong are answered with status 400
// and recorded with their problems.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "loopback/loopback_service.h"
#include "loopback/test_rsa_key.h"

namespace loopback {

// A protected request as the service reads it.
struct OpenedRequest {
  std::string method;
  std::string path;
  std::string aesKey;
  nlohmann::json baseParams;  // null when it did not read
  std::string accessToken;
  bool hasBody = false;
  nlohmann::json body;  // the JSON inside "paramJsonString"
  std::string bodyText;  // the same as sent, members in the client's order
  std::vector<std::string> problems;
};

// What the device parameters must say.
struct DeviceExpectation {
  std::string deviceId;
  std::string version;
  std::int32_t deviceType = 1;
  std::int32_t region = 356;
  // Added by the client to its UTC clock ("timespan").
  std::int64_t serverTimeDiffMs = 0;
  std::int64_t toleranceMs = 10'000;
};

OpenedRequest OpenProtectedRequest(const HttpRequestRecord& r, const TestRsaKey& key);
std::vector<std::string> CheckBaseParams(const nlohmann::json& params, const DeviceExpectation& expect);

// For a server's own handlers: reads a protected request, or gives none and adds each of its
// problems, as "<path>: <problem>", to the server's `problems` under its `mu` while the
// server's state lives.
template <class State>
auto ProtectedRequestReader(std::weak_ptr<State> weak, const TestRsaKey& key) {
  return [weak, k = &key](const HttpRequestRecord& r) -> std::optional<OpenedRequest> {
    OpenedRequest o = OpenProtectedRequest(r, *k);
    if (o.problems.empty()) return o;
    if (auto st = weak.lock()) {
      std::lock_guard lock(st->mu);
      for (auto& p : o.problems) st->problems.push_back(r.path + ": " + p);
    }
    return std::nullopt;
  };
}

// The answer to a protected request that does not read.
inline HttpReply UnreadableRequestReply() {
  return HttpReply::Json(R"({"resultCode":400,"resultMsg":"unreadable request"})", 400);
}

class AccountServer {
 public:
  explicit AccountServer(const TestRsaKey& key) : key_(key) {}

  // "currentTimestamp" of every answer and the "data" of the time query.
  void SetServerTime(std::int64_t ms);
  void SetForceUpdate(bool forceUpdate, std::optional<std::pair<std::string, std::string>> preEnvHeader);
  void SetLogoutCode(std::int32_t code);
  void SetLoginPoint(std::int32_t code, bool currentDayFirstLogin, std::int64_t registerTimeMs);
  void SetFaqAddress(std::string address);
  void SetExpectation(DeviceExpectation expect);
  // The login paths' answer: its code, its "resultMsg" and its "data" (the accepted login
  // answer). A data object without "loginType" gets the kind of the path it answers.
  void SetLoginAnswer(std::int32_t code, nlohmann::json resultMsg, nlohmann::json data);
  void SetLoginData(nlohmann::json data) { SetLoginAnswer(200, "success", std::move(data)); }
  // A fixed reply for a path, in place of the scripted one (the request is still opened and
  // recorded); none puts the script back.
  void SetPathReply(const std::string& path, std::optional<HttpReply> reply);
  // The login kind each login path stands for (LoginType numbers); 0 for other paths.
  static std::int32_t LoginTypeOfPath(const std::string& path);

  std::vector<OpenedRequest> Requests() const;
  // The answer to a request (the handlers' work; public for other scripts).
  HttpReply Answer(const HttpRequestRecord& r);

 private:
  const TestRsaKey& key_;
  mutable std::mutex mu_;
  std::int64_t serverTime_ = 1'767'000'000'000;
  bool forceUpdate_ = false;
  std::optional<std::pair<std::string, std::string>> preEnvHeader_;
  std::int32_t logoutCode_ = 200;
  std::int32_t loginPointCode_ = 200;
  bool firstLogin_ = false;
  std::int64_t registerTime_ = 0;
  std::string faqAddress_ = "https://act.korvel-test.example/faq/faq_en.json";
  std::optional<DeviceExpectation> expect_;
  std::int32_t loginCode_ = 200;
  nlohmann::json loginMsg_ = "success";
  nlohmann::json loginData_ = nlohmann::json::object();
  std::vector<OpenedRequest> requests_;
  std::vector<std::pair<std::string, HttpReply>> pathReplies_;
};

// The account paths the script answers (the login paths among them).
const std::vector<std::string>& AccountPaths();
// Installs the account handlers on the service; the returned script lives as long as they do.
std::shared_ptr<AccountServer> InstallAccountServer(LoopbackService& service,
                                                    const TestRsaKey& key = TestRsaKey::Shared());

}  // namespace loopback
