/*
 * Sends the mail requests over HTTP and turns the answers into calls on MailDataMgr, which holds
 * the mails. Requests go through Post, which drops an answer that comes after this manager has
 * ended or that has no readable code, and hands the rest to the request's own lambda. The link to
 * the data manager is made in OnCreate and cut in OnDestroy, so the lambdas test it again when the
 * answer arrives. Pushed mails reach the box through OnMailReceive instead. The last part gives
 * the hall window and the red dots their way to the mailbox.
 */
#include "social/mail/mail_msg.h"

#include <utility>

#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/type_manager.h"
#include "core/util/json_fields.h"
#include "engine/outside_text.h"
#include "hall/hall_window_hooks.h"
#include "hall/hall_world.h"
#include "net/decode_body.h"
#include "net/http_manager.h"
#include "net/net_event_ctrl.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/url_define.h"
#include "social/mail/mail_data.h"
#include "ui/framework/toast.h"
#include "ui/reddot/red_dot_data.h"

namespace Game::Hall {

using nlohmann::json;
using nlohmann::ordered_json;
using Trelm::UIFramwork::ToastManager;
namespace D = KorvelDomino::Dictionary;

namespace {

constexpr int32_t kOk = 200;

// Null JSON when the answer has no "data", so callers test is_object() before they read a field.
json Data(const json& answer) {
  auto it = answer.find("data");
  return it == answer.end() ? json() : *it;
}

std::optional<int64_t> ServerTime(const json& answer) { return core::ReadNumber<int64_t>(answer, "currentTimestamp"); }

ordered_json Ids(const std::vector<int64_t>& ids) {
  ordered_json a = ordered_json::array();
  for (int64_t id : ids) a.push_back(id);
  return a;
}

// Time and ids go in together or not at all: a count of 99 without a time gives just {"fetchSize":
// 99}.
ordered_json PagingBody(int32_t cnt, std::optional<int64_t> time, const std::vector<int64_t>& ids) {
  ordered_json body;
  body["fetchSize"] = cnt;
  if (time) {
    body["lastFindTime"] = *time;
    body["lastFindIds"] = Ids(ids);
  }
  return body;
}

ordered_json MailIdBody(int64_t id) {
  ordered_json body;
  body["mailId"] = id;
  return body;
}

// The id a per-mail answer names, when it names one that is not the mail asked about.
void CheckNamedId(const char* path, int64_t asked, const json& answer, const char* key) {
  // A mismatch is only logged. Data that is not an object, or that lacks the key, passes without a
  // word.
  const json data = Data(answer);
  if (!data.is_object()) return;
  auto named = core::ReadNumber<int64_t>(data, key);
  if (named && *named != asked)
    Debuger::Warn("{0}: the answer names mail {1}, the request was for mail {2}; acting on {2}", path, *named, asked);
}

}  // namespace

void MailMsgMgr::OnCreate() {
  // Data managers exist first: the message manager links itself in.
  data = World::GetExitsDataCtrl<MailDataMgr>();
  if (data) data->msgMgr = this;
  // The listener tests the token before it touches `this`, so a push after this manager's end does
  // nothing.
  auto life = LifeToken();
  HallNetEvnentCtrl::AddListener(D::MailReceivedPub, [this, life](const std::vector<uint8_t>& body) {
    if (!life.expired()) OnMailReceive(body);
  });
}

void MailMsgMgr::OnDestroy() {
  HallNetEvnentCtrl::RemoveListener(D::MailReceivedPub);
  // Cleared only while it still points here; a link made by another message manager stays.
  if (data && data->msgMgr == this) data->msgMgr = nullptr;
  data = nullptr;
}

void MailMsgMgr::Post(const char* path, const ordered_json& body, std::function<void(int32_t, const json&)> answer) {
  auto life = LifeToken();
  // Copied, because the callbacks run after Post has returned and need the text for their log
  // lines.
  const std::string where = path;
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ServerUrl() + path, body,
      [life, where, answer = std::move(answer)](const std::string& text) {
        // Must come before `answer`: the lambdas given to Post hold a raw `this`.
        if (life.expired()) return;
        json j = engine::ParseOutsideJson(text, where);
        // The mail service writes its code as a number or as the number's text.
        const auto code = core::ReadNumber<int32_t>(j, "resultCode", {}, core::NumberText::Accepted);
        // Stopping here keeps an unreadable answer from counting as a refusal, on which
        // GetMailInfo, ReadMail and ReceiveMailAward delete the mail.
        if (!code) {
          Debuger::Warn("{0}: the answer is not a JSON object with a resultCode; nothing changes", where);
          return;
        }
        answer(*code, j);
      },
      [where](const std::string&) { Debuger::Warn("{0}: no answer; nothing changes", where); });
}

void MailMsgMgr::FindMailList(int32_t cnt, std::optional<int64_t> time, const std::vector<int64_t>& ids) {
  Post(kFindMailListPath, PagingBody(cnt, time, ids), [this](int32_t code, const json& answer) {
    if (!data) return;
    // The server's time is passed on even with an error code, and before the list is.
    if (auto t = ServerTime(answer)) data->FetchTime(*t);
    if (code == kOk) {
      data->InitData(Data(answer));
    } else {
      Debuger::Warn("{0}: code {1}; the box keeps what it has", kFindMailListPath, code);
    }
  });
}

void MailMsgMgr::MailRedDot(int32_t cnt, std::optional<int64_t> time, const std::vector<int64_t>& ids) {
  Post(kRedDotPath, PagingBody(cnt, time, ids), [this](int32_t code, const json& answer) {
    if (!data) return;
    if (auto t = ServerTime(answer)) data->FetchTime(*t);
    if (code != kOk) return;
    const json d = Data(answer);
    // An error code leaves the dot as it is, but a 200 without a readable count shows 0.
    auto n = d.is_object() ? core::ReadNumber<int32_t>(d, "redDotItemCount") : std::nullopt;
    data->ShowRedDot(n.value_or(0), true);
  });
}

void MailMsgMgr::GetMailInfo(int64_t id) {
  ordered_json body = MailIdBody(id);
  body["languageId"] = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  Post(kGetMailInfoPath, body, [this, id](int32_t code, const json& answer) {
    if (!data) return;
    CheckNamedId(kGetMailInfoPath, id, answer, "id");
    if (code == kOk) {
      data->SetMailInfo(id, Data(answer));
      return;
    }
    // Any code but 200 takes the mail out of the box, and the toast then tells the player why.
    data->Delete(id);
    ToastManager::ShowToast(code);
  });
}

void MailMsgMgr::ReadMail(int64_t id) {
  // A refused read also deletes the mail, but without a toast.
  Post(kReadMailPath, MailIdBody(id), [this, id](int32_t code, const json& answer) {
    if (!data) return;
    CheckNamedId(kReadMailPath, id, answer, "mailId");
    if (code == kOk)
      data->Read(id);
    else
      data->Delete(id);
  });
}

void MailMsgMgr::ReceiveMailAward(int64_t id) {
  Post(kReceivePath, MailIdBody(id), [this, id](int32_t code, const json& answer) {
    if (!data) return;
    CheckNamedId(kReceivePath, id, answer, "mailId");
    // Both 200 and 5202 keep the mail and go to GetRewards; `first` is true only for the 200. The
    // other codes delete it.
    if (code == kOk) {
      data->GetRewards(id, true);
    } else if (code == kAlreadyReceived) {
      data->GetRewards(id, false);
    } else if (code == kMailExpired) {
      data->Delete(id);
      ToastManager::ShowToast("MailExpired", true);
    } else {
      data->Delete(id);
      ToastManager::ShowToast(code);
    }
  });
}

void MailMsgMgr::ReceiveAllMailAward(const std::vector<int64_t>& ids) {
  ordered_json body;
  body["mailIds"] = Ids(ids);
  Post(kReceiveAllPath, body, [this, ids](int32_t code, const json& answer) {
    if (!data) return;
    if (auto t = ServerTime(answer)) data->FetchTime(*t);
    if (code == kOk || code == kAlreadyReceived) {
      const json d = Data(answer);
      // Points into the local copy `d`, so it is valid only during the GetAllRewards call; null
      // when the answer lists no awards.
      const json* awards = d.is_object() && d.contains("attachmentAwards") ? &d["attachmentAwards"] : nullptr;
      data->GetAllRewards(ids, awards);
      return;
    }
    data->RefressData();
    ToastManager::ShowToast(code);
  });
}

void MailMsgMgr::DeleteMail(int64_t id) {
  Post(kDeletePath, MailIdBody(id), [this, id](int32_t code, const json& answer) {
    if (!data) return;
    CheckNamedId(kDeletePath, id, answer, "mailId");
    // Unlike a refused read, a refused delete leaves the mail in the box.
    if (code == kOk) data->Delete(id);
  });
}

void MailMsgMgr::DeleteAllMail(const std::vector<int64_t>& ids) {
  ordered_json body;
  body["mailIds"] = Ids(ids);
  Post(kDeleteAllPath, body, [this, ids](int32_t code, const json&) {
    if (data && code == kOk) data->DeleteAll(ids);
  });
}

void MailMsgMgr::OnMailReceive(const std::vector<uint8_t>& body) {
  KorvelDomino::Hall::MailReceivedPub pub;
  if (!net::DecodeBody(body, pub, "MailReceivedPub")) return;
  Debuger::Log("MailMsgMgr: {0} new mails pushed", pub.mails_size());
  if (!data) return;
  // The pointers refer to mails owned by `pub` and end with this function.
  std::vector<const KorvelDomino::Hall::MailBriefInfo*> briefs;
  for (const auto& m : pub.mails()) briefs.push_back(&m);
  data->ReceiveNew(briefs.data(), briefs.size());
}

// ---- joining the hall world ----

MailDataMgr* FindMailData() { return dynamic_cast<MailDataMgr*>(World::FindData("MailDataMgr")); }

// Empty on purpose: a call to it makes the linker take this object file out of a static library,
// and with it the class table at the end.
void LinkMail() {}

// The hooks look the manager up at each call and hold no pointer, so they can be installed before
// a hall world exists and outlive one.
void InstallMailHooks() {
  HallWindowHooks::checkMailRedDot = [] {
    if (auto* d = FindMailData())
      d->TryGetRedDot();
    else
      Debuger::Error("Mail red dot asked for without a hall world");
  };
  RedDotData::mailRedNum = []() -> int32_t {
    auto* d = FindMailData();
    return d ? d->RedNum : 0;
  };
  // Passes notify as false, where the answer to MailRedDot passes true.
  RedDotData::mailRecount = [] {
    if (auto* d = FindMailData()) d->ShowRedDot(0, false);
  };
}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::MailDataMgr, Game::Hall::MailMsgMgr);
