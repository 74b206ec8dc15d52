/*
 * Plays a mail service for tests: it keeps a list of mails in memory and answers the eight mail
 * paths from it. One shared wrapper, serve, opens and records a request, then either sends back a
 * scripted raw text or lets the path's own handler read or change the mailbox and wraps the result
 * in an envelope. The setters a test calls and the handlers the service calls meet in State, under
 * one mutex. Handlers hold State weakly, so a request that arrives after the MailServer is gone
 * gets the unreadable-request reply.
 */
#include "loopback/game_servers_mail.h"

#include <algorithm>

#include "loopback/game_servers_account.h"

namespace loopback {

using nlohmann::json;

struct MailServer::State {
  mutable std::mutex mu;
  std::vector<ServerMail> mails;
  json capacity = 99;
  std::int32_t redDot = 0;
  std::int64_t serverTime = 0;
  // How one path answers. When raw is set, only the delay still counts; code, withData and namedId
  // matter again once raw is cleared.
  struct PathScript {
    std::int32_t code = 200;
    bool withData = true;
    std::optional<std::string> raw;
    std::chrono::milliseconds delay{0};
    std::optional<std::int64_t> namedId;
  };
  std::map<std::string, PathScript> scripts;
  std::map<std::string, std::vector<json>> bodies;
  std::map<std::string, std::vector<std::string>> texts;
  std::vector<std::string> problems;
};

namespace {

// Gives an array even when a test put null or another type into the mail, so callers can loop over
// it and clients see a list.
json Attachments(const ServerMail& m) { return m.attachments.is_array() ? m.attachments : json::array(); }

}  // namespace

MailServer::MailServer(LoopbackService& service, const TestRsaKey& key) : state_(std::make_shared<State>()) {
  std::weak_ptr<State> weak = state_;
  auto open = ProtectedRequestReader(weak, key);
  using Handler = std::function<json(State&, const json& body, std::int64_t& named)>;
  auto serve = [&service, weak, open](const char* path, Handler make) {
    service.OnHttp(path, [weak, open, path = std::string(path), make](const HttpRequestRecord& r) {
      auto o = open(r);
      auto st = weak.lock();
      if (!o || !st) return UnreadableRequestReply();
      std::lock_guard lock(st->mu);
      // Recorded before the script is consulted, so refused and raw-answered requests are kept
      // too. A request that could not be opened has already returned and is not in these lists.
      st->bodies[path].push_back(o->body);
      st->texts[path].push_back(o->bodyText);
      const State::PathScript script = st->scripts[path];
      HttpReply reply;
      if (script.raw) {
        reply = HttpReply::Json(*script.raw);
      } else {
        std::int64_t named = o->body.value("mailId", std::int64_t{0});
        // The path's handler runs only for code 200, so a refused request leaves the mailbox
        // unchanged and its data starts as an empty object. A raw answer skips the handler as
        // well.
        json data = script.code == 200 ? make(*st, o->body, named) : json::object();
        if (script.namedId) named = *script.namedId;
        // Only the answer is renamed, not the mail acted on: with SetNamedId(path, 9), a delete
        // for mailId 7 removes mail 7 and answers "mailId": 9. Requests without a mailId, such as
        // the list, get no id added.
        if (data.is_object() && o->body.contains("mailId")) data[path == kGetMailInfoPath ? "id" : "mailId"] = named;
        json answer{{"resultCode", script.code}, {"resultMsg", script.code == 200 ? "success" : "refused"},
                    {"currentTimestamp", st->serverTime}};
        if (script.withData) answer["data"] = std::move(data);
        reply = HttpReply::Json(answer.dump());
      }
      // The handler returns at once and the service does the waiting, so the mutex is free
      // meanwhile. The mailbox has already changed by the time a delayed answer reaches the
      // client.
      reply.delay = script.delay;
      return reply;
    });
  };
  auto page = [](State& st, const json& body) {
    // A request without fetchSize counts as 0 and gets an empty list.
    const std::int64_t size = body.value("fetchSize", std::int64_t{0});
    const bool paged = body.contains("lastFindTime");
    const std::int64_t last = body.value("lastFindTime", std::int64_t{0});
    std::vector<std::int64_t> seen;
    if (body.contains("lastFindIds") && body["lastFindIds"].is_array())
      for (const auto& v : body["lastFindIds"]) seen.push_back(v.get<std::int64_t>());
    // Sorts a copy, so the mailbox keeps the order SetMails gave it. Equal send times put the
    // higher id first, which fixes the order of mails with distinct ids: (time 5, id 1), (5, 3),
    // (9, 2) come out as ids 2, 3, 1.
    std::vector<ServerMail> sorted = st.mails;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return a.sendTime != b.sendTime ? a.sendTime > b.sendTime : a.id > b.id;
    });
    std::vector<ServerMail> out;
    for (const auto& m : sorted) {
      if (static_cast<std::int64_t>(out.size()) >= size) break;
      if (paged && (m.sendTime < last ||
                    (m.sendTime == last && std::find(seen.begin(), seen.end(), m.id) != seen.end())))
        continue;
      out.push_back(m);
    }
    return out;
  };
  serve(kFindMailListPath, [page](State& st, const json& body, std::int64_t&) {
    json mails = json::array();
    for (const auto& m : page(st, body))
      mails.push_back(json{{"id", m.id}, {"title", m.title}, {"isRead", m.isRead}, {"sendTime", m.sendTime},
                           {"expTime", m.expTime}, {"attachmentReceived", m.attachmentReceived}});
    json data{{"mails", mails}};
    if (!st.capacity.is_null()) data["mailboxCapacity"] = st.capacity;
    return data;
  });
  // The count is whatever SetRedDotCount stored; reading or deleting mails does not change it.
  serve(kRedDotPath, [](State& st, const json&, std::int64_t&) { return json{{"redDotItemCount", st.redDot}}; });
  serve(kGetMailInfoPath, [](State& st, const json& body, std::int64_t&) {
    const std::int64_t id = body.value("mailId", std::int64_t{0});
    for (const auto& m : st.mails)
      if (m.id == id)
        return json{{"content", m.content}, {"sendAccountName", m.sender}, {"sendTime", m.sendTime},
                    {"expTime", m.expTime}, {"attachments", Attachments(m)}};
    // An unknown id is still a success: the wrapper adds the id asked for, so data holds nothing
    // but that id.
    return json::object();
  });
  serve(kReadMailPath, [](State& st, const json& body, std::int64_t&) {
    for (auto& m : st.mails)
      if (m.id == body.value("mailId", std::int64_t{0})) m.isRead = true;
    return json::object();
  });
  serve(kReceivePath, [](State& st, const json& body, std::int64_t&) {
    for (auto& m : st.mails)
      if (m.id == body.value("mailId", std::int64_t{0})) m.attachmentReceived = true;
    return json::object();
  });
  serve(kReceiveAllPath, [](State& st, const json& body, std::int64_t&) {
    json awards = json::array();
    if (body.contains("mailIds") && body["mailIds"].is_array())
      for (const auto& v : body["mailIds"])
        for (auto& m : st.mails)
          if (m.id == v.get<std::int64_t>() && !m.attachmentReceived) {
            // Set while the ids are walked, so an id listed twice, or a mail already received,
            // adds its attachments only once. Awards follow the order of the ids in the request.
            m.attachmentReceived = true;
            m.isRead = true;
            for (const auto& a : Attachments(m)) awards.push_back(a);
          }
    return json{{"attachmentAwards", awards}};
  });
  serve(kDeletePath, [](State& st, const json& body, std::int64_t&) {
    const std::int64_t id = body.value("mailId", std::int64_t{0});
    st.mails.erase(std::remove_if(st.mails.begin(), st.mails.end(), [&](const auto& m) { return m.id == id; }),
                   st.mails.end());
    return json::object();
  });
  serve(kDeleteAllPath, [](State& st, const json& body, std::int64_t&) {
    if (body.contains("mailIds") && body["mailIds"].is_array())
      for (const auto& v : body["mailIds"]) {
        // Ids that match no mail are passed over, and a request without a mailIds array deletes
        // nothing.
        const std::int64_t id = v.get<std::int64_t>();
        st.mails.erase(std::remove_if(st.mails.begin(), st.mails.end(), [&](const auto& m) { return m.id == id; }),
                       st.mails.end());
      }
    return json::object();
  });
}

void MailServer::SetMails(std::vector<ServerMail> mails) {
  std::lock_guard lock(state_->mu);
  state_->mails = std::move(mails);
}
void MailServer::SetCapacity(json capacity) {
  std::lock_guard lock(state_->mu);
  state_->capacity = std::move(capacity);
}
void MailServer::SetRedDotCount(std::int32_t n) {
  std::lock_guard lock(state_->mu);
  state_->redDot = n;
}
void MailServer::SetServerTime(std::int64_t ms) {
  std::lock_guard lock(state_->mu);
  state_->serverTime = ms;
}
// Sets both values together: a call that leaves withData out turns "data" back on for the path.
void MailServer::SetCode(const std::string& path, std::int32_t code, bool withData) {
  std::lock_guard lock(state_->mu);
  state_->scripts[path].code = code;
  state_->scripts[path].withData = withData;
}
void MailServer::SetRawAnswer(const std::string& path, std::optional<std::string> text) {
  std::lock_guard lock(state_->mu);
  state_->scripts[path].raw = std::move(text);
}
void MailServer::SetDelay(const std::string& path, std::chrono::milliseconds delay) {
  std::lock_guard lock(state_->mu);
  state_->scripts[path].delay = delay;
}
void MailServer::SetNamedId(const std::string& path, std::optional<std::int64_t> id) {
  std::lock_guard lock(state_->mu);
  state_->scripts[path].namedId = id;
}
// Returns a copy, so later requests do not change what the caller holds. A path that was never
// asked gives an empty list; find is used because operator[] would insert an entry.
std::vector<json> MailServer::Bodies(const std::string& path) const {
  std::lock_guard lock(state_->mu);
  auto it = state_->bodies.find(path);
  return it == state_->bodies.end() ? std::vector<json>{} : it->second;
}
std::vector<std::string> MailServer::BodyTexts(const std::string& path) const {
  std::lock_guard lock(state_->mu);
  auto it = state_->texts.find(path);
  return it == state_->texts.end() ? std::vector<std::string>{} : it->second;
}
std::vector<std::string> MailServer::Problems() const {
  std::lock_guard lock(state_->mu);
  return state_->problems;
}

}  // namespace loopback
