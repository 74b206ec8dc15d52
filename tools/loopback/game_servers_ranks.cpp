/*
 * Answers the rank paths with prepared envelopes and reads nothing from the request but its path.
 * The constructor gives every path a standing answer and then registers the handlers, which prefer
 * a queued answer to the standing one. The mutex in State guards both, as tests add answers while
 * the service thread takes them.
 */
#include "loopback/game_servers_ranks.h"

#include "loopback/game_servers_account.h"

namespace loopback {

using nlohmann::json;

struct RankServer::State {
  mutable std::mutex mu;
  struct Next {
    std::string text;
    bool drop = false;
  };
  std::map<std::string, std::deque<Next>> queued;
  std::map<std::string, std::string> standing;
  std::vector<std::string> problems;
};

std::string RankServer::Envelope(const json& data, std::int32_t code) {
  return json{{"resultCode", code}, {"resultMsg", code == 200 ? "success" : "refused"}, {"data", data}}.dump();
}

RankServer::RankServer(LoopbackService& service, const TestRsaKey& key) : state_(std::make_shared<State>()) {
  // Standing answers are filled without the lock because no handler is registered yet, so only
  // this thread can reach State. Each list path answers with its own type number even while its
  // list is empty.
  const std::pair<const char*, int> lists[] = {{kGlobalPath, 1}, {kNewStarPath, 2}, {kFriendsPath, 3}, {kExpPath, 4}};
  for (const auto& [path, type] : lists)
    state_->standing[path] = Envelope(json{{"type", type}, {"rankList", json::array()}});
  state_->standing[kGlobalRewardPath] = Envelope(json::array());
  state_->standing[kExpRewardPath] = Envelope(json::array());
  state_->standing[kSegmentListPath] = Envelope(json{{"hasNext", false}, {"rankList", json::array()}});
  state_->standing[kSegmentHistoryPath] = Envelope(json{{"segments", json::array()}});

  std::weak_ptr<State> weak = state_;
  auto open = ProtectedRequestReader(weak, key);
  for (const char* path : {kGlobalPath, kFriendsPath, kNewStarPath, kExpPath, kGlobalRewardPath, kExpRewardPath,
                           kSegmentListPath, kSegmentHistoryPath}) {
    service.OnHttp(path, [weak, open](const HttpRequestRecord& r) {
      auto o = open(r);
      auto st = weak.lock();
      // Returns before the queue is touched, so an unreadable request does not use up a queued
      // answer.
      if (!o || !st) return UnreadableRequestReply();
      std::lock_guard lock(st->mu);
      auto& q = st->queued[r.path];
      // r.path is the path without its query, the same key the constructor filled, so the lookup
      // finds a standing answer.
      if (q.empty()) return HttpReply::Json(st->standing[r.path]);
      State::Next next = std::move(q.front());
      q.pop_front();
      if (!next.drop) return HttpReply::Json(next.text);
      // The envelope gives the cut something to halve: 25 of its 50 bytes are sent, then the link
      // closes.
      HttpReply reply = HttpReply::Json(Envelope(json::object()));
      reply.closeMidBody = true;
      return reply;
    });
  }
}

void RankServer::Queue(const std::string& path, std::string text) {
  std::lock_guard lock(state_->mu);
  state_->queued[path].push_back({std::move(text), false});
}

// Takes its turn in the same queue as text answers, so a drop can be placed between two good ones.
void RankServer::QueueDrop(const std::string& path) {
  std::lock_guard lock(state_->mu);
  state_->queued[path].push_back({{}, true});
}

void RankServer::SetStanding(const std::string& path, std::string text) {
  std::lock_guard lock(state_->mu);
  state_->standing[path] = std::move(text);
}

std::vector<std::string> RankServer::Problems() const {
  std::lock_guard lock(state_->mu);
  return state_->problems;
}

}  // namespace loopback
