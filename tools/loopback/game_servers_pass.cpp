/*
 * Answers the season-pass paths from text prepared by a test. The constructor registers one
 * handler per entry of Paths(); it records the request, then takes the front of that path's queue,
 * or the standing answer when the queue is empty. Tests and the service thread share State under
 * its mutex, and handlers hold it weakly, so they answer 500 once the PassServer is gone.
 */
#include "loopback/game_servers_pass.h"

#include <deque>
#include <map>
#include <optional>

namespace loopback {

namespace {
// One queued answer. With drop set, text stays empty and is not used.
struct Scripted {
  std::string text;
  bool drop = false;
};
}  // namespace

struct PassServer::State {
  std::mutex mu;
  std::map<std::string, std::deque<Scripted>> queued;
  std::map<std::string, std::string> standing;
  std::vector<Request> requests;
  std::vector<std::string> problems;
};

// Built once on first use and kept for the program's lifetime, so the returned reference stays
// valid.
const std::vector<std::string>& PassServer::Paths() {
  static const std::vector<std::string> paths = {
      "/task/pass-activity/redPoint",        "/task/pass-activity/detail",
      "/task/pass-activity/payDetail",       "/task/pass-activity/receiveAllLevelReward",
      "/task/pass-activity/receiveAllTaskReward", "/task/pass-activity/receiveLevelReward",
      "/task/pass-activity/receiveTaskReward", "/task/pass-activity/receiveBoxGold",
      "/task/pass-activity/rewardReceiveInfo", "/account/common/currentTime"};
  return paths;
}

std::string PassServer::AnswerText(std::int32_t code, std::int64_t now, const nlohmann::json& data) {
  return nlohmann::json{{"resultCode", code}, {"currentTimestamp", now}, {"data", data}}.dump();
}

PassServer::PassServer(LoopbackService& service, const TestRsaKey& key) : state_(std::make_shared<State>()) {
  std::weak_ptr<State> weak = state_;
  auto open = ProtectedRequestReader(weak, key);
  for (const std::string& path : Paths()) {
    service.OnHttp(path, [weak, open, path](const HttpRequestRecord& r) {
      auto st = weak.lock();
      if (!st) return HttpReply::Text("gone", 500);
      std::optional<OpenedRequest> o = open(r);
      std::lock_guard lock(st->mu);
      // A request that could not be opened is recorded too, with hasBody false and a null body,
      // and it still uses up a queued answer. path is the registered path, while target keeps any
      // query string.
      Request rec{r.method, path, r.target, o ? o->hasBody : false, o ? o->body : nlohmann::json()};
      st->requests.push_back(std::move(rec));
      Scripted next;
      auto& q = st->queued[path];
      if (!q.empty()) {
        next = q.front();
        q.pop_front();
      } else {
        auto s = st->standing.find(path);
        // With nothing queued or standing, the client gets code 200, timestamp 0 and null data.
        next.text = s != st->standing.end() ? s->second : AnswerText(200, 0, nullptr);
      }
      if (next.drop) {
        // closeMidBody announces the full length but sends half: 9 of these 18 bytes, so the
        // client sees {"resultC and then a closed link.
        HttpReply reply = HttpReply::Json("{\"resultCode\":200}");
        reply.closeMidBody = true;
        return reply;
      }
      return HttpReply::Json(next.text);
    });
  }
}

void PassServer::Queue(const std::string& path, std::string text) {
  std::lock_guard lock(state_->mu);
  state_->queued[path].push_back({std::move(text), false});
}

void PassServer::QueueDrop(const std::string& path) {
  std::lock_guard lock(state_->mu);
  state_->queued[path].push_back({{}, true});
}

void PassServer::SetStanding(const std::string& path, std::string text) {
  std::lock_guard lock(state_->mu);
  state_->standing[path] = std::move(text);
}

std::vector<PassServer::Request> PassServer::Requests() const {
  std::lock_guard lock(state_->mu);
  return state_->requests;
}

// Keeps the order of arrival; the copies stay valid after the lock is released.
std::vector<PassServer::Request> PassServer::RequestsOf(const std::string& path) const {
  std::lock_guard lock(state_->mu);
  std::vector<Request> out;
  for (const auto& r : state_->requests)
    if (r.path == path) out.push_back(r);
  return out;
}

std::vector<std::string> PassServer::Problems() const {
  std::lock_guard lock(state_->mu);
  return state_->problems;
}

}  // namespace loopback
