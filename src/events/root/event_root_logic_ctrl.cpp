/*
 * Runs the activity root of the hall world: it sends the event requests, takes in the answers and
 * serves the results to other layers through hooks. Requests go out through msgMgr or, for the
 * invite-new event, a hook. The answers handled here come back later as raw text, are parsed and
 * checked, stored in dataMgr and then announced by events or red-dot refreshes. Other layers read
 * dataMgr through the lambdas of InstallHooks, which hold raw pointers guarded by the logic's life
 * token, so OnCreate has to fetch the managers before it installs them.
 */
#include "events/root/event_root_logic_ctrl.h"

#include <algorithm>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "account/heads/head_manager.h"
#include "assets/files/picture_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/missing_service.h"
#include "core/util/time_helper.h"
#include "account/account_context.h"
#include "device/device_context.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/outside_text.h"
#include "engine/ui/selectable.h"
#include "engine/ui/image.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_hooks.h"
#include "events/root/event_root_msg_mgr.h"
#include "events/root/event_root_routine_host.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "net/protocol/activity.pb.h"
#include "shop/goods/shop_activitys.h"
#include "social/social_context.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

namespace {

using Json = nlohmann::json;
// The resultCode the answers are compared with; with another code the "data" part is left unread
// and the stored lists stay as they were.
constexpr int32_t kSuccess = 200;

// True means the caller must not send. Each request wrapper passes its own key, so a sign-list
// request that is cooling down does not hold back the daily task.
bool Cooling(const char* key) {
  if (!TimeHelper::IsInCooldown(key, EventRootLogicCtrl::kCooldownSeconds)) return false;
  Debuger::Log("{0} is cooling down; not sent", std::string(key));
  return true;
}

// The answer as an object with its "resultCode" (a number or numeric text); none, with one
// line, when it is not JSON, not an object or has no readable code.
struct ReadAnswer {
  Json j;
  int32_t code = 0;
};
std::optional<ReadAnswer> Read(const std::string& text, const char* what) {
  Json j = engine::ParseOutsideJson(text, what);
  // The object test matters as much as the parse test: valid JSON such as a bare array has no
  // named fields to look up.
  if (j.is_discarded() || !j.is_object()) {
    Debuger::Error("{0}: the answer is not a JSON object; dropped", std::string(what));
    return std::nullopt;
  }
  auto code = core::ReadNumber<int32_t>(j, "resultCode", {}, core::NumberText::Accepted);
  if (!code) {
    Debuger::Error("{0}: the answer has no readable resultCode; dropped", std::string(what));
    return std::nullopt;
  }
  // The document is moved out, so `j` must not be used after this; the code was already read into
  // its own variable.
  return ReadAnswer{std::move(j), *code};
}

// The server time of the answer, when it carries a number there (else one line).
std::optional<int64_t> ServerTime(const Json& j, const char* what) {
  // The accepted range starts at 0, and the value may also come as numeric text.
  auto ms = core::ReadNumber<int64_t>(j, "currentTimestamp", {0, std::numeric_limits<int64_t>::max()},
                                      core::NumberText::Accepted);
  if (!ms) Debuger::Warn("{0}: no numeric currentTimestamp; the server clock is kept", std::string(what));
  return ms;
}

// Returns a reference, not a copy: it points into `j`, which has to outlive its use, or to one
// shared null value when "data" is absent. The static is needed because a local null would be gone
// on return.
const Json& DataOf(const Json& j) {
  static const Json null;
  auto it = j.find("data");
  return it == j.end() ? null : *it;
}

void Refresh(RedDotType type) { RedDotManager::Instance().RefreshRedDot(type); }

// The braces fill the shop's own struct by position, so content has to stay ahead of languageId.
Game::Shop::DailyTaskDescribe ForShop(const DailyTaskDescribe& d) { return {d.content, d.languageId}; }

// Deep copy into the shop's types, in the same order. The shop gets values of its own and holds
// nothing that a later operations answer could replace.
std::vector<Game::Shop::OperationsBanners> ShopBanners(const std::vector<OperationsBanners>& banners) {
  std::vector<Game::Shop::OperationsBanners> out;
  for (const auto& b : banners) {
    Game::Shop::OperationsBanners s;
    for (const auto& d : b.imageUrl) s.imageUrl.push_back(ForShop(d));
    s.linkType = b.linkType;
    s.targetUrl = b.targetUrl;
    out.push_back(std::move(s));
  }
  return out;
}

// What the hall reads of an operations activity and its entrance.
std::optional<OperationsInfo> HallInfo(const OperationsAllInfo* info) {
  // Callers pass the result of a lookup straight in, so null simply means that there is no such
  // activity. When there is one, its number goes out as text in both id and activityId, and
  // resourceId keeps its default without a promotional package.
  if (!info) return std::nullopt;
  OperationsInfo out;
  out.id = std::to_string(info->id);
  out.activityId = std::to_string(info->id);
  out.webUrl = info->webUrl;
  if (info->promotionalPackage) out.resourceId = std::to_string(info->promotionalPackage->resourceId);
  return out;
}

// Wraps a hook body that returns nothing, so that a call after the owner's end does nothing. The
// token is weak and does not keep the owner alive. Hooks that return a value cannot use this, as
// they need an answer for the expired case, and so they test the token themselves.
template <class F>
auto Alive(std::weak_ptr<const void> life, F f) {
  return [life, f](auto&&... args) {
    if (!life.expired()) f(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

EventRootDataMgr* FindEventRootData() {
  return dynamic_cast<EventRootDataMgr*>(World::FindData("EventRootDataMgr"));
}
EventRootLogicCtrl* FindEventRootLogic() {
  return dynamic_cast<EventRootLogicCtrl*>(World::FindLogic("EventRootLogicCtrl"));
}

// The managers are fetched first because InstallHooks copies the dataMgr pointer into its lambdas;
// set later, it would be missed by the hooks that captured it, and those behind the null test
// would not be installed at all.
void EventRootLogicCtrl::OnCreate() {
  dataMgr = World::GetExitsDataCtrl<EventRootDataMgr>();
  msgMgr = World::GetExitsMsg<EventRootMsgMgr>();
  InstallHooks();
}

// The hooks are put back here, while the life token covers callers that still hold a copy of an
// old hook.
void EventRootLogicCtrl::OnDestroy() {
  recordTime.clear();
  ResetHooks();
}

// ---- requests ----

void EventRootLogicCtrl::SendActivityListRequest() {
  if (!Cooling("EventList") && msgMgr) msgMgr->SendActivityListRequest();
}
void EventRootLogicCtrl::RedPointRequest() {
  if (!Cooling("EventRedPoint") && msgMgr) msgMgr->RedPointRequest();
}
void EventRootLogicCtrl::SendSignListInfoRequest() {
  if (!Cooling("EventSignOn") && msgMgr) msgMgr->DailySignListInfoRequest();
}
void EventRootLogicCtrl::SendThirtySignListInfoRequest() {
  if (!Cooling("EventThirtySignOn") && msgMgr) msgMgr->ThirtySignListInfoRequest();
}
void EventRootLogicCtrl::DailyTaskDetailRequest() {
  if (!Cooling("EventDailyTask") && msgMgr) msgMgr->DailyTaskDetailRequest();
}
void EventRootLogicCtrl::SevenDayDetailRequest() {
  if (!Cooling("EventSevenTask") && msgMgr) msgMgr->SevenDayDetailRequest();
}
void EventRootLogicCtrl::SevenRewardDetailRequest() {
  if (!Cooling("EventSevenReward") && msgMgr) msgMgr->SevenRewardDetailRequest();
}
void EventRootLogicCtrl::LevelRewardDetailRequest() {
  if (!Cooling("EventLevelReward") && msgMgr) msgMgr->LevelRewardDetailRequest();
}
void EventRootLogicCtrl::SendDrawNewRequest() {
  // The hook is tested before the call because calling an empty std::function throws.
  if (!Cooling("EventDrawNew") && EventRootHooks::sendDrawNewInfoRequest) EventRootHooks::sendDrawNewInfoRequest();
}
void EventRootLogicCtrl::OperationsRequest() {
  if (msgMgr) msgMgr->OperationsRequest();
}

void EventRootLogicCtrl::EventRedPointInfoRequest(bool isRequestRedPint) {
  // The routine is static and gets its flag by value, so it holds no pointer to this object while
  // it waits. Without a host the refresh is skipped.
  if (auto* host = EventRootRoutineHost::Instance()) host->StartCoroutine(EventRedPointInfo(isRequestRedPint));
}

namespace {
// The refresh's requests, one a frame. Kept outside the coroutine: a static table inside a
// coroutine body is misread by the undefined-behaviour checker of this compiler.
using RefreshStep = void (EventRootLogicCtrl::*)();
// The order here is the order of sending. If the red-point request goes out in frame N, the list
// follows in N+1, the daily sign list in N+2 and the operations in N+7. The seven-day and
// level-reward details are not part of this refresh.
constexpr RefreshStep kRefreshSteps[] = {&EventRootLogicCtrl::SendActivityListRequest,
                                         &EventRootLogicCtrl::SendSignListInfoRequest,
                                         &EventRootLogicCtrl::SendThirtySignListInfoRequest,
                                         &EventRootLogicCtrl::SendDrawNewRequest,
                                         &EventRootLogicCtrl::DailyTaskDetailRequest,
                                         &EventRootLogicCtrl::SevenRewardDetailRequest,
                                         &EventRootLogicCtrl::OperationsRequest};
}  // namespace

engine::Coroutine EventRootLogicCtrl::EventRedPointInfo(bool isRequestRedPint) {
  // Each step finds the logic again: the hall world may end between two frames.
  if (auto* logic = FindEventRootLogic()) logic->RedPointRequest();
  co_await engine::NextFrame{};
  // With the flag set the routine ends after the red-point request and one frame of waiting; the
  // table is not touched.
  if (isRequestRedPint) co_return;
  bool first = true;
  for (const RefreshStep step : kRefreshSteps) {
    // The first step skips the wait because the red-point request has already been followed by
    // one; otherwise a frame would pass with nothing sent.
    if (!first) co_await engine::NextFrame{};
    first = false;
    auto* logic = FindEventRootLogic();
    // If the logic has gone, the remaining steps are dropped. If a new hall world has taken its
    // place, they go to the new logic.
    if (!logic) co_return;
    (logic->*step)();
  }
}

// ---- answers ----

void EventRootLogicCtrl::ActivityListCallBack(const std::string& text) {
  auto answer = Read(text, "activity list");
  if (!answer) return;
  // The clock is taken before the result code is looked at, so an answer that reports an error
  // still sets the server time and the sign date. RedPointCallBack differs: it tests the code
  // first.
  if (auto ms = ServerTime(answer->j, "activity list")) {
    account::AccountContext::setDailySignNetTime(TimeHelper::ShortDate(*ms));
    TimeHelper::SetServerTime(*ms);
  }
  if (answer->code != kSuccess) return;
  auto read = ReadRecordList<ActivityListInfo>(DataOf(answer->j), "activity list");
  if (!read) return;
  // One tab per id: a repeated id is left out.
  std::vector<ActivityListInfo> list;
  std::set<int64_t> seen;
  for (auto& a : *read) {
    // insert reports false for an id already in the set. Ids 5, 7, 5 leave two tabs, 5 and 7, with
    // the data of the first 5.
    if (!seen.insert(a.id).second) {
      Debuger::Warn("activity list: id {0} is listed twice; the later entry is left out", a.id);
      continue;
    }
    // An unknown kind is only reported; the entry stays in the list. The line stands before the
    // move because it still reads `a`.
    if (!IsEventWindowName(a.typeId)) Debuger::Warn("activity list: id {0} has the unknown kind {1}", a.id, a.typeId);
    list.push_back(std::move(a));
  }
  std::vector<int32_t> kinds;
  for (const auto& a : list) kinds.push_back(a.typeId);
  // The kinds travel with the event because dataMgr still has the previous list at this moment.
  // The event also goes out when there is no dataMgr.
  UIEventControl::Dispatch(UIEventEnum::HallSevenRewardEnter, kinds);
  if (!dataMgr) return;
  // Compared before the move below, which replaces the old list and empties the local one. The
  // result is kept so that InitActivityView is sent after the new list is in place, and not at all
  // when nothing differs.
  const bool different = dataMgr->IsDifferentListInfo(list);
  dataMgr->activityListInfo = std::move(list);
  if (different) UIEventControl::Dispatch(UIEventEnum::InitActivityView);
}

void EventRootLogicCtrl::RedPointCallBack(const std::string& text) {
  auto answer = Read(text, "red points");
  if (!answer || answer->code != kSuccess) return;
  if (auto ms = ServerTime(answer->j, "red points")) TimeHelper::SetServerTime(*ms);
  auto list = ReadRecordList<EventRedPoint>(DataOf(answer->j), "red points");
  if (!list || !dataMgr) return;
  // Stored before the refreshes, since the red dots get their counts from dataMgr through the
  // RedDotData hooks installed below.
  dataMgr->redPointList = std::move(*list);
  Refresh(RedDotType::EventHtmlBase);
  Refresh(RedDotType::EventLocalBase);
  Refresh(RedDotType::Activity);
}

void EventRootLogicCtrl::OperationsRequestCallBack(const std::string& text) {
  Debuger::Log("operations answer: {0}", engine::LogText(text));
  auto answer = Read(text, "operations");
  if (!answer || answer->code != kSuccess) return;
  auto list = ReadRecordList<OperationsAllInfo>(DataOf(answer->j), "operations");
  if (!list || !dataMgr) return;
  // This pass only warns. An entrance outside the range from EventEnter to PopEnter stays in the
  // stored list.
  for (const auto& info : *list)
    for (const auto& config : info.entranceConfigs)
      if (config.entranceType < static_cast<int32_t>(EntranceType::EventEnter) ||
          config.entranceType > static_cast<int32_t>(EntranceType::PopEnter))
        Debuger::Warn("operations {0}: an entrance of the unknown type {1} is never shown", info.id,
                      config.entranceType);
  // The new list replaces the old one as a whole, before the events, so listeners that query the
  // activity root see the new activities. The discount event follows only when a discount activity
  // can be found.
  dataMgr->operationsAllInfo = std::move(*list);
  UIEventControl::Dispatch(UIEventEnum::HallOperationsEnter);
  if (dataMgr->GetOperationsInfo(OperationsType::Discount)) UIEventControl::Dispatch(UIEventEnum::OperationsDiscountRefresh);
}

void EventRootLogicCtrl::HandleGameOperation(const KorvelDomino::Activity::TicketRewardPub& pub) {
  OperationsAllInfo* info = dataMgr ? dataMgr->GetOperationsInfo(OperationsType::Operations) : nullptr;
  if (!info) {
    Debuger::Log("ticket push without an operations activity; ignored");
    return;
  }
  // The count is written to the record before the push is passed on, so a listener that reads the
  // record finds the new figure. It is an absolute remainder, not a difference to add.
  info->propCount = pub.remaindercount();
  UIEventControl::Dispatch(UIEventEnum::GameOperationHandle, pub);
}

// ---- operations ----

std::optional<OperationsConfig> EventRootLogicCtrl::SelectOperationsConfig(EntranceType entrance,
                                                                           OperationsType type) const {
  const OperationsAllInfo* info = dataMgr ? dataMgr->GetOperationsInfo(type) : nullptr;
  // A remaining time below 1 counts as over, so an activity with 0 left offers no entrance even
  // though its record is still stored.
  if (!info || TimeHelper::GetLeftTime(info->endTime, true) < 1) return std::nullopt;
  // The first entrance of the wanted type wins, and the caller gets a copy of it.
  for (const auto& config : info->entranceConfigs)
    if (config.entranceType == static_cast<int32_t>(entrance)) return config;
  return std::nullopt;
}

std::string EventRootLogicCtrl::SelectCurrentLanguage(const std::vector<DailyTaskDescribe>& list) {
  int32_t language = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  // Language 0 is looked up as 2, so texts listed under 2 are used in that case.
  if (language == 0) language = 2;
  std::string out;
  // The loop does not stop at a match, so the last one wins: with language 2 and entries 2 "a", 3
  // "b", 2 "c" the result is "c". Without a match the text is empty.
  for (const auto& d : list)
    if (d.languageId == language) out = d.content;
  return out;
}

void EventRootLogicCtrl::InitOperationsEnter(EntranceType entrance, engine::Button* button, OperationsType type) {
  if (!engine::Object::IsAlive(button)) return;
  engine::GameObject* go = button->gameObject();
  // In friend mode the in-game entrance is hidden before the activity is even looked up; other
  // entrances are not affected.
  if (entrance == EntranceType::GameEnter && HallHooks::chatIsFriendMode && HallHooks::chatIsFriendMode()) {
    go->SetActive(false);
    return;
  }
  const auto config = SelectOperationsConfig(entrance, type);
  if (!config) {
    go->SetActive(false);
    return;
  }
  if (type == OperationsType::Discount) {
    // The dot carries the id of the discount activity as its tag. dataMgr needs no null test here,
    // because SelectOperationsConfig finds a config only when dataMgr exists.
    if (auto* dot = go->GetComponentInChildren<RedDotItem>(true))
      if (const auto* info = dataMgr->GetOperationsInfo(OperationsType::Discount)) dot->tag = std::to_string(info->id);
  }
  const std::string address = SelectCurrentLanguage(config->icon);
  if (!HeadManager::IsWebAddress(address)) {
    Debuger::Warn("operations entrance: the picture address is not http or https; the button is left as it was");
    return;
  }
  engine::RawImage* image = go->GetComponentInChildren<engine::RawImage>(true);
  // The picture arrives later, when the window may be closed, so the callback keeps weak handles
  // and tests each one on its own. Until it runs, the button keeps the state it had.
  engine::Weak<engine::RawImage> weakImage(image);
  engine::Weak<engine::Button> weakButton(button);
  PictureManager::Instance().LoadPictureAsync(address, image, [weakImage, weakButton](PictureManager::Texture, bool) {
    if (engine::RawImage* img = weakImage.Get()) img->SetNativeSize();
    if (engine::Button* b = weakButton.Get()) b->gameObject()->SetActive(true);
  });
}

// ---- door tickets ----

namespace {
// A missing list, a missing entry and a count of 0 all give 0, so callers that must tell them
// apart have to test the list first. With a repeated game the first entry counts.
int64_t FirstOf(const EventRootLogicCtrl::Tickets& list, int32_t gameId) {
  if (!list) return 0;
  for (const auto& t : *list)
    if (t.gameId == gameId) return t.count;
  return 0;
}
}  // namespace

bool EventRootLogicCtrl::CheckDoorTicketISupperLimit(const Tickets& receive, const Tickets& limit) {
  if (!receive || !limit) return false;
  const int64_t received = FirstOf(receive, 0);
  const int64_t max = FirstOf(limit, 0);
  Debuger::ColorLog(LogColor::Cyan, "门票个数 curRecvCount：{0} maxRecvLimit:{1}", received, max);
  // A maximum of 0 means that no limit applies. Otherwise reaching it is enough: 5 received of 5
  // gives true, 4 of 5 gives false.
  if (max == 0 || received < max) return false;
  Debuger::Log("门票已达今日上限");
  return true;
}

int64_t EventRootLogicCtrl::GetRecvCountByGameID(int32_t gameId, const Tickets& receive) {
  return FirstOf(receive, gameId);
}
int64_t EventRootLogicCtrl::GetAlreadyRecvCount(const Tickets& receive) { return FirstOf(receive, 0); }
int64_t EventRootLogicCtrl::GetMaxRecvCount(const Tickets& limit) { return FirstOf(limit, 0); }

void EventRootLogicCtrl::ModifyAlreadyRecvCount(int32_t gameId, int64_t count, Tickets& receive) {
  if (!receive) return;
  // An entry of game 0 is the all-games figure and also the entry of game 0: it gets the count
  // once, not twice.
  for (auto& t : *receive) {
    // Adding 2 for game 3 turns the counts {0: 10, 3: 4, 5: 6} into {0: 12, 3: 6, 5: 6}. A game
    // without an entry gets none, but the total still grows.
    if (t.gameId != gameId && t.gameId != 0) continue;
    t.count += count;
    Debuger::Log("修改数据完成={0}", t.count);
  }
}

// ---- hooks ----

void EventRootLogicCtrl::InstallHooks() {
  // The token belongs to the logic yet guards `data` too, so the data manager has to live at least
  // as long as the logic does.
  auto life = LifeToken();
  EventRootLogicCtrl* self = this;
  EventRootDataMgr* data = dataMgr;
  HallHooks::operationsRequest = Alive(life, [self] { self->OperationsRequest(); });
  HallHooks::handleGameOperation =
      Alive(life, [self](const KorvelDomino::Activity::TicketRewardPub& pub) { self->HandleGameOperation(pub); });
  HallHooks::markActivityLoggedOut = Alive(life, [data] {
    if (data) data->isLogOut = true;
  });
  HallWindowHooks::sendActivityRedPoint =
      Alive(life, [self](int32_t onlyRedPoint) { self->EventRedPointInfoRequest(onlyRedPoint != 0); });
  HallWindowHooks::selectOperations = [life, self](int32_t entrance, int32_t type) -> std::optional<OperationsInfo> {
    if (life.expired()) return std::nullopt;
    if (!self->SelectOperationsConfig(static_cast<EntranceType>(entrance), static_cast<OperationsType>(type)))
      return std::nullopt;
    // The successful selection above proves that dataMgr is set and that the activity exists,
    // which is why neither is tested again.
    return HallInfo(self->dataMgr->GetOperationsInfo(static_cast<OperationsType>(type)));
  };
  HallWindowHooks::setupOperationsButton = Alive(life, [self](engine::Button* button, int32_t entrance, int32_t type) {
    self->InitOperationsEnter(static_cast<EntranceType>(entrance), button, static_cast<OperationsType>(type));
  });
  device::DeviceContext::eventRedPointInfoRequest =
      Alive(life, [self](bool onlyRedPoint) { self->EventRedPointInfoRequest(onlyRedPoint); });
  // The hooks below read the data manager directly. Without one they are left untouched, while
  // those above are installed and cope with null themselves.
  if (!data) return;
  // No value means that the list has not arrived or the logic is gone; an empty vector means that
  // it arrived without activities.
  HallWindowHooks::activityList = [life, data]() -> std::optional<std::vector<int32_t>> {
    if (life.expired() || !data->activityListInfo) return std::nullopt;
    std::vector<int32_t> kinds;
    for (const auto& a : *data->activityListInfo) kinds.push_back(a.typeId);
    return kinds;
  };
  HallWindowHooks::activityRedPoint = [life, data](int32_t typeId) {
    return life.expired() ? -1 : data->HaveRedPointByTypeId(typeId);
  };
  HallWindowHooks::sevenRewardCount = [life, data] { return life.expired() ? -1 : data->sevenRewardCount; };
  HallWindowHooks::setSevenRewardCount = Alive(life, [data](int32_t n) { data->sevenRewardCount = n; });
  HallWindowHooks::dailyRewardCount = [life, data] { return life.expired() ? -1 : data->dailyRewardCount; };
  HallWindowHooks::setDailyRewardCount = Alive(life, [data](int32_t n) { data->dailyRewardCount = n; });
  HallWindowHooks::activityLoggedOut = [life, data] { return !life.expired() && data->isLogOut; };
  HallWindowHooks::clearActivityLoggedOut = Alive(life, [data] { data->isLogOut = false; });
  // After the logic's end the total is 0, while the count per kind below is -1, as in the hall's
  // red-point hook.
  RedDotData::eventRedPointCount = [life, data] { return life.expired() ? 0 : data->RedPointCount(); };
  RedDotData::eventRedPointByTypeId = [life, data](int32_t typeId) {
    return life.expired() ? -1 : data->HaveRedPointByTypeId(typeId);
  };
  Game::Shop::ShopBannerHooks::operationsBanners = [life, data] {
    return life.expired() ? std::vector<Game::Shop::OperationsBanners>() : ShopBanners(data->GetOperationsBanners());
  };
  // Unlike selectOperations, this looks at neither the end time nor the entrances; a stored
  // activity is enough.
  social::SocialContext::operationsInfo = [life, data]() -> std::optional<OperationsInfo> {
    if (life.expired()) return std::nullopt;
    return HallInfo(data->GetOperationsInfo(OperationsType::Operations));
  };
}

// Mirrors InstallHooks one for one. A hook added there needs its line here too, or its lambda
// stays installed after the logic has gone. Being static, it touches no member.
void EventRootLogicCtrl::ResetHooks() {
  using core::MissingAction;
  using core::MissingService;
  HallHooks::operationsRequest = MissingAction<>("EventRootLogicCtrl::OperationsRequest");
  HallHooks::handleGameOperation =
      MissingAction<const KorvelDomino::Activity::TicketRewardPub&>("EventRootLogicCtrl::HandleGameOperation");
  HallHooks::markActivityLoggedOut = MissingAction<>("EventRootDataMgr::isLogOut");
  HallWindowHooks::sendActivityRedPoint = MissingAction<int32_t>("EventRootLogicCtrl::EventRedPointInfoRequest");
  HallWindowHooks::selectOperations =
      MissingService<std::optional<OperationsInfo>, int32_t, int32_t>("EventRootLogicCtrl::SelectOperationsConfig");
  HallWindowHooks::setupOperationsButton =
      MissingAction<engine::Button*, int32_t, int32_t>("EventRootLogicCtrl::InitOperationsEnter");
  device::DeviceContext::eventRedPointInfoRequest = MissingAction<bool>("eventRedPointInfoRequest");
  HallWindowHooks::activityList = MissingService<std::optional<std::vector<int32_t>>>("EventRootDataMgr::activityListInfo");
  HallWindowHooks::activityRedPoint = MissingService<int32_t, int32_t>("EventRootDataMgr::HaveRedPointByTypeId");
  HallWindowHooks::sevenRewardCount = MissingService<int32_t>("EventRootDataMgr::sevenRewardCount");
  HallWindowHooks::setSevenRewardCount = MissingAction<int32_t>("EventRootDataMgr::sevenRewardCount (set)");
  HallWindowHooks::dailyRewardCount = MissingService<int32_t>("EventRootDataMgr::dailyRewardCount");
  HallWindowHooks::setDailyRewardCount = MissingAction<int32_t>("EventRootDataMgr::dailyRewardCount (set)");
  HallWindowHooks::activityLoggedOut = MissingService<bool>("EventRootDataMgr::isLogOut");
  HallWindowHooks::clearActivityLoggedOut = MissingAction<>("EventRootDataMgr::isLogOut (clear)");
  RedDotData::eventRedPointCount = nullptr;
  RedDotData::eventRedPointByTypeId = nullptr;
  Game::Shop::ShopBannerHooks::operationsBanners =
      MissingService<std::vector<Game::Shop::OperationsBanners>>("EventRootDataMgr (shop banners)");
  social::SocialContext::operationsInfo =
      MissingService<std::optional<OperationsInfo>>("EventRootDataMgr (operations info)");
}

}  // namespace Game::Hall
