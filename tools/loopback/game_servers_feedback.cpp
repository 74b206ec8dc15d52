/*
 * Answers the feedback, upload-address and storage requests of a LoopbackService from one
 * mutex-guarded state. The constructor registers a handler per path; all but the storage handler
 * first read the request through the protected-request reader. The setters change what the
 * handlers answer, while the handlers record what arrived for the getters to hand out as copies.
 * Saving and listing work on the same conversation, so a message saved successfully shows up in
 * the next page, unless raw list data is set.
 */
#include "loopback/game_servers_feedback.h"

#include <algorithm>

#include "loopback/game_servers_account.h"

namespace loopback {

using nlohmann::json;

struct FeedbackServer::State {
  mutable std::mutex mu;
  std::vector<FeedbackMessage> messages;
  std::optional<json> listData;
  std::int32_t listCode = 200;
  bool listSilent = false;
  std::int32_t saveCode = 200;
  json hasNew = false;
  std::int32_t hasNewCode = 200;
  std::int32_t uploadCode = 200;
  int uploadStatus = 200;
  int storageStatus = 200;
  // Counts the upload addresses handed out; what reached the storage is in `stored`.
  std::int32_t uploads = 0;
  std::vector<json> saves;
  std::vector<Upload> stored;
  std::vector<std::string> problems;
};

namespace {

// The result code travels in the body; the HTTP status is a separate matter, which the
// upload-address handler sets on the reply itself.
HttpReply Answer(std::int32_t code, json data) {
  return HttpReply::Json(json{{"resultCode", code}, {"resultMsg", code == 200 ? "success" : "refused"},
                              {"data", std::move(data)}}
                             .dump());
}

json ToJson(const FeedbackMessage& m) {
  return json{{"id", m.id}, {"content", m.content}, {"feedbackTime", m.feedbackTime}, {"imageUrl", m.imageUrl},
              {"isReply", m.isReply}};
}

}  // namespace

FeedbackServer::FeedbackServer(LoopbackService& service, const TestRsaKey& key) : state_(std::make_shared<State>()) {
  // The service's handlers hold the state only weakly, so they do not keep it alive: after this
  // server is destroyed they answer with a refusal, and the storage with a 500.
  std::weak_ptr<State> weak = state_;
  // The request as the service reads it; none (recorded) when it does not read.
  auto open = ProtectedRequestReader(weak, key);
  auto refused = &UnreadableRequestReply;

  service.OnHttp(kMessageListPath, [weak, open, refused](const HttpRequestRecord& r) {
    auto o = open(r);
    auto st = weak.lock();
    if (!o || !st) return refused();
    std::lock_guard lock(st->mu);
    if (st->listSilent) {
      HttpReply silent;
      silent.silent = true;
      return silent;
    }
    // Raw data replaces the paging altogether, cursor and count included, but still goes out with
    // the list code.
    if (st->listData) return Answer(st->listCode, *st->listData);
    // With ids 1 to 5 and a count of 2, cursor 0 gives 5 and 4 with lastMessageId 4, cursor 4
    // gives 3 and 2, and cursor 2 gives 1. Cursor 1 gives an empty page with lastMessageId 0. A
    // missing field reads as 0, so a request without a count also gets an empty page.
    const std::int32_t cursor = o->body.value("lastMessageId", 0);
    const std::int32_t count = o->body.value("count", 0);
    // Sorts a copy, so the held messages keep the order they were set in.
    std::vector<FeedbackMessage> sorted = st->messages;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.id > b.id; });
    json page = json::array();
    std::int32_t last = 0;
    for (const auto& m : sorted) {
      // The size is compared as a signed number, so a negative count ends the loop at once instead
      // of turning into a huge limit.
      if (static_cast<std::int32_t>(page.size()) >= count) break;
      if (cursor != 0 && m.id >= cursor) continue;
      page.push_back(ToJson(m));
      last = m.id;
    }
    return Answer(st->listCode, json{{"lastMessageId", last}, {"messages", page}});
  });
  service.OnHttp(kSavePath, [weak, open, refused](const HttpRequestRecord& r) {
    auto o = open(r);
    auto st = weak.lock();
    if (!o || !st) return refused();
    std::lock_guard lock(st->mu);
    // Recorded before the code is looked at, so refused sends appear in Saves() too.
    st->saves.push_back(o->body);
    if (st->saveCode == 200) {
      std::int32_t next = 1;
      // One above the highest held id, 1 when there are none: with 3 and 7 held the new message
      // gets 8. It therefore sorts as the newest, which matters because the time text below is the
      // same for each saved message.
      for (const auto& m : st->messages) next = std::max(next, m.id + 1);
      st->messages.push_back({next, o->body.value("content", ""), "1767000000000", o->body.value("imageUrl", ""), false});
    }
    return Answer(st->saveCode, nullptr);
  });
  service.OnHttp(kHasNewReplayPath, [weak, open, refused](const HttpRequestRecord& r) {
    auto o = open(r);
    auto st = weak.lock();
    if (!o || !st) return refused();
    std::lock_guard lock(st->mu);
    return Answer(st->hasNewCode, st->hasNew);
  });
  const std::string storage = service.HttpUrl(kStoragePath);
  service.OnHttp(kUploadFileUrlPath, [weak, open, refused, storage](const HttpRequestRecord& r) {
    auto o = open(r);
    auto st = weak.lock();
    if (!o || !st) return refused();
    std::lock_guard lock(st->mu);
    // The number goes into both addresses, so the first request gets `?sig=1` to upload to and
    // `1.jpg` as the file. It also advances when the answer carries a refusal code.
    const std::int32_t n = ++st->uploads;
    HttpReply reply = Answer(st->uploadCode, json{{"uploadUrl", storage + "?sig=" + std::to_string(n)},
                                                   {"fileUrl", std::string(kPublicBase) + std::to_string(n) + ".jpg"}});
    reply.status = st->uploadStatus;
    return reply;
  });
  service.OnHttp(kStoragePath, [weak](const HttpRequestRecord& r) {
    auto st = weak.lock();
    if (!st) return HttpReply::Text("gone", 500);
    std::lock_guard lock(st->mu);
    // Kept whatever status is answered, so failed uploads show in Uploads() as well. A missing
    // content type is stored as empty text.
    st->stored.push_back({r.method, r.Header("Content-Type").value_or(""), r.body});
    return HttpReply::Text(st->storageStatus < 300 ? "" : "refused", st->storageStatus);
  });
}

// Replaces the whole conversation, including messages that joined it through earlier sends.
void FeedbackServer::SetMessages(std::vector<FeedbackMessage> messages) {
  std::lock_guard lock(state_->mu);
  state_->messages = std::move(messages);
}
void FeedbackServer::SetListData(std::optional<json> data) {
  std::lock_guard lock(state_->mu);
  state_->listData = std::move(data);
}
void FeedbackServer::SetListCode(std::int32_t code) {
  std::lock_guard lock(state_->mu);
  state_->listCode = code;
}
void FeedbackServer::SetListSilent(bool silent) {
  std::lock_guard lock(state_->mu);
  state_->listSilent = silent;
}
void FeedbackServer::SetSaveCode(std::int32_t code) {
  std::lock_guard lock(state_->mu);
  state_->saveCode = code;
}
void FeedbackServer::SetHasNewReplay(json data, std::int32_t code) {
  std::lock_guard lock(state_->mu);
  // Data and code change under one lock, so no request sees the new data with the old code.
  state_->hasNew = std::move(data);
  state_->hasNewCode = code;
}
void FeedbackServer::SetUploadAddressCode(std::int32_t code, int status) {
  std::lock_guard lock(state_->mu);
  state_->uploadCode = code;
  state_->uploadStatus = status;
}
void FeedbackServer::SetStorageStatus(int status) {
  std::lock_guard lock(state_->mu);
  state_->storageStatus = status;
}
std::vector<json> FeedbackServer::Saves() const {
  std::lock_guard lock(state_->mu);
  return state_->saves;
}
std::vector<FeedbackServer::Upload> FeedbackServer::Uploads() const {
  std::lock_guard lock(state_->mu);
  return state_->stored;
}
std::vector<std::string> FeedbackServer::Problems() const {
  std::lock_guard lock(state_->mu);
  return state_->problems;
}

}  // namespace loopback
