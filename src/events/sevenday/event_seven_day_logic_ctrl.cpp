/*
 * Turns the events' answers into record changes, red points, pop-ups and UI events. Detail answers
 * come in through hooks set at creation, and a readable, successful one replaces its record before
 * any event is dispatched, so listeners find the new data. Collect answers mark what was
 * collected, lower the red point, show the rewards and dispatch a refresh last. The lock-day
 * calculation reads the stored seven-reward record and serves the red dot, the reward pop-up and
 * the choice of the day to display.
 */
#include "events/sevenday/event_seven_day_logic_ctrl.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "account/user_data_mgr.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/items.h"
#include "core/util/json_fields.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "engine/outside_text.h"
#include "events/common/event_record_fields.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_hooks.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/sevenday/event_seven_day_data_mgr.h"
#include "events/sevenday/event_seven_day_msg_mgr.h"
#include "events/signin/event_daily_sign_logic_ctrl.h"
#include "events/common/event_reward_window.h"
#include "events/pass/pass_records.h"
#include "hall/hall_msg_mgr.h"
#include "hall/items_get_window.h"
#include "shop/skin/skin_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/ui_manager.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

using Json = nlohmann::json;
using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::ToastManager;
using Trelm::UIFramwork::UIManager;
using Trelm::UIFramwork::WindowBase;

EventSevenDayLogicCtrl* FindEventSevenDayLogic() {
  return dynamic_cast<EventSevenDayLogicCtrl*>(World::FindLogic("EventSevenDayLogicCtrl"));
}

namespace {

using eventfields::EventAnswer;

// The answer (eventfields::ReadEventAnswer); its server time, when it carries one, sets the
// server clock.
std::optional<EventAnswer> Open(const std::string& text, const char* what) {
  auto a = eventfields::ReadEventAnswer(text, what);
  if (!a) return a;
  // The clock is set before the callers look at the result code, so a refused answer that carries
  // a time still updates it.
  if (auto ms = core::ReadNumber<std::int64_t>(a->j, "currentTimestamp", {0, std::numeric_limits<std::int64_t>::max()},
                                               core::NumberText::Accepted))
    TimeHelper::SetServerTime(*ms);
  return a;
}

template <class R>
std::optional<R> Record(const EventAnswer& a, const char* what) {
  return eventfields::ReadData<R>(a, what);
}


// The value travels as std::int32_t inside std::any, so a listener must cast to exactly that type;
// a cast to another integer type fails.
void Raise(UIEventEnum id, std::int32_t value) { UIEventControl::Dispatch(id, std::any(value)); }

// The second argument is a change and not a new total: callers pass a negative number to lower the
// point.
void SetRedPoint(std::int32_t type, std::int32_t add) {
  if (EventRootDataMgr* root = FindEventRootData()) root->SetRedPointInfoByTypeId(type, add);
}

// The cap keeps the cast from turning a huge size negative, and callers can negate the result
// without overflow.
std::int32_t CountOf(size_t n) {
  return static_cast<std::int32_t>(std::min<size_t>(n, static_cast<size_t>(std::numeric_limits<std::int32_t>::max())));
}

void Report(std::int32_t id, Trelm::UIFramwork::ReportEventType type = Trelm::UIFramwork::ReportEventType::CLICK) {
  if (auto* hall = dynamic_cast<HallMsgMgr*>(World::FindMsg("HallMsgMgr")))
    hall->ReportEvent(id, static_cast<std::int32_t>(type), static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

// Asks the root for the detail again (its own 2 s cooldown applies), then the code's toast.
template <class Request>
void FailedCollect(std::int32_t code, Request request) {
  // The request is a member pointer, so each collect handler names the detail request of its own
  // event. No record or red point is changed on this path; a fresh detail answer brings the record
  // up to date.
  if (EventRootLogicCtrl* root = FindEventRootLogic()) (root->*request)();
  ToastManager::ShowToast(code);
}

// Opens the skin window on the reward's tabs, hiding the pop-up that carried the button.
void GoToWear(std::int32_t one, std::int32_t two, const char* carrier) {
  // The click is reported before any window is looked up, so it counts even when the jump then
  // finds no skin window.
  Report(EventSevenDayLogicCtrl::kGoWearReport);
  UIManager& ui = UIManager::Instance();
  if (WindowBase* w = ui.GetWindw(carrier); w && w->Visible) ui.HideWindow(w);
  auto* skin = dynamic_cast<SkinWindow*>(ui.VisibleWindow("SkinWindow"));
  if (!skin) {
    Debuger::Error("the wear jump finds no skin window");
    return;
  }
  skin->JumpToTab(static_cast<SkinTabelEnum>(one), static_cast<SkinTabelEnum>(two));
}

}  // namespace

void EventSevenDayLogicCtrl::ReportClick(std::int32_t id) { Report(id); }
void EventSevenDayLogicCtrl::ReportExposure(std::int32_t id) {
  Report(id, Trelm::UIFramwork::ReportEventType::EXPOSURE);
}

void EventSevenDayLogicCtrl::OnCreate() {
  eventSevenDayDataMgr = World::GetExitsDataCtrl<EventSevenDayDataMgr>();
  eventSevenDayMsgMgr = World::GetExitsMsg<EventSevenDayMsgMgr>();
  // Hooks go in after both managers are looked up, so an answer can't reach a handler before the
  // pointers are set.
  InstallHooks();
}

void EventSevenDayLogicCtrl::OnDestroy() {}

void EventSevenDayLogicCtrl::InstallHooks() {
  auto life = LifeToken();
  // Wraps a member handler as a plain callback. It captures the token instead of this and looks
  // the controller up when the answer arrives, so an answer that comes after this controller is
  // gone is dropped.
  auto hand = [life](void (EventSevenDayLogicCtrl::*handler)(const std::string&)) {
    return [life, handler](const std::string& answer) {
      if (life.expired()) return;
      if (auto* logic = FindEventSevenDayLogic()) (logic->*handler)(answer);
    };
  };
  EventRootHooks::sevenDayDetailAnswer = hand(&EventSevenDayLogicCtrl::SevenDayDetailCallBack);
  EventRootHooks::sevenRewardDetailAnswer = hand(&EventSevenDayLogicCtrl::SevenRewardDetailCallBack);
  EventRootHooks::levelRewardDetailAnswer = hand(&EventSevenDayLogicCtrl::LevelRewardDetailCallBack);
  // This hook does capture this, so the token is tested first; a controller that is gone gives -1,
  // the same result as having no record.
  RedDotData::sevenDayLockDay = [this, life]() -> std::int32_t { return life.expired() ? -1 : CaculateLockDay(); };
}

// ---- requests ----

void EventSevenDayLogicCtrl::SevenDayCollectRewardRequest(std::int64_t taskId, std::int64_t dateTime) {
  if (eventSevenDayMsgMgr) eventSevenDayMsgMgr->SevenDayCollectRewardRequest(taskId, dateTime);
}
void EventSevenDayLogicCtrl::SevenRewardCollectRewardRequest(std::int64_t taskId, std::int64_t dateTime) {
  if (eventSevenDayMsgMgr) eventSevenDayMsgMgr->SevenRewardCollectRewardRequest(taskId, dateTime);
}
void EventSevenDayLogicCtrl::LevelRewardCollectRewardRequest(std::int32_t levelId) {
  if (eventSevenDayMsgMgr) eventSevenDayMsgMgr->LevelRewardCollectRewardRequest(levelId);
}

// ---- detail answers ----

void EventSevenDayLogicCtrl::SevenDayDetailCallBack(const std::string& text) {
  static constexpr const char* what = "seven-day detail";
  auto a = Open(text, what);
  if (!a || !eventSevenDayDataMgr) return;
  if (a->code != kSuccess) return Debuger::Log("{0}: code {1}; ignored", std::string(what), a->code);
  auto record = Record<SevenDayTaskAllInfo>(*a, what);
  if (!record) return;
  // The record is stored before the two events: the first asks for the page of this type to be
  // shown, the second tells listeners to refresh from the record.
  eventSevenDayDataMgr->sevenDayTaskAllInfo = std::move(*record);
  Raise(UIEventEnum::ShowEventWindow, kSevenDayType);
  UIEventControl::Dispatch(UIEventEnum::SevenDayCollectSuccess);
}

void EventSevenDayLogicCtrl::SevenRewardDetailCallBack(const std::string& text) {
  static constexpr const char* what = "seven-reward detail";
  auto a = Open(text, what);
  if (!a || !eventSevenDayDataMgr) return;
  if (a->code != kSuccess) return Debuger::Log("{0}: code {1}; ignored", std::string(what), a->code);
  auto record = Record<SevenRewardTaskAllInfo>(*a, what);
  if (!record) return;
  eventSevenDayDataMgr->sevenRewardTaskAllInfo = std::move(*record);
  Raise(UIEventEnum::ShowEventWindow, kSevenRewardType);
  // The seven-reward event shares this refresh event with the seven-day tasks, so a listener for
  // either one is also called for the other.
  UIEventControl::Dispatch(UIEventEnum::SevenDayCollectSuccess);
}

void EventSevenDayLogicCtrl::LevelRewardDetailCallBack(const std::string& text) {
  static constexpr const char* what = "level reward list";
  auto a = Open(text, what);
  if (!a || !eventSevenDayDataMgr) return;
  if (a->code != kSuccess) return Debuger::Log("{0}: code {1}; ignored", std::string(what), a->code);
  auto record = Record<EventLevelRewardAllInfo>(*a, what);
  if (!record) return;
  eventSevenDayDataMgr->levelRewardAllInfo = std::move(*record);
  // The answer's current level also becomes the user's stored level.
  if (auto* user = World::GetExitsDataCtrl<UserDataMgr>())
    user->SetLevel(eventSevenDayDataMgr->levelRewardAllInfo->currentLevel);
  // Sorting needs the new receiveLevels, so it follows the store, and it comes before the events
  // so that listeners find the rows in order.
  eventSevenDayDataMgr->SortLevelReward();
  Raise(UIEventEnum::ShowEventWindow, kLevelRewardType);
  UIEventControl::Dispatch(UIEventEnum::LevelRewardCollectSuccess);
}

// ---- collect answers ----

void EventSevenDayLogicCtrl::SevenDayCollectRewardCallBack(const std::string& text) {
  static constexpr const char* what = "seven-day collect";
  auto a = Open(text, what);
  if (!a || !eventSevenDayDataMgr) return;
  if (a->code != kSuccess) return FailedCollect(a->code, &EventRootLogicCtrl::SevenDayDetailRequest);
  auto got = ReadSevenDayCollect(a->data());
  if (!got) return Debuger::Error("{0}: \"data\" is unreadable; nothing changes", std::string(what));
  // Task states change before the red point step, because that step refreshes a red dot whose view
  // of the record carries these states.
  eventSevenDayDataMgr->UpdateAllInfoByRewardList(got->taskIds);
  // The point drops by the number of ids in the answer, so three collected tasks lower it by 3.
  HandleSevenDayRedPointData(CountOf(got->taskIds.size()));
  if (got->hasRewards)
    EventDailySignLogicCtrl::HandleRewardInfo(got->rewards);
  else
    Debuger::Warn("{0}: the answer lists no rewards; nothing to show", std::string(what));
  UIEventControl::Dispatch(UIEventEnum::SevenDayCollectSuccess);
}

void EventSevenDayLogicCtrl::SevenRewardCollectRewardCallBack(const std::string& text) {
  static constexpr const char* what = "seven-reward collect";
  auto a = Open(text, what);
  if (!a || !eventSevenDayDataMgr) return;
  if (a->code != kSuccess) return FailedCollect(a->code, &EventRootLogicCtrl::SevenRewardDetailRequest);
  auto got = ReadSevenRewardCollect(a->data());
  if (!got) return Debuger::Error("{0}: \"data\" is unreadable; nothing changes", std::string(what));
  eventSevenDayDataMgr->UpdateSevenRewardAllInfoByRewardList(got->taskIds);
  HandleSevenRewardRedPointData(CountOf(got->taskIds.size()));
  if (!got->hasRewards) Debuger::Warn("{0}: the answer lists no rewards; nothing to show", std::string(what));
  // None and an empty list differ here: none opens no pop-up, while an empty list still opens one
  // in the hall world.
  HandleRewardInfo(got->hasRewards ? std::optional(got->rewards) : std::nullopt);
  UIEventControl::Dispatch(UIEventEnum::SevenDayCollectSuccess);
}

void EventSevenDayLogicCtrl::LevelRewardCollectRewardCallBack(const std::string& text) {
  static constexpr const char* what = "level reward collect";
  auto a = Open(text, what);
  if (!a || !eventSevenDayDataMgr) return;
  if (a->code != kSuccess) return FailedCollect(a->code, &EventRootLogicCtrl::LevelRewardDetailRequest);
  const Json& data = a->data();
  std::vector<EventRewardInfo> rewards;
  bool hasRewards = false;
  // A missing or non-array "rewards" leaves the flag false, while an empty array sets it. One
  // unreadable entry costs only itself, and the rest are still shown.
  if (auto it = core::FindMemberNoCase(data, "rewards"); it != data.end() && it->is_array()) {
    hasRewards = true;
    for (const Json& e : *it) {
      if (auto r = EventRewardInfo::Read(e))
        rewards.push_back(*r);
      else
        Debuger::Error("{0}: an unreadable reward is left out", std::string(what));
    }
  }
  const std::int32_t level = ParseLevelId(data);
  if (level != -1 && eventSevenDayDataMgr->levelRewardAllInfo) {
    // A level is added only once, so a repeated answer doesn't grow the list. The sort then moves
    // the level's row behind the uncollected ones.
    if (!eventSevenDayDataMgr->IsCollectReward(level)) eventSevenDayDataMgr->levelRewardAllInfo->receiveLevels.push_back(level);
    eventSevenDayDataMgr->SortLevelReward();
  } else if (level == -1) {
    Debuger::Warn("{0}: \"levelId\" is not a level; no level is marked", std::string(what));
  }
  // One answer covers one level, so the point drops by 1, even when the level id could not be
  // read.
  SetRedPoint(kLevelRewardType, -1);
  if (hasRewards)
    EventDailySignLogicCtrl::HandleRewardInfo(rewards);
  else
    Debuger::Warn("{0}: the answer lists no rewards; nothing to show", std::string(what));
  UIEventControl::Dispatch(UIEventEnum::LevelRewardCollectSuccess);
}

// Both 7 and "7" give 7. Since -1 stands for no level, a sent -1 is treated like an unreadable
// one.
std::int32_t EventSevenDayLogicCtrl::ParseLevelId(const Json& data) {
  if (!data.is_object()) return -1;
  auto it = core::FindMemberNoCase(data, "levelId");
  if (it == data.end()) return -1;
  std::optional<std::int32_t> v;
  if (it->is_string())
    v = core::ReadNumberText<std::int32_t>(it->get_ref<const std::string&>(), "levelId");
  else
    v = core::ReadNumberValue<std::int32_t>(*it, "levelId");
  return v.value_or(-1);
}

// ---- red points ----

void EventSevenDayLogicCtrl::HandleSevenDayRedPointData(std::int32_t n) {
  // The count is negated because the root adds the value to the point. Only this event also
  // refreshes a red dot here; the seven-reward one just lowers its point.
  SetRedPoint(kSevenDayType, -n);
  RedDotManager::Instance().RefreshRedDot(RedDotType::SevenDayBase);
}

void EventSevenDayLogicCtrl::HandleSevenRewardRedPointData(std::int32_t n) { SetRedPoint(kSevenRewardType, -n); }

// ---- the seven-reward pop-up ----

std::string EventSevenDayLogicCtrl::ReplaceN(std::string text, const std::string& value) {
  // The search resumes after the inserted value, so a value that itself contains "N" can't loop
  // forever. "Day N" with "4" gives "Day 4". Every capital N is replaced, even inside a word, so
  // the text should use it only as the placeholder.
  for (size_t at = text.find('N'); at != std::string::npos; at = text.find('N', at + value.size()))
    text.replace(at, 1, value);
  return text;
}

void EventSevenDayLogicCtrl::HandleRewardInfo(const std::optional<std::vector<EventRewardSeven>>& rewards) {
  if (!rewards) return;
  bool wear = false;
  std::int32_t one = 0, two = 0;
  for (const EventRewardSeven& r : *rewards)
    if (r.id > kWearableAbove) {
      // With several wearables the last one decides the jump: for ids 2001 and 2005 the tabs come
      // from 2005. Id 2000 itself is not wearable.
      wear = true;
      one = r.oneCategoryId;
      two = r.twoCategoryId;
    }
  if (!WorldManager::IsHallWorld()) return;
  const std::int32_t d = CaculateLockDay();
  // A lock day from 1 to 6 means at least one day is open and another is still to come. It also
  // implies a list of at least seven days, so the index below is in range. The values 0, 7 and -1
  // lead to the plain window.
  if (d >= 1 && d <= 6 && eventSevenDayDataMgr && eventSevenDayDataMgr->sevenRewardTaskAllInfo) {
    // The 0-based lock day is tomorrow's index. With days 0 to 2 open it is 3, so tasks[3] is
    // previewed and the tip shows day 4.
    const std::vector<PassItem> tomorrow = eventSevenDayDataMgr->sevenRewardTaskAllInfo->tasks[static_cast<size_t>(d)].rewards;
    const std::string tip = ReplaceN(LocalizationManager::Instance().GetText(kTomorrowTipKey), std::to_string(d + 1));
    auto* window = UIManager::Instance().PopUpWindow<EventRewardWindow>();
    if (!window) return;
    const std::vector<PassItem> today = PassItemConvert::Convert(
        *rewards, [](const EventRewardSeven& r) { return PassItem(r.id, r.count, r.expireTime); });
    // The jump stays an empty function when nothing is wearable, and the button key is then empty
    // too. The name given to GoToWear must be that of the window opened here, as that is the one
    // it hides.
    std::function<void()> jump;
    if (wear) jump = [one, two] { GoToWear(one, two, "EventRewardWindow"); };
    window->ShowItems(today, tomorrow, &EventSevenDayLogicCtrl::HandleEventRoot, wear ? kGotoWearKey : "", jump, tip);
    return;
  }
  Items items = Items::FromList(
      *rewards,
      [](const EventRewardSeven& r) {
        // A positive expireTime is divided by 1440 in whole numbers, so 4320 becomes 3; zero and
        // negative values pass unchanged. The preview window above gets the undivided value.
        return LimitItem(r.id, r.count, r.expireTime > 0 ? r.expireTime / 1440 : r.expireTime);
      },
      false);
  auto* window = UIManager::Instance().PopUpWindow<ItemsGetWindow>();
  if (!window) return;
  std::function<void()> jump;
  if (wear) jump = [one, two] { GoToWear(one, two, "ItemsGetWindow"); };
  window->ShowItems(items, &EventSevenDayLogicCtrl::HandleEventRoot, "", wear ? kGotoWearKey : "", jump, true);
}

// Takes the first day in list order that still has time left, so the days must be listed by
// ascending unlock time. If days 0 to 3 are open and day 4 is not, the result is 4.
std::int32_t EventSevenDayLogicCtrl::CaculateLockDay() const {
  if (!eventSevenDayDataMgr || !eventSevenDayDataMgr->sevenRewardTaskAllInfo) return -1;
  const auto& days = eventSevenDayDataMgr->sevenRewardTaskAllInfo->tasks;
  if (days.size() <= 6) return -1;
  for (size_t i = 0; i < days.size(); ++i)
    if (TimeHelper::GetLeftTime(days[i].unlockTime) > 0) return static_cast<std::int32_t>(i);
  return 7;
}

std::int32_t EventSevenDayLogicCtrl::DisplayDayNumber() const {
  if (!eventSevenDayDataMgr || !eventSevenDayDataMgr->sevenRewardTaskAllInfo) return -1;
  const auto& days = eventSevenDayDataMgr->sevenRewardTaskAllInfo->tasks;
  if (days.size() < 7) return -1;
  for (size_t i = 0; i < days.size(); ++i)
    if (days[i].state == 1) return static_cast<std::int32_t>(i);
  // With nothing to collect, the day before the first locked one is chosen: lock day 4 gives 3,
  // and 7 (none locked) gives 6, the last index of a seven-day list. If even the first day is
  // locked, the result is -1.
  return CaculateLockDay() - 1;
}

// Being static, it can be handed to the pop-ups as a plain function that doesn't depend on this
// controller still existing when they close.
void EventSevenDayLogicCtrl::HandleEventRoot() {
  WindowBase* root = UIManager::Instance().GetWindw("EventRootWindow");
  if (root && root->Visible) root->SetMaskVisible(true);
}

}  // namespace Game::Hall
