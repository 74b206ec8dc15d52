/*
 * Builds the task records from JSON. Each Read hands ReadRecord a callback that fills the members
 * by name, and lists of records lead down from the day's set to its tasks, milestones and their
 * rewards. The plain and the daily task share FillTask, so both read the common members alike.
 */
#include "events/tasks/event_task_records.h"

#include "events/common/event_record_fields.h"

namespace Game::Hall {

using namespace eventfields;
using Json = nlohmann::json;

namespace {
// Takes the base type so that a DailyTaskContentInfo can be filled through it too; a new common
// member needs adding only here.
void FillTask(const Json& j, TaskContentInfo& r) {
  Field(j, "completeCount", r.completeCount);
  ListField(j, "content", r.content);
  Field(j, "count", r.count);
  Field(j, "date", r.date);
  Field(j, "expireTime", r.expireTime);
  Field(j, "id", r.id);
  ListField(j, "rewards", r.rewards);
  Field(j, "state", r.state);
  Field(j, "taskConditionId", r.taskConditionId);
  Field(j, "taskLevel", r.taskLevel);
}
}  // namespace

std::optional<TaskContentInfo> TaskContentInfo::Read(const Json& j) {
  return ReadRecord<TaskContentInfo>(j, "TaskContentInfo", [&](TaskContentInfo& r) { FillTask(j, r); });
}

std::optional<TaskRefreshInfo> TaskRefreshInfo::Read(const Json& j) {
  return ReadRecord<TaskRefreshInfo>(j, "TaskRefreshInfo", [&](TaskRefreshInfo& r) {
    Field(j, "refreshCount", r.refreshCount);
    Field(j, "refreshSpentAmount", r.refreshSpentAmount);
    Field(j, "remainderCount", r.remainderCount);
  });
}

std::optional<DailyTaskContentInfo> DailyTaskContentInfo::Read(const Json& j) {
  return ReadRecord<DailyTaskContentInfo>(j, "DailyTaskContentInfo", [&](DailyTaskContentInfo& r) {
    FillTask(j, r);
    auto it = core::FindMemberNoCase(j, "refresh");
    // The refresh part is optional: when absent or null, the task is kept and its refresh counts
    // stay 0.
    if (it == j.end() || it->is_null()) return;
    auto refresh = TaskRefreshInfo::Read(*it);
    // A refresh part that is present but unreadable fails the whole task, so it is not mistaken
    // for one with zero counts. 302 is the JSON library's id for a type mismatch.
    if (!refresh) throw Json::type_error::create(302, "member \"refresh\" does not read", &*it);
    r.refresh = *refresh;
  });
}

std::optional<DailyTaskExpReward> DailyTaskExpReward::Read(const Json& j) {
  return ReadRecord<DailyTaskExpReward>(j, "DailyTaskExpReward", [&](DailyTaskExpReward& r) {
    Field(j, "exp", r.exp);
    ListField(j, "rewards", r.rewards);
  });
}

std::optional<DailyTaskAllInfo> DailyTaskAllInfo::Read(const Json& j) {
  return ReadRecord<DailyTaskAllInfo>(j, "DailyTaskAllInfo", [&](DailyTaskAllInfo& r) {
    Field(j, "exp", r.exp);
    ListField(j, "expRewards", r.expRewards);
    Field(j, "expireTime", r.expireTime);
    Field(j, "date", r.date);
    Field(j, "id", r.id);
    ListField(j, "receiveRewardExps", r.receiveRewardExps);
    ListField(j, "tasks", r.tasks);
  });
}

}  // namespace Game::Hall
