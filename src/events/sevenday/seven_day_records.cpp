/*
 * Turns JSON answers into the typed records of the three events. Each Read passes ReadRecord a
 * lambda that copies single values with Field and lists with Records, so nested records are read
 * from the inside of their parent. Pass rewards take a detour through CaseFreePassItem, and both
 * collect answers share one template. Nothing is kept between calls; a result belongs wholly to
 * its caller.
 */
#include "events/sevenday/seven_day_records.h"

#include <nlohmann/json.hpp>

#include "core/util/json_fields.h"
#include "events/common/event_record_fields.h"

namespace Game::Hall {

namespace {

using Json = nlohmann::json;
using eventfields::Field;
using eventfields::ReadRecord;

// True means the member was present and not null, not that it has entries: "rewards": [] returns
// true and leaves an empty list. Presence is tested separately because the filled list alone
// cannot tell a missing member from an empty one.
template <class R>
bool Records(const Json& j, const char* name, std::vector<R>& out) {
  auto it = core::FindMemberNoCase(j, name);
  const bool there = it != j.end() && !it->is_null();
  eventfields::ListField(j, name, out);
  return there;
}

// A pass reward read with the same case-free rule.
struct CaseFreePassItem {
  // Wraps the shared PassItem to give it a static Read of the form the list reader works with,
  // leaving the shared type untouched.
  PassItem item;
  static std::optional<CaseFreePassItem> Read(const Json& j) {
    return ReadRecord<CaseFreePassItem>(j, "PassItem", [&](CaseFreePassItem& r) {
      Field(j, "count", r.item.count);
      Field(j, "id", r.item.id);
      Field(j, "expireTime", r.item.expireTime);
    });
  }
};

// Reads into a temporary list first and replaces `out` only when the member is there. A missing or
// null member thus leaves `out` as it was, while an empty list empties it.
void Rewards(const Json& j, const char* name, std::vector<PassItem>& out) {
  std::vector<CaseFreePassItem> read;
  if (!Records(j, name, read)) return;
  out.clear();
  for (const CaseFreePassItem& r : read) out.push_back(r.item);
}

// One body for both reward types. Only the presence of "rewards" is recorded; an absent "taskIds"
// looks the same as an empty one.
template <class Reward>
std::optional<SevenCollectAnswer<Reward>> ReadCollect(const Json& data, const char* what) {
  return ReadRecord<SevenCollectAnswer<Reward>>(data, what, [&](SevenCollectAnswer<Reward>& r) {
    r.hasRewards = Records(data, "rewards", r.rewards);
    Records(data, "taskIds", r.taskIds);
  });
}

}  // namespace

std::optional<SevenDayTaskInfo> SevenDayTaskInfo::Read(const Json& j) {
  return ReadRecord<SevenDayTaskInfo>(j, "SevenDayTaskInfo", [&](SevenDayTaskInfo& r) {
    Field(j, "day", r.day);
    Records(j, "tasks", r.tasks);
    Field(j, "unlockTime", r.unlockTime);
  });
}

std::optional<SevenDayTaskAllInfo> SevenDayTaskAllInfo::Read(const Json& j) {
  return ReadRecord<SevenDayTaskAllInfo>(j, "SevenDayTaskAllInfo", [&](SevenDayTaskAllInfo& r) {
    Field(j, "expireTime", r.expireTime);
    Field(j, "id", r.id);
    Records(j, "tasks", r.tasks);
  });
}

// Without an "expireTime" member the -1 default stays, so the reward counts as a plain amount
// rather than one that lasts 0 minutes.
std::optional<EventRewardSeven> EventRewardSeven::Read(const Json& j) {
  return ReadRecord<EventRewardSeven>(j, "EventRewardSeven", [&](EventRewardSeven& r) {
    Field(j, "count", r.count);
    Field(j, "id", r.id);
    Field(j, "expireTime", r.expireTime);
    Field(j, "oneCategoryId", r.oneCategoryId);
    Field(j, "twoCategoryId", r.twoCategoryId);
  });
}

std::optional<SevenRewardTaskInfo> SevenRewardTaskInfo::Read(const Json& j) {
  return ReadRecord<SevenRewardTaskInfo>(j, "SevenRewardTaskInfo", [&](SevenRewardTaskInfo& r) {
    Field(j, "accountId", r.accountId);
    Field(j, "completeCount", r.completeCount);
    Field(j, "conditionId", r.conditionId);
    Records(j, "content", r.content);
    Field(j, "targetCount", r.targetCount);
    Field(j, "date", r.date);
    Field(j, "days", r.days);
    Field(j, "expireTime", r.expireTime);
    Field(j, "id", r.id);
    // Goes through Rewards, not Records, because the elements are PassItem and need the wrapper's
    // reading rule.
    Rewards(j, "rewards", r.rewards);
    Field(j, "state", r.state);
    Field(j, "unlockTime", r.unlockTime);
  });
}

std::optional<SevenRewardTaskAllInfo> SevenRewardTaskAllInfo::Read(const Json& j) {
  return ReadRecord<SevenRewardTaskAllInfo>(j, "SevenRewardTaskAllInfo", [&](SevenRewardTaskAllInfo& r) {
    Field(j, "expireTime", r.expireTime);
    Records(j, "tasks", r.tasks);
  });
}

std::optional<EventLevelRewardInfo> EventLevelRewardInfo::Read(const Json& j) {
  return ReadRecord<EventLevelRewardInfo>(j, "EventLevelRewardInfo", [&](EventLevelRewardInfo& r) {
    Field(j, "levelId", r.levelId);
    Records(j, "rewards", r.rewards);
    // A value from the answer is only provisional, as the data manager sets the sort key itself.
    Field(j, "sortId", r.sortId);
  });
}

std::optional<EventLevelRewardAllInfo> EventLevelRewardAllInfo::Read(const Json& j) {
  return ReadRecord<EventLevelRewardAllInfo>(j, "EventLevelRewardAllInfo", [&](EventLevelRewardAllInfo& r) {
    Field(j, "currentLevel", r.currentLevel);
    Records(j, "levelRewards", r.levelRewards);
    // A list of bare level numbers, read by the same helper as the record lists.
    Records(j, "receiveLevels", r.receiveLevels);
  });
}

// The text names the record for the log; it does not select any part of the JSON.
std::optional<SevenCollectAnswer<EventRewardInfo>> ReadSevenDayCollect(const Json& data) {
  return ReadCollect<EventRewardInfo>(data, "seven-day collect");
}

std::optional<SevenCollectAnswer<EventRewardSeven>> ReadSevenRewardCollect(const Json& data) {
  return ReadCollect<EventRewardSeven>(data, "seven-reward collect");
}

}  // namespace Game::Hall
