/*
 * Holds the three event records as optionals, which the event logic fills from detail answers and
 * edits through the methods here after a collect. OnCreate hands presence questions, a drop action
 * and a copied view for the red dot to hooks outside the class, so their callers need no pointer
 * to this object. The updates and the sort do nothing while their record is empty, and the
 * collected check then answers false.
 */
#include "events/sevenday/event_seven_day_data_mgr.h"

#include <algorithm>
#include <cstdint>

#include "core/log/debuger.h"
#include "events/root/event_root_hooks.h"
#include "ui/reddot/red_dot_data.h"

namespace Game::Hall {

EventSevenDayDataMgr* FindEventSevenDayData() {
  return dynamic_cast<EventSevenDayDataMgr*>(World::FindData("EventSevenDayDataMgr"));
}

namespace {

// What the seven-day red dot reads of the record: each day's unlock time and task states.
RedDotData::SevenDayTaskAllInfo ForRedDot(const SevenDayTaskAllInfo& info) {
  // The red dot gets its own copy with days and tasks in the record's order, so it holds no
  // reference into a record that a later answer may replace.
  RedDotData::SevenDayTaskAllInfo out;
  for (const SevenDayTaskInfo& d : info.tasks) {
    RedDotData::SevenDayTaskInfo day;
    day.day = d.day;
    day.unlockTime = d.unlockTime;
    for (const TaskContentInfo& t : d.tasks) day.tasks.push_back({t.state});
    out.tasks.push_back(std::move(day));
  }
  return out;
}

}  // namespace

void EventSevenDayDataMgr::OnCreate() {
  // The lambdas capture a raw this and may outlive the manager, so each one tests the token before
  // it touches a member.
  auto life = LifeToken();
  auto alive = [life] { return !life.expired(); };
  EventRootHooks::sevenDayDataPresent = [this, alive] { return alive() && sevenDayTaskAllInfo.has_value(); };
  EventRootHooks::sevenRewardDataPresent = [this, alive] { return alive() && sevenRewardTaskAllInfo.has_value(); };
  EventRootHooks::levelRewardDataPresent = [this, alive] { return alive() && levelRewardAllInfo.has_value(); };
  EventRootHooks::dropSevenDayDay = [this, alive] {
    if (alive()) DropDay();
  };
  RedDotData::sevenDayTaskAllInfo = [this, alive]() -> std::optional<RedDotData::SevenDayTaskAllInfo> {
    if (!alive() || !sevenDayTaskAllInfo) return std::nullopt;
    return ForRedDot(*sevenDayTaskAllInfo);
  };
}

// The hooks stay in place here; after the drop they answer that no record is present.
void EventSevenDayDataMgr::OnDestroy() { DropDay(); }

void EventSevenDayDataMgr::DropDay() {
  sevenDayTaskAllInfo.reset();
  sevenRewardTaskAllInfo.reset();
  levelRewardAllInfo.reset();
}

namespace {
bool Listed(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

// Ids that match no task are ignored, and a repeated id changes nothing more, since the state is
// set and not counted.
void EventSevenDayDataMgr::UpdateAllInfoByRewardList(const std::vector<std::int64_t>& taskIds) {
  if (!sevenDayTaskAllInfo) return;
  for (SevenDayTaskInfo& day : sevenDayTaskAllInfo->tasks)
    for (TaskContentInfo& task : day.tasks)
      if (Listed(taskIds, task.id)) task.state = -1;
}

void EventSevenDayDataMgr::UpdateSevenRewardAllInfoByRewardList(const std::vector<std::int64_t>& taskIds) {
  if (!sevenRewardTaskAllInfo) return;
  for (SevenRewardTaskInfo& day : sevenRewardTaskAllInfo->tasks)
    if (Listed(taskIds, day.id)) day.state = 2;
}

bool EventSevenDayDataMgr::IsCollectReward(std::int32_t levelId) const {
  if (!levelRewardAllInfo) return false;
  const auto& got = levelRewardAllInfo->receiveLevels;
  return std::find(got.begin(), got.end(), levelId) != got.end();
}

// Sort ids are worked out afresh from levelId, so repeated calls don't pile up the offset.
// Collected level 5 gets 1005 and falls behind uncollected level 30, which keeps 30; this order
// holds for level ids from 1 to 1000. The sum is made in 64 bits and capped, so a huge level id
// can't overflow.
void EventSevenDayDataMgr::SortLevelReward() {
  if (!levelRewardAllInfo) return;
  for (EventLevelRewardInfo& row : levelRewardAllInfo->levelRewards)
    row.sortId = IsCollectReward(row.levelId)
                     ? static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{row.levelId} + kCollectedSortOffset,
                                                                        INT32_MAX))
                     : row.levelId;
  std::stable_sort(levelRewardAllInfo->levelRewards.begin(), levelRewardAllInfo->levelRewards.end(),
                   [](const EventLevelRewardInfo& a, const EventLevelRewardInfo& b) { return a.sortId < b.sortId; });
}

}  // namespace Game::Hall
