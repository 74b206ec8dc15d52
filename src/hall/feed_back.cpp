/*
 * Fetches, sends and stores the feedback conversation, and plugs its managers into hooks that
 * other layers call. A page request starts in the logic controller, which picks the cursor; the
 * message manager posts it and checks the answer, and the logic controller then merges the
 * messages into the data manager and dispatches a refresh event. Sending a message takes the same
 * path, with the result code dispatched at the end. The managers look one another up through World
 * at the moment of use, and a lookup that finds none ends that step quietly. The upload address
 * request stands apart and answers its caller directly.
 */
#include "hall/feed_back.h"

#include <algorithm>
#include <unordered_set>

#include "account/account_context.h"
#include "assets/files/oss_manager.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "engine/application.h"
#include "engine/outside_text.h"
#include "hall/hall_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "net/http_helper.h"
#include "net/http_manager.h"
#include "net/url_define.h"
#include "ui/framework/ui_event_control.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Runs `f` with the manager while it lives; `fallback` once it is gone.
template <class T, class F>
auto WhileAlive(T* self, F f) {
  // The hooks and HTTP callbacks built here can outlive the manager, so the token is tested before
  // self is touched. The fallback is the value-initialised result type: false for HasNewMsg, an
  // empty list for the messages, nothing for a void call.
  return [life = self->LifeToken(), self, f = std::move(f)](auto&&... args) {
    return life.expired() ? decltype(f(self, args...))() : f(self, args...);
  };
}

// The answer as a JSON object with an integer "resultCode"; none (logged) otherwise.
std::optional<json> ReadAnswer(const std::string& text, const char* path, int32_t* code) {
  // The result code is handed back apart from the JSON, so a refusal by the service still counts
  // as a readable answer. Callers compare the code themselves; *code stays untouched when none is
  // returned.
  json j = engine::ParseOutsideJson(text, path);
  const auto resultCode = core::ResultCode(j);
  if (!resultCode) {
    Debuger::Warn("{0}: the answer is not a JSON object with a resultCode; ignored", path);
    return std::nullopt;
  }
  *code = *resultCode;
  return j;
}

// A missing key and a value of another type both read as empty text, so one odd field does not
// cost the whole message.
std::string Text(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// ---- the list answer ----

std::optional<FeedbackMsgHttpData> FeedbackMsgHttpData::Read(const json& data) {
  if (!data.is_object() || !data.contains("messages") || !data["messages"].is_array()) {
    Debuger::Warn("{0}: the answer's data holds no messages; ignored", FeedBackMsgMgr::kMessageListPath);
    return std::nullopt;
  }
  FeedbackMsgHttpData out;
  // Without a readable cursor the value stays 0, which as the next request's cursor asks for the
  // newest messages again.
  if (auto id = core::ReadNumber<int32_t>(data, "lastMessageId")) out.lastMessageId = *id;
  size_t dropped = 0;
  // Counts texts that are empty or hold anything but digits. An integer 1500 becomes "1500" and
  // passes; 1.5 becomes an empty text and -5 becomes "-5", and both are counted.
  size_t untimed = 0;
  for (const json& m : data["messages"]) {
    const auto id = core::ReadNumber<int32_t>(m, "id");
    if (!id) {
      ++dropped;
      continue;
    }
    FeedbackMsgModel msg;
    msg.id = *id;
    msg.content = Text(m, "content");
    // The time may come as a number or as its text.
    if (auto t = m.find("feedbackTime"); t != m.end())
      msg.feedbackTime = t->is_string() ? t->get<std::string>() : t->is_number_integer() ? t->dump() : std::string();
    // Such a message is kept; its row shows no time.
    if (msg.feedbackTime.empty() || msg.feedbackTime.find_first_not_of("0123456789") != std::string::npos) ++untimed;
    msg.imageUrl = Text(m, "imageUrl");
    if (auto r = m.find("isReply"); r != m.end() && r->is_boolean()) msg.isReply = r->get<bool>();
    out.messages.push_back(std::move(msg));
  }
  if (dropped)
    Debuger::Warn("{0}: {1} message(s) without an id left out", FeedBackMsgMgr::kMessageListPath,
                  static_cast<int>(dropped));
  if (untimed)
    Debuger::Warn("{0}: {1} message(s) with a time that is not a number shown without a time",
                  FeedBackMsgMgr::kMessageListPath, static_cast<int>(untimed));
  return out;
}

// ---- data ----

void FeedBackDataMgr::OnCreate() {
  // From here on the hooks read and write this object's fields directly; once it is gone they
  // answer with empty values.
  RedDotData::feedbackHasNewMsg = WhileAlive(this, [](FeedBackDataMgr* d) { return d->HasNewMsg; });
  account::AccountContext::setFaqFileName =
      WhileAlive(this, [](FeedBackDataMgr* d, const std::string& name) { d->faqFileName = name; });
  account::FeedBackContext::messages = WhileAlive(this, [](FeedBackDataMgr* d) { return d->mLoginFeedbackMsgList; });
  account::FeedBackContext::clearHasNewMsg = WhileAlive(this, [](FeedBackDataMgr* d) { d->HasNewMsg = false; });
  HallHooks::resetFeedbackData = WhileAlive(this, [](FeedBackDataMgr* d) { d->OnDestroy(); });
}

// Also run through HallHooks::resetFeedbackData while the manager lives on, so it has to leave the
// object ready for further use. List and cursor are cleared together, since the cursor describes
// how far the list has been paged.
void FeedBackDataMgr::OnDestroy() {
  mLoginFeedbackMsgList.clear();
  LastMsgId = 0;
  HasNewMsg = false;
  faqFileName.clear();
}

// ---- requests ----

void FeedBackMsgMgr::OnCreate() {
  account::AccountContext::sendHasNewReplayRequest = WhileAlive(this, [](FeedBackMsgMgr* m) { m->SendHasNewReplayRequest(); });
  OSSManager::signUrlRequest =
      WhileAlive(this, [](FeedBackMsgMgr* m, OSSManager::AddressAction action) { m->SendGetFileUploadSignURLRequest(action); });
}

void FeedBackMsgMgr::OnDestroy() {}

void FeedBackMsgMgr::SendGetLoginFeelBackMsgListRequest(int32_t lastMessageId, int32_t count) {
  // The ordered JSON type keeps the fields in the order they are set here.
  ordered_json body;
  body["lastMessageId"] = lastMessageId;
  body["count"] = count;
  // The failure callback does nothing, so after a failed request the held list and the cursor stay
  // as they were.
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ServerUrl() + kMessageListPath, body,
      WhileAlive(this, [](FeedBackMsgMgr* m, const std::string& t) { m->OnMessageList(t); }), [](const std::string&) {});
}

void FeedBackMsgMgr::OnMessageList(const std::string& text) {
  int32_t code = 0;
  auto answer = ReadAnswer(text, kMessageListPath, &code);
  if (!answer || code != HttpResultCode::Success) return;
  // An answer without "data" is passed on as JSON null, which Read rejects with its log line.
  auto data = FeedbackMsgHttpData::Read(answer->contains("data") ? (*answer)["data"] : json());
  if (!data) return;
  if (auto* logic = World::GetExitsLogicCtrl<FeedBackLogicCtrl>())
    logic->GetLoginFeedBackMsgListCallBack(data->messages, data->lastMessageId);
}

void FeedBackMsgMgr::SendLoginFeedBackMsgRequest(const std::string& content, const std::string& imageUrl) {
  ordered_json body;
  body["content"] = content;
  body["imageUrl"] = imageUrl;
  body["languageId"] = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  body["systemInfo"] = HallMsgMgr::SysInfo(engine::SystemInfo::deviceModel, engine::SystemInfo::operatingSystem,
                                           AppConfig::Instance().appVersion);
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ServerUrl() + kSavePath, body,
      WhileAlive(this, [](FeedBackMsgMgr* m, const std::string& t) { m->OnSave(t); }), [](const std::string&) {});
}

// Unlike the other handlers this one passes on refusals too, so that listeners of the event learn
// the service's code. Only an unreadable answer stops here.
void FeedBackMsgMgr::OnSave(const std::string& text) {
  int32_t code = 0;
  if (!ReadAnswer(text, kSavePath, &code)) return;
  if (auto* logic = World::GetExitsLogicCtrl<FeedBackLogicCtrl>()) logic->SendLoginFDMsgCallBack(code);
}

void FeedBackMsgMgr::SendHasNewReplayRequest() {
  HttpManager::Instance().SendHttpGet(
      HttpHead::ServerUrl() + kHasNewReplayPath,
      WhileAlive(this, [](FeedBackMsgMgr* m, const std::string& t) { m->OnHasNewReplay(t); }), [](const std::string&) {});
}

void FeedBackMsgMgr::OnHasNewReplay(const std::string& text) {
  int32_t code = 0;
  auto answer = ReadAnswer(text, kHasNewReplayPath, &code);
  // On a refusal or an unreadable answer the flag keeps its last value and the red dot is not
  // refreshed.
  if (!answer || code != HttpResultCode::Success) return;
  auto it = answer->find("data");
  if (it == answer->end() || !it->is_boolean()) {
    Debuger::Warn("{0}: data is not true or false; ignored", kHasNewReplayPath);
    return;
  }
  if (auto* data = World::GetExitsDataCtrl<FeedBackDataMgr>()) data->HasNewMsg = it->get<bool>();
  // The refresh follows the assignment because the red dot's hook reads HasNewMsg.
  RedDotManager::Instance().RefreshRedDot(RedDotType::FeedBack_UnReadMsg);
}

void FeedBackMsgMgr::SendGetFileUploadSignURLRequest(AddressAction action) {
  // Whatever happens, the caller hears once: a refusal or a failed request reads as no
  // addresses, which ends the upload as failed instead of leaving it waiting.
  auto once = std::make_shared<AddressAction>(std::move(action));
  // Success and failure callbacks hold copies of this lambda that share one action, so whichever
  // runs first uses it up. Neither is bound to the manager's life, so the caller is answered even
  // if the manager has gone meanwhile.
  auto answer = [once](const std::string& upload, const std::string& file) {
    if (!*once) return;
    // The action is moved out and the shared slot emptied before the call, so a call back into
    // this lambda from within the action finds nothing to run. The slot is emptied explicitly
    // because a moved-from std::function has no specified content.
    AddressAction a = std::move(*once);
    *once = nullptr;
    a(upload, file);
  };
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ServerUrl() + kUploadFileUrlPath, ordered_json::object(),
      [answer](const std::string& text) {
        int32_t code = 0;
        auto j = ReadAnswer(text, "/account/common/uploadFileUrl", &code);
        if (!j || code != HttpResultCode::Success || !j->contains("data") || !(*j)["data"].is_object()) {
          if (j && code != HttpResultCode::Success)
            Debuger::Warn("/account/common/uploadFileUrl refused with {0}", code);
          answer("", "");
          return;
        }
        const json& data = (*j)["data"];
        // An address that is missing or not a text goes on as an empty text.
        answer(Text(data, "uploadUrl"), Text(data, "fileUrl"));
      },
      [answer](const std::string& error) {
        Debuger::Warn("/account/common/uploadFileUrl failed: {0}", error);
        answer("", "");
      });
}

// ---- logic ----

void FeedBackLogicCtrl::OnCreate() {
  account::FeedBackContext::getLoginFeedBackMsgList =
      WhileAlive(this, [](FeedBackLogicCtrl* l, int32_t size, bool onePage) { l->GetLoginFeedBackMsgList(size, onePage); });
  // Written out instead of using WhileAlive, whose fallback would be 0, the code for a message
  // that was sent. A vanished controller has to answer 1, as for an empty text.
  account::FeedBackContext::sendLoginFDMsg = [life = LifeToken(), this](const std::string& text,
                                                                       const std::string& url) -> int32_t {
    return life.expired() ? 1 : SendLoginFDMsg(text, url);
  };
}

void FeedBackLogicCtrl::OnDestroy() {}

void FeedBackLogicCtrl::GetLoginFeedBackMsgList(int32_t pageSize, bool isOnePage) {
  auto* data = World::GetExitsDataCtrl<FeedBackDataMgr>();
  auto* msg = World::GetExitsMsg<FeedBackMsgMgr>();
  if (!data || !msg) return;
  // With 3 messages held the cursor sent is 0; with 4 held and LastMsgId 120 it is 120. A one-page
  // request sends 0 however many are held.
  const bool newest = isOnePage || data->mLoginFeedbackMsgList.size() < kFirstPageBelow;
  msg->SendGetLoginFeelBackMsgListRequest(newest ? 0 : data->LastMsgId, pageSize);
}

// Merges a page into the held list. With ids 5 and 7 held, a page of 7 and 3 adds only 3, and the
// list ends as 3, 5, 7. A message already held keeps its stored content.
void FeedBackLogicCtrl::GetLoginFeedBackMsgListCallBack(const std::vector<FeedbackMsgModel>& messages,
                                                        int32_t lastMessageId) {
  auto* data = World::GetExitsDataCtrl<FeedBackDataMgr>();
  if (!data) return;
  auto& list = data->mLoginFeedbackMsgList;
  // Seeded with the held ids and extended while merging, so it also catches an id that occurs
  // twice within the page.
  std::unordered_set<int32_t> held;
  for (const auto& m : list) held.insert(m.id);
  for (const auto& m : messages)
    if (held.insert(m.id).second) list.push_back(m);
  // The cursor follows the service's answer, not the smallest id in the list, and moves even when
  // the page brought nothing new.
  data->LastMsgId = lastMessageId;
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  // Dispatched after sorting, so listeners that read the list see it complete and in order.
  UIEventControl::Dispatch(UIEventEnum::RefershFeedBackMsgList);
}

int32_t FeedBackLogicCtrl::SendLoginFDMsg(const std::string& text, const std::string& imageUrl) {
  if (text.empty()) return 1;
  if (auto* msg = World::GetExitsMsg<FeedBackMsgMgr>()) msg->SendLoginFeedBackMsgRequest(text, imageUrl);
  return 0;
}

void FeedBackLogicCtrl::SendLoginFDMsgCallBack(int32_t resultCode) {
  UIEventControl::Dispatch(UIEventEnum::SendFDMsgCallBack, resultCode);
}

}  // namespace Game::Hall
