/*
 * Applies the server's answers about daily tasks to the held set, then announces the change so
 * that open pages redraw. A request goes out through the message manager and its answer returns as
 * raw text to the matching callback, which parses it, checks the code, updates the data manager,
 * adjusts the red point and dispatches DailyTaskCollectSuccess. The data must be updated before
 * that dispatch, because listeners read the data manager and get no payload. A refused action
 * shows a toast and, with one exception, fetches the whole set again.
 */
#include "events/tasks/event_daily_task_logic_ctrl.h"

#include <vector>

#include "account/user_msg_mgr.h"
#include "core/log/debuger.h"
#include "core/util/items.h"
#include "core/world_manager.h"
#include "events/common/event_record_fields.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_hooks.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/signin/event_daily_sign_logic_ctrl.h"
#include "events/tasks/event_daily_task_data_mgr.h"
#include "events/tasks/event_daily_task_msg_mgr.h"
#include "hall/toast_reward.h"
#include "net/http_helper.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"

namespace Game::Hall {

using namespace eventfields;

namespace {

constexpr int32_t kSuccess = 200;

// Used after a refused action, when the held set may no longer match the server's. The new set
// replaces the held one in DailyTaskDetailCallBack.
void AskForTheSet() {
  if (EventRootLogicCtrl* root = FindEventRootLogic()) root->DailyTaskDetailRequest();
}

// `data.rewards` and the id list `data.<idsKey>` of a collect answer; none (one line) when the
// answer has no data object or they do not read.
struct Collected {
  std::vector<EventRewardInfo> rewards;
  // Task ids or milestone point values, depending on the key given to ReadCollected.
  std::vector<int64_t> ids;
};
// Both lists are read into a local before anything is returned, so a bad second list cannot leave
// the caller with half an answer applied. `what` only names the action in the log.
std::optional<Collected> ReadCollected(const EventAnswer& answer, const char* idsKey, const char* what) {
  const nlohmann::json& data = answer.data();
  if (!data.is_object()) {
    Debuger::Error("{0}: the answer has no data object; nothing changes", std::string(what));
    return std::nullopt;
  }
  Collected c;
  // A field of the wrong JSON type throws; caught here, it costs one log line and the callers stop
  // before touching data or red point.
  try {
    ListField(data, "rewards", c.rewards);
    ListField(data, idsKey, c.ids);
  } catch (const nlohmann::json::exception& e) {
    Debuger::Error("{0}: {1}; nothing changes", std::string(what), std::string(e.what()));
    return std::nullopt;
  }
  return c;
}

void ShowRewardToast(const std::vector<EventRewardInfo>& rewards) {
  // Answers arrive asynchronously, so the current world is tested at display time.
  if (!WorldManager::IsHallWorld()) return;
  std::vector<PassItem> items;
  for (const EventRewardInfo& r : rewards) items.emplace_back(r.id, r.count);
  ToastRewardManager::ShowRewards(items);
}

// The toast is chosen by the answer's code alone.
void Refused(int32_t code) { Trelm::UIFramwork::ToastManager::ShowToast(code); }

}  // namespace

// The managers are looked up once and may be null, hence the tests before each use. The hook lives
// outside this object and OnDestroy does not clear it, so it holds a life token and does nothing
// once that has expired.
void EventDailyTaskLogicCtrl::OnCreate() {
  dataMgr = World::GetExitsDataCtrl<EventDailyTaskDataMgr>();
  msgMgr = World::GetExitsMsg<EventDailyTaskMsgMgr>();
  auto life = LifeToken();
  EventRootHooks::dailyTaskDetailAnswer = [this, life](const std::string& answer) {
    if (!life.expired()) DailyTaskDetailCallBack(answer);
  };
}

// Handles both the first load and the reload after a refusal. An unreadable or unsuccessful answer
// leaves the held set as it was and opens nothing.
void EventDailyTaskLogicCtrl::DailyTaskDetailCallBack(const std::string& text) {
  auto answer = ReadEventAnswer(text, "daily task detail");
  if (!answer || answer->code != kSuccess) return;
  auto set = ReadData<DailyTaskAllInfo>(*answer, "daily task detail");
  if (!set) return;
  // A short milestone list is still stored: the task list can be drawn without it. The size must
  // be read before the set is moved away below.
  if (set->expRewards.size() < 4)
    Debuger::Warn("daily task detail: {0} milestones where the page shows four; the bar is left as it is",
                  set->expRewards.size());
  if (dataMgr) {
    dataMgr->dailyTaskAllInfo = std::move(*set);
    dataMgr->SortDailyTask();
  }
  // The first event asks for the daily-task page, the second makes a page that is already
  // listening redraw from the new set.
  UIEventControl::Dispatch(UIEventEnum::ShowEventWindow, kDailyTaskKind);
  UIEventControl::Dispatch(UIEventEnum::DailyTaskCollectSuccess);
}

void EventDailyTaskLogicCtrl::DailyTaskCollectAllRewardCallBack(const std::string& text) {
  auto answer = ReadEventAnswer(text, "daily task collect-all");
  if (!answer) return;
  if (answer->code != kSuccess) {
    // With nothing to collect the set is not fetched again, but the toast still appears.
    if (answer->code != kNothingToCollect) AskForTheSet();
    Refused(answer->code);
    return;
  }
  auto got = ReadCollected(*answer, "taskIds", "daily task collect-all");
  if (!got) return;
  // The update may raise the red point for milestones newly reached, and the next call lowers it
  // by the tasks collected. Three tasks that reach one new milestone give +1 and then -3, a net
  // change of -2.
  if (dataMgr) dataMgr->UpdateAllInfoByRewardList(got->rewards, got->ids);
  HandleRedPointData(static_cast<int32_t>(got->ids.size()));
  EventDailySignLogicCtrl::HandleRewardInfo(got->rewards);
  UIEventControl::Dispatch(UIEventEnum::DailyTaskCollectSuccess);
}

void EventDailyTaskLogicCtrl::DailyTaskCollectTaskRewardCallBack(const std::string& text) {
  // Through the HTTP client's redaction: the answer is outside text.
  Debuger::Error("daily task collect: {0}", HttpHelper::RedactForLog(text));
  auto answer = ReadEventAnswer(text, "daily task collect");
  if (!answer) return;
  if (answer->code != kSuccess) {
    // Unlike collect-all, every refusal here fetches the set again.
    AskForTheSet();
    Refused(answer->code);
    return;
  }
  auto got = ReadCollected(*answer, "taskIds", "daily task collect");
  if (!got) return;
  if (dataMgr) dataMgr->UpdateAllInfoByRewardList(got->rewards, got->ids);
  HandleRedPointData(static_cast<int32_t>(got->ids.size()));
  ShowRewardToast(got->rewards);
  UIEventControl::Dispatch(UIEventEnum::DailyTaskCollectSuccess);
}

// The id list comes from "exps" and holds milestone point values, so it goes to UpdateExpInfo and
// not to the task update. Each value listed takes one off the red point.
void EventDailyTaskLogicCtrl::DailyTaskCollectExpRewardCallBack(const std::string& text) {
  auto answer = ReadEventAnswer(text, "daily task milestone");
  if (!answer) return;
  if (answer->code != kSuccess) {
    AskForTheSet();
    Refused(answer->code);
    return;
  }
  auto got = ReadCollected(*answer, "exps", "daily task milestone");
  if (!got) return;
  if (dataMgr) dataMgr->UpdateExpInfo(got->ids);
  HandleRedPointData(static_cast<int32_t>(got->ids.size()));
  ShowRewardToast(got->rewards);
  UIEventControl::Dispatch(UIEventEnum::DailyTaskCollectSuccess);
}

void EventDailyTaskLogicCtrl::DailyTaskRefreshTaskCallBack(const std::string& text) {
  // The diamonds may have been spent whatever the answer says.
  if (UserMsgMgr* user = World::GetExitsMsg<UserMsgMgr>()) user->SendRefershFlushCurrency();
  auto answer = ReadEventAnswer(text, "daily task refresh");
  if (!answer) return;
  if (answer->code != kSuccess) {
    AskForTheSet();
    Refused(answer->code);
    return;
  }
  // Here the data object is itself the replacement task. Nothing has been collected, so the red
  // point is not touched.
  auto task = ReadData<DailyTaskContentInfo>(*answer, "daily task refresh");
  if (!task) return;
  if (dataMgr) dataMgr->ReFreshOneTaskInfo(*task);
  Trelm::UIFramwork::ToastManager::ShowToast("RefreshSuccess", true);
  UIEventControl::Dispatch(UIEventEnum::DailyTaskCollectSuccess);
}

// The date sent is that of the held set, not the device's current day, so the request names the
// day whose tasks the player sees.
void EventDailyTaskLogicCtrl::DailyTaskCollectAllRewardRequest() {
  if (!dataMgr || !dataMgr->dailyTaskAllInfo || !msgMgr) return;
  msgMgr->DailyTaskCollectAllRewardRequest(dataMgr->dailyTaskAllInfo->date);
}

void EventDailyTaskLogicCtrl::DailyTaskCollectExpRewardRequest(int64_t exp) {
  if (!dataMgr || !dataMgr->dailyTaskAllInfo || !msgMgr) return;
  msgMgr->DailyTaskCollectExpRewardRequest(exp, dataMgr->dailyTaskAllInfo->date);
}

// The caller supplies the date, so this works from the message manager alone and needs no held
// set.
void EventDailyTaskLogicCtrl::DailyTaskCollectTaskRewardRequest(int64_t taskId, int64_t dateTime) {
  if (msgMgr) msgMgr->DailyTaskCollectTaskRewardRequest(taskId, dateTime);
}

void EventDailyTaskLogicCtrl::DailyTaskRefreshTaskRequest(int64_t taskId, int64_t dateTime) {
  if (msgMgr) msgMgr->DailyTaskRefreshTaskRequest(taskId, dateTime);
}

// SetRedPointInfoByTypeId takes a change, not a total, hence the minus sign: 2 collected is passed
// as -2.
void EventDailyTaskLogicCtrl::HandleRedPointData(int32_t rewardCount) {
  if (EventRootDataMgr* root = FindEventRootData()) root->SetRedPointInfoByTypeId(kDailyTaskKind, -rewardCount);
}

// Null when no such logic exists, since dynamic_cast of a null pointer gives null. Callers must
// test the result.
EventDailyTaskLogicCtrl* FindEventDailyTaskLogic() {
  return dynamic_cast<EventDailyTaskLogicCtrl*>(World::FindLogic("EventDailyTaskLogicCtrl"));
}

}  // namespace Game::Hall
