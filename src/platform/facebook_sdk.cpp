/*
 * Queues the client's requests and finishes them only when the driving side calls the matching
 * Complete method. Logins, graph requests and app requests each have their own first-in, first-out
 * queue, so order is kept within a kind but not between kinds. Each Complete call takes one entry
 * and does nothing when its queue is empty.
 */
#include "platform/facebook_sdk.h"

#include <algorithm>

namespace platform {

FacebookSdk& FacebookSdk::Instance() {
  static FacebookSdk sdk;
  return sdk;
}

void FacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideUnity) {
  calls_.push_back({"Init", ""});
  onInit_ = std::move(onInitComplete);
  onHide_ = std::move(onHideUnity);
}

void FacebookSdk::ActivateApp() { calls_.push_back({"ActivateApp", ""}); }

void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) {
  std::string list;
  // The comma goes in only once the list has text: "a" and "b" become "a,b".
  for (const auto& p : permissions) list += (list.empty() ? "" : ",") + p;
  calls_.push_back({"LogIn", list});
  logins_.push_back(std::move(callback));
}

void FacebookSdk::LogOut() {
  calls_.push_back({"LogOut", ""});
  loggedIn_ = false;
}

void FacebookSdk::API(const std::string& path, FacebookHttpMethod method, GraphCallback callback,
                      std::vector<FacebookFormField> form) {
  calls_.push_back({method == FacebookHttpMethod::GET ? "API GET" : "API POST", path});
  graphs_.emplace_back(std::move(callback), std::move(form));
}

void FacebookSdk::AppRequest(const std::string& message, const std::string& title, AppRequestCallback callback) {
  calls_.push_back({"AppRequest", message + "|" + title});
  appRequests_.push_back(std::move(callback));
}

size_t FacebookSdk::CountCalls(const std::string& what) const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.what == what; }));
}

// Points into the queue, so use it before the next API, CompleteGraph or Reset call; null when
// nothing is pending.
const std::vector<FacebookFormField>* FacebookSdk::PendingGraphForm() const {
  return graphs_.empty() ? nullptr : &graphs_.front().second;
}

void FacebookSdk::CompleteInit(bool initialized) {
  initialized_ = initialized;
  // Runs a copy, so the callback may itself call Init or Reset without destroying the function
  // being run.
  if (auto cb = onInit_) cb();
}

void FacebookSdk::ShowScreen(bool shown) {
  if (auto cb = onHide_) cb(shown);
}

void FacebookSdk::CompleteLogin(const FacebookLoginResult& result) {
  if (logins_.empty()) return;
  // The entry leaves the queue before its callback runs, so a callback that starts another login
  // cannot disturb the one being finished.
  LoginCallback cb = std::move(logins_.front());
  logins_.erase(logins_.begin());
  // Set ahead of the callback, which therefore already sees IsLoggedIn as true. A result without a
  // token leaves the state as it was.
  if (result.accessToken) loggedIn_ = true;
  if (cb) cb(result);
}

void FacebookSdk::CompleteGraph(const FacebookGraphResult& result) {
  if (graphs_.empty()) return;
  GraphCallback cb = std::move(graphs_.front().first);
  graphs_.erase(graphs_.begin());
  if (cb) cb(result);
}

void FacebookSdk::CompleteAppRequest(const FacebookAppRequestResult& result) {
  if (appRequests_.empty()) return;
  AppRequestCallback cb = std::move(appRequests_.front());
  appRequests_.erase(appRequests_.begin());
  if (cb) cb(result);
}

// Pending callbacks are dropped without being called; references from Instance stay valid because
// the object is assigned over, not replaced.
void FacebookSdk::Reset() { *this = FacebookSdk(); }

}  // namespace platform
