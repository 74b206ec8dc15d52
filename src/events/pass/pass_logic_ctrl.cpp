/*
 * Turns the pass service's JSON answers into state in PassDataMgr and raises UI events so the
 * windows redraw from it. A handler opens the answer, drops it with a log line or shows a toast
 * when it cannot be used, reads the typed record and then changes the shared state. The detail
 * answer replaces Info as a whole, while claim and purchase answers patch Info and RedPoint and
 * therefore need both to be present. Lists derived from Info, such as BuyItems and TaskInfo, are
 * copies and have to be rebuilt when their source changes. The helpers that build them use dataMgr
 * unchecked, so their callers test it first.
 */
#include "events/pass/pass_logic_ctrl.h"

#include <algorithm>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/type_manager.h"
#include "core/util/json_fields.h"
#include "engine/outside_text.h"
#include "events/pass/pass_data_mgr.h"
#include "events/pass/pass_msg_mgr.h"
#include "events/tasks/task_goto_manager.h"
#include "hall/hall_world.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

using nlohmann::json;
using Trelm::UIFramwork::ToastManager;

namespace {

// The data pointer leads into root of the same Answer and is good only as long as that object
// lives. Moving an Answer keeps it valid, because the json value hands over its heap storage, but
// the pointer in a copy would still lead into the source.
struct Answer {
  json root;
  std::int32_t code = 0;
  std::optional<std::int64_t> now;
  const json* data = nullptr;
};

// The answer's code, server time and "data"; none, with one log line, when it is not a JSON
// object with an integer "resultCode".
std::optional<Answer> Open(const std::string& text, const char* what) {
  Answer a;
  a.root = engine::ParseOutsideJson(text, what);
  if (!a.root.is_object()) {
    Debuger::Error("{0}: the answer is not a JSON object; dropped", what);
    return std::nullopt;
  }
  auto code = core::ResultCode(a.root);
  if (!code) {
    Debuger::Error("{0}: the answer carries no integer resultCode; dropped", what);
    return std::nullopt;
  }
  a.code = *code;
  // Stays empty when the answer has no usable timestamp. Most handlers then keep the last known
  // SysTime.
  a.now = core::ReadNumber<std::int64_t>(a.root, "currentTimestamp");
  auto d = a.root.find("data");
  if (d != a.root.end()) a.data = &*d;
  return a;
}

// The answer's "data" as the record R; none, with one log line, when it is missing or unreadable.
template <class R>
std::optional<R> Data(const Answer& a, const char* what) {
  // An explicit null counts as missing, so Read is not handed one.
  if (!a.data || a.data->is_null()) {
    Debuger::Error("{0}: the answer carries no \"data\"; dropped", what);
    return std::nullopt;
  }
  // Read may throw on a missing or mistyped field. Only json exceptions are turned into a dropped
  // answer; others pass through to the caller.
  try {
    return R::Read(*a.data);
  } catch (const json::exception& e) {
    Debuger::Error("{0}: \"data\" is unreadable ({1}); dropped", what, std::string(e.what()));
    return std::nullopt;
  }
}

bool Contains(const std::vector<std::int32_t>& v, std::int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

void AddOnce(std::vector<std::int32_t>& v, std::int32_t x) {
  if (!Contains(v, x)) v.push_back(x);
}

// A union that keeps the order of the target: 1, 2 joined with 2, 3 gives 1, 2, 3.
void AddMissing(std::vector<std::int32_t>& into, const std::vector<std::int32_t>& from) {
  for (std::int32_t x : from) AddOnce(into, x);
}

// The sort is stable, so tasks that TaskBefore ranks as equal keep the order they had.
void SortTasks(std::vector<Tasks>& tasks) { std::stable_sort(tasks.begin(), tasks.end(), PassLogicCtrl::TaskBefore); }

// The value travels as a std::any holding a std::int32_t, so a listener has to cast to exactly
// that type.
void Raise(UIEventEnum id, std::int32_t value) { UIEventControl::Dispatch(id, std::any(value)); }

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// The result may be null, which is why the handlers test dataMgr before using it.
void PassLogicCtrl::OnCreate() { dataMgr = World::GetExitsDataCtrl<PassDataMgr>(); }

void PassLogicCtrl::OnDestroy() {}

// Higher states come first, so claimable tasks (1) precede unfinished (0) and claimed ones (-1).
// Within a state, tasks with rewards precede those without, and then the smaller first reward
// count wins. Two tasks without rewards compare as equal, which keeps the ordering valid for the
// sort and keeps front() away from an empty list.
bool PassLogicCtrl::TaskBefore(const Tasks& a, const Tasks& b) {
  if (a.state != b.state) return a.state > b.state;
  const bool ra = !a.rewards.empty(), rb = !b.rewards.empty();
  if (ra != rb) return ra;
  if (!ra) return false;
  return a.rewards.front().count < b.rewards.front().count;
}

void PassLogicCtrl::RaiseRedPoint() {
  if (dataMgr && dataMgr->RedPoint)
    UIEventControl::Dispatch(UIEventEnum::PassRedpoint, std::any(ToHallRedPoint(*dataMgr->RedPoint)));
}

void PassLogicCtrl::ErrorPath(std::int32_t code) {
  ToastManager::ShowToast(code);
  // A closed season also clears the stored show flag and announces it at once, without waiting for
  // the next red point answer.
  if (code == kSeasonClosed && dataMgr && dataMgr->RedPoint) {
    dataMgr->RedPoint->show = false;
    RaiseRedPoint();
  }
}

void PassLogicCtrl::HandlePassRedDot(const std::string& text) {
  static constexpr const char* what = "pass redPoint";
  auto a = Open(text, what);
  if (!a || !dataMgr) return;
  // This code ends the handling without a toast and leaves the stored red point as it is.
  if (a->code == kRedDotNothing) return;
  if (a->code != kSuccess) return ToastManager::ShowToast(a->code);
  auto rp = Data<PassRedPointRecord>(*a, what);
  if (!rp) return;
  const std::int64_t now = a->now.value_or(dataMgr->SysTime);
  dataMgr->RedPoint = *rp;
  dataMgr->SysTime = now;
  // The award time includes both ends: with an endTime of 100 and a closeTime of 200, the times
  // 100 and 200 count, while 99 and 201 do not.
  dataMgr->IsAwardTime = rp->endTime <= now && now <= rp->closeTime;
  RaiseRedPoint();
}

// Notes what the current Info holds as claimed: the groups in state -1 and the received levels.
// HandleDataDiff puts these marks onto the detail that replaces it, so an answer that lags behind
// a claim does not make the reward claimable again. The lists are cleared first and end up empty
// when there is no Info.
void PassLogicCtrl::HandleReceive() {
  PassDataMgr& d = *dataMgr;
  d.ReceiveCycleTaskIds.clear();
  d.ReceiveWeeklyTaskIds.clear();
  d.ReceiveFreeLevels.clear();
  d.ReceivePayLevels.clear();
  if (d.Info) {
    for (const Tasks& t : d.Info->cycleTask)
      if (t.state == -1) AddOnce(d.ReceiveCycleTaskIds, t.groupId);
    for (const Tasks& t : d.Info->weeklyTasks)
      if (t.state == -1) AddOnce(d.ReceiveWeeklyTaskIds, t.groupId);
    AddMissing(d.ReceiveFreeLevels, d.Info->receiveRewardFreeLevels);
    AddMissing(d.ReceivePayLevels, d.Info->receiveRewardPayLevels);
  }
  Debuger::Log("ReceiveDailyTaskIds:{0}", d.ReceiveCycleTaskIds.size());
  Debuger::Log("ReceiveWeeklyTaskIds:{0}", d.ReceiveWeeklyTaskIds.size());
  Debuger::Log("ReceiveFreeLevels:{0}", d.ReceiveFreeLevels.size());
  Debuger::Log("ReceivePayLevels:{0}", d.ReceivePayLevels.size());
}

// Carries the noted claims over to the new Info. It only adds marks: noted levels 1 and 2 with an
// answer listing 1 give both, and a noted task goes to -1 whatever state the answer gave it. It
// must run before the tasks are sorted and copied, as both depend on the state.
void PassLogicCtrl::HandleDataDiff() {
  PassDataMgr& d = *dataMgr;
  if (!d.Info) return;
  AddMissing(d.Info->receiveRewardFreeLevels, d.ReceiveFreeLevels);
  AddMissing(d.Info->receiveRewardPayLevels, d.ReceivePayLevels);
  for (Tasks& t : d.Info->weeklyTasks)
    if (Contains(d.ReceiveWeeklyTaskIds, t.groupId)) t.state = -1;
  for (Tasks& t : d.Info->cycleTask)
    if (Contains(d.ReceiveCycleTaskIds, t.groupId)) t.state = -1;
}

// Gathers the paid rewards of the rows up to the current level, whether or not they have been
// received. The header row from HandlePassInfo passes the level test too but carries no rewards.
// Needs a new run whenever Info->level changes.
void PassLogicCtrl::GetLessLevelPayItems() {
  PassDataMgr& d = *dataMgr;
  d.BuyItems.clear();
  if (!d.Info) return;
  for (const LevelRewards& row : d.Info->levelRewards)
    if (row.level <= d.Info->level) d.BuyItems.insert(d.BuyItems.end(), row.payRewards.begin(), row.payRewards.end());
}

// Flattens both task lists into one, with an empty record marked by its groupId ahead of each.
// Three weekly and two cycle tasks give seven entries, with the cycle header at index 4. The
// entries are copies, so a change of state or order in Info shows only after another run.
void PassLogicCtrl::HandleTaskInfo() {
  PassDataMgr& d = *dataMgr;
  d.TaskInfo.clear();
  if (!d.Info) return;
  Tasks weeklyHeader;
  weeklyHeader.groupId = kWeeklyHeaderId;
  Tasks cycleHeader;
  cycleHeader.groupId = kCycleHeaderId;
  d.TaskInfo.push_back(weeklyHeader);
  d.TaskInfo.insert(d.TaskInfo.end(), d.Info->weeklyTasks.begin(), d.Info->weeklyTasks.end());
  d.TaskInfo.push_back(cycleHeader);
  d.TaskInfo.insert(d.TaskInfo.end(), d.Info->cycleTask.begin(), d.Info->cycleTask.end());
}

void PassLogicCtrl::HandlePassInfo(const std::string& text) {
  static constexpr const char* what = "pass detail";
  auto a = Open(text, what);
  if (!a || !dataMgr) return;
  if (a->code != kSuccess) return ErrorPath(a->code);
  auto info = Data<PassDataClass>(*a, what);
  if (!info) return;
  PassDataMgr& d = *dataMgr;
  // Reads the old Info, so it has to run before the new one is moved in below. Standing after the
  // early returns, it leaves the noted claims alone when an answer is dropped.
  HandleReceive();
  const std::int64_t now = a->now.value_or(d.SysTime);
  // A level the service lists twice is shown once (its first row).
  {
    std::set<std::int32_t> seen;
    std::vector<std::int32_t> repeated;
    std::vector<LevelRewards> rows;
    // Leaves room for the box and header rows that are appended further down.
    rows.reserve(info->levelRewards.size() + 2);
    for (LevelRewards& row : info->levelRewards) {
      if (seen.insert(row.level).second)
        rows.push_back(std::move(row));
      else
        repeated.push_back(row.level);
    }
    if (!repeated.empty()) {
      std::string list;
      for (std::int32_t l : repeated) list += (list.empty() ? "" : ",") + std::to_string(l);
      Debuger::Warn("{0}: repeated level rows dropped: {1}", what, list);
    }
    info->levelRewards = std::move(rows);
  }
  d.Info = std::move(*info);
  if (d.RedPoint) {
    d.RedPoint->levelRewardReceive = d.Info->levelRewardReceive;
    d.RedPoint->cycleTaskRewardReceive = d.Info->cycleTaskRewardReceive;
    d.RedPoint->weekTaskRewardReceive = d.Info->weekTaskRewardReceive;
  }
  HandleDataDiff();
  // The bounds are taken before the box and header rows are added, since those two derive their
  // levels from them.
  for (LevelRewards& row : d.Info->levelRewards) {
    d.MaxLevel = std::max(d.MaxLevel, row.level);
    d.MinLevel = std::min(d.MinLevel, row.level);
    ConvertToDays(row.freeRewards);
    ConvertToDays(row.payRewards);
  }
  // Two rows without rewards frame the list. With levels 1 to 50 the header gets 0 and the box 51,
  // so the sort puts them first and last. GetCanGetIndex recognises them by the same two values.
  LevelRewards box;
  box.level = d.MaxLevel + 1;
  LevelRewards header;
  header.level = d.MinLevel - 1;
  d.Info->levelRewards.push_back(box);
  d.Info->levelRewards.push_back(header);
  std::stable_sort(d.Info->levelRewards.begin(), d.Info->levelRewards.end(),
                   [](const LevelRewards& x, const LevelRewards& y) { return x.level < y.level; });
  GetLessLevelPayItems();
  // Both sorts follow HandleDataDiff, which may have changed states, and precede HandleTaskInfo,
  // which copies the lists in their final order.
  SortTasks(d.Info->cycleTask);
  SortTasks(d.Info->weeklyTasks);
  HandleTaskInfo();
  d.IsAwardTime = d.Info->endTime <= now && now <= d.Info->closeTime;
  // A fresh detail ends the state that HandleBuyValueChange sets after a purchase.
  d.IsBuying = false;
  d.SysTime = now;
  UIEventControl::Dispatch(UIEventEnum::PassDataInfo);
}

void PassLogicCtrl::HandlePassPayInfo(const std::string& text) {
  static constexpr const char* what = "pass payDetail";
  // Raised before the answer is looked at, so listeners hear of it even when the answer is an
  // error or unreadable.
  UIEventControl::Dispatch(UIEventEnum::PassResetBtnState);
  auto a = Open(text, what);
  if (!a || !dataMgr) return;
  if (a->code != kSuccess) return ErrorPath(a->code);
  auto pay = Data<PassPayDetail>(*a, what);
  if (!pay) return;
  dataMgr->SysTime = a->now.value_or(dataMgr->SysTime);
  dataMgr->PayInfo = std::move(*pay);
  UIEventControl::Dispatch(UIEventEnum::PassPayInfo);
}

namespace {
// Whether a claim answer finds the records it changes; otherwise one log line.
bool HaveRecords(const PassDataMgr& d, const char* what) {
  if (d.RedPoint && d.Info) return true;
  Debuger::Warn("{0}: the answer came before the red point and the detail; only the server time is kept", what);
  return false;
}
}  // namespace

void PassLogicCtrl::HandleGetLevel(const std::string& text) { HandleRewardClaim(text, "pass level reward", true); }

// A level or box claim: the rewards in days, the red point and the box from the answer; a level
// claim also adds the levels it received.
void PassLogicCtrl::HandleRewardClaim(const std::string& text, const char* what, bool levels) {
  auto a = Open(text, what);
  if (!a || !dataMgr) return;
  if (a->code != kSuccess) return ErrorPath(a->code);
  PassDataMgr& d = *dataMgr;
  d.SysTime = a->now.value_or(d.SysTime);
  if (!HaveRecords(d, what)) return;
  auto got = Data<PassGetReward>(*a, what);
  if (!got) return;
  ConvertToDays(got->rewards);
  d.GetItems = std::move(got->rewards);
  const PassChangeValue& v = got->rewardInfo;
  if (levels) {
    // Merged instead of replaced, so levels already marked as received stay marked.
    AddMissing(d.Info->receiveRewardFreeLevels, v.receiveRewardFreeLevels);
    AddMissing(d.Info->receiveRewardPayLevels, v.receiveRewardPayLevels);
  }
  d.RedPoint->hasPoint = v.hasPoint;
  d.RedPoint->count = v.count;
  d.RedPoint->levelRewardReceive = v.levelRewardReceive;
  d.Info->boxGold = v.boxGold;
  // Comes after GetItems and the records are filled, so listeners can read them. The value tells
  // the cases apart: 2 for a level or box claim, the task type from HandleGetTask, 3 after a
  // purchase.
  Raise(UIEventEnum::PassGetRewards, 2);
  RaiseRedPoint();
}

void PassLogicCtrl::HandleGetTask(const std::string& text) {
  static constexpr const char* what = "pass task reward";
  auto a = Open(text, what);
  if (!a || !dataMgr) return;
  // An ended task period gives no toast but the same event and value that HandleGetServerTime
  // raises for an expired task.
  if (a->code == kTaskPeriodOver) return Raise(UIEventEnum::PassHandleTimeOut, 3);
  if (a->code != kSuccess) return ErrorPath(a->code);
  PassDataMgr& d = *dataMgr;
  d.SysTime = a->now.value_or(d.SysTime);
  if (!HaveRecords(d, what)) return;
  auto got = Data<PassTaskGet>(*a, what);
  if (!got) return;
  const PassChangeValue& v = got->rewardInfo;
  d.RedPoint->count = v.count;
  d.RedPoint->hasPoint = v.hasPoint;
  d.RedPoint->level = v.level;
  d.Info->boxGold = v.boxGold;
  d.Info->exp = v.exp;
  d.Info->level = v.level;
  d.RedPoint->cycleTaskRewardReceive = v.cycleTaskRewardReceive;
  d.RedPoint->levelRewardReceive = v.levelRewardReceive;
  d.RedPoint->weekTaskRewardReceive = v.weekTaskRewardReceive;
  // A taskType of 0 means the cycle list and other values the weekly one. It is taken by reference
  // so that the claimed marks land in Info itself.
  std::vector<Tasks>& list = got->taskType == 0 ? d.Info->cycleTask : d.Info->weeklyTasks;
  for (Tasks& t : list)
    if (Contains(got->taskIds, t.groupId)) t.state = -1;
  // The level may have risen and states have changed, so the derived lists are rebuilt in the same
  // order as after a detail: sort first, then copy.
  GetLessLevelPayItems();
  SortTasks(d.Info->cycleTask);
  SortTasks(d.Info->weeklyTasks);
  HandleTaskInfo();
  Raise(UIEventEnum::PassGetRewards, got->taskType);
  RaiseRedPoint();
}

void PassLogicCtrl::HandleGetBoxGold(const std::string& text) { HandleRewardClaim(text, "pass box gold", false); }

void PassLogicCtrl::HandleBuyValueChange(const std::string& text) {
  static constexpr const char* what = "pass rewardReceiveInfo";
  auto a = Open(text, what);
  if (!a || !dataMgr) return;
  if (a->code != kSuccess) return ToastManager::ShowToast(a->code);
  PassDataMgr& d = *dataMgr;
  d.SysTime = a->now.value_or(d.SysTime);
  if (!HaveRecords(d, what)) return;
  auto v = Data<PassChangeValue>(*a, what);
  if (!v) return;
  d.Info->boxGold = v->boxGold;
  d.RedPoint->count = v->count;
  d.RedPoint->hasPoint = v->hasPoint;
  d.RedPoint->level = v->level;
  d.Info->exp = v->exp;
  // The purchase flag is held in both records and must change in both, or the level rows and the
  // red point would disagree.
  d.Info->hasBuy = v->hasBuy;
  d.RedPoint->hasBuy = v->hasBuy;
  d.Info->level = v->level;
  d.RedPoint->levelRewardReceive = v->levelRewardReceive;
  d.IsBuying = true;
  GetLessLevelPayItems();
  Raise(UIEventEnum::PassGetRewards, 3);
  RaiseRedPoint();
}

// Serves several kinds of request, told apart by the arguments. A purchase check wins and raises
// PassGetServerTime. Otherwise a click of 1 or more is passed on with the time-out event. What
// remains jumps to the task while the time is before expireTime, and raises the time-out with 3
// from expireTime on.
void PassLogicCtrl::HandleGetServerTime(const std::string& text, bool isbuy, std::int64_t expireTime,
                                        std::int32_t taskConditionId, std::int32_t click) {
  static constexpr const char* what = "server time";
  auto a = Open(text, what);
  if (!a || !dataMgr) return;
  if (a->code != kSuccess) return ToastManager::ShowToast(a->code);
  // The time is what this answer is for, so there is no falling back on SysTime as in the other
  // handlers.
  if (!a->now) {
    Debuger::Error("{0}: the answer carries no currentTimestamp; dropped", what);
    return;
  }
  PassDataMgr& d = *dataMgr;
  const std::int64_t now = *a->now;
  if (d.RedPoint) {
    // Only a time past closeTime hides the red point; at closeTime itself the award time still
    // holds.
    if (now > d.RedPoint->closeTime) {
      d.RedPoint->show = false;
      RaiseRedPoint();
    }
    d.IsAwardTime = d.RedPoint->endTime <= now && now <= d.RedPoint->closeTime;
  } else {
    Debuger::Warn("{0}: no red point yet; the award time stays as it was", what);
  }
  d.SysTime = now;
  Debuger::Log("isbuy:{0}   click:{1}   IsAwardTime:{2}", TrueFalse(isbuy), click, TrueFalse(d.IsAwardTime));
  if (isbuy) {
    UIEventControl::Dispatch(UIEventEnum::PassGetServerTime);
  } else if (click >= 1) {
    Raise(UIEventEnum::PassHandleTimeOut, click);
  } else if (now < expireTime) {
    if (auto* jump = TaskGotoManager::Instance())
      jump->GotoTask(taskConditionId, kPassWindowName);
    else
      Debuger::Error("{0}: no task jump; task {1} not reached", what, taskConditionId);
  } else {
    Raise(UIEventEnum::PassHandleTimeOut, 3);
  }
}

// Finds the row to start from and returns an index three rows above it, but not below 0. With the
// header at index 0 and level 1 at index 1, a first unclaimed free level of 10 gives 7, and one of
// 2 gives 0. Without Info the result is 0.
std::int32_t PassLogicCtrl::GetCanGetIndex() const {
  if (!dataMgr || !dataMgr->Info) return 0;
  const PassDataMgr& d = *dataMgr;
  const PassDataClass& info = *d.Info;
  std::int32_t freeIndex = -1, payIndex = -1;
  const auto& rows = info.levelRewards;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(rows.size()); ++i) {
    const std::int32_t level = rows[i].level;
    if (level == d.MinLevel - 1 || level == d.MaxLevel + 1) continue;  // the header and the box
    if (level > info.level) continue;
    if (freeIndex < 0 && !Contains(info.receiveRewardFreeLevels, level)) freeIndex = i;
    if (payIndex < 0 && info.hasBuy && !Contains(info.receiveRewardPayLevels, level)) payIndex = i;
  }
  // A free reward is preferred even when a paid one waits on an earlier row. With neither, a
  // boxGold of 0 or more selects the end of the list, one past the last index before the three
  // rows are taken off.
  std::int32_t index;
  if (freeIndex >= 0)
    index = freeIndex;
  else if (payIndex >= 0)
    index = payIndex;
  else if (info.boxGold >= 0)
    index = static_cast<std::int32_t>(rows.size());
  else
    index = info.level;
  if (index == 0) index = info.level;
  const std::int32_t result = std::max(index - 3, 0);
  Debuger::Log("FreeIndex:{0}   PayIndex:{1}  index:{2}", freeIndex, payIndex, result);
  return result;
}

// Does nothing when called, but a reference to it makes the linker take this object file from a
// static library, along with the class list below.
void LinkPassWorld() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::PassDataMgr, Game::Hall::PassMsgMgr, Game::Hall::PassLogicCtrl);
