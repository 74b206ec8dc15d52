/*
 * Keeps the activity lists in memory, answers queries over them and changes red-point counts in
 * place, refreshing the red dots that depend on them. An absent list is a state of its own, apart
 * from an empty one, and every query checks for it first. The counting rules themselves are left
 * to RedDotData, which is handed a converted copy of the entries.
 */
#include "events/root/event_root_data_mgr.h"

#include <algorithm>
#include <limits>

#include "core/log/debuger.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

namespace {

constexpr int32_t kSevenReward = static_cast<int32_t>(EventWindowName::EventSevenRewardWindow);
constexpr int32_t kDailyTask = static_cast<int32_t>(EventWindowName::EventDailyTaskWindow);

// count + add within int32, never below 0.
int32_t AddFloored(int32_t count, int32_t add) {
  // Summed in 64 bits because the int32 sum could overflow: 2 with -5 gives 0, and 2147483647 with
  // 1 stays 2147483647.
  const int64_t sum = static_cast<int64_t>(count) + add;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

// The kept entries as the red-dot rule reads them; a negative count counts as 0.
std::vector<RedDotData::EventRedPoint> ForRule(const std::vector<EventRedPoint>& list) {
  std::vector<RedDotData::EventRedPoint> out;
  out.reserve(list.size());
  // The floor applies to the copy only; the kept entry is not changed by a query.
  for (const auto& p : list) out.push_back({std::max(p.count, 0), p.id, p.itemType});
  return out;
}

void Refresh(RedDotType type) { RedDotManager::Instance().RefreshRedDot(type); }

}  // namespace

void EventRootDataMgr::OnCreate() {}

void EventRootDataMgr::OnDestroy() {
  activityListInfo.reset();
  redPointList.reset();
  // Back to the initial -1, which stays distinct from a real count of 0.
  sevenRewardCount = -1;
  dailyRewardCount = -1;
}

const OperationsAllInfo* EventRootDataMgr::GetOperationsInfo(OperationsType type) const {
  if (!operationsAllInfo) return nullptr;
  for (const auto& info : *operationsAllInfo)
    if (info.activityType == static_cast<int32_t>(type)) return &info;
  return nullptr;
}

OperationsAllInfo* EventRootDataMgr::GetOperationsInfo(OperationsType type) {
  // Shares the const overload's search; casting the const away is valid because this object is not
  // const here. The result points into the vector, so it must not be held across a replacement of
  // operationsAllInfo.
  return const_cast<OperationsAllInfo*>(std::as_const(*this).GetOperationsInfo(type));
}

std::vector<OperationsBanners> EventRootDataMgr::GetOperationsBanners() const {
  std::vector<OperationsBanners> out;
  if (!operationsAllInfo) return out;
  for (const auto& info : *operationsAllInfo) out.insert(out.end(), info.mallBanners.begin(), info.mallBanners.end());
  return out;
}

bool EventRootDataMgr::IsSevenSign() const {
  // An empty list passes this check and gives false without a log line; only an absent one is
  // reported.
  if (!activityListInfo) {
    Debuger::Error("活动列表数据为空，检测是否是三十日签到失败！");
    return false;
  }
  return std::any_of(activityListInfo->begin(), activityListInfo->end(), [](const ActivityListInfo& a) {
    return a.typeId == static_cast<int32_t>(EventWindowName::EventDailySignWindow);
  });
}

// The value is a change, not a new count: -1 takes one off. Each entry with the id is changed, and
// the dots are refreshed even when none matched, but not when there is no list.
void EventRootDataMgr::SetRedPointInfoById(int64_t id, int32_t add) {
  if (!redPointList) return;
  for (auto& p : *redPointList)
    if (p.id == id) p.count = AddFloored(p.count, add);
  Refresh(RedDotType::EventHtmlBase);
  Refresh(RedDotType::Activity);
}

void EventRootDataMgr::SetRedPointInfoByTypeId(int32_t typeId, int32_t add) {
  if (!redPointList) return;
  for (auto& p : *redPointList) {
    if (p.itemType != typeId) continue;
    p.count = AddFloored(p.count, add);
    // The two separate counts take the floored value, so they follow the list; with several
    // entries of the kind, the last one sets them.
    if (typeId == kSevenReward) sevenRewardCount = p.count;
    if (typeId == kDailyTask) dailyRewardCount = p.count;
  }
  Refresh(RedDotType::EventLocalBase);
  Refresh(RedDotType::Activity);
}

bool EventRootDataMgr::HaveRedPointById(int64_t id) const {
  if (!redPointList) return false;
  return std::any_of(redPointList->begin(), redPointList->end(),
                     [id](const EventRedPoint& p) { return p.id == id && p.count > 0; });
}

int32_t EventRootDataMgr::HaveRedPointByTypeId(int32_t typeId) const {
  // The rule is asked even without a list, so that its answer for that case (-1) stays apart from
  // 0, the answer for a list without such an entry.
  if (!redPointList) return RedDotData::HaveRedPointByTypeId(nullptr, typeId);
  const auto list = ForRule(*redPointList);
  return RedDotData::HaveRedPointByTypeId(&list, typeId);
}

int32_t EventRootDataMgr::RedPointCount() const {
  if (!redPointList) return RedDotData::RedPointCount(nullptr);
  const auto list = ForRule(*redPointList);
  return std::max(RedDotData::RedPointCount(&list), 0);
}

bool EventRootDataMgr::IsDifferentListInfo(const std::vector<ActivityListInfo>& list) const {
  if (!activityListInfo || activityListInfo->size() != list.size()) return true;
  // Order plays no part: kept ids 1, 2 against 2, 1 are no difference, while 1, 3 are one because
  // 3 is not kept. Other fields are not compared, so a change under the same id goes unnoticed
  // here.
  return !std::all_of(list.begin(), list.end(), [this](const ActivityListInfo& a) { return ContainId(a.id); });
}

bool EventRootDataMgr::ContainId(int64_t id) const {
  if (!activityListInfo) return false;
  return std::any_of(activityListInfo->begin(), activityListInfo->end(),
                     [id](const ActivityListInfo& a) { return a.id == id; });
}

}  // namespace Game::Hall
