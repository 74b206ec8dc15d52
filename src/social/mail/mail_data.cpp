/*
 * Keeps one account's mailbox in memory, mirrors it as JSON text in PlayerPrefs and applies server
 * answers to it. The same mail objects sit in infos, which gives the order, and in dics, which
 * finds them by id; Add and Remove keep the two in step. Requests leave through msgMgr, and
 * separate methods apply the results, save the box and raise the events that listeners redraw
 * from. The saved box has to be loaded before a fetch, because the request's free space, newest
 * time and ids are worked out from the mails held.
 */
#include "social/mail/mail_data.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <set>

#include "account/user_data_mgr.h"
#include "core/event_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/time_helper.h"
#include "engine/json_text.h"
#include "engine/outside_text.h"
#include "engine/player_prefs.h"
#include "hall/hall_world.h"
#include "hall/items_get_window.h"
#include "net/protocol/hall.pb.h"
#include "social/mail/mail_msg.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

using engine::PlayerPrefs;
using nlohmann::json;
using Trelm::UIFramwork::ToastManager;

namespace {

int32_t CurrentLanguageId() {
  return static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
}

// Days a timed item is owned for: whole days of the minutes, -1 for a permanent item.
int32_t DaysOf(const json& o) {
  // Starts at 0, so an interval left unset gives -1. For example 4320 minutes give 3 days, 1500
  // give 1, and 1439 give 0 because the division drops the remainder.
  int64_t minutes = 0;
  core::ReadField(o, "itemPossessInterval", minutes);
  return minutes >= 1 ? static_cast<int32_t>(minutes / 1440) : -1;
}

std::vector<MailLang> LangsFromJson(const json& a) {
  std::vector<MailLang> out;
  // Null means no texts and is accepted; every other wrong shape throws, so callers must run this
  // inside a try block that drops or skips the mail.
  if (a.is_null()) return out;
  if (!a.is_array()) throw json::type_error::create(302, "languages are not an array", &a);
  for (const auto& e : a) {
    if (!e.is_object()) throw json::type_error::create(302, "a language entry is not an object", &e);
    MailLang l;
    core::ReadField(e, "languageId", l.languageId);
    core::ReadField(e, "content", l.content);
    out.push_back(std::move(l));
  }
  return out;
}

json LangsToJson(const std::vector<MailLang>& langs) {
  json a = json::array();
  for (const auto& l : langs) a.push_back(json{{"languageId", l.languageId}, {"content", l.content}});
  return a;
}

// Asked before a reward popup or toast, so that a rewards window already on screen is not refilled
// or covered.
bool RewardsWindowOpen() {
  auto* w = Trelm::UIFramwork::UIManager::Instance().GetWindw<ItemsGetWindow>();
  return w && w->Visible;
}

void ShowRewards(const std::vector<LimitItem>& items) {
  Items list = Items::FromList(items, [](const LimitItem& i) { return i; }, true);
  list.SortAndReindex();
  if (auto* w = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<ItemsGetWindow>()) w->ShowItems(list);
}

}  // namespace

// ---- MailInfo ----

bool MailInfo::SortsBefore(const MailInfo& o) const {
  // Unread mails come first, then unclaimed ones, then the newest. The id settles equal times, so
  // two different mails never tie and the order does not depend on how they arrived.
  if (isRead != o.isRead) return !isRead;
  if (isGet != o.isGet) return !isGet;
  if (sendTime != o.sendTime) return sendTime > o.sendTime;
  return id > o.id;
}

int32_t MailInfo::Remain() const {
  // expTime is a thousand times finer than the unit TimestampToDateTime takes, hence the division.
  const auto left = TimeHelper::TimestampToDateTime(expTime / 1000, true) - TimeHelper::LocalNow();
  // The cast rounds toward zero: 36 hours left give 1, 5 hours left give 0, and a mail that ended
  // 5 hours ago also gives 0. The result turns negative only after a full day past the end.
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<86400>>>(left).count());
}

std::string MailInfo::STimeStr() const { return TimeHelper::FormatTimestamp(sendTime, false, "dd/MM/yyyy"); }

std::string MailInfo::RemainDays() const {
  std::string text = Trelm::UGUIPro::LocalizationManager::Instance().GetText("NDays");
  const std::string n = std::to_string(Remain());
  // The search resumes behind the inserted number, so the loop ends and replaces each placeholder
  // once. With 3 days left, "{0}" becomes "3".
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + n.size())) text.replace(at, 3, n);
  return text;
}

std::string MailInfo::Title() const {
  const int32_t lang = CurrentLanguageId();
  // The current language wins; without a match the first title is used, and a mail with no titles
  // gives an empty string.
  for (const auto& t : title)
    if (t.languageId == lang) return t.content;
  return title.empty() ? std::string() : title.front().content;
}

// Takes the first text whatever its language id, since SetMailInfo stores just one. It is empty
// until the details have arrived.
std::string MailInfo::Content() const { return msg && !msg->empty() ? msg->front().content : std::string(); }

json MailInfo::ToJson() const {
  json j{{"id", id},          {"title", LangsToJson(title)}, {"sender", sender},   {"isRead", isRead},
         {"isGet", isGet},    {"sendTime", sendTime},        {"expTime", expTime}};
  // Null records that the details were never fetched, which FromJson restores as an unset msg; an
  // empty array would come back as a set but empty one.
  j["msg"] = msg ? LangsToJson(*msg) : json(nullptr);
  if (items) {
    json a = json::array();
    for (const auto& i : *items) a.push_back(json{{"id", i.id}, {"num", i.num}, {"day", i.day}});
    j["items"] = std::move(a);
  } else {
    j["items"] = nullptr;
  }
  return j;
}

// Every failure is caught here and becomes nullopt, so one damaged entry costs only itself and the
// rest of the stored box still loads.
std::optional<MailInfo> MailInfo::FromJson(const json& j) {
  try {
    if (!j.is_object()) throw json::type_error::create(302, "a mail is not an object", &j);
    MailInfo m;
    core::ReadField(j, "id", m.id);
    // The contains test is needed: operator[] on a const json object has undefined behaviour for a
    // key that is absent.
    m.title = LangsFromJson(j.contains("title") ? j["title"] : json());
    if (j.contains("msg") && !j["msg"].is_null()) m.msg = LangsFromJson(j["msg"]);
    core::ReadField(j, "sender", m.sender);
    core::ReadField(j, "isRead", m.isRead);
    core::ReadField(j, "isGet", m.isGet);
    core::ReadField(j, "sendTime", m.sendTime);
    core::ReadField(j, "expTime", m.expTime);
    if (j.contains("items") && !j["items"].is_null()) {
      const json& a = j["items"];
      if (!a.is_array()) throw json::type_error::create(302, "items are not an array", &a);
      std::vector<LimitItem> items;
      for (const auto& e : a) {
        if (!e.is_object()) throw json::type_error::create(302, "an item is not an object", &e);
        LimitItem i;
        core::ReadField(e, "id", i.id);
        core::ReadField(e, "num", i.num);
        core::ReadField(e, "day", i.day);
        items.push_back(i);
      }
      m.items = std::move(items);
    }
    return m;
  } catch (const std::exception& e) {
    Debuger::Warn("MailDataMgr: a stored mail of the wrong form is dropped: {0}", e.what());
    return std::nullopt;
  }
}

namespace {

// Must produce the shape LangsFromJson reads: an array of objects with languageId and content.
// Only the content needs escaping, as the id is a number.
void PutLangs(std::string& out, const std::vector<MailLang>& langs) {
  out += '[';
  for (size_t i = 0; i < langs.size(); ++i) {
    if (i) out += ',';
    out += "{\"languageId\":";
    out += std::to_string(langs[i].languageId);
    out += ",\"content\":";
    engine::AppendJsonString(out, langs[i].content);
    out += '}';
  }
  out += ']';
}

}  // namespace

// The store is rewritten whole after every change, so it is written straight to text; a byte
// sequence that is not UTF-8 (outside text may hold one) becomes U+FFFD instead of making the
// write fail.
std::string MailStoreText(const std::vector<std::shared_ptr<MailInfo>>& infos) {
  // Writes the same keys as MailInfo::ToJson by hand. A field added to one has to be added to the
  // other and to FromJson, or it is lost at the next load.
  std::string out;
  // A size estimate to avoid repeated growth: 2 for the outer brackets, then allowances for keys
  // and numbers on top of the text lengths. Escapes can exceed it, in which case the string simply
  // grows.
  size_t guess = 2;
  for (const auto& m : infos) {
    guess += 256 + m->sender.size();
    for (const auto& t : m->title) guess += t.content.size() + 32;
    if (m->msg)
      for (const auto& t : *m->msg) guess += t.content.size() + 32;
    if (m->items) guess += m->items->size() * 48;
  }
  out.reserve(guess);
  out += '[';
  for (size_t i = 0; i < infos.size(); ++i) {
    const MailInfo& m = *infos[i];
    if (i) out += ',';
    out += "{\"id\":";
    out += std::to_string(m.id);
    out += ",\"title\":";
    PutLangs(out, m.title);
    out += ",\"msg\":";
    if (m.msg) PutLangs(out, *m.msg);
    else out += "null";
    out += ",\"sender\":";
    engine::AppendJsonString(out, m.sender);
    out += m.isRead ? ",\"isRead\":true" : ",\"isRead\":false";
    out += m.isGet ? ",\"isGet\":true" : ",\"isGet\":false";
    out += ",\"sendTime\":";
    out += std::to_string(m.sendTime);
    out += ",\"expTime\":";
    out += std::to_string(m.expTime);
    out += ",\"items\":";
    if (m.items) {
      out += '[';
      for (size_t k = 0; k < m.items->size(); ++k) {
        const LimitItem& it = (*m.items)[k];
        if (k) out += ',';
        out += "{\"id\":";
        out += std::to_string(it.id);
        out += ",\"num\":";
        out += std::to_string(it.num);
        out += ",\"day\":";
        out += std::to_string(it.day);
        out += '}';
      }
      out += ']';
    } else {
      out += "null";
    }
    out += '}';
  }
  out += ']';
  return out;
}

// ---- MailDataMgr ----

void MailDataMgr::OnCreate() {
  nowId = -1;
  MaxCnt = kDefaultCapacity;
  addNum = 0;
  RedNum = 0;
  isOutMax = false;
  infos.clear();
  dics.clear();
}

// Also runs at every new sign-in: the box of the last account goes (its store stays).
void MailDataMgr::OnDestroy() { OnCreate(); }

std::string MailDataMgr::StoreKey() const {
  // Each account has its own key, for example MailsData57 for id 57, and id 0 stands in while
  // there is no user data. The key follows the current user, so the box must be reloaded when the
  // account changes.
  return "MailsData" + std::to_string(HallWorld::UserData ? HallWorld::UserData->id() : 0);
}

// The pointer is borrowed from the box and must not be kept across a Remove or a reload, which may
// free the mail.
MailInfo* MailDataMgr::Find(int64_t id) const {
  auto it = dics.find(id);
  return it == dics.end() ? nullptr : it->second.get();
}

MailDataMgr::SendCnt MailDataMgr::GetSendCnt() const {
  SendCnt out;
  if (infos.empty()) {
    // An empty box asks for its full capacity and names no mails.
    out.count = MaxCnt;
    return out;
  }
  // infos is ordered by read and claim state first, so the newest mail need not be at the front
  // and the whole list is searched.
  int64_t newest = infos.front()->sendTime;
  for (const auto& m : infos) newest = std::max(newest, m->sendTime);
  for (const auto& m : infos)
    if (m->sendTime == newest) out.ids.push_back(m->id);
  out.time = newest;
  // Free space, for example 2 with 48 mails and a capacity of 50. It goes negative when the box
  // holds more than the capacity, so callers test for more than 0.
  out.count = MaxCnt - static_cast<int32_t>(infos.size());
  return out;
}

void MailDataMgr::Sort() {
  std::stable_sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a->SortsBefore(*b); });
}

void MailDataMgr::Add(std::shared_ptr<MailInfo> mail) {
  // Callers check dics for the id first. A duplicate would replace the entry here but leave both
  // mails in infos. The map takes its copy before the pointer is moved away.
  dics[mail->id] = mail;
  infos.push_back(std::move(mail));
}

bool MailDataMgr::Remove(int64_t id) {
  auto it = dics.find(id);
  if (it == dics.end()) return false;
  // infos is cleaned first because the comparison reads the pointer held by the map entry; erasing
  // that entry first would leave the iterator invalid. Saving and notifying are left to the
  // caller.
  infos.erase(std::remove(infos.begin(), infos.end(), it->second), infos.end());
  dics.erase(it);
  if (nowId == id) nowId = -1;
  return true;
}

void MailDataMgr::GetLocalMails() {
  // The box is emptied before the store is read, so an absent or unusable store leaves an empty
  // box and not the previous account's mails.
  nowId = -1;
  MaxCnt = kDefaultCapacity;
  addNum = 0;
  infos.clear();
  dics.clear();
  const std::string text = PlayerPrefs::GetString(StoreKey());
  if (text.empty()) return;
  json stored = engine::ParseOutsideJson(text, StoreKey());
  if (!stored.is_array()) {
    Debuger::Warn("MailDataMgr: the stored box {0} is not a list of mails; the box starts empty", StoreKey());
    return;
  }
  for (const auto& e : stored) {
    auto mail = MailInfo::FromJson(e);
    // The first of two stored mails with the same id is kept, as Add does not check for duplicates
    // itself.
    if (!mail || dics.count(mail->id)) continue;
    // Because Remain rounds toward zero, a mail is dropped here only once it is at least a full
    // day past its end.
    if (mail->Remain() < 0) continue;
    Add(std::make_shared<MailInfo>(std::move(*mail)));
  }
  Sort();
}

void MailDataMgr::Store() const {
  PlayerPrefs::SetString(StoreKey(), MailStoreText(infos));
  PlayerPrefs::Save();
}

// Capped because InitData adds listed mails without checking the capacity, so infos can be longer
// than MaxCnt.
int32_t MailDataMgr::GetCnt() const { return std::min(static_cast<int32_t>(infos.size()), MaxCnt); }

bool MailDataMgr::HasNotGet() const {
  // Looks at the claim flag alone, not at whether the mail holds items; an empty box gives false.
  return std::any_of(infos.begin(), infos.end(), [](const auto& m) { return !m->isGet; });
}

bool MailDataMgr::CanDelete() const {
  // Tests only that every mail has been read, so an unclaimed one does not prevent true. An empty
  // box also gives true.
  return std::all_of(infos.begin(), infos.end(), [](const auto& m) { return m->isRead; });
}

void MailDataMgr::ShowRedDot(int32_t num, bool notify) {
  // Counts num mails not yet in the box plus the held ones that are unread or unclaimed, each
  // once. With num 2 and 3 such mails, RedNum ends at 5. A positive num also starts a fetch;
  // passing 0 only recounts and clears addNum.
  RedNum = addNum = num;
  if (num > 0) TryGetMails();
  for (const auto& m : infos)
    if (!m->isRead || !m->isGet) ++RedNum;
  Debuger::Log("Mail RedDot Num:{0}", RedNum);
  if (notify) RedDotManager::Instance().RefreshRedDot(RedDotType::Mail);
}

void MailDataMgr::TryGetRedDot() {
  // The load comes first, since GetSendCnt describes the mails in memory. The dot then shows the
  // local count at once, and the server is asked only if there is room.
  GetLocalMails();
  const SendCnt cnt = GetSendCnt();
  ShowRedDot(0, true);
  if (cnt.count > 0 && msgMgr) msgMgr->MailRedDot(cnt.count, cnt.time, cnt.ids);
}

void MailDataMgr::TryGetMails() {
  nowId = -1;
  const SendCnt cnt = GetSendCnt();
  if (cnt.count > 0 && msgMgr) {
    // Clearing nowId drops the current selection. With room left the method ends at the request,
    // and the list event waits for InitData.
    msgMgr->FindMailList(cnt.count, cnt.time, cnt.ids);
    return;
  }
  Sort();
  // With a full box or no msgMgr nothing is requested, so the event is raised here to let
  // listeners redraw from what is held.
  EventManager::Instance().MailListChanged.Invoke();
}

void MailDataMgr::FetchTime(int64_t serverTime) {
  // Runs backwards because Remove shifts the later elements down; going forwards would skip the
  // mail after each removed one. A mail whose expTime equals serverTime is removed too. The change
  // is neither saved nor announced here.
  for (size_t i = infos.size(); i-- > 0;) {
    if (infos[i]->expTime > serverTime) continue;
    const int64_t id = infos[i]->id;
    Remove(id);
  }
}

void MailDataMgr::InitData(const json& data) {
  if (!data.is_object()) {
    Debuger::Warn("MailDataMgr: the mail list answer holds no data; nothing added");
    return;
  }
  // A missing capacity or one below 1 is refused, as it would leave no free space and stop further
  // fetches.
  if (auto cap = core::ReadNumber<int32_t>(data, "mailboxCapacity"); cap && *cap >= 1)
    MaxCnt = *cap;
  else
    Debuger::Warn("MailDataMgr: the mail list answer gives no capacity of 1 or more; {0} kept", MaxCnt);
  if (data.contains("mails") && data["mails"].is_array()) {
    for (const auto& e : data["mails"]) {
      try {
        if (!e.is_object()) throw json::type_error::create(302, "a mail is not an object", &e);
        auto m = std::make_shared<MailInfo>();
        core::ReadField(e, "id", m->id);
        // A mail already held is kept as it is, so details filled in by SetMailInfo are not
        // replaced by the shorter list entry.
        if (dics.count(m->id)) continue;
        m->title = LangsFromJson(e.contains("title") ? e["title"] : json());
        core::ReadField(e, "isRead", m->isRead);
        core::ReadField(e, "sendTime", m->sendTime);
        core::ReadField(e, "expTime", m->expTime);
        // The server's field names differ from the stored ones, which is why FromJson is not used
        // here. Body and items stay unset until the details arrive.
        core::ReadField(e, "attachmentReceived", m->isGet);
        Add(std::move(m));
      } catch (const std::exception& ex) {
        Debuger::Warn("MailDataMgr: a listed mail of the wrong form is skipped: {0}", ex.what());
      }
    }
  }
  RefressData();
}

void MailDataMgr::RefressData() {
  // Sorting comes before saving so the stored order matches the shown one, and the event goes last
  // so listeners see the finished state. The 0 keeps the recount from starting another fetch.
  Sort();
  ShowRedDot(0, true);
  Store();
  EventManager::Instance().MailListChanged.Invoke();
}

void MailDataMgr::ReceiveNew(const KorvelDomino::Hall::MailBriefInfo* const* briefs, size_t count) {
  // briefs must hold count valid pointers, since each entry used is dereferenced without a test.
  if (static_cast<int32_t>(infos.size()) >= MaxCnt) {
    Debuger::Log("MailDataMgr: the box is full; the pushed mails wait for the next fetch");
    return;
  }
  // Earlier mails are still waiting on the server, so the list is fetched instead. Adding only the
  // pushed ones could move the newest time in GetSendCnt past those waiting.
  if (addNum >= 1) {
    TryGetMails();
    return;
  }
  // The capacity is tested before each mail: with 49 of 50 places taken and 3 new mails pushed,
  // one is added.
  for (size_t i = 0; i < count && static_cast<int32_t>(infos.size()) < MaxCnt; ++i) {
    const auto& b = *briefs[i];
    if (dics.count(b.id())) continue;
    auto m = std::make_shared<MailInfo>();
    m->id = b.id();
    for (const auto& t : b.title()) m->title.push_back({t.languageid(), t.content()});
    m->isRead = b.isread();
    m->isGet = b.attachmentreceived();
    m->sendTime = b.sendtime();
    m->expTime = b.exptime();
    Add(std::move(m));
  }
  RefressData();
}

void MailDataMgr::SetMailInfo(int64_t id, const json& data) {
  MailInfo* m = Find(id);
  if (!m) {
    Debuger::Warn("MailDataMgr: details of mail {0}, which is not in the box; ignored", id);
    return;
  }
  try {
    // The answer is read into a copy that replaces the mail only at the end, so a wrong field
    // halfway through leaves the held mail unchanged.
    MailInfo filled = *m;
    std::string content;
    core::ReadField(data, "content", content);
    filled.msg = std::vector<MailLang>{{2, content}};
    core::ReadField(data, "sendAccountName", filled.sender);
    core::ReadField(data, "sendTime", filled.sendTime);
    core::ReadField(data, "expTime", filled.expTime);
    // Without attachments the items the mail already had are kept, since the copy started from
    // them.
    if (data.contains("attachments") && data["attachments"].is_array() && !data["attachments"].empty()) {
      std::vector<LimitItem> items;
      for (const auto& a : data["attachments"]) {
        if (!a.is_object()) throw json::type_error::create(302, "an attachment is not an object", &a);
        LimitItem i;
        core::ReadField(a, "itemId", i.id);
        core::ReadField(a, "count", i.num);
        i.day = DaysOf(a);
        items.push_back(i);
      }
      filled.items = std::move(items);
    }
    *m = std::move(filled);
  } catch (const std::exception& e) {
    Debuger::Warn("MailDataMgr: details of mail {0} of the wrong form are ignored: {1}", id, e.what());
    return;
  }
  Store();
  EventManager::Instance().MailListChanged.Invoke();
}

void MailDataMgr::TryGetMailInfo(int64_t id) {
  MailInfo* m = Find(id);
  if (!m || !msgMgr) return;
  msgMgr->GetMailInfo(id);
  // A mail already read is opened locally at once. For an unread one only the request goes out,
  // and isRead stays false until Read is called.
  if (m->isRead)
    Read(id);
  else
    msgMgr->ReadMail(id);
}

void MailDataMgr::Read(int64_t id) {
  MailInfo* m = Find(id);
  if (!m) return;
  m->isRead = true;
  // Recounted after the flag is set, so this mail leaves the total unless its reward is still
  // unclaimed.
  ShowRedDot(0, true);
  nowId = id;
  Store();
  EventManager::Instance().MailChanged.Invoke(id);
}

void MailDataMgr::Delete(int64_t id) {
  // An unknown id ends here, so nothing is saved, announced or fetched.
  if (!Remove(id)) {
    Debuger::Warn("MailDataMgr: mail {0} to remove is not in the box", id);
    return;
  }
  nowId = -1;
  Store();
  EventManager::Instance().MailListChanged.Invoke();
  // isOutMax was noted when the request was sent. If the box was full at 50 of 50, removing one
  // mail leaves room for 1, and the fetch asks for that many.
  if (isOutMax) TryGetMails();
}

void MailDataMgr::SendGetRewards(int64_t id) {
  if (msgMgr && Find(id)) msgMgr->ReceiveMailAward(id);
}

void MailDataMgr::GetRewards(int64_t id, bool first) {
  MailInfo* m = Find(id);
  if (!m) return;
  // Set whether or not this was the first claim, so a mail claimed earlier also stops counting as
  // unclaimed. Unlike GetAllRewards, this leaves isRead alone.
  m->isGet = true;
  ShowRedDot(0, true);
  Store();
  EventManager::Instance().MailChanged.Invoke(id);
  if (RewardsWindowOpen()) return;
  // A repeated claim gets a toast in place of the rewards window.
  if (!first) {
    ToastManager::ShowToast(MailMsgMgr::kAlreadyReceived);
    return;
  }
  // items is unset until SetMailInfo has filled it, in which case the claim is recorded without a
  // popup.
  if (m->items && !m->items->empty()) ShowRewards(*m->items);
}

void MailDataMgr::TryGetAllRewards() {
  std::vector<int64_t> ids;
  for (const auto& m : infos)
    if (!m->isGet) ids.push_back(m->id);
  // The ids are a snapshot of the unclaimed mails. The request is sent even when the list is
  // empty.
  if (msgMgr) msgMgr->ReceiveAllMailAward(ids);
}

void MailDataMgr::GetAllRewards(const std::vector<int64_t>& ids, const json* awards) {
  // Only the mails the request named: one pushed since then has not been claimed.
  for (int64_t id : ids)
    if (MailInfo* m = Find(id)) {
      m->isRead = true;
      m->isGet = true;
    }
  // The box is updated and saved before the awards are looked at, so the claim is kept even when
  // awards is null or no popup follows.
  RefressData();
  if (RewardsWindowOpen()) return;
  if (!awards || !awards->is_array() || awards->empty()) return;
  std::vector<LimitItem> items;
  for (const auto& a : *awards) {
    // Each award has its own try block, so a malformed one is skipped and the others are still
    // shown.
    try {
      if (!a.is_object()) throw json::type_error::create(302, "an award is not an object", &a);
      LimitItem i;
      core::ReadField(a, "itemId", i.id);
      core::ReadField(a, "count", i.num);
      i.day = DaysOf(a);
      items.push_back(i);
    } catch (const std::exception& e) {
      Debuger::Warn("MailDataMgr: an award of the wrong form is skipped: {0}", e.what());
    }
  }
  if (!items.empty()) ShowRewards(items);
}

void MailDataMgr::SendDelete(int64_t id) {
  if (!msgMgr) return;
  // Measured before the request, because by the time Delete runs the removal has already made room
  // and the fullness could no longer be seen.
  isOutMax = static_cast<int32_t>(infos.size()) >= MaxCnt;
  msgMgr->DeleteMail(id);
}

void MailDataMgr::TryDeleteAll() {
  if (infos.empty() || !msgMgr) return;
  isOutMax = static_cast<int32_t>(infos.size()) >= MaxCnt;
  std::vector<int64_t> ids;
  // The ids are copied so that DeleteAll can be given exactly the mails present now.
  for (const auto& m : infos) ids.push_back(m->id);
  msgMgr->DeleteAllMail(ids);
}

void MailDataMgr::DeleteAll(const std::vector<int64_t>& ids) {
  // Only the mails the request named: one pushed since then stays.
  for (int64_t id : ids) Remove(id);
  nowId = -1;
  Store();
  EventManager::Instance().MailListChanged.Invoke();
  // As in Delete, a box that was full when the request went out now has room, so the list is
  // fetched again.
  if (isOutMax) TryGetMails();
}

}  // namespace Game::Hall
