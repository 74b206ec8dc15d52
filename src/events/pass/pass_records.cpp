/*
 * Fills the pass records from parsed JSON. Each Read first demands an object, then starts from a
 * default record and copies members into it by name; nested lists are read element by element
 * through Records, Items or Ints. An exception from any depth leaves the outermost Read, so a
 * caller never receives a half-filled record. Reading keeps a reward's expireTime as sent, and
 * turning it into days is a separate step through ConvertToDays.
 */
#include "events/pass/pass_records.h"

#include "core/util/json_fields.h"
#include "events/pass/record_reading.h"

namespace Game::Hall {

using nlohmann::json;

namespace {

using records::F;
using records::List;
using records::Records;
using records::RequireObject;

// PassItem is read by the free function ReadPassItem, so its lists go through this helper and not
// through Records.
void Items(const json& j, const char* name, std::vector<PassItem>& out) { List(j, name, out, ReadPassItem); }

void Ints(const json& j, const char* name, std::vector<std::int32_t>& out) {
  List(j, name, out, [name](const json& e) {
    std::int32_t v = 0;
    // Inside a list a null has no default to fall back on, so it is an error: [3, null, 5] throws
    // at the second element and never yields a level or task id that was not sent.
    if (e.is_null()) throw json::type_error::create(302, std::string("member \"") + name + "\" holds a null", &e);
    core::detail::ReadFieldValue(e, name, v);
    return v;
  });
}

}  // namespace

PassItem ReadPassItem(const json& j) {
  RequireObject(j, "PassItem");
  PassItem r;
  F(j, "count", r.count);
  F(j, "id", r.id);
  F(j, "expireTime", r.expireTime);
  return r;
}

PassRedPointRecord PassRedPointRecord::Read(const json& j) {
  RequireObject(j, "PassRedPoint");
  PassRedPointRecord r;
  F(j, "count", r.count);
  F(j, "itemType", r.itemType);
  F(j, "hasPoint", r.hasPoint);
  F(j, "show", r.show);
  F(j, "level", r.level);
  F(j, "beginTime", r.beginTime);
  F(j, "endTime", r.endTime);
  F(j, "closeTime", r.closeTime);
  F(j, "cycleTaskRewardReceive", r.cycleTaskRewardReceive);
  F(j, "levelRewardReceive", r.levelRewardReceive);
  F(j, "weekTaskRewardReceive", r.weekTaskRewardReceive);
  F(j, "hasBuy", r.hasBuy);
  F(j, "themeId", r.themeId);
  return r;
}

TasksContent TasksContent::Read(const json& j) {
  RequireObject(j, "TasksContent");
  TasksContent r;
  F(j, "content", r.content);
  F(j, "languageId", r.languageId);
  return r;
}

TaskCnt TaskCnt::Read(const json& j) {
  RequireObject(j, "TaskCnt");
  TaskCnt r;
  F(j, "completeCount", r.completeCount);
  F(j, "receiveTimes", r.receiveTimes);
  F(j, "count", r.count);
  Records(j, "content", r.content);
  return r;
}

Tasks Tasks::Read(const json& j) {
  RequireObject(j, "Tasks");
  Tasks r;
  F(j, "expireTime", r.expireTime);
  F(j, "groupId", r.groupId);
  F(j, "state", r.state);
  F(j, "date", r.date);
  F(j, "taskConditionId", r.taskConditionId);
  Records(j, "tasks", r.tasks);
  Items(j, "rewards", r.rewards);
  return r;
}

LevelRewards LevelRewards::Read(const json& j) {
  RequireObject(j, "LevelRewards");
  LevelRewards r;
  F(j, "level", r.level);
  Items(j, "freeRewards", r.freeRewards);
  Items(j, "payRewards", r.payRewards);
  return r;
}

// The nested lists make this the deepest record: one reward of the wrong kind inside a single
// weekly task makes the entire detail unreadable.
PassDataClass PassDataClass::Read(const json& j) {
  RequireObject(j, "PassDataClass");
  PassDataClass r;
  F(j, "activityId", r.activityId);
  F(j, "beginTime", r.beginTime);
  F(j, "endTime", r.endTime);
  F(j, "closeTime", r.closeTime);
  F(j, "exp", r.exp);
  F(j, "expLimit", r.expLimit);
  F(j, "hasBuy", r.hasBuy);
  F(j, "level", r.level);
  F(j, "boxGold", r.boxGold);
  F(j, "todayExp", r.todayExp);
  F(j, "dailyExpLimit", r.dailyExpLimit);
  F(j, "cycleTaskRewardReceive", r.cycleTaskRewardReceive);
  F(j, "levelRewardReceive", r.levelRewardReceive);
  F(j, "weekTaskRewardReceive", r.weekTaskRewardReceive);
  Records(j, "cycleTask", r.cycleTask);
  Records(j, "levelRewards", r.levelRewards);
  Ints(j, "receiveRewardFreeLevels", r.receiveRewardFreeLevels);
  Ints(j, "receiveRewardPayLevels", r.receiveRewardPayLevels);
  Records(j, "weeklyTasks", r.weeklyTasks);
  return r;
}

PassPayItemInfo PassPayItemInfo::Read(const json& j) {
  RequireObject(j, "PassPayItemInfo");
  PassPayItemInfo r;
  F(j, "count", r.count);
  F(j, "id", r.id);
  F(j, "levelId", r.levelId);
  return r;
}

PassPayDetail PassPayDetail::Read(const json& j) {
  RequireObject(j, "PassPayDetail");
  PassPayDetail r;
  Records(j, "rewards", r.rewards);
  return r;
}

// A member left out reads as 0, false or an empty list, just like one sent with that value, so
// code that merges this record cannot tell the two apart.
PassChangeValue PassChangeValue::Read(const json& j) {
  RequireObject(j, "PassChangeValue");
  PassChangeValue r;
  F(j, "boxGold", r.boxGold);
  F(j, "count", r.count);
  F(j, "exp", r.exp);
  F(j, "hasBuy", r.hasBuy);
  F(j, "hasPoint", r.hasPoint);
  F(j, "level", r.level);
  F(j, "levelRewardReceive", r.levelRewardReceive);
  F(j, "weekTaskRewardReceive", r.weekTaskRewardReceive);
  F(j, "cycleTaskRewardReceive", r.cycleTaskRewardReceive);
  Ints(j, "receiveRewardFreeLevels", r.receiveRewardFreeLevels);
  Ints(j, "receiveRewardPayLevels", r.receiveRewardPayLevels);
  return r;
}

namespace {
// Shared by both claim records. j must already be known to be an object, which both callers check
// first.
PassChangeValue ChangeValue(const json& j) {
  auto it = core::FindMemberNoCase(j, "rewardInfo");
  // Tested here because Read accepts only objects: a null rewardInfo gives a default change, while
  // a number in its place throws.
  if (it == j.end() || it->is_null()) return {};
  return PassChangeValue::Read(*it);
}
}  // namespace

PassGetReward PassGetReward::Read(const json& j) {
  RequireObject(j, "PassGetReward");
  PassGetReward r;
  Items(j, "rewards", r.rewards);
  r.rewardInfo = ChangeValue(j);
  return r;
}

PassTaskGet PassTaskGet::Read(const json& j) {
  RequireObject(j, "PassTaskGet");
  PassTaskGet r;
  // An answer without taskType counts as one for cycle tasks, since the default 0 stands for
  // those.
  F(j, "taskType", r.taskType);
  r.rewardInfo = ChangeValue(j);
  Items(j, "rewards", r.rewards);
  Ints(j, "taskIds", r.taskIds);
  return r;
}

DrawNewItemInfo DrawNewItemInfo::Read(const json& j) {
  RequireObject(j, "DrawNewItemInfo");
  DrawNewItemInfo r;
  F(j, "id", r.id);
  F(j, "count", r.count);
  F(j, "expireTime", r.expireTime);
  return r;
}

DrawNewContent DrawNewContent::Read(const json& j) {
  RequireObject(j, "DrawNewContent");
  DrawNewContent r;
  F(j, "content", r.content);
  F(j, "languageId", r.languageId);
  return r;
}

// The rewards are DrawNewItemInfo and not PassItem, so they need PassItemConvert with a converter
// before ConvertToDays can take them.
TaskList TaskList::Read(const json& j) {
  RequireObject(j, "TaskList");
  TaskList r;
  F(j, "id", r.id);
  F(j, "status", r.status);
  F(j, "completeCount", r.completeCount);
  F(j, "targetCount", r.targetCount);
  Records(j, "rewards", r.rewards);
  Records(j, "content", r.content);
  return r;
}

// Integer division drops the part day: 1439 gives 0, while 1440 and 2879 both give 1. Negatives
// must skip the division, as -1 / 1440 would become 0 and lose its meaning as a plain amount.
std::int32_t MinutesToDays(std::int32_t minutes) { return minutes >= 0 ? minutes / 1440 : minutes; }

// Converts in place and leaves no mark, so a list may go through only once: 43200 minutes become
// 30 days, and a second call would turn that 30 into 0.
void ConvertToDays(std::vector<PassItem>& items) {
  for (PassItem& i : items) i.expireTime = MinutesToDays(i.expireTime);
}

}  // namespace Game::Hall
