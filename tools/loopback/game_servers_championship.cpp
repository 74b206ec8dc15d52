/*
 * Answers the championship paths from state a test can change between requests. The constructor
 * registers one handler per path, and each handler picks its reply in a fixed order: raw text, the
 * scripted list or sign-up answer, data set for the path, then an empty default. Setters, getters
 * and handlers share one State under its mutex. Handlers hold that State only weakly, so once the
 * server is gone they answer with the unreadable-request reply.
 */
#include "loopback/game_servers_championship.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>

#include "loopback/game_servers_account.h"

namespace loopback {

using nlohmann::json;

struct ChampionshipServer::State {
  std::mutex mu;
  json championships = json::array();
  json tips = json::array();
  std::vector<std::string> applied;
  std::int32_t tickets = 3;
  std::map<std::string, json> data;
  std::map<std::string, std::string> raw;
  std::vector<std::string> problems;
};

// The code goes into the JSON body as "resultCode"; the timestamp is the real clock's at the
// moment of the call.
std::string ChampionshipServer::Envelope(const json& data, int code) {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  return json{{"resultCode", code}, {"currentTimestamp", now}, {"data", data}}.dump();
}

// Times are in milliseconds relative to `now`. The first cup took sign-ups from an hour ago,
// begins in one hour and ends in three; the second opens sign-up in 24 hours, begins in 48 and
// ends in 50.
json ChampionshipServer::SampleChampionships(std::int64_t now) {
  constexpr std::int64_t h = 3'600'000;
  auto lan = [](const std::string& t) { return json::array({{{"content", t}, {"languageId", 1}}, {{"content", t}, {"languageId", 2}}}); };
  auto window = [](const std::string& id, std::int64_t apply, std::int64_t begin, std::int64_t end) {
    return json{{"championshipId", id}, {"applyTime", apply}, {"beginTime", begin}, {"endTime", end}};
  };
  return json::array(
      {{{"categoryId", 1}, {"displayName", lan("Daily Cup")},
        {"admissionPrice", json::array({{{"goodsId", 1}, {"count", 5000}}})}, {"rewardIconImgUrl", ""},
        {"noticeTime", "30|5|10"}, {"championshipTime", json::array({window("daily-1", now - h, now + h, now + 3 * h)})}},
       {{"categoryId", 2}, {"displayName", lan("Week Cup")},
        {"admissionPrice", json::array({{{"goodsId", 2}, {"count", 20}}})}, {"rewardIconImgUrl", ""},
        {"noticeTime", nullptr}, {"championshipTime", json::array({window("week-1", now + 24 * h, now + 48 * h, now + 50 * h)})}}});
}

ChampionshipServer::ChampionshipServer(LoopbackService& service, const TestRsaKey& key)
    : state_(std::make_shared<State>()) {
  std::weak_ptr<State> weak = state_;
  auto open = ProtectedRequestReader(weak, key);
  for (const char* p : {kListPath, kApplyPath, kCancelApplyPath, kRewardsPath, kGameHistoryPath, kCurrentRankListPath,
                        kItemListPath, kItemHistoryPath, kItemExchangePath, kRankRewardPath}) {
    // Held as a string so the handler owns its path and the comparisons below compare text, not
    // pointers.
    const std::string path = p;
    service.OnHttp(path, [weak, open, path](const HttpRequestRecord& r) {
      auto st = weak.lock();
      if (!st) return UnreadableRequestReply();
      std::unique_lock lock(st->mu);
      // Raw text wins on every path, so on the sign-up paths the request is then not opened and
      // `applied` stays as it was.
      if (auto it = st->raw.find(path); it != st->raw.end()) return HttpReply::Json(it->second);
      if (path == kListPath)
        return HttpReply::Json(Envelope({{"hasApplyChampionshipIds", st->applied}, {"championships", st->championships},
                                         {"tips", st->tips}, {"weekTicketCount", st->tickets}}));
      if (path == kApplyPath || path == kCancelApplyPath) {
        // The reader locks this same non-recursive mutex to record problems, so calling it with
        // the lock held would deadlock.
        lock.unlock();
        auto o = open(r);
        lock.lock();
        if (!o) return UnreadableRequestReply();
        const std::string id = o->body.value("championshipId", "");
        // Searched only after locking again, since another thread may have changed the list
        // meanwhile. Applying twice for "daily-1" keeps one entry, cancelling an id not in the
        // list changes nothing, and neither touches the ticket count.
        auto it = std::find(st->applied.begin(), st->applied.end(), id);
        if (path == kApplyPath && it == st->applied.end()) st->applied.push_back(id);
        if (path == kCancelApplyPath && it != st->applied.end()) st->applied.erase(it);
        return HttpReply::Json(Envelope({{"championshipId", id}, {"weekTicketCount", st->tickets}}));
      }
      // Reached only by paths not answered above, so data set for the list or sign-up paths is not
      // used.
      if (auto it = st->data.find(path); it != st->data.end()) return HttpReply::Json(Envelope(it->second));
      if (path == kCurrentRankListPath) return HttpReply::Json(Envelope({{"rankList", json::array()}}));
      if (path == kItemListPath) return HttpReply::Json(Envelope({{"exchangeableGoods", json::array()}, {"items", json::array()}}));
      return HttpReply::Json(Envelope(json::array()));
    });
  }
}

void ChampionshipServer::SetChampionships(json championships, json tips) {
  std::lock_guard lock(state_->mu);
  state_->championships = std::move(championships);
  state_->tips = std::move(tips);
}

void ChampionshipServer::SetApplied(std::vector<std::string> ids) {
  std::lock_guard lock(state_->mu);
  state_->applied = std::move(ids);
}

std::vector<std::string> ChampionshipServer::Applied() const {
  std::lock_guard lock(state_->mu);
  return state_->applied;
}

std::vector<std::string> ChampionshipServer::Problems() const {
  std::lock_guard lock(state_->mu);
  return state_->problems;
}

void ChampionshipServer::SetTickets(std::int32_t tickets) {
  std::lock_guard lock(state_->mu);
  state_->tickets = tickets;
}

void ChampionshipServer::SetData(const std::string& path, json data) {
  std::lock_guard lock(state_->mu);
  state_->data[path] = std::move(data);
}

// The text is sent exactly as given, without the envelope, until ClearRaw removes it.
void ChampionshipServer::SetRaw(const std::string& path, std::string text) {
  std::lock_guard lock(state_->mu);
  state_->raw[path] = std::move(text);
}

void ChampionshipServer::ClearRaw(const std::string& path) {
  std::lock_guard lock(state_->mu);
  state_->raw.erase(path);
}

}  // namespace loopback
